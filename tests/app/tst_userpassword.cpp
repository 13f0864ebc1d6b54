/*
 * Tests the operator's password from its stored hash to the dialogs that ask for it and change it.
 * A test usually writes QELT.INI in its own TestEnv, queues answers in FakePrompts, creates the
 * forms and drives MainForm, then looks at the dialogs run, the messages shown, UserPassword in
 * memory and the value in the file. The environment and the prompts must exist before
 * CreateForms(), and DestroyForms() has to come before they go out of scope. AppFixture is used
 * where a test starts with no password set.
 */
#include "tests/app/appfixture.h"

#include "app/passchgdlg.h"
#include "app/passworddlg.h"
#include "app/userpassword.h"
#include "message/qeltglob.h"
#include "platform/profilefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

#include <sys/stat.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Compared in full with what the program shows, so a change of wording there has to be made here
// too.
const QString kIncorrect = QStringLiteral("Password is incorrect!");
const QString kNotConfirmed = QStringLiteral("Password NOT confirmed. Password will NOT be changed.");
const QString kChanged = QStringLiteral("Password has been changed.");

// One answer of the password prompt: the text typed, then OK.
std::function<int(QDialog *)> typePassword(const QString &text)
{
    // The returned number stands for the dialog's result: Accepted is 1 and Rejected is 0, so -1
    // can be taken for neither. Because the entry must start empty, a series of these answers also
    // proves that a refused entry is cleared before the next try.
    return [text](QDialog *dialog) {
        auto *prompt = qobject_cast<TPasswordDlg *>(dialog);
        if (!prompt || !prompt->Password->text().isEmpty())
            return -1; // not the prompt, or not started empty
        prompt->Password->setText(text);
        return int(QDialog::Accepted);
    };
}

// Rejects whichever dialog comes up without looking at it, so a test that uses it has to check the
// executed list to know which one that was.
std::function<int(QDialog *)> cancel()
{
    return [](QDialog *) { return int(QDialog::Rejected); };
}

// The change dialog: both entries typed (or left as they are when null), then OK.
std::function<int(QDialog *)> typeNew(const std::optional<QString> &first, const std::optional<QString> &second)
{
    // An empty string clears an entry, while nullopt leaves what it holds. Unlike typePassword(),
    // this does not ask for empty entries at the start, because the change dialog keeps them from
    // one opening to the next.
    return [first, second](QDialog *dialog) {
        auto *change = qobject_cast<TPassChgDlg *>(dialog);
        if (!change)
            return -1;
        if (first)
            change->Password->setText(*first);
        if (second)
            change->Password2->setText(*second);
        return int(QDialog::Accepted);
    };
}

// The hash is stored under the key CommType. Call this before CreateForms(), so that the program
// finds the password when it starts. An empty password hashes to an empty value, which means no
// lock.
void storePassword(const TestEnv &env, const QString &password)
{
    env.writeSettingsFile(QStringLiteral("QELT.INI"), "[Qelt]\nCommType=" + HashPassword(password).toLatin1() + "\n");
}

// Reads the value back from the file with the program's own reader, to be compared with the copy
// in UserPassword.
QString storedValue()
{
    return ReadStoredPassword();
}

} // namespace

// There is no init() or cleanup(): each test builds its environment from local objects, so nothing
// is carried over in members. MainForm, the dialogs and UserPassword are globals, though, and the
// tests rely on creating the forms or setting the value anew.
class TestUserPassword : public QObject {
    Q_OBJECT
private slots:
    void storedFormIsASaltedOneWayHash();
    void matchingIsExact_data();
    void matchingIsExact();
    void hashStoredByAnEarlierRunStillMatches();
    void changeTakesTheEntryTypedTwice_data();
    void changeTakesTheEntryTypedTwice();
    void passwordFileIsTheOwnersAlone_data();
    void passwordFileIsTheOwnersAlone();
    void noPasswordFileStartsWithoutPrompt();
    void wrongEntriesThenTheRightOne();
    void storedFormReadable_data();
    void storedFormReadable();
    void unreadableStoredFormSaysTheWayOut_data();
    void unreadableStoredFormSaysTheWayOut();
    void activatedOnlyOnce();
    void promptComesAtTheFirstActivationOnly();
    void noCommandBeforeThePassword_data();
    void noCommandBeforeThePassword();
    void cancelAtStartupWritesSettingsAndCloses_data();
    void cancelAtStartupWritesSettingsAndCloses();
    void changeWithoutPasswordGoesStraightToTheDialog();
    void changeAsksForTheCurrentPasswordFirst();
    void changeCancelled_data();
    void changeCancelled();
    void changeNotConfirmed();
    void changeToEmptyRemovesTheLock();
    void changeDialogKeepsItsEntries();
    void changeWriteFailureKeepsTheNewPasswordInMemory();
    void promptsAsShown_data();
    void promptsAsShown();
};

