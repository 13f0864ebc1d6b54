#pragma once

#include "tests/app/appfixture.h"

#include <QMetaType>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;
using Rows = std::vector<int>;
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(Rows)

namespace tessaly::test {

// A new document with the lines, the selected rows and the caret line given.
inline TMDIChild *documentWith(AppFixture &app, const Lines &lines, const Rows &selected = {}, int current = -1)
{
    TMDIChild *document = app.newDocument(lines);
    document->clearSelection();
    for (int row : selected)
        document->setSelected(row, true);
    if (current >= 0)
        document->setCurrentLine(current);
    return document;
}

} // namespace tessaly::test
