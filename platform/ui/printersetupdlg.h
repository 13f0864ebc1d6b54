#pragma once

#include <QDialog>

class QComboBox;
class QPrinter;
class QPushButton;

namespace tessaly {

// Printer Setup: the printer that later jobs print on, and, through
// Properties, its paper and orientation. Changes the QPrinter given only
// when confirmed.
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