void TestUserPassword::storedFormIsASaltedOneWayHash()
{
    // The same password gives a different text each time, so a stored hash can be checked only
    // with PasswordMatches(), not by hashing the password again and comparing.
    const QString first = HashPassword(QStringLiteral("Secret1"));
    const QString second = HashPassword(QStringLiteral("Secret1"));
    QVERIFY(!first.contains(QStringLiteral("Secret1")));
    QVERIFY(first.startsWith(QLatin1Char('$')));
    QVERIFY(first != second); // salted
    // The hash is stored as one line of an INI file, and a line break in it would cut the value
    // short.
    QVERIFY(!first.contains(QLatin1Char('\n')) && !first.contains(QLatin1Char('\r')));
    // Empty stays empty instead of becoming the hash of an empty text. An empty stored value is
    // how the program knows that no password is set.
    QCOMPARE(HashPassword(QString()), QString());
}

void TestUserPassword::matchingIsExact_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("matches");
    QTest::newRow("exact") << "Tulip7" << "Tulip7" << true;
    QTest::newRow("one letter in another case") << "Tulip7" << "tulip7" << false;
    QTest::newRow("longer") << "Tulip7" << "Tulip77" << false;
    QTest::newRow("empty entry") << "Tulip7" << "" << false;
    // fromLatin1() turns the byte E9 into one character; a plain literal would be read as UTF-8,
    // where that byte alone is not valid. The blank after it also ends the hex escape.
    QTest::newRow("8-bit and blanks") << QString::fromLatin1("caf\xE9 au lait") << QString::fromLatin1("caf\xE9 au lait")
                                      << true;
    QTest::newRow("long") << QString(2047, QLatin1Char('x')) << QString(2047, QLatin1Char('x')) << true;
}

void TestUserPassword::matchingIsExact()
{
    QFETCH(QString, password);
    QFETCH(QString, entry);
    QFETCH(bool, matches);
    QCOMPARE(PasswordMatches(HashPassword(password), entry), matches);
}

// A password file written by an earlier version: the stored form the
// program accepts must go on reading it, or every operator with a password
// set would be locked out after an update.
void TestUserPassword::hashStoredByAnEarlierRunStillMatches()
{
    // Keep this text fixed. A hash made by HashPassword() at run time would follow a change of
    // format or cost, and the test would no longer notice that older files had stopped working.
    const QString stored = QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$6FZpLJW5cUjT/aMweULTng$netIMroJPauADwEMfdEep3lkzz7tK46TQFxdq7BhbdY");
    QVERIFY(IsReadablePasswordHash(stored));
    QVERIFY(PasswordMatches(stored, QStringLiteral("Tulip7")));
    QVERIFY(!PasswordMatches(stored, QStringLiteral("tulip7")));
}

void TestUserPassword::changeTakesTheEntryTypedTwice_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("changed");
    QTest::newRow("same twice") << "Rose" << "Rose" << true;
    QTest::newRow("other letter case") << "Rose" << "rose" << false;
    QTest::newRow("second one empty") << "Rose" << "" << false;
    QTest::newRow("empty twice removes the lock") << "" << "" << true;
}

