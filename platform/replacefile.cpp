#include "platform/replacefile.h"

#include <QSaveFile>

namespace tessaly {

bool ReplaceFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    // Unbuffered, so that a short write (a full disk) shows in the result of
    // write(): through the buffer it is reported as written, and the commit
    // would put a cut file in place of the old one.
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size()
                    && file.commit();
    if (!ok && reason)
        *reason = file.errorString();
    return ok;
}

} // namespace tessaly
