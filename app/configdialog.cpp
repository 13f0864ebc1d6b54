/*
 * Collects the settings for reconfiguring a sign and hands them over as one
 * SignConfigurationValues. The controls are created in buildControls(), not in the constructor, so
 * values() calls ensureBuilt() before it touches them. Showing the dialog centres it and sets the
 * focus but resets nothing, so the starting values last until the operator changes them. Cancel
 * does not undo edits either: values() returns what the controls hold, whichever button closed the
 * dialog.
 */
#include "app/configdialog.h"

#include "message/commsettings.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/radiogroupkeys.h"
#include "platform/ui/screencentre.h"
#include "platform/ui/spinfield.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

TConfigDialog *ConfigDialog = nullptr;

namespace {

// A position in BaudRates, not a rate; it must move with the 1200 entry if the table is reordered.
constexpr int kInitialBaudItem = 3; // 1200

SpinField *spinField(QWidget *parent, const char *name, int minimum, int maximum, int initial)
{
    auto *field = new SpinField(parent);
    field->setObjectName(QLatin1String(name));
    field->setRange(minimum, maximum);
    field->setValue(initial);
    // The fields set no length of their own: a number typed beyond the
    // range, 100 in the width, goes to the nearer bound.
    field->setMaxDigits(SpinField::kAnyLength);
    return field;
}

} // namespace

TConfigDialog::TConfigDialog(QWidget *parent)
    : LazyDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ConfigDialog"));
    setWindowTitle(QStringLiteral("Sign Configuration..."));
}

void TConfigDialog::buildControls()
{
    SpinEdit1 = spinField(this, "SpinEdit1", 0, 255, 0);
    CheckBox1 = new QCheckBox(QStringLiteral("Use 2 Digit"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    SpinEdit2 = spinField(this, "SpinEdit2", 0, 255, 0);
    // The width starts at 16; with these bounds a typed 100 ends as 50 and a typed 5 as 10.
    SpinEdit3 = spinField(this, "SpinEdit3", 10, 50, 16);
    RadioGroup1 = new QGroupBox(QStringLiteral("Baud:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = new QButtonGroup(this);
    auto *baudLayout = new QGridLayout(RadioGroup1);
    for (int i = 0; i < int(BaudRates.size()); ++i) {
        auto *button = new QRadioButton(QString::number(BaudRates[std::size_t(i)]), RadioGroup1);
        // The button's id is its index in BaudRates, which is what checkedId() later returns.
        RadioGroup1Items->addButton(button, i);
        // Four buttons to a column, filled downwards: item 5 goes to row 1, column 1.
        baudLayout->addWidget(button, i % 4, i / 4);
    }
    new RadioGroupKeys(RadioGroup1Items);
    // The exclusive group keeps one button checked from here on, so checkedId() in values() gives
    // a table index and not -1. The button must already exist, so this follows the loop.
    RadioGroup1Items->button(kInitialBaudItem)->setChecked(true);
    OKBtn = NewDialogButton(this, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Current Sign Address (0 for any attached signs):"), this), 0, 0);
    fields->addWidget(SpinEdit1, 0, 1);
    fields->addWidget(CheckBox1, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("New Sign Address:"), this), 1, 0);
    fields->addWidget(SpinEdit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("New Sign Width (in characters, 16, 20, 24 std):"), this), 2, 0);
    fields->addWidget(SpinEdit3, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("New Sign Baud Rate:"), this), 3, 0);
    fields->addWidget(RadioGroup1, 3, 1, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("NOTE: This changes the actual sign configuration."), this));
    layout->addLayout(fields);
    layout->addWidget(new QLabel(QStringLiteral("NOTE: If you change baud rates, do not forget"), this));
    layout->addWidget(new QLabel(QStringLiteral("to change the communication setup as well."), this));
    layout->addLayout(NewButtonRow({OKBtn, CancelBtn}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TConfigDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
    OKBtn->setFocus();
}

SignConfigurationValues TConfigDialog::values()
{
    ensureBuilt();
    // The values go in by position and four of the five are numbers, so the compiler would not
    // notice if, say, the current and the new address were swapped.
    return {SpinEdit1->read(), CheckBox1->isChecked(), SpinEdit2->read(), SpinEdit3->read(),
            RadioGroup1Items->checkedId()};
}

} // namespace tessaly
