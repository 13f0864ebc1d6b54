/*
 * Checks the bytes that EncodeMessage produces from message lines, an address, a number and
 * optional urgency, and the in-place reordering done by MoveCenterAfterPauses. Most tables go
 * through encode(), which converts the lines, encodes into a guarded buffer and returns the data
 * up to its zero; the tests on zero bytes and on capacity call EncodeMessage themselves to inspect
 * the result and the buffer. The encoder reads the global ProtocolCodes, which setCodes changes by
 * key, so init() loads the defaults again before a row runs. Expected bytes are literals based on
 * those defaults.
 */
#include "message/encoder.h"
#include "message/qeltglob.h"
#include "tests/support/testenv.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>

using namespace tessaly;

namespace {

using Lines = QList<QByteArray>;

// Bytes given by their codes, for tables that mix codes and text.
QByteArray b(std::initializer_list<int> codes)
{
    QByteArray bytes;
    for (int code : codes)
        bytes.append(char(code));
    return bytes;
}

// The header of a message to address 0, number 0, not urgent, default codes.
QByteArray header()
{
    // Eight bytes: 4 and 7, three address digits, 10, then two number digits. The codes are
    // literals, so a row that changes one of them has to spell out its own header.
    return b({4, 7}) + "000" + b({10}) + "00";
}

QByteArray trailer()
{
    // The single closing byte; with the eight of header() it makes the empty message nine bytes
    // long.
    return b({18});
}

std::vector<std::string> toLines(const Lines &lines)
{
    // toStdString copies by length and decodes nothing, so bytes above 0x7F reach the encoder
    // unchanged.
    std::vector<std::string> out;
    for (const QByteArray &line : lines)
        out.push_back(line.toStdString());
    return out;
}

// Changes protocol codes by key: "Time=124 Center=48".
void setCodes(const QString &assignments)
{
    // Skipping empty parts lets a row without assignments pass a null string and change nothing.
    const QStringList items = assignments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QString key = item.section(QLatin1Char('='), 0, 0);
        // Values above 255 are stored whole; rows use 256 and 512 to get a zero low byte.
        const int value = item.section(QLatin1Char('='), 1).toInt();
        bool found = false;
        for (int i = 0; i < kProtocolCodeCount; ++i) {
            if (key == QLatin1String(ProtocolKeyNames[std::size_t(i)])) {
                ProtocolCodes[std::size_t(i)] = value;
                found = true;
            }
        }
        // An unknown key fails the test instead of leaving the defaults in force unnoticed.
        // QVERIFY2 returns without a value on failure, so this helper has to be void.
        QVERIFY2(found, qPrintable(key));
    }
}

// Not zero, so a zero found in the buffer is one that the encoder put there.
constexpr char kUnwritten = char(0xA5);
constexpr std::size_t kGuard = 64;

// A buffer of the given capacity followed by a guard region; every byte starts
// as kUnwritten so that any write shows.
struct GuardedBuffer {
    explicit GuardedBuffer(std::size_t capacity)
        : capacity(capacity)
        , bytes(capacity + kGuard, kUnwritten)
    {
    }
    bool guardIntact() const
    {
        return std::all_of(bytes.begin() + std::ptrdiff_t(capacity), bytes.end(),
                           [](char c) { return c == kUnwritten; });
    }
    std::size_t capacity;
    std::vector<char> bytes;
};

// Encodes into a full-size message buffer and returns the data up to its zero.
QByteArray encode(const Lines &lines, int address = 0, int number = 0, bool urgent = false, int alarm = 0)
{
    GuardedBuffer buffer(kMessageBufferSize);
    const EncodeResult result =
        EncodeMessage(buffer.bytes.data(), buffer.capacity, toLines(lines), address, number, urgent, alarm);
    // This constructor stops at the first zero, so the length of data is a separate count to hold
    // against result.Size.
    const QByteArray data(buffer.bytes.data());
    if (!result.Fits || result.Size != std::size_t(data.size()) || !buffer.guardIntact()) {
        qWarning("EncodeMessage: Fits %d, Size %zu, data %lld bytes", result.Fits, result.Size,
                 qlonglong(data.size()));
        // QCOMPARE cannot be used in a function that returns a value, so a mismatch gives a text
        // that no row expects and the caller's comparison fails.
        return QByteArray("<encoder result inconsistent>");
    }
    return data;
}