// Without the dialogs: the old password is kept unless the entries agree.
void TestUserPassword::changeTakesTheEntryTypedTwice()
{
    QFETCH(QString, entry);
    QFETCH(QString, confirmation);
    QFETCH(bool, changed);
    TestEnv env;
    storePassword(env, QStringLiteral("Tulip7"));
    // No forms are created here, so the value is loaded into memory by hand, as the starting point
    // that a refused change must leave alone.
    UserPassword = ReadStoredPassword();
    QString error;

    const PasswordChange result = ChangeUserPassword(entry, confirmation, &error);

    QCOMPARE(result, changed ? PasswordChange::Changed : PasswordChange::NotConfirmed);
    // Entries that differ are a normal result and not a failure, so the error text stays empty in
    // that case too.
    QVERIFY(error.isEmpty());
    const QString expected = changed ? entry : QStringLiteral("Tulip7");
    // Memory and file must agree after the call, whether it changed the password or not. With
    // "Rose" and "rose" both still match the old password.
    for (const QString &stored : {UserPassword, storedValue()}) {
        // A removed password has to be stored as an empty text, so this case looks at the text
        // itself and not at a match.
        if (expected.isEmpty())
            QVERIFY(stored.isEmpty());
        else
            QVERIFY(PasswordMatches(stored, expected));
    }
}

void TestUserPassword::passwordFileIsTheOwnersAlone_data()
{
    QTest::addColumn<int>("existingMode"); // -1: no file yet
    QTest::newRow("first write") << -1;
    QTest::newRow("readable by all, as written before") << 0644;
    QTest::newRow("readable by the group") << 0640;
    QTest::newRow("the owner's alone already") << 0600;
}

