/*
 * Drives the network printer dialog through its list, its buttons and the keyboard, and reads the
 * outcome from a recording printer and scripted prompts. Before each test, init builds all three
 * afresh, gives the dialog its data and activates it, which fills the printer list and renders the
 * data into Lines. A test then selects rows and prints, by clicking the button or calling its
 * handler. The dialog is handed neither the printer nor the prompts, so both must exist before it
 * is used.
 */
#include "link/pservdlg.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/keyboarduser.h"
#include "tests/support/recordingprinter.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace tessaly;
using namespace tessaly::test;

class TestPServDlg : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showingListsThePrintersWithNothingSelected();
    void dialogCannotBeResized();
    void printsOnTheSelectedPrintersInListOrderAndStaysOpen();
    void printingTwicePrintsTheSameLines();
    void nothingSelectedPrintsNothing();
    void printerErrorIsShownAndTheDialogCanPrintAgain();
    void lastPrinterPrintedToStaysCurrentAfterClosing();
    void dataWithNoBytePrintsNothing();
    void returnHeldPrintsOnce_data();
    void returnHeldPrintsOnce();

private:
    // Adds rows to the selection and leaves those already selected. A row must exist in the list,
    // as item() gives null for others.
    void select(std::initializer_list<int> rows);

    std::unique_ptr<FakePrompts> m_prompts;
    std::unique_ptr<RecordingPrinter> m_printer;
    std::unique_ptr<TPServDlg> m_dialog;
};

void TestPServDlg::init()
{
    m_prompts = std::make_unique<FakePrompts>();
    m_printer = std::make_unique<RecordingPrinter>();
    m_printer->names = {QStringLiteral("Hall"), QStringLiteral("Office"), QStringLiteral("Yard")};
    m_printer->current = QStringLiteral("Office");
    m_dialog = std::make_unique<TPServDlg>();
    // Ten bytes, so they fit on one line of at most eleven. The split literal keeps the digits out
    // of the \x07 escape.
    m_dialog->Data = "\x04\x07" "00012ABC";
    // Called directly, so tests that never show the dialog still have a filled list and rendered
    // lines.
    m_dialog->FormActivate();
}

void TestPServDlg::cleanup()
{
    // Taken down in the reverse order of init, so the printer and the prompts outlive the dialog
    // that uses them.
    m_dialog.reset();
    m_printer.reset();
    m_prompts.reset();
}

void TestPServDlg::select(std::initializer_list<int> rows)
{
    for (int row : rows)
        m_dialog->ListBox1->item(row)->setSelected(true);
}

