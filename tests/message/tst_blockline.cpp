/*
 * Checks the reading and writing of block lines with table-driven Qt tests. Expected records come
 * from small builders, and toString prints them when a comparison fails. The block tests work
 * through the shared CurrentBlock: parse fills it with stale values, runs ParseBlockLine and
 * compares the global, while describe loads it and compares the line DescribeBlock returns.
 * describeThenParse chains the two, so a record has to survive being written and read back.
 * ReadInteger is tested apart from them, through its return value and an out parameter.
 */
#include "message/blockline.h"
#include "message/qeltglob.h"

#include <QtTest>

#include <climits>

using namespace tessaly;

// Lets block records be stored as table columns, which addColumn and QFETCH need for a type of
// one's own. The macro has to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(tessaly::TBlockRec)

namespace tessaly {
// Readable failure output for QCOMPARE on block records.
char *toString(const TBlockRec &block)
{
    // The mode is printed as its number, so a refused line shows as Mode -1. This overload sits in
    // the record's own namespace because QCOMPARE finds it by argument-dependent lookup; moved
    // elsewhere, failures would no longer show the fields.
    QByteArray text = "{Mode " + QByteArray::number(int(block.Mode));
    if (block.Wide)
        text += " Wide";
    if (block.Flashing)
        text += " Flashing";
    if (block.Centered)
        text += " Centered";
    if (block.Freeze)
        text += " Freeze";
    // Seconds and Text are printed even when zero or empty, unlike the flags, so a leftover value
    // shows up for modes that do not use it.
    text += " Seconds " + QByteArray::number(block.Seconds);
    // Bytes outside the listed characters, letters, digits and a few marks become %XX: a tab
    // prints as %09 and byte C4 as %C4. A zero byte becomes %00, which matters because qstrdup
    // below stops at the first real zero byte.
    text += " Text \"" + QByteArray::fromStdString(block.Text).toPercentEncoding(" ,.\"\\|") + "\"}";
    // Qt Test frees the returned string with delete[], so it must be a heap copy from qstrdup and
    // not a pointer into the local byte array.
    return qstrdup(text.constData());
}
} // namespace tessaly

namespace {

// A record in one line of a table: flags is any of "W" (Wide), "F" (Flashing),
// "C" (Centered), "Z" (Freeze).
TBlockRec block(int mode, const char *flags = "", const std::string &text = {}, std::int32_t seconds = 0)
{
    TBlockRec rec;
    // The mode comes in as a plain int so that the kind words and the results InvalidLine and
    // MarkedLine can all be passed the same way; the cast does no range check.
    rec.Mode = static_cast<TBlockMode>(mode);
    const QByteArray f(flags);
    // Flag letters are case-sensitive and may come in any order. An unknown letter is silently
    // ignored, so a typing slip in a row yields a record without that attribute.
    rec.Wide = f.contains('W');
    rec.Flashing = f.contains('F');
    rec.Centered = f.contains('C');
    rec.Freeze = f.contains('Z');
    rec.Seconds = seconds;
    rec.Text = text;
    return rec;
}

TBlockRec pause(std::int32_t seconds, int mode = Pause)
{
    // Passing InvalidLine as the mode describes a refused pause line whose number had already been
    // read, as in pause(11, InvalidLine).
    return block(mode, "", {}, seconds);
}

// What a previous parse may have left behind: every field set.
TBlockRec staleBlock()
{
    return block(Wipe, "WFCZ", "stale", 42);
}

// A Scroll line whose text is n letters: the text starts at character 9, its
// closing backslash is character n + 9 and the full stop character n + 10.
QByteArray scrollLineWithText(int n)
{
    // With n = 246 the line is 8 + 246 + 2 = 256 characters long, exactly the part of a line that
    // is read.
    return "Scroll \\" + QByteArray(n, 'A') + "\\.";
}

} // namespace

// The block-line reader and writer: the grammar of message files.
class TestBlockLine : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each data row, not once per test function, so one row's globals
    // are reset before the next row runs.
    void init() { ResetQeltGlob(); }

    // Qt Test pairs a test with its table by name: parse gets its rows from parse_data. Rename
    // both together, or the test runs without its rows and QFETCH fails.
    void parse_data();
    void parse();
    void describe_data();
    void describe();
    void describeThenParse_data();
    void describeThenParse();
    void readInteger_data();
    void readInteger();
};

