// Printing through the real printer layer to the tests' private print
// spooler, reading back what it received. Skipped when CUPS_SERVER is not set.

#include "app/printdocument.h"
#include "link/pservdlg.h"
#include "platform/cupsprinter.h"
#include "platform/ui/printersetupdlg.h"
#include "tests/support/cupsspool.h"
#include "tests/support/fakeprompts.h"

#include <QComboBox>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace tessaly;
using namespace tessaly::test;

// The spooler's queues are shared by the tests, while init() gives each test its own printer and
// prompts. A test that prints therefore notes a queue's jobs beforehand and judges only what
// jobsSince() adds to them.
class TestCupsPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void installedQueuesAreListedInOrder();
    void printerSetupChoosesThePrinterOnlyWhenConfirmed();
    void printerSetupCancelledAfterPropertiesLeavesThePrinterAsItWas();
    void documentShowsItsCaptionOnEveryPageAndItsLinesInOrder();
    void lastLineFillingItsPageLeavesNoEmptyPage();
    void lineWiderThanThePageIsCutAtItsEdge();
    void signDataPrintsOnEachSelectedPrinterOnly();
    void printerThatTakesNoJobIsReportedWithTheSpoolersReason_data();
    void printerThatTakesNoJobIsReportedWithTheSpoolersReason();

private:
    int linesPerPage() const;
    static QStringList numberedLines(int count);

    std::unique_ptr<FakePrompts> m_prompts;
    std::unique_ptr<CupsPrinter> m_printer;
};

// A skip raised here, before the first test, skips the whole class, so no test needs its own check
// for the spooler.
void TestCupsPrinting::initTestCase()
{
    const QString reason = CupsSpool::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
}

void TestCupsPrinting::init()
{
    m_prompts = std::make_unique<FakePrompts>();
    m_printer = std::make_unique<CupsPrinter>();
    // SetThePrinter() takes a plain pointer; m_printer stays the owner. The dialogs under test are
    // not handed a printer, so this has to happen before one of them prints.
    SetThePrinter(m_printer.get());
}

void TestCupsPrinting::cleanup()
{
    // The registered pointer is withdrawn before the printer is destroyed, so that it never points
    // at a deleted object.
    SetThePrinter(nullptr);
    m_printer.reset();
    m_prompts.reset();
}

QStringList TestCupsPrinting::numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("SCROLL   LINE%1").arg(i, 4, 10, QLatin1Char('0'));
    return lines;
}

// How many lines a page takes by the layout rule, on the printer's own metrics.
int TestCupsPrinting::linesPerPage() const
{
    // The height comes from the font set on the printer at this moment, so a caller must call
    // setFont() with the document's font first.
    const int h = m_printer->textHeight(QStringLiteral("D"));
    int lines = 1;
    // Asks whether one line more would still fit, starting from one line, so the result is at
    // least 1. With h = 100 and a page height of 1000, seven lines need 7 * 110 + 130 = 900 and
    // fit, eight need 1010 and do not: the result is 7.
    while ((lines + 1) * (h + 10) + h + 30 <= m_printer->pageHeight())
        ++lines;
    return lines;
}

void TestCupsPrinting::installedQueuesAreListedInOrder()
{
    // The order matters beyond this test: others select a printer by its row, where row 0 is
    // Tessaly-A and row 2 is Tessaly-C.
    QCOMPARE(m_printer->printerNames(),
             (QStringList {QStringLiteral("Tessaly-A"), QStringLiteral("Tessaly-B"), QStringLiteral("Tessaly-C"),
                           QStringLiteral("Tessaly-Forbidden"), QStringLiteral("Tessaly-Reject"), QStringLiteral("Tessaly-Stopped")}));
}

void TestCupsPrinting::printerSetupChoosesThePrinterOnlyWhenConfirmed()
{
    QPrinter printer;
    printer.setPrinterName(QStringLiteral("Tessaly-A"));
    {
        // The first dialog lives in a block of its own, so it is gone before the second one opens
        // on the same printer.
        PrinterSetupDlg dialog(&printer, m_printer->printerNames());
        QCOMPARE(dialog.PrinterBox->currentText(), QStringLiteral("Tessaly-A"));
        dialog.PrinterBox->setCurrentText(QStringLiteral("Tessaly-C"));
        dialog.CancelBtn->click();
        // The box already showed Tessaly-C when Cancel was pressed; the choice must not have
        // reached the printer.
        QCOMPARE(printer.printerName(), QStringLiteral("Tessaly-A"));
    }
    PrinterSetupDlg dialog(&printer, m_printer->printerNames());
    dialog.PrinterBox->setCurrentText(QStringLiteral("Tessaly-C"));
    dialog.OKBtn->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(printer.printerName(), QStringLiteral("Tessaly-C"));
}

