#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace tessaly {

// A push button of one of the program's dialogs, named for its control.
// Return or Enter presses the button that has the focus; with the focus
// elsewhere they press the dialog's default button (isDefault), and nothing
// in a dialog that has none. The button Return would press is the one shown
// as the default.
QPushButton *NewDialogButton(QWidget *dialog, const QString &caption, const QString &objectName,
                             bool isDefault = false);

// The row of a dialog's closing buttons, pushed to the right.
QHBoxLayout *NewButtonRow(std::initializer_list<QPushButton *> buttons);

} // namespace tessaly
