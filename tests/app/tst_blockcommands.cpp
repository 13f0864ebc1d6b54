/*
 * Drives the main form's block commands on a real document and checks the lines, selection, caret
 * and Modified flag they leave. A test builds the document with documentWith, queues the
 * operator's replies in prompts.dialogs or prompts.answers, and only then triggers the command,
 * because the replies are used up while the command runs. What the program showed is read back
 * afterwards from prompts.shown for messages and prompts.executed for dialogs. Caret and selection
 * are set separately, since some commands go by the one and some by the other.
 */
#include "tests/app/documentlines.h"

#include "app/blockdialog.h"
#include "message/qeltglob.h"
#include "platform/ui/spinfield.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const QString kDeleteQuestion = "Are you sure you wish to delete selected block(s)?";
// kBadLine is expected when a line is first found to be bad, kMarkedLine when the line already
// carries the ERROR mark.
const QString kBadLine = "This Block has an error in it. Please delete and insert a new block.";
const QString kMarkedLine = "This Block previously had an error in it. Please delete and add a new one.";

// The operator's answer to one showing of the block dialog: fill the
// controls, then press OK (or Cancel). Each showing's caption is recorded.
struct BlockOperator {
    QStringList captions;
    QStringList textsShown; // the text the dialog showed when it opened

    // The returned function keeps a pointer to this operator, so the operator must outlive the
    // command that uses it. Caption and text are recorded before fill runs, so they show what the
    // dialog opened with. The result is whatever the click on OK left in the dialog. The cast is
    // unchecked: queue this only for a showing of TBlockDialog.
    std::function<int(QDialog *)> ok(std::function<void(TBlockDialog &)> fill)
    {
        return [this, fill](QDialog *dialog) {
            auto &d = *static_cast<TBlockDialog *>(dialog);
            captions << d.windowTitle();
            textsShown << d.Edit1->text();
            fill(d);
            d.OKBtn->click();
            return d.result();
        };
    }
    std::function<int(QDialog *)> cancel()
    {
        return [this](QDialog *dialog) {
            auto &d = *static_cast<TBlockDialog *>(dialog);
            captions << d.windowTitle();
            textsShown << d.Edit1->text();
            d.CancelBtn->click();
            return d.result();
        };
    }
};

// Sets the type as well as the text, so the outcome does not depend on the type left by an earlier
// showing.
std::function<void(TBlockDialog &)> jump(const QString &text)
{
    return [text](TBlockDialog &d) {
        d.setRadioGroup1ItemIndex(Jump);
        d.Edit1->setText(text);
    };
}

// Leaves the type and the check boxes as the dialog presents them, which is what makes values
// carried over from the previous showing visible.
std::function<void(TBlockDialog &)> typeText(const QString &text)
{
    return [text](TBlockDialog &d) { d.Edit1->setText(text); };
}

} // namespace

class TestBlockCommands : public QObject {
    Q_OBJECT
private slots:
    void addBlockRepeatsUntilCancel();
    void addBlockCancelledAddsNothing();
    void insertBlock_data();
    void insertBlock();
    void insertBlockCancelledChangesNothing();
    void insertBlockRepeatsBeforeTheSameLine();
    void editBlockNeedsOneSelection_data();
    void editBlockNeedsOneSelection();
    void editLinePresetsDialogAndReplacesLine();
    void editLineCancelledChangesNothing();
    void editBadLineMarksItOnce();
    void mouseDoubleClickEditsTheCaretLine_data();
    void mouseDoubleClickEditsTheCaretLine();
    void doubleClickOnEmptyDocumentDoesNothing();
    void deleteBlocks_data();
    void deleteBlocks();
    void preCheck_data();
    void preCheck();
    void preCheckOfEmptyDocumentSaysNothing();
    void commandsWithoutDocumentDoNothing();
};

