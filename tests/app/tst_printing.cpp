/*
 * Drives the print commands of the main form with a recording printer in place of a real one and
 * checks what reached it. A test queues the operator's answer to the print dialog, calls a menu
 * handler, and then reads the recorded jobs, the dialog counts, the messages in the fixture's
 * prompts and the state of the global PrintForm. The answer has to be queued before the command
 * runs, because the dialog is answered inside that call. Two tests use a printer that looks at
 * PrintForm from within textOut(), since the progress window is hidden again by the time the
 * command returns.
 */
#include "app/printform.h"
#include "tests/app/appfixture.h"
#include "tests/support/recordingprinter.h"
#include "tests/support/shownastext.h"

#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QtTest>

#include <memory>

using namespace tessaly;
using namespace tessaly::test;

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each test function, so no recorded job or unused
    // dialog answer carries over to the next one.
    void init();
    void cleanup();

    void printsTheDocumentUnderItsCaption();
    void linesPrintAsTheyStandInTheDocumentFont();
    void nothingPrintsWithoutADocumentOrAfterCancel();
    void emptyDocumentShowsTheDialogAndPrintsNothing();
    void captionThatLooksLikeMarkupIsShownAsItStands();
    void printerErrorIsShownAndTheProgressWindowHidden();
    void printDialogAndPrinterSetupChooseThePrinterOfLaterJobs();
    void progressWindowNamesTheDocumentWhilePrinting();
    void progressWindowIsOnTheScreenWhilePrinting();

private:
    std::unique_ptr<AppFixture> m_app;
    // Nothing hands this printer to the form: constructing it is enough for the print commands to
    // find it. A test that constructs another one later prints to that one instead.
    std::unique_ptr<RecordingPrinter> m_printer;
};

void TestPrinting::init()
{
    m_app = std::make_unique<AppFixture>();
    m_printer = std::make_unique<RecordingPrinter>();
    m_printer->names = {QStringLiteral("Desk"), QStringLiteral("Hall")};
    m_printer->current = QStringLiteral("Desk");
}

void TestPrinting::cleanup()
{
    // Taken down in the reverse order of init(), so the printer goes while the fixture it was made
    // under still exists.
    m_printer.reset();
    m_app.reset();
}

void TestPrinting::printsTheDocumentUnderItsCaption()
{
    m_app->newDocument({"SCROLL   HELLO", "PAUSE 5"});
    // The first value says whether the dialog is accepted, the second names the printer picked in
    // it. An empty name leaves the current printer as it is.
    m_printer->dialogAnswers.push_back({true, {}});
    m_app->form()->Print1Click();

    QCOMPARE(m_printer->printDialogs, 1);
    QCOMPARE(m_printer->jobs.size(), 1);
    const RecordingPrinter::Job &job = m_printer->jobs[0];
    QCOMPARE(job.title, QStringLiteral("QELT - NONAME1.MSG"));
    QVERIFY(job.ended);
    QCOMPARE(job.pages.size(), 1);
    QCOMPARE(job.pages[0][0].text, QStringLiteral("NONAME1.MSG"));
    QCOMPARE(job.pages[0][1].text, QStringLiteral("Page 1"));
    QVERIFY(m_app->prompts.shown.isEmpty());
}

void TestPrinting::linesPrintAsTheyStandInTheDocumentFont()
{
    // An invalid line, a marked one and an 8-bit character print unchanged.
    m_app->newDocument({"SCROLL   CAF\xc9", "ERROR SCROLL", "no block at all"});
    m_printer->dialogAnswers.push_back({true, {}});
    m_app->form()->Print1Click();

    const RecordingPrinter::Page &page = m_printer->jobs.at(0).pages.at(0);
    QStringList printed;
    // Entries 0 and 1 of a page are the caption and the page number, so the document's own lines
    // start at 2.
    for (qsizetype i = 2; i < page.size(); ++i)
        printed << page[i].text;
    // The document's byte 0xC9 has to arrive as U+00C9, which is what Latin-1 makes of it; read as
    // UTF-8 it would be an incomplete sequence.
    QCOMPARE(printed, (QStringList {QStringLiteral("SCROLL   CAF\u00c9"), QStringLiteral("ERROR SCROLL"),
                                    QStringLiteral("no block at all")}));
    QCOMPARE(m_printer->jobs[0].font, m_app->form()->activeDocument()->MDIListBox->font());
    // The font stays the printer's for later jobs, those of the network printers among them.
    QCOMPARE(m_printer->font(), m_app->form()->activeDocument()->MDIListBox->font());
}

