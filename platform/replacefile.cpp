#include "platform/replacefile.h"

#include "platform/systemerror.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

namespace {

// Takes the rights of group and others away where access asks for it.
bool restrictAccess(int fd, FileAccess access)
{
    if (access == FileAccess::Usual)
        return true;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    const mode_t mode = info.st_mode & 07777;
    return (mode & ~mode_t(0600)) == 0 || ::fchmod(fd, mode & 0600) == 0;
}

// Writes size bytes from data at offset, however many calls it takes.
bool writeAt(int fd, const char *data, qint64 size, off_t offset)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t written = ::pwrite(fd, data + done, size_t(size - done), offset + off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += written;
    }
    return true;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    return writeAt(fd, bytes.constData(), bytes.size(), 0);
}

// Takes the disk space of the bytes from oldSize up to newSize, so that a
// lack of space or a file-size limit shows before any old byte is
// overwritten; the old bytes themselves are not touched. A file system that
// cannot reserve space (a network share, often) gets zeros written there
// instead, which takes the same space. 0 or the error.
int reserveGrowth(int fd, off_t oldSize, off_t newSize)
{
    int result = 0;
    do
        result = ::fallocate(fd, 0, oldSize, newSize - oldSize);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    static const char zeros[64 * 1024] = {};
    for (off_t at = oldSize; at < newSize;) {
        const qint64 chunk = std::min<qint64>(qint64(sizeof zeros), newSize - at);
        if (!writeAt(fd, zeros, chunk, at))
            return errno;
        at += off_t(chunk);
    }
    // A network share may report a lack of space only once the zeros reach
    // it: before the old bytes are overwritten, not after.
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Whether a file of size bytes is larger than the process may write
// (ulimit -f).
bool beyondFileSizeLimit(off_t size)
{
    rlimit limit {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
           && rlim_t(size) > limit.rlim_cur;
}

enum class InPlace { NotOpened, Failed, Written };

// Overwrites an existing regular file where it is. Growing the file reserves
// its new size first, so a lack of space or a file-size limit fails before
// any old byte is overwritten (and the old size is put back).
InPlace writeInPlace(const QString &path, const QByteArray &bytes, FileAccess access, QString *reason)
{
    // Without blocking: a FIFO in place of the file would wait for a reader.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return InPlace::NotOpened;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return InPlace::NotOpened;
    }
    const off_t oldSize = info.st_size;
    const off_t newSize = off_t(bytes.size());
    int error = 0;
    if (!restrictAccess(fd, access)) {
        error = errno;
    } else if (beyondFileSizeLimit(newSize)) {
        // The write would stop at the limit with the old bytes overwritten
        // up to there, a file that is shorter than before as well.
        error = EFBIG;
    } else if (newSize > oldSize && (error = reserveGrowth(fd, oldSize, newSize)) != 0) {
        // A reservation that failed part of the way may have grown the file;
        // its own error is the one to report.
        [[maybe_unused]] const int restored = ::ftruncate(fd, oldSize);
    } else if (!writeAll(fd, bytes) || (newSize < oldSize && ::ftruncate(fd, newSize) != 0) || ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return InPlace::Written;
    if (reason)
        *reason = SystemErrorText(error);
    return InPlace::Failed;
}

// Writes an existing file in place once the atomic replace could not; a
// file that cannot be opened so keeps the atomic replace's own reason.
bool writtenWhereItIs(const QString &path, const QByteArray &bytes, FileAccess access, const QString &replaceError,
                      QString *reason)
{
    switch (writeInPlace(path, bytes, access, reason)) {
    case InPlace::Written:
        return true;
    case InPlace::Failed:
        return false;
    case InPlace::NotOpened:
        break;
    }
    if (reason)
        *reason = replaceError;
    return false;
}

} // namespace

bool ReplaceFile(const QString &path, const QByteArray &bytes, QString *reason, FileAccess access)
{
    // Only a regular file is replaced. The atomic replace follows a link and
    // renames its new file over what it finds: a FIFO, or a device that a
    // link leads to, would silently become a plain file.
    struct stat info {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        if (reason)
            *reason = QStringLiteral("not a regular file");
        return false;
    }
    // Unbuffered, so that a short write (a full disk) shows in the result of
    // write(): through the buffer it is reported as written, and the commit
    // would put a cut file in place of the old one.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (!restrictAccess(int(file.handle()), access)) {
            if (reason)
                *reason = SystemErrorText(errno);
            file.cancelWriting();
            return false;
        }
        // A write cut short (at a file-size limit, say) is written on, so
        // that the failure comes with its reason.
        qint64 done = 0;
        while (done < bytes.size()) {
            const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
            if (written <= 0)
                break;
            done += written;
        }
        const bool written = done == bytes.size();
        if (written && file.commit())
            return true;
        // Written whole, but the new file could not take the old one's
        // place, which is still whole: a folder with the sticky bit keeps
        // another user's file from being replaced, a file mounted on its own
        // from being renamed over. Such a file is written where it is.
        if (written && exists)
            return writtenWhereItIs(path, bytes, access, file.errorString(), reason);
        if (reason)
            *reason = file.errorString();
        return false;
    }
    // The temporary file goes into the file's folder; a folder that the user
    // may not create files in refuses it even where the file itself may be
    // written. Such a file is then written where it is.
    if (exists)
        return writtenWhereItIs(path, bytes, access, file.errorString(), reason);
    if (reason)
        *reason = file.errorString();
    return false;
}

} // namespace tessaly
