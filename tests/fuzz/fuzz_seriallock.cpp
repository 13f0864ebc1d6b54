// The serial lock file's reader on arbitrary bytes: whatever another program
// or a damaged file left in a lock file, reading it must neither crash nor
// read out of bounds, and a process id it reads is one that the lock this
// program writes for that process reads back as.
#include "platform/seriallock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<pid_t> pid = SerialLock::ParsePid(bytes);
    if (!pid)
        return 0;
    if (*pid <= 0)
        std::abort();
    const QByteArray written = QByteArray::number(*pid).rightJustified(10, ' ') + '\n';
    if (SerialLock::ParsePid(written) != pid)
        std::abort();
    return 0;
}