// A Scroll line whose text is n letters: n bytes of sign data.
QByteArray scrollOf(int n)
{
    // Scroll adds no start or end byte of its own, so the sign data grows by exactly n bytes.
    return "Scroll \\" + QByteArray(n, 'T') + "\\.";
}

// Lines that give exactly dataBytes bytes of sign data (header and trailer included).
Lines linesGiving(int dataBytes)
{
    Lines lines;
    // For 2999 bytes the body is 2999 - 9 = 2990: fourteen lines of 200 letters and one of 190. A
    // request for 9 bytes or fewer gives no lines.
    int body = dataBytes - int(header().size() + trailer().size());
    while (body > 0) {
        const int n = std::min(body, 200);
        lines.append(scrollOf(n));
        body -= n;
    }
    return lines;
}

} // namespace

// The encoding of a message into sign data.
class TestEncoder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_env.reset(); }

    void wholeMessage_data();
    void wholeMessage();
    void blockBytes_data();
    void blockBytes();
    void onlyLowBytesAndUsedCodesCount();
    void zeroByteCodeEndsData_data();
    void zeroByteCodeEndsData();
    void moveCenterAfterPauses_data();
    void moveCenterAfterPauses();
    void capacity_data();
    void capacity();

private:
    // Held by pointer so that init() can build a new environment and cleanup() can destroy it
    // around a single row.
    std::unique_ptr<test::TestEnv> m_env;
};

// Qt Test runs this before each data row, not just once per test function, so codes changed by one
// row do not reach the next.
void TestEncoder::init()
{
    m_env = std::make_unique<test::TestEnv>();
    test::LoadDefaultProtocol();
}

void TestEncoder::wholeMessage_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("urgent");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<QByteArray>("data");

    const Lines example = {
        "Scroll \\HELLO\\.",
        "Jump, Centered, \\SALE |TIME|\\ then Freeze.",
        "Pause for 4 seconds.",
        "Comment \"Shop front\".",
    };
    // The scrolled HELLO has no start byte; 9 starts the jump, 22 replaces |TIME| and 8 is the
    // freeze. Four seconds give two bytes of 16, and the centre code 2 comes after them although
    // its block was encoded first. The comment line adds nothing.
    const QByteArray exampleBody = "HELLO" + b({9}) + "SALE " + b({22, 8, 16, 16, 2});

    QTest::newRow("worked example") << QString() << example << 5 << 3 << false << 0
                                    << b({4, 7}) + "005" + b({10}) + "03" + exampleBody + b({18});
    // Urgency inserts four bytes between the address and the 10: code 27, the letter U and the
    // alarm as two digits.
    QTest::newRow("worked example, urgent") << QString() << example << 5 << 3 << true << 3
                                            << b({4, 7}) + "005" + b({27}) + "U03" + b({10}) + "03" + exampleBody + b({18});
    QTest::newRow("activate, urgent") << QString() << Lines{} << 5 << 3 << true << 3
                                      << b({4, 7}) + "005" + b({27}) + "U03" + b({10}) + "03" + b({18});
    QTest::newRow("empty list") << QString() << Lines{} << 0 << 0 << false << 0 << b({4, 7}) + "000" + b({10}) + "00" + b({18});
    QTest::newRow("alarm seconds ignored when not urgent") << QString() << Lines{} << 12 << 7 << false << 99
                                                           << b({4, 7}) + "012" + b({10}) + "07" + b({18});
    QTest::newRow("largest address, number and alarm") << QString() << Lines{} << 999 << 99 << true << 99
                                                       << b({4, 7}) + "999" + b({27}) + "U99" + b({10}) + "99" + b({18});
    // The reordering runs over the header too. With 48 ('0') as centre and 53 ('5') as pause, the
    // address digits 005 become 050: the second 0 moves past the 5, while the first is followed by
    // another 0 and stays.
    QTest::newRow("a header digit equal to the centre code moves too")
        << QString("Center=48 Pause=53") << Lines{} << 5 << 3 << false << 0 << b({4, 7}) + "050" + b({10}) + "03" + b({18});
}

