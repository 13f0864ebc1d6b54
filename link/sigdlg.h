#pragma once

#include "link/sigdlgvalues.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
namespace tessaly {

class SpinField;

// The address and message dialog: the sign address, message number, urgent
// flag and alarm seconds of Send Message, Activate Message and the batch
// send editor. It keeps its values between showings; nothing resets them.
class TSigdlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 29;

    explicit TSigdlg(QWidget *parent = nullptr);

    void HelpBtnClick();

    // What the fields show, each corrected first to the value it stands for.
    SigdlgValues values();
    void setValues(const SigdlgValues &values);

    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;
    SpinField *SpinEdit1 = nullptr; // sign address
    SpinField *SpinEdit2 = nullptr; // message number
    QCheckBox *CheckBox1 = nullptr; // urgent
    SpinField *SpinEdit3 = nullptr; // urgent alarm seconds

protected:
    void showEvent(QShowEvent *event) override;
};

// The one instance, created at start-up.
extern TSigdlg *Sigdlg;

} // namespace tessaly
