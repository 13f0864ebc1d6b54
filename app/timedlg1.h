#pragma once

#include "app/clockentrydialog.h"

namespace tessaly {

// Set Time's dialog: the time of day, in the system's long time format.
class TTimeDlg1 : public ClockEntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 35;

    explicit TTimeDlg1(QWidget *parent = nullptr);

protected:
    QString currentText() const override;
    bool store(const QString &text) const override;
};

extern TTimeDlg1 *TimeDlg1;

} // namespace tessaly