void TestEncoder::wholeMessage()
{
    QFETCH(QString, codes);
    QFETCH(Lines, lines);
    QFETCH(int, address);
    QFETCH(int, number);
    QFETCH(bool, urgent);
    QFETCH(int, alarm);
    QFETCH(QByteArray, data);

    setCodes(codes);
    QCOMPARE(encode(lines, address, number, urgent, alarm), data);
}

void TestEncoder::blockBytes_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("scroll: text only") << QString() << Lines{"Scroll \\AB\\."} << QByteArray("AB");
    QTest::newRow("scroll: toggles nest, no freeze byte")
        << QString() << Lines{"Scroll, Wide, Flashing, \\AB\\ then Freeze."} << b({28, 15}) + "AB" + b({15, 28});
    // Toggles close in the reverse order of opening. The freeze byte 8 follows them, and the end
    // byte 1 comes last.
    QTest::newRow("jump: toggles nest, freeze, end byte")
        << QString() << Lines{"Jump, Wide, Flashing, \\AB\\ then Freeze."} << b({9, 28, 15}) + "AB" + b({15, 28, 8, 1});
    QTest::newRow("wide alone") << QString() << Lines{"Jump, Wide, \\A\\."} << b({9, 28}) + "A" + b({28, 1});
    QTest::newRow("flashing alone") << QString() << Lines{"Jump, Flashing, \\A\\."} << b({9, 15}) + "A" + b({15, 1});
    QTest::newRow("up centered: centre byte, no end byte") << QString() << Lines{"Up, Centered, \\X\\."} << b({11}) + "X" + b({2});
    QTest::newRow("up: end byte") << QString() << Lines{"Up \\X\\."} << b({11}) + "X" + b({1});
    QTest::newRow("down") << QString() << Lines{"Down \\X\\."} << b({14}) + "X" + b({1});
    QTest::newRow("blink") << QString() << Lines{"Blink \\X\\."} << b({29}) + "X" + b({1});
    QTest::newRow("open") << QString() << Lines{"Open \\X\\."} << b({30}) + "X" + b({1});
    QTest::newRow("wipe") << QString() << Lines{"Wipe \\X\\."} << b({31}) + "X" + b({1});
    // A centred block ends with 2 in place of 1, and the freeze byte still comes before it.
    QTest::newRow("freeze then centre") << QString() << Lines{"Wipe, Centered, \\X\\ then Freeze."} << b({31}) + "X" + b({8, 2});
    QTest::newRow("empty text") << QString() << Lines{"Up \\\\."} << b({11, 1});
    QTest::newRow("8-bit text goes out unchanged") << QString() << Lines{"Scroll \\\xE9\xFF\x7F\\."} << QByteArray("\xE9\xFF\x7F");
    QTest::newRow("blink, open and wipe follow their own keys")
        << QString("Blink=100 Open=101 Wipe=102") << Lines{"Blink \\a\\.", "Open \\b\\.", "Wipe \\c\\."}
        << b({100}) + "a" + b({1, 101}) + "b" + b({1, 102}) + "c" + b({1});
    QTest::newRow("toggles follow their codes")
        << QString("WideToggle=40 FlashToggle=41") << Lines{"Scroll, Wide, Flashing, \\x\\."} << b({40, 41}) + "x" + b({41, 40});

    QTest::newRow("pause 2: one byte") << QString() << Lines{"Pause for 2 seconds."} << b({16});
    // One pause byte covers two seconds, so 60 / 2 = 30 bytes.
    QTest::newRow("pause 60: thirty bytes") << QString() << Lines{"Pause for 60 seconds."} << QByteArray(30, char(16));
    QTest::newRow("comment: nothing") << QString() << Lines{"Comment \"x\"."} << QByteArray();
    QTest::newRow("marked line: nothing") << QString() << Lines{"ERROR Scroll \\X\\."} << QByteArray();
    // A centred Scroll and a pause of an odd number of seconds are invalid, so just the two Up
    // blocks remain.
    QTest::newRow("invalid lines between valid ones add nothing")
        << QString() << Lines{"Up \\A\\.", "Scroll, Centered, \\no\\.", "Pause for 3 seconds.", "Up \\B\\."}
        << b({11}) + "A" + b({1, 11}) + "B" + b({1});

    QTest::newRow("fields in any case") << QString() << Lines{"Scroll \\|time| and |Date|\\."} << b({22}) + " and " + b({3});
    QTest::newRow("temperature fields") << QString() << Lines{"Jump \\|TEMPF||tempc|\\."} << b({9, 5, 6, 1});
    QTest::newRow("fields inside toggles")
        << QString() << Lines{"Up, Wide, \\|TiMe|\\."} << b({11, 28, 22, 28, 1});
    // A field needs a known word between two bars: TEMP is not one, and the last |TIME has no
    // closing bar.
    QTest::newRow("no field: stray bars and unknown words stay")
        << QString() << Lines{"Scroll \\a | b |TEMP| |TIME\\."} << QByteArray("a | b |TEMP| |TIME");
    QTest::newRow("bars around a field stay") << QString() << Lines{"Scroll \\||DATE||\\."} << "|" + b({3}) + "|";
    QTest::newRow("fields follow their codes") << QString("Time=70 Date=71") << Lines{"Scroll \\|TIME||DATE|\\."} << QByteArray("FG");
    // Code 124 is the bar itself. Replacing the first field in |TIME|TIME| leaves |TIME|, which is
    // a field again and becomes a single bar.
    QTest::newRow("a replacement byte that forms a field is replaced again")
        << QString("Time=124") << Lines{"Scroll \\|TIME|TIME|\\."} << QByteArray("|");
    // Code 69 is 'E', so replacing |DATE| turns the text into |TIME|. That field begins before the
    // place of the replacement, so a scan that only went forward would miss it.
    QTest::newRow("each pass scans from the start again")
        << QString("Date=69") << Lines{"Scroll \\|TIM|DATE||\\."} << b({22});

    // The two pauses give 4 / 2 + 6 / 2 = 5 bytes, and the centre code passes all of them.
    QTest::newRow("centre moves behind the pauses that follow")
        << QString() << Lines{"Jump, Centered, \\X\\.", "Pause for 4 seconds.", "Pause for 6 seconds."}
        << b({9}) + "X" + QByteArray(5, char(16)) + b({2});
    QTest::newRow("a comment between centre and pause changes nothing")
        << QString() << Lines{"Jump, Centered, \\X\\.", "Comment \"c\".", "Pause for 4 seconds.", "Pause for 6 seconds."}
        << b({9}) + "X" + QByteArray(5, char(16)) + b({2});
    QTest::newRow("an invalid line between centre and pause changes nothing")
        << QString() << Lines{"Up, Centered, \\X\\.", "Pause for 5 seconds.", "Pause for 2 seconds."}
        << b({11}) + "X" + b({16, 2});
    QTest::newRow("centre without pauses stays")
        << QString() << Lines{"Up, Centered, \\X\\.", "Up \\Y\\."} << b({11}) + "X" + b({2, 11}) + "Y" + b({1});
    QTest::newRow("pause before a centred block stays")
        << QString() << Lines{"Pause for 2 seconds.", "Up, Centered, \\X\\."} << b({16, 11}) + "X" + b({2});
    QTest::newRow("each centred block takes its own pauses")
        << QString() << Lines{"Up, Centered, \\A\\.", "Pause for 2 seconds.", "Up, Centered, \\B\\.", "Pause for 4 seconds."}
        << b({11}) + "A" + b({16, 2, 11}) + "B" + b({16, 16, 2});
    // Code 67 is 'C'. The reordering works on finished bytes and cannot tell text from codes, so
    // the letter moves behind the pause.
    QTest::newRow("a text byte equal to the centre code moves too")
        << QString("Center=67") << Lines{"Scroll \\ABC\\.", "Pause for 2 seconds."} << b({'A', 'B', 16, 'C'});
}

