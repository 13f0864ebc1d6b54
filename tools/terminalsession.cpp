#include "tools/terminalsession.h"

#include "platform/serialport.h"

namespace tessaly {

namespace {

// The most read in one notification, so a fast stream cannot hold the
// interface: the port tells again while more waits.
constexpr qint64 kReadLimit = 64 * 1024;

} // namespace

TerminalSession::TerminalSession(SerialPort &port)
    : m_port(port)
{
    m_port.setDataArrivedHandler([this] { readArrived(); });
}

TerminalSession::~TerminalSession()
{
    m_port.setDataArrivedHandler({});
}

bool TerminalSession::open(int comNumber, int baud)
{
    m_pending.clear();
    m_lostReason.clear();
    m_hold.reset();
    if (!m_port.open(comNumber, baud, SerialPort::StopBits::One))
        return false;
    m_hold.emplace(comNumber, QStringLiteral("the terminal window"));
    return true;
}

void TerminalSession::close()
{
    m_pending.clear();
    m_port.close();
    m_hold.reset();
}

bool TerminalSession::isOpen() const
{
    return m_port.isOpen();
}

QString TerminalSession::errorText() const
{
    return m_lostReason.isEmpty() ? m_port.errorText() : m_lostReason;
}

void TerminalSession::keyTyped(unsigned char byte)
{
    // Nothing goes out once the port is gone, and so nothing shows as sent.
    if (!m_port.isOpen())
        return;
    m_pending.append(char(byte));
    // Enter starts a new line on the screen; the sign gets CR alone.
    if (byte == '\r')
        m_screen.write("\r\n");
    else
        m_screen.put(byte);
    sendPending();
    if (onScreenChanged)
        onScreenChanged();
}

void TerminalSession::sendPending()
{
    if (m_pending.isEmpty() || !m_port.isOpen())
        return;
    const qint64 taken = m_port.write(m_pending.constData(), m_pending.size());
    if (taken < 0) {
        lose();
        return;
    }
    m_pending.remove(0, taken);
}

void TerminalSession::readArrived()
{
    if (!m_port.isOpen())
        return;
    char buffer[4096];
    qint64 total = 0;
    bool lost = false;
    while (total < kReadLimit) {
        const qint64 got = m_port.read(buffer, sizeof buffer);
        if (got < 0) {
            lost = true;
            break;
        }
        if (got == 0)
            break;
        m_screen.write(QByteArrayView(buffer, got));
        total += got;
    }
    m_received += total;
    if (total > 0 && onScreenChanged)
        onScreenChanged();
    if (lost)
        lose();
    else
        // Keys the port could not take at once go now.
        sendPending();
}

void TerminalSession::lose()
{
    m_lostReason = m_port.errorText();
    m_pending.clear();
    m_port.close();
    m_hold.reset();
    if (onLost)
        onLost(m_lostReason);
}

} // namespace tessaly