void TestBlockLine::parse_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<TBlockRec>("expected");

    // Valid text blocks.
    QTest::newRow("keywords in any case, text keeps its case") << QByteArray("scroll \\Hello\\.") << block(Scroll, "", "Hello");
    QTest::newRow("all four attributes, blanks and commas mixed")
        << QByteArray("   Jump wide,,flashing centered \\X\\then freeze.") << block(Jump, "WFCZ", "X");
    QTest::newRow("scroll then freeze") << QByteArray("Scroll \\X\\ then Freeze.") << block(Scroll, "Z", "X");
    QTest::newRow("each attribute alone: wide") << QByteArray("Up, Wide, \\X\\.") << block(Up, "W", "X");
    QTest::newRow("each attribute alone: flashing") << QByteArray("Up, Flashing, \\X\\.") << block(Up, "F", "X");
    QTest::newRow("each attribute alone: centered") << QByteArray("Up, Centered, \\X\\.") << block(Up, "C", "X");
    QTest::newRow("empty text") << QByteArray("Up \\\\.") << block(Up, "", "");
    // The line is complete once the full stop stands as a token of its own; what follows is not
    // looked at. The row with .x further down shows the opposite case, where the stop is glued to
    // a word and the line is refused.
    QTest::newRow("words after the ending are ignored") << QByteArray("Down \\X\\. more words") << block(Down, "", "X");
    QTest::newRow("words after then freeze are ignored")
        << QByteArray("Down \\X\\ then freeze. \\junk") << block(Down, "Z", "X");
    QTest::newRow("blink") << QByteArray("BLINK \\b\\.") << block(Blink, "", "b");
    QTest::newRow("open") << QByteArray("Open \\o\\.") << block(Open, "", "o");
    QTest::newRow("wipe") << QByteArray("Wipe, Wide, Flashing, Centered, \\OPEN 24 HOURS\\.")
                          << block(Wipe, "WFC", "OPEN 24 HOURS");
    QTest::newRow("text keeps quotes, blanks, commas and full stops")
        << QByteArray("Open, Wide, \\Say \"hi\", then. ok\\.") << block(Open, "W", "Say \"hi\", then. ok");
    QTest::newRow("text keeps 8-bit characters and tabs")
        << QByteArray("Wipe \\\xC4\t\xFF\\.") << block(Wipe, "", "\xC4\t\xFF");
    QTest::newRow("commas and blanks around every token")
        << QByteArray("Jump ,, , \\X\\ ,, . ") << block(Jump, "", "X");
    QTest::newRow("commas between then and freeze") << QByteArray("Scroll \\X\\,then,,freeze.") << block(Scroll, "Z", "X");

    // Invalid text blocks: Mode -1, and what was read before the failing token stays.
    QTest::newRow("attributes out of order") << QByteArray("Jump, Flashing, Wide, \\X\\.") << block(InvalidLine, "F");
    // Attributes are accepted in the order Wide, Flashing, Centered, each at most once. The second
    // Wide therefore stands where a later attribute or the text is due and the line fails, with
    // the first Wide still set in the record.
    QTest::newRow("attribute repeated") << QByteArray("Jump, Wide, Wide, \\X\\.") << block(InvalidLine, "W");
    QTest::newRow("attribute repeated after all three")
        << QByteArray("Jump, Wide, Flashing, Centered, Wide, \\X\\.") << block(InvalidLine, "WFC");
    QTest::newRow("text without backslashes keeps wide") << QByteArray("Jump, Wide, HELLO.") << block(InvalidLine, "W");
    // Scroll does not take Centered, yet both the flag and the text X are in the refused record,
    // so a caller has to go by Mode and not by filled fields.
    QTest::newRow("scroll centered keeps its text") << QByteArray("Scroll, Centered, \\X\\.") << block(InvalidLine, "C", "X");
    QTest::newRow("no ending") << QByteArray("Down \\X\\") << block(InvalidLine, "", "X");
    QTest::newRow("then without freeze") << QByteArray("Down \\X\\ then") << block(InvalidLine, "", "X");
    QTest::newRow("freeze without full stop") << QByteArray("Down \\X\\ THEN FREEZE") << block(InvalidLine, "", "X");
    QTest::newRow("freeze without then") << QByteArray("Down \\X\\ freeze.") << block(InvalidLine, "", "X");
    QTest::newRow("ending glued to a word") << QByteArray("Down \\X\\ .x") << block(InvalidLine, "", "X");
    QTest::newRow("plain text") << QByteArray("Blink X.") << block(InvalidLine);
    QTest::newRow("text between double quotes") << QByteArray("Blink \"X\".") << block(InvalidLine);
    QTest::newRow("unterminated text") << QByteArray("Jump \\no end.") << block(InvalidLine);
    QTest::newRow("lone backslash at the end") << QByteArray("Jump \\") << block(InvalidLine);
    QTest::newRow("kind word glued to its text") << QByteArray("Jump\\X\\.") << block(InvalidLine);
    QTest::newRow("kind word alone") << QByteArray("Scroll") << block(InvalidLine);
    // Blanks and commas separate tokens, but a tab does not, although a tab inside the text is
    // kept as it is.
    QTest::newRow("tab between kind word and text") << QByteArray("Scroll\t\\X\\.") << block(InvalidLine);

    // Lines that are no block at all.
    QTest::newRow("empty line") << QByteArray("") << block(InvalidLine);
    QTest::newRow("only blanks") << QByteArray("      ") << block(InvalidLine);
    // Leading blanks are skipped, as the Jump row above shows, but a comma before the kind word
    // makes the line invalid.
    QTest::newRow("leading comma") << QByteArray(",Scroll \\X\\.") << block(InvalidLine);
    QTest::newRow("leading tab") << QByteArray("\tScroll \\X\\.") << block(InvalidLine);
    QTest::newRow("unknown kind word") << QByteArray("Slide \\X\\.") << block(InvalidLine);
    QTest::newRow("delimited first token") << QByteArray("\\Scroll\\ \\X\\.") << block(InvalidLine);
    QTest::newRow("quoted first token") << QByteArray("\"Comment\" \"X\".") << block(InvalidLine);

    // Marked lines.
    QTest::newRow("marked line") << QByteArray("ERROR Scroll \\X\\.") << block(MarkedLine);
    QTest::newRow("marked, lower case, comma") << QByteArray("error,whatever") << block(MarkedLine);
    QTest::newRow("marked, leading blanks") << QByteArray("  Error") << block(MarkedLine);
    // The mark is compared as a whole word, so a longer word that merely starts with it does not
    // count.
    QTest::newRow("ERRORS is no mark") << QByteArray("ERRORS Scroll \\X\\.") << block(InvalidLine);

    // Pause.
    QTest::newRow("pause 10") << QByteArray("Pause for 10 seconds.") << pause(10);
    // A leading zero does not mean octal: 010 is ten, not eight.
    QTest::newRow("pause, commas and leading zero") << QByteArray("PAUSE, FOR, 010, SECONDS.") << pause(10);
    QTest::newRow("pause 2, the shortest") << QByteArray("pause for 2 seconds.") << pause(2);
    QTest::newRow("pause 60, the longest") << QByteArray("pause for 60 seconds.") << pause(60);
    QTest::newRow("pause with plus sign") << QByteArray("Pause for +4 seconds.") << pause(4);
    QTest::newRow("pause in hex after $") << QByteArray("Pause for $0a seconds.") << pause(10);
    QTest::newRow("pause in hex after x") << QByteArray("Pause for x14 seconds.") << pause(20);
    QTest::newRow("pause in hex after 0x") << QByteArray("Pause for 0x0C seconds.") << pause(12);
    QTest::newRow("pause words after the ending") << QByteArray("Pause for 4 seconds. and more") << pause(4);
    // Valid pauses are even numbers from 2 to 60. A number that reads well but breaks this rule
    // stays in Seconds while Mode turns invalid, so 11 comes back as 11 and not as 0.
    QTest::newRow("pause odd keeps its value") << QByteArray("Pause for 11 seconds.") << pause(11, InvalidLine);
    QTest::newRow("pause 0") << QByteArray("Pause for 0 seconds.") << pause(0, InvalidLine);
    QTest::newRow("pause 62 keeps its value") << QByteArray("Pause for 62 seconds.") << pause(62, InvalidLine);
    QTest::newRow("pause negative keeps its value") << QByteArray("Pause for -4 seconds.") << pause(-4, InvalidLine);
    // When the number itself cannot be read, Seconds is 0, which also proves that the stale 42 set
    // before the parse is gone.
    QTest::newRow("pause in words") << QByteArray("Pause for ten seconds.") << pause(0, InvalidLine);
    QTest::newRow("pause number with a letter") << QByteArray("Pause for 4x seconds.") << pause(0, InvalidLine);
    QTest::newRow("pause number too large for 32 bits")
        << QByteArray("Pause for 99999999999 seconds.") << pause(0, InvalidLine);
    QTest::newRow("pause without full stop") << QByteArray("Pause for 10 seconds") << pause(10, InvalidLine);
    QTest::newRow("pause without for") << QByteArray("Pause 10 seconds.") << pause(0, InvalidLine);
    QTest::newRow("pause without number") << QByteArray("Pause for") << pause(0, InvalidLine);
    // The number is stored before the unit is checked, so a wrong unit still leaves 10 behind.
    QTest::newRow("pause with another unit") << QByteArray("Pause for 10 minutes.") << pause(10, InvalidLine);

    // Comment.
    QTest::newRow("comment keeps comma and blank") << QByteArray("Comment \"Hello, World\".") << block(Comment, "", "Hello, World");
    // Without quotes the comment is one ordinary token: it ends at the blank, so world is dropped,
    // and it comes back in upper case. Quoted text keeps its case.
    QTest::newRow("comment bare word") << QByteArray("Comment hello world") << block(Comment, "", "HELLO");
    QTest::newRow("comment alone") << QByteArray("Comment") << block(Comment, "", "");
    QTest::newRow("comment empty quotes") << QByteArray("Comment \"\".") << block(Comment, "", "");
    QTest::newRow("comment lone quote") << QByteArray("comment \"") << block(Comment, "", "");
    // The last character is dropped as though it were the closing quote, turning the 12 letters of
    // unterminated into 11. The line still counts as a valid comment.
    QTest::newRow("comment unterminated loses its last character")
        << QByteArray("Comment \"unterminated") << block(Comment, "", "unterminate");
    QTest::newRow("comment ends at its second quote") << QByteArray("Comment \"a\"b\".") << block(Comment, "", "a");
    QTest::newRow("comment keeps backslashes") << QByteArray("Comment \"C:\\msg\\\".") << block(Comment, "", "C:\\msg\\");

    // Only the first 256 characters of a line take part.
    QTest::newRow("256: full stop is character 256") << scrollLineWithText(246) << block(Scroll, "", std::string(246, 'A'));
    // The closing backslash is character 256 and still read, so the text is complete, but the full
    // stop falls outside and the line is refused.
    QTest::newRow("256: full stop is character 257")
        << scrollLineWithText(247) << block(InvalidLine, "", std::string(247, 'A'));
    // Here the closing backslash itself is cut off. The text never ends, so none of it is stored,
    // unlike in the row above.
    QTest::newRow("256: closing backslash is character 257") << scrollLineWithText(248) << block(InvalidLine);
    // The scroll line is 11 characters long, and 245 + 11 = 256 just fits. One more blank in the
    // next row loses the full stop but keeps the text X.
    QTest::newRow("256: leading blanks count")
        << QByteArray(245, ' ') + "Scroll \\X\\." << block(Scroll, "", "X");
    QTest::newRow("256: leading blanks push the full stop out")
        << QByteArray(246, ' ') + "Scroll \\X\\." << block(InvalidLine, "", "X");
    // The pause line has 21 characters, so 237 + 21 = 258 and the last two are lost. The unit is
    // then read as second without its ending, after 10 was already stored.
    QTest::newRow("256: pause unit cut at 256")
        << QByteArray(237, ' ') + "Pause for 10 seconds." << pause(10, InvalidLine);
    QTest::newRow("256: marked line longer than the window")
        << "ERROR " + QByteArray(400, 'x') << block(MarkedLine);
    // The prefix up to the opening quote takes 9 characters, leaving room for 247 of the 300
    // letters. With no closing quote in reach, the last of them is dropped as well, which gives
    // 246.
    QTest::newRow("256: comment cut at 256 loses its quote and one more")
        << "Comment \"" + QByteArray(300, 'c') + "\"." << block(Comment, "", std::string(246, 'c'));
}

