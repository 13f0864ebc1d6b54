#pragma once

#include "platform/ui/lazydialog.h"

class QLabel;
class QPushButton;

namespace tessaly {

// The about box: the program's picture, name and version, made (and the
// picture read) at the first showing; it keeps nothing between showings.
class TAboutBox : public LazyDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Comments = nullptr;
    QPushButton *OKButton = nullptr;

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;
};

extern TAboutBox *AboutBox;

} // namespace tessaly
