#pragma once

#include "platform/profiletext.h"
#include "platform/replacefile.h"

#include <QString>

namespace tessaly {

// An INI profile file with the semantics the settings rely on: integers are
// read as hexadecimal after "0x", an invalid or empty integer gives the
// default, text is read up to 2,047 characters (ProfileText says how the
// file's lines are read and kept). The write* calls go to disk at once, each
// starting from the file as it is on disk then; the set* calls change the
// file in memory only, and save() then writes all of them in one atomic
// replace. Either way all other content of the file (comments, unknown keys
// and sections, its line ends) stays as it was.
class ProfileFile {
public:
    // access: who may read and write the file once it is written.
    explicit ProfileFile(const QString &path, FileAccess access = FileAccess::Usual);

    QString path() const { return m_path; }

    qint32 readInteger(const QString &section, const QString &key, qint32 defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;

    // False when the file could not be written; errorString() then says so.
    bool writeInteger(const QString &section, const QString &key, qint32 value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool writeString(const QString &section, const QString &key, const QString &value);

    void setInteger(const QString &section, const QString &key, qint32 value);
    void setBool(const QString &section, const QString &key, bool value);
    void setString(const QString &section, const QString &key, const QString &value);
    // Writes the file as the set* calls left it. False when it could not be
    // written (the file then keeps its old content whole) or when it was
    // there but could not be read, so that its content is not lost.
    bool save();

    // "Unable to write to <path>" after a failed write.
    QString errorString() const { return m_error; }
    // Why the file, which is there, could not be read (it then reads as a
    // file without keys); empty when it was read or is missing.
    QString readError() const { return m_readError; }
    // The reason alone: "Permission denied", "not a regular file".
    QString readReason() const { return m_readReason; }

    static constexpr int kMaxTextLength = 2047;

private:
    void load();

    QString m_path;
    FileAccess m_access;
    ProfileText m_text;
    bool m_unreadable = false; // the file is there but could not be read
    QString m_readError;
    QString m_readReason;
    QString m_error;
};

} // namespace tessaly
