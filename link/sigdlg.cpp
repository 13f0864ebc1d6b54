/*
 * Builds the address and message dialog and moves its four settings in and out as one
 * SigdlgValues. The fields themselves are the only store: accepting copies nothing, so the caller
 * reads values() after the dialog closes. Cancelling does not put back what was there before, so a
 * caller that needs a known starting point calls setValues before showing the dialog.
 */
#include "link/sigdlg.h"

#include "platform/ui/dialogbutton.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/screencentre.h"
#include "platform/ui/spinfield.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

TSigdlg *Sigdlg = nullptr;

namespace {

// Makes a field for 0 to 99. Zero has to stay within the range, because it stands for all signs in
// the address field and for the config message in the message field.
SpinField *twoDigitField(QWidget *parent, const char *name, int initial)
{
    auto *field = new SpinField(parent);
    field->setObjectName(QLatin1String(name));
    field->setRange(0, 99);
    field->setValue(initial);
    return field;
}

} // namespace

TSigdlg::TSigdlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Sigdlg"));
    setWindowTitle(QStringLiteral("Select Address and Message"));

    // The buttons are created before the fields, and Qt's default tab order follows creation, so
    // moving these lines changes the order in which Tab visits the controls.
    OKBtn = NewDialogButton(this, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    HelpBtn = NewDialogButton(this, QStringLiteral("&Help"), QStringLiteral("HelpBtn"));
    // The starting values come from the defaults in SigdlgValues, so address 0, message 0, not
    // urgent and 3 seconds are set in one place.
    const SigdlgValues initial;
    SpinEdit1 = twoDigitField(this, "SpinEdit1", initial.signAddress);
    SpinEdit2 = twoDigitField(this, "SpinEdit2", initial.messageNumber);
    CheckBox1 = new QCheckBox(QStringLiteral("Urgent Message (If Supported)"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(initial.urgent);
    SpinEdit3 = twoDigitField(this, "SpinEdit3", initial.alarmSeconds);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Sign Address:"), this), 0, 0);
    fields->addWidget(SpinEdit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("(Set to 0 for ALL signs)"), this), 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Message Number:"), this), 1, 0);
    fields->addWidget(SpinEdit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("(Set to 0 for config message)"), this), 1, 2);
    fields->addWidget(CheckBox1, 2, 0, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Urgent Alarm Duration:"), this), 3, 0);
    fields->addWidget(SpinEdit3, 3, 1);
    fields->addWidget(new QLabel(QStringLiteral("Secs"), this), 3, 2);
    QHBoxLayout *buttons = NewButtonRow({OKBtn, CancelBtn, HelpBtn});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { HelpBtnClick(); }); });
}

void TSigdlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
    // Unlike the centring, this also runs for show events from the window system, so a restored
    // window has its focus on OK again.
    OKBtn->setFocus();
}

SigdlgValues TSigdlg::values()
{
    // The order has to match the members of SigdlgValues: three of them are int, so two swapped
    // fields would still compile. Reading can correct what a field shows, which is why the method
    // is not const.
    return {SpinEdit1->read(), SpinEdit2->read(), CheckBox1->isChecked(), SpinEdit3->read()};
}

void TSigdlg::setValues(const SigdlgValues &values)
{
    SpinEdit1->setValue(values.signAddress);
    SpinEdit2->setValue(values.messageNumber);
    CheckBox1->setChecked(values.urgent);
    SpinEdit3->setValue(values.alarmSeconds);
}

void TSigdlg::HelpBtnClick()
{
    // Opens the help without closing the dialog or changing its fields.
    ShowHelpContext(this, kHelpContext);
}

} // namespace tessaly
