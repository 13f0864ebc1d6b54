/*
 * Feeds byte strings to a ScreenModel and checks the text of its rows, the cursor and the range of
 * rows it reports as changed. Expected rows are written without trailing blanks, and rowText
 * strips the screen's rows the same way before they are compared. Changes add up until
 * takeChangedRows hands them out, so a test that measures one write first takes and drops what its
 * setup changed. Each data row runs on a screen of its own.
 */
#include "tools/screenmodel.h"

#include <QtTest>

using namespace tessaly;

namespace {

QByteArray repeated(char character, int count)
{
    return QByteArray(count, character);
}

// Lines "0" to "n-1", each ended by CR LF but the last.
QByteArray numberedLines(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        // The separator goes before each line but the first, so 26 lines hold 25 line feeds and no
        // last one that would scroll the screen once more.
        if (i > 0)
            bytes += "\r\n";
        bytes += QByteArray::number(i);
    }
    return bytes;
}

QByteArray rowText(const ScreenModel &screen, int row)
{
    QByteArray text = screen.row(row).toByteArray();
    // A blank that was written and a cell that was never touched look the same after this, and an
    // untouched row becomes an empty array.
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

} // namespace

class TestScreenModel : public QObject {
    Q_OBJECT
private slots:
    void showsBytes_data();
    void showsBytes();
    void reportsTheRowsItChanged_data();
    void reportsTheRowsItChanged();
    void clearEmptiesTheScreen();
};

void TestScreenModel::showsBytes_data()
{
    QTest::addColumn<QByteArray>("input");
    // Rows from the top, trailing blanks dropped; every row after them is empty.
    QTest::addColumn<QByteArrayList>("rows");
    // Cursor positions count from 0, while row names such as "scroll at row 25" count from 1.
    QTest::addColumn<int>("cursorRow");
    QTest::addColumn<int>("cursorColumn");

    const QByteArray full = repeated('x', 80);

    QTest::newRow("text") << QByteArray("HELLO") << QByteArrayList{"HELLO"} << 0 << 5;
    QTest::newRow("CR LF") << QByteArray("AB\r\nCD") << QByteArrayList{"AB", "CD"} << 1 << 2;
    // LF moves down only: the cursor stays at column 2, so C lands there after two blanks and
    // leaves the cursor at 3.
    QTest::newRow("LF keeps the column") << QByteArray("AB\nC") << QByteArrayList{"AB", "  C"} << 1 << 3;
    QTest::newRow("CR returns over the line") << QByteArray("ABC\rX") << QByteArrayList{"XBC"} << 0 << 1;
    QTest::newRow("Latin-1 letters") << QByteArray("caf\xe9") << QByteArrayList{"caf\xe9"} << 0 << 4;
    QTest::newRow("wrap at column 80") << repeated('a', 81) << QByteArrayList{repeated('a', 80), "a"} << 1 << 1;
    // A full row does not wrap until another character needs the room. CR takes the cursor back to
    // column 0 of the same row, so LF goes down one row and not two.
    QTest::newRow("80 columns then CR LF leave no empty row")
        << full + "\r\nY" << QByteArrayList{full, "Y"} << 1 << 1;
    QTest::newRow("80 columns wait at the last cell") << full << QByteArrayList{full} << 0 << 79;
    // The 25th line feed comes on row 24 and pushes "0" off the top, so row 0 shows "1". The two
    // digits of "25" leave the cursor at column 2.
    QTest::newRow("scroll at row 25") << numberedLines(26)
                                      << QByteArrayList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                                        "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",
                                                        "23", "24", "25"}
                                      << 24 << 2;
    // 24 line feeds reach row 24, which A and 79 b's fill. The 80th b wraps and scrolls: the full
    // row moves up to row 23, below 23 empty ones, and the b stands alone on row 24.
    QTest::newRow("wrap on the last row scrolls")
        << repeated('\n', 24) + "A" + repeated('b', 80)
        << (QByteArrayList(23, QByteArray()) << "A" + repeated('b', 79) << "b") << 24 << 1;
    QTest::newRow("LF on the last row scrolls")
        << repeated('\n', 24) + "Z\n" << (QByteArrayList(23, QByteArray()) << "Z") << 24 << 1;
    QTest::newRow("BS at column 1 stays") << QByteArray("\bA") << QByteArrayList{"A"} << 0 << 1;
    QTest::newRow("BS then overwrite") << QByteArray("AB\bC") << QByteArrayList{"AC"} << 0 << 2;
    QTest::newRow("BS does not leave its row") << QByteArray("A\r\n\b\bB") << QByteArrayList{"A", "B"} << 1 << 1;
    // The cursor already stands on column 79 with the wrap still to come, so BS drops the wrap and
    // does not go on to column 78. Z then replaces the last x.
    QTest::newRow("BS on a full line goes back onto its last cell")
        << full + "\bZ" << QByteArrayList{repeated('x', 79) + "Z"} << 0 << 79;
    // The tabs go from column 1 to 8 and from 9 to 16, so C is at 16 and the cursor at 17.
    QTest::newRow("TAB to the next eighth column") << QByteArray("A\tB\tC") << QByteArrayList{"A       B       C"} << 0
                                                  << 17;
    // From column 78 the next tab stop would be 80, past the row, so the cursor halts at 79 and E
    // fills the last cell.
    QTest::newRow("TAB stops at the last column") << repeated('t', 78) + "\tE"
                                                 << QByteArrayList{repeated('t', 78) + " E"} << 0 << 79;
    // The literal is split because A is a hex digit and would otherwise be read as part of the \x
    // escape.
    QTest::newRow("ESC shown") << QByteArray("\x1b" "A") << QByteArrayList{"^[A"} << 0 << 3;
    QTest::newRow("every shown control byte")
        << QByteArray("\x01\x07\x0c\x1f\x7f", 5) << QByteArrayList{"^A^G^L^_^?"} << 0 << 10;
    // The length is given because a QByteArray made from the literal alone would end at the zero
    // byte and be empty.
    QTest::newRow("NUL shown") << QByteArray("\0", 1) << QByteArrayList{"^@"} << 0 << 2;
    // Each byte takes four cells: 0x9b less 0x80 is 0x1b, shown as ^[ after "M-", and 0x80 gives
    // ^@ the same way. Two bytes put the cursor at 8.
    QTest::newRow("C1 control shown") << QByteArray("\x9b\x80") << QByteArrayList{"M-^[M-^@"} << 0 << 8;
    QTest::newRow("a sign's answer") << QByteArray("\x01" "Z00\x02" "E$\x04\r\n")
                                     << QByteArrayList{"^AZ00^BE$^D"} << 1 << 0;
    // The two characters of ^[ are placed one by one, so the form may be cut by the end of the
    // row.
    QTest::newRow("shown form wraps like text") << repeated('c', 79) + "\x1b"
                                               << QByteArrayList{repeated('c', 79) + "^", "["} << 1 << 1;
}