void TestPrinting::nothingPrintsWithoutADocumentOrAfterCancel()
{
    // No answer is queued here, because without a document the command must end before it opens
    // the dialog.
    m_app->form()->Print1Click();
    QCOMPARE(m_printer->printDialogs, 0);

    m_app->newDocument({"SCROLL   HELLO"});
    // The operator picks Hall and then cancels, so the choice has to be dropped along with the
    // job: Desk is still the printer afterwards.
    m_printer->dialogAnswers.push_back({false, QStringLiteral("Hall")});
    m_app->form()->Print1Click();
    QCOMPARE(m_printer->printDialogs, 1);
    QVERIFY(m_printer->jobs.isEmpty());
    QCOMPARE(m_printer->printerName(), QStringLiteral("Desk"));
}

void TestPrinting::emptyDocumentShowsTheDialogAndPrintsNothing()
{
    m_app->newDocument({});
    m_printer->dialogAnswers.push_back({true, {}});
    m_app->form()->Print1Click();
    QCOMPARE(m_printer->printDialogs, 1);
    QVERIFY(m_printer->jobs.isEmpty());
    // The progress window gets its caption even though no job is begun for a document without
    // lines.
    QCOMPARE(PrintForm->Label2->text(), QStringLiteral("NONAME1.MSG"));
    QVERIFY(!PrintForm->isVisible());
}

void TestPrinting::captionThatLooksLikeMarkupIsShownAsItStands()
{
    // A QLabel left in its default text format takes tags like these for rich text and would not
    // show them. Its text() would still return the whole string, so the test also checks how the
    // label displays it.
    const QString caption = QStringLiteral("/signs/<h1>LOBBY<br>.MSG");
    m_app->newDocument({"SCROLL   HELLO"})->setWindowTitle(caption);
    m_printer->dialogAnswers.push_back({true, {}});

    m_app->form()->Print1Click();

    QCOMPARE(m_printer->jobs.size(), 1);
    QCOMPARE(PrintForm->Label2->text(), caption);
    QVERIFY(ShowsAsItStands(PrintForm->Label2));
}

void TestPrinting::printerErrorIsShownAndTheProgressWindowHidden()
{
    m_app->newDocument({"SCROLL   HELLO"});
    m_printer->dialogAnswers.push_back({true, {}});
    // The failure comes at the end of the job, after its texts were taken. The job therefore
    // stands in the record, but not marked as ended, and the printer must not be left in the
    // printing state.
    m_printer->failEnd = QStringLiteral("The printer \"Desk\" did not take the job: Destination \"Desk\" is not accepting jobs.");
    m_app->form()->Print1Click();

    QCOMPARE(m_app->prompts.shown.size(), 1);
    QCOMPARE(m_app->prompts.shown[0].icon, OperatorPrompts::Icon::Error);
    QCOMPARE(m_app->prompts.shown[0].text,
             QStringLiteral("The printer \"Desk\" did not take the job: Destination \"Desk\" is not accepting jobs."));
    QVERIFY(!PrintForm->isVisible());
    QVERIFY(!m_printer->printing());
    QVERIFY(!m_printer->jobs[0].ended);
}

