/*
 * Carries one showing of the network printer dialog from start to end. A show event runs
 * FormActivate, which fills the printer list and renders Data into Lines; OKBtnClick prints those
 * Lines as often as asked, and done releases them. Data has to be set before the dialog is shown,
 * because a later change to it does not reach Lines. Printed is not touched by the closing, so it
 * can still be read afterwards.
 */
#include "link/pservdlg.h"

#include "link/pservlines.h"
#include "platform/printer.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/screencentre.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

TPServDlg *PServDlg = nullptr;

TPServDlg::TPServDlg(QWidget *parent)
    : LazyDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PServDlg"));
    setWindowTitle(QStringLiteral("Send Through Network Printer..."));
}

void TPServDlg::buildControls()
{

    Label1 = new QLabel(QStringLiteral("Select Printer or Printers with SHIFT or CTRL - CLICK:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    OKBtn = NewDialogButton(this, QStringLiteral("Print to Selected Printers"), QStringLiteral("OKBtn"), true);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1);
    layout->addLayout(NewButtonRow({OKBtn, CancelBtn}));
    // A dialog's border: the operator does not resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TPServDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored;
    // refilling the list then would drop the operator's selection and reset Printed.
    if (event->spontaneous())
        return;
    CentreOnScreen(this);
    FormActivate();
    // The button pointer stays null until the controls are built, which FormActivate ensures, so
    // the focus is set after it.
    OKBtn->setFocus();
}

void TPServDlg::FormActivate()
{
    ensureBuilt();
    ListBox1->clear();
    ListBox1->addItems(ThePrinter().printerNames());
    ListBox1->clearSelection();
    Lines = PServLines(Data);
    Printed = false;
}

void TPServDlg::OKBtnClick()
{
    ensureBuilt();
    QStringList selected;
    for (int row = 0; row < ListBox1->count(); ++row) {
        if (ListBox1->item(row)->isSelected())
            selected << ListBox1->item(row)->text();
    }
    // With no printer chosen nothing happens, and what an earlier round
    // printed stands.
    if (selected.isEmpty())
        return;
    // A printer error ends the round on its way out and leaves Printed false.
    Printed = false;
    // With three printers selected and an error on the second, the first has its job, the third
    // gets none and Printed stays false.
    PServPrintOn(ThePrinter(), selected, Lines);
    Printed = true;
}

void TPServDlg::PrintJob()
{
    PServPrintJob(ThePrinter(), Lines);
}

void TPServDlg::FormClose()
{
    Lines.clear();
}

void TPServDlg::done(int result)
{
    // Accepting, rejecting and closing the window all end in done, so Lines is released whichever
    // way the dialog goes.
    FormClose();
    QDialog::done(result);
}

} // namespace tessaly
