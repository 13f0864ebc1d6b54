/*
 * Runs the settings code against real files and checks both directions: what a load puts into the
 * global settings, and which bytes a save leaves on disk. A typical test writes an INI text into
 * the folder of its own test environment, calls startUp to load it into the globals, may change
 * some of them, then calls one of three writers and compares the file byte by byte. The globals
 * outlive a load, so a test that plays two runs calls ResetQeltGlob between them. The failure
 * cases load first and only then make the file unwritable, and they lift the obstacle again before
 * they check the result.
 */
#include "message/qeltglob.h"
#include "message/settings.h"
#include "platform/ignorefilesizesignal.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/otheruser.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace tessaly;

namespace {

const QString kIni = QString::fromLatin1(kSettingsFileName);

// Start-up as the main window does it: the document font is a copy of the
// window's own font before the file is read.
void startUp()
{
    // The font has to be set before LoadSettings: without a FontName key, or with an empty one,
    // the face set here stays, which is why many rows expect "System". The colour does not stay:
    // with no FontColor in the file the load turns this 0 into -9.
    DisplayFont.Name = QStringLiteral("System");
    DisplayFont.Size = 10;
    DisplayFont.Color = 0;
    LoadSettings();
}

// Only the first Length codes belong to a sequence, so the loop stops there and not at the end of
// the array. Numbers come out without padding: the file's "027 083 066 " is compared as "27 83
// 66", and an empty sequence gives an empty text.
QString sequenceText(int index)
{
    const TProtocolSequence &sequence = ProtocolSequences[std::size_t(index)];
    QStringList codes;
    for (int i = 0; i < sequence.Length; ++i)
        codes.append(QString::number(sequence.Codes[std::size_t(i)]));
    return codes.join(QLatin1Char(' '));
}

// A loaded value by the name of its key; protocol codes as "Protocol/<key>",
// sequences as "Sequence/<index>" (the codes joined by blanks).
QVariant loaded(const QString &name)
{
    // Both prefixes are nine characters long, hence mid(9) in either branch. A protocol key that
    // is not in ProtocolKeyNames leaves the loop, matches none of the names below and ends in
    // qFatal.
    if (name.startsWith(QLatin1String("Protocol/"))) {
        const QString key = name.mid(9);
        for (int i = 0; i < kProtocolCodeCount; ++i) {
            if (key == QLatin1String(ProtocolKeyNames[std::size_t(i)]))
                return ProtocolCodes[std::size_t(i)];
        }
    }
    // Index 0 is the SetScrollSpeed sequence and index 1 is SetFlashRate, as the rows of
    // readValue_data pair them.
    if (name.startsWith(QLatin1String("Sequence/")))
        return sequenceText(name.mid(9).toInt());
    if (name == QLatin1String("FontSize"))
        return DisplayFont.Size;
    if (name == QLatin1String("FontColor"))
        return DisplayFont.Color;
    if (name == QLatin1String("FontName"))
        return DisplayFont.Name;
    if (name == QLatin1String("SignWidth"))
        return EnvSettings.SignWidth;
    if (name == QLatin1String("TimeEnable"))
        return EnvSettings.TimeEnable;
    if (name == QLatin1String("DateEnable"))
        return EnvSettings.DateEnable;
    if (name == QLatin1String("PreviewDelay"))
        return EnvSettings.PreviewDelay;
    if (name == QLatin1String("CommPort"))
        return CommSettings.CommPort;
    if (name == QLatin1String("CommBaud"))
        return CommSettings.CommBaud;
    if (name == QLatin1String("CommIP"))
        return CommSettings.CommIP;
    if (name == QLatin1String("TimeConst"))
        return TimeConst;
    // A mistyped name in a data row stops the whole run here, so it cannot pass for a setting with
    // an empty value. qFatal does not return, which is why no return follows it.
    qFatal("no such setting: %s", qPrintable(name));
}

// The file that a first run without changes leaves behind.
const QByteArray kFreshFile =
    "[Qelt]\n"
    "FontColor=-9\n"
    "FontSize=10\n"
    "FontName=System\n"
    "SignWidth=16\n"
    "TimeEnable=0\n"
    "DateEnable=0\n"
    "CommPort=1\n"
    "CommBaud=0\n"
    "PreviewDelay=0\n"
    "[Protocol]\n"
    "ActivateSign=4\n"
    "SignAddress=7\n"
    "MessageNumber=10\n"
    "SignRun=18\n"
    "ScrollSpeed=25\n"
    "SetTime=22\n"
    "SetDate=67\n"
    "Time=22\n"
    "Date=3\n"
    "Pause=16\n"
    "Center=2\n"
    "Freeze=27\n"
    "Jump=9\n"
    "Up=11\n"
    "Down=14\n"
    "Wipe=31\n"
    "Blink=29\n"
    "Open=30\n"
    "WideToggle=28\n"
    "FlashToggle=15\n"
    "ClearMessage=24\n"
    "SetScrollSpeed=027 083 066 \n"
    "SetFlashRate=027 083 069 \n";

// The obstacle writeFailure puts in the way: permissions taken from file and folder, a limit on
// how large a file may grow, or a folder made at the very path of the settings file.
enum class Failure { ReadOnlyFolder, FileSizeLimit, PathIsFolder };
// Which writer a failure row calls. Only SaveSettings can also report that it kept an unreadable
// file.
enum class Writer { SaveSettings, WriteCommSettings, WriteTimeConst };

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace. Without it addColumn and QFETCH could not carry the two enums.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Writer)

