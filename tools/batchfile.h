#pragma once

#include <QString>

#include <string>
#include <vector>

namespace tessaly {

// The batch send file (".bsd"): 8-bit text, one send command per line, each
// line ended by CR LF. It is read like a message file: a line ends at CR LF,
// a lone CR or a lone LF, an empty line is an empty command.

// False with the reason in error when the file cannot be read whole.
bool ReadBatchFile(const QString &path, std::vector<std::string> *commands, QString *error);
// Replaces the file atomically; false with the reason in error.
bool WriteBatchFile(const QString &path, const std::vector<std::string> &commands, QString *error);

} // namespace tessaly