void TestPServDlg::showingListsThePrintersWithNothingSelected()
{
    QStringList listed;
    for (int row = 0; row < m_dialog->ListBox1->count(); ++row)
        listed << m_dialog->ListBox1->item(row)->text();
    QCOMPARE(listed, m_printer->names);
    QVERIFY(m_dialog->ListBox1->selectedItems().isEmpty());
    QCOMPARE(m_dialog->ListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
    // The default button is what Return presses while the focus is in the list.
    QVERIFY(m_dialog->OKBtn->isDefault());
    QCOMPARE(m_dialog->Lines, QStringList {QStringLiteral("*04*07*30*30*30*31*32*41*42*43")});
}

void TestPServDlg::dialogCannotBeResized()
{
    m_dialog->show();
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Send Through Network Printer..."));
    // Equal minimum and maximum sizes leave the window no room to change.
    QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
}

void TestPServDlg::printsOnTheSelectedPrintersInListOrderAndStaysOpen()
{
    m_dialog->show();
    // Yard is selected first, Hall second: the list's order decides.
    select({2, 0});
    m_dialog->OKBtn->click();

    QCOMPARE(m_printer->jobs.size(), 2);
    QCOMPARE(m_printer->jobs[0].printer, QStringLiteral("Hall"));
    QCOMPARE(m_printer->jobs[1].printer, QStringLiteral("Yard"));
    for (const RecordingPrinter::Job &job : m_printer->jobs) {
        QCOMPARE(job.title, QStringLiteral("QELT - Printer Job"));
        // Index 2 is the first data line, after the title and the page number.
        QCOMPARE(job.pages[0][2].text, QStringLiteral("*04*07*30*30*30*31*32*41*42*43"));
        QVERIFY(job.pages.last().isEmpty());
    }
    // Printing does not close the dialog, so the operator can print again or choose other
    // printers.
    QVERIFY(m_dialog->isVisible());
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestPServDlg::printingTwicePrintsTheSameLines()
{
    select({1});
    m_dialog->OKBtnClick();
    m_dialog->OKBtnClick();
    QCOMPARE(m_printer->jobs.size(), 2);
    // Printing leaves Lines and the selection as they were, and page numbers start again at 1 with
    // each job.
    QCOMPARE(m_printer->jobs[1].pages, m_printer->jobs[0].pages);
}

void TestPServDlg::nothingSelectedPrintsNothing()
{
    m_dialog->OKBtnClick();
    QVERIFY(m_printer->jobs.isEmpty());
    // Without a selection the current printer is not switched either.
    QCOMPARE(m_printer->printerName(), QStringLiteral("Office"));
}

void TestPServDlg::printerErrorIsShownAndTheDialogCanPrintAgain()
{
    m_dialog->show();
    select({0});
    // Fails at the end of the job, after its pages were drawn, and only once: the second click
    // below succeeds without a reset.
    m_printer->failEnd = QStringLiteral("The printer \"Hall\" did not take the job: not accepting jobs");
    m_dialog->OKBtn->click();

    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].icon, OperatorPrompts::Icon::Error);
    // The operator reads the printer's own reason, with nothing added.
    QCOMPARE(m_prompts->shown[0].text, QStringLiteral("The printer \"Hall\" did not take the job: not accepting jobs"));
    QVERIFY(m_dialog->isVisible());
    // A job left open here would stand in the way of the next click.
    QVERIFY(!m_printer->printing());

    m_dialog->OKBtn->click();
    QVERIFY(m_printer->jobs.last().ended);
}

void TestPServDlg::lastPrinterPrintedToStaysCurrentAfterClosing()
{
    m_dialog->show();
    select({0, 2});
    m_dialog->OKBtnClick();
    m_dialog->CancelBtn->click();
    QVERIFY(!m_dialog->isVisible());
    // Closing drops the rendered lines; the next activation has to render them again from Data.
    QVERIFY(m_dialog->Lines.isEmpty());
    // Office was current at the start and is not restored: Yard, the last one printed to, stays.
    QCOMPARE(m_printer->printerName(), QStringLiteral("Yard"));
}

void TestPServDlg::dataWithNoBytePrintsNothing()
{
    m_dialog->Data = "";
    // Activating again renders the new Data, replacing the lines made in init.
    m_dialog->FormActivate();
    select({0});
    m_dialog->OKBtnClick();
    // A printer is selected, but an empty text renders to no lines, and a listing without lines
    // begins no job.
    QVERIFY(m_printer->jobs.isEmpty());
}

void TestPServDlg::returnHeldPrintsOnce_data()
{
    QTest::addColumn<bool>("onTheButton"); // false: in the printer list
    QTest::newRow("in the printer list") << false;
    QTest::newRow("on the Print button") << true;
}

// The dialog stays open after a print: a Return held a moment too long
// prints one job on each chosen printer, not one per repeat of the key.
void TestPServDlg::returnHeldPrintsOnce()
{
    QFETCH(bool, onTheButton);
    KeyboardUser user(m_dialog.get());
    // Keys reach the dialog only while its window is active; otherwise the count below would say
    // nothing about repeats.
    QVERIFY(user.isActive());
    select({1});
    if (onTheButton)
        QVERIFY(user.tabTo(m_dialog->OKBtn));
    else
        m_dialog->ListBox1->setFocus();

    // From the list, Return reaches the Print button as the dialog's default; with the focus on
    // the button it arrives directly. Repeats must be ignored on both ways.
    user.hold(Qt::Key_Return, 8);

    QCOMPARE(m_printer->jobs.size(), 1);
    QCOMPARE(m_printer->jobs[0].printer, QStringLiteral("Office"));
    QVERIFY(m_dialog->isVisible());
}

QTEST_MAIN(TestPServDlg)
#include "tst_pservdlg.moc"
