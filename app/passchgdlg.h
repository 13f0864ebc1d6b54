#pragma once

#include <QDialog>

class QLineEdit;

namespace tessaly {

// The dialog that takes a new user password twice. Its entries keep what was
// typed into them the last time it was shown in the run.
class TPassChgDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPassChgDlg(QWidget *parent = nullptr);

    QLineEdit *Password = nullptr;
    QLineEdit *Password2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TPassChgDlg *PassChgDlg;

} // namespace tessaly
