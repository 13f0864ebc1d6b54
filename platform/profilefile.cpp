#include "platform/profilefile.h"

#include "platform/regularfile.h"
#include "platform/replacefile.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly {

ProfileFile::ProfileFile(const QString &path, FileAccess access)
    : m_path(path)
    , m_access(access)
{
    load();
}

void ProfileFile::load()
{
    m_text = ProfileText();
    // A missing file reads as a file without keys; so does one that is there
    // but cannot be read, which readError() then names and save() keeps.
    const RegularFileBytes read = ReadRegularFile(m_path, kMaxDataFileBytes);
    m_unreadable = !read.ok() && !read.missing();
    m_readError = m_unreadable ? read.error : QString();
    m_readReason = m_unreadable ? read.reason : QString();
    if (read.ok())
        m_text = ProfileText(read.bytes);
}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QByteArray value;
    if (!m_text.findValue(section, key, &value))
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

void ProfileFile::setInteger(const QString &section, const QString &key, qint32 value)
{
    setString(section, key, QString::number(value));
}

void ProfileFile::setBool(const QString &section, const QString &key, bool value)
{
    setString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileFile::setString(const QString &section, const QString &key, const QString &value)
{
    m_text.setValue(section, key, value.toUtf8());
}

bool ProfileFile::save()
{
    m_error.clear();
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (m_unreadable || !ReplaceFile(m_path, m_text.content(), nullptr, m_access)) {
        m_error = QStringLiteral("Unable to write to %1").arg(m_path);
        load(); // memory follows the file, which kept its old content
        return false;
    }
    return true;
}

// Another writer may have changed the file since it was read: each write
// starts from what is on disk now, as a profile write does.
bool ProfileFile::writeInteger(const QString &section, const QString &key, qint32 value)
{
    load();
    setInteger(section, key, value);
    return save();
}

bool ProfileFile::writeBool(const QString &section, const QString &key, bool value)
{
    load();
    setBool(section, key, value);
    return save();
}

bool ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    load();
    setString(section, key, value);
    return save();
}

} // namespace tessaly
