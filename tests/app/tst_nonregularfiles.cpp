#include "tests/app/appfixture.h"

#include "app/glyphstrips.h"
#include "app/userpassword.h"
#include "link/iplistfile.h"
#include "message/messagefile.h"
#include "message/qeltglob.h"
#include "message/settings.h"
#include "platform/serialdevices.h"
#include "platform/ui/helpviewer.h"
#include "tests/support/otheruser.h"
#include "tests/support/watchdog.h"
#include "tools/batchassembly.h"
#include "tools/batchfile.h"
#include "tools/schedulefile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <functional>
#include <optional>

#include <sys/stat.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Where a "fifo link" leads: a FIFO beside path.
QString linkedFifo(const QString &path)
{
    return path + QStringLiteral(".fifo");
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Puts a FIFO ("fifo"), a link to /dev/zero ("zero") or a link to a FIFO
// ("fifo link") at path.
bool putSpecialFile(const QString &path, const QString &kind)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (kind == QLatin1String("fifo"))
        return makeFifo(path);
    if (kind == QLatin1String("fifo link"))
        return makeFifo(linkedFifo(path)) && QFile::link(linkedFifo(path), path);
    return QFile::link(QStringLiteral("/dev/zero"), path);
}

bool isFifo(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// The FIFO or link is still there as it was put: nothing was written over it.
bool stillInPlace(const QString &path, const QString &kind)
{
    if (kind == QLatin1String("fifo"))
        return isFifo(path);
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return false;
    return kind != QLatin1String("fifo link") || isFifo(linkedFifo(path));
}

// One reader of the program: where its file is, and what reading it tells.
struct Reader {
    std::function<QString(const TestEnv &, const QTemporaryDir &)> path;
    std::function<QString(const QString &path)> read;
};

QMap<QString, Reader> readers()
{
    const auto inDir = [](const char *name) {
        return [name](const TestEnv &, const QTemporaryDir &dir) { return dir.filePath(QLatin1String(name)); };
    };
    const auto inSettings = [](QString name) {
        return [name](const TestEnv &env, const QTemporaryDir &) { return env.settingsFile(name); };
    };
    QMap<QString, Reader> all;
    all[QStringLiteral("message file")] = {inDir("sign.msg"), [](const QString &path) {
        std::vector<std::string> lines;
        QString error;
        return ReadMessageFile(path, &lines, &error) ? QString() : error;
    }};
    all[QStringLiteral("settings file")] = {inSettings(QString::fromLatin1(kSettingsFileName)), [](const QString &) {
        QString error;
        return LoadSettings(&error) ? QString() : error;
    }};
    all[QStringLiteral("password file")] = {inSettings(QString::fromLatin1(kPasswordFileName)), [](const QString &) {
        QString error;
        ReadStoredPassword(&error);
        return error;
    }};
    all[QStringLiteral("ports file")] = {inSettings(QString::fromLatin1(kPortsFileName)), [](const QString &) {
        QString error;
        return SerialDevicePath(1, &error).isEmpty() ? error : QString();
    }};
    all[QStringLiteral("IP list file")] = {inSettings(QString::fromLatin1(kIPListFileName)), [](const QString &path) {
        QStringList list;
        QString error;
        return LoadIPListFile(path, &list, &error) ? QString() : error;
    }};
    all[QStringLiteral("batch file")] = {inDir("signs.bsd"), [](const QString &path) {
        std::vector<std::string> commands;
        QString error;
        return ReadBatchFile(path, &commands, &error) ? QString() : error;
    }};
    all[QStringLiteral("schedule file")] = {inDir("week.sct"), [](const QString &path) {
        TScheduleSlots table {};
        QString error;
        return ReadScheduleFile(path, table, &error) ? QString() : error;
    }};
    all[QStringLiteral("message file of a batch command")] = {inDir("lobby.msg"), [](const QString &path) {
        const std::string command = "Send " + QFile::encodeName(path).toStdString() + " To Sign#01, Msg#01";
        return AssembleBatch({command}, false, 3).Failure;
    }};
    all[QStringLiteral("help file")] = {inDir("qelt.txt"), [](const QString &path) {
        HelpViewer viewer;
        viewer.showContext(path, 2);
        return viewer.browser()->toPlainText();
    }};
    all[QStringLiteral("glyph strip")] = {inDir(kNormalGlyphsFile), [](const QString &path) {
        return LoadGlyphStrips(QFileInfo(path).absolutePath() + QLatin1Char('/'));
    }};
    return all;
}

} // namespace

