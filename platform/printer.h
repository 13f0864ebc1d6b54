#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <stdexcept>

class QWidget;

namespace tessaly {

// A failure of the printer or the print spooler: the text names the printer
// and gives the spooler's reason. It reaches the command's entry (RunCommand),
// which shows it in an error box.
class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit PrinterError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// The printing system as the program uses it: the installed printers, the
// current printer (one for the whole run, shared by every kind of printing),
// and one job at a time, drawn as text at positions in device pixels of the
// current printer's page (its printable area). The program uses CupsPrinter;
// tests use RecordingPrinter, or CupsPrinter on a private print spooler.
class Printer {
public:
    virtual ~Printer() = default;

    // The installed printers' names, in the system's order.
    virtual QStringList printerNames() const = 0;
    // The printer that jobs go to; empty when no printer is installed.
    virtual QString printerName() const = 0;
    // Chooses the current printer by name. A name that is not (or no longer)
    // installed is kept: the next job's begin reports it.
    virtual void setPrinterName(const QString &name) = 0;

    // The platform's print dialog (printer and its settings, no page range)
    // and printer setup; true when the operator confirmed. Both may change the
    // current printer and its settings for later jobs.
    virtual bool printDialog(QWidget *parent) = 0;
    virtual bool printerSetupDialog(QWidget *parent) = 0;

    // The title of the next job.
    virtual void setTitle(const QString &title) = 0;
    // Begins a job on page 1 of the current printer. Throws PrinterError when
    // the printer is missing, stopped or refuses jobs; no job is begun then.
    virtual void beginDoc() = 0;
    virtual void newPage() = 0;
    // Hands the job to the spooler. Throws PrinterError when the spooler
    // does not take it; the job is abandoned then. Either way no job is open
    // afterwards.
    virtual void endDoc() = 0;
    // Abandons a begun job: nothing of it is printed. Nothing when none is open.
    virtual void abort() = 0;
    virtual bool printing() const = 0;

    // 1 on a job's first page, one more at each new page.
    virtual int pageNumber() const = 0;
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;

    // The font of the text drawn, kept between jobs (until changed).
    virtual void setFont(const QFont &font, const QColor &color) = 0;
    // Draws text with its top-left corner at (x, y). Nothing is wrapped: what
    // lies beyond the page's edge is cut off there.
    virtual void textOut(int x, int y, const QString &text) = 0;
    virtual int textWidth(const QString &text) const = 0;
    virtual int textHeight(const QString &text) const = 0;
};

// The printer in use: CupsPrinter, made when first needed, until a test
// installs its own.
Printer &ThePrinter();
// Installs a printer (not owned); nullptr goes back to the system's printer.
void SetThePrinter(Printer *printer);

} // namespace tessaly
