#include "app/mainform.h"

#include "platform/ui/operatorprompts.h"

namespace tessaly {

void TMainForm::SendMessage1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::ActivateMessage1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::CharacterCount1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::CommunicationsSetup1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::ConstantTimeSend1Click()
{
    RunCommand(this, [&] {});
}

void TMainForm::Timer1Timer()
{
    RunCommand(this, [&] {});
}

} // namespace tessaly
