/*
 * Drives the main window's document commands through their handlers and compares the open
 * documents, the bytes on disk and the prompts shown. File names and answers are queued in a fake
 * prompt object before the command that uses them; a file dialog that finds no name queued counts
 * as cancelled. A document's window title doubles as its file name, and its Modified flag decides
 * whether Save writes and Close asks, so the tests often set these directly. The shutdown tests
 * follow the whole close: the settings file first, then a question for each changed document, with
 * a failed or cancelled save keeping the window open.
 */
#include "tests/app/appfixture.h"

#include "app/linelistmodel.h"
#include "message/qeltglob.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/otheruser.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QListView>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

#include <sys/stat.h>

using namespace tessaly;
using namespace tessaly::test;

using Lines = std::vector<std::string>;
// Lets a list of lines be a column of a test table. The macro has to stand at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(Lines)

namespace {

// Begins with the closing quote of the caption; question() supplies the opening one.
const QString kQuestionEnd = QStringLiteral("\" Has Changed. Do You Wish to Save It?");

QString question(const QString &caption)
{
    return QLatin1Char('"') + caption + kQuestionEnd;
}

// Titles come in the order documents() gives and duplicates are kept, since two documents may bear
// the same title.
QStringList captions()
{
    QStringList result;
    for (TMDIChild *document : MainForm->documents())
        result << document->windowTitle();
    return result;
}

} // namespace

// The class holds no state: each test builds the program's forms in its own body, and a table's
// rows each run that body anew.
class TestDocuments : public QObject {
    Q_OBJECT
private slots:
    void newNumbersFromTheOpenCount();
    void openReadsLines_data();
    void openReadsLines();
    void openAsksForAMessageFile();
    void openCancelledOpensNothing();
    void openUnreadableShowsErrorAndOpensNothing_data();
    void openUnreadableShowsErrorAndOpensNothing();
    void sameFileOpenedTwice();
    void everyByteSurvivesOpenAndSave();
    void longLineShowsAPrefixAndSavesWhole_data();
    void longLineShowsAPrefixAndSavesWhole();
    void saveUnchangedWritesNothing();
    void saveNewDocument_data();
    void saveNewDocument();
    void captionInAnotherCaseIsAFileName();
    void saveWriteFailureKeepsModified();
    void saveAsAlwaysWrites();
    void saveAsPastTheFileSizeLimitIsReported();
    void saveAsCancelledChangesNothing();
    void closeQuestion_data();
    void closeQuestion();
    void shutdownAsksEachDocumentOldestFirst();
    void shutdownWritesTheSettingsBeforeTheFirstQuestion();
    void shutdownStopsWhenASaveDoesNotHappen();
    void shutdownWhenSettingsCannotBeWritten_data();
    void shutdownWhenSettingsCannotBeWritten();
    void listApiKeepsCaretApartFromSelection();
};

void TestDocuments::newNumbersFromTheOpenCount()
{
    AppFixture app;
    MainForm->FileNewItemClick();
    QCOMPARE(captions(), QStringList{"NONAME1.MSG"});
    TMDIChild *first = MainForm->activeDocument();
    QVERIFY(!first->Modified);
    QCOMPARE(first->lineCount(), 0);
    MainForm->FileNewItemClick();
    QCOMPARE(MainForm->activeDocument()->windowTitle(), QStringLiteral("NONAME2.MSG"));
    first->close();
    MainForm->FileNewItemClick();
    // The number is the count of open documents plus one, not a running counter. With NONAME1
    // closed one document is left, so the new one becomes NONAME2 as well, and the duplicate is
    // accepted.
    QCOMPARE(captions(), (QStringList{"NONAME2.MSG", "NONAME2.MSG"}));
}

