#pragma once

#include "message/signframes.h"
#include "platform/ui/lazydialog.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
namespace tessaly {

class SpinField;

// Sign Configuration's dialog: the address of the sign to configure and its
// new address, width and baud rate. It keeps its values between showings.
class TConfigDialog : public LazyDialog {
    Q_OBJECT
public:
    explicit TConfigDialog(QWidget *parent = nullptr);

    SignConfigurationValues values();

    SpinField *SpinEdit1 = nullptr; // current address
    QCheckBox *CheckBox1 = nullptr; // "Use 2 Digit"
    SpinField *SpinEdit2 = nullptr; // new address
    SpinField *SpinEdit3 = nullptr; // new width
    QGroupBox *RadioGroup1 = nullptr;
    QButtonGroup *RadioGroup1Items = nullptr; // baud index 0..6
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;
};

extern TConfigDialog *ConfigDialog;

} // namespace tessaly
