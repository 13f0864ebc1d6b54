#pragma once

#include "app/clockentrydialog.h"

namespace tessaly {

// Set Date's dialog: the date, in the system's short date format.
class TDateDlg1 : public ClockEntryDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 37;

    explicit TDateDlg1(QWidget *parent = nullptr);

protected:
    QString currentText() const override;
    bool store(const QString &text) const override;
};

extern TDateDlg1 *DateDlg1;

} // namespace tessaly
