#include "app/userpassword.h"

#include "message/qeltglob.h"
#include "platform/profilefile.h"
#include "platform/settingspaths.h"

#include <QDir>
#include <QRegularExpression>

#include <sodium.h>

#include <stdexcept>

namespace tessaly {

namespace {

const QString kSection = QStringLiteral("Qelt");
const QString kKey = QStringLiteral("CommType");

void initSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("The password library could not be initialised.");
}

// Only its owner may read the file: the hash is slow to attack, not proof
// against it.
ProfileFile passwordFile()
{
    return ProfileFile(SettingsFilePath(QString::fromLatin1(kPasswordFileName)), FileAccess::OwnerOnly);
}

} // namespace

QString HashPassword(const QString &password)
{
    if (password.isEmpty())
        return QString();
    initSodium();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("Not enough memory to protect the password.");
    // The hash string is printable ASCII: it fits one line of the profile file.
    return QString::fromLatin1(hash);
}

bool PasswordMatches(const QString &stored, const QString &entry)
{
    // An unreadable stored form matches nothing, and is never checked: its
    // costs could make the check take minutes.
    if (stored.isEmpty() || !IsReadablePasswordHash(stored))
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = entry.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}

bool IsReadablePasswordHash(const QString &stored)
{
    if (stored.isEmpty())
        return true;
    // The form HashPassword writes: its algorithm and the costs it uses (one
    // lane), then a 16-byte salt and a 32-byte hash in unpadded base64. A cut
    // hash still decodes, as a shorter one, but no entry can match it. Other
    // costs, such as a time cost raised by hand, are refused as well: a check
    // against them could hold the window for minutes or exhaust the memory.
    static const QRegularExpression form(
        QStringLiteral(R"(^\$argon2id\$v=19\$m=%1,t=%2,p=1\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43}$)")
            .arg(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)
            .arg(crypto_pwhash_OPSLIMIT_INTERACTIVE));
    if (!form.match(stored).hasMatch())
        return false;
    initSodium();
    const QByteArray hash = stored.toLatin1();
    return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
           == 0;
}

QString UnreadablePasswordMessage()
{
    return QStringLiteral("The stored password cannot be read; remove the key CommType from %1 to clear it.")
        .arg(QDir::toNativeSeparators(SettingsFilePath(QString::fromLatin1(kPasswordFileName))));
}

QString ReadStoredPassword(QString *error)
{
    const ProfileFile file = passwordFile();
    if (error) {
        *error = file.readError().isEmpty() ? QString()
                                            : file.readError()
                                                  + QStringLiteral(". The program starts without a password, and "
                                                                   "the file is not written over.");
    }
    return file.readString(kSection, kKey, QString());
}

bool WriteStoredPassword(const QString &stored, QString *error)
{
    ProfileFile file = passwordFile();
    if (!file.writeString(kSection, kKey, stored)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

PasswordChange ChangeUserPassword(const QString &entry, const QString &confirmation, QString *error)
{
    if (entry != confirmation)
        return PasswordChange::NotConfirmed;
    UserPassword = HashPassword(entry);
    return WriteStoredPassword(UserPassword, error) ? PasswordChange::Changed : PasswordChange::NotStored;
}

} // namespace tessaly
