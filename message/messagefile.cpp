/*
 * Moves message lines between memory and disk. Reading loads the file whole under a size limit,
 * settles what a zero byte means and cuts the bytes into lines; writing joins the lines with CR LF
 * and replaces the file in one step. Lines without CR, LF or zero bytes come back unchanged from
 * such a round trip.
 */
#include "message/messagefile.h"

#include "platform/regularfile.h"
#include "platform/replacefile.h"

#include <cstring>

namespace tessaly {

namespace {

// An empty line between two line ends is kept, so A LF LF B gives three lines.
std::vector<std::string> splitLines(const char *p, const char *end)
{
    std::vector<std::string> lines;
    const char *start = p;
    while (p < end) {
        if (*p == '\r' || *p == '\n') {
            lines.emplace_back(start, p);
            // CR LF counts as one end, so the LF is skipped here; LF CR is two ends and yields an
            // empty line.
            if (*p == '\r' && p + 1 < end && p[1] == '\n')
                ++p;
            start = ++p;
        } else {
            ++p;
        }
    }
    // Text that finishes with a line end adds no empty line after it, and empty input gives no
    // lines at all.
    if (start < end)
        lines.emplace_back(start, end);
    return lines;
}

} // namespace

std::vector<std::string> SplitTextLines(const QByteArray &bytes)
{
    return splitLines(bytes.constData(), bytes.constData() + bytes.size());
}

std::vector<std::string> ParseMessageText(const QByteArray &bytes)
{
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    // Readers of message text stop at the first zero byte.
    if (const void *nul = std::memchr(p, 0, std::size_t(bytes.size())))
        end = static_cast<const char *>(nul);
    return splitLines(p, end);
}

QByteArray MessageFileBytes(const std::vector<std::string> &lines)
{
    qsizetype size = 0;
    for (const std::string &line : lines)
        size += qsizetype(line.size()) + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const std::string &line : lines) {
        bytes.append(line.data(), qsizetype(line.size()));
        bytes.append("\r\n", 2);
    }
    return bytes;
}

// lines changes only on success, and error may be null.
bool ReadMessageFile(const QString &path, std::vector<std::string> *lines, QString *error, ZeroByte zeroByte)
{
    const RegularFileBytes read = ReadRegularFile(path, kMaxMessageFileBytes);
    if (!read.ok()) {
        if (error)
            *error = read.error;
        return false;
    }
    // This check has to come before the parsing, which would silently drop everything from the
    // zero byte on.
    if (zeroByte == ZeroByte::Refused && read.bytes.contains('\0')) {
        if (error)
            *error = QStringLiteral("Cannot read file %1: it holds a zero byte, which no message line can hold.")
                         .arg(path);
        return false;
    }
    *lines = ParseMessageText(read.bytes);
    return true;
}

bool WriteMessageFile(const QString &path, const std::vector<std::string> &lines, QString *error)
{
    QString reason;
    if (!ReplaceFile(path, MessageFileBytes(lines), &reason)) {
        if (error)
            *error = QStringLiteral("Unable to write to %1: %2").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace tessaly
