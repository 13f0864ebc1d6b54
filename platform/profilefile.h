#pragma once

#include <QByteArrayList>
#include <QString>

namespace tessaly {

// An INI profile file with the semantics the settings rely on: sections and
// keys match without regard to case, integers are read as hexadecimal after
// "0x", an invalid or empty integer gives the default, text is read up to
// 2,047 characters. Every write goes to disk at once and replaces the file
// atomically; all other content of the file (comments, unknown keys and
// sections) stays as it was.
class ProfileFile {
public:
    explicit ProfileFile(const QString &path);

    QString path() const { return m_path; }

    qint32 readInteger(const QString &section, const QString &key, qint32 defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;

    // False when the file could not be written; errorString() then says so.
    bool writeInteger(const QString &section, const QString &key, qint32 value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool writeString(const QString &section, const QString &key, const QString &value);

    // "Unable to write to <path>" after a failed write.
    QString errorString() const { return m_error; }

    static constexpr int kMaxTextLength = 2047;

private:
    bool findValue(const QString &section, const QString &key, QByteArray *value) const;
    bool load(); // false when the file is there but cannot be read

    QString m_path;
    QByteArrayList m_lines;
    QByteArray m_lineEnd = "\n"; // a file keeps the line ends it came with
    QString m_error;
};

} // namespace tessaly
