/*
 * Lets the operator pick a printer and edit its page settings, working directly on the caller's
 * QPrinter. The constructor remembers the printer name and page layout it finds, showProperties
 * may change both, accept sets the name chosen, and reject restores what was remembered. The
 * QPrinter is held by plain pointer, so it must not be null and must outlive the dialog.
 */
#include "platform/ui/printersetupdlg.h"

#include "platform/ui/dialogbutton.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

PrinterSetupDlg::PrinterSetupDlg(QPrinter *printer, const QStringList &printerNames, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_printer(printer)
    , m_shownPrinter(printer->printerName())
    , m_shownLayout(printer->pageLayout())
{
    setObjectName(QStringLiteral("PrinterSetupDialog1"));
    setWindowTitle(QStringLiteral("Print Setup"));

    PrinterBox = new QComboBox(this);
    PrinterBox->setObjectName(QStringLiteral("PrinterBox"));
    PrinterBox->addItems(printerNames);
    // A printer missing from the list gives -1, which is raised to 0 to select the first entry.
    PrinterBox->setCurrentIndex(std::max(0, int(printerNames.indexOf(printer->printerName()))));
    PropertiesBtn = NewDialogButton(this, QStringLiteral("&Properties..."), QStringLiteral("PropertiesBtn"));
    OKBtn = NewDialogButton(this, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Name:"), PrinterBox);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(NewButtonRow({PropertiesBtn, OKBtn, CancelBtn}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(PropertiesBtn, &QPushButton::clicked, this, &PrinterSetupDlg::showProperties);
    // accept() and reject() are virtual, so these connections reach the overrides below.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    PropertiesBtn->setEnabled(PrinterBox->count() > 0);
    OKBtn->setEnabled(PrinterBox->count() > 0);
}

void PrinterSetupDlg::showProperties()
{
    // The paper settings belong to the printer chosen in the box.
    if (m_printer->printerName() != PrinterBox->currentText())
        m_printer->setPrinterName(PrinterBox->currentText());
    QPageSetupDialog dialog(m_printer, this);
    dialog.exec();
}

void PrinterSetupDlg::accept()
{
    // After Properties the name may already be the chosen one, and nothing is set again.
    if (m_printer->printerName() != PrinterBox->currentText())
        m_printer->setPrinterName(PrinterBox->currentText());
    QDialog::accept();
}

void PrinterSetupDlg::reject()
{
    // Properties works on the QPrinter itself: what it changed is undone.
    if (m_printer->printerName() != m_shownPrinter)
        m_printer->setPrinterName(m_shownPrinter);
    // Comes after the name, so the remembered layout stands even if changing the printer altered
    // it.
    m_printer->setPageLayout(m_shownLayout);
    QDialog::reject();
}

} // namespace tessaly
