#include "platform/replacefile.h"

#include <QSaveFile>

namespace tessaly {

bool ReplaceFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    // Unbuffered, so that a short write (a full disk) shows in the result of
    // write(): through the buffer it is reported as written, and the commit
    // would put a cut file in place of the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    // A write cut short (at a file-size limit, say) is written on, so that
    // the failure comes with its reason.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            break;
        done += written;
    }
    const bool ok = done == bytes.size() && file.commit();
    if (!ok && reason)
        *reason = file.errorString();
    return ok;
}

} // namespace tessaly
