#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// Replaces the file at path with bytes atomically: a failed write, a full
// disk too, leaves the old file whole. False with the file's reason in
// reason. The folder must exist.
bool ReplaceFile(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

} // namespace tessaly
