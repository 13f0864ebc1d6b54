#include "platform/seriallock.h"

#include "platform/serialdevices.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

namespace {

// Far more than a lock file or a command name holds; only the start is read.
constexpr qsizetype kReadLimit = 128;
constexpr int kTakeAttempts = 3;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The start of a regular file, read without blocking on a FIFO or device
// that stands in its place, and without following a link. Empty when it
// cannot be read; missing says whether there was no file at all.
std::optional<QByteArray> readStart(const QByteArray &path, bool *missing = nullptr)
{
    if (missing)
        *missing = false;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (missing)
            *missing = errno == ENOENT;
        return std::nullopt;
    }
    struct stat status {};
    std::optional<QByteArray> content;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        QByteArray bytes(kReadLimit, '\0');
        qsizetype got = 0;
        for (;;) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(kReadLimit - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0)
                    content = bytes.left(got);
                break;
            }
            got += n;
            if (got == kReadLimit) {
                content = bytes;
                break;
            }
        }
    }
    ::close(fd);
    return content;
}

// A process is gone only when the kernel says there is no such process; one
// that we may not signal (another user's) still runs.
bool isRunning(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

QString commandOf(pid_t pid)
{
    const std::optional<QByteArray> name = readStart(QByteArray("/proc/") + QByteArray::number(pid) + "/comm");
    return name ? QString::fromLocal8Bit(name->trimmed()) : QString();
}

} // namespace

SerialLock::~SerialLock()
{
    release();
}

QString SerialLock::FilePath(const QString &devicePath)
{
    const QFileInfo device(devicePath);
    QString resolved = device.canonicalFilePath();
    if (resolved.isEmpty())
        resolved = device.absoluteFilePath();
    const QString dev = QStringLiteral("/dev/");
    QString name = resolved.startsWith(dev) ? resolved.mid(dev.size()) : QFileInfo(resolved).fileName();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QDir(SerialLockDir()).filePath(QStringLiteral("LCK..") + name);
}

std::optional<pid_t> SerialLock::ParsePid(const QByteArray &content)
{
    qsizetype i = 0;
    while (i < content.size() && isBlank(content[i]))
        ++i;
    long long value = 0;
    qsizetype digits = 0;
    for (; i < content.size() && !isBlank(content[i]); ++i, ++digits) {
        const char c = content[i];
        if (c < '0' || c > '9' || digits == 10)
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (digits == 0 || value <= 0 || value > INT_MAX)
        return std::nullopt;
    return pid_t(value);
}

std::optional<SerialLock::Holder> SerialLock::HolderOf(const QString &devicePath)
{
    const std::optional<QByteArray> content = readStart(FilePath(devicePath).toLocal8Bit());
    const std::optional<pid_t> pid = content ? ParsePid(*content) : std::nullopt;
    if (!pid || *pid == ::getpid() || !isRunning(*pid))
        return std::nullopt;
    return Holder {*pid, commandOf(*pid)};
}

bool SerialLock::take(const QString &devicePath)
{
    release();
    const QString path = FilePath(devicePath);
    const QByteArray file = path.toLocal8Bit();
    const QByteArray content = QByteArray::number(::getpid()).rightJustified(10, ' ') + '\n';
    for (int attempt = 0; attempt < kTakeAttempts; ++attempt) {
        // O_EXCL: of two programs that try at once, only one creates the file.
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            // Readable by every program that checks the device, whatever the umask.
            ::fchmod(fd, 0644);
            const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
            if (::close(fd) == 0 && written) {
                m_path = path;
            } else {
                ::unlink(file.constData());
            }
            return true;
        }
        if (errno != EEXIST)
            return true;
        bool missing = false;
        const std::optional<QByteArray> existing = readStart(file, &missing);
        if (missing)
            continue;
        const std::optional<pid_t> pid = existing ? ParsePid(*existing) : std::nullopt;
        if (!pid)
            return true;
        // The caller holds the device's flock, and this process writes a
        // lock only while it does: one naming this process is left from an
        // earlier one that had the same id.
        if (*pid != ::getpid() && isRunning(*pid)) {
            m_holder = Holder {*pid, commandOf(*pid)};
            return false;
        }
        if (::unlink(file.constData()) != 0 && errno != ENOENT)
            return true;
    }
    return true;
}

void SerialLock::release()
{
    m_holder.reset();
    if (m_path.isEmpty())
        return;
    const QByteArray file = m_path.toLocal8Bit();
    m_path.clear();
    // Only a lock that still names this process is removed.
    const std::optional<QByteArray> content = readStart(file);
    if (content && ParsePid(*content) == ::getpid())
        ::unlink(file.constData());
}

} // namespace tessaly
