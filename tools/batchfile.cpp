#include "tools/batchfile.h"

#include "message/messagefile.h"

namespace tessaly {

// Both files are the same kind of text file: one reader and one writer serve them.

bool ReadBatchFile(const QString &path, std::vector<std::string> *commands, QString *error)
{
    return ReadMessageFile(path, commands, error);
}

bool WriteBatchFile(const QString &path, const std::vector<std::string> &commands, QString *error)
{
    return WriteMessageFile(path, commands, error);
}

} // namespace tessaly
