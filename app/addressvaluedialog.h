#pragma once

#include "platform/ui/lazydialog.h"

class QPushButton;
namespace tessaly {

class SpinField;

// The dialog of a sign command that takes a sign address and one small
// value (scroll speed, flash rate). It keeps both between showings.
class AddressValueDialog : public LazyDialog {
    Q_OBJECT
public:
    struct Texts {
        QString objectName;
        QString caption;
        QString valueLabel; // "Enter Scroll Speed:"
        QString rangeNote;  // "(0=Fastest, 3=Slowest)"
        QString standardNote; // "(2 is standard)"
        int maxValue = 0;
        int helpContext = 0;
    };

    AddressValueDialog(QWidget *parent, const Texts &texts);

    int address();
    int value();
    void HelpBtnClick();

    SpinField *SpinEdit1 = nullptr; // sign address, 0 = all
    SpinField *SpinEdit2 = nullptr; // the value
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;

private:
    Texts m_texts;
};

} // namespace tessaly