// The settings file "QELT2.INI": what a run reads from it and writes to it.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // A write past the file-size limit fails, as in the program once started.
    void initTestCase() { IgnoreFileSizeSignal(); }
    // Qt Test calls init and cleanup around each data row, not just around each test function, so
    // each row works in an environment of its own.
    void init() { m_env = std::make_unique<test::TestEnv>(); }
    void cleanup();

    void defaultsWithoutFile();
    void readValue_data();
    void readValue();
    void freshFileContent();
    void foreignContentKept();
    void fileFromAnotherEditor_data();
    void fileFromAnotherEditor();
    void writtenBack_data();
    void writtenBack();
    void fileWrittenReadsBack();
    void commSettingsWriter();
    void commIPCutTo40();
    void timeConstWriter();
    void writeFailure_data();
    void writeFailure();

private:
    // Set only between init and cleanup. It is a pointer so that the environment can be destroyed
    // and made anew for the next row.
    std::unique_ptr<test::TestEnv> m_env;
};

// Qt Test also runs this after a failed check, when the test function has returned early and its
// local limits and user switch are already undone.
void TestSettings::cleanup()
{
    // A failure case may leave the folder read-only; the temporary folder must go.
    QFile::setPermissions(m_env->settingsDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Comes last: the line above still asks m_env for the folder, and entries can only be deleted
    // from a folder that is writable again.
    m_env.reset();
}

// With no file at all each setting must still get a usable value. The same defaults are expected
// again in readValue_data for missing or invalid keys.
void TestSettings::defaultsWithoutFile()
{
    startUp();

    QCOMPARE(DisplayFont.Size, 10);
    QCOMPARE(DisplayFont.Color, -9);
    QCOMPARE(DisplayFont.Name, QStringLiteral("System"));
    QCOMPARE(EnvSettings.SignWidth, 16);
    QCOMPARE(EnvSettings.TimeEnable, false);
    QCOMPARE(EnvSettings.DateEnable, false);
    QCOMPARE(EnvSettings.PreviewDelay, 0);
    QCOMPARE(CommSettings.CommPort, 1);
    QCOMPARE(CommSettings.CommBaud, 0);
    // CommBaud is an index into the baud table and not a rate: item 0 stands for 150 baud.
    QCOMPARE(int(BaudRateOf(CommSettings.CommBaud)), 150);
    QCOMPARE(CommSettings.CommIP, QStringLiteral("0.0.0.0"));
    QCOMPARE(TimeConst, false);
    QVERIFY(ProtocolCodes == ProtocolDefaults);
    QCOMPARE(sequenceText(0), QStringLiteral("27 83 66"));
    QCOMPARE(sequenceText(1), QStringLiteral("27 83 69"));
    // Reading never creates the file.
    QVERIFY(!QFileInfo::exists(m_env->settingsFile(kIni)));
}

// Each row holds a whole file, the name of one setting as loaded() takes it, and the value
// expected after the load. Rows with a missing or unusable entry expect that setting's default.
void TestSettings::readValue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");

    // 40 digits followed by ten letters, so a cut at 40 characters shows at once: no letter may be
    // left.
    const QByteArray ip50 = "1234567890123456789012345678901234567890abcdefghij";

    QTest::newRow("decimal") << QByteArray("[Qelt]\nSignWidth=20\n") << "SignWidth" << QVariant(20);
    QTest::newRow("hex after 0x") << QByteArray("[Qelt]\nSignWidth=0x18\n") << "SignWidth" << QVariant(24);
    QTest::newRow("hex after 0X") << QByteArray("[Qelt]\nFontSize=0X0C\n") << "FontSize" << QVariant(12);
    QTest::newRow("not a number gives the default") << QByteArray("[Qelt]\nSignWidth=abc\n") << "SignWidth" << QVariant(16);
    QTest::newRow("empty gives the default") << QByteArray("[Qelt]\nSignWidth=\n") << "SignWidth" << QVariant(16);
    // The whole text must be a number. The leading 3 is not used, or the port would be 3 and not
    // the default 1.
    QTest::newRow("number with a tail gives the default") << QByteArray("[Qelt]\nCommPort=3x\n") << "CommPort" << QVariant(1);
    QTest::newRow("negative") << QByteArray("[Qelt]\nFontColor=-16777201\n") << "FontColor" << QVariant(-16777201);
    QTest::newRow("colour as hex pattern") << QByteArray("[Qelt]\nFontColor=0x00FF8000\n") << "FontColor" << QVariant(0xFF8000);
    // Any number other than 0 counts as true, so the value is not compared with 1.
    QTest::newRow("boolean 2 is true") << QByteArray("[Qelt]\nTimeEnable=2\n") << "TimeEnable" << QVariant(true);
    QTest::newRow("boolean 0 is false") << QByteArray("[Qelt]\nDateEnable=0\n") << "DateEnable" << QVariant(false);
    QTest::newRow("boolean not a number gives the default") << QByteArray("[Qelt]\nTimeConst=yes\n") << "TimeConst" << QVariant(false);
    QTest::newRow("constant time send on") << QByteArray("[Qelt]\nTimeConst=1\n") << "TimeConst" << QVariant(true);
    // "System" comes from startUp here, not from the file: an empty name is treated like a missing
    // one. CommIP differs, as its row below shows: there an empty text is a value and replaces the
    // default.
    QTest::newRow("empty face name leaves the face") << QByteArray("[Qelt]\nFontName=\n") << "FontName" << QVariant("System");
    QTest::newRow("face name") << QByteArray("[Qelt]\nFontName=DejaVu Sans\n") << "FontName" << QVariant("DejaVu Sans");
    QTest::newRow("face name cut to 31 characters")
        << "[Qelt]\nFontName=" + QByteArray(40, 'F') + "\n" << "FontName" << QVariant(QString(31, 'F'));
    QTest::newRow("IP text cut to 40 characters") << "[Qelt]\nCommIP=" + ip50 + "\n" << "CommIP" << QVariant(QString(ip50.left(40)));
    QTest::newRow("empty IP text stays empty") << QByteArray("[Qelt]\nCommIP=\n") << "CommIP" << QVariant(QString(""));
    QTest::newRow("preview delay") << QByteArray("[Qelt]\nPreviewDelay=150\n") << "PreviewDelay" << QVariant(150);
    QTest::newRow("section and key in any case") << QByteArray("[qELT]\nsignwidth=24\n") << "SignWidth" << QVariant(24);
    QTest::newRow("blanks around key and value") << QByteArray("[Qelt]\n  SignWidth = 20 \n") << "SignWidth" << QVariant(20);
    QTest::newRow("line ends of another system") << QByteArray("[Qelt]\r\nSignWidth=20\r\n") << "SignWidth" << QVariant(20);
    QTest::newRow("key of another section is not read") << QByteArray("[Other]\nSignWidth=20\n") << "SignWidth" << QVariant(16);
    QTest::newRow("key before any section is not read") << QByteArray("SignWidth=20\n[Qelt]\n") << "SignWidth" << QVariant(16);
    QTest::newRow("commented-out key is not read") << QByteArray("[Qelt]\n;SignWidth=20\n") << "SignWidth" << QVariant(16);

    // Values that only a hand-edited file holds are brought into range once.
    QTest::newRow("port past the IP list stays a serial port") << QByteArray("[Qelt]\nCommPort=11\n") << "CommPort" << QVariant(11);
    QTest::newRow("port 0 becomes COM1") << QByteArray("[Qelt]\nCommPort=0\n") << "CommPort" << QVariant(1);
    QTest::newRow("IP list port stays") << QByteArray("[Qelt]\nCommPort=10\n") << "CommPort" << QVariant(10);
    // The table's items run from 0 to 6, so 7 is brought down to 6 and, in the next row, -1 up to
    // 0.
    QTest::newRow("baud past the table goes to its last item") << QByteArray("[Qelt]\nCommBaud=7\n") << "CommBaud" << QVariant(6);
    QTest::newRow("negative baud goes to the first item") << QByteArray("[Qelt]\nCommBaud=-1\n") << "CommBaud" << QVariant(0);
    // A width that is not offered falls back to 16 and is not moved to the nearest one: 18 does
    // not become 20. Baud and preview delay are clamped to the nearer end of their range.
    QTest::newRow("sign width not offered by the dialog") << QByteArray("[Qelt]\nSignWidth=18\n") << "SignWidth" << QVariant(16);
    QTest::newRow("negative sign width") << QByteArray("[Qelt]\nSignWidth=-24\n") << "SignWidth" << QVariant(16);
    QTest::newRow("preview delay past 200") << QByteArray("[Qelt]\nPreviewDelay=500\n") << "PreviewDelay" << QVariant(200);
    QTest::newRow("negative preview delay") << QByteArray("[Qelt]\nPreviewDelay=-3\n") << "PreviewDelay" << QVariant(0);

    QTest::newRow("protocol code") << QByteArray("[Protocol]\nPause=20\n") << "Protocol/Pause" << QVariant(20);
    QTest::newRow("protocol code in hex") << QByteArray("[Protocol]\nCenter=0x1F\n") << "Protocol/Center" << QVariant(31);
    // 283 is 256 + 27. The load keeps the full number and does not cut it to the byte 27, so that
    // a later save can write the same text back.
    QTest::newRow("protocol code kept whole") << QByteArray("[Protocol]\nActivateSign=283\n") << "Protocol/ActivateSign" << QVariant(283);
    QTest::newRow("protocol code invalid") << QByteArray("[Protocol]\nWipe=w\n") << "Protocol/Wipe" << QVariant(31);
    QTest::newRow("protocol key in the wrong section") << QByteArray("[Qelt]\nJump=5\n") << "Protocol/Jump" << QVariant(9);
    QTest::newRow("sequence") << QByteArray("[Protocol]\nSetFlashRate=001 002\n") << "Sequence/1" << QVariant("1 2");
    // A key that is there without a value means an empty sequence, while a missing key gives the
    // default 27 83 66 (two rows below). A text that starts with something other than a digit also
    // counts as empty.
    QTest::newRow("sequence empty") << QByteArray("[Protocol]\nSetScrollSpeed=\n") << "Sequence/0" << QVariant("");
    QTest::newRow("sequence not starting with a digit") << QByteArray("[Protocol]\nSetScrollSpeed=x27\n") << "Sequence/0" << QVariant("");
    QTest::newRow("sequence missing gives the default") << QByteArray("[Protocol]\nPause=16\n") << "Sequence/0" << QVariant("27 83 66");
    // Only PreviewDelay is checked, because the point is that the load goes on to the end whatever
    // the sequence text holds.
    QTest::newRow("a bad sequence leaves the other settings loaded")
        << QByteArray("[Protocol]\nSetScrollSpeed=27 83\n[Qelt]\nPreviewDelay=40\n") << "PreviewDelay" << QVariant(40);
}

