/*
 * Prints by painting pages into a PDF in memory and handing the finished PDF to the CUPS spooler
 * as one job. beginDoc() checks the printer and opens the chain of buffer, PDF writer and painter;
 * textOut() and newPage() draw through it; endDoc() closes it and calls submit(). No job exists at
 * the spooler before submit(), so abort() only has to drop the memory. A QPrinter, shared with the
 * dialogs, holds page layout, copies and similar choices and serves for measuring outside a job,
 * but the pages are not painted on it.
 */
#include "platform/cupsprinter.h"

#include "platform/cupslibrary.h"
#include "platform/ui/printersetupdlg.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace tessaly {

namespace {

// Owns an IPP message of libcups.
struct IppDeleter {
    void operator()(ipp_t *ipp) const { Cups().deleteIpp(ipp); }
};
using IppPointer = std::unique_ptr<ipp_t, IppDeleter>;

QString lastCupsError()
{
    // libcups keeps one last error, which the next request replaces, so this has to be read before
    // any further call to the spooler.
    return QString::fromUtf8(Cups().lastErrorString());
}

bool cupsFailed()
{
    // The successful IPP status codes run up to this one, so a request that was granted with some
    // attributes ignored does not count as failed.
    return Cups().lastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
}

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The printer's attributes that say whether it takes a job now, asked of the
// spooler for a printer, then for a class of that name.
IppPointer printerAttributes(const QByteArray &name)
{
    const CupsLibrary &cups = Cups();
    static const char *const kWanted[] = {"printer-state", "printer-state-message", "printer-state-reasons",
                                          "printer-is-accepting-jobs"};
    for (const char *resource : {"/printers/%s", "/classes/%s"}) {
        char uri[HTTP_MAX_URI];
        // The coding flag escapes characters that a URI cannot hold, so a queue named "Office 2"
        // is asked for as /printers/Office%202.
        cups.assembleUriF(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, resource,
                         name.constData());
        ipp_t *request = cups.newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        cups.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      int(std::size(kWanted)), nullptr, kWanted);
        // cupsDoRequest() frees the request whatever the outcome, so only the response needs an
        // owner.
        IppPointer response(cups.doRequest(CUPS_HTTP_DEFAULT, request, "/"));
        if (!cupsFailed())
            return response;
        // Only "not found" is worth a second try as a class. Any other error, such as a spooler
        // that does not answer, ends the search, and the caller finds the reason in
        // lastCupsError().
        if (cups.lastError() != IPP_STATUS_ERROR_NOT_FOUND)
            break;
    }
    return nullptr;
}

// What the spooler says of a printer's state: its message, else its reasons.
QString stateText(ipp_t *attributes)
{
    const CupsLibrary &cups = Cups();
    if (ipp_attribute_t *message = cups.findAttribute(attributes, "printer-state-message", IPP_TAG_TEXT)) {
        const QString text = QString::fromUtf8(cups.getString(message, 0, nullptr)).trimmed();
        if (!text.isEmpty())
            return text;
    }
    // Reached when the message is missing or blank. The keyword "none" is left out, so a list
    // holding nothing else gives "no reason given".
    QStringList reasons;
    if (ipp_attribute_t *attribute = cups.findAttribute(attributes, "printer-state-reasons", IPP_TAG_KEYWORD)) {
        for (int i = 0; i < cups.getCount(attribute); ++i) {
            const QString reason = QString::fromUtf8(cups.getString(attribute, i, nullptr));
            if (reason != QLatin1String("none"))
                reasons << reason;
        }
    }
    return reasons.isEmpty() ? QStringLiteral("no reason given") : reasons.join(QStringLiteral(", "));
}

// The job options that the print dialog sets and the PDF itself does not carry.
struct JobOptions {
    int count = 0;
    cups_option_t *options = nullptr;
    JobOptions() = default;
    // A copy would free the same option array twice.
    JobOptions(const JobOptions &) = delete;
    JobOptions &operator=(const JobOptions &) = delete;
    ~JobOptions() { Cups().freeOptions(count, options); }
    void add(const char *name, const QByteArray &value)
    {
        // cupsAddOption() may move the array and returns the new count, so both are stored at each
        // call. It copies name and value, so a temporary can be passed.
        count = Cups().addOption(name, value.constData(), count, &options);
    }
};

} // namespace

CupsPrinter::CupsPrinter() = default;

CupsPrinter::~CupsPrinter()
{
    // A job still open at this point is discarded, not sent.
    abort();
}

QStringList CupsPrinter::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString CupsPrinter::printerName() const
{
    // Until a name is chosen, the default is looked up at each call, so a changed system default
    // is followed. The result is empty when no printer is installed.
    if (!m_nameChosen) {
        // The system's default printer, else the first one installed.
        QString name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty()) {
            const QStringList names = printerNames();
            if (!names.isEmpty())
                name = names.first();
        }
        return name;
    }
    return m_name;
}

