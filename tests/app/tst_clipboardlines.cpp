/*
 * Checks how clipboard text is cut into block lines, and how the main form's Copy, Cut, Paste and
 * Paste Add move lines between documents and the clipboard. Apart from the split test, each test
 * creates an AppFixture, builds a document with documentWith() from lines, selected rows and a
 * caret row, calls a click handler and reads back lines, selection, caret and the Modified mark.
 * The handlers act on the document built last. The clipboard outlives a single test, so each test
 * that reads it fills or empties it first.
 */
#include "tests/app/documentlines.h"

#include "app/clipboardlines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const QString kNoText = "There is no text on the Clipboard";

// Latin-1 maps each byte to the character of the same code, so byte strings with high characters
// reach the clipboard unchanged.
void setClipboardBytes(const QByteArray &bytes)
{
    QGuiApplication::clipboard()->setText(QString::fromLatin1(bytes));
}

// Characters outside Latin-1 do not survive this conversion; textCrossesAsLatin1() therefore
// compares the clipboard's QString itself.
QByteArray clipboardBytes()
{
    return QGuiApplication::clipboard()->text().toLatin1();
}

void emptyClipboard()
{
    // A data object without any format means no text at all, which Paste reports to the operator,
    // unlike an empty text, which it accepts silently. The clipboard takes ownership of the
    // object.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
}

// Block numbers start at 1 but rows at 0, so row 4 holds block 5.
Lines numbered(int count)
{
    Lines lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("Jump \\" + std::to_string(i) + "\\.");
    return lines;
}

} // namespace

class TestClipboardLines : public QObject {
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void copyTakesSelectedLinesWithLineEnds();
    void copyAndCutWithoutSelection_data();
    void copyAndCutWithoutSelection();
    void cutAllLeavesEmptyModifiedDocument();
    void paste_data();
    void paste();
    void pasteNeedsOneSelectedLine();
    void pasteWithoutTextTellsTheOperator_data();
    void pasteWithoutTextTellsTheOperator();
    void pasteAddAppends();
    void cutThenPasteKeepsALongLineWhole_data();
    void cutThenPasteKeepsALongLineWhole();
    void textCrossesAsLatin1();
};

// The rows fix one rule: a control character ends a line and takes one control character directly
// after it along, whichever two they are. CR LF is therefore one line end, and a tab followed by
// text is one too.
void TestClipboardLines::split_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Lines>("lines");

    QTest::newRow("empty") << QByteArray() << Lines{};
    QTest::newRow("crlf after every line") << QByteArray("A\r\nB\r\n") << Lines{"A", "B"};
    QTest::newRow("last line without line end") << QByteArray("A\r\nB") << Lines{"A", "B"};
    QTest::newRow("blank line between crlf pairs") << QByteArray("A\r\n\r\nB\r\n") << Lines{"A", "", "B"};
    // The two line feeds count as one pair, so the blank line between them disappears.
    QTest::newRow("lf only loses blank lines") << QByteArray("A\n\nB\n") << Lines{"A", "B"};
    QTest::newRow("lf only, one per line") << QByteArray("A\nB\nC") << Lines{"A", "B", "C"};
    // CR LF ends A, the next CR LF ends an empty line, and the single CR before B ends a second
    // one.
    QTest::newRow("five controls give two empty lines") << QByteArray("A\r\n\r\n\rB") << Lines{"A", "", "", "B"};
    QTest::newRow("tab splits a line") << QByteArray("Jump \\A\\.\tmore\r\n") << Lines{"Jump \\A\\.", "more"};
    QTest::newRow("leading control gives an empty first line") << QByteArray("\r\nA") << Lines{"", "A"};
    // The size of 8 is given because the constructor would otherwise stop at the NUL. B still
    // counts as a line, while C and what follows are dropped.
    QTest::newRow("nul ends the text") << QByteArray("A\r\nB\0C\r\n", 8) << Lines{"A", "B"};
    // Where char is signed these bytes are negative, so a plain comparison with the blank would
    // take them for control characters.
    QTest::newRow("high characters are text")
        << QByteArray("\xA3\xFF x\r\n") << Lines{"\xA3\xFF x"};
}

