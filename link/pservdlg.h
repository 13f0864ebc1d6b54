#pragma once

#include "platform/ui/lazydialog.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace tessaly {

// The network printer dialog: lists the installed printers and prints the
// sign data, in its printable rendering, as one job on each printer that the
// operator selects, as often as asked, until the dialog is closed. Its
// controls are made at the first showing.
class TPServDlg : public LazyDialog {
    Q_OBJECT
public:
    explicit TPServDlg(QWidget *parent = nullptr);

    // The start of a showing: the printer list (nothing selected) and the
    // rendering of Data. exec() runs it when the dialog is shown.
    void FormActivate();
    // One job on each selected printer, in the list's order; the dialog stays open.
    void OKBtnClick();
    // Prints Lines as one job on the current printer.
    void PrintJob();
    // The end of a showing: Lines released.
    void FormClose();

    void done(int result) override;

    // The caller's zero-terminated sign data, set before each showing.
    const char *Data = nullptr;
    // The printable rendering of Data, for one showing.
    QStringList Lines;
    // The last print of this showing with a printer chosen put the job on
    // every printer chosen; false while nothing has been printed.
    bool Printed = false;

    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;
};

// The one instance, created at start-up.
extern TPServDlg *PServDlg;

} // namespace tessaly
