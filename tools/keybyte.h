#pragma once

#include <optional>

class QKeyEvent;

namespace tessaly {

// The byte a key press sends to a sign, as a terminal keyboard makes it:
// the key's Latin-1 character, Enter 13, Backspace 8, Tab 9, Escape 27,
// Delete 127, and Ctrl with a letter or one of @[\]^_ its control code. None
// for keys without one (arrows, function keys) and for characters with no
// 8-bit code.
std::optional<unsigned char> KeyByte(const QKeyEvent &event);

} // namespace tessaly