// The file holds the hash: only its owner may read it, whatever it was before.
void TestUserPassword::passwordFileIsTheOwnersAlone()
{
    QFETCH(int, existingMode);
    TestEnv env;
    const QString path = env.settingsFile(QStringLiteral("QELT.INI"));
    // The -1 row skips this and lets the change create the file. The other rows set the mode with
    // chmod, because the mode of a newly written file would depend on the umask.
    if (existingMode >= 0) {
        env.writeSettingsFile(QStringLiteral("QELT.INI"), "[Qelt]\nKeep=1\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(existingMode)) == 0);
    }
    QString error;
    QCOMPARE(ChangeUserPassword(QStringLiteral("Rose"), QStringLiteral("Rose"), &error), PasswordChange::Changed);
    struct stat info {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
    // The mask drops the file type and keeps the permission bits along with setuid, setgid and
    // sticky: 0100600 for a regular file becomes 0600.
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
    QVERIFY(PasswordMatches(storedValue(), QStringLiteral("Rose")));
    // Tightening the mode must not cost the file its other contents, so a key unrelated to the
    // password has to survive the change.
    if (existingMode >= 0)
        QVERIFY(env.readSettingsFile(QStringLiteral("QELT.INI")).contains("\nKeep=1\n"));
}

void TestUserPassword::noPasswordFileStartsWithoutPrompt()
{
    AppFixture app;
    // Called directly, in place of a real window activation, so the test needs no visible window.
    MainForm->FormActivate();
    QVERIFY(app.prompts.executed.isEmpty());
    QVERIFY(UserPassword.isEmpty());
    // The activation counts as handled even when there was nothing to ask.
    QVERIFY(MainForm->Activated);
}

void TestUserPassword::wrongEntriesThenTheRightOne()
{
    TestEnv env;
    storePassword(env, QStringLiteral("Tulip7"));
    FakePrompts prompts;
    CreateForms();
    // Drops any messages recorded while the forms were created, so that the list below holds only
    // the answers to the entries.
    prompts.shown.clear();
    // Three wrong entries and then the right one: the prompt has to come back after each refusal.
    // OK on an empty entry counts as wrong, not as Cancel, and gets the same message.
    prompts.dialogs = {typePassword("tulip7"), typePassword("x"), typePassword(""), typePassword("Tulip7")};
    MainForm->FormActivate();
    QCOMPARE(prompts.texts(), (QStringList{kIncorrect, kIncorrect, kIncorrect}));
    for (const FakePrompts::Shown &shown : prompts.shown) {
        QCOMPARE(shown.icon, OperatorPrompts::Icon::None);
        QCOMPARE(shown.buttons, OperatorPrompts::Buttons::Ok);
    }
    // Four prompts for three messages, since the accepted entry closes the loop without a word.
    QCOMPARE(prompts.executed.size(), 4);
    QVERIFY(prompts.dialogs.empty());
    // The program goes on: no settings were written by a close.
    QVERIFY(env.readSettingsFile(QStringLiteral("QELT2.INI")).isEmpty());
    DestroyForms();
}

void TestUserPassword::storedFormReadable_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("readable");
    const QString hash = HashPassword(QStringLiteral("Tulip7"));
    QString otherHash = hash;
    // Changes the character before the last one and picks B where A already stands, so the text
    // really differs. The last character of unpadded base64 may carry fewer than six data bits,
    // and another letter there could make the encoding invalid instead of just different.
    otherHash[otherHash.size() - 2] = otherHash.at(otherHash.size() - 2) == QLatin1Char('A') ? 'B' : 'A';
    QString badSalt = hash;
    // The last $ separates the salt from the hash, so three places before it lies inside the salt.
    // An exclamation mark is not in the base64 alphabet.
    badSalt[hash.lastIndexOf(QLatin1Char('$')) - 3] = QLatin1Char('!');
    QTest::newRow("a hash") << hash << true;
    QTest::newRow("another hash of the same form") << otherHash << true;
    // Empty is readable because it is the normal state without a password; calling it damaged
    // would stop users who never set one.
    QTest::newRow("no password") << QString() << true;
    QTest::newRow("hash cut by one character") << hash.chopped(1) << false;
    QTest::newRow("hash cut to its first 40 characters") << hash.left(40) << false;
    QTest::newRow("salt damaged") << badSalt << false;
    QTest::newRow("a password typed in by hand") << QStringLiteral("Tulip7") << false;
    // replace() changes the string it is called on, so it works on a copy here and hash stays
    // intact for the rows that follow.
    QTest::newRow("unknown algorithm") << QString(hash).replace(QStringLiteral("argon2id"), QStringLiteral("argon9"))
                                       << false;
    // Costs edited by hand: checking an entry against them could take minutes.
    QTest::newRow("time cost raised") << QString(hash).replace(QStringLiteral(",t=2,"), QStringLiteral(",t=400,"))
                                      << false;
    // A lower cost is refused as well, so the check is for the exact cost and not just for an
    // upper limit.
    QTest::newRow("time cost lowered") << QString(hash).replace(QStringLiteral(",t=2,"), QStringLiteral(",t=1,"))
                                       << false;
    // Argon2 counts this in KiB: 65536 is 64 MiB, while 4194304 would ask for 4 GiB at each check.
    QTest::newRow("memory cost raised")
        << QString(hash).replace(QStringLiteral("m=65536,"), QStringLiteral("m=4194304,")) << false;
    QTest::newRow("four lanes") << QString(hash).replace(QStringLiteral(",p=1$"), QStringLiteral(",p=4$")) << false;
    QTest::newRow("the older algorithm") << QString(hash).replace(QStringLiteral("$argon2id$"), QStringLiteral("$argon2i$"))
                                         << false;
    // 02 is the same number as 2, so this row shows that the spelling of the costs matters and not
    // only their value.
    QTest::newRow("time cost with a leading zero")
        << QString(hash).replace(QStringLiteral(",t=2,"), QStringLiteral(",t=02,")) << false;
}

void TestUserPassword::storedFormReadable()
{
    QFETCH(QString, stored);
    QTEST(IsReadablePasswordHash(stored), "readable");
}

void TestUserPassword::unreadableStoredFormSaysTheWayOut_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("readable");
    QTest::newRow("edited by hand") << QByteArray("Tulip7") << false;
    QTest::newRow("cut") << HashPassword(QStringLiteral("Tulip7")).toLatin1().chopped(5) << false;
    // The counterpart to the damaged forms: the hash can be read but belongs to another password,
    // so the entry gets the ordinary message.
    QTest::newRow("a hash of another password") << HashPassword(QStringLiteral("Other")).toLatin1() << true;
    const QByteArray hash = HashPassword(QStringLiteral("Tulip7")).toLatin1();
    QTest::newRow("time cost raised by hand") << QByteArray(hash).replace(",t=2,", ",t=400,") << false;
    QTest::newRow("memory cost raised by hand") << QByteArray(hash).replace("m=65536,", "m=4194304,") << false;
    QTest::newRow("costs that are no number") << QByteArray(hash).replace(",t=2,", ",t=x,") << false;
}