void TestBlockCommands::addBlockRepeatsUntilCancel()
{
    AppFixture app;
    // Row 0 is both selected and the caret line, to show that adding puts new lines at the end and
    // moves neither.
    TMDIChild *document = documentWith(app, {"Comment \"first\"."}, {0}, 0);
    BlockOperator op;
    app.prompts.dialogs.push_back(op.ok(jump("ONE")));
    // No type is set here: the Jump in the resulting line comes from the first showing, and
    // CheckBox1 adds Wide.
    app.prompts.dialogs.push_back(op.ok([](TBlockDialog &d) {
        d.CheckBox1->setChecked(true);
        d.Edit1->setText("TWO");
    }));
    app.prompts.dialogs.push_back(op.ok(typeText("THREE")));
    // Each OK brings the dialog up again, so a cancel has to end the series.
    app.prompts.dialogs.push_back(op.cancel());
    MainForm->SpeedButton3Click();

    // The type and the check boxes carry over; only the text starts empty.
    QCOMPARE(document->lines(), (Lines{"Comment \"first\".", "Jump \\ONE\\.", "Jump, Wide, \\TWO\\.",
                                       "Jump, Wide, \\THREE\\."}));
    // Four showings are recorded for three new lines, as the cancelled one counts too.
    QCOMPARE(op.captions, QStringList(4, "Add New Block(s)"));
    QCOMPARE(op.textsShown, QStringList(4, ""));
    QVERIFY(document->Modified);
    QCOMPARE(document->selectedRows(), Rows{0});
    QCOMPARE(document->currentLine(), 0);
}

void TestBlockCommands::addBlockCancelledAddsNothing()
{
    AppFixture app;
    TMDIChild *document = documentWith(app, {});
    BlockOperator op;
    app.prompts.dialogs.push_back(op.cancel());
    MainForm->SpeedButton3Click();
    QCOMPARE(document->lineCount(), 0);
    QVERIFY(!document->Modified);
    // Proves that the dialog did come up, so the unchanged document is due to the cancel and not
    // to a command that did nothing.
    QCOMPARE(app.prompts.executed.size(), 1);
}

void TestBlockCommands::insertBlock_data()
{
    QTest::addColumn<Rows>("selected");
    QTest::addColumn<int>("current");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Rows>("selectedAfter");
    QTest::addColumn<int>("currentAfter");

    // The new line goes in at the caret row, and the caret moves down one to stay on its old line.
    // A selection on that same row ends up one line below the caret: with row 0 selected and
    // current, the caret goes to 1 and the selection to 2.
    const Lines abc{"Jump \\A\\.", "Jump \\B\\.", "Jump \\C\\."};
    QTest::newRow("before the first line")
        << Rows{0} << 0 << Lines{"Jump \\NEW\\.", "Jump \\A\\.", "Jump \\B\\.", "Jump \\C\\."} << Rows{2} << 1;
    QTest::newRow("before a middle line")
        << Rows{1} << 1 << Lines{"Jump \\A\\.", "Jump \\NEW\\.", "Jump \\B\\.", "Jump \\C\\."} << Rows{3} << 2;
    // By the same shift the selection would land on row 4, but the four lines end at row 3, so no
    // row is selected.
    QTest::newRow("before the last line leaves nothing selected")
        << Rows{2} << 2 << Lines{"Jump \\A\\.", "Jump \\B\\.", "Jump \\NEW\\.", "Jump \\C\\."} << Rows{} << 3;
    // Row 0 lies above the insertion at row 2, so its selection stays where it is while the caret
    // goes from 2 to 3.
    QTest::newRow("the caret line counts, not the selected one")
        << Rows{0} << 2 << Lines{"Jump \\A\\.", "Jump \\B\\.", "Jump \\NEW\\.", "Jump \\C\\."} << Rows{0} << 3;
}

