#pragma once

#include <QDialog>

class QLineEdit;

namespace tessaly {

// The prompt for the user password.
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget *parent = nullptr);

    // Each showing starts with an empty entry.
    void FormActivate();

    QLineEdit *Password = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TPasswordDlg *PasswordDlg;

} // namespace tessaly
