// The set time and set date entries on arbitrary typed text: whatever the
// operator types, reading it must not crash; a text read as a time or date
// gives a whole frame of fixed length with no zero byte in it, and a time
// read shows again as a text that reads back to the same time.
#include "app/clockentrytext.h"
#include "message/signframes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QLocale locales[] = {QLocale::c(), QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("de_DE"))};
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QLocale &locale : locales) {
        if (const std::optional<QTime> time = ReadTimeEntry(text, locale)) {
            const QByteArray frame = SetTimeFrame(*time);
            if (!time->isValid() || frame.size() != 14 || frame.contains('\0'))
                std::abort();
            const std::optional<QTime> again = ReadTimeEntry(TimeEntryText(*time, locale), locale);
            if (!again || again->hour() != time->hour() || again->minute() != time->minute()
                || again->second() != time->second())
                std::abort();
        }
        if (const std::optional<QDate> date = ReadDateEntry(text, locale)) {
            const QByteArray frame = SetDateFrame(*date);
            if (!date->isValid() || frame.size() != 14 || frame.contains('\0'))
                std::abort();
        }
    }
    return 0;
}
