#pragma once

#include "platform/ui/lazydialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace tessaly {

class SpinField;

// Send A Numeric Message: a value for a simple numeric display, with or
// without its address. The value starts empty at each showing; the
// address and both boxes are kept.
class TNumericDlg : public LazyDialog {
    Q_OBJECT
public:
    static constexpr int kValueLength = 40;

    explicit TNumericDlg(QWidget *parent = nullptr);

    // Each showing: clears the value, enables the address by "Send Address".
    void FormActivate();
    void CheckBox1Click();
    // Sends the frame and closes.
    void OKBtnClick();

    QLabel *Label1 = nullptr;
    SpinField *SpinEdit1 = nullptr; // address
    QCheckBox *CheckBox2 = nullptr; // "Use 3 Digit Addressing"
    QCheckBox *CheckBox1 = nullptr; // "Send Address"
    QLineEdit *Edit1 = nullptr;     // the value
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;
};

extern TNumericDlg *NumericDlg;

} // namespace tessaly