void TestPrinting::printDialogAndPrinterSetupChooseThePrinterOfLaterJobs()
{
    m_app->newDocument({"SCROLL   HELLO"});
    m_printer->dialogAnswers.push_back({true, QStringLiteral("Hall")});
    m_app->form()->Print1Click();
    QCOMPARE(m_printer->jobs.at(0).printer, QStringLiteral("Hall"));

    // The setup dialog takes its answer from the same queue as the print dialog. It changes the
    // printer and starts no job, so the count stays at 1.
    m_printer->dialogAnswers.push_back({true, QStringLiteral("Desk")});
    m_app->form()->PrinterSetup1Click();
    QCOMPARE(m_printer->setupDialogs, 1);
    QVERIFY(m_printer->jobs.size() == 1);

    // With no name in the answer, the job must go to Desk, chosen in the setup, and not to Hall,
    // which the first job used.
    m_printer->dialogAnswers.push_back({true, {}});
    m_app->form()->Print1Click();
    QCOMPARE(m_printer->jobs.at(1).printer, QStringLiteral("Desk"));
}

namespace {

// Notes what the progress window shows while the job's texts are drawn.
struct WatchingPrinter : RecordingPrinter {
    void textOut(int x, int y, const QString &text) override
    {
        // A text drawn while the window is hidden is noted too, so that it spoils the comparison
        // instead of going unnoticed.
        seen << (PrintForm->isVisible() ? PrintForm->Label2->text() : QStringLiteral("(hidden)"));
        RecordingPrinter::textOut(x, y, text);
    }
    QStringList seen;
};

} // namespace

void TestPrinting::progressWindowNamesTheDocumentWhilePrinting()
{
    m_app->newDocument({"SCROLL   HELLO"});
    WatchingPrinter printer;
    printer.dialogAnswers.push_back({true, {}});
    m_app->form()->Print1Click();

    // One entry for each text drawn: the caption, the page number and the single line of the
    // document.
    QCOMPARE(printer.seen, QStringList(3, QStringLiteral("NONAME1.MSG")));
    QVERIFY(!PrintForm->isVisible());
    QCOMPARE(PrintForm->windowTitle(), QStringLiteral("Printing..."));
    QCOMPARE(PrintForm->size(), QSize(296, 92));
}

namespace {

// Takes what the screen shows of the progress window when the job's first
// text is drawn.
struct ScreenWatchingPrinter : RecordingPrinter {
    void textOut(int x, int y, const QString &text) override
    {
        // If the window is never visible during the job, the picture stays null and the test's
        // size check fails.
        if (shown.isNull() && PrintForm->isVisible())
            shown = PrintForm->screen()->grabWindow(PrintForm->winId()).toImage();
        RecordingPrinter::textOut(x, y, text);
    }
    QImage shown;
};

} // namespace

// The job is produced without a return to the event loop; the window must
// be on the screen, drawn, all the same (also under a real window system:
// the test runs again under Xvfb).
void TestPrinting::progressWindowIsOnTheScreenWhilePrinting()
{
    m_app->form()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->form()));
    m_app->newDocument({"SCROLL   HELLO"});
    ScreenWatchingPrinter printer;
    printer.dialogAnswers.push_back({true, {}});
    m_app->form()->Print1Click();

    QCOMPARE(printer.shown.size(), QSize(296, 92));
    // The document's name is drawn in its label: there is ink on its ground.
    const QRect label = PrintForm->Label2->geometry();
    // The corner pixel stands for the background, so the text must not reach it; one pixel of
    // another colour then proves that something was drawn. The label's geometry is used on the
    // picture directly, which holds as long as the label sits directly in the window and a picture
    // pixel is a widget pixel.
    const QRgb ground = printer.shown.pixel(label.topLeft());
    bool ink = false;
    for (int y = label.top(); y <= label.bottom() && !ink; ++y) {
        for (int x = label.left(); x <= label.right() && !ink; ++x)
            ink = printer.shown.pixel(x, y) != ground;
    }
    QVERIFY(ink);
    m_app->form()->hide();
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
