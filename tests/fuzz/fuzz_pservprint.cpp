// The network printers' rendering and page layout on arbitrary sign data and
// page sizes: the rendering must carry every byte back unchanged, and the
// pages must hold every line once, in order, h + 10 apart below a header,
// and end with the closing empty page.
#include "link/pservlines.h"
#include "platform/printer.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tessaly;

namespace {

// Counts what a job draws; every text is 7 pixels a character.
class CountingPrinter : public Printer {
public:
    struct Text {
        int page;
        int y;
        QString text;
    };
    int height = 100;
    int lineHeight = 10;
    QList<Text> texts;
    int pages = 0;
    bool open = false;

    QStringList printerNames() const override { return {QStringLiteral("P")}; }
    QString printerName() const override { return QStringLiteral("P"); }
    void setPrinterName(const QString &) override {}
    bool printDialog(QWidget *) override { return false; }
    bool printerSetupDialog(QWidget *) override { return false; }
    void setTitle(const QString &) override {}
    void beginDoc() override
    {
        if (open)
            std::abort();
        open = true;
        pages = 1;
    }
    void newPage() override { ++pages; }
    void endDoc() override { open = false; }
    void abort() override { open = false; }
    bool printing() const override { return open; }
    int pageNumber() const override { return pages; }
    int pageWidth() const override { return 600; }
    int pageHeight() const override { return height; }
    void setFont(const QFont &, const QColor &) override {}
    void textOut(int, int y, const QString &text) override { texts.append({pages, y, text}); }
    int textWidth(const QString &text) const override { return int(text.size()) * 7; }
    int textHeight(const QString &) const override { return lineHeight; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    CountingPrinter printer;
    printer.height = (data[0] << 8 | data[1]) % 4000;
    printer.lineHeight = 1 + data[2] % 64;
    const QByteArray signData(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));

    const QStringList lines = PServLines(signData.constData());
    const QByteArray bytes = QByteArray(signData.constData()); // up to the first zero
    if (lines.size() != (bytes.size() + 10) / 11)
        std::abort();
    QByteArray decoded;
    for (const QString &line : lines) {
        if (line.size() % 3 != 0 || line.size() > 33 || line.isEmpty())
            std::abort();
        for (qsizetype i = 0; i < line.size(); i += 3) {
            const int high = line[i + 1].unicode() - 48;
            const int low = line[i + 2].unicode() - 48;
            if (line[i] != QLatin1Char('*') || high < 0 || high > 15 || low < 0 || low > 15)
                std::abort();
            decoded.append(char(high * 16 + low));
        }
    }
    if (decoded != bytes)
        std::abort();

    PServPrintJob(printer, lines);
    if (printer.open)
        std::abort();
    if (lines.isEmpty()) {
        if (!printer.texts.isEmpty())
            std::abort();
        return 0;
    }
    const int step = printer.lineHeight + 10;
    qsizetype next = 0;
    int lastPage = 0;
    int y = 0;
    for (const CountingPrinter::Text &text : printer.texts) {
        if (text.y == 0)
            continue; // the header
        if (text.page != lastPage) {
            lastPage = text.page;
            y = step;
        }
        if (text.y != y || text.text != lines[next])
            std::abort();
        ++next;
        y += step;
    }
    // Every line once, and the closing page empty.
    if (next != lines.size() || lastPage >= printer.pages)
        std::abort();
    return 0;
}
