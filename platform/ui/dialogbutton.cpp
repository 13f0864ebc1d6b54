#include "platform/ui/dialogbutton.h"

#include <QHBoxLayout>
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

QHBoxLayout *NewButtonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace tessaly