void TestClipboardLines::split()
{
    QFETCH(QByteArray, text);
    QFETCH(Lines, lines);
    Lines result{"kept"}; // the lines are appended to what the list held
    // The view carries the size, so a NUL inside the text reaches the splitter instead of ending
    // the view early.
    SplitTextIntoLines(std::string_view(text.constData(), std::size_t(text.size())), result);
    Lines expected{"kept"};
    expected.insert(expected.end(), lines.begin(), lines.end());
    QCOMPARE(result, expected);
}

void TestClipboardLines::copyTakesSelectedLinesWithLineEnds()
{
    AppFixture app;
    // Rows 1 and 3 are blocks 2 and 4; the unselected row between them must not be copied.
    TMDIChild *source = documentWith(app, numbered(5), {1, 3}, 3);
    MainForm->CopyItemClick();
    QCOMPARE(clipboardBytes(), QByteArray("Jump \\2\\.\r\nJump \\4\\.\r\n"));
    QVERIFY(!source->Modified);

    TMDIChild *target = documentWith(app, {});
    // Paste Add works in a document without lines, where Paste would have no selected line to
    // insert before.
    MainForm->PasteAdd1Click();
    QCOMPARE(target->lines(), (Lines{"Jump \\2\\.", "Jump \\4\\."}));
    QVERIFY(target->Modified);
}

void TestClipboardLines::copyAndCutWithoutSelection_data()
{
    QTest::addColumn<bool>("cut");
    QTest::newRow("copy") << false;
    QTest::newRow("cut") << true;
}

void TestClipboardLines::copyAndCutWithoutSelection()
{
    QFETCH(bool, cut);
    AppFixture app;
    // Known contents make it visible if a Copy or Cut without a selection empties or overwrites
    // the clipboard.
    setClipboardBytes("before");
    TMDIChild *document = documentWith(app, numbered(3));
    if (cut)
        MainForm->CutItemClick();
    else
        MainForm->CopyItemClick();
    QCOMPARE(clipboardBytes(), QByteArray("before"));
    QCOMPARE(document->lines(), numbered(3));
    // A Cut marks a document with lines as changed even when it took nothing.
    QCOMPARE(document->Modified, cut);
}

void TestClipboardLines::cutAllLeavesEmptyModifiedDocument()
{
    AppFixture app;
    TMDIChild *document = documentWith(app, numbered(3), {0, 1, 2}, 2);
    MainForm->CutItemClick();
    QCOMPARE(clipboardBytes(), QByteArray("Jump \\1\\.\r\nJump \\2\\.\r\nJump \\3\\.\r\n"));
    QCOMPARE(document->lineCount(), 0);
    QVERIFY(document->Modified);

    // Cut of a middle line keeps the others in order, none selected.
    TMDIChild *other = documentWith(app, numbered(3), {1}, 1);
    MainForm->CutItemClick();
    QCOMPARE(other->lines(), (Lines{"Jump \\1\\.", "Jump \\3\\."}));
    QCOMPARE(other->selectedCount(), 0);
}