void TestCupsPrinting::printerSetupCancelledAfterPropertiesLeavesThePrinterAsItWas()
{
    QPrinter printer;
    printer.setPrinterName(QStringLiteral("Tessaly-A"));
    // The orientation is set explicitly, so that the landscape set later is surely a change and
    // its undoing can be seen.
    printer.setPageOrientation(QPageLayout::Portrait);
    PrinterSetupDlg dialog(&printer, m_printer->printerNames());
    dialog.PrinterBox->setCurrentText(QStringLiteral("Tessaly-C"));
    // Properties edits the printer chosen in the box; the operator turns
    // its paper and closes the page setup.
    bool propertiesShown = false;
    // The click on Properties returns only when the page setup has closed. The code that looks at
    // that window and closes it is therefore queued beforehand and runs from the page setup's own
    // event loop.
    QTimer::singleShot(0, &dialog, [&] {
        QWidget *pageSetup = QApplication::activeModalWidget();
        // Checked while the page setup is open: by then the printer must already carry the name
        // chosen in the box, though nothing has been confirmed.
        propertiesShown = pageSetup && pageSetup != &dialog && printer.printerName() == QLatin1String("Tessaly-C");
        printer.setPageOrientation(QPageLayout::Landscape);
        if (auto *setup = qobject_cast<QDialog *>(pageSetup))
            setup->done(QDialog::Rejected);
    });
    dialog.PropertiesBtn->click();
    QVERIFY(propertiesShown);
    // Even a rejected page setup leaves the turned paper on the printer, so the Cancel below has
    // both a name and an orientation to undo.
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);

    dialog.CancelBtn->click();

    QCOMPARE(printer.printerName(), QStringLiteral("Tessaly-A"));
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

void TestCupsPrinting::documentShowsItsCaptionOnEveryPageAndItsLinesInOrder()
{
    m_printer->setPrinterName(QStringLiteral("Tessaly-A"));
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    // Set before linesPerPage(), which measures with the printer's current font; PrintDocument()
    // below gets the same font, so both count alike.
    m_printer->setFont(font, Qt::black);
    const int perPage = linesPerPage();
    // Two full pages and three lines on a third. At 7 lines a page that is 17 lines, split 7, 7
    // and 3.
    const int count = 2 * perPage + 3;
    std::vector<std::string> lines;
    for (const QString &line : numberedLines(count))
        lines.push_back(line.toStdString());
    const auto before = CupsSpool::jobs(QStringLiteral("Tessaly-A"));

    PrintDocument(*m_printer, QStringLiteral("SHOP.MSG"), lines, font, Qt::black);

    const auto received = CupsSpool::jobsSince(QStringLiteral("Tessaly-A"), before);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0].title, QStringLiteral("QELT - SHOP.MSG"));
    QCOMPARE(CupsSpool::pdfPages(received[0].document), 3);
    // The text of the pages is separated by form feeds. Reading them with value() below yields an
    // empty string for a page that is not there, so the header check fails instead of an index
    // running out of range.
    const QStringList pages = CupsSpool::pdfText(received[0].document).split(QLatin1Char('\f'));
    // The expected number runs on across the pages, so a line that is lost, repeated or out of
    // order fails at once, also at a page break.
    int next = 1;
    for (int p = 0; p < 3; ++p) {
        const QString page = pages.value(p);
        // Anchored at both ends of a line, so the caption and page number must stand alone on it,
        // with the number of this very page.
        const QRegularExpression header(QStringLiteral("^\\s*SHOP\\.MSG\\s+Page %1\\s*$").arg(p + 1),
                                        QRegularExpression::MultilineOption);
        QVERIFY2(header.match(page).hasMatch(), qPrintable(page));
        const QRegularExpression line(QStringLiteral("SCROLL\\s+LINE(\\d{4})"));
        for (auto it = line.globalMatch(page); it.hasNext();)
            QCOMPARE(it.next().captured(1).toInt(), next++);
    }
    // The counter stands one past the last line found, so this catches lines missing at the end,
    // which the loop cannot notice.
    QCOMPARE(next, count + 1);
    QVERIFY(!m_printer->printing());
}