// Every entry is refused either way; an unreadable stored form says so, and
// how to clear it, instead of calling the entry incorrect.
void TestUserPassword::unreadableStoredFormSaysTheWayOut()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, readable);
    TestEnv env;
    // Written directly and not through storePassword(), which would hash the damaged text and so
    // make it valid.
    env.writeSettingsFile(QStringLiteral("QELT.INI"), "[Qelt]\nCommType=" + stored + "\n");
    FakePrompts prompts;
    CreateForms();
    prompts.shown.clear();
    // The cancel is needed because the prompt returns after a refused entry; with a password that
    // cannot match, nothing else ends the loop.
    prompts.dialogs = {typePassword("Tulip7"), cancel()};
    // Times the activation alone. The limit applies only to unreadable forms, since a readable one
    // is really hashed and may take longer on a slow machine.
    QElapsedTimer timer;
    timer.start();
    MainForm->FormActivate();
    // Refused at once: the entry is never checked against an unreadable form.
    if (!readable)
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    const QString expected =
        readable ? kIncorrect
                 : QStringLiteral("The stored password cannot be read; remove the key CommType from %1 to clear it.")
                       .arg(env.settingsFile(QStringLiteral("QELT.INI")));
    // value(0) gives an empty text when no message was shown, so the comparison fails cleanly
    // where an index would run past the end of the list.
    QCOMPARE(prompts.texts().value(0), expected);
    QCOMPARE(prompts.shown.value(0).icon, OperatorPrompts::Icon::None);
    DestroyForms();
}

void TestUserPassword::activatedOnlyOnce()
{
    TestEnv env;
    storePassword(env, QStringLiteral("Tulip7"));
    FakePrompts prompts;
    CreateForms();
    // One answer for two activations: the second call must find the activation already handled and
    // ask nothing.
    prompts.dialogs = {typePassword("Tulip7")};
    MainForm->FormActivate();
    MainForm->FormActivate();
    QCOMPARE(prompts.executed.size(), 1);
    DestroyForms();
}

void TestUserPassword::promptComesAtTheFirstActivationOnly()
{
    TestEnv env;
    storePassword(env, QStringLiteral("Tulip7"));
    FakePrompts prompts;
    CreateForms();
    QStringList seen; // the main window's state each time the prompt opens
    // Notes the state of the main window at the moment the prompt opens, then hands over to an
    // ordinary typePassword() answer for the result.
    prompts.dialogs = {[&seen](QDialog *dialog) {
        seen << QStringLiteral("visible=%1 active=%2")
                    .arg(MainForm->isVisible())
                    .arg(MainForm->isActiveWindow());
        return typePassword(QStringLiteral("Tulip7"))(dialog);
    }};
    // Created, not yet shown: nothing asks.
    QCoreApplication::processEvents();
    QVERIFY(prompts.executed.isEmpty());

    // Here the activation comes from the window system and not from a direct call of
    // FormActivate(). It arrives some time after show(), hence the waiting comparison.
    MainForm->show();
    QTRY_COMPARE(prompts.executed.size(), 1);
    // The booleans are formatted as 1 and 0. The prompt may open only over a main window that is
    // already visible and active.
    QCOMPARE(seen, QStringList{QStringLiteral("visible=1 active=1")});

    // Another window takes the activation, then the main window again.
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    MainForm->activateWindow();
    QTRY_VERIFY(MainForm->isActiveWindow());
    // Lets handlers still waiting in the event queue run first; otherwise a second prompt could
    // come just after the count was taken.
    QCoreApplication::processEvents();
    QCOMPARE(prompts.executed.size(), 1);
    QVERIFY(prompts.shown.isEmpty());
    MainForm->hide();
    DestroyForms();
}

void TestUserPassword::noCommandBeforeThePassword_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("right password: the command runs after it") << true;
    QTest::newRow("cancelled: the command never runs") << false;
}

