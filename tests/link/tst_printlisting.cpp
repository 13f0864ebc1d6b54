/*
 * Checks how a listing is split into printed pages, and how raw bytes become printable lines,
 * against a recording printer that keeps jobs, pages and text positions in memory. The rows of a
 * _data slot feed the slot of the same name, which prints and then reads the recorded job back.
 * The layout tests build a Listing and call PrintListing directly; the last ones turn bytes into
 * text with PServLines and pass that to PServPrintOn, which prints one job per named printer.
 * Tests share no state, as a printer is local to the slot that uses it.
 */
#include "link/printlisting.h"
#include "link/pservlines.h"
#include "tests/support/recordingprinter.h"

#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

using PageLines = QList<int>;

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it runs first to supply the rows for its namesake, so the two names must stay in
// step.
class TestPrintListing : public QObject {
    Q_OBJECT
private slots:
    void linesFillPagesBelowTheirHeaders_data();
    void linesFillPagesBelowTheirHeaders();
    void headerCentresTheTitleAndEndsThePageNumberTwoPixelsShort_data();
    void headerCentresTheTitleAndEndsThePageNumberTwoPixelsShort();
    void noLinesBeginsNoJob();
    void printerErrorAbandonsTheJobAndTheNextOneBegins_data();
    void printerErrorAbandonsTheJobAndTheNextOneBegins();

    void renderingCarriesEveryByteInThreeCharacters_data();
    void renderingCarriesEveryByteInThreeCharacters();
    void networkJobsGoToEachPrinterInOrder();
};

namespace {

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines;
}

} // namespace

// Page height P, text height 20: the k-th line of a page stands at
// (k + 1) * 30, and the page ends after it once (k + 2) * 30 + 50 > P.
void TestPrintListing::linesFillPagesBelowTheirHeaders_data()
{
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<bool>("closingPageBreak");
    // One entry per expected page. A 0 stands for a page without any text, header included.
    QTest::addColumn<PageLines>("linesPerPage");

    QTest::newRow("one line") << 200 << 1 << false << PageLines {1};
    // After the fourth line (k = 3) 5 * 30 + 50 = 200 is not above 200, so the page goes on; after
    // the fifth, 230 is.
    QTest::newRow("a page of 200 takes five") << 200 << 6 << false << PageLines {5, 1};
    // One pixel less and the fourth line already ends the page, since 200 > 199.
    QTest::newRow("a page of 199 takes four") << 199 << 6 << false << PageLines {4, 2};
    // The greatest height that still takes five: 230 > 229 after the fifth line.
    QTest::newRow("a page of 229 takes five") << 229 << 6 << false << PageLines {5, 1};
    QTest::newRow("pages 1, 2, 3") << 200 << 11 << false << PageLines {5, 5, 1};
    // A filled page opens the next one only when another line follows.
    QTest::newRow("last line fills its page: no empty page") << 200 << 10 << false << PageLines {5, 5};
    // Even the first line ends its page, as 2 * 30 + 50 = 110 > 100. A page still takes one line,
    // so the listing always advances.
    QTest::newRow("a page too small for two takes one") << 100 << 3 << false << PageLines {1, 1, 1};
    QTest::newRow("closing break: one empty page") << 200 << 6 << true << PageLines {5, 1, 0};
    // Here the end of the filled page and the closing break count separately, so five lines give
    // three pages.
    QTest::newRow("closing break after a filled page: two") << 200 << 5 << true << PageLines {5, 0, 0};
}

