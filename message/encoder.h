#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Buffer capacities of the commands that encode messages.
inline constexpr std::size_t kMessageBufferSize = 65000;
inline constexpr std::size_t kActivateBufferSize = 65;
inline constexpr std::size_t kBatchMessageBufferSize = 3000;

struct EncodeResult {
    // Bytes of sign data, without the terminating zero, whether or not they fit.
    std::size_t Size = 0;
    // False when the data with its terminating zero would not fit the buffer;
    // the buffer then holds an empty text, so nothing partial can be sent.
    bool Fits = true;
};

// Writes the zero-terminated sign data of a message into buffer: header,
// the bytes of every block line in order, trailer. Never writes past capacity.
EncodeResult EncodeMessage(char *buffer, std::size_t capacity, const std::vector<std::string> &lines,
                           std::int32_t signAddress, std::int32_t messageNumber, bool urgent,
                           std::int32_t alarmSeconds);

// The fields a block's text may hold, in upper case.
inline constexpr std::array<std::string_view, 4> kFieldNames{"|TIME|", "|DATE|", "|TEMPF|", "|TEMPC|"};

// Replaces the fields of kFieldNames (any letter case) in CurrentBlock.Text by
// their bytes.
void ExpandFields();

// Moves each Center byte behind the Pause bytes that directly follow it, in
// place, up to the first zero byte.
void MoveCenterAfterPauses(char *data);

} // namespace tessaly
