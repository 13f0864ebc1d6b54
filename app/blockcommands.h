#pragma once

#include <string>
#include <vector>

namespace tessaly {

class TBlockDialog;
class TMDIChild;

// The editing commands on one message document: the block commands with the
// block dialog, Pre-Check and the clipboard commands. Questions and messages
// go through the operator prompts; every command that changes the lines sets
// the document's Modified flag.

// Add Block: shows the dialog again and again, appending each block taken
// with OK, until it closes otherwise.
void AddBlocks(TMDIChild &document, TBlockDialog &dialog);
// Insert Block: with exactly one selected line, one new block before the current line.
void InsertBlock(TMDIChild &document, TBlockDialog &dialog);
// Edit Block: with exactly one selected line, edits the current line.
void EditBlock(TMDIChild &document, TBlockDialog &dialog);
// Edits the current line (the double-click); a line the grammar rejects is
// marked with "ERROR " instead.
void EditCurrentLine(TMDIChild &document, TBlockDialog &dialog);
// Delete Block(s): after the question, keeps only the lines not selected.
void DeleteBlocks(TMDIChild &document);
// Pre-Check: marks the lines the grammar rejects and says whether any line is bad.
void PreCheckMessage(TMDIChild &document);

// The lines of the document that are not selected, in order.
std::vector<std::string> UnselectedLines(const TMDIChild &document);

// Copy: the selected lines onto the clipboard (nothing when none is selected).
void CopySelectionToClipboard(const TMDIChild &document);
// Cut: Copy, then keeps only the lines not selected.
void CutSelection(TMDIChild &document);
// Paste: the clipboard's lines before the current line, with exactly one selected line.
void PasteBeforeCurrent(TMDIChild &document);
// Paste Add: the clipboard's lines after the last line.
void PasteAtEnd(TMDIChild &document);

} // namespace tessaly
