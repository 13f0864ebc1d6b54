#pragma once

#include <QStringList>

namespace tessaly {

// The printable rendering of sign data: every byte up to the terminating zero
// becomes "*" and two characters 48 + (b div 16), 48 + (b mod 16) ("0".."9",
// ":".."?"), eleven bytes to a line of 33 characters, the last line holding
// the 1 to 10 bytes left. No byte gives no line.
QStringList PServLines(const char *data);

} // namespace tessaly

namespace tessaly {

class Printer;

// Prints the rendering as one job titled "QELT - Printer Job" on the current
// printer, in its current font: "TOP FORM" and the page number on top of
// every page that carries lines, and a closing page break before the end.
// No line prints nothing.
void PServPrintJob(Printer &printer, const QStringList &lines);

// One job on each printer named, in that order; each becomes the current
// printer in turn, so the last one stays current. A printer error ends the
// round there (PrinterError, passed on).
void PServPrintOn(Printer &printer, const QStringList &printers, const QStringList &lines);

} // namespace tessaly
