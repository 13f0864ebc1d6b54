/*
 * Turns block lines into the byte string a sign receives. EncodeMessage writes a header, parses
 * each line into the shared CurrentBlock, appends the bytes for that block and closes with the
 * SignRun byte. Fields are expanded in CurrentBlock.Text before the text is emitted, and Center
 * bytes are moved only once all lines are joined, because the pauses behind them come from later
 * lines. The caller's buffer is touched last, and CurrentBlock is left holding the last line
 * parsed.
 */
#include "message/encoder.h"

#include "message/protocolcodes.h"
#include "message/qeltglob.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace tessaly {

namespace {

// These four bytes are fixed here and do not pass through ProtocolByte.
constexpr char kFreezeByte = 8;
constexpr char kEndByte = 1;
constexpr char kTempFByte = 5;
constexpr char kTempCByte = 6;

// Always writes exactly the given number of digits, 2 or 3, since the fields of the header have a
// fixed width. With three digits 7 becomes 007, 1234 is held at 999 and a negative value becomes
// 000.
void appendDigits(std::string &out, std::int32_t value, int digits)
{
    const std::int32_t limit = digits == 3 ? 999 : 99;
    value = std::clamp<std::int32_t>(value, 0, limit);
    char text[4] = {};
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = char('0' + value % 10);
        value /= 10;
    }
    out.append(text, std::size_t(digits));
}

// The toggles close in the reverse order of their opening, so a wide, flashing text is sent as
// WideToggle, FlashToggle, text, FlashToggle, WideToggle. A block then ends with Center or
// kEndByte, not both; a Scroll block gets neither, as the parser rejects a centered one.
void EmitBlockText(std::string &out)
{
    const TBlockRec &block = CurrentBlock;
    if (block.Wide)
        out.push_back(ProtocolByte(ProtocolCode::WideToggle));
    if (block.Flashing)
        out.push_back(ProtocolByte(ProtocolCode::FlashToggle));
    out += block.Text;
    if (block.Flashing)
        out.push_back(ProtocolByte(ProtocolCode::FlashToggle));
    if (block.Wide)
        out.push_back(ProtocolByte(ProtocolCode::WideToggle));
    if (block.Freeze && block.Mode != Scroll)
        out.push_back(kFreezeByte);
    if (block.Centered)
        out.push_back(ProtocolByte(ProtocolCode::Center));
    else if (block.Mode != Scroll)
        out.push_back(kEndByte);
}

void EmitModeBlock(std::string &out, int code)
{
    out.push_back(ProtocolByte(code));
    EmitBlockText(out);
}

// pos must not lie beyond the end of text, or the subtraction wraps around. Only text is
// upper-cased, so field has to be in upper case already.
bool fieldAt(std::string_view text, std::size_t pos, std::string_view field)
{
    if (text.size() - pos < field.size())
        return false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (UpperAscii(text[pos + i]) != field[i])
            return false;
    }
    return true;
}

} // namespace

void ExpandFields()
{
    struct Field {
        std::string_view name;
        char byte;
    };
    // The bytes are paired with kFieldNames by position, so a change of order there must be
    // repeated here.
    const std::array<Field, kFieldNames.size()> fields = {{
        {kFieldNames[0], ProtocolByte(ProtocolCode::Time)},
        {kFieldNames[1], ProtocolByte(ProtocolCode::Date)},
        {kFieldNames[2], kTempFByte},
        {kFieldNames[3], kTempCByte},
    }};
    std::string &text = CurrentBlock.Text;
    // One replacement per pass, each pass from the start again, so a field that a
    // replacement byte forms with its neighbours is replaced as well.
    bool replaced = true;
    // Ends because every replacement puts one byte in place of at least six. A bar that starts no
    // field is passed over: in |X|TIME| the second bar matches and |X stays in front of the byte.
    while (replaced) {
        replaced = false;
        for (std::size_t pos = text.find('|'); pos != std::string::npos && !replaced; pos = text.find('|', pos + 1)) {
            for (const Field &field : fields) {
                if (fieldAt(text, pos, field.name)) {
                    text.replace(pos, field.name.size(), 1, field.byte);
                    replaced = true;
                    break;
                }
            }
        }
    }
}