void TestSettings::readValue()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QVariant, value);

    // The file must be in place before startUp, since the load reads it there and then.
    m_env->writeSettingsFile(kIni, content);
    startUp();
    QCOMPARE(loaded(name), value);
}

// Compares the complete text, so the order of sections and keys counts too. CommIP and TimeConst
// are absent because SaveSettings does not write them: WriteCommSettings and WriteTimeConst do.
void TestSettings::freshFileContent()
{
    startUp();
    QString error;
    QVERIFY(SaveSettings(&error));
    QCOMPARE(m_env->readSettingsFile(kIni), kFreshFile);
}

// Shows how a save merges into a file that people have edited. Comments, unknown keys and foreign
// sections keep their place, and a known key keeps its position and spelling while its value is
// replaced.
void TestSettings::foreignContentKept()
{
    m_env->writeSettingsFile(kIni,
                             "; edited by hand\n"
                             "[qelt]\n"
                             "fontsize=12\n"
                             "CommType=abc\n"
                             "; a note inside\n"
                             "SignWidth=20\n"
                             "\n"
                             "[Other]\n"
                             "Key=Value\n"
                             "[PROTOCOL]\n"
                             "pause=0x20\n"
                             "Unknown=1\n");
    startUp();
    QString error;
    QVERIFY(SaveSettings(&error));
    // [qelt] and [PROTOCOL] are matched in any case, so no second section appears. Missing keys
    // are added after the last entry of their section and before the blank line that ends it.
    // "pause=0x20" becomes "pause=32" on the same line, and Pause is not added again further down.
    QCOMPARE(m_env->readSettingsFile(kIni),
             QByteArray("; edited by hand\n"
                        "[qelt]\n"
                        "fontsize=12\n"
                        "CommType=abc\n"
                        "; a note inside\n"
                        "SignWidth=20\n"
                        "FontColor=-9\n"
                        "FontName=System\n"
                        "TimeEnable=0\n"
                        "DateEnable=0\n"
                        "CommPort=1\n"
                        "CommBaud=0\n"
                        "PreviewDelay=0\n"
                        "\n"
                        "[Other]\n"
                        "Key=Value\n"
                        "[PROTOCOL]\n"
                        "pause=32\n"
                        "Unknown=1\n"
                        "ActivateSign=4\n"
                        "SignAddress=7\n"
                        "MessageNumber=10\n"
                        "SignRun=18\n"
                        "ScrollSpeed=25\n"
                        "SetTime=22\n"
                        "SetDate=67\n"
                        "Time=22\n"
                        "Date=3\n"
                        "Center=2\n"
                        "Freeze=27\n"
                        "Jump=9\n"
                        "Up=11\n"
                        "Down=14\n"
                        "Wipe=31\n"
                        "Blink=29\n"
                        "Open=30\n"
                        "WideToggle=28\n"
                        "FlashToggle=15\n"
                        "ClearMessage=24\n"
                        "SetScrollSpeed=027 083 066 \n"
                        "SetFlashRate=027 083 069 \n"));
}