void CupsPrinter::setPrinterName(const QString &name)
{
    m_name = name;
    m_nameChosen = true;
    // The settings (page size, copies ...) are each printer's own; a printer
    // chosen again keeps those made for it.
    if (m_settings && m_settings->printerName() != name)
        m_settings->setPrinterName(name);
}

QPrinter &CupsPrinter::settings() const
{
    // Created at first use with the name valid then; setPrinterName() and beginDoc() bring it up
    // to date later.
    if (!m_settings) {
        m_settings = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_settings->setPrinterName(printerName());
    }
    return *m_settings;
}

bool CupsPrinter::printDialog(QWidget *parent)
{
    QPrinter &printer = settings();
    QPrintDialog dialog(&printer, parent);
    // This replaces the dialog's whole option set, so printing to a file or a page range is not
    // offered; submit() passes on neither.
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Accepting the dialog counts as choosing a printer even if the default was left selected:
    // from here on printerName() no longer follows the system default.
    setPrinterName(printer.printerName());
    return true;
}

bool CupsPrinter::printerSetupDialog(QWidget *parent)
{
    QPrinter &printer = settings();
    PrinterSetupDlg dialog(&printer, printerNames(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    setPrinterName(printer.printerName());
    return true;
}

void CupsPrinter::setTitle(const QString &title)
{
    // Read twice: beginDoc() puts it into the PDF and submit() uses it as the job name, so a title
    // set during a job changes only the job name.
    m_title = title;
}

void CupsPrinter::checkPrinterState() const
{
    const QString name = printerName();
    if (name.isEmpty())
        throw PrinterError(QStringLiteral("No printer is installed."));
    const CupsLibrary &cups = Cups();
    const IppPointer attributes = printerAttributes(name.toUtf8());
    if (!attributes)
        throw PrinterError(QStringLiteral("The printer %1 cannot be used: %2").arg(quoted(name), lastCupsError()));
    // A stopped queue can still accept jobs and would hold them unprinted, so it is refused here
    // before any page is painted.
    if (cups.getInteger(cups.findAttribute(attributes.get(), "printer-state", IPP_TAG_ENUM), 0) == IPP_PSTATE_STOPPED)
        throw PrinterError(QStringLiteral("The printer %1 is stopped: %2").arg(quoted(name), stateText(attributes.get())));
    ipp_attribute_t *accepting = cups.findAttribute(attributes.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    // A printer that does not report this attribute is taken as accepting.
    if (accepting && !cups.getBoolean(accepting, 0))
        throw PrinterError(
            QStringLiteral("The printer %1 does not accept jobs: %2").arg(quoted(name), stateText(attributes.get())));
}

void CupsPrinter::beginDoc()
{
    if (printing())
        throw PrinterError(QStringLiteral("A print job is already in progress."));
    // Runs before anything is created, so an exception from it leaves no job open.
    checkPrinterState();
    QPrinter &printer = settings();
    // The system default may have changed since the QPrinter was created, and its layout and
    // resolution are copied below.
    if (printer.printerName() != printerName())
        printer.setPrinterName(printerName());

    m_pdf.clear();
    // Each object writes into the one before it: painter to writer, writer to buffer, buffer to
    // m_pdf. All have to stay alive until the painter has ended.
    m_buffer = std::make_unique<QBuffer>(&m_pdf);
    m_buffer->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_buffer.get());
    m_writer->setTitle(m_title);
    m_writer->setCreator(QStringLiteral("Tessaly"));
    // Resolution and layout have to be set before the painter begins, as they fix the first page.
    // Taking both from the QPrinter keeps coordinates on the same scale as measurements made
    // before the job.
    m_writer->setResolution(printer.resolution());
    m_writer->setPageLayout(printer.pageLayout());
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get())) {
        // printing() goes by m_painter, which is already set; without this the failed start would
        // count as a job in progress.
        closeJob();
        throw PrinterError(QStringLiteral("The print job for %1 could not be started.").arg(quoted(printerName())));
    }
    m_page = 1;
    // Font and colour may have been set before the job, when there was no painter to take them.
    m_painter->setFont(m_font);
    m_painter->setPen(m_color);
    m_painter->setClipRect(0, 0, pageWidth(), pageHeight());
}

void CupsPrinter::newPage()
{
    if (!printing())
        return;
    m_writer->newPage();
    ++m_page;
    m_painter->setClipRect(0, 0, pageWidth(), pageHeight());
}

void CupsPrinter::endDoc()
{
    if (!printing())
        return;
    // Ending the painter writes the rest of the PDF into the buffer; before that m_pdf is
    // incomplete.
    m_painter->end();
    // closeJob() clears m_pdf, so the bytes are held here for submit().
    const QByteArray pdf = m_pdf;
    // Closed before sending, so that printing() is false even when submit() throws and the next
    // beginDoc() can go ahead.
    closeJob();
    submit(pdf);
}

