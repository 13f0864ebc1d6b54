#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace tessaly {

// The batch send file (".bsd"): 8-bit text, one send command per line, each
// line ended by CR LF. A line ends at CR LF, a lone CR or a lone LF, an
// empty line is an empty command, and every other byte belongs to its
// command: a NUL too, so that no command after it is lost (the command that
// holds it then cannot be read, and is kept as it is).

// The commands of a batch file's bytes.
std::vector<std::string> ParseBatchText(const QByteArray &bytes);
// False with the reason in error when the file cannot be read whole.
bool ReadBatchFile(const QString &path, std::vector<std::string> *commands, QString *error);
// Replaces the file atomically; false with the reason in error.
bool WriteBatchFile(const QString &path, const std::vector<std::string> &commands, QString *error);

} // namespace tessaly