// A command given before the first activation was handled (here: the main
// window never activated) asks for the password first.
void TestUserPassword::noCommandBeforeThePassword()
{
    QFETCH(bool, right);
    TestEnv env;
    storePassword(env, QStringLiteral("Tulip7"));
    FakePrompts prompts;
    CreateForms();
    prompts.dialogs = {right ? typePassword(QStringLiteral("Tulip7")) : cancel()};
    int documentsWhenAsked = -1;
    // The first answer is copied into the lambda before the lambda takes its place in the list.
    // Captured by reference, it would call itself without end.
    prompts.dialogs.front() = [answer = prompts.dialogs.front(), &documentsWhenAsked](QDialog *dialog) {
        documentsWhenAsked = MainForm->documentCount();
        return answer(dialog);
    };
    // FormActivate() has not run at this point, so it is the command itself that must bring up the
    // prompt.
    MainForm->FileNewItem->trigger();
    QCOMPARE(prompts.executed, QList<QDialog *>{PasswordDlg});
    // 0 shows that the prompt opened before the command had any effect; the starting value -1
    // would mean that this answer was never used.
    QCOMPARE(documentsWhenAsked, 0);
    QCOMPARE(MainForm->documentCount(), right ? 1 : 0);
    // Holds after a cancel as well: the activation is then over, and the command has been dropped.
    QVERIFY(MainForm->Activated);
    // Later commands ask nothing.
    if (right) {
        MainForm->FileNewItem->trigger();
        // The count is still the one from the first command, while the second document shows that
        // this command ran.
        QCOMPARE(prompts.executed.size(), 1);
        QCOMPARE(MainForm->documentCount(), 2);
    }
    DestroyForms();
}

void TestUserPassword::cancelAtStartupWritesSettingsAndCloses_data()
{
    QTest::addColumn<bool>("settingsWritable");
    QTest::newRow("settings written on the way out") << true;
    QTest::newRow("settings cannot be written, the program ends all the same") << false;
}

void TestUserPassword::cancelAtStartupWritesSettingsAndCloses()
{
    QFETCH(bool, settingsWritable);
    TestEnv env;
    storePassword(env, QStringLiteral("Tulip7"));
    // Makes a directory with the name of the settings file, so that it cannot be opened for
    // writing. This works whatever rights the tests run with, where a read-only file would not
    // stop root.
    if (!settingsWritable)
        QVERIFY(QDir().mkpath(env.settingsFile(QStringLiteral("QELT2.INI")) + QStringLiteral("/x")));
    FakePrompts prompts;
    CreateForms();
    prompts.shown.clear();
    MainForm->show();
    // The first activation asks; the scripted prompt cancels.
    QTRY_VERIFY(MainForm->Activated);
    QCOMPARE(prompts.executed.size(), 1);
    // The window must close in both rows; a failed write is reported but does not keep the program
    // open.
    QVERIFY(!MainForm->isVisible());
    if (settingsWritable) {
        QVERIFY(prompts.shown.isEmpty());
        QVERIFY(env.readSettingsFile(QStringLiteral("QELT2.INI")).contains("SignWidth=16"));
    } else {
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY(prompts.shown[0].text.startsWith(QStringLiteral("Unable to write to ")));
    }
    DestroyForms();
}

void TestUserPassword::changeWithoutPasswordGoesStraightToTheDialog()
{
    AppFixture app;
    MainForm->FormActivate();
    app.prompts.dialogs = {typeNew(QStringLiteral("Rose"), QStringLiteral("Rose"))};
    MainForm->ChangePassword1Click();
    // Only the change dialog ran: with no password set there is no current one to ask for.
    QCOMPARE(app.prompts.executed, QList<QDialog *>{PassChgDlg});
    QCOMPARE(app.prompts.texts(), QStringList{kChanged});
    QVERIFY(PasswordMatches(storedValue(), QStringLiteral("Rose")));
    QVERIFY(!storedValue().contains(QStringLiteral("Rose")));
    // Memory holds the very text that was written. Hashing the password a second time for it would
    // give another salt and a different value.
    QCOMPARE(UserPassword, storedValue());

    // The next Change Password asks for the new password first.
    app.prompts.dialogs = {cancel()};
    MainForm->ChangePassword1Click();
    // The change made a moment ago counts at once, without a restart, and cancelling the prompt
    // means that the change dialog is not reached.
    QCOMPARE(app.prompts.executed.last(), static_cast<QDialog *>(PasswordDlg));
}