void TestSettings::fileFromAnotherEditor_data()
{
    QTest::addColumn<QByteArray>("byteOrderMark");
    QTest::addColumn<QByteArray>("lineEnd");

    // The UTF-8 byte order mark, three bytes. If it were taken as part of the first line, "[Qelt]"
    // would not be recognised as a section.
    const QByteArray mark = "\xEF\xBB\xBF";
    QTest::newRow("byte order mark, CR LF") << mark << QByteArray("\r\n");
    QTest::newRow("byte order mark, LF") << mark << QByteArray("\n");
    QTest::newRow("CR only") << QByteArray() << QByteArray("\r");
    QTest::newRow("byte order mark, CR only") << mark << QByteArray("\r");
    QTest::newRow("CR LF") << QByteArray() << QByteArray("\r\n");
}

// Another editor's byte order mark and line ends: the first section is read,
// and the close writes into it (no second section) with the file's own mark
// and line ends, otherwise as it would write the plain file.
void TestSettings::fileFromAnotherEditor()
{
    QFETCH(QByteArray, byteOrderMark);
    QFETCH(QByteArray, lineEnd);
    // Pause is given in hex so that the save has to rewrite an existing line (0x20 becomes 32)
    // besides adding the missing keys.
    const QByteArrayList lines{"[Qelt]", "SignWidth=20", "TimeEnable=1", "[Protocol]", "Pause=0x20"};
    QString error;

    // The first pass uses plain LF and no mark. What it leaves on disk is the expected text for
    // the second pass, so the test needs no written-out copy of the file.
    m_env->writeSettingsFile(kIni, lines.join('\n') + '\n');
    startUp();
    QVERIFY(SaveSettings(&error));
    const QByteArray plain = m_env->readSettingsFile(kIni);

    // Without this the values checked below could be left over from the first pass, and a file
    // that was not read at all would go unnoticed.
    ResetQeltGlob();
    m_env->writeSettingsFile(kIni, byteOrderMark + lines.join(lineEnd) + lineEnd);
    startUp();
    QCOMPARE(EnvSettings.SignWidth, 20);
    QCOMPARE(EnvSettings.TimeEnable, true);
    QCOMPARE(ProtocolCodes[ProtocolCode::Pause], 32);
    QVERIFY(SaveSettings(&error));
    QByteArray written = m_env->readSettingsFile(kIni);

    // With an empty mark startsWith is true and the removal takes away nothing, so the rows
    // without a mark need no branch.
    QVERIFY(written.startsWith(byteOrderMark));
    written.remove(0, byteOrderMark.size());
    // The comparison below alone would miss mixed line ends: in a CR LF file a line ended by a
    // bare LF equals the plain text after the replacement. Such a line makes this count one too
    // low.
    QCOMPARE(written.count(lineEnd), plain.count('\n'));
    QCOMPARE(written.replace(lineEnd, "\n"), plain);
}