void TestBlockLine::parse()
{
    QFETCH(QByteArray, line);
    QFETCH(TBlockRec, expected);

    // Every parse overwrites every field, whatever the last one left.
    CurrentBlock = staleBlock();
    // The view is built from pointer and length, so the parser gets the exact byte count and does
    // not depend on a terminating zero.
    ParseBlockLine(std::string_view(line.constData(), std::size_t(line.size())));
    QCOMPARE(CurrentBlock, expected);
}

void TestBlockLine::describe_data()
{
    QTest::addColumn<TBlockRec>("record");
    QTest::addColumn<QByteArray>("line");

    // The kind word is followed by a comma when an attribute comes next and by a blank alone when
    // the text follows directly.
    QTest::newRow("scroll") << block(Scroll, "", "HELLO") << QByteArray("Scroll \\HELLO\\.");
    QTest::newRow("scroll wide freeze") << block(Scroll, "WZ", "HELLO") << QByteArray("Scroll, Wide, \\HELLO\\ then Freeze.");
    // Centered is left out for Scroll because the parser refuses that combination; writing it
    // would produce a line that cannot be read back.
    QTest::newRow("scroll never writes centered") << block(Scroll, "FC", "X") << QByteArray("Scroll, Flashing, \\X\\.");
    QTest::newRow("jump centered") << block(Jump, "C", "SALE") << QByteArray("Jump, Centered, \\SALE\\.");
    QTest::newRow("wipe with three attributes")
        << block(Wipe, "WFC", "OPEN 24 HOURS") << QByteArray("Wipe, Wide, Flashing, Centered, \\OPEN 24 HOURS\\.");
    QTest::newRow("every kind word: up") << block(Up, "", "x") << QByteArray("Up \\x\\.");
    QTest::newRow("every kind word: down") << block(Down, "Z", "x") << QByteArray("Down \\x\\ then Freeze.");
    QTest::newRow("every kind word: blink") << block(Blink, "F", "x") << QByteArray("Blink, Flashing, \\x\\.");
    QTest::newRow("every kind word: open") << block(Open, "", "") << QByteArray("Open \\\\.");
    QTest::newRow("pause") << pause(10) << QByteArray("Pause for 10 seconds.");
    QTest::newRow("pause writes only its seconds") << block(Pause, "WFCZ", "ignored", 4) << QByteArray("Pause for 4 seconds.");
    QTest::newRow("comment") << block(Comment, "", "Shop front") << QByteArray("Comment \"Shop front\".");
    QTest::newRow("comment writes only its text") << block(Comment, "WZ", "x", 8) << QByteArray("Comment \"x\".");
    // Quotes inside a comment are not escaped, so this line is read back only up to its second
    // quote. The last row of the round-trip table pins down that loss.
    QTest::newRow("comment with a quote is written unchanged")
        << block(Comment, "", "say \"hi\"") << QByteArray("Comment \"say \"hi\"\".");
}

