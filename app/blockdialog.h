#pragma once

#include "message/blockline.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

class SpinField;

// The block dialog: edits one block (type, attributes, pause length, text)
// and hands it over in CurrentBlock. Created once; its controls keep their
// values from one showing to the next.
class TBlockDialog : public QDialog {
    Q_OBJECT
public:
    explicit TBlockDialog(QWidget *parent = nullptr);

    // Shows the dialog modally through the operator prompts, with its
    // activation before and the copy into CurrentBlock after; returns
    // QDialog::Accepted when it closed with OK.
    int ShowModal();

    // Chooses Scroll when no block type is chosen, then shows the controls of the type.
    void FormActivate();
    void RadioGroup1Click();
    // Shows the controls that the chosen block type uses.
    void UpdateCntrls();
    // On a close with OK: true when the block passes the checks; otherwise the
    // operator has been told why and the dialog stays open.
    bool FormCloseQuery();
    // Copies every control into CurrentBlock, however the dialog closed.
    void FormClose();

    // Presets every control from a block, as editing a line does; a negative
    // mode leaves no block type chosen.
    void setControls(const TBlockRec &block);
    // Empties the text, as adding and inserting a block start.
    void clearText();

    // The chosen block type, -1 when none is chosen.
    int radioGroup1ItemIndex() const;
    void setRadioGroup1ItemIndex(int item);

    QGroupBox *RadioGroup1 = nullptr;
    QButtonGroup *RadioGroup1Items = nullptr;
    QLabel *Label1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QLabel *Label4 = nullptr;
    SpinField *SpinEdit2 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

public slots:
    // Refuses a close with OK whose block fails the checks.
    void done(int result) override;
};

extern TBlockDialog *BlockDialog;

} // namespace tessaly
