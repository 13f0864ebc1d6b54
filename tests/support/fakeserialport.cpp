/*
 * Simulates a serial port in memory from state that the test scripts and the program acts on.
 * Bytes written pass two limits, the room left in a stalled queue and the count left before a
 * scripted loss, and what passes joins the record. Once that count is zero, transfers and queue
 * queries give -1 until an open port is closed, which clears the loss.
 */
#include "tests/support/fakeserialport.h"

#include <QTimer>

#include <algorithm>

namespace tessaly::test {

bool FakeSerialPort::open(int comNumber, int baud, StopBits stopBits)
{
    // An open port is closed even if the new opening then fails, so such a failure still adds to
    // closes.
    close();
    m_error.clear();
    if (!m_openFailure.isNull()) {
        m_error = m_openFailure;
        m_openFailure = QString();
        return false;
    }
    m_open = true;
    m_queued = 0;
    openings.append({comNumber, baud, stopBits});
    return true;
}

qint64 FakeSerialPort::write(const char *data, qint64 size)
{
    if (!m_open || lost()) {
        m_error = m_open ? m_loseReason : QStringLiteral("The serial port is not open.");
        return -1;
    }
    qint64 taken = std::max<qint64>(size, 0);
    // A full stalled queue makes write() return 0, which differs from the -1 of a lost port.
    if (m_stalled)
        taken = std::min(taken, kQueueCapacity - m_queued);
    // With 10 bytes left before the loss, a write of 16 returns 10; the next write returns -1.
    if (m_loseAfter > 0)
        taken = std::min(taken, m_loseAfter);
    written.append(data, taken);
    if (m_stalled)
        m_queued += taken;
    if (m_loseAfter > 0)
        m_loseAfter -= taken;
    return taken;
}

qint64 FakeSerialPort::bytesQueued() const
{
    if (!m_open || lost()) {
        m_error = m_open ? m_loseReason : QStringLiteral("The serial port is not open.");
        return -1;
    }
    return m_queued;
}

qint64 FakeSerialPort::bytesAvailable() const
{
    if (!m_open || lost())
        return -1;
    return m_input.size();
}

qint64 FakeSerialPort::read(char *data, qint64 size)
{
    if (!m_open || lost()) {
        m_error = m_open ? m_loseReason : QStringLiteral("The serial port is not open.");
        return -1;
    }
    const qint64 taken = std::min<qint64>(std::max<qint64>(size, 0), m_input.size());
    std::copy_n(m_input.constData(), taken, data);
    m_input.remove(0, taken);
    return taken;
}

void FakeSerialPort::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_queued = 0;
    m_input.clear();
    // The next opening finds the line back.
    m_loseAfter = -1;
    ++closes;
}

void FakeSerialPort::stallOutput(bool stalled)
{
    m_stalled = stalled;
    if (!stalled)
        m_queued = 0;
}

void FakeSerialPort::loseAfter(qint64 bytes, const QString &reason)
{
    m_loseAfter = std::max<qint64>(bytes, 0);
    m_loseReason = reason;
}

void FakeSerialPort::receive(const QByteArray &bytes)
{
    if (!m_open)
        return;
    m_input.append(bytes);
    // The port may close before the event loop gets here, so m_open is tested again when the
    // notification runs.
    QTimer::singleShot(0, &m_context, [this] {
        if (m_open && m_dataArrived)
            m_dataArrived();
    });
}

} // namespace tessaly::test
