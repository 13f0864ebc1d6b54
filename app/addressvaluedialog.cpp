/*
 * Asks for a sign address and a second number, with the labels, the upper limit and the help topic
 * supplied by the caller. The constructor keeps its own copy of these texts, because buildControls
 * and the Help button read them later. The getters return what the fields hold and do not tell how
 * the dialog closed, so a caller has to look at the dialog's result first.
 */
#include "app/addressvaluedialog.h"

#include "platform/ui/dialogbutton.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/screencentre.h"
#include "platform/ui/spinfield.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

AddressValueDialog::AddressValueDialog(QWidget *parent, const Texts &texts)
    : LazyDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_texts(texts)
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
}

void AddressValueDialog::buildControls()
{
    SpinEdit1 = new SpinField(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(0, 99);
    SpinEdit2 = new SpinField(this);
    SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    // The limit comes from the texts: a maxValue of 3 allows 0 to 3, and one left at its default
    // of 0 allows only 0.
    SpinEdit2->setRange(0, m_texts.maxValue);
    OKBtn = NewDialogButton(this, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    HelpBtn = NewDialogButton(this, QStringLiteral("&Help"), QStringLiteral("HelpBtn"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Enter Sign Address:"), this), 0, 0);
    fields->addWidget(SpinEdit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("(0 = All)"), this), 0, 2);
    fields->addWidget(new QLabel(m_texts.valueLabel, this), 1, 0);
    fields->addWidget(SpinEdit2, 1, 1);
    fields->addWidget(new QLabel(m_texts.rangeNote, this), 1, 2);
    fields->addWidget(new QLabel(m_texts.standardNote, this), 2, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(NewButtonRow({OKBtn, CancelBtn, HelpBtn}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Help neither accepts nor rejects, so the dialog stays open with its values.
    connect(HelpBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { HelpBtnClick(); }); });
}

void AddressValueDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
    // This stands outside the condition above, so the focus goes to OK on every show event, not
    // only when the program shows the dialog.
    OKBtn->setFocus();
}

int AddressValueDialog::address()
{
    // The field pointer is null until the controls are made; building them here lets a caller ask
    // for the address before the dialog was ever shown.
    ensureBuilt();
    return SpinEdit1->read();
}

int AddressValueDialog::value()
{
    ensureBuilt();
    return SpinEdit2->read();
}

void AddressValueDialog::HelpBtnClick()
{
    ShowHelpContext(this, m_texts.helpContext);
}

} // namespace tessaly