void TestScreenModel::showsBytes()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArrayList, rows);
    QFETCH(int, cursorRow);
    QFETCH(int, cursorColumn);

    ScreenModel screen;
    screen.write(input);

    for (int row = 0; row < ScreenModel::kRows; ++row) {
        // Rows beyond the expected list must be empty too, which catches text that lands too far
        // down.
        const QByteArray expected = row < rows.size() ? rows[row] : QByteArray();
        QVERIFY2(rowText(screen, row) == expected, qPrintable(QStringLiteral("row %1: \"%2\"").arg(row).arg(
                                                       QString::fromLatin1(rowText(screen, row)))));
    }
    QCOMPARE(screen.cursorRow(), cursorRow);
    QCOMPARE(screen.cursorColumn(), cursorColumn);
}

void TestScreenModel::reportsTheRowsItChanged_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    const QByteArray toRow5 = repeated('\n', 5);
    QTest::newRow("text on one row") << toRow5 << QByteArray("abc") << 5 << 5;
    QTest::newRow("CR moves the cursor on its row") << toRow5 + "abc" << QByteArray("\r") << 5 << 5;
    QTest::newRow("LF: the row left and the row reached") << toRow5 << QByteArray("\n") << 5 << 6;
    // The setup leaves row 5 full with its wrap pending, so this one character starts row 6, and
    // the range covers the row left as well.
    QTest::newRow("wrap: both rows") << toRow5 + repeated('w', 80) << QByteArray("w") << 5 << 6;
    QTest::newRow("scroll: every row") << repeated('\n', 24) << QByteArray("\n") << 0 << 24;
    // First above last marks an empty range. The test then asks only isEmpty, so these two numbers
    // are not compared with the model's.
    QTest::newRow("nothing") << toRow5 << QByteArray() << ScreenModel::kRows << -1;
}

void TestScreenModel::reportsTheRowsItChanged()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, input);
    QFETCH(int, first);
    QFETCH(int, last);

    ScreenModel screen;
    // A new screen already reports changes from row 0 on, before anything is written.
    QCOMPARE(screen.takeChangedRows().first, 0);
    screen.write(before);
    screen.takeChangedRows();
    screen.write(input);
    const ScreenModel::ChangedRows changed = screen.takeChangedRows();
    if (first > last) {
        QVERIFY(changed.isEmpty());
        return;
    }
    QCOMPARE(changed.first, first);
    QCOMPARE(changed.last, last);
}

void TestScreenModel::clearEmptiesTheScreen()
{
    ScreenModel screen;
    // Thirty lines scroll the screen, and 70 more characters after "29" leave the cursor at row
    // 24, column 72, so clear has both text and a cursor far from the origin to reset.
    screen.write(numberedLines(30) + repeated('q', 70));
    screen.takeChangedRows();
    screen.clear();
    for (int row = 0; row < ScreenModel::kRows; ++row)
        QCOMPARE(rowText(screen, row), QByteArray());
    QCOMPARE(screen.cursorRow(), 0);
    QCOMPARE(screen.cursorColumn(), 0);
    // The earlier changes were taken before clear, so the full range found here comes from clear
    // alone.
    const ScreenModel::ChangedRows changed = screen.takeChangedRows();
    QCOMPARE(changed.first, 0);
    QCOMPARE(changed.last, ScreenModel::kRows - 1);
}

QTEST_APPLESS_MAIN(TestScreenModel)
#include "tst_screenmodel.moc"
