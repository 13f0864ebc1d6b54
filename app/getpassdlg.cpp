/*
 * Asks for a password and lets OK close the dialog only if the entry equals SupportPassword. OK is
 * wired to OKBtnClick(), which compares and then either accepts or shows a message; Cancel rejects
 * directly. The entry is not cleared on showing or after a wrong password, so the text can be
 * corrected in place.
 */
#include "app/getpassdlg.h"

#include "app/passwordedit.h"
#include "message/qeltglob.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/screencentre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

TGetPassDlg *GetPassDlg = nullptr;

TGetPassDlg::TGetPassDlg(QWidget *parent)
    : LazyDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("GetPassDlg"));
    setWindowTitle(QStringLiteral("Enter Support Password"));
}

void TGetPassDlg::buildControls()
{
    auto *Label1 = new QLabel(
        QStringLiteral("To prevent accidental changes to the sign, this command requires a password in order to use "
                       "it. Please call technical support for help in setting the configuration and getting the "
                       "password."),
        this);
    Label1->setWordWrap(true);
    // A wrapping label can take many widths, and the fixed-size layout takes the dialog's size
    // from its contents; the minimum keeps this long paragraph from becoming a narrow column.
    Label1->setMinimumWidth(300);
    auto *Label2 = new QLabel(QStringLiteral("Password:"), this);
    Edit1 = MakePasswordEdit(this, QStringLiteral("Edit1"));
    // Typing stops at kPasswordLength characters, so a SupportPassword of more than four could
    // never be matched.
    Edit1->setMaxLength(kPasswordLength);
    Label2->setBuddy(Edit1);
    OKBtn = NewDialogButton(this, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));

    auto *entry = new QHBoxLayout;
    entry->addWidget(Label2);
    entry->addWidget(Edit1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(entry);
    layout->addLayout(NewButtonRow({OKBtn, CancelBtn}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TGetPassDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
    OKBtn->setFocus();
}

void TGetPassDlg::OKBtnClick()
{
    ensureBuilt();
    // The comparison is exact, upper and lower case included.
    if (Edit1->text() == SupportPassword)
        accept();
    else
        Prompts().plain(this, QStringLiteral("Password is incorrect!"));
}

} // namespace tessaly