void TestCupsPrinting::lastLineFillingItsPageLeavesNoEmptyPage()
{
    m_printer->setPrinterName(QStringLiteral("Tessaly-B"));
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    std::vector<std::string> lines;
    for (const QString &line : numberedLines(0))
        lines.push_back(line.toStdString());
    m_printer->setFont(font, Qt::black);
    // Exactly as many lines as fit. A page begun after the last line, rather than before a line
    // that needs it, would show as a second page below.
    for (const QString &line : numberedLines(linesPerPage()))
        lines.push_back(line.toStdString());
    const auto before = CupsSpool::jobs(QStringLiteral("Tessaly-B"));

    PrintDocument(*m_printer, QStringLiteral("FULL.MSG"), lines, font, Qt::black);

    const auto received = CupsSpool::jobsSince(QStringLiteral("Tessaly-B"), before);
    QCOMPARE(received.size(), 1);
    QCOMPARE(CupsSpool::pdfPages(received[0].document), 1);
}

namespace {

// The bands of rows with ink, top to bottom, each with the rightmost column of its ink.
QList<int> rightEdgesOfInkBands(const QImage &image)
{
    // A band is a run of rows that have ink. If the rightmost ink of six rows is at none, 40, 55,
    // 50, none and 30, the result is 55 and 30.
    QList<int> edges;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        int right = -1;
        // Searches from the right and stops at the first dark pixel; right stays -1 for a row
        // without ink.
        for (int x = image.width() - 1; x >= 0 && right < 0; --x) {
            if (qGray(image.pixel(x, y)) < 160)
                right = x;
        }
        if (right >= 0 && !inBand)
            edges << right;
        else if (right >= 0)
            edges.last() = std::max(edges.last(), right);
        inBand = right >= 0;
    }
    return edges;
}

} // namespace

void TestCupsPrinting::lineWiderThanThePageIsCutAtItsEdge()
{
    m_printer->setPrinterName(QStringLiteral("Tessaly-C"));
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    const auto before = CupsSpool::jobs(QStringLiteral("Tessaly-C"));

    PrintDocument(*m_printer, QStringLiteral("WIDE.MSG"), {std::string(400, 'W')}, font, Qt::black);

    const auto received = CupsSpool::jobsSince(QStringLiteral("Tessaly-C"), before);
    QCOMPARE(received.size(), 1);
    // The header and the line, at 600 dots an inch: a blank gap of 5 rows between them.
    const QImage top = CupsSpool::pdfPageImage(received[0].document, 1, 600, 600);
    QVERIFY(!top.isNull());
    const QList<int> edges = rightEdgesOfInkBands(top);
    // Exactly two bands: a long line wrapped onto further rows would add more, and one left out
    // would leave only the header.
    QCOMPARE(edges.size(), 2);
    // "Page 1" ends 2 printer pixels (one here) before the printable edge, its
    // ink a glyph's side bearing sooner; the wide line's ink stops at that
    // edge, not at the paper's.
    QVERIFY2(edges[1] >= edges[0] && edges[1] <= edges[0] + 15,
             qPrintable(QStringLiteral("line ink to %1, header to %2, paper %3 wide").arg(edges[1]).arg(edges[0]).arg(top.width())));
    QVERIFY(edges[1] < top.width() - 20);
}

