/*
 * Fills in ClockEntryDialog for the date: today comes from ProgramClock(), and the typed date goes
 * through ReadDateEntry() into SignDateTime.
 */
#include "app/datedlg1.h"

#include "app/clockentrytext.h"
#include "message/qeltglob.h"
#include "platform/clock.h"

namespace tessaly {

TDateDlg1 *DateDlg1 = nullptr;

TDateDlg1::TDateDlg1(QWidget *parent)
    : ClockEntryDialog(parent, {QStringLiteral("DateDlg1"), QStringLiteral("Set Date On Sign"),
                                QStringLiteral("Enter Date:"), QStringLiteral("Date is invalid. Please re-edit."),
                                kHelpContext})
{
}

QString TDateDlg1::currentText() const
{
    return DateEntryText(ProgramClock().today(), QLocale());
}

bool TDateDlg1::store(const QString &text) const
{
    const std::optional<QDate> date = ReadDateEntry(text, QLocale());
    if (!date)
        return false;
    // Midnight exists on every day in UTC, whereas a local midnight can fall in a daylight-saving
    // gap. Any earlier time of day is overwritten.
    SignDateTime = QDateTime(*date, QTime(0, 0), Qt::UTC);
    return true;
}

} // namespace tessaly
