#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

inline constexpr char kIPListFileName[] = "tessaly.oxp";

// The IP list file in the settings folder.
QString IPListFilePath();

// The data of the value that holds the list: the list's class name (or
// "EMPTY") in 32 bytes, "03", and for a list with entries the component
// stream that holds its strings.
QByteArray IPListValueData(const QStringList &list);
// The list that such data holds; nothing for data that holds no list this
// way (the list is then to stay as it is). "EMPTY" gives an empty list.
std::optional<QStringList> ParseIPListValueData(const QByteArray &data);

// Reads the list from the file at path into list. A missing file, a file
// that is no container or holds no such value leaves list unchanged; false
// then. True when list was replaced. A file that is there but cannot be read
// (no permission, a FIFO, a device or a folder in its place, or more than
// kMaxDataFileBytes) leaves list unchanged too, with the reason in error;
// error is emptied otherwise.
bool LoadIPListFile(const QString &path, QStringList *list, QString *error = nullptr);
// Replaces the list's value in the file at path, keeping every other value,
// and writes the file anew (atomically). False with the reason in error; a
// file that is there but cannot be read is never written over.
bool SaveIPListFile(const QString &path, const QStringList &list, QString *error);

} // namespace tessaly
