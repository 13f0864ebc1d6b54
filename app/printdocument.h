#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <string>
#include <vector>

namespace tessaly {

class Printer;

// Prints a document's block lines as they stand, one per printed line, as a
// job titled "QELT - " and the caption, with the caption and the page number
// at the top of every page, in the font given (which stays the printer's
// font for later jobs). A document of no lines prints nothing. When the last
// line fills its page, no empty page follows it.
void PrintDocument(Printer &printer, const QString &caption, const std::vector<std::string> &lines,
                   const QFont &font, const QColor &color);

} // namespace tessaly