void TestDocuments::openReadsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lines>("lines");
    QTest::newRow("crlf") << QByteArray("Scroll: A\r\nJump: B\r\n") << Lines{"Scroll: A", "Jump: B"};
    QTest::newRow("lf only") << QByteArray("Scroll: A\nJump: B\n") << Lines{"Scroll: A", "Jump: B"};
    // A lone CR ends a line too, and text after the last line end still counts as a line.
    QTest::newRow("cr only, no last end") << QByteArray("Scroll: A\rJump: B") << Lines{"Scroll: A", "Jump: B"};
    // Opening does not judge the content: an empty line, one that makes no sense and one already
    // marked as an error are all kept as they are.
    QTest::newRow("empty, invalid and marked lines")
        << QByteArray("\r\nnonsense\r\nERROR Scroll: x\r\n") << Lines{"", "nonsense", "ERROR Scroll: x"};
}

void TestDocuments::openReadsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Lines, lines);
    AppFixture app;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sign.msg"));
    writeFile(path, bytes);
    app.prompts.fileNames.push_back(path);
    MainForm->FileOpenItemClick();

    TMDIChild *document = MainForm->activeDocument();
    QVERIFY(document);
    QCOMPARE(document->windowTitle(), path);
    QCOMPARE(document->lines(), lines);
    QVERIFY(!document->Modified);

    // Saved again, every line ends with CR LF.
    document->Modified = true;
    // Save writes only a changed document, which is why the flag was set by hand although no line
    // was edited.
    MainForm->FileSaveItemClick();
    // Built from the lines and not from the bytes read, because line ends are not preserved. The
    // row with a lone CR goes in as 17 bytes and comes back as 20.
    QByteArray expected;
    for (const std::string &line : lines)
        expected += QByteArray::fromStdString(line) + "\r\n";
    QCOMPARE(readFile(path), expected);
    QVERIFY(!document->Modified);
    QVERIFY(app.prompts.shown.isEmpty());
}

void TestDocuments::openAsksForAMessageFile()
{
    AppFixture app;
    // No name is queued, so the dialog is recorded with its options and then counts as cancelled.
    MainForm->FileOpenItemClick();
    QCOMPARE(app.prompts.fileDialogs.size(), 1);
    const OperatorPrompts::FileDialogOptions &options = app.prompts.fileDialogs.constFirst();
    QVERIFY(options.filter.startsWith(QStringLiteral("Message Files")));
    QVERIFY(options.filter.contains(QStringLiteral("*.msg")));
    QCOMPARE(options.defaultSuffix, QStringLiteral("msg"));
    QVERIFY(options.mustExist);
}

void TestDocuments::openCancelledOpensNothing()
{
    AppFixture app;
    // An empty optional is a cancelled dialog stated outright, with the same effect as an empty
    // queue.
    app.prompts.fileNames.push_back(std::nullopt);
    MainForm->FileOpenItemClick();
    QCOMPARE(MainForm->documentCount(), 0);
    QVERIFY(app.prompts.shown.isEmpty());
}

// The row with the zero byte passes its length, 11 + 13 + 11 = 35, because a byte array made from
// the literal alone would end at the zero.
void TestDocuments::openUnreadableShowsErrorAndOpensNothing_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: a folder in the file's place
    QTest::addColumn<QString>("why");
    QTest::newRow("a folder") << QByteArray() << "not a regular file";
    // A document of the lines before the zero byte would lose the rest at its next save.
    QTest::newRow("a zero byte") << QByteArray("Scroll: A\r\nScroll: B\0C\r\nScroll: D\r\n", 35)
                                 << "it holds a zero byte";
}

void TestDocuments::openUnreadableShowsErrorAndOpensNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    AppFixture app;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sign.msg"));
    // Makes a folder that bears the file's own name, so the path exists but cannot be read as a
    // document.
    if (bytes.isEmpty())
        QVERIFY(QDir().mkpath(path));
    else
        writeFile(path, bytes);
    app.prompts.fileNames.push_back(path);
    MainForm->FileOpenItemClick();
    QCOMPARE(MainForm->documentCount(), 0);
    QCOMPARE(app.prompts.shown.size(), 1);
    QCOMPARE(app.prompts.shown[0].icon, OperatorPrompts::Icon::Error);
    QVERIFY2(app.prompts.shown[0].text.contains(path), qPrintable(app.prompts.shown[0].text));
    QVERIFY2(app.prompts.shown[0].text.contains(why), qPrintable(app.prompts.shown[0].text));
    // Refusing a file must leave it untouched. The folder row has no bytes to compare.
    if (!bytes.isEmpty())
        QCOMPARE(readFile(path), bytes);
}

