#include "platform/profilefile.h"

#include "platform/replacefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaly {

namespace {

bool isSectionLine(const QByteArray &trimmed)
{
    return trimmed.startsWith('[') && trimmed.contains(']');
}

QByteArray sectionName(const QByteArray &trimmed)
{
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
    const qsizetype equals = trimmed.indexOf('=');
    if (equals < 0)
        return false;
    *key = trimmed.left(equals).trimmed();
    if (value)
        *value = trimmed.mid(equals + 1).trimmed();
    return true;
}

} // namespace

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{
    load();
}

bool ProfileFile::load()
{
    m_lines.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return !QFileInfo::exists(m_path); // a missing file reads as a file without keys
    QByteArray content = file.readAll();
    if (content.isEmpty())
        return true;
    m_lineEnd = content.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    m_lines = content.split('\n');
    if (content.endsWith('\n'))
        m_lines.removeLast();
    for (QByteArray &line : m_lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return true;
}

bool ProfileFile::findValue(const QString &section, const QString &key, QByteArray *value) const
{
    bool inSection = false;
    for (const QByteArray &line : m_lines) {
        const QByteArray trimmed = line.trimmed();
        if (isSectionLine(trimmed)) {
            if (inSection)
                return false; // only the first section of that name counts
            inSection = sameName(sectionName(trimmed), section);
            continue;
        }
        QByteArray lineKey;
        if (inSection && splitKeyLine(trimmed, &lineKey, value) && sameName(lineKey, key))
            return true;
    }
    return false;
}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QByteArray value;
    if (!findValue(section, key, &value))
        return defaultValue;
    return QString::fromUtf8(value).left(kMaxTextLength);
}

qint32 ProfileFile::readInteger(const QString &section, const QString &key, qint32 defaultValue) const
{
    const QString text = readString(section, key, QString());
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString digits = text.mid(2);
        // Any 32-bit pattern, as written by a hand that thinks in hexadecimal.
        const quint32 pattern = digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))
                                    ? 0
                                    : digits.toUInt(&ok, 16);
        return ok ? qint32(pattern) : defaultValue;
    }
    const qint32 value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool ProfileFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool ProfileFile::writeInteger(const QString &section, const QString &key, qint32 value)
{
    return writeString(section, key, QString::number(value));
}

bool ProfileFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Another writer may have changed the file since it was read: start from
    // what is on disk now, as a profile write does. A file that is there but
    // cannot be read is not replaced by one that holds only this key.
    m_error.clear();
    if (!load()) {
        m_error = QStringLiteral("Unable to write to %1").arg(m_path);
        return false;
    }
    const QByteArray keyLine = key.toUtf8() + '=' + value.toUtf8();

    qsizetype sectionStart = -1; // index of the section's header line
    qsizetype insertAt = -1;     // after the last non-blank line of the section
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QByteArray trimmed = m_lines.at(i).trimmed();
        if (isSectionLine(trimmed)) {
            if (sectionStart >= 0)
                break;
            if (sameName(sectionName(trimmed), section)) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        QByteArray lineKey;
        if (splitKeyLine(trimmed, &lineKey, nullptr) && sameName(lineKey, key)) {
            m_lines[i] = lineKey + '=' + value.toUtf8();
            insertAt = -2;
            break;
        }
        if (!trimmed.isEmpty())
            insertAt = i + 1;
    }
    if (sectionStart < 0) {
        m_lines.append('[' + section.toUtf8() + ']');
        m_lines.append(keyLine);
    } else if (insertAt >= 0) {
        m_lines.insert(insertAt, keyLine);
    }

    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QByteArray content;
    for (const QByteArray &line : m_lines)
        content += line + m_lineEnd;
    const bool ok = ReplaceFile(m_path, content);
    if (!ok) {
        m_error = QStringLiteral("Unable to write to %1").arg(m_path);
        load(); // memory follows the file, which kept its old content
    }
    return ok;
}

} // namespace tessaly
