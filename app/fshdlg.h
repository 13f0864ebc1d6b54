#pragma once

#include "app/addressvaluedialog.h"

namespace tessaly {

// Set Flash Rate's dialog: the sign address and the rate, 0 (slowest) to 2.
class TFshdlg : public AddressValueDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 41;

    explicit TFshdlg(QWidget *parent = nullptr);

    int rate() { return value(); }
};

extern TFshdlg *Fshdlg;

} // namespace tessaly
