#include "app/mainform.h"

namespace tessaly {

// The commands of the menus that do nothing in this version.

void TMainForm::SetTimeonSign1Click()
{
}

void TMainForm::SetDateonSign1Click()
{
}

void TMainForm::SetScrollSpeedonSign1Click()
{
}

void TMainForm::SetFlashRateonSign1Click()
{
}

void TMainForm::SignConfiguration1Click()
{
}

void TMainForm::Static1Click()
{
}

void TMainForm::Numeric1Click()
{
}

void TMainForm::ProgrammableRate1Click()
{
}

} // namespace tessaly
