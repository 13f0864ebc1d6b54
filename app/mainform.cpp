#include "app/mainform.h"

namespace tessaly {

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tessaly Version 2.50"));
}

} // namespace tessaly