void TestUserPassword::changeAsksForTheCurrentPasswordFirst()
{
    TestEnv env;
    storePassword(env, QStringLiteral("Tulip7"));
    FakePrompts prompts;
    CreateForms();
    // The first answer opens the program, the second confirms the current password for the change,
    // and the third gives the new one. Having passed the prompt at startup does not spare the
    // operator the second question.
    prompts.dialogs = {typePassword("Tulip7"), typePassword("Tulip7"), typeNew("Daisy", "Daisy")};
    MainForm->FormActivate();
    MainForm->ChangePassword1Click();
    QCOMPARE(prompts.executed, (QList<QDialog *>{PasswordDlg, PasswordDlg, PassChgDlg}));
    QVERIFY(PasswordMatches(storedValue(), QStringLiteral("Daisy")));
    QVERIFY(PasswordMatches(UserPassword, QStringLiteral("Daisy")));
    DestroyForms();
}

void TestUserPassword::changeCancelled_data()
{
    QTest::addColumn<bool>("atPrompt");
    QTest::newRow("cancelled at the current password") << true;
    QTest::newRow("cancelled in the change dialog") << false;
}

void TestUserPassword::changeCancelled()
{
    QFETCH(bool, atPrompt);
    TestEnv env;
    storePassword(env, QStringLiteral("Tulip7"));
    const QByteArray before = env.readSettingsFile(QStringLiteral("QELT.INI"));
    FakePrompts prompts;
    CreateForms();
    prompts.dialogs = {typePassword("Tulip7")};
    MainForm->FormActivate();
    const QString inMemory = UserPassword;
    // Replaces the list only after the startup prompt has used its answer, so these answers belong
    // to the change alone.
    if (atPrompt)
        prompts.dialogs = {cancel()};
    else
        prompts.dialogs = {typePassword("Tulip7"), cancel()};
    MainForm->ChangePassword1Click();
    // The startup prompt counts as one; the change adds one prompt when cancelled there, or the
    // prompt and the dialog when cancelled later.
    QCOMPARE(prompts.executed.size(), atPrompt ? 2 : 3);
    // Comparing the bytes would also catch the old password being stored again, since a new hash
    // of it carries a new salt.
    QCOMPARE(env.readSettingsFile(QStringLiteral("QELT.INI")), before);
    QCOMPARE(UserPassword, inMemory);
    QVERIFY(prompts.shown.isEmpty() || !prompts.texts().contains(kChanged));
    DestroyForms();
}

void TestUserPassword::changeNotConfirmed()
{
    AppFixture app;
    MainForm->FormActivate();
    app.prompts.dialogs = {typeNew("Rose", "rose")};
    MainForm->ChangePassword1Click();
    QCOMPARE(app.prompts.texts(), QStringList{kNotConfirmed});
    QCOMPARE(app.prompts.shown[0].icon, OperatorPrompts::Icon::None);
    // No password was set before, so keeping the old state means that memory and file both stay
    // empty.
    QVERIFY(UserPassword.isEmpty());
    QVERIFY(storedValue().isEmpty());
}

void TestUserPassword::changeToEmptyRemovesTheLock()
{
    {
        TestEnv env;
        storePassword(env, QStringLiteral("Tulip7"));
        FakePrompts prompts;
        CreateForms();
        prompts.dialogs = {typePassword("Tulip7"), typePassword("Tulip7"), typeNew("", "")};
        MainForm->FormActivate();
        MainForm->ChangePassword1Click();
        QCOMPARE(prompts.texts().last(), kChanged);
        QVERIFY(UserPassword.isEmpty());
        // The key stays in the file with an empty value. Either line ending is accepted, and
        // including it in the search proves that nothing follows the equals sign.
        QVERIFY(env.readSettingsFile(QStringLiteral("QELT.INI")).contains("CommType=\n")
                || env.readSettingsFile(QStringLiteral("QELT.INI")).contains("CommType=\r\n"));
        DestroyForms();

        // The next run starts without a prompt.
        prompts.executed.clear();
        // Creating the forms again on the same environment stands for a restart, which shows that
        // the lock is gone from the file and not just from memory.
        CreateForms();
        MainForm->FormActivate();
        QVERIFY(prompts.executed.isEmpty());
        DestroyForms();
    }
}

