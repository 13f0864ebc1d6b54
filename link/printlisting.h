#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

class Printer;

// A paged listing: every page that carries lines has a header at its top
// (its title centred, "Page n" ending 2 pixels before the right edge) and
// takes lines h + 10 apart from y = h + 10, h being the height of "D", while
// the position after a line plus h + 30 stays within the page height.
struct Listing {
    QString jobTitle;
    QString pageTitle;
    QStringList lines;
    // A page break after the last line before the job ends (the form feed of
    // sign data on the network printers). Without it, the page that a last
    // line filling its page would open is not emitted either.
    bool closingPageBreak = false;
};

// Prints a listing as one job on the printer's current printer, in its
// current font. A job that was begun is ended, or abandoned when a printer
// error (PrinterError, passed on) interrupts it.
void PrintListing(Printer &printer, const Listing &listing);

} // namespace tessaly
