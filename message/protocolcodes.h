#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace tessaly {

// Index of each entry of ProtocolCodes, in the order of the settings keys.
namespace ProtocolCode {
enum Index : int {
    ActivateSign = 0,
    SignAddress,
    MessageNumber,
    SignRun,
    ScrollSpeed,
    SetTime,
    SetDate,
    Time,
    Date,
    Pause,
    Center,
    Freeze,
    Jump,
    Up,
    Down,
    Wipe,
    Blink,
    Open,
    WideToggle,
    FlashToggle,
    ClearMessage,
};
} // namespace ProtocolCode

inline constexpr int kProtocolCodeCount = 21;
inline constexpr int kSequenceCount = 2;
inline constexpr int kSequenceCapacity = 10;

using TProtocolCodes = std::array<std::int32_t, kProtocolCodeCount>;

// A short code sequence kept in the settings file.
struct TProtocolSequence {
    std::array<std::int32_t, kSequenceCapacity> Codes{};
    std::uint8_t Length = 0;

    bool operator==(const TProtocolSequence &) const = default;
};

// The bytes that do not come from the code table: the escape that starts a
// sign command, and the start, address and run bytes of the frames that are
// always sent with the default codes.
inline constexpr char kEscapeByte = 27;
inline constexpr char kFixedActivateSign = 4;
inline constexpr char kFixedSignAddress = 7;
inline constexpr char kFixedSignRun = 18;

extern const std::array<const char *, kProtocolCodeCount> ProtocolKeyNames;
extern const TProtocolCodes ProtocolDefaults;
extern const std::array<const char *, kSequenceCount> SequenceKeyNames;
extern const std::array<const char *, kSequenceCount> SequenceDefaults;

// Groups of three characters at every fourth position; the separator after a
// group is never looked at. Stops at the first group that does not start with
// a digit, at a group that is no integer, or after the tenth code.
TProtocolSequence ParseSequenceText(const QString &text);

// Each code as three digits followed by one blank ("027 083 066 ").
QString WriteSequenceText(const TProtocolSequence &sequence);

} // namespace tessaly