void CupsPrinter::submit(const QByteArray &pdf) const
{
    // The spooler needs these steps in order: create the job with its options, start the document,
    // write the data, finish the document. Each step can fail and has its own check.
    const CupsLibrary &cups = Cups();
    const QString name = printerName();
    const QByteArray destination = name.toUtf8();
    const QByteArray title = m_title.toUtf8();
    const QPrinter &printer = settings();
    JobOptions options;
    options.add("copies", QByteArray::number(std::max(1, printer.copyCount())));
    // For two copies of a two-page document, collated gives pages 1, 2, 1, 2 and uncollated 1, 1,
    // 2, 2.
    options.add("multiple-document-handling",
                printer.collateCopies() ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
        options.add("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.add("sides", "two-sided-short-edge");
        break;
    // Other duplex modes send no "sides" option, which leaves the choice to the queue's default.
    default:
        break;
    }
    if (printer.colorMode() == QPrinter::GrayScale)
        options.add("print-color-mode", "monochrome");
    // The pages have the size chosen; without this the spooler would fit
    // them to the printer's default paper.
    const QPageSize pageSize = printer.pageLayout().pageSize();
    if (!pageSize.isEquivalentTo(QPrinterInfo(printer).defaultPageSize()) && !pageSize.key().isEmpty())
        options.add("media", pageSize.key().toUtf8());

    const int job = cups.createJob(CUPS_HTTP_DEFAULT, destination.constData(), title.constData(), options.count,
                                  options.options);
    // Zero means that no job was created, so there is nothing to cancel and failed() is not used.
    if (job == 0)
        throw PrinterError(QStringLiteral("The printer %1 did not take the job: %2").arg(quoted(name), lastCupsError()));
    // Cancels the job so that it does not stay in the queue without a complete document. The
    // reason is passed in as an argument because cancelling replaces the last error, and the
    // exception is returned so that the caller throws it.
    auto failed = [&](const QString &reason) {
        cups.cancelJob2(CUPS_HTTP_DEFAULT, destination.constData(), job, 0);
        return PrinterError(QStringLiteral("The printer %1 did not take the job: %2").arg(quoted(name), reason));
    };
    // The final 1 marks this as the job's last document, so the spooler need not wait for another.
    if (cups.startDocument(CUPS_HTTP_DEFAULT, destination.constData(), job, title.constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE)
        throw failed(lastCupsError());
    if (cups.writeRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) != HTTP_STATUS_CONTINUE) {
        // Saved first, because finishing the document replaces the last error. The open request
        // has to be finished before the cancel request goes out.
        const QString reason = lastCupsError();
        cups.finishDocument(CUPS_HTTP_DEFAULT, destination.constData());
        throw failed(reason);
    }
    // The spooler's answer to the whole document arrives here, so a refusal can show up even after
    // all data was written.
    if (cups.finishDocument(CUPS_HTTP_DEFAULT, destination.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        throw failed(lastCupsError());
}

void CupsPrinter::abort()
{
    if (!printing())
        return;
    m_painter->end();
    closeJob();
}

void CupsPrinter::closeJob()
{
    // Taken down in the reverse order of beginDoc(), as each object uses the next one.
    m_painter.reset();
    m_writer.reset();
    m_buffer.reset();
    m_pdf.clear();
    m_pdf.squeeze();
    m_page = 0;
}

bool CupsPrinter::printing() const
{
    return m_painter != nullptr;
}

int CupsPrinter::pageNumber() const
{
    // 0 outside a job, 1 from beginDoc() on, then one more for each newPage().
    return m_page;
}

int CupsPrinter::pageWidth() const
{
    // In device units: those of the PDF during a job, otherwise those of the chosen printer's
    // settings.
    return m_writer ? m_writer->width() : settings().width();
}

int CupsPrinter::pageHeight() const
{
    return m_writer ? m_writer->height() : settings().height();
}

void CupsPrinter::setFont(const QFont &font, const QColor &color)
{
    // Kept in the members as well, for textWidth() and textHeight() and for the next beginDoc().
    m_font = font;
    m_color = color;
    if (m_painter) {
        m_painter->setFont(m_font);
        m_painter->setPen(m_color);
    }
}

void CupsPrinter::textOut(int x, int y, const QString &text)
{
    if (!m_painter)
        return;
    // drawText() takes the baseline while y here is the top of the line: with y 100 and an ascent
    // of 30 the baseline is at 130.
    m_painter->drawText(x, y + m_painter->fontMetrics().ascent(), text);
}

int CupsPrinter::textWidth(const QString &text) const
{
    // Measured against the device that is printed on, since widths at screen resolution would not
    // match the page.
    if (m_writer)
        return QFontMetrics(m_font, m_writer.get()).horizontalAdvance(text);
    return QFontMetrics(m_font, &settings()).horizontalAdvance(text);
}

int CupsPrinter::textHeight(const QString &) const
{
    // The line height depends on the font alone, so the text is ignored and an empty string has
    // the same height.
    if (m_writer)
        return QFontMetrics(m_font, m_writer.get()).height();
    return QFontMetrics(m_font, &settings()).height();
}

} // namespace tessaly