void TestDocuments::sameFileOpenedTwice()
{
    AppFixture app;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("twice.msg"));
    writeFile(path, "Scroll: A\r\n");
    // One name for each of the two open commands; the queue is used up in order.
    app.prompts.fileNames = {path, path};
    MainForm->FileOpenItemClick();
    TMDIChild *first = MainForm->activeDocument();
    MainForm->FileOpenItemClick();
    TMDIChild *second = MainForm->activeDocument();
    QVERIFY(first != second);
    // Opening a file again does not bring up the first document but makes a second one with the
    // same title.
    QCOMPARE(captions(), (QStringList{path, path}));

    second->addLine("Jump: B");
    second->Modified = true;
    // SaveTheFile() returns whether the document is saved, which closing relies on to decide if it
    // may go on.
    QVERIFY(second->SaveTheFile());
    QCOMPARE(readFile(path), QByteArray("Scroll: A\r\nJump: B\r\n"));
    first->Modified = true;
    QVERIFY(first->SaveTheFile());
    // The two documents share nothing but the path. The first writes its own lines over the file,
    // so the line added in the second is gone: the last save wins.
    QCOMPARE(readFile(path), QByteArray("Scroll: A\r\n"));
}

void TestDocuments::everyByteSurvivesOpenAndSave()
{
    AppFixture app;
    QByteArray bytes;
    // Every byte value that can stand inside a line. Zero is left out because such a file is
    // refused, CR and LF because they would end the line; 253 values remain.
    for (int c = 1; c < 256; ++c) {
        if (c != '\r' && c != '\n')
            bytes.append(char(c));
    }
    bytes += "\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bytes.msg"));
    writeFile(path, bytes);
    app.prompts.fileNames.push_back(path);
    MainForm->FileOpenItemClick();
    TMDIChild *document = MainForm->activeDocument();
    // The list shows each byte as its Latin-1 character.
    const QString shown = document->MDIListBox->model()->index(0, 0).data().toString();
    // One character for each byte: 255 bytes less the CR LF leaves 253. Decoding as UTF-8 would
    // not keep this count for values of 128 and more.
    QCOMPARE(shown.size(), bytes.size() - 2);
    QCOMPARE(shown.at(shown.size() - 1), QChar(0xFF));
    document->Modified = true;
    MainForm->FileSaveItemClick();
    QCOMPARE(readFile(path), bytes);
}

void TestDocuments::longLineShowsAPrefixAndSavesWhole_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("cut");
    // The limit itself and one past it, so that a comparison off by one shows in one row or the
    // other.
    QTest::newRow("as long as the list shows") << int(LineListModel::kShownLength) << false;
    QTest::newRow("one character longer") << int(LineListModel::kShownLength) + 1 << true;
    QTest::newRow("a megabyte") << (1 << 20) << true;
}

void TestDocuments::longLineShowsAPrefixAndSavesWhole()
{
    QFETCH(int, length);
    QFETCH(bool, cut);
    AppFixture app;
    QByteArray line(length, 'x');
    // Every seventh character varies, so a part that is lost or shifted changes the bytes.
    // Positions 0, 7 and 14 become a, h and o, and position 28 becomes c, as 28 % 26 is 2.
    for (int i = 0; i < length; i += 7)
        line[i] = char('a' + i % 26);
    const QByteArray bytes = "Scroll \\A\\.\r\n" + line + "\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.msg"));
    writeFile(path, bytes);
    app.prompts.fileNames.push_back(path);
    MainForm->FileOpenItemClick();
    TMDIChild *document = MainForm->activeDocument();
    // The document holds the whole line; only what the list's model hands out is shortened.
    QCOMPARE(document->line(1).size(), std::size_t(length));

    const QString shown = document->MDIListBox->model()->index(1, 0).data().toString();
    // The ellipsis comes on top of the prefix, so a cut line shows kShownLength + 1 characters. In
    // the row one character longer the text shown is as long as the line, with only its last
    // character replaced.
    const QString expected = cut ? QString::fromLatin1(line.left(LineListModel::kShownLength)) + QChar(0x2026)
                                 : QString::fromLatin1(line);
    QCOMPARE(shown, expected);
    document->MDIListBox->repaint();

    document->Modified = true;
    MainForm->FileSaveItemClick();
    QCOMPARE(readFile(path), bytes);
}

