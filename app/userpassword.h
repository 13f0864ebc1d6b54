#pragma once

#include <QString>

namespace tessaly {

inline constexpr char kPasswordFileName[] = "QELT.INI";

// The stored form of the user password: a salted, slow one-way hash, so the
// file never holds the password itself. Empty text stays empty (no password).
QString HashPassword(const QString &password);

// True when the entry is the password whose stored form is given (exact:
// same length, same characters, same letter case).
bool PasswordMatches(const QString &stored, const QString &entry);

// True when a stored form is empty or a hash this program can check an entry
// against; false for a value that no entry can ever match (damaged, cut, or
// edited by hand).
bool IsReadablePasswordHash(const QString &stored);

// What the prompt says when the stored form is unreadable: what is wrong,
// and the way out, with the full path of the password file.
QString UnreadablePasswordMessage();

// Key CommType of section "Qelt" in "QELT.INI"; empty when missing. A file
// that is there but cannot be read reads as a missing one, with what is
// wrong in error (empty otherwise); no change of password writes over it.
QString ReadStoredPassword(QString *error = nullptr);

// Writes the stored form at once. False with "Unable to write to ..." in error.
bool WriteStoredPassword(const QString &stored, QString *error);

enum class PasswordChange { Changed, NotConfirmed, NotStored };

// A new user password typed twice: unless the two entries differ, it becomes
// UserPassword (an empty one removes the lock) and is written at once. A
// failed write keeps the new password for the rest of the run, with the
// reason in error.
PasswordChange ChangeUserPassword(const QString &entry, const QString &confirmation, QString *error);

} // namespace tessaly