// Every file the program reads may be something else in disguise: a FIFO,
// which an open() to read would wait on for ever, or a link to /dev/zero,
// which a read would never finish. Each reader refuses it at once and names
// the file; nothing is written over it; start-up goes on without it.
class TestNonRegularFiles : public QObject {
    Q_OBJECT
private slots:
    void readersRefuseAtOnce_data();
    void readersRefuseAtOnce();
    void writersLeaveItInPlace_data();
    void writersLeaveItInPlace();
    void startupGoesOnWithoutIt_data();
    void startupGoesOnWithoutIt();
};

void TestNonRegularFiles::readersRefuseAtOnce_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("kind");
    for (const QString &reader : readers().keys()) {
        for (const char *kind : {"fifo", "zero"})
            QTest::addRow("%s, %s", qPrintable(reader), kind) << reader << QString::fromLatin1(kind);
    }
}

void TestNonRegularFiles::readersRefuseAtOnce()
{
    QFETCH(QString, reader);
    QFETCH(QString, kind);
    TestEnv env;
    FakePrompts prompts;
    QTemporaryDir dir;
    const Reader tested = readers().value(reader);
    const QString path = tested.path(env, dir);
    QVERIFY(putSpecialFile(path, kind));

    QString told;
    {
        const Watchdog watchdog("the " + reader.toStdString() + " reader on a " + kind.toStdString());
        told = tested.read(path);
    }
    QVERIFY2(told.contains(path), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("not a regular file")), qPrintable(told));
    QVERIFY(prompts.shown.isEmpty());
}

void TestNonRegularFiles::writersLeaveItInPlace_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("kind");
    for (const char *writer : {"settings at close", "communication settings", "password", "IP list"}) {
        for (const char *kind : {"fifo", "zero", "fifo link"})
            QTest::addRow("%s, %s", writer, kind) << QString::fromLatin1(writer) << QString::fromLatin1(kind);
    }
    // These are written without being read first: a save must not put a
    // plain file in place of what is there. (No link to a device here: a
    // writer that followed it would replace the device itself.)
    for (const char *writer : {"message file", "batch file", "schedule file"}) {
        for (const char *kind : {"fifo", "fifo link"})
            QTest::addRow("%s, %s", writer, kind) << QString::fromLatin1(writer) << QString::fromLatin1(kind);
    }
}

void TestNonRegularFiles::writersLeaveItInPlace()
{
    QFETCH(QString, writer);
    QFETCH(QString, kind);
    TestEnv env;
    QTemporaryDir dir;
    const bool password = writer == QLatin1String("password");
    const bool list = writer == QLatin1String("IP list");
    const bool document = writer == QLatin1String("message file") || writer == QLatin1String("batch file")
                          || writer == QLatin1String("schedule file");
    const QString path = document   ? dir.filePath(QStringLiteral("saved"))
                         : list     ? IPListFilePath()
                         : password ? env.settingsFile(QString::fromLatin1(kPasswordFileName))
                                    : env.settingsFile(QString::fromLatin1(kSettingsFileName));
    QVERIFY(putSpecialFile(path, kind));

    QString error;
    bool written = true;
    {
        const Watchdog watchdog("writing the " + writer.toStdString() + " over a " + kind.toStdString());
        if (writer == QLatin1String("settings at close"))
            written = SaveSettings(&error);
        else if (writer == QLatin1String("communication settings"))
            written = WriteCommSettings(&error);
        else if (password)
            written = WriteStoredPassword(HashPassword(QStringLiteral("Rose")), &error);
        else if (list)
            written = SaveIPListFile(path, {QStringLiteral("10.0.0.1")}, &error);
        else if (writer == QLatin1String("message file"))
            written = WriteMessageFile(path, {"Scroll: A"}, &error);
        else if (writer == QLatin1String("batch file"))
            written = WriteBatchFile(path, {"Send a.msg To Sign#01, Msg#01"}, &error);
        else
            written = WriteScheduleFile(path, TScheduleSlots {}, &error);
    }
    QVERIFY(!written);
    QVERIFY2(error.startsWith(QStringLiteral("Unable to write to ") + path), qPrintable(error));
    if (document)
        QCOMPARE(error, QStringLiteral("Unable to write to %1: not a regular file").arg(path));
    QVERIFY(stillInPlace(path, kind));
}

