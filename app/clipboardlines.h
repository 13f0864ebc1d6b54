#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Block lines as clipboard text: the text form of a message file, each line
// followed by CR LF. The text is 8-bit; it crosses to the system clipboard as
// Latin-1.

// The clipboard text of the lines with the given indices (in that order).
std::string LinesAsClipboardText(const std::vector<std::string> &lines, const std::vector<int> &rows);

// Appends the lines of a clipboard text to the list. Every control
// character (codes 1 to 31) ends a line, and a line end takes at most two of
// them, so CR LF ends one line and CR LF CR LF leaves one empty line between
// two. A NUL ends the text.
void SplitTextIntoLines(std::string_view text, std::vector<std::string> &lines);

// The clipboard's plain text, whole: a document line may be of any length,
// so nothing of it is cut off. nullopt when the clipboard holds no plain text.
std::optional<std::string> ReadClipboardText();
// Replaces what the clipboard holds with the plain text.
void WriteClipboardText(const std::string &text);

} // namespace tessaly