void TestBlockCommands::insertBlock()
{
    QFETCH(Rows, selected);
    QFETCH(int, current);
    AppFixture app;
    TMDIChild *document = documentWith(app, {"Jump \\A\\.", "Jump \\B\\.", "Jump \\C\\."}, selected, current);
    BlockOperator op;
    app.prompts.dialogs.push_back(op.ok(jump("NEW")));
    MainForm->SpeedButton4Click();
    QTEST(document->lines(), "lines");
    QTEST(document->selectedRows(), "selectedAfter");
    QTEST(document->currentLine(), "currentAfter");
    QVERIFY(document->Modified);
    QCOMPARE(op.captions, QStringList{"Insert New Block"});
}

void TestBlockCommands::insertBlockCancelledChangesNothing()
{
    AppFixture app;
    const Lines lines{"Jump \\A\\.", "Jump \\B\\."};
    TMDIChild *document = documentWith(app, lines, {0, 1}, 1);
    MainForm->SpeedButton4Click(); // two selected lines: nothing is shown
    QVERIFY(app.prompts.executed.isEmpty());
    // One selected line remains, which is what the command accepts. No reply is queued for the
    // dialog, and the showing then counts as cancelled.
    document->setSelected(0, false);
    MainForm->SpeedButton4Click(); // shown once, cancelled
    QCOMPARE(app.prompts.executed.size(), 1);
    QCOMPARE(document->lines(), lines);
    QCOMPARE(document->selectedRows(), Rows{1});
    QVERIFY(!document->Modified);
    QVERIFY(app.prompts.shown.isEmpty());
}

void TestBlockCommands::insertBlockRepeatsBeforeTheSameLine()
{
    AppFixture app;
    TMDIChild *document = documentWith(app, {"Jump \\A\\.", "Jump \\B\\.", "Jump \\C\\."}, {1}, 1);
    BlockOperator op;
    // The first insertion at row 1 leaves the caret on B at row 2 and the selection on C at row 3.
    // That is still a single selection, so the second command runs and inserts at row 2, after N1.
    // B then sits at row 3 and C, still selected, at row 4.
    app.prompts.dialogs.push_back(op.ok(jump("N1")));
    app.prompts.dialogs.push_back(op.ok(jump("N2")));
    MainForm->SpeedButton4Click();
    MainForm->SpeedButton4Click();
    // After a plain click on B, each new block goes directly before B, in order.
    QCOMPARE(document->lines(), (Lines{"Jump \\A\\.", "Jump \\N1\\.", "Jump \\N2\\.", "Jump \\B\\.",
                                       "Jump \\C\\."}));
    QCOMPARE(document->currentLine(), 3);
    QCOMPARE(document->selectedRows(), Rows{4});
}

void TestBlockCommands::editBlockNeedsOneSelection_data()
{
    QTest::addColumn<Rows>("selected");
    // Too few and too many selected lines get the same message; the caret on row 0 does not stand
    // in for a missing selection.
    QTest::newRow("none") << Rows{};
    QTest::newRow("two") << Rows{0, 1};
}

void TestBlockCommands::editBlockNeedsOneSelection()
{
    QFETCH(Rows, selected);
    AppFixture app;
    TMDIChild *document = documentWith(app, {"Jump \\A\\.", "Jump \\B\\."}, selected, 0);
    MainForm->SpeedButton5Click();
    QCOMPARE(app.prompts.shown.size(), 1);
    QCOMPARE(app.prompts.shown[0].icon, OperatorPrompts::Icon::Information);
    QCOMPARE(app.prompts.shown[0].text, QString("Edit requires only 1 Selection."));
    QVERIFY(app.prompts.executed.isEmpty());
    QVERIFY(!document->Modified);
}

