/*
 * Turns COM numbers into Linux device paths through the ports file, looked up again on each call,
 * and picks the lock file folder, which one process-wide override can replace.
 */
#include "platform/serialdevices.h"

#include "platform/profilefile.h"
#include "platform/settingspaths.h"

#include <QFileInfo>

namespace tessaly {

namespace {

QString &lockDirOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString SerialDevicePath(int comNumber, QString *error)
{
    if (comNumber < 1)
        return QString();
    // COM numbers count from 1 and ttyS from 0, so COM3 falls back to /dev/ttyS2.
    const QString fallback = QStringLiteral("/dev/ttyS%1").arg(comNumber - 1);
    const ProfileFile ports(SettingsFilePath(QString::fromLatin1(kPortsFileName)));
    if (!ports.readError().isEmpty()) {
        if (error)
            *error = ports.readError();
        return QString();
    }
    const QString path =
        ports.readString(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(comNumber), fallback).trimmed();
    // A blank entry gets the fallback too, so an empty result is left to mean failure.
    return path.isEmpty() ? fallback : path;
}

QString SerialLockDir()
{
    if (!lockDirOverride().isEmpty())
        return lockDirOverride();
    const QString run = QStringLiteral("/run/lock");
    return QFileInfo(run).isDir() ? run : QStringLiteral("/var/lock");
}

void SetSerialLockDir(const QString &folder)
{
    lockDirOverride() = folder;
}

} // namespace tessaly