// Lines go in before the caret line, and the caret moves down with its line. The caret line loses
// its selection, and the line after it becomes selected, if there is one.
void TestClipboardLines::paste_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Rows>("selected"); // one line, the caret's unless said otherwise
    QTest::addColumn<int>("current");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Rows>("selectedAfter");
    QTest::addColumn<int>("currentAfter");

    const QByteArray three("X\r\nY\r\nZ\r\n");
    // Three lines go in at row 4: block 5 moves to row 7 and keeps the caret, and block 6 at row 8
    // is selected.
    QTest::newRow("three lines before block 5")
        << three << Rows{4} << 4
        << Lines{"Jump \\1\\.", "Jump \\2\\.", "Jump \\3\\.", "Jump \\4\\.", "X", "Y", "Z", "Jump \\5\\.", "Jump \\6\\."}
        << Rows{8} << 7;
    QTest::newRow("before the first line")
        << three << Rows{0} << 0
        << Lines{"X", "Y", "Z", "Jump \\1\\.", "Jump \\2\\.", "Jump \\3\\.", "Jump \\4\\.", "Jump \\5\\.", "Jump \\6\\."}
        << Rows{4} << 3;
    // Block 6 moves to row 8, the last one, so no line follows that could be selected.
    QTest::newRow("before the last line leaves nothing selected")
        << three << Rows{5} << 5
        << Lines{"Jump \\1\\.", "Jump \\2\\.", "Jump \\3\\.", "Jump \\4\\.", "Jump \\5\\.", "X", "Y", "Z", "Jump \\6\\."}
        << Rows{} << 8;
    // With nothing inserted, selection and caret stay where they were instead of moving on by one
    // line.
    QTest::newRow("empty text inserts nothing") << QByteArray() << Rows{2} << 2 << numbered(6) << Rows{2} << 2;
    QTest::newRow("invalid lines go in unchanged")
        << QByteArray("not a block") << Rows{5} << 5
        << Lines{"Jump \\1\\.", "Jump \\2\\.", "Jump \\3\\.", "Jump \\4\\.", "Jump \\5\\.", "not a block", "Jump \\6\\."}
        << Rows{} << 6;
    // The caret line counts; the one selected line elsewhere moves with its
    // line and stays selected, and the line after the caret's is selected.
    const Lines twoBeforeBlock4{"Jump \\1\\.", "Jump \\2\\.", "Jump \\3\\.", "X", "Y",
                                "Jump \\4\\.", "Jump \\5\\.", "Jump \\6\\."};
    QTest::newRow("selected line above the caret")
        << QByteArray("X\r\nY\r\n") << Rows{0} << 3 << twoBeforeBlock4 << Rows{0, 6} << 5;
    QTest::newRow("selected line just above the caret")
        << QByteArray("X\r\nY\r\n") << Rows{2} << 3 << twoBeforeBlock4 << Rows{2, 6} << 5;
    // Block 5 moves from row 4 to row 6, which is also the line after the caret's, so one selected
    // row remains.
    QTest::newRow("selected line just below the caret")
        << QByteArray("X\r\nY\r\n") << Rows{4} << 3 << twoBeforeBlock4 << Rows{6} << 5;
    // Block 6 moves from row 5 to row 7 and stays selected; block 5 at row 6 joins it as the line
    // after the caret's.
    QTest::newRow("selected line further below the caret")
        << QByteArray("X\r\nY\r\n") << Rows{5} << 3 << twoBeforeBlock4 << Rows{6, 7} << 5;
}

void TestClipboardLines::paste()
{
    QFETCH(QByteArray, text);
    QFETCH(Rows, selected);
    QFETCH(int, current);
    AppFixture app;
    setClipboardBytes(text);
    TMDIChild *document = documentWith(app, numbered(6), selected, current);
    MainForm->PasteItemClick();
    QTEST(document->lines(), "lines");
    QTEST(document->selectedRows(), "selectedAfter");
    QTEST(document->currentLine(), "currentAfter");
    // This holds for the empty text too: a Paste marks the document as changed even when it
    // inserts nothing.
    QVERIFY(document->Modified);
    QVERIFY(app.prompts.shown.isEmpty());
}

// A caret without a selected line is not enough, and two selected lines are too many. In both
// cases nothing is inserted, no message appears and the document stays unmodified.
void TestClipboardLines::pasteNeedsOneSelectedLine()
{
    AppFixture app;
    setClipboardBytes("X\r\n");
    TMDIChild *none = documentWith(app, numbered(3), {}, 1);
    MainForm->PasteItemClick();
    QCOMPARE(none->lines(), numbered(3));
    QVERIFY(!none->Modified);

    TMDIChild *two = documentWith(app, numbered(3), {0, 1}, 1);
    MainForm->PasteItemClick();
    QCOMPARE(two->lines(), numbered(3));
    QVERIFY(!two->Modified);
    QVERIFY(app.prompts.shown.isEmpty());
}

void TestClipboardLines::pasteWithoutTextTellsTheOperator_data()
{
    QTest::addColumn<bool>("pasteAdd");
    QTest::newRow("paste, even without a selection") << false;
    QTest::newRow("paste add") << true;
}

