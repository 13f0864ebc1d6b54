#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace tessaly {

// The frames of the static display, numeric display and rate counter
// senders: ASCII text between control characters, with fixed bytes only.
// Each function returns the frame without the zero that ends it for
// TransmitSignData.

inline constexpr int kStaticLineCount = 8;
// One of lines 2 to 8 from STX to ETX: the displays take at most this many bytes.
inline constexpr int kStaticLineBytes = 999;
// The whole static frame, every line sent: at most this many bytes. Line 1
// is bound by it alone.
inline constexpr int kStaticFrameBytes = 9999;
// The preset text of a rate counter after trimming: its frame of at most
// 49 bytes is what the counters take.
inline constexpr int kPresetTextLimit = 45;

using StaticTexts = std::array<QByteArray, kStaticLineCount>;

// The longest text of one of lines 2 to 8 that fits kStaticLineBytes with
// STX, the address digits and ETX.
int StaticTextLimit(bool threeDigits);

// Why lines 1 to lineCount cannot be sent as one static frame: a line of 2
// to 8 longer than kStaticLineBytes, else a line 1 that makes the frame
// longer than kStaticFrameBytes. line is the index of the line at fault, -1
// (and no text) when the lines can be sent.
struct StaticRefusal {
    int line = -1;
    QString text;
};
StaticRefusal CheckStaticTexts(bool threeDigits, const StaticTexts &texts, int lineCount);

// Lines 1 to lineCount back to back, each STX, the address digits of
// base + line index (three or two, see FixedDigits), the text as typed, ETX.
QByteArray StaticFrame(int base, bool threeDigits, const StaticTexts &texts, int lineCount);

// STX, the address digits when sendAddress, the value as typed, ETX.
QByteArray NumericFrame(bool sendAddress, int address, bool threeDigits, const QByteArray &value);

struct RateIncrement {
    int address = 1;  // 0..99
    int hours = 0;    // 0..99
    int minutes = 0;  // 0..99
    int seconds = 0;  // 0..99
    int tenths = 0;   // 0..9
    int hundredths = 0; // 0..9
};

// STX, address, hours, minutes and seconds in two digits each, tenths and
// hundredths in one, ETX: 12 bytes.
QByteArray RateIncrementFrame(const RateIncrement &increment);

// The preset text as sent: without leading and trailing blanks and control characters.
QByteArray TrimmedPresetText(const QByteArray &text);

// STX, the address in two digits, the trimmed text, CR.
QByteArray RatePresetFrame(int address, const QByteArray &text);

} // namespace tessaly
