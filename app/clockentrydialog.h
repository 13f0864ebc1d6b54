#pragma once

#include "platform/ui/lazydialog.h"

class QLineEdit;
class QPushButton;

namespace tessaly {

// The dialog of Set Time or Set Date: one entry that shows the PC's current
// time or date each time the dialog becomes active and is read back into
// SignDateTime when it closes with OK.
class ClockEntryDialog : public LazyDialog {
    Q_OBJECT
public:
    struct Texts {
        QString objectName;
        QString caption;
        QString label;       // "Enter Time:"
        QString invalidText; // "Time is invalid. Please re-edit."
        int helpContext = 0;
    };

    ClockEntryDialog(QWidget *parent, const Texts &texts);

    // Fills the entry with the current time or date.
    void FormActivate();
    // Whether a close with result may happen: with OK the entry must read
    // as a time or date, which then goes into SignDateTime; otherwise the
    // error is shown and the entry refilled.
    bool FormCloseQuery(int result);
    void HelpBtnClick();

    void done(int result) override;

    QLineEdit *Edit1 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

protected:
    // The current time or date in the entry's form.
    virtual QString currentText() const = 0;
    // Reads text into SignDateTime; false when it is no time or date.
    virtual bool store(const QString &text) const = 0;

    void buildControls() override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Texts m_texts;
};

} // namespace tessaly
