/*
 * Runs a one-line entry dialog for a time or a date, leaving the text to show and its reading back
 * to the subclass through currentText() and store(). Each activation refills the entry through
 * FormActivate(). accept() and reject() both end in done(), which asks FormCloseQuery() first;
 * with OK that stores the entry, and an unreadable one keeps the dialog open.
 */
#include "app/clockentrydialog.h"

#include "platform/ui/dialogbutton.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/screencentre.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

ClockEntryDialog::ClockEntryDialog(QWidget *parent, const Texts &texts)
    : LazyDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_texts(texts)
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);
}

void ClockEntryDialog::buildControls()
{
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto *label = new QLabel(m_texts.label, this);
    label->setBuddy(Edit1);
    OKBtn = NewDialogButton(this, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    HelpBtn = NewDialogButton(this, QStringLiteral("&Help"), QStringLiteral("HelpBtn"));

    auto *entry = new QHBoxLayout;
    entry->addWidget(label);
    entry->addWidget(Edit1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(NewButtonRow({OKBtn, CancelBtn, HelpBtn}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { HelpBtnClick(); }); });
}

void ClockEntryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example after minimising, and must not
    // move a dialog the operator has placed.
    if (!event->spontaneous())
        CentreOnScreen(this);
    FormActivate();
    OKBtn->setFocus();
}

void ClockEntryDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // ActivationChange arrives on losing activation as well as on gaining it, hence
    // isActiveWindow(). Going to another window and back replaces a half-typed entry with the
    // current value.
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow())
        FormActivate();
}

void ClockEntryDialog::FormActivate()
{
    ensureBuilt();
    Edit1->setText(currentText());
}

bool ClockEntryDialog::FormCloseQuery(int result)
{
    ensureBuilt();
    // store() is reached only for OK, so Cancel leaves SignDateTime untouched.
    if (result != QDialog::Accepted || store(Edit1->text()))
        return true;
    Prompts().error(this, m_texts.invalidText);
    // Closing the message makes the dialog active again.
    FormActivate();
    return false;
}

void ClockEntryDialog::done(int result)
{
    // Returning without QDialog::done() leaves the dialog open, and its exec() loop running, for
    // another try.
    if (!FormCloseQuery(result)) {
        setResult(0);
        return;
    }
    QDialog::done(result);
}

void ClockEntryDialog::HelpBtnClick()
{
    ShowHelpContext(this, m_texts.helpContext);
}

} // namespace tessaly