void TestUserPassword::changeDialogKeepsItsEntries()
{
    AppFixture app;
    MainForm->FormActivate();
    // The two entries differ on purpose: the change is refused, and the texts that were refused
    // are the ones to look for at the next opening.
    app.prompts.dialogs = {typeNew("Rose", "Roses")};
    MainForm->ChangePassword1Click();
    QStringList seen;
    // Only reads the entries and then rejects, so the second opening changes nothing.
    app.prompts.dialogs = {[&seen](QDialog *) {
        seen << PassChgDlg->Password->text() << PassChgDlg->Password2->text();
        return int(QDialog::Rejected);
    }};
    MainForm->ChangePassword1Click();
    QCOMPARE(seen, (QStringList{"Rose", "Roses"}));
}

void TestUserPassword::changeWriteFailureKeepsTheNewPasswordInMemory()
{
    AppFixture app;
    MainForm->FormActivate();
    // Done after the activation, so that the program starts normally and only the write fails. A
    // directory in place of QELT.INI cannot be opened as a file.
    QVERIFY(QDir().mkpath(app.env.settingsFile(QStringLiteral("QELT.INI")) + QStringLiteral("/x")));
    app.prompts.dialogs = {typeNew("Rose", "Rose")};
    MainForm->ChangePassword1Click();
    // A single message means that the error is not followed by the one saying that the password
    // has been changed.
    QCOMPARE(app.prompts.shown.size(), 1);
    QCOMPARE(app.prompts.shown[0].icon, OperatorPrompts::Icon::Error);
    QVERIFY(app.prompts.shown[0].text.startsWith(QStringLiteral("Unable to write to ")));
    // For the rest of this run the new password applies, even though the file could not be
    // written.
    QVERIFY(PasswordMatches(UserPassword, QStringLiteral("Rose")));
}

void TestUserPassword::promptsAsShown_data()
{
    QTest::addColumn<bool>("change"); // the change dialog, else the prompt
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("prompt, Enter is OK") << false << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("prompt, Escape is Cancel") << false << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("change dialog, Enter is OK") << true << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("change dialog, Escape is Cancel") << true << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

// Shown as the operator sees them: the (first) entry has the focus, typed
// characters show as "*", and Enter and Escape close as OK and Cancel do.
void TestUserPassword::promptsAsShown()
{
    QFETCH(bool, change);
    QFETCH(int, key);
    QFETCH(int, result);
    AppFixture app;
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    QDialog *dialog = change ? static_cast<QDialog *>(PassChgDlg) : static_cast<QDialog *>(PasswordDlg);
    QLineEdit *entry = change ? PassChgDlg->Password : PasswordDlg->Password;
    QCOMPARE(dialog->windowTitle(), change ? QStringLiteral("Change Password Dialog") : QStringLiteral("Tessaly"));
    if (!change)
        PasswordDlg->FormActivate();
    // Has to be set up before the dialog opens, so that no finished() signal can be missed.
    QSignalSpy finished(dialog, &QDialog::finished);
    // open() returns at once, where exec() would block until the dialog closed and leave no chance
    // to send keys.
    dialog->open();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QCOMPARE(dialog->focusWidget(), static_cast<QWidget *>(entry));
    QTest::keyClicks(entry, QStringLiteral("Ab1"));
    QCOMPARE(entry->text(), QStringLiteral("Ab1"));
    // text() keeps the real characters while displayText() gives what is painted, so both are
    // compared: Ab1 must be stored and three stars shown.
    QCOMPARE(entry->displayText(), QStringLiteral("***"));
    // The key goes to the entry and not to a button, which shows that the dialog handles it while
    // the operator is still typing.
    QTest::keyClick(entry, Qt::Key(key));
    QTRY_COMPARE(finished.size(), 1);
    // finished() carries the result code, 1 for OK and 0 for Cancel.
    QCOMPARE(finished.at(0).at(0).toInt(), result);
    MainForm->hide();
}

QTEST_MAIN(TestUserPassword)
#include "tst_userpassword.moc"
