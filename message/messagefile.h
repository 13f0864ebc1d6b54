#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace tessaly {

// The message file (".msg"): 8-bit text, one block line per line, nothing else.

// A message file is read whole; nothing larger than this is taken for one.
inline constexpr qint64 kMaxMessageFileBytes = qint64(64) << 20;

// Cuts text into lines: a line ends at CR LF, at a CR alone or at an LF
// alone; a last line without an end counts. Every other byte, a NUL too, is
// a byte of its line.
std::vector<std::string> SplitTextLines(const QByteArray &bytes);

// The lines of message text: as SplitTextLines, but a NUL byte ends the text.
std::vector<std::string> ParseMessageText(const QByteArray &bytes);

// Every line followed by CR LF, the last one too; no lines give no bytes.
QByteArray MessageFileBytes(const std::vector<std::string> &lines);

// What a NUL byte in a message file does to the reading.
enum class ZeroByte {
    EndsText, // the lines before it are the message, as every consumer of sign data stops there
    Refused,  // the file is not read: a document of the lines before it would lose the rest at its next save
};

// Reads a whole message file. False with the reason in error when it cannot
// be read: a FIFO, a device or a folder in its place, a file larger than
// kMaxMessageFileBytes, and with ZeroByte::Refused one that holds a NUL.
bool ReadMessageFile(const QString &path, std::vector<std::string> *lines, QString *error,
                     ZeroByte zeroByte = ZeroByte::EndsText);

// Replaces a message file atomically: a failed write leaves the old file
// whole. False with the reason in error.
bool WriteMessageFile(const QString &path, const std::vector<std::string> &lines, QString *error);

} // namespace tessaly