// Each row names one line that must be in the file after a load and a save, without its line end.
void TestSettings::writtenBack_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("boolean 2 is written as 1") << QByteArray("[Qelt]\nTimeEnable=2\n") << QByteArray("TimeEnable=1");
    QTest::newRow("hex is written as decimal") << QByteArray("[Qelt]\nSignWidth=0x18\n") << QByteArray("SignWidth=24");
    QTest::newRow("code 283 is written as 283") << QByteArray("[Protocol]\nActivateSign=283\n") << QByteArray("ActivateSign=283");
    QTest::newRow("empty face name writes the face kept") << QByteArray("[Qelt]\nFontName=\n") << QByteArray("FontName=System");
    // Commas separate codes on reading, and the short group 3 is filled up to 003. The blank after
    // the last group belongs to the expected line.
    QTest::newRow("sequence written in three-digit groups")
        << QByteArray("[Protocol]\nSetFlashRate=001,022,3\n") << QByteArray("SetFlashRate=001 022 003 ");
    QTest::newRow("empty sequence written as an empty key")
        << QByteArray("[Protocol]\nSetFlashRate=\n") << QByteArray("SetFlashRate=");
    // The load cuts this text to 40 characters in memory, yet all 50 stay in the file, because the
    // save leaves the CommIP line alone.
    QTest::newRow("IP text is not written at close")
        << QByteArray("[Qelt]\nCommIP=" + QByteArray(50, '1') + "\n") << QByteArray("CommIP=" + QByteArray(50, '1'));
    QTest::newRow("out-of-range baud is written back in range") << QByteArray("[Qelt]\nCommBaud=9\n") << QByteArray("CommBaud=6");
}

