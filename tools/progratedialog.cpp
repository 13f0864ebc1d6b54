/*
 * Sends a rate counter either an increment time or a preset text, both to the address in
 * SpinEdit1. Button1Click packs the time fields into RateIncrementFrame, Button2Click checks the
 * length of the text and uses RatePresetFrame, and both end in SendDisplayFrame. Neither closes
 * the dialog, and showEvent resets no field.
 */
#include "tools/progratedialog.h"

#include "platform/ui/dialogbutton.h"
#include "platform/ui/latin1validator.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/screencentre.h"
#include "platform/ui/spinfield.h"
#include "tools/displayframes.h"
#include "tools/displaysend.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

TProgRateDialog *ProgRateDialog = nullptr;

namespace {

// The lower bound is 0 for each field, so only the upper one varies: 99 for a value sent in two
// digits, 9 for one sent in a single digit.
SpinField *spinField(QWidget *parent, const char *name, int maximum, int initial)
{
    auto *field = new SpinField(parent);
    field->setObjectName(QLatin1String(name));
    field->setRange(0, maximum);
    field->setValue(initial);
    return field;
}

} // namespace

TProgRateDialog::TProgRateDialog(QWidget *parent)
    : LazyDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ProgRateDialog"));
    setWindowTitle(QStringLiteral("Programmable Rate Counter..."));
}

void TProgRateDialog::buildControls()
{
    SpinEdit1 = spinField(this, "SpinEdit1", 99, 1);
    auto *increment = new QGroupBox(QStringLiteral("Increment Time:"), this);
    SpinEdit2 = spinField(increment, "SpinEdit2", 99, 0);
    SpinEdit3 = spinField(increment, "SpinEdit3", 99, 0);
    SpinEdit4 = spinField(increment, "SpinEdit4", 99, 0);
    SpinEdit5 = spinField(increment, "SpinEdit5", 9, 0);
    SpinEdit6 = spinField(increment, "SpinEdit6", 9, 0);
    // Qt's default tab order is creation order, so Tab reaches this button after SpinEdit6 and
    // before Edit1. Adding it to the group's layout below makes the group box its parent.
    Button1 = NewDialogButton(this, QStringLiteral("Send"), QStringLiteral("Button1"));
    auto *incrementLayout = new QGridLayout(increment);
    incrementLayout->addWidget(new QLabel(QStringLiteral("Increment Counter by:"), increment), 0, 0, 1, 5);
    const char *const units[] = {"Hours", "Mins", "Secs", "Tenths", "Hdths"};
    // units and fields run in parallel: index i is the grid column of both, so a new unit needs an
    // entry in each, a higher loop bound and another column for Button1.
    SpinField *const fields[] = {SpinEdit2, SpinEdit3, SpinEdit4, SpinEdit5, SpinEdit6};
    for (int i = 0; i < 5; ++i) {
        incrementLayout->addWidget(fields[i], 1, i);
        incrementLayout->addWidget(new QLabel(QLatin1String(units[i]), increment), 2, i);
    }
    incrementLayout->addWidget(Button1, 1, 5);

    auto *preset = new QGroupBox(QStringLiteral("Preset:"), this);
    Edit1 = new QLineEdit(preset);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setValidator(new Latin1Validator(Edit1));
    auto *Label8 = new QLabel(QStringLiteral("Preset Value:"), preset);
    Label8->setBuddy(Edit1);
    Button2 = NewDialogButton(this, QStringLiteral("Preset"), QStringLiteral("Button2"));
    auto *presetLayout = new QHBoxLayout(preset);
    presetLayout->addWidget(Label8);
    presetLayout->addWidget(Edit1);
    presetLayout->addWidget(Button2);

    OKBtn = NewDialogButton(this, QStringLiteral("Close"), QStringLiteral("OKBtn"), true);

    auto *address = new QHBoxLayout;
    auto *Label1 = new QLabel(QStringLiteral("Address:"), this);
    Label1->setBuddy(SpinEdit1);
    address->addWidget(Label1);
    address->addWidget(SpinEdit1);
    address->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(address);
    layout->addWidget(increment);
    layout->addWidget(preset);
    layout->addLayout(NewButtonRow({OKBtn}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { Button2Click(); }); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TProgRateDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
    OKBtn->setFocus();
}

void TProgRateDialog::Button1Click()
{
    ensureBuilt();
    // The values fill RateIncrement by position and are all int, so a swapped pair would still
    // compile. Address 1 with 1 minute, 30 seconds and 5 tenths gives 01 00 01 30 5 0 between STX
    // and ETX: 10 digits, 12 bytes.
    SendDisplayFrame(this, RateIncrementFrame({SpinEdit1->read(), SpinEdit2->read(), SpinEdit3->read(),
                                               SpinEdit4->read(), SpinEdit5->read(), SpinEdit6->read()}));
}

void TProgRateDialog::Button2Click()
{
    ensureBuilt();
    const QByteArray text = Edit1->text().toLatin1();
    // RatePresetFrame trims the text itself, so the limit applies to what is left: 45 characters
    // with 3 blanks in front pass, and their frame takes 1 + 2 + 45 + 1 = 49 bytes. An empty
    // preset passes too and sends just STX, address and CR.
    const qsizetype length = TrimmedPresetText(text).size();
    if (length > kPresetTextLimit) {
        Prompts().error(this, QStringLiteral("The preset value is too long to send: it has %1 characters, and a "
                                             "rate counter takes at most %2.")
                                  .arg(length)
                                  .arg(kPresetTextLimit));
        Edit1->setFocus();
        return;
    }
    SendDisplayFrame(this, RatePresetFrame(SpinEdit1->read(), text));
}

} // namespace tessaly
