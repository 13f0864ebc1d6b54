#pragma once

#include "platform/ui/lazydialog.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tessaly {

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

    QSpinBox *SpinEdit1 = nullptr; // address
    QSpinBox *SpinEdit2 = nullptr; // hours
    QSpinBox *SpinEdit3 = nullptr; // minutes
    QSpinBox *SpinEdit4 = nullptr; // seconds
    QSpinBox *SpinEdit5 = nullptr; // tenths
    QSpinBox *SpinEdit6 = nullptr; // hundredths
    QLineEdit *Edit1 = nullptr;    // preset value
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *OKBtn = nullptr;

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;
};

extern TProgRateDialog *ProgRateDialog;

} // namespace tessaly