void TestSettings::writtenBack()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, line);

    m_env->writeSettingsFile(kIni, content);
    startUp();
    QString error;
    QVERIFY(SaveSettings(&error));
    const QByteArrayList lines = m_env->readSettingsFile(kIni).split('\n');
    // Compares whole lines and not parts: "SetFlashRate=" is not found in a line that still has
    // codes after the sign. If the line is missing, the file's text becomes the failure message.
    QVERIFY2(lines.contains(line), m_env->readSettingsFile(kIni).constData());
}

// Saves values that differ from the defaults, clears the globals, loads again and expects the same
// values. The values chosen lie within the ranges the load enforces, otherwise it would change
// them and the comparison would fail.
void TestSettings::fileWrittenReadsBack()
{
    startUp();
    DisplayFont = {14, 0x00336699, QStringLiteral("DejaVu Sans Mono")};
    EnvSettings = {24, true, true, 120};
    CommSettings.CommPort = 10;
    CommSettings.CommBaud = 6;
    // Protocol codes are stored as whole numbers, so one above a byte and a negative one must both
    // come back unchanged.
    ProtocolCodes[ProtocolCode::Pause] = 283;
    ProtocolCodes[ProtocolCode::Center] = -1;
    // Ten codes, with 999 as the largest number that a group of three digits can hold.
    ProtocolSequences[0] = ParseSequenceText(QStringLiteral("000 001 002 003 004 005 006 007 008 999"));
    // The empty sequence must come back empty. If its key were left out of the file, the load
    // would put the default 27 83 69 in its place.
    ProtocolSequences[1] = TProtocolSequence{};
    QString error;
    QVERIFY(SaveSettings(&error));
    const QByteArray written = m_env->readSettingsFile(kIni);

    // The expected values are copied before ResetQeltGlob, which clears the globals they come
    // from.
    const TDisplayFont font = DisplayFont;
    const TEnvSettings env = EnvSettings;
    const TProtocolCodes codes = ProtocolCodes;
    const auto sequences = ProtocolSequences;
    ResetQeltGlob();
    startUp();
    QCOMPARE(DisplayFont.Size, font.Size);
    QCOMPARE(DisplayFont.Color, font.Color);
    QCOMPARE(DisplayFont.Name, font.Name);
    QCOMPARE(EnvSettings.SignWidth, env.SignWidth);
    QCOMPARE(EnvSettings.TimeEnable, env.TimeEnable);
    QCOMPARE(EnvSettings.DateEnable, env.DateEnable);
    QCOMPARE(EnvSettings.PreviewDelay, env.PreviewDelay);
    QCOMPARE(CommSettings.CommPort, 10);
    QCOMPARE(CommSettings.CommBaud, 6);
    QVERIFY(ProtocolCodes == codes);
    QVERIFY(ProtocolSequences == sequences);

    // A second close without changes writes the same bytes.
    QVERIFY(SaveSettings(&error));
    QCOMPARE(m_env->readSettingsFile(kIni), written);
}

