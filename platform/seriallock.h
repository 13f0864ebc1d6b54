#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace tessaly {

// The lock file by which Linux serial programs tell each other that a device
// is theirs: "LCK..<name>" in the lock folder (SerialLockDir), holding the
// owner's process id as ten characters, right-aligned, and a newline. A lock
// whose process still runs means the device is in use; one whose process has
// gone is stale and may be replaced.
class SerialLock {
public:
    // The process named in a lock file, and its command name where /proc tells it.
    struct Holder {
        pid_t pid = 0;
        QString command;
    };

    SerialLock() = default;
    ~SerialLock();
    SerialLock(const SerialLock &) = delete;
    SerialLock &operator=(const SerialLock &) = delete;

    // The lock file of a device: its path resolved through links, the part
    // below /dev with every "/" made "_" ("/dev/ttyS0" is "LCK..ttyS0",
    // "/dev/pts/3" is "LCK..pts_3"), or the base name of a device outside /dev.
    static QString FilePath(const QString &devicePath);
    // The running process, other than this one, that a lock file names for devicePath.
    static std::optional<Holder> HolderOf(const QString &devicePath);
    // The process id that the content of a lock file names: a positive
    // decimal number, blanks and a newline around it allowed.
    static std::optional<pid_t> ParsePid(const QByteArray &content);

    // Takes the lock of devicePath for this process, replacing a stale one.
    // False when another running process holds it (holder() names it). A
    // lock that cannot be written (no lock folder, no permission, a file that
    // cannot be read) is left alone and is no failure: the device is then
    // used without one.
    bool take(const QString &devicePath);
    std::optional<Holder> holder() const { return m_holder; }
    // Whether this object wrote the lock file that is now in place.
    bool held() const { return !m_path.isEmpty(); }
    // Removes the lock file this object wrote, if it is still ours, and forgets the holder.
    void release();

private:
    QString m_path;
    std::optional<Holder> m_holder;
};

} // namespace tessaly
