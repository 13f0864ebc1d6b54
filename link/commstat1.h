#pragma once

#include "link/sendingstatus.h"
#include "platform/sockettcpclient.h"
#include "platform/ttyserialport.h"

#include <QDialog>

class QLabel;

namespace tessaly {

// The sending status dialog: a small modal window that shows progress while
// its timer runs a serial or IP transmission, and closes itself at the end.
class TCommStat1 : public QDialog {
    Q_OBJECT
public:
    explicit TCommStat1(QWidget *parent = nullptr);
    // Runs on the given port and client instead of its own (tests use fakes).
    TCommStat1(SerialPort &port, TcpClient &client, QWidget *parent = nullptr);

    SendingStatus &status() { return m_status; }

    // The start of a showing; exec() runs it when the dialog is shown.
    void FormActivate() { m_status.FormActivate(); }

    void done(int result) override;
    // The window's close command (title bar, Alt+F4).
    void reject() override;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    TtySerialPort Comm1;
    SocketTcpClient Enet1;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    SendingStatus m_status;
    bool m_fontSet = false;
};

// The one instance, created at start-up.
extern TCommStat1 *CommStat1;

} // namespace tessaly
