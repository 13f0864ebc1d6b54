#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace tessaly {

// The message file (".msg"): 8-bit text, one block line per line, nothing else.

// A message file is read whole; nothing larger than this is taken for one.
inline constexpr qint64 kMaxMessageFileBytes = qint64(64) << 20;

// Cuts file contents into lines: a line ends at CR LF, at a CR alone or at an
// LF alone; a last line without an end counts; a NUL byte ends the text.
std::vector<std::string> ParseMessageText(const QByteArray &bytes);

// Every line followed by CR LF, the last one too; no lines give no bytes.
QByteArray MessageFileBytes(const std::vector<std::string> &lines);

// Reads a whole message file. False with the reason in error when it cannot
// be read: a FIFO, a device or a folder in its place, a file larger than
// kMaxMessageFileBytes.
bool ReadMessageFile(const QString &path, std::vector<std::string> *lines, QString *error);

// Replaces a message file atomically: a failed write leaves the old file
// whole. False with the reason in error.
bool WriteMessageFile(const QString &path, const std::vector<std::string> &lines, QString *error);

} // namespace tessaly