void TestNonRegularFiles::startupGoesOnWithoutIt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind"); // "unreadable": a file its user may write but not read
    for (const char *file : {kSettingsFileName, kPasswordFileName, kIPListFileName}) {
        for (const char *kind : {"fifo", "zero", "unreadable"})
            QTest::addRow("%s, %s", file, kind) << QString::fromLatin1(file) << QString::fromLatin1(kind);
    }
}

// The window comes up with the settings' defaults and one message that names
// the file; the settings, the password and the list start as without it.
// The program then closes as always, and leaves the file as it was.
void TestNonRegularFiles::startupGoesOnWithoutIt()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    TestEnv env;
    const QString path = env.settingsFile(file);
    const bool unreadable = kind == QLatin1String("unreadable");
    const QByteArray held = "[Qelt]\nSignWidth=24\n";
    if (unreadable) {
        env.writeSettingsFile(file, held);
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
        AsOtherUser::LetOthersReach(path);
        // The settings folder is that user's own, so the other files may be written.
        QVERIFY(QFile::setPermissions(env.settingsDir(), QFile::permissions(env.settingsDir()) | QFile::WriteOther));
    } else {
        QVERIFY(putSpecialFile(path, kind));
    }
    FakePrompts prompts;
    // Run as root (as CI is), the program is an ordinary user's, whom the file refuses.
    std::optional<AsOtherUser> otherUser;
    if (unreadable)
        otherUser.emplace();
    {
        const Watchdog watchdog("start-up with " + file.toStdString() + " a " + kind.toStdString());
        SetUpApplication();
        CreateForms();
        MainForm->showMaximized();
        MainForm->FormActivate();
        QTRY_VERIFY(std::any_of(prompts.shown.cbegin(), prompts.shown.cend(),
                                [&](const FakePrompts::Shown &shown) { return shown.text.contains(path); }));
    }
    QVERIFY(MainForm->isVisible());
    QVERIFY(MainForm->Activated);
    QStringList naming;
    for (const FakePrompts::Shown &shown : prompts.shown) {
        if (shown.text.contains(path)) {
            QCOMPARE(shown.icon, OperatorPrompts::Icon::Error);
            naming << shown.text;
        }
    }
    QCOMPARE(naming.size(), 1);
    const QString why = unreadable ? QStringLiteral("Permission denied") : QStringLiteral("not a regular file");
    QVERIFY2(naming[0].contains(why), qPrintable(naming[0]));
    QCOMPARE(EnvSettings.SignWidth, 16);
    QCOMPARE(CommSettings.CommPort, 1);
    QCOMPARE(DisplayFont.Name, QStringLiteral("System"));
    QVERIFY(UserPassword.isEmpty());
    QVERIFY(CommSettings.IPList.isEmpty());
    QVERIFY(prompts.executed.isEmpty()); // no password was asked for

    // The operator can end the program; a settings file that cannot be read
    // is named once more, as this run's settings are not written to it.
    prompts.shown.clear();
    {
        const Watchdog watchdog("closing with " + file.toStdString() + " a " + kind.toStdString());
        QVERIFY(MainForm->close());
    }
    QVERIFY(!MainForm->isVisible());
    QCOMPARE(prompts.shown.size(), file == QLatin1String(kSettingsFileName) ? 1 : 0);
    otherUser.reset();
    DestroyForms();
    if (unreadable) {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(env.readSettingsFile(file), held);
    } else {
        QVERIFY(stillInPlace(path, kind));
    }
}

QTEST_MAIN(TestNonRegularFiles)
#include "tst_nonregularfiles.moc"