void TestClipboardLines::pasteWithoutTextTellsTheOperator()
{
    QFETCH(bool, pasteAdd);
    AppFixture app;
    emptyClipboard();
    // No line is selected here, so the message shows that Paste looks for text before it looks at
    // the selection.
    TMDIChild *document = documentWith(app, numbered(2));
    if (pasteAdd)
        MainForm->PasteAdd1Click();
    else
        MainForm->PasteItemClick();
    QCOMPARE(app.prompts.shown.size(), 1);
    QCOMPARE(app.prompts.shown[0].icon, OperatorPrompts::Icon::Information);
    QCOMPARE(app.prompts.shown[0].buttons, OperatorPrompts::Buttons::Ok);
    QCOMPARE(app.prompts.shown[0].text, kNoText);
    QCOMPARE(document->lines(), numbered(2));
    QVERIFY(!document->Modified);
}

void TestClipboardLines::pasteAddAppends()
{
    AppFixture app;
    // The last line has no line end and must still arrive as a line of its own.
    setClipboardBytes("X\r\nY");
    TMDIChild *document = documentWith(app, numbered(2), {0}, 0);
    MainForm->PasteAdd1Click();
    QCOMPARE(document->lines(), (Lines{"Jump \\1\\.", "Jump \\2\\.", "X", "Y"}));
    // Appending leaves the selection and the caret alone, unlike Paste.
    QCOMPARE(document->selectedRows(), Rows{0});
    QCOMPARE(document->currentLine(), 0);
    QVERIFY(document->Modified);
}

void TestClipboardLines::cutThenPasteKeepsALongLineWhole_data()
{
    QTest::addColumn<bool>("pasteAdd");
    QTest::newRow("paste") << false;
    QTest::newRow("paste add") << true;
}

// A line of a megabyte, cut from one document and pasted into another,
// arrives byte for byte, its Latin-1 letters included.
void TestClipboardLines::cutThenPasteKeepsALongLineWhole()
{
    QFETCH(bool, pasteAdd);
    AppFixture app;
    std::string longLine = "Scroll \\";
    // Stops two bytes short so that the closing backslash and full stop bring the line to exactly
    // 1024 * 1024 bytes. Every seventh byte is an accented letter; the whole pattern repeats after
    // 7 * 26 = 182 bytes, so most shifts within the line would show.
    for (int i = 0; longLine.size() < 1024 * 1024 - 2; ++i)
        longLine += char(i % 7 == 6 ? '\xE9' : 'A' + i % 26);
    longLine += "\\.";
    TMDIChild *source = documentWith(app, {"Jump \\1\\.", longLine, "Jump \\3\\."}, {1}, 1);
    MainForm->CutItemClick();
    QCOMPARE(source->lines(), (Lines{"Jump \\1\\.", "Jump \\3\\."}));

    TMDIChild *target = documentWith(app, numbered(2), {1}, 1);
    if (pasteAdd)
        MainForm->PasteAdd1Click();
    else
        MainForm->PasteItemClick();
    QCOMPARE(target->lineCount(), 3);
    // Paste puts the line before selected row 1, so it lands there; Paste Add puts it after the
    // two existing lines, at row 2.
    const std::string &pasted = target->line(pasteAdd ? 2 : 1);
    QCOMPARE(pasted.size(), longLine.size());
    // A plain truth check keeps a megabyte of text out of the failure message; the sizes compared
    // before it give a readable first hint.
    QVERIFY(pasted == longLine);
    QVERIFY(app.prompts.shown.isEmpty());
}

void TestClipboardLines::textCrossesAsLatin1()
{
    AppFixture app;
    const std::string line = "Jump \\\xA3" "5 \xE9t\xE9\\.";
    TMDIChild *document = documentWith(app, {line}, {0}, 0);
    MainForm->CopyItemClick();
    // Compared as Unicode text, so other programs would find the real pound sign and accented
    // letters, not raw bytes.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("Jump \\£5 été\\.\r\n"));
    // The way back must give the same bytes, so the appended line equals the one copied.
    MainForm->PasteAdd1Click();
    QCOMPARE(document->lines(), (Lines{line, line}));
}

QTEST_MAIN(TestClipboardLines)
#include "tst_clipboardlines.moc"