void TestBlockCommands::editLinePresetsDialogAndReplacesLine()
{
    AppFixture app;
    TMDIChild *document = documentWith(app, {"Jump \\A\\.", "Pause for 10 seconds.", "Jump \\C\\."}, {1}, 1);
    // The starting values are ones the dialog should not show, so the comparisons below fail if
    // the reply never ran.
    int typeShown = -1;
    int secondsShown = -1;
    QString textShown = "unset";
    BlockOperator op;
    app.prompts.dialogs.push_back(op.ok([&](TBlockDialog &d) {
        typeShown = d.radioGroup1ItemIndex();
        secondsShown = d.SpinEdit2->value();
        textShown = d.Edit1->text();
        // Only the seconds change; the type stays at the Pause preset from the line, so the
        // rewritten line is again a pause.
        d.SpinEdit2->setValue(20);
    }));
    MainForm->SpeedButton5Click();
    QCOMPARE(typeShown, int(Pause));
    QCOMPARE(secondsShown, 10);
    QCOMPARE(textShown, QString());
    QCOMPARE(op.captions, QStringList{"Edit Block"});
    QCOMPARE(document->lines(), (Lines{"Jump \\A\\.", "Pause for 20 seconds.", "Jump \\C\\."}));
    QVERIFY(document->Modified);

    // The double-click edits the caret line the same way.
    document->Modified = false;
    // Moves only the caret: the double-click handler goes by the caret line, while the button used
    // above needs exactly one selected line.
    document->setCurrentLine(2);
    app.prompts.dialogs.push_back(op.ok([&](TBlockDialog &d) {
        textShown = d.Edit1->text();
        // The text stays as preset from the line, so the only difference in the result is the
        // added Centered.
        d.CheckBox3->setChecked(true);
    }));
    document->MDIListBoxDblClick();
    QCOMPARE(textShown, QString("C"));
    QCOMPARE(document->line(2), std::string("Jump, Centered, \\C\\."));
    QVERIFY(document->Modified);
}

void TestBlockCommands::editLineCancelledChangesNothing()
{
    AppFixture app;
    TMDIChild *document = documentWith(app, {"Scroll, Wide, \\A\\."}, {0}, 0);
    BlockOperator op;
    app.prompts.dialogs.push_back(op.cancel());
    document->MDIListBoxDblClick();
    QCOMPARE(op.captions, QStringList{"Edit Block"});
    QCOMPARE(document->line(0), std::string("Scroll, Wide, \\A\\."));
    QVERIFY(!document->Modified);
}

void TestBlockCommands::editBadLineMarksItOnce()
{
    AppFixture app;
    // Row 1 is both caret line and selection, so the double-click and the button further down
    // reach the same line.
    TMDIChild *document = documentWith(app, {"Jump \\A\\.", "Blink X."}, {1}, 1);
    document->MDIListBoxDblClick();
    // The mark is put in front of the old text, which is kept, and unlike in the pre-check it
    // counts as a change to the document.
    QCOMPARE(document->line(1), std::string("ERROR Blink X."));
    QVERIFY(document->Modified);
    QVERIFY(app.prompts.executed.isEmpty());
    QCOMPARE(app.prompts.shown.size(), 1);
    QCOMPARE(app.prompts.shown[0].icon, OperatorPrompts::Icon::Error);
    QCOMPARE(app.prompts.shown[0].text, kBadLine);

    document->Modified = false;
    // The line now starts with ERROR, so it gets the other message, no second mark and no change
    // of Modified.
    MainForm->SpeedButton5Click();
    QCOMPARE(document->line(1), std::string("ERROR Blink X."));
    QVERIFY(!document->Modified);
    QCOMPARE(app.prompts.shown.size(), 2);
    QCOMPARE(app.prompts.shown[1].icon, OperatorPrompts::Icon::Error);
    QCOMPARE(app.prompts.shown[1].text, kMarkedLine);

    // No type is chosen after a bad line, so the next showing chooses Scroll.
    int typeShown = -1;
    // A bare function instead of a BlockOperator, because only the preset type is of interest;
    // returning Rejected ends the adding at once.
    app.prompts.dialogs.push_back([&](QDialog *dialog) {
        typeShown = static_cast<TBlockDialog *>(dialog)->radioGroup1ItemIndex();
        return int(QDialog::Rejected);
    });
    MainForm->SpeedButton3Click();
    QCOMPARE(typeShown, int(Scroll));
}

