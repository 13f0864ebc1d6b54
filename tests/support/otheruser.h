#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/fsuid.h>
#include <unistd.h>

namespace tessaly::test {

// Makes this thread's file access that of an ordinary user for the life of
// the object. Run as root (as CI is), root passes every permission check, so
// the file-system user and group become nobody's (65534) until the object
// goes; run as anyone else, nothing changes, as the checks hold already.
// Only the file system of this thread is affected: create what the test
// needs before, and let that user reach it with LetOthersReach().
class AsOtherUser {
public:
    static constexpr uid_t kUid = 65534;
    static constexpr gid_t kGid = 65534;

    AsOtherUser()
        : m_switched(::geteuid() == 0)
    {
        if (m_switched) {
            ::setfsgid(kGid);
            ::setfsuid(kUid);
        }
    }
    ~AsOtherUser()
    {
        if (m_switched) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    AsOtherUser(const AsOtherUser &) = delete;
    AsOtherUser &operator=(const AsOtherUser &) = delete;

    // Whether the checks are really another user's now (false: the test runs
    // unprivileged and is that user itself).
    bool switched() const { return m_switched; }

    // Lets any user pass through every folder above path (and path itself
    // when it is a folder) that this process owns: temporary folders are
    // made 0700, which nobody may not enter.
    static void LetOthersReach(const QString &path)
    {
        QFileInfo info(path);
        QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        while (!folder.isEmpty()) {
            const QFileInfo here(folder);
            if (here.ownerId() == ::geteuid())
                QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::ExeOther);
            const QString up = here.absolutePath();
            if (up == folder || folder == QDir::rootPath())
                break;
            folder = up;
        }
    }

private:
    bool m_switched;
};

} // namespace tessaly::test