void TestCupsPrinting::signDataPrintsOnEachSelectedPrinterOnly()
{
    // Tessaly-B is noted too, although it is not selected, to prove that it received nothing.
    const auto beforeA = CupsSpool::jobs(QStringLiteral("Tessaly-A"));
    const auto beforeB = CupsSpool::jobs(QStringLiteral("Tessaly-B"));
    const auto beforeC = CupsSpool::jobs(QStringLiteral("Tessaly-C"));
    // The data below is split into adjacent literals because a hex escape takes in every hex digit
    // that follows: joined, \x12 would swallow ABCD.
    TPServDlg dialog;
    // 12 bytes: a line of eleven and a line of one.
    dialog.Data = "\x04\x07" "000\x12" "ABCD\x1b\xff";
    // The dialog is not shown in this test, so its activation handler is called directly before
    // the list is used.
    dialog.FormActivate();
    dialog.ListBox1->item(0)->setSelected(true);
    dialog.ListBox1->item(2)->setSelected(true);
    dialog.OKBtnClick();

    QVERIFY(m_prompts->shown.isEmpty());
    QVERIFY(CupsSpool::jobsSince(QStringLiteral("Tessaly-B"), beforeB).isEmpty());
    for (const auto &[queue, before] : {std::pair {QStringLiteral("Tessaly-A"), beforeA},
                                        std::pair {QStringLiteral("Tessaly-C"), beforeC}}) {
        const auto received = CupsSpool::jobsSince(queue, before);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0].title, QStringLiteral("QELT - Printer Job"));
        // The lines' page, then the closing empty one.
        QCOMPARE(CupsSpool::pdfPages(received[0].document), 2);
        const QString text = CupsSpool::pdfText(received[0].document);
        QVERIFY2(text.contains(QStringLiteral("*04*07*30*30*30*12*41*42*43*44*1;")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("*??")), qPrintable(text));
        QVERIFY2(QRegularExpression(QStringLiteral("TOP FORM\\s+Page 1")).match(text).hasMatch(), qPrintable(text));
    }
    // The jobs go through the one registered printer, which is left on the last queue used.
    QCOMPARE(m_printer->printerName(), QStringLiteral("Tessaly-C"));
}

// The reason is the part of the message that must come from the spooler. With removeFirst the test
// creates the queue itself and deletes it once it has been selected.
void TestCupsPrinting::printerThatTakesNoJobIsReportedWithTheSpoolersReason_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<bool>("removeFirst");
    QTest::addColumn<QString>("reason");

    QTest::newRow("refusing jobs") << QStringLiteral("Tessaly-Reject") << false
                                   << QStringLiteral("Out of order for the test");
    QTest::newRow("stopped") << QStringLiteral("Tessaly-Stopped") << false << QStringLiteral("Out of paper for the test");
    QTest::newRow("refusing the job handed to it") << QStringLiteral("Tessaly-Forbidden") << false
                                                   << QStringLiteral("did not take the job: Forbidden");
    QTest::newRow("removed") << QStringLiteral("Tessaly-Removed") << true
                             << QStringLiteral("The printer or class does not exist.");
}

void TestCupsPrinting::printerThatTakesNoJobIsReportedWithTheSpoolersReason()
{
    QFETCH(QString, queue);
    QFETCH(bool, removeFirst);
    QFETCH(QString, reason);
    if (removeFirst) {
        // The queue must exist while the dialog lists the printers, or there would be no row to
        // select.
        QVERIFY(CupsSpool::run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"),
                                                            QStringLiteral("-v"), QStringLiteral("file:///dev/null"),
                                                            QStringLiteral("-m"), QStringLiteral("raw")}));
    }
    TPServDlg dialog;
    dialog.Data = "\x04\x07" "000";
    dialog.show();
    // The list's rows follow the order of printerNames(), so the index found there serves as the
    // row.
    const int row = int(m_printer->printerNames().indexOf(queue));
    QVERIFY(row >= 0);
    dialog.ListBox1->item(row)->setSelected(true);
    // Taken before the queue is deleted below, while it can still be asked for its jobs.
    const auto before = CupsSpool::jobs(queue);
    if (removeFirst)
        QVERIFY(CupsSpool::run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}));

    dialog.OKBtn->click();

    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].icon, OperatorPrompts::Icon::Error);
    const QString shown = m_prompts->shown[0].text;
    QVERIFY2(shown.contains(QLatin1Char('"') + queue + QLatin1Char('"')), qPrintable(shown));
    QVERIFY2(shown.contains(reason), qPrintable(shown));
    // The dialog stays open after a failure, so the operator can pick another printer, as the end
    // of this test does.
    QVERIFY(dialog.isVisible());
    QVERIFY(!m_printer->printing());
    if (!removeFirst)
        QVERIFY(CupsSpool::jobsSince(queue, before).isEmpty());

    // The failed job is not left open: the next one, on a printer that works, is taken.
    const auto beforeA = CupsSpool::jobs(QStringLiteral("Tessaly-A"));
    // Without this the failing queue would stay selected and be tried again along with Tessaly-A.
    dialog.ListBox1->clearSelection();
    dialog.ListBox1->item(0)->setSelected(true);
    dialog.OKBtn->click();
    // Still the one message from before: the second attempt reported nothing.
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(CupsSpool::jobsSince(QStringLiteral("Tessaly-A"), beforeA).size(), 1);
}

QTEST_MAIN(TestCupsPrinting)
#include "tst_cupsprinting.moc"