void MoveCenterAfterPauses(char *data)
{
    const char center = ProtocolByte(ProtocolCode::Center);
    const char pause = ProtocolByte(ProtocolCode::Pause);
    if (center == pause)
        return; // moving a byte among equal bytes changes nothing
    const std::size_t length = std::strlen(data);
    for (std::size_t i = 0; i < length; ++i) {
        if (data[i] != center)
            continue;
        std::size_t j = 0;
        while (i + 1 + j < length && data[i + 1 + j] == pause)
            ++j;
        if (j > 0) {
            // With C for Center and P for Pause, C P P X has j = 2: two P are written from i on
            // and C lands at i + 2, giving P P C X. When the loop reaches that C again, no Pause
            // follows it and it stays.
            std::memset(data + i, pause, j);
            data[i + j] = center;
        }
    }
}

EncodeResult EncodeMessage(char *buffer, std::size_t capacity, const std::vector<std::string> &lines,
                           std::int32_t signAddress, std::int32_t messageNumber, bool urgent,
                           std::int32_t alarmSeconds)
{
    std::string out;
    out.reserve(64 + lines.size() * 16);
    out.push_back(ProtocolByte(ProtocolCode::ActivateSign));
    out.push_back(ProtocolByte(ProtocolCode::SignAddress));
    appendDigits(out, signAddress, 3);
    if (urgent) {
        out.push_back(kEscapeByte);
        out.push_back('U');
        appendDigits(out, alarmSeconds, 2);
    }
    out.push_back(ProtocolByte(ProtocolCode::MessageNumber));
    appendDigits(out, messageNumber, 2);

    for (const std::string &line : lines) {
        ParseBlockLine(line);
        switch (CurrentBlock.Mode) {
        case Scroll:
            ExpandFields();
            EmitBlockText(out);
            break;
        case Jump:
        case Up:
        case Down:
        case Blink:
        case Open:
        case Wipe: {
            // Indexed by the mode. The -1 only fills the place of Scroll, which has its own case
            // and sends no mode byte.
            static constexpr std::array<int, 7> kModeCodes = {
                -1, ProtocolCode::Jump, ProtocolCode::Up, ProtocolCode::Down,
                ProtocolCode::Blink, ProtocolCode::Open, ProtocolCode::Wipe,
            };
            ExpandFields();
            EmitModeBlock(out, kModeCodes[std::size_t(CurrentBlock.Mode)]);
            break;
        }
        case Pause:
            // One Pause byte stands for two seconds, so 10 seconds send five. The parser lets only
            // even values from 2 to 60 through, which keeps the count between 1 and 30.
            out.append(std::size_t(CurrentBlock.Seconds / 2), ProtocolByte(ProtocolCode::Pause));
            break;
        default:
            break; // comments, invalid and marked lines send nothing
        }
    }
    out.push_back(ProtocolByte(ProtocolCode::SignRun));

    // A code whose low byte is zero ends the data right there, for the
    // reordering pass and for every consumer of the zero-terminated text.
    MoveCenterAfterPauses(out.data());
    const std::size_t size = std::strlen(out.c_str());

    EncodeResult result;
    result.Size = size;
    // Strictly less, to leave room for the terminating zero: 64 bytes fit a capacity of 65, 65
    // bytes do not. Size tells the needed length in both cases.
    result.Fits = size < capacity;
    if (result.Fits) {
        std::memcpy(buffer, out.data(), size);
        buffer[size] = '\0';
    } else if (capacity > 0) {
        buffer[0] = '\0';
    }
    return result;
}

} // namespace tessaly