void TestDocuments::saveUnchangedWritesNothing()
{
    AppFixture app;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone.msg"));
    writeFile(path, "Scroll: A\r\n");
    app.prompts.fileNames.push_back(path);
    MainForm->FileOpenItemClick();
    // With the file deleted, a write of any kind would bring it back and be seen.
    QVERIFY(QFile::remove(path));
    MainForm->FileSaveItemClick();
    QVERIFY(!QFile::exists(path));

    // A new document without changes asks for no name either.
    MainForm->FileNewItemClick();
    MainForm->FileSaveItemClick();
    QVERIFY(app.prompts.fileDialogs.size() == 1); // only the open dialog
    QVERIFY(app.prompts.shown.isEmpty());
}

void TestDocuments::saveNewDocument_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("dialog confirmed") << true;
    QTest::newRow("dialog cancelled") << false;
}

void TestDocuments::saveNewDocument()
{
    QFETCH(bool, confirmed);
    AppFixture app;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.msg"));
    TMDIChild *document = app.newDocument({"Scroll: Hello", ""}, true);
    if (confirmed)
        app.prompts.fileNames.push_back(path);
    // The title is still the NONAME1.MSG given to new documents, so Save has no file name yet and
    // must ask for one.
    MainForm->FileSaveItemClick();

    QCOMPARE(app.prompts.fileDialogs.size(), 1);
    const OperatorPrompts::FileDialogOptions &options = app.prompts.fileDialogs.constFirst();
    QCOMPARE(options.defaultSuffix, QStringLiteral("msg"));
    QVERIFY(options.filter.isEmpty());
    QVERIFY(options.confirmOverwrite);
    if (confirmed) {
        // The empty last line is written too, as a CR LF of its own.
        QCOMPARE(readFile(path), QByteArray("Scroll: Hello\r\n\r\n"));
        QCOMPARE(document->windowTitle(), path);
        QVERIFY(!document->Modified);
    } else {
        QVERIFY(!QFile::exists(path));
        QCOMPARE(document->windowTitle(), QStringLiteral("NONAME1.MSG"));
        QVERIFY(document->Modified);
        // The next Save asks again.
        MainForm->FileSaveItemClick();
        QCOMPARE(app.prompts.fileDialogs.size(), 2);
    }
}

// Only the capital form of a new document's name makes Save ask. The same name in another case is
// taken as a file name and written without a dialog.
void TestDocuments::captionInAnotherCaseIsAFileName()
{
    AppFixture app;
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The title has no folder, so the file lands in the current one; the test moves to its
    // temporary folder for the save.
    QDir::setCurrent(dir.path());
    TMDIChild *document = app.newDocument({"Scroll: A"}, true);
    document->setWindowTitle(QStringLiteral("NoName1.msg"));
    MainForm->FileSaveItemClick();
    // Restored before the checks, because a failing check returns at once and would leave later
    // tests in a folder that has been deleted.
    QDir::setCurrent(previous);
    QVERIFY(app.prompts.fileDialogs.isEmpty());
    QCOMPARE(readFile(dir.filePath(QStringLiteral("NoName1.msg"))), QByteArray("Scroll: A\r\n"));
    QVERIFY(!document->Modified);
}

