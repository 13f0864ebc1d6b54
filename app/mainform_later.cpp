#include "app/mainform.h"

#include "platform/ui/operatorprompts.h"

namespace tessaly {

void TMainForm::Print1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::PrinterSetup1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::SetTimeonSign1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::SetDateonSign1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::SetScrollSpeedonSign1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::SetFlashRateonSign1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::SignConfiguration1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::Scheduler1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::TerminalDebug1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::BatchSendEditor1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::TerminalWindow1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::Static1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::Numeric1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::ProgrammableRate1Click()
{
    RunCommand(this, [&] {});
}

} // namespace tessaly