void TestEncoder::blockBytes()
{
    QFETCH(QString, codes);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, bytes);

    setCodes(codes);
    QCOMPARE(encode(lines), header() + bytes + trailer());
}

void TestEncoder::onlyLowBytesAndUsedCodesCount()
{
    // The lines use seven kinds of block, both toggles, centring, freeze, a pause and two fields,
    // so a change in the codes behind them would show in the bytes.
    const Lines lines = {
        "Scroll, Wide, Flashing, \\HELLO |TIME|\\ then Freeze.",
        "Jump, Centered, \\SALE |DATE|\\ then Freeze.",
        "Pause for 4 seconds.",
        "Blink \\b\\.", "Open \\o\\.", "Wipe \\w\\.", "Up \\u\\.", "Down \\d\\.",
    };
    const QByteArray expected = encode(lines, 5, 3, true, 3);

    // Every code one turn of the byte higher: only the low byte is sent.
    for (std::int32_t &code : ProtocolCodes)
        code += 256;
    // A code of 4 has become 260, and char(260) is 4 again.
    QCOMPARE(encode(lines, 5, 3, true, 3), expected);

    // Codes that no message byte comes from, and the sequences, change nothing.
    setCodes("Freeze=77 ScrollSpeed=77 SetTime=77 SetDate=77 ClearMessage=77");
    ProtocolSequences = {};
    // Lines with "then Freeze." still give the same byte while the key Freeze is 77, so that byte
    // comes from another key.
    QCOMPARE(encode(lines, 5, 3, true, 3), expected);
}

