/*
 * Reads a whole file into memory, but only a regular one within the caller's size bound.
 * ReadRegularFile checks the path, opens it, checks the descriptor and then reads until the end of
 * the file; each failure leaves at once through refused() or openFailed(), which build a result
 * with a status, a reason and a full message. A file that is absent gets a status of its own, so
 * callers such as ProfileFile can tell it from one that is there but unreadable.
 */
#include "platform/regularfile.h"

#include "platform/systemerror.h"

#include <QFile>

#include <cerrno>
#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

namespace {

QString sizeText(qint64 bytes)
{
    constexpr qint64 kMiB = qint64(1) << 20;
    // Only exact multiples are shortened: 2097152 gives "2 MiB", 1500000 gives "1500000 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0)
        return QStringLiteral("%1 MiB").arg(bytes / kMiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

RegularFileBytes refused(RegularFileBytes::Status status, const QString &path, const QString &reason)
{
    // The result starts fresh, so a refusal never carries bytes that were already read.
    RegularFileBytes result;
    result.status = status;
    result.reason = reason;
    const bool opening = status == RegularFileBytes::Status::Missing || status == RegularFileBytes::Status::CannotOpen
                         || status == RegularFileBytes::Status::NotRegular;
    result.error = (opening ? QStringLiteral("Cannot open file %1: %2") : QStringLiteral("Cannot read file %1: %2"))
                       .arg(path, reason);
    return result;
}

RegularFileBytes openFailed(const QString &path, int error)
{
    // ENOTDIR means that a parent in the path is not a directory, so no file can be there either;
    // EACCES, for one, is not "missing".
    const bool missing = error == ENOENT || error == ENOTDIR;
    return refused(missing ? RegularFileBytes::Status::Missing : RegularFileBytes::Status::CannotOpen, path,
                   SystemErrorText(error));
}

// Closes the descriptor on every way out of ReadRegularFile. It cannot be copied, as two owners
// would close the same number twice; a failed open's -1 is left alone.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

RegularFileBytes ReadRegularFile(const QString &path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    // An empty name or one with a zero byte names no file the system could open.
    if (name.isEmpty() || name.contains('\0'))
        return openFailed(path, ENOENT);

    // Looked at before it is opened, so that no device is opened at all; the
    // descriptor is looked at again, as the path may change in between.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return openFailed(path, errno);
    if (!S_ISREG(info.st_mode))
        return refused(RegularFileBytes::Status::NotRegular, path, QStringLiteral("not a regular file"));

    // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0)
        return openFailed(path, errno);
    if (::fstat(file.fd(), &info) != 0)
        return refused(RegularFileBytes::Status::CannotOpen, path, SystemErrorText(errno));
    if (!S_ISREG(info.st_mode))
        return refused(RegularFileBytes::Status::NotRegular, path, QStringLiteral("not a regular file"));
    const QString tooLarge = QStringLiteral("larger than %1").arg(sizeText(maxBytes));
    // Refuses before the buffer is allocated; a file of exactly maxBytes is accepted.
    if (info.st_size > maxBytes)
        return refused(RegularFileBytes::Status::TooLarge, path, tooLarge);

    // The file may grow while it is read: reading stops one byte past the bound.
    RegularFileBytes result;
    QByteArray &bytes = result.bytes;
    // The spare byte lets the end be seen without growing: for 100 bytes, the first read can take
    // 100 and the next, asking for 1, gets 0.
    bytes.resize(qsizetype(info.st_size) + 1);
    qint64 total = 0;
    for (;;) {
        // A full buffer must grow first, since a read of zero bytes would return 0 and look like
        // the end of the file.
        if (total == bytes.size()) {
            if (total > maxBytes)
                return refused(RegularFileBytes::Status::TooLarge, path, tooLarge);
            // With a bound of 10000 and a reported size of 0, the buffer goes from 1 to 4098 to
            // 10001 bytes, where the cap holds it.
            bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, total * 2 + 4096)));
        }
        const ssize_t got = ::read(file.fd(), bytes.data() + total, std::size_t(bytes.size() - total));
        if (got < 0) {
            // A signal interrupted the read before it took anything, so the same read is repeated.
            if (errno == EINTR)
                continue;
            return refused(RegularFileBytes::Status::CannotRead, path, SystemErrorText(errno));
        }
        if (got == 0)
            break;
        total += got;
    }
    if (total > maxBytes)
        return refused(RegularFileBytes::Status::TooLarge, path, tooLarge);
    // Cuts off the unused rest of the buffer, also when the file shrank after fstat.
    bytes.resize(qsizetype(total));
    result.status = RegularFileBytes::Status::Read;
    return result;
}

QString NotWrittenOverError(const QString &path, const QString &reason)
{
    return QStringLiteral("Unable to write to %1: the file is there but cannot be read (%2), "
                          "and writing it anew would lose what it holds.")
        .arg(path, reason);
}

} // namespace tessaly
