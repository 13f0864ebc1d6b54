#include "tools/batchfile.h"

#include "message/messagefile.h"
#include "platform/regularfile.h"

namespace tessaly {

// A batch file is the same kind of text file as a message file, but its
// lines are read whole: a NUL does not end it.

std::vector<std::string> ParseBatchText(const QByteArray &bytes)
{
    return SplitTextLines(bytes);
}

bool ReadBatchFile(const QString &path, std::vector<std::string> *commands, QString *error)
{
    const RegularFileBytes read = ReadRegularFile(path, kMaxDataFileBytes);
    if (!read.ok()) {
        if (error)
            *error = read.error;
        return false;
    }
    *commands = ParseBatchText(read.bytes);
    return true;
}

bool WriteBatchFile(const QString &path, const std::vector<std::string> &commands, QString *error)
{
    return WriteMessageFile(path, commands, error);
}

} // namespace tessaly