void TestSettings::commSettingsWriter()
{
    startUp();
    CommSettings.CommPort = 10;
    CommSettings.CommBaud = 4;
    QString error;
    QVERIFY(WriteCommSettings(&error));
    // The writer makes the missing file and puts in just its own three keys, none of those that a
    // close writes. CommIP still has the default text from the load.
    QCOMPARE(m_env->readSettingsFile(kIni), QByteArray("[Qelt]\nCommPort=10\nCommBaud=4\nCommIP=0.0.0.0\n"));
}

void TestSettings::commIPCutTo40()
{
    // 47 characters: two entries with their commas take 32, so the cut at 40 keeps the first eight
    // characters of the third.
    const QByteArray ip50 = "192.168.100.100,192.168.100.101,192.168.100.102";
    m_env->writeSettingsFile(kIni, "[Qelt]\nCommIP=" + ip50 + "\n");
    startUp();
    QString error;
    QVERIFY(WriteCommSettings(&error));
    // The line breaks on both sides pin down the whole line. Without the last one a text that was
    // not cut would match as well.
    QVERIFY(m_env->readSettingsFile(kIni).contains("\nCommIP=" + ip50.left(40) + "\n"));
}

void TestSettings::timeConstWriter()
{
    startUp();
    TimeConst = true;
    QString error;
    QVERIFY(WriteTimeConst(&error));
    QCOMPARE(m_env->readSettingsFile(kIni), QByteArray("[Qelt]\nTimeConst=1\n"));

    // The next run starts with it on, without any close in between.
    ResetQeltGlob();
    startUp();
    QCOMPARE(TimeConst, true);

    TimeConst = false;
    QVERIFY(WriteTimeConst(&error));
    // Switching it off writes an explicit 0 over the existing line, so the key is neither removed
    // nor doubled.
    QCOMPARE(m_env->readSettingsFile(kIni), QByteArray("[Qelt]\nTimeConst=0\n"));
}

