/*
 * Turns zero-terminated sign data into printable lines and hands such lines to PrintListing as
 * jobs. The rendering and the printing meet only in the list of lines, so one rendering can serve
 * several printers.
 */
#include "link/pservlines.h"

namespace tessaly {

namespace {

constexpr int kBytesPerLine = 11;

} // namespace

QStringList PServLines(const char *data)
{
    QStringList lines;
    QString line;
    int bytesInLine = 0;
    if (data == nullptr)
        return lines;
    // Read as unsigned, since a negative char would give a negative quotient and remainder below.
    for (const unsigned char *b = reinterpret_cast<const unsigned char *>(data); *b != 0; ++b) {
        line += QLatin1Char('*');
        // A byte of 167 gives 58 and 55, so it prints as "*:7".
        line += QLatin1Char(char(48 + *b / 16));
        line += QLatin1Char(char(48 + *b % 16));
        if (++bytesInLine == kBytesPerLine) {
            lines << line;
            line.clear();
            bytesInLine = 0;
        }
    }
    // With 25 bytes, two full lines are already stored and the last 3 bytes make a line of 9
    // characters.
    if (bytesInLine > 0)
        lines << line;
    return lines;
}

} // namespace tessaly

#include "link/printlisting.h"
#include "platform/printer.h"

namespace tessaly {

void PServPrintJob(Printer &printer, const QStringList &lines)
{
    Listing listing;
    listing.jobTitle = QStringLiteral("QELT - Printer Job");
    listing.pageTitle = QStringLiteral("TOP FORM");
    listing.lines = lines;
    listing.closingPageBreak = true;
    PrintListing(printer, listing);
}

void PServPrintOn(Printer &printer, const QStringList &printers, const QStringList &lines)
{
    for (const QString &name : printers) {
        // The printer is switched even when lines is empty and no job follows.
        printer.setPrinterName(name);
        PServPrintJob(printer, lines);
    }
}

} // namespace tessaly
