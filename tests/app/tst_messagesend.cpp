/*
 * Checks what sending, activating and counting a message produce: the exact bytes, the refusal,
 * the port failure and the IP list warning. The sending tests pass in a recording function where a
 * real transmitter would go, then compare what it received with the returned result. Block lines
 * are built so that the encoded size is known in advance. The chosen port is global state in
 * CommSettings, so it has to be set before the call that depends on it.
 */
#include "app/messagesend.h"
#include "link/iplistrun.h"
#include "message/qeltglob.h"
#include "tests/support/testenv.h"

#include <QtTest>

using namespace tessaly;

namespace {

// A transmitter that keeps what it was given and answers as a port that
// opened, or one that did not.
struct RecordingTransmitter {
    // True means failure, because the lambda returns this value unchanged as the transmitter's
    // answer. It is read at the time of the call, so a test may set it after construction.
    bool portFails = false;
    QList<QByteArray> sent;

    SignDataTransmitter function()
    {
        // The lambda holds a pointer to this object, so the recorder must outlive the function and
        // stay where it is.
        return [this](const char *data) {
            // Makes a copy, so the record doesn't depend on the sender's buffer. It reads up to
            // the first zero byte; a zero inside the data would cut the recording short.
            sent.append(QByteArray(data));
            return portFails;
        };
    }
};

// Not urgent, so 9 bytes surround the text: two leading bytes, "005", \x0A, "12" and \x12. The
// size sums in the tests below rely on this; an urgent target would add four bytes, \x1B and
// "U03".
const SigdlgValues kSignFive{5, 12, false, 3};

} // namespace

class TestMessageSend : public QObject {
    Q_OBJECT
private slots:
    void init();

    void sendsTheEncodedMessageToTheTarget_data();
    void sendsTheEncodedMessageToTheTarget();
    void messageTooLargeIsRefusedBeforeSending();
    void portThatCannotBeOpenedIsReported_data();
    void portThatCannotBeOpenedIsReported();
    void characterCountTellsTheStorage_data();
    void characterCountTellsTheStorage();
    void dataLongerThanTheIPListTakesIsWarnedOf_data();
    void dataLongerThanTheIPListTakesIsWarnedOf();
};

// Qt Test runs this before each data row as well as each plain test, so a port number set by one
// row can't leak into the next.
void TestMessageSend::init()
{
    test::LoadDefaultProtocol();
    CommSettings.CommPort = 1;
}

void TestMessageSend::sendsTheEncodedMessageToTheTarget_data()
{
    QTest::addColumn<bool>("activate");
    QTest::addColumn<int>("address");
    QTest::addColumn<bool>("urgent");
    QTest::addColumn<QByteArray>("sent");
    // The literals are split because a hex escape takes in all hex digits that follow: "\x07005"
    // would be read as one character.
    QTest::newRow("send to sign 5") << false << 5 << false << QByteArray("\x04\x07" "005\x0A" "12HELLO\x12");
    // The last target value, 3, shows up as "03" only in this row; the other rows pass it too, but
    // nothing of it is sent.
    QTest::newRow("send urgent") << false << 5 << true << QByteArray("\x04\x07" "005\x1B" "U03\x0A" "12HELLO\x12");
    QTest::newRow("activate on all signs") << true << 0 << false << QByteArray("\x04\x07" "000\x0A" "12\x12");
}

void TestMessageSend::sendsTheEncodedMessageToTheTarget()
{
    QFETCH(bool, activate);
    QFETCH(int, address);
    QFETCH(bool, urgent);
    QFETCH(QByteArray, sent);
    // Address and urgency vary by row, while 12 and 3 stay fixed and reappear in the expected
    // bytes.
    const SigdlgValues target{address, 12, urgent, 3};
    RecordingTransmitter transmitter;

    const SendResult result = activate
        ? ActivateMessageOnSign(target, transmitter.function())
        : SendMessageToSign({"Scroll \\HELLO\\.", "not a block line"}, target, transmitter.function());

    QCOMPARE(transmitter.sent, QList<QByteArray> {sent});
    QVERIFY(result.refusal.isEmpty());
    QVERIFY(!result.portFailed);
}

void TestMessageSend::messageTooLargeIsRefusedBeforeSending()
{
    // 350 blocks of 200 letters: 70,009 bytes with the header and trailer.
    const std::vector<std::string> lines(350, "Scroll \\" + std::string(200, 'T') + "\\.");
    RecordingTransmitter transmitter;

    const SendResult result = SendMessageToSign(lines, kSignFive, transmitter.function());

    QVERIFY(transmitter.sent.isEmpty());
    QCOMPARE(result.refusal, QStringLiteral("This message is too large for the sign: its sign data takes 70,009 bytes, "
                                            "and at most 64,999 can be sent."));
}

void TestMessageSend::portThatCannotBeOpenedIsReported_data()
{
    QTest::addColumn<bool>("activate");
    QTest::newRow("Send Message") << false;
    QTest::newRow("Activate Message") << true;
}