// "before" is the file at the start and "after" what must be there once the writer has failed.
// Both stay empty where the path is a folder, since no file is written or compared then.
void TestSettings::writeFailure_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("reason"); // why the file is not written over; empty: a write that failed

    // The file may grow by 4 bytes: FontColor alone would shrink it by 8,
    // but a close writes every key in one go, which makes it much larger.
    const QByteArray before = "[Qelt]\nFontColor=-123456789\nFontSize=10\n";
    // The same limit: CommPort shrinks the file by 9, CommIP adds 15 bytes.
    const QByteArray commBefore = "[Qelt]\nCommPort=0x00000001\nCommBaud=0\n";

    QTest::newRow("read-only folder and file") << Failure::ReadOnlyFolder << Writer::SaveSettings << before << before
                                               << "";
    QTest::newRow("disk full at close: no key is written, the file stays whole")
        << Failure::FileSizeLimit << Writer::SaveSettings << before << before << "";
    // WriteCommSettings writes key by key. The file has 38 bytes and may reach 42: CommPort brings
    // it down to 29, CommBaud leaves it there, and CommIP would make it 44. That last write fails,
    // and the two before it stay.
    QTest::newRow("disk full in communications setup: keys written before stay")
        << Failure::FileSizeLimit << Writer::WriteCommSettings << commBefore
        << QByteArray("[Qelt]\nCommPort=1\nCommBaud=0\n") << "";
    // The close says why, as it then goes on without the file.
    QTest::newRow("settings path is a folder: close")
        << Failure::PathIsFolder << Writer::SaveSettings << QByteArray() << QByteArray() << "not a regular file";
    // The same folder as in the row above, but these two writers give only the plain message, so
    // no reason is expected.
    QTest::newRow("settings path is a folder: communications setup")
        << Failure::PathIsFolder << Writer::WriteCommSettings << QByteArray() << QByteArray() << "";
    QTest::newRow("settings path is a folder: constant time send")
        << Failure::PathIsFolder << Writer::WriteTimeConst << QByteArray() << QByteArray() << "";
}

void TestSettings::writeFailure()
{
    QFETCH(Failure, failure);
    QFETCH(Writer, writer);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, reason);

    const QString path = m_env->settingsFile(kIni);
    if (failure == Failure::PathIsFolder)
        QVERIFY(QDir().mkpath(path));
    else
        m_env->writeSettingsFile(kIni, before);
    // The load runs before the obstacle is set up, so just the write meets it. Only the folder at
    // the file's path is there already.
    startUp();
    // Differs from the -123456789 in the file, so the save has a FontColor line to change, and it
    // would be shorter than the old one.
    DisplayFont.Color = -9;

    std::unique_ptr<test::FileSizeLimit> limit;
    // Root passes every permission check: the write is an ordinary user's.
    std::unique_ptr<test::AsOtherUser> otherUser;
    if (failure == Failure::ReadOnlyFolder) {
        // Others get read permission, because the write below runs as another user and must fail
        // for lack of write permission, not because the file cannot be read. The user switch comes
        // last, as only the owner may change permissions.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
        QVERIFY(QFile::setPermissions(m_env->settingsDir(), QFile::ReadOwner | QFile::ExeOwner));
        test::AsOtherUser::LetOthersReach(path);
        otherUser = std::make_unique<test::AsOtherUser>();
    } else if (failure == Failure::FileSizeLimit) {
        // Going past such a limit raises a signal that ends a process by default. initTestCase has
        // it ignored, so the write returns an error instead.
        limit = std::make_unique<test::FileSizeLimit>(rlim_t(before.size() + 4));
    }

    QString error;
    bool ok = true;
    // Only SaveSettings is given this flag. For the other writers it stays false, which fits the
    // empty reason in their rows.
    bool keptUnreadable = false;
    switch (writer) {
    case Writer::SaveSettings:
        ok = SaveSettings(&error, &keptUnreadable);
        break;
    case Writer::WriteCommSettings:
        ok = WriteCommSettings(&error);
        break;
    case Writer::WriteTimeConst:
        ok = WriteTimeConst(&error);
        break;
    }
    // Both are lifted before the checks, which need the test's own rights to read the file and
    // list the folder.
    limit.reset();
    otherUser.reset();

    QVERIFY(!ok);
    QCOMPARE(keptUnreadable, !reason.isEmpty());
    if (reason.isEmpty()) {
        QCOMPARE(error, QStringLiteral("Unable to write to %1").arg(path));
    } else {
        // The two-argument arg fills both places in one pass, so a percent sign with a digit in
        // the path is not taken for a place of its own.
        QCOMPARE(error, QStringLiteral("Unable to write to %1: the file is there but cannot be read (%2), and "
                                       "writing it anew would lose what it holds.")
                            .arg(path, reason));
    }
    if (failure == Failure::PathIsFolder) {
        QVERIFY(QFileInfo(path).isDir());
    } else {
        QCOMPARE(m_env->readSettingsFile(kIni), after);
        // Nothing of the failed write is left beside it.
        QCOMPARE(QDir(m_env->settingsDir()).entryList(QDir::Files | QDir::Hidden), QStringList{kIni});
    }
}

// Runs the tests with a core application and without a GUI. The moc output is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
