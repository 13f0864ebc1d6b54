#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessaly {

// The kind of a block; also the item index of the block type in the block dialog.
// A parse yields InvalidLine for a line the grammar rejects and MarkedLine for a
// line that starts with the token "ERROR".
enum TBlockMode : std::int32_t {
    MarkedLine = -2,
    InvalidLine = -1,
    Scroll = 0,
    Jump = 1,
    Up = 2,
    Down = 3,
    Blink = 4,
    Open = 5,
    Wipe = 6,
    Pause = 7,
    Comment = 8,
};

// One block of a message. Text is 8-bit: one char per character code.
struct TBlockRec {
    TBlockMode Mode = InvalidLine;
    bool Wide = false;
    bool Flashing = false;
    bool Centered = false;
    bool Freeze = false;
    std::int32_t Seconds = 0;
    std::string Text;

    bool operator==(const TBlockRec &) const = default;
};

// Only this many characters of a block line take part in parsing.
inline constexpr std::size_t kBlockLineWindow = 256;

// The name of a block type as a block line writes it ("Scroll" to "Comment");
// empty for a mode outside Scroll to Comment.
std::string_view BlockModeName(TBlockMode mode);

// Writes the block line for CurrentBlock (Mode 0 to 8).
std::string DescribeBlock();

// Reads one block line into CurrentBlock; the verdict is CurrentBlock.Mode.
void ParseBlockLine(std::string_view line);

// Upper-casing as block lines know it: only the letters a to z change.
constexpr char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// The pause lengths a Pause line accepts: even seconds from 2 to 60.
inline constexpr std::int32_t kMinPauseSeconds = 2;
inline constexpr std::int32_t kMaxPauseSeconds = 60;
constexpr bool IsPauseSeconds(std::int32_t seconds)
{
    return seconds % 2 == 0 && seconds >= kMinPauseSeconds && seconds <= kMaxPauseSeconds;
}
// The accepted pause length nearest to seconds: an odd value is rounded up,
// one outside the range goes to its nearer bound.
constexpr std::int32_t NextPauseSeconds(std::int32_t seconds)
{
    if (seconds <= kMinPauseSeconds)
        return kMinPauseSeconds;
    if (seconds >= kMaxPauseSeconds)
        return kMaxPauseSeconds;
    return seconds % 2 == 0 ? seconds : seconds + 1;
}

// The integer conversion shared by pause values and protocol sequences: an
// optional sign, then decimal digits, or hexadecimal digits after "$", "X" or
// "0X". The whole text must be used. False for anything else or an overflow.
bool ReadInteger(std::string_view text, std::int32_t *value);

} // namespace tessaly