void TestDocuments::saveWriteFailureKeepsModified()
{
    AppFixture app;
    QTemporaryDir dir;
    // The parent folder does not exist, so the write must fail.
    const QString path = dir.filePath(QStringLiteral("no-such-folder/doc.msg"));
    TMDIChild *document = app.newDocument({"Scroll: A"}, true);
    document->setWindowTitle(path);
    MainForm->FileSaveItemClick();
    // The flag may be cleared only after a successful write; otherwise closing would drop the
    // lines without a question.
    QVERIFY(document->Modified);
    QCOMPARE(document->windowTitle(), path);
    QCOMPARE(app.prompts.shown.size(), 1);
    QCOMPARE(app.prompts.shown[0].icon, OperatorPrompts::Icon::Error);
    QVERIFY(app.prompts.shown[0].text.startsWith(QStringLiteral("Unable to write to ") + path));

    // The dialog branch keeps the document changed as well.
    TMDIChild *fresh = app.newDocument({"Scroll: B"}, true);
    app.prompts.fileNames.push_back(path);
    MainForm->FileSaveItemClick();
    QVERIFY(fresh->Modified);
    // The name chosen in the dialog becomes the title only once the file is written.
    QCOMPARE(fresh->windowTitle(), QStringLiteral("NONAME2.MSG"));
}

void TestDocuments::saveAsAlwaysWrites()
{
    AppFixture app;
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.msg"));
    const QString second = dir.filePath(QStringLiteral("second.msg"));
    // The document is unchanged, so a plain Save would write nothing; Save As must write all the
    // same.
    TMDIChild *document = app.newDocument({"Scroll: A"}, false);
    app.prompts.fileNames = {first, second};
    MainForm->FileSaveAsItemClick();
    QCOMPARE(readFile(first), QByteArray("Scroll: A\r\n"));
    QCOMPARE(document->windowTitle(), first);
    // Set again so that the check at the end proves Save As clears the flag.
    document->Modified = true;
    MainForm->FileSaveAsItemClick();
    QCOMPARE(readFile(second), QByteArray("Scroll: A\r\n"));
    QCOMPARE(document->windowTitle(), second);
    QVERIFY(!document->Modified);
    // The dialog starts from the name chosen last in this document.
    QCOMPARE(app.prompts.fileDialogs[1].initialPath, first);
}

// Under a file-size limit (ulimit -f) the write of a large document fails:
// the program reports it and goes on, with the document still changed and
// the old file whole, instead of being ended by the signal such a write
// raises.
void TestDocuments::saveAsPastTheFileSizeLimitIsReported()
{
    // The signal's default action, as for a program started from a shell;
    // only the program's start-up may change it.
    std::signal(SIGXFSZ, SIG_DFL);
    // Built after the signal was reset, so that the check below sees what the program's start-up
    // did and not what the test inherited.
    AppFixture app;
    struct sigaction action {};
    // With no new action given, sigaction() only reads the current one.
    QVERIFY(sigaction(SIGXFSZ, nullptr, &action) == 0);
    // While the signal is ignored, a write past the limit fails with an error the program can
    // report, which is the "File too large" expected below.
    QVERIFY2(action.sa_handler == SIG_IGN, "after start-up, a write past the file-size limit ends the program");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.msg"));
    const QByteArray old = "Scroll: A\r\n";
    writeFile(path, old);
    // About 306 KB written, against a limit of 100 KB.
    TMDIChild *document = app.newDocument(Lines(3000, "Scroll: " + std::string(92, 'B')), true);
    app.prompts.fileNames.push_back(path);
    {
        // The limit holds only inside this block, so the checks and the second save run without
        // it.
        const FileSizeLimit limit(100 * 1024);
        QVERIFY(limit.isValid());
        MainForm->FileSaveAsItemClick();
    }
    QCOMPARE(app.prompts.shown.size(), 1);
    QCOMPARE(app.prompts.shown[0].icon, OperatorPrompts::Icon::Error);
    QCOMPARE(app.prompts.shown[0].text, QStringLiteral("Unable to write to %1: File too large").arg(path));
    QVERIFY(document->Modified);
    QCOMPARE(document->windowTitle(), QStringLiteral("NONAME1.MSG"));
    QCOMPARE(readFile(path), old);
    // Hidden files are listed as well, so a partly written file left beside the old one would be
    // found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.msg")});

    // Without the limit the same save goes through.
    app.prompts.fileNames.push_back(path);
    MainForm->FileSaveAsItemClick();
    QVERIFY(!document->Modified);
    // Each line is 8 + 92 characters and a CR LF, 102 bytes, which makes 306,000 bytes for the
    // 3000 lines.
    QCOMPARE(readFile(path).size(), 3000 * 102);
}

