#include "app/timedlg1.h"

#include "app/clockentrytext.h"
#include "message/qeltglob.h"
#include "platform/clock.h"

namespace tessaly {

TTimeDlg1 *TimeDlg1 = nullptr;

namespace {

// A time of day without a date: the date part of the zero date-time value.
const QDate kNoDate(1899, 12, 30);

} // namespace

TTimeDlg1::TTimeDlg1(QWidget *parent)
    : ClockEntryDialog(parent, {QStringLiteral("TimeDlg1"), QStringLiteral("Set Time On Sign"),
                                QStringLiteral("Enter Time:"), QStringLiteral("Time is invalid. Please re-edit."),
                                kHelpContext})
{
}

QString TTimeDlg1::currentText() const
{
    return TimeEntryText(ProgramClock().timeOfDay(), QLocale());
}

bool TTimeDlg1::store(const QString &text) const
{
    const std::optional<QTime> time = ReadTimeEntry(text, QLocale());
    if (!time)
        return false;
    SignDateTime = QDateTime(kNoDate, QTime(time->hour(), time->minute(), time->second()), Qt::UTC);
    return true;
}

} // namespace tessaly