void TestEncoder::zeroByteCodeEndsData_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("data");

    const Lines lines = {"Up \\A\\.", "Pause for 2 seconds.", "Up \\B\\."};
    QTest::newRow("first byte zero: no data") << QString("ActivateSign=0") << lines << QByteArray();
    // The low byte of 256 is zero and lands in the first position, so the message ends before it
    // starts.
    QTest::newRow("code 256 is a zero byte too") << QString("ActivateSign=256") << lines << QByteArray();
    // The second Up block lies behind the zero and counts neither as data nor in Size.
    QTest::newRow("pause zero: data ends at the first pause")
        << QString("Pause=0") << lines << header() + b({11}) + "A" + b({1});
    QTest::newRow("sign run zero: data ends before the trailer")
        << QString("SignRun=512") << lines << header() + b({11}) + "A" + b({1, 16, 11}) + "B" + b({1});
    // The block gives 11, 'A' and the centre byte 0. If the reordering went on past that zero, the
    // pause would move in front of it and the data would end in 16.
    QTest::newRow("centre zero: no reordering past it")
        << QString("Center=0") << Lines{"Up, Centered, \\A\\.", "Pause for 2 seconds."} << header() + b({11}) + "A";
}

void TestEncoder::zeroByteCodeEndsData()
{
    QFETCH(QString, codes);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, data);

    setCodes(codes);
    GuardedBuffer buffer(kMessageBufferSize);
    const EncodeResult result = EncodeMessage(buffer.bytes.data(), buffer.capacity, toLines(lines), 0, 0, false, 0);
    // An early zero is not a lack of room: Fits stays true, and Size counts the bytes before that
    // zero.
    QVERIFY(result.Fits);
    QCOMPARE(result.Size, std::size_t(data.size()));
    // One byte more than the data is compared, so the zero itself is checked; the explicit length
    // keeps the constructor from stopping early.
    QCOMPARE(QByteArray(buffer.bytes.data(), data.size() + 1), data + '\0');
}

