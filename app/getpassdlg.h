#pragma once

#include "platform/ui/lazydialog.h"

class QLineEdit;
class QPushButton;

namespace tessaly {

// The support password prompt in front of Sign Configuration. Its entry
// keeps what was typed last, between showings too.
class TGetPassDlg : public LazyDialog {
    Q_OBJECT
public:
    static constexpr int kPasswordLength = 4;

    explicit TGetPassDlg(QWidget *parent = nullptr);

    // Closes with OK when the entry holds SupportPassword; otherwise tells so
    // and stays open.
    void OKBtnClick();

    QLineEdit *Edit1 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;
};

extern TGetPassDlg *GetPassDlg;

} // namespace tessaly
