#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tessaly {

// The about box: the program's picture, name and version.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Comments = nullptr;
    QPushButton *OKButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TAboutBox *AboutBox;

} // namespace tessaly
