#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace tessaly {

// A push button of one of the program's dialogs, named for its control. Only
// the dialog's default button answers Enter; the others never become default
// when they take the focus.
QPushButton *NewDialogButton(QWidget *dialog, const QString &caption, const QString &objectName,
                             bool isDefault = false);

// The row of a dialog's closing buttons, pushed to the right.
QHBoxLayout *NewButtonRow(std::initializer_list<QPushButton *> buttons);

} // namespace tessaly
