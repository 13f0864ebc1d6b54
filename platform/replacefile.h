#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// Who may read and write a file that is written.
enum class FileAccess {
    // A new file gets the usual mode (0666 less the umask); an existing one
    // keeps its own.
    Usual,
    // The owner alone: a new file is 0600, an existing one loses every right
    // of its group and others (0640 becomes 0600, 0400 stays 0400).
    OwnerOnly,
};

// Replaces the file at path with bytes atomically: a failed write, a full
// disk too, leaves the old file whole. Where the folder refuses the
// temporary file that takes, or refuses it the old file's place (a sticky
// folder and another user's file), but the file itself may be written, the
// file is written in place instead: the space for the new content is reserved first,
// so a full disk or a file-size limit still leaves the old content whole,
// and only a failure while the bytes themselves are written (an I/O error)
// can leave it partial. False with the reason in reason, either way. Only
// a regular file is replaced: a FIFO, a device or a folder at path, or at the
// end of the link at path, is refused ("not a regular file") and left as it
// is. The folder must exist.
bool ReplaceFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr,
                 FileAccess access = FileAccess::Usual);

} // namespace tessaly
