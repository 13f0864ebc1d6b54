/*
 * Builds a dialog with two masked entries in a window of fixed size. OK and Cancel only close it
 * as accepted or rejected; comparing and using the public entries is left to the code that runs
 * the dialog. No method here clears the entries, so their text lasts from one showing to the next.
 */
#include "app/passchgdlg.h"

#include "app/passwordedit.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/screencentre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace tessaly {

TPassChgDlg *PassChgDlg = nullptr;

TPassChgDlg::TPassChgDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PassChgDlg"));
    setWindowTitle(QStringLiteral("Change Password Dialog"));

    auto *label1 = new QLabel(QStringLiteral("Enter new password:"), this);
    Password = MakePasswordEdit(this, QStringLiteral("Password"));
    label1->setBuddy(Password);
    auto *label2 = new QLabel(QStringLiteral("Confirm new password:"), this);
    Password2 = MakePasswordEdit(this, QStringLiteral("Password2"));
    label2->setBuddy(Password2);
    auto *note = new QLabel(QStringLiteral("NOTE: Password is case-sensitive."), this);
    QPushButton *okButton = NewDialogButton(this, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
    QPushButton *cancelButton = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(Password);
    layout->addWidget(label2);
    layout->addWidget(Password2);
    layout->addWidget(note);
    layout->addLayout(NewButtonRow({okButton, cancelButton}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the whole caption in the title bar, in the bold face
    // title bars often use, beside the window icon and buttons.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int titleBarButton = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // On a vertical layout a strut sets a minimum width, which the fixed-size window follows. A
    // title bar 24 pixels high adds 5 * 24 = 120 pixels to the caption's width.
    layout->addStrut(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 5 * titleBarButton);
}

void TPassChgDlg::showEvent(QShowEvent *event)
{
    // A spontaneous show event comes from the window system, as when a minimised window is
    // restored; the dialog then stays where the user put it.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
    Password->setFocus();
}

} // namespace tessaly
