/*
 * Edits the width, time and date settings of EnvSettings through a radio group and two check
 * boxes. The controls are built in the constructor, so they exist before the first showing.
 * Loading and saving are separate calls that neither showEvent() nor the buttons make:
 * FormActivate() must run before the operator edits, and FormClose() must get the dialog's result
 * afterwards. SignWidthItem() and ItemSignWidth() translate widths to radio items and back for
 * them.
 */
#include "app/envdlg.h"

#include "message/qeltglob.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/radiogroupkeys.h"
#include "platform/ui/screencentre.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <array>

namespace tessaly {

TEnvDlg *EnvDlg = nullptr;

namespace {

constexpr std::array<int, 3> kSignWidths{16, 20, 24};
constexpr int kHelpContext = 45;

} // namespace

// Found by search: 24 gives 2, while 30 matches nothing and gives 0.
int SignWidthItem(int signWidth)
{
    for (std::size_t i = 0; i < kSignWidths.size(); ++i) {
        if (kSignWidths[i] == signWidth)
            return int(i);
    }
    return 0;
}

// The range check also takes the -1 of a group with nothing checked, which yields 16; item 2
// yields 24.
int ItemSignWidth(int item)
{
    return item >= 0 && item < int(kSignWidths.size()) ? kSignWidths[std::size_t(item)] : kSignWidths[0];
}

TEnvDlg::TEnvDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EnvDlg"));
    setWindowTitle(QStringLiteral("Environment"));

    auto *frame = new QGroupBox(this);
    RadioGroup1 = new QGroupBox(QStringLiteral("Sign Width"), frame);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = new QButtonGroup(this);
    auto *radioLayout = new QVBoxLayout(RadioGroup1);
    // These labels must stay in the order of kSignWidths, since a button's id is its position here
    // and ItemSignWidth() uses that id as an index.
    const std::array<const char *, 3> items{"16 Character", "20 Character", "24 Character"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(QString::fromLatin1(items[i]), RadioGroup1);
        RadioGroup1Items->addButton(button, int(i));
        radioLayout->addWidget(button);
    }
    new RadioGroupKeys(RadioGroup1Items);
    CheckBox1 = new QCheckBox(QStringLiteral("Sign has Time"), frame);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Sign Has Date"), frame);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(RadioGroup1);
    frameLayout->addWidget(CheckBox1);
    frameLayout->addWidget(CheckBox2);

    OKBtn = NewDialogButton(this, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    HelpBtn = NewDialogButton(this, QStringLiteral("&Help"), QStringLiteral("HelpBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { HelpBtnClick(); }); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TEnvDlg::radioGroup1ItemIndex() const
{
    return RadioGroup1Items->checkedId();
}

void TEnvDlg::setRadioGroup1ItemIndex(int item)
{
    // An item without a button is ignored and the present choice stays.
    if (QAbstractButton *button = RadioGroup1Items->button(item))
        button->setChecked(true);
}

void TEnvDlg::FormActivate()
{
    // A stored width outside the table shows as 16 Character, so OK then writes 16 over it.
    setRadioGroup1ItemIndex(SignWidthItem(EnvSettings.SignWidth));
    CheckBox1->setChecked(EnvSettings.TimeEnable);
    CheckBox2->setChecked(EnvSettings.DateEnable);
}

void TEnvDlg::FormClose(int result)
{
    // Cancel leaves EnvSettings as it was; the edited controls are refilled by the next
    // FormActivate().
    if (result != QDialog::Accepted)
        return;
    EnvSettings.SignWidth = ItemSignWidth(radioGroup1ItemIndex());
    EnvSettings.TimeEnable = CheckBox1->isChecked();
    EnvSettings.DateEnable = CheckBox2->isChecked();
}

void TEnvDlg::HelpBtnClick()
{
    ShowHelpContext(this, kHelpContext);
}

void TEnvDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The system's own show events, such as restoring a minimised window, leave the dialog where
    // the operator put it.
    if (!event->spontaneous())
        CentreOnScreen(this);
    OKBtn->setFocus();
}

} // namespace tessaly
