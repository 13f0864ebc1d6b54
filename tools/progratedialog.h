#pragma once

#include "platform/ui/lazydialog.h"

class QLineEdit;
class QPushButton;
namespace tessaly {

class SpinField;

// Programmable Rate Counter...: sends a rate counter its increment time or
// a preset value, as often as the operator asks, until Close.
class TProgRateDialog : public LazyDialog {
    Q_OBJECT
public:
    explicit TProgRateDialog(QWidget *parent = nullptr);

    // Sends the increment frame; the dialog stays open.
    void Button1Click();
    // Sends the preset frame; a preset too long for the counter is refused
    // with the limit. The dialog stays open.
    void Button2Click();

    SpinField *SpinEdit1 = nullptr; // address
    SpinField *SpinEdit2 = nullptr; // hours
    SpinField *SpinEdit3 = nullptr; // minutes
    SpinField *SpinEdit4 = nullptr; // seconds
    SpinField *SpinEdit5 = nullptr; // tenths
    SpinField *SpinEdit6 = nullptr; // hundredths
    QLineEdit *Edit1 = nullptr;     // preset value
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *OKBtn = nullptr;

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;
};

extern TProgRateDialog *ProgRateDialog;

} // namespace tessaly
