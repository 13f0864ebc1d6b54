// The scheduling file's reader on arbitrary bytes: reading neither crashes
// nor reads out of bounds; a table it reads writes back to a file that reads
// as the same table, and the frame built from it either is refused whole or
// holds 32 records within the frame's bound. The first four bytes also
// serve as the sign address.
#include "tools/scheduleframe.h"
#include "tools/schedulefile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace tessaly;

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_schedulefile: %s\n", what);
    std::abort();
}

bool sameTable(const TScheduleSlots &a, const TScheduleSlots &b)
{
    for (std::size_t k = 0; k < a.size(); ++k) {
        const TScheduleSlot &x = a[k];
        const TScheduleSlot &y = b[k];
        if (x.Month != y.Month || x.Day != y.Day || x.Year != y.Year || x.Hour != y.Hour || x.Minute != y.Minute
            || x.MsgNum != y.MsgNum)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TScheduleSlots table {};
    const ScheduleReading reading = ParseScheduleText(bytes, table);
    if (!reading.Ok) {
        if (reading.BadSlot < 0 || reading.BadSlot >= kScheduleSlotCount)
            fail("a failed reading names no slot");
        return 0;
    }
    TScheduleSlots again {};
    if (!ParseScheduleText(ScheduleFileBytes(table), again).Ok || !sameTable(table, again))
        fail("a written table reads back otherwise");

    std::int32_t address = 0;
    std::memcpy(&address, bytes.constData(), std::min<std::size_t>(size, sizeof address));
    const ScheduleFrame frame = BuildScheduleFrame(table, address);
    if (!frame.Refusal.isEmpty()) {
        if (!frame.Bytes.isEmpty())
            fail("a refused frame holds bytes");
        return 0;
    }
    if (std::size_t(frame.Bytes.size()) >= kScheduleFrameSize || frame.Bytes.count('\x1B') != kScheduleSlotCount
        || frame.Bytes.count('\x12') != 1 || !frame.Bytes.endsWith('\x12') || frame.Bytes.contains('\0'))
        fail("a frame breaks its bounds or its layout");
    return 0;
}
