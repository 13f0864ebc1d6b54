#pragma once

#include <QDialog>

class QComboBox;
class QPrinter;
class QPushButton;

namespace tessaly {

// Printer Setup: the printer that later jobs print on, and, through
// Properties, its paper and orientation, set on the QPrinter given. The
// caller takes the printer chosen only when the dialog is confirmed.
class PrinterSetupDlg : public QDialog {
    Q_OBJECT
public:
    PrinterSetupDlg(QPrinter *printer, const QStringList &printerNames, QWidget *parent = nullptr);

    void accept() override;

    QComboBox *PrinterBox = nullptr;
    QPushButton *PropertiesBtn = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

private:
    void showProperties();

    QPrinter *m_printer;
};

} // namespace tessaly
