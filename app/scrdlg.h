#pragma once

#include "app/addressvaluedialog.h"

namespace tessaly {

// Set Scroll Speed's dialog: the sign address and the speed, 0 (fastest) to 3.
class TScrDlg : public AddressValueDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 39;

    explicit TScrDlg(QWidget *parent = nullptr);

    int speed() { return value(); }
};

extern TScrDlg *ScrDlg;

} // namespace tessaly