void TestBlockLine::describe()
{
    QFETCH(TBlockRec, record);
    QFETCH(QByteArray, line);

    // DescribeBlock takes no argument and describes whatever CurrentBlock holds, so the record
    // must be put there first.
    CurrentBlock = record;
    QCOMPARE(QByteArray::fromStdString(DescribeBlock()), line);
}

void TestBlockLine::describeThenParse_data()
{
    // Record and expected are separate columns because some records do not come back whole: Scroll
    // loses Centered, a pause loses its text and flags, and a comment is cut at an inner quote.
    QTest::addColumn<TBlockRec>("record");
    QTest::addColumn<TBlockRec>("expected");

    std::string lowBytes;
    for (int c = 0; c < 128; ++c) {
        // The backslash is left out because it would end the text early. The remaining 127
        // characters begin with a zero byte, so writer and parser must both go by length and not
        // stop at a terminator.
        if (c != '\\')
            lowBytes.push_back(char(c));
    }
    std::string highBytes;
    for (int c = 128; c < 256; ++c)
        highBytes.push_back(char(c));

    QTest::newRow("scroll") << block(Scroll, "", "HELLO") << block(Scroll, "", "HELLO");
    QTest::newRow("scroll wide flashing freeze") << block(Scroll, "WFZ", "a b") << block(Scroll, "WFZ", "a b");
    QTest::newRow("scroll centered comes back false") << block(Scroll, "WC", "X") << block(Scroll, "W", "X");
    QTest::newRow("jump every attribute") << block(Jump, "WFCZ", "x") << block(Jump, "WFCZ", "x");
    QTest::newRow("up centered") << block(Up, "C", "x") << block(Up, "C", "x");
    QTest::newRow("down flashing freeze") << block(Down, "FZ", "x") << block(Down, "FZ", "x");
    QTest::newRow("blink empty text") << block(Blink, "", "") << block(Blink, "", "");
    QTest::newRow("open wide centered") << block(Open, "WC", "x") << block(Open, "WC", "x");
    QTest::newRow("wipe text that looks like grammar")
        << block(Wipe, "F", "then Freeze. , \"Pause\"") << block(Wipe, "F", "then Freeze. , \"Pause\"");
    // With all attributes and the freeze ending, the written line is 33 + 100 + 14 = 147
    // characters long, well inside the 256 that are read.
    QTest::newRow("text of 100 characters, the block dialog's longest")
        << block(Wipe, "WFCZ", std::string(100, 'M')) << block(Wipe, "WFCZ", std::string(100, 'M'));
    QTest::newRow("text holding every 7-bit code but the backslash")
        << block(Jump, "", lowBytes) << block(Jump, "", lowBytes);
    QTest::newRow("text holding every 8-bit code") << block(Open, "W", highBytes) << block(Open, "W", highBytes);
    QTest::newRow("pause 2") << pause(2) << pause(2);
    QTest::newRow("pause 60") << pause(60) << pause(60);
    QTest::newRow("pause drops the fields it does not use") << block(Pause, "WFCZ", "x", 30) << pause(30);
    QTest::newRow("comment") << block(Comment, "", "Shop front, door") << block(Comment, "", "Shop front, door");
    QTest::newRow("comment with backslashes") << block(Comment, "", "\\a\\") << block(Comment, "", "\\a\\");
    QTest::newRow("comment empty") << block(Comment, "", "") << block(Comment, "", "");
    QTest::newRow("comment drops the fields it does not use") << block(Comment, "WZ", "x", 8) << block(Comment, "", "x");
    QTest::newRow("comment with a quote ends there, still valid")
        << block(Comment, "", "say \"hi\" now") << block(Comment, "", "say ");
}

