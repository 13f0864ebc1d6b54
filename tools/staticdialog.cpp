/*
 * Lets the operator type up to eight texts for signs at consecutive addresses and sends them as
 * one frame. The control pointers are null until buildControls has run, so FormActivate and
 * OKBtnClick call ensureBuilt before they touch one. A change of the base address or of the line
 * count goes through UpdateLineControls, which renumbers the labels and shows or hides the rows.
 * OKBtnClick gathers the texts, has them checked, and either returns to the refused line or sends
 * the frame and closes.
 */
#include "tools/staticdialog.h"

#include "platform/ui/dialogbutton.h"
#include "platform/ui/latin1validator.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/radiogroupkeys.h"
#include "platform/ui/screencentre.h"
#include "platform/ui/spinfield.h"
#include "tools/displaysend.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

TStaticDialog *StaticDialog = nullptr;

TStaticDialog::TStaticDialog(QWidget *parent)
    : LazyDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("StaticDialog"));
    setWindowTitle(QStringLiteral("Send A Static Message"));
}

void TStaticDialog::buildControls()
{
    SpinEdit1 = new SpinField(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(0, 999);
    auto *Label1 = new QLabel(QStringLiteral("Starting Address of Static Display:"), this);
    Label1->setBuddy(SpinEdit1);
    CheckBox1 = new QCheckBox(QStringLiteral("Use 3 Digit Addressing"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    RadioGroup1 = new QGroupBox(QStringLiteral("Number of Lines to Send:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = new QButtonGroup(this);
    auto *countLayout = new QGridLayout(RadioGroup1);
    for (int i = 0; i < kStaticLineCount; ++i) {
        auto *button = new QRadioButton(QString::number(i + 1), RadioGroup1);
        // The id is the line count less one; lineCount adds the one back.
        RadioGroup1Items->addButton(button, i);
        // Four buttons to a row: i = 5, the button "6", lands in row 1, column 1.
        countLayout->addWidget(button, i / 4, i % 4);
    }
    new RadioGroupKeys(RadioGroup1Items);
    // Checked before the signals are connected below, so no update runs from here; FormActivate
    // fills the labels at the showing.
    RadioGroup1Items->button(0)->setChecked(true);

    auto *lines = new QGridLayout;
    lines->addWidget(new QLabel(QStringLiteral("Address:"), this), 0, 0);
    lines->addWidget(new QLabel(QStringLiteral("Text to send:"), this), 0, 1);
    for (int k = 0; k < kStaticLineCount; ++k) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label%1").arg(k + 4));
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
        // OKBtnClick converts the text with toLatin1, which cannot represent characters outside
        // Latin-1.
        edit->setValidator(new Latin1Validator(edit));
        edit->setMinimumWidth(320);
        AddressLabels[std::size_t(k)] = label;
        LineEdits[std::size_t(k)] = edit;
        lines->addWidget(label, k + 1, 0);
        lines->addWidget(edit, k + 1, 1);
    }

    OKBtn = NewDialogButton(this, QStringLiteral("&Send"), QStringLiteral("OKBtn"), true);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));

    auto *base = new QGridLayout;
    base->addWidget(Label1, 0, 0);
    base->addWidget(SpinEdit1, 0, 1);
    base->addWidget(CheckBox1, 1, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(base);
    layout->addWidget(RadioGroup1);
    layout->addLayout(lines);
    layout->addLayout(NewButtonRow({OKBtn, CancelBtn}));
    // The dialog keeps to the size its layout asks for, so it grows and shrinks as
    // UpdateLineControls shows and hides rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // SpinEdit1Change and RadioGroup1Click: every change, typed or stepped.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { RunCommand(this, [&] { UpdateLineControls(); }); });
    // A change of choice toggles two buttons, the old one off and the new one on; acting on the
    // checked one updates the rows once.
    connect(RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RunCommand(this, [&] { UpdateLineControls(); });
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TStaticDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs before the centring, because the number of visible rows decides the dialog's size.
    FormActivate();
    // A spontaneous show comes from the window system, as after minimizing; the dialog then stays
    // where the operator left it.
    if (!event->spontaneous())
        CentreOnScreen(this);
    OKBtn->setFocus();
}

void TStaticDialog::FormActivate()
{
    ensureBuilt();
    UpdateLineControls();
}

int TStaticDialog::lineCount() const
{
    // checkedId is -1 with no button checked, which would give 0; buildControls checks the first,
    // so the result runs from 1 to 8.
    return RadioGroup1Items->checkedId() + 1;
}

void TStaticDialog::UpdateLineControls()
{
    const int base = SpinEdit1->value();
    const int count = lineCount();
    for (int k = 0; k < kStaticLineCount; ++k) {
        // Hidden rows are numbered too: base 10 with a count of 3 labels the rows 10 to 17 and
        // shows 10, 11 and 12.
        AddressLabels[std::size_t(k)]->setText(QString::number(base + k));
        const bool shown = k == 0 || k < count;
        AddressLabels[std::size_t(k)]->setVisible(shown);
        LineEdits[std::size_t(k)]->setVisible(shown);
    }
}

void TStaticDialog::OKBtnClick()
{
    ensureBuilt();
    const bool threeDigits = CheckBox1->isChecked();
    const int count = lineCount();
    StaticTexts texts;
    // Takes all eight texts, hidden rows included; count tells the check and the frame how many of
    // them matter.
    for (int k = 0; k < kStaticLineCount; ++k)
        texts[std::size_t(k)] = LineEdits[std::size_t(k)]->text().toLatin1();
    const StaticRefusal refusal = CheckStaticTexts(threeDigits, texts, count);
    // A negative line means nothing was refused; otherwise it is the index of the edit that gets
    // the focus back.
    if (refusal.line >= 0) {
        Prompts().error(this, refusal.text);
        LineEdits[std::size_t(refusal.line)]->setFocus();
        return;
    }
    SendDisplayFrame(this, StaticFrame(SpinEdit1->read(), threeDigits, texts, count));
    accept();
}

} // namespace tessaly
