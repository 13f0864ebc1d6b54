#pragma once

#include "platform/printer.h"

#include <QByteArray>

#include <memory>

class QBuffer;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace tessaly {

// The printers of the system's print spooler (CUPS; CUPS_SERVER chooses
// which). A job's pages are drawn with Qt into a PDF in memory, on the
// current printer's page layout and resolution, and handed to the spooler
// with libcups at the end, so that a printer that is missing, stopped or
// refusing jobs, or a job that the spooler refuses, is reported with the
// spooler's reason rather than lost.
class CupsPrinter : public Printer {
public:
    CupsPrinter();
    ~CupsPrinter() override;

    QStringList printerNames() const override;
    QString printerName() const override;
    void setPrinterName(const QString &name) override;

    bool printDialog(QWidget *parent) override;
    bool printerSetupDialog(QWidget *parent) override;

    void setTitle(const QString &title) override;
    void beginDoc() override;
    void newPage() override;
    void endDoc() override;
    void abort() override;
    bool printing() const override;

    int pageNumber() const override;
    int pageWidth() const override;
    int pageHeight() const override;

    void setFont(const QFont &font, const QColor &color) override;
    void textOut(int x, int y, const QString &text) override;
    int textWidth(const QString &text) const override;
    int textHeight(const QString &text) const override;

private:
    // The current printer's settings (page size, copies ...), made when first needed.
    QPrinter &settings() const;
    // Throws PrinterError unless the spooler knows the printer and it takes jobs now.
    void checkPrinterState() const;
    // Hands the finished PDF to the spooler; throws PrinterError when it is not taken.
    void submit(const QByteArray &pdf) const;
    void closeJob();

    QString m_name;
    bool m_nameChosen = false;
    QString m_title;
    QFont m_font;
    QColor m_color = Qt::black;
    mutable std::unique_ptr<QPrinter> m_settings;

    // The open job.
    QByteArray m_pdf;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    int m_page = 0;
};

} // namespace tessaly
