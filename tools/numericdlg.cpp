/*
 * Asks for a value and an optional address and sends them to a numeric display as one frame. Each
 * show event runs FormActivate, which empties the value and matches the address field to its box.
 * Send turns the controls into a frame with NumericFrame, passes it to SendDisplayFrame and closes
 * the dialog. The controls must exist before either step, hence the ensureBuilt calls.
 */
#include "tools/numericdlg.h"

#include "platform/ui/dialogbutton.h"
#include "platform/ui/latin1validator.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/screencentre.h"
#include "platform/ui/spinfield.h"
#include "tools/displayframes.h"
#include "tools/displaysend.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

TNumericDlg *NumericDlg = nullptr;

TNumericDlg::TNumericDlg(QWidget *parent)
    : LazyDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("NumericDlg"));
    setWindowTitle(QStringLiteral("Send A Numeric Message"));
}

void TNumericDlg::buildControls()
{
    SpinEdit1 = new SpinField(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(0, 999);
    Label1 = new QLabel(QStringLiteral("Address of Numeric Display:"), this);
    Label1->setBuddy(SpinEdit1);
    CheckBox2 = new QCheckBox(QStringLiteral("Use 3 Digit Addressing"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox1 = new QCheckBox(QStringLiteral("Send Address"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(kValueLength);
    // A line edit does not own its validator; as a child of Edit1 it is deleted with it.
    Edit1->setValidator(new Latin1Validator(Edit1));
    auto *Label2 = new QLabel(QStringLiteral("Value to Send:"), this);
    Label2->setBuddy(Edit1);
    OKBtn = NewDialogButton(this, QStringLiteral("&Send"), QStringLiteral("OKBtn"), true);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(SpinEdit1, 0, 1);
    fields->addWidget(CheckBox2, 1, 0);
    fields->addWidget(CheckBox1, 1, 1);
    fields->addWidget(Label2, 2, 0);
    fields->addWidget(Edit1, 2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(NewButtonRow({OKBtn, CancelBtn}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // toggled fires only on a change of state, so FormActivate also calls CheckBox1Click to set
    // the address field at each showing.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { RunCommand(this, [&] { CheckBox1Click(); }); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TNumericDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
    // A spontaneous show event comes from the window system, as when a minimised window is
    // restored; the window then stays where the operator put it.
    if (!event->spontaneous())
        CentreOnScreen(this);
    OKBtn->setFocus();
}

void TNumericDlg::FormActivate()
{
    ensureBuilt();
    Edit1->clear();
    CheckBox1Click();
}

void TNumericDlg::CheckBox1Click()
{
    Label1->setEnabled(CheckBox1->isChecked());
    SpinEdit1->setEnabled(CheckBox1->isChecked());
}

void TNumericDlg::OKBtnClick()
{
    ensureBuilt();
    // toLatin1 gives one byte a character, so the value takes at most kValueLength = 40 bytes.
    SendDisplayFrame(this, NumericFrame(CheckBox1->isChecked(), SpinEdit1->read(), CheckBox2->isChecked(),
                                        Edit1->text().toLatin1()));
    accept();
}

} // namespace tessaly
