#pragma once

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QPrinter;
class QPushButton;

namespace tessaly {

// Printer Setup: the printer that later jobs print on, and, through
// Properties, its paper and orientation, set on the QPrinter given. The
// caller takes the printer chosen only when the dialog is confirmed; Cancel
// gives the QPrinter back its printer and page layout as they were.
class PrinterSetupDlg : public QDialog {
    Q_OBJECT
public:
    PrinterSetupDlg(QPrinter *printer, const QStringList &printerNames, QWidget *parent = nullptr);

    void accept() override;
    void reject() override;

    QComboBox *PrinterBox = nullptr;
    QPushButton *PropertiesBtn = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

private:
    void showProperties();

    QPrinter *m_printer;
    QString m_shownPrinter;
    QPageLayout m_shownLayout;
};

} // namespace tessaly
