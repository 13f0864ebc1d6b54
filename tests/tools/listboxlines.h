#pragma once

#include <QListWidget>
#include <QStringList>

namespace tessaly::test {

// The lines a list box shows, top to bottom.
inline QStringList ListBoxLines(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

} // namespace tessaly::test
