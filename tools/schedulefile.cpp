/*
 * Turns the table of schedule slots into text and back, and moves that text to and from disk.
 * Reading goes from ReadRegularFile through ParseScheduleText, which pulls numbers from a
 * NumberStream slot by slot, into a copy that replaces the caller's table only on success. Writing
 * builds the whole text before calling ReplaceFile. error must point to a string, as failures are
 * written to it.
 */
#include "tools/schedulefile.h"

#include "platform/regularfile.h"
#include "platform/replacefile.h"

#include <limits>
#include <optional>

namespace tessaly {

namespace {

// Reads the numbers of a scheduling file one after the other.
class NumberStream {
public:
    // Keeps pointers into bytes, so the array must outlive the stream and stay unmodified.
    explicit NumberStream(const QByteArray &bytes)
        : m_p(reinterpret_cast<const unsigned char *>(bytes.constData())), m_end(m_p + bytes.size())
    {
    }

    // The next number; 0 at the end of the text; nothing for a run of
    // characters that is no decimal number.
    std::optional<std::int64_t> next()
    {
        // Blanks, tabs, line ends and every other control character.
        while (m_p < m_end && *m_p <= ' ')
            ++m_p;
        const unsigned char *start = m_p;
        while (m_p < m_end && *m_p > ' ')
            ++m_p;
        if (start == m_p)
            return 0;
        return decimal(start, m_p);
    }

    // Skips the rest of the current line, its line feed included.
    void skipLine()
    {
        // next() stops right behind a number, so after the sixth one the line feed is still ahead
        // and ends this loop; a remark behind the numbers is skipped with it.
        while (m_p < m_end && *m_p++ != '\n') {
        }
    }

private:
    static std::optional<std::int64_t> decimal(const unsigned char *p, const unsigned char *end)
    {
        bool negative = false;
        if (*p == '+' || *p == '-')
            negative = *p++ == '-';
        if (p == end)
            return std::nullopt;
        std::int64_t value = 0;
        for (; p < end; ++p) {
            if (*p < '0' || *p > '9')
                return std::nullopt;
            // value is at most 2147483648 before this step, so the product cannot overflow 64
            // bits. The bound is one above the largest 32-bit integer to let -2147483648 through;
            // a positive 2147483648 is refused once the sign is applied.
            value = value * 10 + (*p - '0');
            // A number beyond the 32-bit integers is no number either.
            if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
                return std::nullopt;
        }
        value = negative ? -value : value;
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return value;
    }

    // Unsigned, so that bytes from 128 up compare above the blank and count as part of a run; as
    // signed chars they would be skipped.
    const unsigned char *m_p;
    const unsigned char *m_end;
};

} // namespace

QByteArray ScheduleFileBytes(const TScheduleSlots &table)
{
    QByteArray bytes;
    bytes.reserve(kScheduleSlotCount * 24);
    for (const TScheduleSlot &slot : table) {
        bytes += QByteArray::number(slot.Month) + ' ' + QByteArray::number(slot.Day) + ' '
                 + QByteArray::number(slot.Year) + ' ' + QByteArray::number(slot.Hour) + ' '
                 + QByteArray::number(slot.Minute) + ' ' + QByteArray::number(slot.MsgNum) + "\r\n";
    }
    return bytes;
}

ScheduleReading ParseScheduleText(const QByteArray &bytes, TScheduleSlots &table)
{
    NumberStream numbers(bytes);
    for (int k = 0; k < kScheduleSlotCount; ++k) {
        TScheduleSlot &slot = table[std::size_t(k)];
        // The order must match ScheduleFileBytes. Numbers are taken across line ends, so a short
        // line draws on the next one; 65537 is stored as 1 and -1 as 65535.
        for (std::uint16_t *field : {&slot.Month, &slot.Day, &slot.Year, &slot.Hour, &slot.Minute, &slot.MsgNum}) {
            const std::optional<std::int64_t> value = numbers.next();
            if (!value)
                return {false, k};
            *field = std::uint16_t(std::uint64_t(*value) & 0xFFFF);
        }
        numbers.skipLine();
    }
    return {};
}

bool ReadScheduleFile(const QString &path, TScheduleSlots &table, QString *error)
{
    const RegularFileBytes file = ReadRegularFile(path, kMaxScheduleFileBytes);
    if (file.missing())
        return true;
    if (!file.ok()) {
        *error = file.error;
        return false;
    }
    const QByteArray &bytes = file.bytes;
    // ParseScheduleText stores each field as it goes, so a bad number in slot 5 leaves slots 0 to
    // 4 already filled; only this copy sees that.
    TScheduleSlots read = table;
    const ScheduleReading reading = ParseScheduleText(bytes, read);
    if (!reading.Ok) {
        *error = QStringLiteral("Invalid numeric input\n%1, slot %2")
                     .arg(path, TwoDigits(reading.BadSlot));
        return false;
    }
    table = read;
    return true;
}

bool WriteScheduleFile(const QString &path, const TScheduleSlots &table, QString *error)
{
    QString reason;
    if (!ReplaceFile(path, ScheduleFileBytes(table), &reason)) {
        *error = QStringLiteral("Unable to write to %1: %2").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace tessaly
