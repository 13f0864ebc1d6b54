#include "app/mainform.h"

namespace tessaly {

// The commands of the menus that do nothing in this version.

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
