#pragma once

#include "platform/serialporthold.h"
#include "tools/screenmodel.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace tessaly {

class SerialPort;

// The terminal window's conversation with a sign, half duplex: what the
// operator types goes to the port and onto the screen; what arrives on the
// port goes onto the screen as it comes, read when the port says it waits.
class TerminalSession {
public:
    // The port is not owned and must outlive the session.
    explicit TerminalSession(SerialPort &port);
    ~TerminalSession();
    TerminalSession(const TerminalSession &) = delete;
    TerminalSession &operator=(const TerminalSession &) = delete;

    // Opens the port at 8 data bits, no parity, 1 stop bit; false when it
    // cannot be opened (errorText() says why). While it is open the port is
    // held as the terminal window's (SerialPortHold).
    bool open(int comNumber, int baud);
    // Closes the port, whether or not it was open.
    void close();
    bool isOpen() const;
    QString errorText() const;

    // A key the operator typed: sent, and shown.
    void keyTyped(unsigned char byte);
    // Reads what waits on the port onto the screen; the port's notification
    // calls it.
    void readArrived();

    ScreenModel &screen() { return m_screen; }
    const ScreenModel &screen() const { return m_screen; }
    // Bytes taken from the port since the session was made.
    qint64 bytesReceived() const { return m_received; }

    // Runs after the screen has changed.
    std::function<void()> onScreenChanged;
    // Runs once when the port is lost while open, with the port's reason;
    // the port is closed then and the screen keeps what it showed.
    std::function<void(const QString &reason)> onLost;

private:
    void sendPending();
    void lose();

    SerialPort &m_port;
    std::optional<SerialPortHold> m_hold;
    ScreenModel m_screen;
    // Typed bytes the port has not taken yet.
    QByteArray m_pending;
    QString m_lostReason;
    qint64 m_received = 0;
};

} // namespace tessaly
