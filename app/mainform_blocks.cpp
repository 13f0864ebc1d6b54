#include "app/mainform.h"

#include "app/blockcommands.h"
#include "app/blockdialog.h"
#include "app/mdichild.h"
#include "app/runf.h"
#include "message/qeltglob.h"
#include "platform/ui/operatorprompts.h"

namespace tessaly {

void TMainForm::SpeedButton3Click()
{
    RunCommand(this, [&] {
        if (TMDIChild *document = activeDocument())
            AddBlocks(*document, *BlockDialog);
    });
}

void TMainForm::SpeedButton4Click()
{
    RunCommand(this, [&] {
        if (TMDIChild *document = activeDocument())
            InsertBlock(*document, *BlockDialog);
    });
}

void TMainForm::SpeedButton5Click()
{
    RunCommand(this, [&] {
        if (TMDIChild *document = activeDocument())
            EditBlock(*document, *BlockDialog);
    });
}

void TMainForm::SpeedButton6Click()
{
    RunCommand(this, [&] {
        if (TMDIChild *document = activeDocument())
            DeleteBlocks(*document);
    });
}

void TMainForm::CutItemClick()
{
    RunCommand(this, [&] {
        if (TMDIChild *document = activeDocument())
            CutSelection(*document);
    });
}

void TMainForm::CopyItemClick()
{
    RunCommand(this, [&] {
        if (TMDIChild *document = activeDocument())
            CopySelectionToClipboard(*document);
    });
}

void TMainForm::PasteItemClick()
{
    RunCommand(this, [&] {
        if (TMDIChild *document = activeDocument())
            PasteBeforeCurrent(*document);
    });
}

void TMainForm::PasteAdd1Click()
{
    RunCommand(this, [&] {
        if (TMDIChild *document = activeDocument())
            PasteAtEnd(*document);
    });
}

void TMainForm::PreCheckMessage1Click()
{
    RunCommand(this, [&] {
        if (TMDIChild *document = activeDocument())
            PreCheckMessage(*document);
    });
}

void TMainForm::PreviewMessage1Click()
{
    RunCommand(this, [&] {
        if (TMDIChild *document = activeDocument()) {
            PreviewLines = document->lines();
            Runf->ShowModal();
        }
    });
}

void TMDIChild::MDIListBoxDblClick()
{
    RunCommand(this, [&] {
        if (BlockDialog != nullptr)
            EditCurrentLine(*this, *BlockDialog);
    });
}

} // namespace tessaly
