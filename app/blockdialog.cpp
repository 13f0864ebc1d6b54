#include "app/blockdialog.h"

#include "app/blockchecks.h"
#include "message/encoder.h"
#include "message/qeltglob.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/latin1validator.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/radiogroupkeys.h"
#include "platform/ui/spinfield.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace tessaly {

TBlockDialog *BlockDialog = nullptr;

namespace {

constexpr int kTextLength = 100;

// The field help with a word joiner inside each field's bars, so that a line
// of the wrapped text never breaks after a bar: the operator sees each field
// whole ("|TIME|", not "|" and "TIME|"); the joiners themselves are invisible.
QString unbrokenFields(QString text)
{
    const QChar joiner(0x2060);
    for (const std::string_view name : kFieldNames) {
        const QString field = QString::fromLatin1(name.data(), qsizetype(name.size()));
        QString joined = field;
        joined.insert(field.size() - 1, joiner);
        joined.insert(1, joiner);
        text.replace(field, joined);
    }
    return text;
}

} // namespace

TBlockDialog::TBlockDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BlockDialog"));
    setWindowTitle(QStringLiteral("Block Changes"));

    RadioGroup1 = new QGroupBox(QStringLiteral("Type of Block:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = new QButtonGroup(this);
    auto *typeLayout = new QGridLayout(RadioGroup1);
    for (int i = Scroll; i <= Comment; ++i) {
        const std::string_view name = BlockModeName(TBlockMode(i));
        auto *button = new QRadioButton(QString::fromLatin1(name.data(), qsizetype(name.size())), RadioGroup1);
        RadioGroup1Items->addButton(button, i);
        typeLayout->addWidget(button, i % 5, i / 5);
    }
    new RadioGroupKeys(RadioGroup1Items);
    // Every change of the chosen type, by mouse, keyboard or preset.
    connect(RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RunCommand(this, [&] { RadioGroup1Click(); });
    });

    Label1 = new QLabel(QStringLiteral("Style:"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Wide"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Flash"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(QStringLiteral("Center"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox4 = new QCheckBox(QStringLiteral("Freeze After Displaying"), this);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));

    Label4 = new QLabel(QStringLiteral("Pause For:"), this);
    // The pause length holds only what a Pause line accepts, even values
    // from 2 to 60; any number of up to three digits may be typed and is
    // corrected to the next even value in range. Enter on a length that
    // needs correcting only corrects it, so that the dialog never closes on
    // a length other than the one it shows.
    SpinEdit2 = new SpinField(this);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    SpinEdit2->setRange(kMinPauseSeconds, kMaxPauseSeconds);
    SpinEdit2->setSingleStep(2);
    SpinEdit2->setValue(kMinPauseSeconds);
    SpinEdit2->setMaxDigits(3);
    SpinEdit2->setValueRule(NextPauseSeconds);
    SpinEdit2->setReturnOnlyCorrects(true);
    Label5 = new QLabel(QStringLiteral("Seconds"), this);

    Label6 = new QLabel(QStringLiteral("Text:"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(kTextLength);
    Edit1->setValidator(new Latin1Validator(Edit1));
    Label6->setBuddy(Edit1);

    Label2 = new QLabel(unbrokenFields(QStringLiteral(
        "To Insert time, date or temperature into the text, type |TIME|, |DATE|, |TEMPF|, or |TEMPC| "
        "for Time, Date, Temp in F, and Temp in C respectively. Please note that not all signs support "
        "time and/or temperature.")), this);
    Label2->setWordWrap(true);

    // The controls that a block type hides keep their place, so that the
    // others stay where they are when the type changes and the dialog keeps
    // its size.
    for (QWidget *control : std::initializer_list<QWidget *>{CheckBox1, CheckBox2, CheckBox3, CheckBox4, Label4,
                                                             SpinEdit2, Label5}) {
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }

    OKBtn = NewDialogButton(this, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    HelpBtn = NewDialogButton(this, QStringLiteral("&Help"), QStringLiteral("HelpBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Beside the block types: the style check boxes and, below them, the
    // pause length (a Pause block shows no check box).
    auto *pause = new QHBoxLayout;
    pause->addWidget(Label4);
    pause->addWidget(SpinEdit2);
    pause->addWidget(Label5);
    pause->addStretch();
    auto *style = new QVBoxLayout;
    style->addWidget(Label1);
    style->addWidget(CheckBox1);
    style->addWidget(CheckBox2);
    style->addWidget(CheckBox3);
    style->addWidget(CheckBox4);
    style->addStretch();
    style->addLayout(pause);
    auto *top = new QHBoxLayout;
    top->addWidget(RadioGroup1);
    top->addLayout(style, 1);
    auto *text = new QHBoxLayout;
    text->addWidget(Label6);
    text->addWidget(Edit1, 1);
    QHBoxLayout *buttons = NewButtonRow({OKBtn, CancelBtn, HelpBtn});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(text);
    layout->addWidget(Label2);
    layout->addLayout(buttons);
}

int TBlockDialog::ShowModal()
{
    FormActivate();
    setResult(QDialog::Rejected);
    const int result = Prompts().exec(this);
    FormClose();
    return result;
}

int TBlockDialog::radioGroup1ItemIndex() const
{
    return RadioGroup1Items->checkedId();
}

void TBlockDialog::setRadioGroup1ItemIndex(int item)
{
    if (QAbstractButton *button = RadioGroup1Items->button(item)) {
        button->setChecked(true);
        return;
    }
    // No type chosen: an exclusive group cannot uncheck its last button.
    if (QAbstractButton *checked = RadioGroup1Items->checkedButton()) {
        RadioGroup1Items->setExclusive(false);
        checked->setChecked(false);
        RadioGroup1Items->setExclusive(true);
    }
}

void TBlockDialog::FormActivate()
{
    if (radioGroup1ItemIndex() < 0)
        setRadioGroup1ItemIndex(Scroll);
    UpdateCntrls();
}

void TBlockDialog::RadioGroup1Click()
{
    UpdateCntrls();
}

void TBlockDialog::UpdateCntrls()
{
    const int mode = radioGroup1ItemIndex();
    const bool text = mode >= Scroll && mode <= Wipe;
    const bool pause = mode == Pause;
    CheckBox1->setVisible(text);
    CheckBox2->setVisible(text);
    CheckBox3->setVisible(text && mode != Scroll);
    CheckBox4->setVisible(text);
    Label4->setVisible(pause);
    SpinEdit2->setVisible(pause);
    Label5->setVisible(pause);
}

bool TBlockDialog::FormCloseQuery()
{
    const std::string refusal = BlockTextRefusal(TBlockMode(radioGroup1ItemIndex()), CheckBox1->isChecked(),
                                                 Edit1->text().toLatin1().toStdString(), EnvSettings);
    if (refusal.empty())
        return true;
    Prompts().error(this, QString::fromLatin1(refusal));
    return false;
}

void TBlockDialog::FormClose()
{
    CurrentBlock.Mode = TBlockMode(radioGroup1ItemIndex());
    CurrentBlock.Wide = CheckBox1->isChecked();
    CurrentBlock.Flashing = CheckBox2->isChecked();
    CurrentBlock.Centered = CheckBox3->isChecked();
    CurrentBlock.Freeze = CheckBox4->isChecked();
    CurrentBlock.Seconds = SpinEdit2->read();
    CurrentBlock.Text = Edit1->text().toLatin1().toStdString();
}

void TBlockDialog::setControls(const TBlockRec &block)
{
    setRadioGroup1ItemIndex(block.Mode);
    CheckBox1->setChecked(block.Wide);
    CheckBox2->setChecked(block.Flashing);
    CheckBox3->setChecked(block.Centered);
    CheckBox4->setChecked(block.Freeze);
    SpinEdit2->setValue(NextPauseSeconds(block.Seconds));
    // The limit is on typing: a longer text read from a line is shown whole,
    // so that editing it never cuts it.
    Edit1->setMaxLength(std::max(kTextLength, int(block.Text.size())));
    Edit1->setText(QString::fromLatin1(block.Text));
}

void TBlockDialog::clearText()
{
    Edit1->clear();
    Edit1->setMaxLength(kTextLength);
}

void TBlockDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        bool mayClose = false;
        RunCommand(this, [&] { mayClose = FormCloseQuery(); });
        if (!mayClose)
            return;
    }
    QDialog::done(result);
}

} // namespace tessaly