void TestBlockCommands::mouseDoubleClickEditsTheCaretLine_data()
{
    QTest::addColumn<bool>("onLine");
    QTest::newRow("on the line") << true;
    QTest::newRow("below the last line") << false;
}

void TestBlockCommands::mouseDoubleClickEditsTheCaretLine()
{
    QFETCH(bool, onLine);
    AppFixture app;
    TMDIChild *document = documentWith(app, {"Jump \\A\\.", "Jump \\B\\."}, {1}, 1);
    // The click positions come from the list's layout, so the window has to be on screen before
    // they are computed.
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    auto *list = document->findChild<QListView *>(QStringLiteral("MDIListBox"));
    QVERIFY(list);
    // Row 1 is the caret line, so its centre hits that line, while a point 4 pixels above the
    // bottom of the viewport should be in the empty space under two lines.
    const QPoint where = onLine ? list->visualRect(list->model()->index(1, 0)).center()
                                : QPoint(10, list->viewport()->height() - 4);
    // Guards the second case: if the lines filled the viewport, the point would hit one of them
    // and the test would no longer cover empty space.
    QVERIFY(onLine || !list->indexAt(where).isValid());

    BlockOperator op;
    app.prompts.dialogs.push_back(op.cancel());
    // An operator's double-click: a click, then the second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
    QCOMPARE(op.captions, QStringList{"Edit Block"});
    // B is expected in both cases: a double-click below the last line still edits the caret line.
    QCOMPARE(op.textsShown, QStringList{"B"});
}

void TestBlockCommands::doubleClickOnEmptyDocumentDoesNothing()
{
    AppFixture app;
    TMDIChild *document = documentWith(app, {});
    // With no lines there is no caret line to edit, and the handler must return without a dialog
    // or a message.
    document->MDIListBoxDblClick();
    QVERIFY(app.prompts.executed.isEmpty());
    QVERIFY(app.prompts.shown.isEmpty());
    QVERIFY(!document->Modified);
}

void TestBlockCommands::deleteBlocks_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Rows>("selected");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<Lines>("linesAfter");
    QTest::addColumn<bool>("modified");

    const Lines four{"Jump \\A\\.", "Jump \\B\\.", "Jump \\C\\.", "Jump \\D\\."};
    // The rows are apart on purpose: once row 1 is gone, D moves from row 3 to row 2, so deleting
    // by the original numbers from the top down would miss it.
    QTest::newRow("selected lines go") << four << Rows{1, 3} << true << Lines{"Jump \\A\\.", "Jump \\C\\."} << true;
    QTest::newRow("all lines go") << four << Rows{0, 1, 2, 3} << true << Lines{} << true;
    // Confirming with no selection removes nothing but still sets Modified; the empty document
    // below is the case where a confirmed delete leaves it clear.
    QTest::newRow("nothing selected still counts as a change") << four << Rows{} << true << four << true;
    QTest::newRow("cancelled") << four << Rows{1} << false << four << false;
    QTest::newRow("empty document") << Lines{} << Rows{} << true << Lines{} << false;
}

void TestBlockCommands::deleteBlocks()
{
    QFETCH(Lines, lines);
    QFETCH(Rows, selected);
    QFETCH(bool, confirm);
    AppFixture app;
    // The caret goes to the first selected row. With none selected, -1 makes documentWith leave
    // the caret alone, and front() is not called on an empty vector.
    TMDIChild *document = documentWith(app, lines, selected, selected.empty() ? -1 : selected.front());
    app.prompts.answers.push_back(confirm ? OperatorPrompts::Answer::Ok : OperatorPrompts::Answer::Cancel);
    MainForm->SpeedButton6Click();
    // The question is expected in every row of the table, even with nothing selected or no lines
    // at all.
    QCOMPARE(app.prompts.shown.size(), 1);
    QCOMPARE(app.prompts.shown[0].text, kDeleteQuestion);
    QCOMPARE(app.prompts.shown[0].buttons, OperatorPrompts::Buttons::OkCancel);
    QTEST(document->lines(), "linesAfter");
    QTEST(document->Modified, "modified");
    // A confirmed delete leaves no selection behind, while a cancelled one must keep it exactly,
    // so that the operator can repeat the command.
    if (confirm)
        QCOMPARE(document->selectedCount(), 0);
    else
        QCOMPARE(document->selectedRows(), selected);
}