void TestMessageSend::portThatCannotBeOpenedIsReported()
{
    QFETCH(bool, activate);
    RecordingTransmitter transmitter;
    transmitter.portFails = true;

    const SendResult result = activate ? ActivateMessageOnSign(kSignFive, transmitter.function())
                                       : SendMessageToSign({"Scroll \\HELLO\\."}, kSignFive, transmitter.function());

    QVERIFY(result.portFailed);
    QVERIFY(result.refusal.isEmpty());
    // The failing port still gets exactly one call, so a failure is reported without a second
    // attempt.
    QCOMPARE(transmitter.sent.size(), 1);
}

void TestMessageSend::characterCountTellsTheStorage_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("text");
    // The storage figure is one less than the bytes sent: 9 with no blocks gives 8, and 209 with
    // one block gives 208.
    QTest::newRow("empty message") << 0 << true << "This message will take 8 characters of storage in the sign.";
    QTest::newRow("one block of 200") << 1 << true
                                      << "This message will take 208 characters of storage in the sign.";
    // One byte of the buffer is kept for the terminating zero.
    QTest::newRow("too large") << 325 << false
                               << "This message is too large for the sign: its sign data takes 65,009 bytes, "
                                  "and at most 64,999 can be sent.";
}

void TestMessageSend::characterCountTellsTheStorage()
{
    QFETCH(int, blocks);
    QFETCH(bool, fits);
    QFETCH(QString, text);

    const CharacterCountResult count
        = CountCharacters(std::vector<std::string>(blocks, "Scroll \\" + std::string(200, 'T') + "\\."));

    QCOMPARE(count.fits, fits);
    QCOMPARE(count.text, text);
}

void TestMessageSend::dataLongerThanTheIPListTakesIsWarnedOf_data()
{
    QTest::addColumn<int>("commPort");
    QTest::addColumn<int>("blocks");   // each 200 bytes, with 9 of header and trailer
    QTest::addColumn<int>("lastBlock");   // the bytes of one more, shorter block; 0: none
    QTest::addColumn<bool>("goAhead");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("sent");
    // Here goAhead is false yet the data is expected to go out, which shows that the question
    // isn't asked below the limit. The serial row does the same for a larger message.
    QTest::newRow("IP list, well within what an address takes") << 10 << 58 << 0 << false << false << true;
    QTest::newRow("IP list, more, sent anyway") << 10 << 59 << 0 << true << true << true;
    QTest::newRow("IP list, more, not sent") << 10 << 59 << 0 << false << true << false;
    QTest::newRow("serial port, more") << 1 << 59 << 0 << false << false << true;
    // 9 + 58 x 200 + 6 bytes are the most that one address takes.
    QTest::newRow("IP list, exactly what an address takes") << 10 << 58 << 6 << false << false << true;
    // 9 + 58 x 200 + 7 = 11,616 bytes, one above the previous row's 11,615, so the two rows pin
    // the limit from both sides.
    QTest::newRow("IP list, one byte more") << 10 << 58 << 7 << true << true << true;
}

void TestMessageSend::dataLongerThanTheIPListTakesIsWarnedOf()
{
    QFETCH(int, commPort);
    QFETCH(int, blocks);
    QFETCH(int, lastBlock);
    QFETCH(bool, goAhead);
    QFETCH(bool, warned);
    QFETCH(bool, sent);
    // CountCharacters gets only the lines, so this global is how the port choice reaches it; set
    // it before either call.
    CommSettings.CommPort = commPort;
    std::vector<std::string> lines(std::size_t(blocks), "Scroll \\" + std::string(200, 'T') + "\\.");
    if (lastBlock > 0)
        lines.push_back("Scroll \\" + std::string(std::size_t(lastBlock), 'T') + "\\.");
    // Must match the real encoding, as it is compared with the recorded size and looked up in the
    // warning. For 59 blocks it is 9 + 11,800 = 11,809.
    const int dataSize = 9 + 200 * blocks + lastBlock;
    RecordingTransmitter transmitter;
    QStringList warnings;

    const SendResult result = SendMessageToSign(lines, kSignFive, transmitter.function(), [&](const QString &text) {
        warnings << text;
        return goAhead;
    });

    // A failed comparison leaves the test function at once, so first() below is never called on an
    // empty list.
    QCOMPARE(transmitter.sent.size(), sent ? 1 : 0);
    // Holds for the declined row too: answering no to the warning stops the send but doesn't count
    // as a refusal.
    QVERIFY(result.refusal.isEmpty());
    if (sent)
        QCOMPARE(transmitter.sent.first().size(), dataSize);
    QCOMPARE(warnings.size(), warned ? 1 : 0);
    // The English locale groups digits with commas, as in "11,809", whatever the machine's own
    // locale is.
    const QString bytes = QLocale(QLocale::English).toString(dataSize);
    const QString most = QLocale(QLocale::English).toString(IPListRun::BytesWithinAddressLimit());
    if (warned) {
        QVERIFY2(warnings.first().contains(bytes) && warnings.first().contains(most), qPrintable(warnings.first()));
        // Character Count says the same beside the storage.
        QVERIFY(CountCharacters(lines).text.endsWith(warnings.first()));
    } else {
        QVERIFY(!CountCharacters(lines).text.contains(QStringLiteral("IP list")));
    }
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_MAIN(TestMessageSend)
#include "tst_messagesend.moc"
