#include "platform/ui/dialogbutton.h"

#include <QPushButton>

namespace tessaly {

QPushButton *NewDialogButton(QWidget *dialog, const QString &caption, const QString &objectName, bool isDefault)
{
    auto *button = new QPushButton(caption, dialog);
    button->setObjectName(objectName);
    button->setAutoDefault(isDefault);
    button->setDefault(isDefault);
    return button;
}

} // namespace tessaly
