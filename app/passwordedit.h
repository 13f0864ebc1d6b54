#pragma once

#include <QLineEdit>

namespace tessaly {

// A password entry that shows "*" for each typed character.
inline QLineEdit *MakePasswordEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    return edit;
}

} // namespace tessaly