void TestDocuments::saveAsCancelledChangesNothing()
{
    AppFixture app;
    TMDIChild *document = app.newDocument({"Scroll: A"}, true);
    MainForm->FileSaveAsItemClick();
    QCOMPARE(app.prompts.fileDialogs.size(), 1);
    QCOMPARE(document->windowTitle(), QStringLiteral("NONAME1.MSG"));
    QVERIFY(document->Modified);
}

void TestDocuments::closeQuestion_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer"); // OperatorPrompts::Answer
    QTest::addColumn<bool>("fileChosen");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("stillOpen");

    const int yes = int(OperatorPrompts::Answer::Yes);
    const int no = int(OperatorPrompts::Answer::No);
    // The answer in this row is never used: with nothing to save no question comes up.
    QTest::newRow("unchanged closes silently") << false << yes << false << false << false << false;
    QTest::newRow("changed, No discards") << true << no << false << true << false << false;
    QTest::newRow("changed, Yes saves and closes") << true << yes << true << true << true << false;
    QTest::newRow("changed, Yes but save dialog cancelled stays open") << true << yes << false << true << false
                                                                      << true;
}

void TestDocuments::closeQuestion()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, fileChosen);
    QFETCH(bool, asked);
    QFETCH(bool, saved);
    QFETCH(bool, stillOpen);
    AppFixture app;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("closed.msg"));
    TMDIChild *document = app.newDocument({"Scroll: A"}, modified);
    app.prompts.answers.push_back(OperatorPrompts::Answer(answer));
    // Without a name the save dialog opened by Yes counts as cancelled, as the last row needs.
    if (fileChosen)
        app.prompts.fileNames.push_back(path);
    MainForm->FileCloseItemClick();

    if (asked) {
        QCOMPARE(app.prompts.shown.size(), 1);
        QCOMPARE(app.prompts.shown[0].text, question(QStringLiteral("NONAME1.MSG")));
        QCOMPARE(app.prompts.shown[0].buttons, OperatorPrompts::Buttons::YesNo);
        QCOMPARE(app.prompts.shown[0].icon, OperatorPrompts::Icon::Question);
    } else {
        QVERIFY(app.prompts.shown.isEmpty());
    }
    QCOMPARE(QFile::exists(path), saved);
    QCOMPARE(MainForm->documentCount(), stillOpen ? 1 : 0);
    QCOMPARE(MainForm->FileCloseItem->isEnabled(), stillOpen);
    // Only here is the document still open and its pointer fit for use; in the other rows it has
    // been closed.
    if (stillOpen)
        QVERIFY(document->Modified);
}

void TestDocuments::shutdownAsksEachDocumentOldestFirst()
{
    AppFixture app;
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    TMDIChild *first = app.newDocument({"Scroll: A"}, true);
    app.newDocument({"Scroll: B"}, true);
    // An unchanged document closes without a question, so two answers are enough for the three
    // documents.
    app.newDocument({"Scroll: C"}, false);
    // The first document becomes the active one; the second is then the one
    // active longest ago.
    MainForm->mdiArea()->setActiveSubWindow(first);
    app.prompts.answers = {OperatorPrompts::Answer::No, OperatorPrompts::Answer::No};

    QVERIFY(MainForm->close());
    QCOMPARE(app.prompts.texts(), (QStringList{question("NONAME2.MSG"), question("NONAME1.MSG")}));
    QCOMPARE(MainForm->documentCount(), 0);
    // Closing the window also wrote the settings file.
    QVERIFY(!app.env.readSettingsFile(QStringLiteral("QELT2.INI")).isEmpty());
}