void TestBlockLine::describeThenParse()
{
    QFETCH(TBlockRec, record);
    QFETCH(TBlockRec, expected);

    CurrentBlock = record;
    // The line has to be taken before parsing, since ParseBlockLine overwrites the CurrentBlock it
    // was made from. Those old values also serve as the stale ones here: a field the line does not
    // carry must be cleared by the parse.
    const std::string line = DescribeBlock();
    ParseBlockLine(line);
    QCOMPARE(CurrentBlock, expected);
}

void TestBlockLine::readInteger_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << QByteArray("42") << true << 42;
    QTest::newRow("leading zeros") << QByteArray("0007") << true << 7;
    QTest::newRow("plus") << QByteArray("+8") << true << 8;
    QTest::newRow("minus") << QByteArray("-8") << true << -8;
    QTest::newRow("zero") << QByteArray("0") << true << 0;
    QTest::newRow("largest") << QByteArray("2147483647") << true << INT_MAX;
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << INT_MIN;
    QTest::newRow("hex after $") << QByteArray("$1F") << true << 31;
    QTest::newRow("hex after X") << QByteArray("X1f") << true << 31;
    QTest::newRow("hex after 0X") << QByteArray("0X10") << true << 16;
    QTest::newRow("hex after 0x") << QByteArray("0x10") << true << 16;
    QTest::newRow("hex negative") << QByteArray("-$10") << true << -16;
    // Hex digits fill the 32-bit pattern, so eight F digits read as -1, whereas decimal input must
    // fit the signed range and 2147483648 is refused.
    QTest::newRow("hex full 32-bit pattern") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("decimal one past the largest") << QByteArray("2147483648") << false << 0;
    QTest::newRow("decimal one past the smallest") << QByteArray("-2147483649") << false << 0;
    // Overflow must be judged by value and not by length: these 22 digits are more than any 32-bit
    // number needs, yet the result is 12.
    QTest::newRow("many leading zeros do not overflow") << QByteArray("0000000000000000000012") << true << 12;
    QTest::newRow("hex past 32 bits") << QByteArray("$100000000") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("sign alone") << QByteArray("-") << false << 0;
    QTest::newRow("hex prefix alone") << QByteArray("0x") << false << 0;
    QTest::newRow("hex digit in decimal") << QByteArray("1A") << false << 0;
    // ReadInteger wants the whole text to be the number and skips no blanks, so a caller has to
    // cut out the token first.
    QTest::newRow("trailing blank") << QByteArray("12 ") << false << 0;
    QTest::newRow("leading blank") << QByteArray(" 12") << false << 0;
    QTest::newRow("two signs") << QByteArray("+-1") << false << 0;
    QTest::newRow("decimal point") << QByteArray("1.5") << false << 0;
}

void TestBlockLine::readInteger()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, value);

    std::int32_t read = 0;
    QCOMPARE(ReadInteger(std::string_view(text.constData(), std::size_t(text.size())), &read), ok);
    // The value is compared on success alone. The zeros in the failing rows are fillers, and what
    // the out parameter holds after a failure is not tested.
    if (ok)
        QCOMPARE(read, value);
}

// Supplies a main with a QCoreApplication, so the test runs without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestBlockLine)
#include "tst_blockline.moc"
