#pragma once

#include "platform/ui/lazydialog.h"
#include "tools/displayframes.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace tessaly {

class SpinField;

// Send A Static Message: up to eight lines of text, each to its own static
// display, the addresses counting up from a base address. It keeps every
// value between showings, also the texts of lines it does not show.
class TStaticDialog : public LazyDialog {
    Q_OBJECT
public:
    explicit TStaticDialog(QWidget *parent = nullptr);

    // Each showing: the address labels and the visible lines.
    void FormActivate();
    void UpdateLineControls();
    // Sends lines 1 to N and closes; a line too long for a display, or a
    // line 1 too long for the frame, is refused with its number and the
    // bound, and the dialog stays open.
    void OKBtnClick();

    // N, the number of lines to send.
    int lineCount() const;

    SpinField *SpinEdit1 = nullptr; // base address
    QCheckBox *CheckBox1 = nullptr; // "Use 3 Digit Addressing"
    QGroupBox *RadioGroup1 = nullptr;
    QButtonGroup *RadioGroup1Items = nullptr; // items "1" to "8", ids 0 to 7
    std::array<QLabel *, kStaticLineCount> AddressLabels {};  // Label4 to Label11
    std::array<QLineEdit *, kStaticLineCount> LineEdits {};   // Edit1 to Edit8
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;
};

extern TStaticDialog *StaticDialog;

} // namespace tessaly