void TestDocuments::shutdownWritesTheSettingsBeforeTheFirstQuestion()
{
    // Notes, at each question, whether the settings file is there yet.
    struct NotingPrompts : FakePrompts {
        QString settingsFile;
        QList<bool> settingsThere;
        Answer message(QWidget *parent, Icon icon, Buttons buttons, const QString &text,
                       const QString &caption) override
        {
            // Noted before the question is answered, so each entry tells how things stood when the
            // operator was asked.
            settingsThere << QFile::exists(settingsFile);
            return FakePrompts::message(parent, icon, buttons, text, caption);
        }
    };
    // The program is set up by hand here, because the prompts must be the noting kind from the
    // start. DestroyForms() at the end takes the forms down while the prompts and the environment
    // still exist.
    TestEnv env;
    NotingPrompts prompts;
    prompts.settingsFile = env.settingsFile(QStringLiteral("QELT2.INI"));
    CreateForms();
    for (const char *line : {"Scroll: A", "Scroll: B"}) {
        MainForm->FileNewItemClick();
        MainForm->activeDocument()->setLines({line});
        MainForm->activeDocument()->Modified = true;
    }
    prompts.answers = {OperatorPrompts::Answer::No, OperatorPrompts::Answer::No};
    QVERIFY(MainForm->FormClose());
    // One entry for each changed document. The first is the one that matters: the settings were on
    // disk before any question.
    QCOMPARE(prompts.settingsThere, (QList<bool>{true, true}));
    DestroyForms();
}

void TestDocuments::shutdownStopsWhenASaveDoesNotHappen()
{
    AppFixture app;
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    app.newDocument({"Scroll: A"}, true);
    app.newDocument({"Scroll: B"}, true);
    // Yes to the first question, then the save dialog is cancelled.
    app.prompts.answers = {OperatorPrompts::Answer::Yes};

    // Yes followed by a cancelled dialog means the save did not happen, so the whole close is
    // called off. The other document is not asked about, and both stay open.
    QVERIFY(!MainForm->close());
    QVERIFY(MainForm->isVisible());
    QCOMPARE(app.prompts.shown.size(), 1);
    QCOMPARE(MainForm->documentCount(), 2);
    // The window is still open after the refused close; hiding it asks nothing, whereas closing it
    // would start the questions again.
    MainForm->hide();
}

void TestDocuments::shutdownWhenSettingsCannotBeWritten_data()
{
    QTest::addColumn<QString>("inTheWay"); // "size limit", "unreadable", "fifo", "folder"
    QTest::addColumn<QString>("reason");   // empty: the window stays open
    // An empty reason marks the row where the window must stay open. Here nothing stands in the
    // file's place, so a later attempt to write can still succeed.
    QTest::newRow("a write that fails stops the close") << "size limit" << "";
    // Such a file is never written over: a window that stayed open could never be closed.
    QTest::newRow("a file that cannot be read is left as it is, the program ends")
        << "unreadable" << "Permission denied";
    QTest::newRow("a FIFO in its place is left, the program ends") << "fifo" << "not a regular file";
    QTest::newRow("a folder in its place is left, the program ends") << "folder" << "not a regular file";
}

