#include "link/printlisting.h"

#include "platform/printer.h"

namespace tessaly {

namespace {

void drawHeader(Printer &printer, const QString &pageTitle)
{
    const int width = printer.pageWidth();
    printer.textOut(width / 2 - printer.textWidth(pageTitle) / 2, 0, pageTitle);
    const QString page = QStringLiteral("Page %1").arg(printer.pageNumber());
    printer.textOut(width - printer.textWidth(page) - 2, 0, page);
}

} // namespace

void PrintListing(Printer &printer, const Listing &listing)
{
    // A listing of no lines prints nothing: no job is begun.
    if (listing.lines.isEmpty())
        return;
    printer.setTitle(listing.jobTitle);
    printer.beginDoc();
    try {
        const int h = printer.textHeight(QStringLiteral("D"));
        bool firstPage = true;
        bool newPagePending = true;
        int y = 0;
        for (const QString &line : listing.lines) {
            if (newPagePending) {
                // The break is made only when a line is to stand on the new
                // page, so a page that the last line filled leaves none empty.
                if (!firstPage)
                    printer.newPage();
                firstPage = false;
                newPagePending = false;
                y = h + 10;
                drawHeader(printer, listing.pageTitle);
            }
            printer.textOut(0, y, line);
            y += h + 10;
            if (y + h + 30 > printer.pageHeight())
                newPagePending = true;
        }
        if (listing.closingPageBreak) {
            if (newPagePending)
                printer.newPage();
            printer.newPage();
        }
        printer.endDoc();
    } catch (...) {
        printer.abort();
        throw;
    }
}

} // namespace tessaly