void TestPrintListing::linesFillPagesBelowTheirHeaders()
{
    QFETCH(int, pageHeight);
    QFETCH(int, lineCount);
    QFETCH(bool, closingPageBreak);
    QFETCH(PageLines, linesPerPage);

    RecordingPrinter printer;
    printer.height = pageHeight;
    // The multiples of 30 expected below hold for this text height only.
    printer.lineHeight = 20;
    Listing listing {QStringLiteral("job"), QStringLiteral("TITLE"), numberedLines(lineCount), closingPageBreak};
    PrintListing(printer, listing);

    QCOMPARE(printer.jobs.size(), 1);
    const RecordingPrinter::Job &job = printer.jobs[0];
    QVERIFY(job.ended);
    QCOMPARE(job.title, QStringLiteral("job"));
    // A failed QCOMPARE leaves the function, so the page indexes below stay within both lists.
    QCOMPARE(job.pages.size(), linesPerPage.size());
    // Runs on across pages: the line numbers do not restart with each page.
    int next = 0;
    for (int p = 0; p < job.pages.size(); ++p) {
        const RecordingPrinter::Page &page = job.pages[p];
        if (linesPerPage[p] == 0) {
            QVERIFY2(page.isEmpty(), qPrintable(QStringLiteral("page %1").arg(p + 1)));
            continue;
        }
        // The title and the page number are recorded ahead of the page's lines, which therefore
        // start at index 2.
        QCOMPARE(page.size(), 2 + linesPerPage[p]);
        QCOMPARE(page[0].text, QStringLiteral("TITLE"));
        QCOMPARE(page[0].y, 0);
        QCOMPARE(page[1].text, QStringLiteral("Page %1").arg(p + 1));
        QCOMPARE(page[1].y, 0);
        for (int k = 0; k < linesPerPage[p]; ++k) {
            const RecordingPrinter::Text expected {0, (k + 1) * 30, QStringLiteral("line %1").arg(next++)};
            QCOMPARE(page[2 + k], expected);
        }
    }
    // No line was dropped or printed twice at a page boundary.
    QCOMPARE(next, lineCount);
}

void TestPrintListing::headerCentresTheTitleAndEndsThePageNumberTwoPixelsShort_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("charWidth");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("titleX");
    QTest::addColumn<int>("pageNumberX");

    // "Page 1" is six characters wide.
    QTest::newRow("even widths") << 1000 << 10 << QStringLiteral("TOP FORM") << 460 << 938;
    // The title is 11 * 9 = 99 wide, and (1001 - 99) / 2 = 451; halving each width first gives 500
    // - 49, the same. The page number starts at 1001 - 54 - 2 = 945.
    QTest::newRow("odd widths truncate") << 1001 << 9 << QStringLiteral("NONAME1.MSG") << 451 << 945;
    // Positions may be negative: (50 - 100) / 2 = -25 and 50 - 60 - 2 = -12. Nothing is clamped to
    // the left edge.
    QTest::newRow("title wider than the page") << 50 << 10 << QStringLiteral("ABCDEFGHIJ") << -25 << -12;
}

void TestPrintListing::headerCentresTheTitleAndEndsThePageNumberTwoPixelsShort()
{
    QFETCH(int, pageWidth);
    QFETCH(int, charWidth);
    QFETCH(QString, title);
    QFETCH(int, titleX);
    QFETCH(int, pageNumberX);

    RecordingPrinter printer;
    printer.width = pageWidth;
    printer.charWidth = charWidth;
    PrintListing(printer, {QStringLiteral("job"), title, {QStringLiteral("x")}, false});

    const RecordingPrinter::Page &page = printer.jobs.at(0).pages.at(0);
    QCOMPARE(page[0], (RecordingPrinter::Text {titleX, 0, title}));
    QCOMPARE(page[1], (RecordingPrinter::Text {pageNumberX, 0, QStringLiteral("Page 1")}));
}

void TestPrintListing::noLinesBeginsNoJob()
{
    RecordingPrinter printer;
    // The closing page break is asked for, yet without lines it does not start a job either.
    PrintListing(printer, {QStringLiteral("job"), QStringLiteral("TITLE"), {}, true});
    QVERIFY(printer.jobs.isEmpty());
}

void TestPrintListing::printerErrorAbandonsTheJobAndTheNextOneBegins_data()
{
    QTest::addColumn<QString>("failingStep");
    QTest::newRow("begin") << QStringLiteral("begin");
    QTest::newRow("new page") << QStringLiteral("newPage");
    QTest::newRow("end") << QStringLiteral("end");
}

