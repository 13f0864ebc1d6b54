/*
 * Builds a prompt with one masked entry that OK accepts and Cancel rejects, without checking the
 * text. Showing the dialog only centres it; emptying and focusing the entry is a separate step,
 * FormActivate, for the code that shows the dialog.
 */
#include "app/passworddlg.h"

#include "app/passwordedit.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/screencentre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

TPasswordDlg *PasswordDlg = nullptr;

TPasswordDlg::TPasswordDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Tessaly"));

    auto *label = new QLabel(QStringLiteral("Enter password:"), this);
    Password = MakePasswordEdit(this, QStringLiteral("Password"));
    label->setBuddy(Password);
    QPushButton *okButton = NewDialogButton(this, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
    QPushButton *cancelButton = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Password);
    layout->addLayout(NewButtonRow({okButton, cancelButton}));
    // The window follows the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TPasswordDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
}

// The same dialog object can be shown again; without this call the password typed last would still
// be in the entry.
void TPasswordDlg::FormActivate()
{
    Password->clear();
    Password->setFocus();
}

} // namespace tessaly