void TestBlockCommands::preCheck_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Lines>("linesAfter");
    QTest::addColumn<bool>("errors");

    QTest::newRow("all valid") << Lines{"Jump \\A\\.", "Pause for 2 seconds.", "Comment \"c\"."}
                               << Lines{"Jump \\A\\.", "Pause for 2 seconds.", "Comment \"c\"."} << false;
    // A bad line gets the prefix "ERROR " before its text, so the empty line becomes the prefix
    // alone, trailing space included. The line that is already marked stays as it is.
    QTest::newRow("bad line marked, marked line left")
        << Lines{"Jump \\A\\.", "Pause for 11 seconds.", "ERROR Blink X.", ""}
        << Lines{"Jump \\A\\.", "ERROR Pause for 11 seconds.", "ERROR Blink X.", "ERROR "} << true;
    // The mark is recognised in lower case too: the line gets no second prefix, yet it still makes
    // the message count as faulty.
    QTest::newRow("only a marked line") << Lines{"error whatever"} << Lines{"error whatever"} << true;
}

void TestBlockCommands::preCheck()
{
    QFETCH(Lines, lines);
    QFETCH(Lines, linesAfter);
    QFETCH(bool, errors);
    AppFixture app;
    TMDIChild *document = documentWith(app, lines);
    // Twice: the second run finds the same errors and changes no line.
    for (int run = 0; run < 2; ++run) {
        MainForm->PreCheckMessage1Click();
        QCOMPARE(document->lines(), linesAfter);
        // Marking lines here does not count as an edit, so Modified stays clear even in the rows
        // where the first run changed the text.
        QVERIFY(!document->Modified);
        // Each run adds exactly one message, however many bad lines it finds; the table's second
        // row has three.
        QCOMPARE(app.prompts.shown.size(), run + 1);
        const FakePrompts::Shown &shown = app.prompts.shown.back();
        QCOMPARE(shown.buttons, OperatorPrompts::Buttons::Ok);
        if (errors) {
            QCOMPARE(shown.icon, OperatorPrompts::Icon::Error);
            QCOMPARE(shown.text, QString("Message has errors in it."));
        } else {
            QCOMPARE(shown.icon, OperatorPrompts::Icon::Information);
            QCOMPARE(shown.text, QString("Message is free of errors."));
        }
    }
}

void TestBlockCommands::preCheckOfEmptyDocumentSaysNothing()
{
    AppFixture app;
    // With no lines to judge, neither the error message nor the one about being free of errors may
    // appear.
    documentWith(app, {});
    MainForm->PreCheckMessage1Click();
    QVERIFY(app.prompts.shown.isEmpty());
}

void TestBlockCommands::commandsWithoutDocumentDoNothing()
{
    // The fixture creates the forms but opens no document, so each command has to cope without an
    // active one and stay silent, including the delete command, which otherwise asks its question
    // even for an empty document.
    AppFixture app;
    MainForm->SpeedButton3Click();
    MainForm->SpeedButton4Click();
    MainForm->SpeedButton5Click();
    MainForm->SpeedButton6Click();
    MainForm->PreCheckMessage1Click();
    MainForm->PreviewMessage1Click();
    QVERIFY(app.prompts.shown.isEmpty());
    QVERIFY(app.prompts.executed.isEmpty());
}

// These tests create real windows, so they need the main function that sets up a GUI application,
// unlike the block check tests.
QTEST_MAIN(TestBlockCommands)
#include "tst_blockcommands.moc"
