/*
 * Routes the Edit and Block commands, the pre-check and the preview to the active document. A
 * handler passes its command to onActiveDocument, which looks the document up inside RunCommand
 * and skips the command when none is open. Adding, inserting and editing blocks also take the
 * shared BlockDialog.
 */
#include "app/mainform.h"

#include "app/blockcommands.h"
#include "app/blockdialog.h"
#include "app/mdichild.h"
#include "app/runf.h"
#include "message/qeltglob.h"
#include "platform/ui/operatorprompts.h"

#include <functional>

namespace tessaly {

namespace {

// Runs an editing command on the active document; without one it does nothing.
void onActiveDocument(TMainForm *form, const std::function<void(TMDIChild &)> &command)
{
    RunCommand(form, [&] {
        if (TMDIChild *document = form->activeDocument())
            command(*document);
    });
}

} // namespace

void TMainForm::SpeedButton3Click()
{
    // BlockDialog is dereferenced only once a document has been found, so it must exist by then.
    onActiveDocument(this, [](TMDIChild &document) { AddBlocks(document, *BlockDialog); });
}

void TMainForm::SpeedButton4Click()
{
    onActiveDocument(this, [](TMDIChild &document) { InsertBlock(document, *BlockDialog); });
}

void TMainForm::SpeedButton5Click()
{
    onActiveDocument(this, [](TMDIChild &document) { EditBlock(document, *BlockDialog); });
}

void TMainForm::SpeedButton6Click()
{
    onActiveDocument(this, DeleteBlocks);
}

void TMainForm::CutItemClick()
{
    onActiveDocument(this, CutSelection);
}

void TMainForm::CopyItemClick()
{
    onActiveDocument(this, CopySelectionToClipboard);
}

void TMainForm::PasteItemClick()
{
    onActiveDocument(this, PasteBeforeCurrent);
}

void TMainForm::PasteAdd1Click()
{
    onActiveDocument(this, PasteAtEnd);
}

void TMainForm::PreCheckMessage1Click()
{
    onActiveDocument(this, PreCheckMessage);
}

void TMainForm::PreviewMessage1Click()
{
    onActiveDocument(this, [](TMDIChild &document) {
        // Runf is handed no document, so the lines go into the shared PreviewLines before it is
        // shown.
        PreviewLines = document.lines();
        Runf->ShowModal();
    });
}

} // namespace tessaly