void TestDocuments::shutdownWhenSettingsCannotBeWritten()
{
    QFETCH(QString, inTheWay);
    QFETCH(QString, reason);
    const bool ends = !reason.isEmpty();
    AppFixture app;
    const QString path = app.env.settingsFile(QStringLiteral("QELT2.INI"));
    const QByteArray held = "[Qelt]\nSignWidth=24\nCommType=kept\n";
    if (inTheWay == QLatin1String("unreadable")) {
        app.env.writeSettingsFile(QStringLiteral("QELT2.INI"), held);
        // Read permission goes but write permission stays. The file could be overwritten, so its
        // survival shows that the program chose not to.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
        AsOtherUser::LetOthersReach(path);
    } else if (inTheWay == QLatin1String("fifo")) {
        // The settings folder has to be there first, as mkfifo() does not create it.
        QVERIFY(QDir().mkpath(app.env.settingsDir()));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (inTheWay == QLatin1String("folder")) {
        // Makes a folder at the path of the settings file itself. The row with the size limit
        // needs no preparation here.
        QVERIFY(QDir().mkpath(path));
    }
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    app.newDocument({"Scroll: A"}, true);
    // The settings message, then No to the document's question.
    app.prompts.answers = {OperatorPrompts::Answer::Ok, OperatorPrompts::Answer::No};

    bool closed = false;
    {
        // Each guard is made only for its own row and ends with this block, so the checks that
        // follow run as the usual user and without a limit.
        std::unique_ptr<AsOtherUser> otherUser;
        std::unique_ptr<FileSizeLimit> limit;
        if (inTheWay == QLatin1String("unreadable"))
            otherUser = std::make_unique<AsOtherUser>();
        else if (inTheWay == QLatin1String("size limit"))
            limit = std::make_unique<FileSizeLimit>(16);
        // Closing writes the settings first. Under a limit of 16 bytes that write fails, and the
        // document's question is never reached.
        closed = MainForm->close();
    }

    QCOMPARE(closed, ends);
    QCOMPARE(MainForm->isVisible(), !ends);
    QVERIFY(!app.prompts.shown.isEmpty());
    QCOMPARE(app.prompts.shown[0].icon, OperatorPrompts::Icon::Error);
    if (ends) {
        // Told once why, then the documents close as in every close.
        QCOMPARE(app.prompts.shown[0].text,
                 QStringLiteral("Unable to write to %1: the file is there but cannot be read (%2), and writing it "
                                "anew would lose what it holds. The program ends without writing the settings of "
                                "this run.")
                     .arg(path, reason));
        // The settings message and then the document's question: being unable to write the
        // settings does not cut the usual closing short.
        QCOMPARE(app.prompts.shown.size(), 2);
        QCOMPARE(app.prompts.shown[1].text, question(QStringLiteral("NONAME1.MSG")));
        QCOMPARE(MainForm->documentCount(), 0);
    } else {
        QCOMPARE(app.prompts.shown.size(), 1);
        QVERIFY(app.prompts.shown[0].text.startsWith(QStringLiteral("Unable to write to %1").arg(path)));
        // The close stopped at the settings, so the document is still open and still changed, and
        // its queued answer was not used.
        QCOMPARE(MainForm->documentCount(), 1);
        QVERIFY(MainForm->activeDocument()->Modified);
        MainForm->hide();
    }

    // What was in the way is still there as it was.
    struct stat info {};
    // Looks at the entry itself without opening it; opening a FIFO to read would wait for a
    // writer.
    const int found = ::lstat(QFile::encodeName(path).constData(), &info);
    if (inTheWay == QLatin1String("size limit")) {
        // There was no settings file before, and the failed write must not leave a partial one.
        QCOMPARE(found, -1);
    } else if (inTheWay == QLatin1String("unreadable")) {
        // Read permission is given back, so the test can compare the content with what it wrote at
        // the start.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(app.env.readSettingsFile(QStringLiteral("QELT2.INI")), held);
    } else {
        QCOMPARE(found, 0);
        QVERIFY(inTheWay == QLatin1String("fifo") ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode));
    }
}

void TestDocuments::listApiKeepsCaretApartFromSelection()
{
    AppFixture app;
    TMDIChild *document = app.newDocument({"a", "b", "c", "d"});
    document->setSelected(1, true);
    document->setSelected(3, true);
    document->setCurrentLine(2);
    QCOMPARE(document->currentLine(), 2);
    QVERIFY(!document->isSelected(2));
    QCOMPARE(document->selectedRows(), (std::vector<int>{1, 3}));
    QCOMPARE(document->selectedCount(), 2);

    // Selection moves with its lines. Inserting at the top shifts the selected b and d to rows 2
    // and 4; deleting row 4 takes d away together with its selection, so only row 2 remains
    // selected.
    document->insertLine(0, "first");
    document->deleteLine(4);
    document->setLine(1, "A");
    document->addLines({"x", "y"});
    QCOMPARE(document->lines(), (Lines{"first", "A", "b", "c", "x", "y"}));
    QCOMPARE(document->selectedRows(), (std::vector<int>{2}));
    document->clearSelection();
    QCOMPARE(document->selectedCount(), 0);
    // Minus one stands for no current line and is read back as such.
    document->setCurrentLine(-1);
    QCOMPARE(document->currentLine(), -1);
    QCOMPARE(document->MDIListBox->selectionMode(), QAbstractItemView::ExtendedSelection);
}

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