void TestEncoder::moveCenterAfterPauses_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("centre followed by pauses") << b({'a', 2, 16, 16, 'b'}) << b({'a', 16, 16, 2, 'b'});
    QTest::newRow("pauses up to the end") << b({2, 16}) << b({16, 2});
    QTest::newRow("centre last") << b({'a', 2}) << b({'a', 2});
    QTest::newRow("pauses before the centre") << b({16, 2, 'a'}) << b({16, 2, 'a'});
    // The first centre is followed by another centre, not by a pause, so it stays. It is not
    // visited again after the second one has moved.
    QTest::newRow("two centres then a pause") << b({2, 2, 16}) << b({2, 16, 2});
    // The first centre passes one pause and stops at the second centre, which then passes the last
    // two pauses.
    QTest::newRow("centre, pause, centre, pauses") << b({2, 16, 2, 16, 16}) << b({16, 2, 16, 16, 2});
    QTest::newRow("stops at the first zero") << b({2, 0, 16}) << b({2, 0, 16});
}

void TestEncoder::moveCenterAfterPauses()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    // Calling data() on the copy detaches it, so before keeps its bytes. QByteArray holds a zero
    // behind its data, and that is where the reordering ends.
    QByteArray data = before;
    MoveCenterAfterPauses(data.data());
    QCOMPARE(data, after);
}

void TestEncoder::capacity_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fits");

    // The empty message is 9 bytes of data and its zero.
    QTest::newRow("exact fit") << 10 << Lines{} << 9 << true;
    QTest::newRow("no room for the zero") << 9 << Lines{} << 9 << false;
    // Size reports the full length even when the message does not fit, here 9 for a buffer of one
    // byte.
    QTest::newRow("one byte") << 1 << Lines{} << 9 << false;
    QTest::newRow("no buffer at all") << 0 << Lines{} << 9 << false;
    QTest::newRow("activate buffer, long message") << int(kActivateBufferSize) << Lines{scrollOf(100)} << 109 << false;
    // 2999 bytes and the zero fill the buffer exactly; the next row asks for one byte more.
    QTest::newRow("batch buffer, just fits") << int(kBatchMessageBufferSize) << linesGiving(2999) << 2999 << true;
    QTest::newRow("batch buffer, one byte over") << int(kBatchMessageBufferSize) << linesGiving(3000) << 3000 << false;
    QTest::newRow("message buffer, just fits") << int(kMessageBufferSize) << linesGiving(64999) << 64999 << true;
    QTest::newRow("message buffer, one byte over") << int(kMessageBufferSize) << linesGiving(65000) << 65000 << false;
    // A line gives 200 letters, a start byte, two opening and two closing toggles, the freeze and
    // the end byte: 207. With header and trailer that makes 400 * 207 + 9 = 82809 bytes.
    QTest::newRow("message buffer, far over")
        << int(kMessageBufferSize) << Lines(400, "Wipe, Wide, Flashing, \\" + QByteArray(200, 'w') + "\\ then Freeze.")
        << 400 * 207 + 9 << false;
}

void TestEncoder::capacity()
{
    QFETCH(int, capacity);
    QFETCH(Lines, lines);
    QFETCH(int, size);
    QFETCH(bool, fits);

    // The braces matter: with parentheses this line would declare a function that takes a
    // parameter named capacity.
    GuardedBuffer buffer{std::size_t(capacity)};
    const EncodeResult result = EncodeMessage(buffer.bytes.data(), buffer.capacity, toLines(lines), 0, 0, false, 0);
    QCOMPARE(result.Size, std::size_t(size));
    QCOMPARE(result.Fits, fits);
    // With capacity 0 the guard begins at the first byte, so even a lone zero written there is
    // found.
    QVERIFY2(buffer.guardIntact(), "the encoder wrote past the capacity");
    if (fits) {
        QCOMPARE(std::strlen(buffer.bytes.data()), std::size_t(size));
        // The rows that fit and have lines start with a Scroll block, so their ninth byte is the
        // letter T.
        QCOMPARE(QByteArray(buffer.bytes.data(), 9), header() + (lines.isEmpty() ? trailer() : QByteArray("T")));
    } else if (capacity > 0) {
        // Nothing partial is left that a caller could send.
        QCOMPARE(buffer.bytes.front(), '\0');
    }
}

QTEST_GUILESS_MAIN(TestEncoder)
#include "tst_encoder.moc"
