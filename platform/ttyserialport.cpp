#include "platform/ttyserialport.h"

#include "platform/serialdevices.h"
#include "platform/systemerror.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace tessaly {

namespace {

speed_t speedOf(int baud)
{
    switch (baud) {
    case 150: return B150;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    default: return B0;
    }
}

// The group that may open a device: the one to join for access. Serial
// devices belong to "dialout" on most systems.
QString deviceGroup(const QByteArray &path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) == 0 && status.st_gid != 0) {
        if (const group *entry = ::getgrgid(status.st_gid))
            return QString::fromLocal8Bit(entry->gr_name);
    }
    return QStringLiteral("dialout");
}

} // namespace

TtySerialPort::TtySerialPort() = default;

TtySerialPort::~TtySerialPort()
{
    close();
}

bool TtySerialPort::fail(const QString &text)
{
    m_error = text;
    // Not close(): its flush would take back output queued on the device by
    // the program that holds it, when that is why the open failed.
    release();
    return false;
}

void TtySerialPort::release()
{
    if (m_fd < 0)
        return;
    if (m_notifier) {
        // A notifier is not destroyed from inside its own signal: the one
        // that called the handler closing the port is only switched off.
        m_notifier->setEnabled(false);
        if (m_notifying)
            m_retiredNotifier = std::move(m_notifier);
        m_notifier.reset();
    }
    // Only the exclusive mode this port set is lifted: another holder's stays.
    if (m_setExclusive)
        ::ioctl(m_fd, TIOCNXCL);
    m_setExclusive = false;
    // The lock file goes first: until the descriptor is closed the device is still ours.
    m_lock.release();
    ::close(m_fd);
    m_fd = -1;
}

bool TtySerialPort::open(int comNumber, int baud, StopBits stopBits)
{
    close();
    m_error.clear();
    m_name = QStringLiteral("COM%1").arg(comNumber);
    QString portsError;
    m_path = SerialDevicePath(comNumber, &portsError);
    if (m_path.isEmpty())
        return fail(portsError.isEmpty() ? QStringLiteral("There is no serial port %1.").arg(m_name) : portsError);
    const speed_t speed = speedOf(baud);
    if (speed == B0)
        return fail(QStringLiteral("%1 cannot run at %2 baud.").arg(m_name).arg(baud));

    const QByteArray path = m_path.toLocal8Bit();
    m_fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENXIO || error == ENODEV)
            return fail(QStringLiteral("Serial port %1 (%2) does not exist.").arg(m_name, m_path));
        if (error == EACCES || error == EPERM)
            return fail(QStringLiteral("No permission to open serial port %1 (%2). Add your user to the "
                                       "%3 group and log in again.")
                            .arg(m_name, m_path, deviceGroup(path)));
        if (error == EBUSY)
            return fail(busyText());
        return fail(QStringLiteral("Cannot open serial port %1 (%2): %3").arg(m_name, m_path, SystemErrorText(error)));
    }
    if (!::isatty(m_fd))
        return fail(QStringLiteral("%1 (%2) is not a serial port.").arg(m_name, m_path));
    // A program that holds the port exclusively keeps it, also from root,
    // whom the kernel lets through.
    int exclusive = 0;
    if (::ioctl(m_fd, TIOCGEXCL, &exclusive) == 0 && exclusive)
        return fail(busyText());
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        return fail(busyText());
    // A program that only opens the device, without either of the above,
    // is seen through the lock file it keeps, if it keeps one.
    if (!m_lock.take(m_path))
        return fail(busyText());
    // Keeps other programs from opening the device meanwhile; some drivers refuse it.
    m_setExclusive = ::ioctl(m_fd, TIOCEXCL) == 0;

    termios settings {};
    if (::tcgetattr(m_fd, &settings) != 0)
        return fail(QStringLiteral("Cannot set up serial port %1 (%2): %3").arg(m_name, m_path, SystemErrorText(errno)));
    ::cfmakeraw(&settings);
    settings.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    if (stopBits == StopBits::Two)
        settings.c_cflag |= CSTOPB;
    settings.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    ::cfsetispeed(&settings, speed);
    ::cfsetospeed(&settings, speed);
    if (::tcsetattr(m_fd, TCSANOW, &settings) != 0)
        return fail(QStringLiteral("Cannot set up serial port %1 (%2): %3").arg(m_name, m_path, SystemErrorText(errno)));

    // DTR and RTS up for the devices that want them; pseudo-terminals and some
    // adapters have no modem lines, which is no reason to fail.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(m_fd, TIOCMBIS, &lines);
    // Whatever a sign sent before the port was opened is not ours to read.
    ::tcflush(m_fd, TCIFLUSH);
    watchInput();
    return true;
}

