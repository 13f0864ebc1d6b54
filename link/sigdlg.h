#pragma once

#include "link/sigdlgvalues.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace tessaly {

// The address and message dialog: the sign address, message number, urgent
// flag and alarm seconds of Send Message, Activate Message and the batch
// send editor. It keeps its values between showings; nothing resets them.
class TSigdlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 29;

    explicit TSigdlg(QWidget *parent = nullptr);

    void HelpBtnClick();

    SigdlgValues values() const;
    void setValues(const SigdlgValues &values);

    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;
    QSpinBox *SpinEdit1 = nullptr;  // sign address
    QSpinBox *SpinEdit2 = nullptr;  // message number
    QCheckBox *CheckBox1 = nullptr; // urgent
    QSpinBox *SpinEdit3 = nullptr;  // urgent alarm seconds

protected:
    void showEvent(QShowEvent *event) override;
};

// The one instance, created at start-up.
extern TSigdlg *Sigdlg;

} // namespace tessaly
