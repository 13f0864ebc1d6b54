/*
 * Splits an INI text once into lines with their own ends, then searches and edits that list. What
 * a line means is not stored: findValue and setValue each walk the lines from the top and classify
 * them again with the helpers below. Both stop at the first matching key of the first matching
 * section, so a later duplicate is neither read nor changed. content() joins mark, texts and ends
 * again.
 */
#include "platform/profiletext.h"

namespace tessaly {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool isSectionLine(const QByteArray &trimmed)
{
    // Text after the bracket is allowed, so "[Page] x" opens a section, and so does "[a]=1", which
    // is therefore no key line. "[a=1" has no closing bracket and is read as a key.
    return trimmed.startsWith('[') && trimmed.contains(']');
}

QByteArray sectionName(const QByteArray &trimmed)
{
    // Relies on isSectionLine having found the bracket; "[ Page ] x" gives "Page".
    return trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed();
}

bool sameName(const QByteArray &a, const QString &b)
{
    return QString::fromUtf8(a).compare(b, Qt::CaseInsensitive) == 0;
}

// Splits a "key=value" line; comment lines and lines without "=" are no keys.
bool splitKeyLine(const QByteArray &trimmed, QByteArray *key, QByteArray *value)
{
    if (trimmed.isEmpty() || trimmed.startsWith(';'))
        return false;
    // The first "=" divides the line, so "a=b=c" has the key "a" and the value "b=c".
    const qsizetype equals = trimmed.indexOf('=');
    if (equals < 0)
        return false;
    *key = trimmed.left(equals).trimmed();
    if (value)
        *value = trimmed.mid(equals + 1).trimmed();
    return true;
}

} // namespace

ProfileText::ProfileText(const QByteArray &content)
{
    qsizetype start = 0;
    if (content.startsWith(kByteOrderMark)) {
        m_byteOrderMark = kByteOrderMark;
        start = m_byteOrderMark.size();
    }
    const qsizetype size = content.size();
    qsizetype lineStart = start;
    for (qsizetype i = start; i < size; ++i) {
        const char c = content.at(i);
        if (c != '\r' && c != '\n')
            continue;
        // CR LF is one end of two bytes. In "a\r\nb" it is found at i = 1, and i moves on to 2 so
        // that the LF does not end a second, empty line.
        const qsizetype endLength = c == '\r' && i + 1 < size && content.at(i + 1) == '\n' ? 2 : 1;
        m_lines.push_back({content.mid(lineStart, i - lineStart), content.mid(i, endLength)});
        i += endLength - 1;
        lineStart = i + 1;
    }
    // Text that finishes with a line end gets no extra empty line here, which keeps content()
    // equal to the input.
    if (lineStart < size)
        m_lines.push_back({content.mid(lineStart), QByteArray()});
    if (!m_lines.empty() && !m_lines.front().end.isEmpty())
        m_lineEnd = m_lines.front().end;
}

QByteArray ProfileText::content() const
{
    QByteArray result = m_byteOrderMark;
    for (const Line &line : m_lines)
        result += line.text + line.end;
    return result;
}

bool ProfileText::findValue(const QString &section, const QString &key, QByteArray *value) const
{
    bool inSection = false;
    for (const Line &line : m_lines) {
        const QByteArray trimmed = line.text.trimmed();
        if (isSectionLine(trimmed)) {
            if (inSection)
                return false; // only the first section of that name counts
            inSection = sameName(sectionName(trimmed), section);
            continue;
        }
        QByteArray lineKey;
        QByteArray lineValue;
        if (inSection && splitKeyLine(trimmed, &lineKey, &lineValue) && sameName(lineKey, key)) {
            *value = lineValue;
            return true;
        }
    }
    return false;
}

void ProfileText::insertLine(std::size_t at, const QByteArray &text)
{
    // The line before it, the last one of the text, may have had no line end.
    if (at > 0 && m_lines[at - 1].end.isEmpty())
        m_lines[at - 1].end = m_lineEnd;
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(at), Line{text, m_lineEnd});
}

void ProfileText::setValue(const QString &section, const QString &key, const QByteArray &value)
{
    bool sectionFound = false;
    std::size_t insertAt = 0; // after the last non-blank line of the section
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const QByteArray trimmed = m_lines[i].text.trimmed();
        if (isSectionLine(trimmed)) {
            if (sectionFound)
                break;
            if (sameName(sectionName(trimmed), section)) {
                sectionFound = true;
                insertAt = i + 1;
            }
            continue;
        }
        if (!sectionFound)
            continue;
        QByteArray lineKey;
        if (splitKeyLine(trimmed, &lineKey, nullptr) && sameName(lineKey, key)) {
            // Only the text is replaced: the key keeps its spelling but loses the blanks around
            // it, so "  Width = 5" set to 7 becomes "Width=7".
            m_lines[i].text = lineKey + '=' + value;
            return;
        }
        // Comments count as non-blank, while blank lines before the next section stay below the
        // new key.
        if (!trimmed.isEmpty())
            insertAt = i + 1;
    }
    if (!sectionFound) {
        insertLine(m_lines.size(), '[' + section.toUtf8() + ']');
        // The header is now the last line, so the key goes right after it.
        insertAt = m_lines.size();
    }
    insertLine(insertAt, key.toUtf8() + '=' + value);
}

} // namespace tessaly
