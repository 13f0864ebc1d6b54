#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;

namespace tessaly {

// Item of the sign width radio group for a width (16, 20, 24; any other is item 0).
int SignWidthItem(int signWidth);
// The width an item stands for.
int ItemSignWidth(int item);

// The environment dialog: what the operator's sign can do (line width, clock, calendar).
class TEnvDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEnvDlg(QWidget *parent = nullptr);

    // Fills the controls from EnvSettings; runs each time the dialog is shown.
    void FormActivate();
    // Stores the controls into EnvSettings when the dialog closed with OK.
    void FormClose(int result);
    void HelpBtnClick();

    int radioGroup1ItemIndex() const;
    void setRadioGroup1ItemIndex(int item);

    QGroupBox *RadioGroup1 = nullptr;
    QButtonGroup *RadioGroup1Items = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TEnvDlg *EnvDlg;

} // namespace tessaly
