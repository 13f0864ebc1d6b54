#pragma once

#include "message/blockline.h"
#include "message/qeltglob.h"

#include <string>
#include <string_view>

namespace tessaly {

// The rules a block's text must pass before the block dialog closes with OK.
// Returns the refusal of the first rule that fails, or an empty string when
// the block may be taken. Pause and Comment blocks are not checked.
std::string BlockTextRefusal(TBlockMode mode, bool wide, std::string_view text, const TEnvSettings &env);

} // namespace tessaly
