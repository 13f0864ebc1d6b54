#include "app/mainform.h"

#include "app/mdichild.h"
#include "platform/ui/operatorprompts.h"

namespace tessaly {

void TMainForm::SpeedButton3Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::SpeedButton4Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::SpeedButton5Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::SpeedButton6Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::CutItemClick()
{
    RunCommand(this, [&] {});
}

void TMainForm::CopyItemClick()
{
    RunCommand(this, [&] {});
}

void TMainForm::PasteItemClick()
{
    RunCommand(this, [&] {});
}

void TMainForm::PasteAdd1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::PreCheckMessage1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::PreviewMessage1Click()
{
    RunCommand(this, [&] {});
}

void TMDIChild::MDIListBoxDblClick()
{
    RunCommand(this, [&] {});
}

} // namespace tessaly
