/*
 * Runs a real pseudo-terminal pair so that the program's serial code meets a kernel terminal. The
 * program's bytes come out at the master, where a reader thread collects them, while the slave
 * descriptor held here serves to inspect and preset the line settings. The mutex guards the
 * received bytes, the first settings and the master descriptor, which the reader itself may close.
 * Joining the reader must happen without holding that mutex, because the reader needs it to
 * finish.
 */
#include "tests/support/pseudoterminal.h"

#include "platform/serialdevices.h"
#include "tests/support/testenv.h"

#include <QDir>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tessaly::test {

PseudoTerminal::PseudoTerminal()
{
    // Both descriptors become -1 on failure, which isValid() reports and the destructor relies on
    // to close nothing.
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(name);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal()
{
    // The reader uses both descriptors, so it has to end before either is closed.
    stopReading();
    closeMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

void PseudoTerminal::mapAs(const TestEnv &env, int comNumber) const
{
    KeepLocksIn(env);
    env.writeSettingsFile(QStringLiteral("ports.ini"),
                          QStringLiteral("[Ports]\nCOM%1=%2\n").arg(comNumber).arg(m_slavePath).toLocal8Bit());
}

QString PseudoTerminal::LockDirOf(const TestEnv &env)
{
    return QDir(env.configHome()).filePath(QStringLiteral("lock"));
}

void PseudoTerminal::KeepLocksIn(const TestEnv &env)
{
    const QString lockDir = LockDirOf(env);
    QDir().mkpath(lockDir);
    SetSerialLockDir(lockDir);
}

void PseudoTerminal::startReading(qint64 closeAfterBytes)
{
    // Assigning to a std::thread that is still joinable ends the process, so an earlier reader is
    // joined first; m_stop is cleared only after that, or the old reader could miss its stop.
    stopReading();
    m_stop = false;
    m_reader = std::thread([this, closeAfterBytes] { readLoop(closeAfterBytes); });
}

QByteArray PseudoTerminal::stopReading()
{
    if (m_reader.joinable()) {
        // The reader sees the flag after at most one poll timeout of 5 ms when the line is silent.
        // Bytes it has not read by then stay in the terminal.
        m_stop = true;
        m_reader.join();
    }
    std::lock_guard lock(m_mutex);
    return m_received;
}

QByteArray PseudoTerminal::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::optional<termios> PseudoTerminal::settingsAtFirstByte() const
{
    std::lock_guard lock(m_mutex);
    return m_firstByteSettings;
}

termios PseudoTerminal::currentSettings() const
{
    // Zeroed first, so a failed tcgetattr() yields empty settings instead of indeterminate ones.
    termios settings {};
    ::tcgetattr(m_slave, &settings);
    return settings;
}

bool PseudoTerminal::presetWrongSettings(bool twoStopBitsExpected) const
{
    termios settings = currentSettings();
    settings.c_cflag &= ~tcflag_t(CSIZE | CSTOPB);
    settings.c_cflag |= CS7 | PARENB | PARODD | CRTSCTS;
    // The stop bits are set to the opposite of what is expected: two when one is expected, one
    // when two are.
    if (!twoStopBitsExpected)
        settings.c_cflag |= CSTOPB;
    settings.c_iflag |= IXON | IXOFF;
    settings.c_oflag |= OPOST | ONLCR;
    ::cfsetispeed(&settings, B50);
    ::cfsetospeed(&settings, B50);
    // tcsetattr() reports success if it could make even one of the changes, so the settings are
    // read back and compared below.
    if (::tcsetattr(m_slave, TCSANOW, &settings) != 0)
        return false;
    // Every setting is now one that the program has to change, but for the
    // data bits and parity: the kernel keeps a pseudo-terminal at 8 data bits
    // without parity whatever is asked.
    const QStringList faults = lineSettingFaults(currentSettings(), B9600, twoStopBitsExpected);
    // The five faults are rate, stop bits, both kinds of flow control and output processing. B9600
    // serves only as a speed other than B50, to make the rate count as one.
    return faults.size() == 5 && !faults.contains(QStringLiteral("data bits")) && !faults.contains(QStringLiteral("parity"));
}

QStringList PseudoTerminal::lineSettingFaults(const termios &settings, speed_t speed, bool twoStopBits)
{
    QStringList faults;
    if (::cfgetospeed(&settings) != speed || ::cfgetispeed(&settings) != speed)
        faults << QStringLiteral("rate");
    if ((settings.c_cflag & CSIZE) != CS8)
        faults << QStringLiteral("data bits");
    if (settings.c_cflag & PARENB)
        faults << QStringLiteral("parity");
    // CSTOPB is a bit mask, so it is reduced to a bool before it is compared with the expectation.
    if (bool(settings.c_cflag & CSTOPB) != twoStopBits)
        faults << QStringLiteral("stop bits");
    if (settings.c_cflag & CRTSCTS)
        faults << QStringLiteral("hardware flow control");
    if (settings.c_iflag & (IXON | IXOFF))
        faults << QStringLiteral("software flow control");
    if (settings.c_oflag & OPOST)
        faults << QStringLiteral("output processing");
    return faults;
}

bool PseudoTerminal::setExclusive(bool exclusive) const
{
    // Exclusive mode belongs to the terminal, not to one descriptor, so setting it through m_slave
    // also affects opens made by the program.
    return ::ioctl(m_slave, exclusive ? TIOCEXCL : TIOCNXCL) == 0;
}

bool PseudoTerminal::isExclusive() const
{
    int exclusive = 0;
    return ::ioctl(m_slave, TIOCGEXCL, &exclusive) == 0 && exclusive;
}

qint64 PseudoTerminal::unreadBytes() const
{
    std::lock_guard lock(m_mutex);
    int unread = 0;
    // The lock keeps the reader from closing the master between the check and the ioctl. A closed
    // master counts as 0 unread bytes.
    return m_master >= 0 && ::ioctl(m_master, FIONREAD, &unread) == 0 ? unread : 0;
}

bool PseudoTerminal::sendFromLine(const QByteArray &bytes)
{
    std::lock_guard lock(m_mutex);
    // The master is non-blocking, so a full terminal gives a short or failed write, and thus
    // false, instead of a wait with the mutex held.
    return m_master >= 0 && ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

void PseudoTerminal::closeMaster()
{
    // A reader waiting in poll() would keep the master side alive past the
    // close; it stops first, so the line is gone when this returns.
    if (m_reader.joinable() && m_reader.get_id() != std::this_thread::get_id()) {
        m_stop = true;
        m_reader.join();
    }
    std::lock_guard lock(m_mutex);
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
}

void PseudoTerminal::readLoop(qint64 closeAfterBytes)
{
    char buffer[4096];
    while (!m_stop) {
        int master;
        {
            // The lock covers only the copy, so received() and sendFromLine() are not held up
            // during the poll. The copy stays usable because closeMaster() joins this thread
            // before closing the descriptor.
            std::lock_guard lock(m_mutex);
            master = m_master;
        }
        if (master < 0)
            return;
        pollfd poller {master, POLLIN, 0};
        if (::poll(&poller, 1, 5) <= 0)
            continue;
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        std::lock_guard lock(m_mutex);
        // The settings are captured once, with the first bytes to arrive, since the program may
        // restore or change them later.
        if (m_received.isEmpty()) {
            termios settings {};
            ::tcgetattr(m_slave, &settings);
            m_firstByteSettings = settings;
        }
        // With a limit of 10 and 8 bytes collected, a read of 5 keeps 2 and then closes the
        // master; the other 3 are dropped.
        qint64 take = n;
        if (closeAfterBytes >= 0)
            take = std::min<qint64>(n, closeAfterBytes - m_received.size());
        m_received.append(buffer, take);
        if (closeAfterBytes >= 0 && m_received.size() >= closeAfterBytes) {
            ::close(m_master);
            m_master = -1;
            return;
        }
    }
}

} // namespace tessaly::test
