/*
 * Converts Latin-1 lines into a titled listing and hands it to PrintListing, after setting the
 * printer's font and colour for it.
 */
#include "app/printdocument.h"

#include "link/printlisting.h"
#include "platform/printer.h"

namespace tessaly {

void PrintDocument(Printer &printer, const QString &caption, const std::vector<std::string> &lines,
                   const QFont &font, const QColor &color)
{
    // Returning here also leaves the printer's font and colour unchanged.
    if (lines.empty())
        return;
    Listing listing;
    listing.jobTitle = QStringLiteral("QELT - ") + caption;
    listing.pageTitle = caption;
    listing.lines.reserve(qsizetype(lines.size()));
    for (const std::string &line : lines)
        listing.lines << QString::fromLatin1(line.data(), qsizetype(line.size()));
    printer.setFont(font, color);
    PrintListing(printer, listing);
}

} // namespace tessaly
