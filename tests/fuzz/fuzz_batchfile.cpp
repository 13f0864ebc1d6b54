// The batch send file's reader on arbitrary bytes: every line is taken apart
// as a send command without crashing or reading out of bounds, and a command
// that reads is written back to a line that reads as the same command.
#include "tools/batchfile.h"
#include "tools/sendcommand.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const std::string &line : ParseBatchText(bytes)) {
        const ParsedSendCommand parsed = ParseSendCommand(line);
        if (parsed.Command && line.find('\0') != std::string::npos) {
            std::fprintf(stderr, "fuzz_batchfile: a command with a zero byte was read\n");
            std::abort();
        }
        if (!parsed.Command) {
            if (parsed.Error.isEmpty())
                std::abort();
            continue;
        }
        const SendCommand &command = *parsed.Command;
        if (command.SignAddress < 0 || command.SignAddress > 99 || command.MessageNumber < 0
            || command.MessageNumber > 99)
            std::abort();
        const ParsedSendCommand again = ParseSendCommand(BuildSendCommand(command));
        if (!again.Command || again.Command->Path != command.Path || again.Command->SignAddress != command.SignAddress
            || again.Command->MessageNumber != command.MessageNumber) {
            std::fprintf(stderr, "fuzz_batchfile: a written command reads back otherwise\n");
            std::abort();
        }
    }
    return 0;
}
