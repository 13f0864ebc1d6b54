#pragma once

#include "platform/ttyserialport.h"

#include <QDialog>

#include <memory>

namespace tessaly {

class TerminalScreen;
class TerminalSession;

// The terminal window: an 80 x 25 character terminal, half duplex, on a
// serial port of its own that is open while the window shows.
class TTermWin : public QDialog {
    Q_OBJECT
public:
    explicit TTermWin(QWidget *parent = nullptr);
    ~TTermWin() override;

    // The port number (COMn) and baud rate of the next showing.
    void setPort(int comNumber, int baud);

    // The start of a showing: the terminal takes keys, the port opens.
    // When it cannot, the reason is shown and the window closes.
    void FormActivate();
    // The end of a showing: the port closes, open or not.
    void FormClose();

    void setVisible(bool visible) override;
    void done(int result) override;

    // Built at the first showing.
    TerminalScreen *Term = nullptr;
    TtySerialPort Com0;

    // The conversation on the port; null before the first showing.
    TerminalSession *session() const { return m_session.get(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createTerminal();

    std::unique_ptr<TerminalSession> m_session;
    int m_comNumber = 1;
    int m_baud = 9600;
};

// The one instance, created at start-up.
extern TTermWin *TermWin;

} // namespace tessaly
