/*
 * Carries out the editing commands on the lines of a message document. A block travels through the
 * shared CurrentBlock: ParseBlockLine fills it from a line, setControls presets the dialog from
 * it, ShowModal copies the controls back into it and DescribeBlock makes the new line.
 * DescribeBlock therefore has to follow ShowModal with no parsing in between. Commands that drop
 * lines build the list of remaining lines first and then replace the whole content.
 */
#include "app/blockcommands.h"

#include "app/blockdialog.h"
#include "app/clipboardlines.h"
#include "app/mdichild.h"
#include "message/qeltglob.h"
#include "platform/ui/operatorprompts.h"

namespace tessaly {

namespace {

const std::string kErrorMark = "ERROR ";

bool showForNewBlock(TBlockDialog &dialog, const QString &caption)
{
    // Only the text is emptied; the block type, the check boxes and the pause length keep their
    // last values, so similar blocks can be entered one after another.
    dialog.clearText();
    dialog.setWindowTitle(caption);
    return dialog.ShowModal() == QDialog::Accepted;
}

void showNoClipboardText(TMDIChild &document)
{
    Prompts().information(&document, QStringLiteral("There is no text on the Clipboard"));
}

} // namespace

void AddBlocks(TMDIChild &document, TBlockDialog &dialog)
{
    // Blocks already added stay in the document when the last showing is cancelled.
    while (showForNewBlock(dialog, QStringLiteral("Add New Block(s)"))) {
        document.addLine(DescribeBlock());
        document.Modified = true;
    }
}

void InsertBlock(TMDIChild &document, TBlockDialog &dialog)
{
    const int current = document.currentLine();
    if (document.selectedCount() != 1 || current < 0)
        return;
    if (!showForNewBlock(dialog, QStringLiteral("Insert New Block")))
        return;
    document.setSelected(current, false);
    document.insertLine(current, DescribeBlock());
    document.setCurrentLine(current + 1);
    if (current + 2 < document.lineCount())
        document.setSelected(current + 2, true);
    document.Modified = true;
}

void EditBlock(TMDIChild &document, TBlockDialog &dialog)
{
    if (document.selectedCount() != 1) {
        Prompts().information(&document, QStringLiteral("Edit requires only 1 Selection."));
        return;
    }
    EditCurrentLine(document, dialog);
}

void EditCurrentLine(TMDIChild &document, TBlockDialog &dialog)
{
    const int current = document.currentLine();
    if (current < 0 || current >= document.lineCount())
        return;
    const std::string line = document.line(current);
    ParseBlockLine(line);
    // The controls are preset before the mode is checked, so a refused line also leaves its values
    // in the dialog.
    dialog.setControls(CurrentBlock);

    if (CurrentBlock.Mode == InvalidLine) {
        // The mark goes in front of the unchanged line, so the operator can still read what was
        // wrong.
        document.setLine(current, kErrorMark + line);
        document.Modified = true;
        Prompts().error(&document, QStringLiteral("This Block has an error in it. Please delete and insert a new block."));
        return;
    }
    if (CurrentBlock.Mode == MarkedLine) {
        Prompts().error(&document, QStringLiteral("This Block previously had an error in it. Please delete and add a new one."));
        return;
    }
    dialog.setWindowTitle(QStringLiteral("Edit Block"));
    // ShowModal overwrites CurrentBlock even on Cancel; the document stays as it was because the
    // line is written only after OK.
    if (dialog.ShowModal() != QDialog::Accepted)
        return;
    document.setLine(current, DescribeBlock());
    document.Modified = true;
}

std::vector<std::string> UnselectedLines(const TMDIChild &document)
{
    std::vector<std::string> kept;
    const std::vector<int> selected = document.selectedRows();
    kept.reserve(std::size_t(document.lineCount()) - selected.size());
    auto next = selected.begin();
    for (int i = 0; i < document.lineCount(); ++i) {
        if (next != selected.end() && *next == i) {
            ++next;
            continue;
        }
        kept.push_back(document.line(i));
    }
    return kept;
}

void DeleteBlocks(TMDIChild &document)
{
    const OperatorPrompts::Answer answer =
        Prompts().message(&document, OperatorPrompts::Icon::Question, OperatorPrompts::Buttons::OkCancel,
                          QStringLiteral("Are you sure you wish to delete selected block(s)?"));
    if (answer != OperatorPrompts::Answer::Ok || document.lineCount() == 0)
        return;
    document.setLines(UnselectedLines(document));
    document.Modified = true;
}

void PreCheckMessage(TMDIChild &document)
{
    const int count = document.lineCount();
    if (count == 0)
        return;
    bool errors = false;
    for (int i = 0; i < count; ++i) {
        // Each parse replaces CurrentBlock, so afterwards it holds the last line of the document
        // and not the block edited last.
        ParseBlockLine(document.line(i));
        if (CurrentBlock.Mode < 0)
            errors = true;
        // Both kinds of bad line count as errors, but a line that parses as MarkedLine gets no
        // second mark.
        if (CurrentBlock.Mode == InvalidLine)
            document.setLine(i, kErrorMark + document.line(i));
    }
    if (errors)
        Prompts().error(&document, QStringLiteral("Message has errors in it."));
    else
        Prompts().information(&document, QStringLiteral("Message is free of errors."));
}

void CopySelectionToClipboard(const TMDIChild &document)
{
    const std::vector<int> selected = document.selectedRows();
    if (selected.empty())
        return;
    WriteClipboardText(LinesAsClipboardText(document.lines(), selected));
}

void CutSelection(TMDIChild &document)
{
    // The copy must come first, while the selected lines are still in the document.
    CopySelectionToClipboard(document);
    if (document.lineCount() == 0)
        return;
    document.Modified = true;
    document.setLines(UnselectedLines(document));
}

void PasteBeforeCurrent(TMDIChild &document)
{
    const std::optional<std::string> text = ReadClipboardText();
    // The clipboard is tested before the selection, so the operator hears of missing text even
    // when no line is selected.
    if (!text) {
        showNoClipboardText(document);
        return;
    }
    const int current = document.currentLine();
    if (document.selectedCount() != 1 || current < 0)
        return;
    std::vector<std::string> pasted;
    SplitTextIntoLines(*text, pasted);
    // All lines go in at once, before the current block; the end state is
    // that of inserting them one by one, each time deselecting the current
    // block, moving the caret back onto it and selecting the block after it.
    if (!pasted.empty()) {
        const int after = current + int(pasted.size());
        document.setSelected(current, false);
        document.insertLines(current, pasted);
        document.setCurrentLine(after);
        if (after + 1 < document.lineCount())
            document.setSelected(after + 1, true);
    }
    document.Modified = true;
}

void PasteAtEnd(TMDIChild &document)
{
    const std::optional<std::string> text = ReadClipboardText();
    if (!text) {
        showNoClipboardText(document);
        return;
    }
    std::vector<std::string> pasted;
    SplitTextIntoLines(*text, pasted);
    // Appending needs no current line, so this also works in an empty document.
    document.addLines(pasted);
    document.Modified = true;
}

} // namespace tessaly