QString TtySerialPort::busyText() const
{
    const QString text = QStringLiteral("Serial port %1 (%2) is in use by another program").arg(m_name, m_path);
    const std::optional<SerialLock::Holder> holder = m_lock.holder() ? m_lock.holder() : SerialLock::HolderOf(m_path);
    if (!holder)
        return text + QLatin1Char('.');
    if (holder->command.isEmpty())
        return text + QStringLiteral(": process %1.").arg(holder->pid);
    return text + QStringLiteral(": process %1 (%2).").arg(holder->pid).arg(holder->command);
}

QString TtySerialPort::lostText(int error) const
{
    return QStringLiteral("Serial port %1 (%2) was lost: %3").arg(m_name, m_path, SystemErrorText(error));
}

void TtySerialPort::setDataArrivedHandler(std::function<void()> handler)
{
    m_dataArrived = std::move(handler);
    watchInput();
}

void TtySerialPort::watchInput()
{
    if (!m_notifying)
        m_retiredNotifier.reset();
    if (m_fd < 0 || !m_dataArrived) {
        m_notifier.reset();
        return;
    }
    if (m_notifier)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { inputArrived(); });
}

void TtySerialPort::inputArrived()
{
    // The handler may close the port, or set another handler.
    const std::function<void()> handler = m_dataArrived;
    m_notifying = true;
    handler();
    m_notifying = false;
    // A line that hung up stays readable for ever: once what it left has
    // been read, it is told no more.
    if (m_notifier && m_fd >= 0) {
        pollfd state {m_fd, POLLIN, 0};
        int available = 0;
        if (::poll(&state, 1, 0) > 0 && (state.revents & (POLLHUP | POLLERR | POLLNVAL))
            && (::ioctl(m_fd, FIONREAD, &available) != 0 || available == 0))
            m_notifier->setEnabled(false);
    }
}

qint64 TtySerialPort::bytesAvailable() const
{
    if (m_fd < 0)
        return -1;
    int available = 0;
    if (::ioctl(m_fd, FIONREAD, &available) != 0) {
        m_error = lostText(errno);
        return -1;
    }
    return available;
}

qint64 TtySerialPort::read(char *data, qint64 size)
{
    if (m_fd < 0) {
        m_error = QStringLiteral("The serial port is not open.");
        return -1;
    }
    if (size <= 0)
        return 0;
    const ssize_t got = ::read(m_fd, data, size_t(size));
    if (got > 0)
        return got;
    if (got < 0) {
        const int error = errno;
        if (error == EAGAIN || error == EWOULDBLOCK || error == EINTR)
            return 0;
        m_error = lostText(error);
        return -1;
    }
    // In raw mode without a minimum an empty read is also what no input
    // gives; only a hang-up makes it the end of the line.
    pollfd state {m_fd, POLLIN, 0};
    if (::poll(&state, 1, 0) > 0 && (state.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        m_error = lostText(EIO);
        return -1;
    }
    return 0;
}

qint64 TtySerialPort::write(const char *data, qint64 size)
{
    if (m_fd < 0) {
        m_error = QStringLiteral("The serial port is not open.");
        return -1;
    }
    if (size <= 0)
        return 0;
    const ssize_t written = ::write(m_fd, data, size_t(size));
    if (written >= 0)
        return written;
    const int error = errno;
    if (error == EAGAIN || error == EWOULDBLOCK || error == EINTR)
        return 0;
    m_error = lostText(error);
    return -1;
}

qint64 TtySerialPort::bytesQueued() const
{
    if (m_fd < 0)
        return -1;
    int queued = 0;
    if (::ioctl(m_fd, TIOCOUTQ, &queued) != 0) {
        m_error = lostText(errno);
        return -1;
    }
    return queued;
}

void TtySerialPort::close()
{
    if (m_fd < 0)
        return;
    // Output that has not left is dropped, so the close never blocks on a
    // line that does not drain. Only then: on a pseudo-terminal a flush would
    // also take back what the other side has not read yet.
    int queued = 0;
    if (::ioctl(m_fd, TIOCOUTQ, &queued) == 0 && queued > 0)
        ::tcflush(m_fd, TCOFLUSH);
    release();
}

} // namespace tessaly
