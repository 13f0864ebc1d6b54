#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// What ReadRegularFile found at a path.
struct RegularFileBytes {
    enum class Status { Read, Missing, CannotOpen, NotRegular, TooLarge, CannotRead };

    Status status = Status::Missing;
    QByteArray bytes;  // the whole file, when read
    QString reason;    // why not: "Permission denied", "not a regular file", "larger than 16 MiB"
    QString error;     // "Cannot open file <path>: <reason>" or "Cannot read file <path>: <reason>"

    bool ok() const { return status == Status::Read; }
    // Nothing is there (a link to nothing included): the readers take that
    // as a file not made yet.
    bool missing() const { return status == Status::Missing; }
};

// The bound of the program's smaller files: the settings and password
// files, ports.ini, the IP list, batch files, the help file and the glyph
// strips are some kilobytes to some hundred, so nothing this large is one.
inline constexpr qint64 kMaxDataFileBytes = qint64(16) << 20;

// Reads a whole file that the program takes its data from. Only a regular
// file is read: a FIFO, a device or a folder in its place is refused without
// waiting for a writer, and a file larger than maxBytes is refused before it
// fills the memory. Each reader sets the bound far above any real file of
// its kind, so that only something that is no such file meets it.
RegularFileBytes ReadRegularFile(const QString &path, qint64 maxBytes);

// Why a file that is there but could not be read (reason: as
// RegularFileBytes::reason) is not written anew: "Unable to write to <path>:
// the file is there but cannot be read (<reason>), and writing it anew would
// lose what it holds."
QString NotWrittenOverError(const QString &path, const QString &reason);

} // namespace tessaly