void TestPrintListing::printerErrorAbandonsTheJobAndTheNextOneBegins()
{
    QFETCH(QString, failingStep);
    RecordingPrinter printer;
    printer.height = 200;
    const QString reason = QStringLiteral("The printer \"A\" is stopped: paused");
    if (failingStep == QLatin1String("begin"))
        printer.failBegin = reason;
    else if (failingStep == QLatin1String("newPage"))
        printer.failNewPage = reason;
    else
        printer.failEnd = reason;
    // Twelve lines need three pages, so the run does reach the new page step.
    const Listing listing {QStringLiteral("job"), QStringLiteral("TITLE"), numberedLines(12), false};

    QVERIFY_THROWS_EXCEPTION(PrinterError, PrintListing(printer, listing));
    QVERIFY(!printer.printing());
    // Also holds when the failing step left no job recorded.
    for (const RecordingPrinter::Job &job : printer.jobs) {
        QVERIFY(job.abandoned);
        QVERIFY(!job.ended);
    }

    // The failure text is not cleared here: the printer drops it after one use, so the same
    // listing now prints whole.
    PrintListing(printer, listing);
    QVERIFY(printer.jobs.last().ended);
    QCOMPARE(printer.jobs.last().pages.size(), 3);
}

void TestPrintListing::renderingCarriesEveryByteInThreeCharacters_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("no byte") << QByteArray() << QStringList();
    QTest::newRow("control bytes and 255") << QByteArray("\x04\x07\x1b\xff", 4)
                                           << QStringList {QStringLiteral("*04*07*1;*??")};
    // A full line is 11 * 3 = 33 characters long.
    QTest::newRow("eleven bytes: one full line")
        << QByteArray("ABCDEFGHIJK") << QStringList {QStringLiteral("*41*42*43*44*45*46*47*48*49*4:*4;")};
    QTest::newRow("twelve bytes: a second line of one")
        << QByteArray("ABCDEFGHIJK\x10")
        << QStringList {QStringLiteral("*41*42*43*44*45*46*47*48*49*4:*4;"), QStringLiteral("*10")};
    QTest::newRow("digits 9 to 15") << QByteArray("\x9a\xbc\xdf\x01") << QStringList {QStringLiteral("*9:*;<*=?*01")};
}

void TestPrintListing::renderingCarriesEveryByteInThreeCharacters()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, lines);
    // Only a pointer is passed, so the data ends at its first zero byte and no row may contain
    // one.
    QCOMPARE(PServLines(data.constData()), lines);
}

void TestPrintListing::networkJobsGoToEachPrinterInOrder()
{
    RecordingPrinter printer;
    printer.names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    printer.current = QStringLiteral("B");
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, \x07
    // would swallow 0001AB.
    const QStringList lines = PServLines("\x04\x07" "0001AB");

    // This order differs from that of the printer's own names, so it shows that the caller's list
    // decides.
    PServPrintOn(printer, {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}, lines);

    QCOMPARE(printer.jobs.size(), 3);
    const QStringList expectedOrder {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")};
    for (int i = 0; i < 3; ++i) {
        const RecordingPrinter::Job &job = printer.jobs[i];
        QCOMPARE(job.printer, expectedOrder[i]);
        QCOMPARE(job.title, QStringLiteral("QELT - Printer Job"));
        QVERIFY(job.ended);
        QCOMPARE(job.pages.size(), 2);
        QCOMPARE(job.pages[0][0].text, QStringLiteral("TOP FORM"));
        QCOMPARE(job.pages[0][2].text, QStringLiteral("*04*07*30*30*30*31*41*42"));
        // The job ends with a closing page break, which leaves a last page without text.
        QVERIFY(job.pages[1].isEmpty());
    }
    QCOMPARE(printer.printerName(), QStringLiteral("B"));
}

QTEST_MAIN(TestPrintListing)
#include "tst_printlisting.moc"
