// Feeds arbitrary block lines to the grammar and arbitrary messages to the
// encoder. Input layout: byte 0 is the capacity of the encoder's buffer,
// byte 1 the urgent flag (bit 0) and whether the next 21 bytes replace the
// protocol codes (bit 1), byte 2 the sign address and message number; the
// rest is the text, one block line as a whole and the lines of a message when
// split at line feeds.

#include "message/blockline.h"
#include "message/encoder.h"
#include "message/qeltglob.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace tessaly;

namespace {

constexpr std::size_t kGuard = 32;
constexpr char kUnwritten = char(0xA5);

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_message: %s\n", what);
    std::abort();
}

// A line that DescribeBlock wrote for a block read from a line must read back
// to the same block, where that is promised: the line fits the 256-character
// window and a comment text holds no double quote.
void checkDescribeReadsBack(std::string_view line)
{
    ParseBlockLine(line);
    if (CurrentBlock.Mode < Scroll || CurrentBlock.Mode > Comment)
        return;
    const TBlockRec parsed = CurrentBlock;
    const std::string described = DescribeBlock();
    if (described.size() > kBlockLineWindow)
        return;
    if (parsed.Mode == Comment && parsed.Text.find('"') != std::string::npos)
        return;
    ParseBlockLine(described);
    // A valid line leaves the fields its kind does not use at their reset
    // values, so the whole records compare.
    if (!(CurrentBlock == parsed))
        fail("a described block does not read back to itself");
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void checkEncoder(const std::vector<std::string> &lines, std::size_t capacity, std::int32_t address,
                  std::int32_t number, bool urgent, std::size_t textSize)
{
    // No line gives more than twice its length in bytes, the header and
    // trailer at most 13: this buffer always holds the whole message.
    const std::size_t referenceCapacity = 2 * textSize + 64;
    std::vector<char> reference(referenceCapacity);
    const EncodeResult whole = EncodeMessage(reference.data(), reference.size(), lines, address, number, urgent, 3);
    if (!whole.Fits)
        fail("a message outgrew twice its text");
    if (std::strlen(reference.data()) != whole.Size)
        fail("Size is not the length of the data");

    std::vector<char> buffer(capacity + kGuard, kUnwritten);
    const EncodeResult small = EncodeMessage(buffer.data(), capacity, lines, address, number, urgent, 3);
    for (std::size_t i = capacity; i < buffer.size(); ++i) {
        if (buffer[i] != kUnwritten)
            fail("the encoder wrote past its capacity");
    }
    if (small.Size != whole.Size)
        fail("Size depends on the capacity");
    if (small.Fits != (whole.Size < capacity))
        fail("Fits does not say whether the data and its zero fit");
    if (small.Fits) {
        if (std::memcmp(buffer.data(), reference.data(), whole.Size + 1) != 0)
            fail("the data differs with the capacity");
    } else if (capacity > 0 && buffer[0] != '\0') {
        fail("a message that does not fit left data to send");
    }
}

} // namespace

extern "C" const char *__ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::size_t capacity = data[0];
    const bool urgent = (data[1] & 1) != 0;
    const bool ownCodes = (data[1] & 2) != 0;
    const std::int32_t address = data[2] % 100;
    const std::int32_t number = data[2] / 100 * 33;
    std::size_t offset = 3;

    ResetQeltGlob();
    ProtocolCodes = ProtocolDefaults;
    if (ownCodes && size - offset >= std::size_t(kProtocolCodeCount)) {
        for (int i = 0; i < kProtocolCodeCount; ++i)
            ProtocolCodes[std::size_t(i)] = data[offset + std::size_t(i)];
        offset += std::size_t(kProtocolCodeCount);
    }

    const std::string_view text(reinterpret_cast<const char *>(data) + offset, size - offset);
    checkDescribeReadsBack(text);

    const std::vector<std::string> lines = splitLines(text);
    for (const std::string &line : lines)
        checkDescribeReadsBack(line);
    checkEncoder(lines, capacity, address, number, urgent, text.size());
    return 0;
}
