#include "app/configdialog.h"
#include "app/datedlg1.h"
#include "app/fshdlg.h"
#include "app/getpassdlg.h"
#include "app/scrdlg.h"
#include "app/timedlg1.h"
#include "link/commstat1.h"
#include "message/qeltglob.h"
#include "message/settings.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/spinfield.h"
#include "tests/app/appfixture.h"
#include "tests/app/signcommanddriver.h"
#include "tests/link/sendingdialogdriver.h"
#include "tests/link/signlistener.h"
#include "tests/support/pseudoterminal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <initializer_list>

using namespace tessaly;
using namespace tessaly::test;

namespace {

enum Command { ScrollSpeed, FlashRate, SetTime, SetDate, SignConfiguration };

const QString kOpeningFailure = QStringLiteral("Error opening COM Port. May be in use by another task.");
const QString kUsingFailure = QStringLiteral("Error using COM Port. May be in use by another task.");

QByteArray b(std::initializer_list<int> codes)
{
    QByteArray bytes;
    for (int code : codes)
        bytes.append(char(code));
    return bytes;
}

// The fixed start of the time and date frames.
QByteArray toAllSigns(char letter)
{
    return b({4, 7}) + "000" + b({27, letter});
}

void answerAddressValue(FakePrompts &prompts, int address, int value)
{
    AnswerDialog<AddressValueDialog>(prompts, [=](AddressValueDialog *dialog) {
        dialog->SpinEdit1->setValue(address);
        dialog->SpinEdit2->setValue(value);
        dialog->OKBtn->click();
    });
}

// The operator types text (or keeps what the entry shows when text is null)
// and presses OK; shown receives what the entry showed.
void answerClockEntry(FakePrompts &prompts, const QString &text, QString *shown = nullptr)
{
    AnswerDialog<ClockEntryDialog>(prompts, [=](ClockEntryDialog *dialog) {
        dialog->FormActivate();
        if (shown)
            *shown = dialog->Edit1->text();
        if (!text.isNull())
            dialog->Edit1->setText(text);
        dialog->OKBtn->click();
    });
}

void answerPassword(FakePrompts &prompts, const QStringList &attempts)
{
    AnswerDialog<TGetPassDlg>(prompts, [=](TGetPassDlg *dialog) {
        for (const QString &attempt : attempts) {
            if (!attempt.isNull())
                dialog->Edit1->setText(attempt);
            dialog->OKBtn->click();
            if (dialog->result() == QDialog::Accepted)
                return;
        }
    });
}

void answerConfig(FakePrompts &prompts, const SignConfigurationValues &values)
{
    AnswerDialog<TConfigDialog>(prompts, [=](TConfigDialog *dialog) {
        dialog->SpinEdit1->setValue(values.currentAddress);
        dialog->CheckBox1->setChecked(values.twoDigitAddress);
        dialog->SpinEdit2->setValue(values.newAddress);
        dialog->SpinEdit3->setValue(values.width);
        dialog->RadioGroup1Items->button(values.baudIndex)->click();
        dialog->OKBtn->click();
    });
}

// The operator answers each dialog of the command with typical values.
void answerTypically(FakePrompts &prompts, Command command)
{
    switch (command) {
    case ScrollSpeed:
        answerAddressValue(prompts, 5, 2);
        break;
    case FlashRate:
        answerAddressValue(prompts, 0, 0);
        break;
    case SetTime:
        answerClockEntry(prompts, QStringLiteral("14:05:09"));
        break;
    case SetDate:
        answerClockEntry(prompts, QStringLiteral("3 Jul 2024"));
        break;
    case SignConfiguration:
        answerPassword(prompts, {QStringLiteral("7474")});
        answerConfig(prompts, {0, false, 5, 16, 3});
        break;
    }
}

void run(Command command)
{
    switch (command) {
    case ScrollSpeed:
        return MainForm->SetScrollSpeedonSign1Click();
    case FlashRate:
        return MainForm->SetFlashRateonSign1Click();
    case SetTime:
        return MainForm->SetTimeonSign1Click();
    case SetDate:
        return MainForm->SetDateonSign1Click();
    case SignConfiguration:
        return MainForm->SignConfiguration1Click();
    }
}

} // namespace

class TestSignCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void formsAreCreatedInTheirPlaceWithoutTheirControls();
    void framesReachTheLine_data();
    void framesReachTheLine();
    void framesReachASignOnTheNetwork();
    void shownTimeIsSent_data();
    void shownTimeIsSent();
    void shownDateIsSent_data();
    void shownDateIsSent();
    void typedLeapDayOfTwoDigitYearIsSent_data();
    void typedLeapDayOfTwoDigitYearIsSent();
    void timeDialogShownForReal();
    void invalidEntryIsToldAndRefilled_data();
    void invalidEntryIsToldAndRefilled();
    void protocolCodesReachOnlySpeedAndRate();
    void zeroCodeCutsTheFrame();
    void wrongThenRightSupportPassword();
    void supportPasswordSetting_data();
    void supportPasswordSetting();
    void dialogsKeepTheirValues();
    void cancelSendsNothing_data();
    void cancelSendsNothing();
    void keysPressWhatHasTheFocus_data();
    void keysPressWhatHasTheFocus();
    void portThatCannotBeOpenedIsTold_data();
    void portThatCannotBeOpenedIsTold();
    void helpContexts_data();
    void helpContexts();

private:
    QByteArray sentBy(Command command, const QByteArray &expected);

    std::unique_ptr<SignLineFixture> m_sign;
    FastClock *m_clock = nullptr;
    AppFixture *m_app = nullptr;
    PseudoTerminal *m_line = nullptr;
};

void TestSignCommands::init()
{
    QLocale::setDefault(QLocale::c());
    m_sign = std::make_unique<SignLineFixture>();
    m_clock = &m_sign->clock;
    m_app = &m_sign->app;
    m_line = &m_sign->line;
}

void TestSignCommands::cleanup()
{
    m_sign.reset();
    QLocale::setDefault(QLocale::system());
}

QByteArray TestSignCommands::sentBy(Command command, const QByteArray &expected)
{
    return m_sign->sentBy([=] { run(command); }, expected);
}

// Start-up creates every form in the program's order; these make their
// controls only when first shown.
void TestSignCommands::formsAreCreatedInTheirPlaceWithoutTheirControls()
{
    QStringList order;
    for (QObject *child : MainForm->children()) {
        auto *form = qobject_cast<QWidget *>(child);
        if (form && form->isWindow()) {
            order << form->objectName();
            if (auto *lazy = qobject_cast<LazyDialog *>(form))
                QVERIFY2(!lazy->isBuilt(), qPrintable(form->objectName()));
        }
    }
    const QStringList expected = {"AboutBox",     "BlockDialog",  "PrintForm",  "EnvDlg",      "ComDlg",
                                  "Sigdlg",       "Runf",         "batchs",     "TermAst",     "ScrDlg",
                                  "Fshdlg",       "TimeDlg1",     "DateDlg1",   "CommStat1",   "NumericDlg",
                                  "ConfigDialog", "SchedulerDlg", "PServDlg",   "GetPassDlg",  "StaticDialog",
                                  "PasswordDlg",  "PassChgDlg",   "TermWin",    "ProgRateDialog"};
    QCOMPARE(order.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
}

void TestSignCommands::framesReachTheLine_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("scroll speed, address 5, speed 2") << int(ScrollSpeed) << b({4, 7, 48, 48, 53, 27, 72, 50, 18});
    QTest::newRow("flash rate, address 0, rate 0") << int(FlashRate) << b({4, 7, 48, 48, 48, 27, 67, 49, 18});
    QTest::newRow("time 14:05:09") << int(SetTime) << b({4, 7, 48, 48, 48, 27, 69, 49, 52, 48, 53, 48, 57, 18});
    QTest::newRow("date 3 July 2024") << int(SetDate) << b({4, 7, 48, 48, 48, 27, 70, 48, 55, 48, 51, 50, 52, 18});
    QTest::newRow("configuration, 0 to 5, width 16, 1200 baud")
        << int(SignConfiguration) << b({4, 7, 48, 48, 48, 27, 88, 48, 48, 53, 32, 49, 54, 32, 51, 18});
}

void TestSignCommands::framesReachTheLine()
{
    QFETCH(int, command);
    QFETCH(QByteArray, frame);
    answerTypically(m_app->prompts, Command(command));

    COMPARE_SENT(Command(command), frame);
    QVERIFY(m_app->prompts.shown.isEmpty());
    QVERIFY(m_app->prompts.dialogs.empty());
}

void TestSignCommands::framesReachASignOnTheNetwork()
{
    SignListener sign(QStringLiteral("127.0.0.1"), 0);
    QVERIFY2(sign.isListening(), qPrintable(sign.errorText()));
    CommSettings.CommPort = 10;
    CommSettings.IPList = {QStringLiteral("127.0.0.1")};
    CommStat1->status().setSignPort(sign.port());
    answerAddressValue(m_app->prompts, 42, 3);
    AnswerSendingDialog(m_app->prompts, *m_clock, nullptr);

    MainForm->SetScrollSpeedonSign1Click();

    QTRY_COMPARE(sign.connections().size(), 1);
    QTRY_COMPARE(sign.connections().first().received(), b({4, 7, 48, 52, 50, 27, 72, 51, 18}));
    QVERIFY(m_app->prompts.shown.isEmpty());
}

void TestSignCommands::shownTimeIsSent_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<QByteArray>("digits");
    QTest::newRow("C, afternoon") << "C" << QTime(14, 5, 9) << "14:05:09" << QByteArray("140509");
    QTest::newRow("en_US, midnight") << "en_US" << QTime(0, 0, 0) << "12:00:00 AM" << QByteArray("000000");
    QTest::newRow("en_US, half past noon") << "en_US" << QTime(12, 30, 0) << "12:30:00 PM" << QByteArray("123000");
    QTest::newRow("en_US, evening") << "en_US" << QTime(21, 7, 30) << "9:07:30 PM" << QByteArray("210730");
    QTest::newRow("de_DE, last second") << "de_DE" << QTime(23, 59, 59) << "23:59:59" << QByteArray("235959");
}

// The entry shows the PC's time in the locale's form, and OK sends what it shows.
void TestSignCommands::shownTimeIsSent()
{
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(QString, shownText);
    QFETCH(QByteArray, digits);
    QLocale::setDefault(QLocale(locale));
    m_clock->setTimeOfDay(time.addMSecs(-int(m_clock->msecs() % 86400000) + 400));
    QString shown;
    answerClockEntry(m_app->prompts, QString(), &shown);

    COMPARE_SENT(SetTime, toAllSigns('E') + digits + b({18}));
    QCOMPARE(shown, shownText);
    QVERIFY(m_app->prompts.shown.isEmpty());
}

void TestSignCommands::shownDateIsSent_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QByteArray>("digits");
    QTest::newRow("C") << "C" << QDate(2024, 7, 3) << QByteArray("070324");
    QTest::newRow("en_US, leap day of 2000") << "en_US" << QDate(2000, 2, 29) << QByteArray("022900");
    QTest::newRow("de_DE, last day of 1999") << "de_DE" << QDate(1999, 12, 31) << QByteArray("123199");
}

void TestSignCommands::shownDateIsSent()
{
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    QFETCH(QByteArray, digits);
    QLocale::setDefault(QLocale(locale));
    m_clock->setToday(date);
    answerClockEntry(m_app->prompts, QString());

    COMPARE_SENT(SetDate, toAllSigns('F') + digits + b({18}));
    QVERIFY(m_app->prompts.shown.isEmpty());
}

void TestSignCommands::typedLeapDayOfTwoDigitYearIsSent_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::newRow("en_US") << "en_US" << "2/29/00";
    QTest::newRow("de_DE") << "de_DE" << "29.02.00";
}

// The operator types the leap day of a year ending in 00 in the short form:
// it is a date, and the sign receives it.
void TestSignCommands::typedLeapDayOfTwoDigitYearIsSent()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QLocale::setDefault(QLocale(locale));
    m_clock->setToday(QDate(2026, 12, 26));
    answerClockEntry(m_app->prompts, typed);

    COMPARE_SENT(SetDate, toAllSigns('F') + "022900" + b({18}));
    QVERIFY(m_app->prompts.shown.isEmpty());
}

// Shown for real: the entry is filled as the dialog opens, OK has the
// focus, and Enter closes it with the time it showed.
void TestSignCommands::timeDialogShownForReal()
{
    m_clock->setTimeOfDay(QTime(6, 7, 8).addMSecs(-int(m_clock->msecs() % 86400000)));
    QString shown;
    QWidget *focused = nullptr;
    QTimer::singleShot(0, TimeDlg1, [&] {
        QApplication::setActiveWindow(TimeDlg1);
        shown = TimeDlg1->Edit1->text();
        focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : TimeDlg1, Qt::Key_Return);
        if (TimeDlg1->isVisible())
            TimeDlg1->QDialog::done(-1);
    });

    QCOMPARE(TimeDlg1->exec(), int(QDialog::Accepted));

    QCOMPARE(shown, QStringLiteral("06:07:08"));
    QCOMPARE(focused, static_cast<QWidget *>(TimeDlg1->OKBtn));
    QCOMPARE(SignDateTime.time(), QTime(6, 7, 8));
}

void TestSignCommands::invalidEntryIsToldAndRefilled_data()
{
    QTest::addColumn<bool>("date");
    QTest::addColumn<QString>("message");
    QTest::newRow("time") << false << "Time is invalid. Please re-edit.";
    QTest::newRow("date") << true << "Date is invalid. Please re-edit.";
}

// OK with a text that is no time: the message, the dialog stays open with
// the current time again; Cancel then sends nothing and SignDateTime keeps
// its earlier value.
void TestSignCommands::invalidEntryIsToldAndRefilled()
{
    QFETCH(bool, date);
    QFETCH(QString, message);
    m_clock->setTimeOfDay(QTime(8, 0, 0));
    m_clock->setToday(QDate(2024, 7, 3));
    const QDateTime earlier(QDate(2001, 1, 1), QTime(1, 1, 1), Qt::UTC);
    SignDateTime = earlier;
    QString shown;
    QString refilled;
    int resultAfterOk = -1;
    AnswerDialog<ClockEntryDialog>(m_app->prompts, [&](ClockEntryDialog *dialog) {
        dialog->FormActivate();
        shown = dialog->Edit1->text();
        dialog->Edit1->setText(QStringLiteral("31.31.31 31:31"));
        dialog->OKBtn->click();
        resultAfterOk = dialog->result();
        refilled = dialog->Edit1->text();
        dialog->CancelBtn->click();
    });

    date ? MainForm->SetDateonSign1Click() : MainForm->SetTimeonSign1Click();

    QCOMPARE(m_app->prompts.texts(), QStringList {message});
    QCOMPARE(m_app->prompts.shown.first().icon, OperatorPrompts::Icon::Error);
    QCOMPARE(resultAfterOk, int(QDialog::Rejected));
    QVERIFY(!shown.isEmpty());
    QCOMPARE(refilled, shown);
    QCOMPARE(SignDateTime, earlier);
    m_clock->advance(3000);
    QCOMPARE(m_line->received(), QByteArray());
}

void TestSignCommands::protocolCodesReachOnlySpeedAndRate()
{
    ProtocolCodes[ProtocolCode::ActivateSign] = 0x41;
    ProtocolCodes[ProtocolCode::SignAddress] = 0x42;
    ProtocolCodes[ProtocolCode::SignRun] = 0x43;

    answerTypically(m_app->prompts, ScrollSpeed);
    COMPARE_SENT(ScrollSpeed, QByteArray("AB005\x1BH2C"));
    answerTypically(m_app->prompts, FlashRate);
    COMPARE_SENT(FlashRate, QByteArray("AB000\x1B" "C1C"));
    answerTypically(m_app->prompts, SetTime);
    COMPARE_SENT(SetTime, toAllSigns('E') + "140509" + b({18}));
    answerTypically(m_app->prompts, SetDate);
    COMPARE_SENT(SetDate, toAllSigns('F') + "070324" + b({18}));
    answerTypically(m_app->prompts, SignConfiguration);
    COMPARE_SENT(SignConfiguration, b({4, 7}) + "000" + b({27}) + "X005 16 3" + b({18}));
}

// A code whose low byte is 0 ends the frame there: the bytes before it go out.
void TestSignCommands::zeroCodeCutsTheFrame()
{
    ProtocolCodes[ProtocolCode::SignAddress] = 0x300;
    answerTypically(m_app->prompts, ScrollSpeed);
    COMPARE_SENT(ScrollSpeed, b({4}));

    ProtocolCodes[ProtocolCode::SignAddress] = 7;
    ProtocolCodes[ProtocolCode::SignRun] = 0;
    answerTypically(m_app->prompts, FlashRate);
    COMPARE_SENT(FlashRate, b({4, 7, 48, 48, 48, 27, 67, 49}));
    QVERIFY(m_app->prompts.shown.isEmpty());
}

void TestSignCommands::wrongThenRightSupportPassword()
{
    answerPassword(m_app->prompts, {QStringLiteral("7475"), QStringLiteral("7474")});
    answerConfig(m_app->prompts, {7, true, 12, 20, 6});

    COMPARE_SENT(SignConfiguration, b({4, 7, 48, 55, 27, 88, 48, 49, 50, 32, 50, 48, 32, 54, 18}));
    QCOMPARE(m_app->prompts.texts(), QStringList {QStringLiteral("Password is incorrect!")});
    QCOMPARE(m_app->prompts.shown.first().icon, OperatorPrompts::Icon::None);

    // The entry kept the right password: OK alone passes the next time.
    m_app->prompts.shown.clear();
    answerPassword(m_app->prompts, {QString()});
    answerConfig(m_app->prompts, {150, true, 0, 10, 0});
    COMPARE_SENT(SignConfiguration, b({4, 7}) + "150" + b({27}) + "X000 10 0" + b({18}));
    QVERIFY(m_app->prompts.shown.isEmpty());
}

void TestSignCommands::supportPasswordSetting_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("passes");
    QTest::newRow("no setting: 7474") << QByteArray() << "7474" << true;
    QTest::newRow("own password") << QByteArray("[Qelt]\nSupportPassword=x9Z1\n") << "x9Z1" << true;
    QTest::newRow("own password, the default refused") << QByteArray("[Qelt]\nSupportPassword=x9Z1\n") << "7474"
                                                        << false;
    QTest::newRow("compared exactly") << QByteArray("[Qelt]\nSupportPassword=x9Z1\n") << "X9Z1" << false;
    QTest::newRow("longer than the entry: its first four") << QByteArray("[Qelt]\nSupportPassword=123456\n")
                                                           << "1234" << true;
}

// The setting is read at start-up and never written by the program.
void TestSignCommands::supportPasswordSetting()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, typed);
    QFETCH(bool, passes);
    if (!settings.isEmpty())
        m_app->env.writeSettingsFile(QStringLiteral("QELT2.INI"), settings);
    LoadSettings();
    CommSettings.CommPort = 1;
    CommSettings.CommBaud = 6;
    bool accepted = false;
    AnswerDialog<TGetPassDlg>(m_app->prompts, [&](TGetPassDlg *dialog) {
        QTest::keyClicks(dialog->Edit1, typed);
        dialog->OKBtn->click();
        accepted = dialog->result() == QDialog::Accepted;
    });

    MainForm->SignConfiguration1Click();

    QCOMPARE(accepted, passes);
    QCOMPARE(m_app->prompts.executed.size(), passes ? 2 : 1);
    QString error;
    QVERIFY(SaveSettings(&error));
    const QByteArray written = m_app->env.readSettingsFile(QStringLiteral("QELT2.INI"));
    QCOMPARE(written.count("SupportPassword"), settings.isEmpty() ? 0 : 1);
    // The line as it stood, whatever the program read of it.
    QVERIFY(written.contains(settings.mid(int(qstrlen("[Qelt]\n"))).trimmed()));
}

void TestSignCommands::dialogsKeepTheirValues()
{
    answerAddressValue(m_app->prompts, 17, 3);
    sentBy(ScrollSpeed, QByteArray(9, 'x'));
    answerPassword(m_app->prompts, {QStringLiteral("7474")});
    answerConfig(m_app->prompts, {200, true, 99, 24, 5});
    sentBy(SignConfiguration, QByteArray(16, 'x'));

    int address = -1;
    int speed = -1;
    AnswerDialog<TScrDlg>(m_app->prompts, [&](TScrDlg *dialog) {
        address = dialog->SpinEdit1->value();
        speed = dialog->SpinEdit2->value();
    });
    MainForm->SetScrollSpeedonSign1Click();
    SignConfigurationValues kept;
    answerPassword(m_app->prompts, {QString()});
    AnswerDialog<TConfigDialog>(m_app->prompts, [&](TConfigDialog *dialog) { kept = dialog->values(); });
    MainForm->SignConfiguration1Click();

    QCOMPARE(address, 17);
    QCOMPARE(speed, 3);
    QCOMPARE(kept.currentAddress, 200);
    QVERIFY(kept.twoDigitAddress);
    QCOMPARE(kept.newAddress, 99);
    QCOMPARE(kept.width, 24);
    QCOMPARE(kept.baudIndex, 5);
}

void TestSignCommands::cancelSendsNothing_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("passwordFirst");
    QTest::newRow("scroll speed") << int(ScrollSpeed) << false;
    QTest::newRow("flash rate") << int(FlashRate) << false;
    QTest::newRow("time") << int(SetTime) << false;
    QTest::newRow("date") << int(SetDate) << false;
    QTest::newRow("support password") << int(SignConfiguration) << false;
    QTest::newRow("configuration after the right password") << int(SignConfiguration) << true;
}

void TestSignCommands::cancelSendsNothing()
{
    QFETCH(int, command);
    QFETCH(bool, passwordFirst);
    const QDateTime earlier(QDate(2001, 1, 1), QTime(1, 1, 1), Qt::UTC);
    SignDateTime = earlier;
    if (passwordFirst)
        answerPassword(m_app->prompts, {QStringLiteral("7474")});
    // The operator changes what the dialog shows, then cancels.
    AnswerDialog<QDialog>(m_app->prompts, [](QDialog *dialog) {
        for (QSpinBox *field : dialog->findChildren<QSpinBox *>())
            field->setValue(field->maximum());
        for (QLineEdit *entry : dialog->findChildren<QLineEdit *>())
            entry->setText(QStringLiteral("12:00"));
        dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
    });

    run(Command(command));

    m_clock->advance(3000);
    QCOMPARE(m_line->received(), QByteArray());
    QVERIFY(m_app->prompts.shown.isEmpty());
    QCOMPARE(SignDateTime, earlier);
    QCOMPARE(m_app->prompts.executed.size(), passwordFirst ? 2 : 1);
}

void TestSignCommands::keysPressWhatHasTheFocus_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("passwordFirst");
    QTest::addColumn<QString>("focus"); // reached with Tab; empty: where the dialog puts it
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("helpContext"); // -1: no help shown
    const QList<Qt::Key> enter = {Qt::Key_Return};
    const QList<Qt::Key> helpThenEscape = {Qt::Key_Return, Qt::Key_Escape};
    const QByteArray nothing;
    QTest::newRow("scroll speed, Cancel") << int(ScrollSpeed) << false << "CancelBtn" << enter << nothing << -1;
    QTest::newRow("scroll speed, Help") << int(ScrollSpeed) << false << "HelpBtn" << helpThenEscape << nothing << 39;
    QTest::newRow("flash rate, Cancel") << int(FlashRate) << false << "CancelBtn" << enter << nothing << -1;
    QTest::newRow("flash rate, Help") << int(FlashRate) << false << "HelpBtn" << helpThenEscape << nothing << 41;
    QTest::newRow("time, Cancel") << int(SetTime) << false << "CancelBtn" << enter << nothing << -1;
    QTest::newRow("time, Help") << int(SetTime) << false << "HelpBtn" << helpThenEscape << nothing << 35;
    QTest::newRow("date, Cancel") << int(SetDate) << false << "CancelBtn" << enter << nothing << -1;
    QTest::newRow("date, Help") << int(SetDate) << false << "HelpBtn" << helpThenEscape << nothing << 37;
    QTest::newRow("support password, Cancel") << int(SignConfiguration) << false << "CancelBtn" << enter << nothing
                                              << -1;
    QTest::newRow("configuration, Cancel") << int(SignConfiguration) << true << "CancelBtn" << enter << nothing << -1;
    QTest::newRow("flash rate, Escape in the rate field")
        << int(FlashRate) << false << "SpinEdit2" << QList<Qt::Key> {Qt::Key_Escape} << nothing << -1;
    QTest::newRow("scroll speed, Return on OK sends")
        << int(ScrollSpeed) << false << "" << enter << b({4, 7, 48, 48, 48, 27, 72, 48, 18}) << -1;
    QTest::newRow("scroll speed, Return in the address field sends")
        << int(ScrollSpeed) << false << "SpinEdit1" << enter << b({4, 7, 48, 48, 48, 27, 72, 48, 18}) << -1;
    QTest::newRow("configuration, Return in the width field sends")
        << int(SignConfiguration) << true << "SpinEdit3" << enter << b({4, 7}) + "000" + b({27}) + "X000 16 3" + b({18})
        << -1;
}

// The operator moves the focus with Tab and types the keys into the dialog:
// Return presses the focused button, or the default one from an entry
// field, and Escape cancels.
void TestSignCommands::keysPressWhatHasTheFocus()
{
    QFETCH(int, command);
    QFETCH(bool, passwordFirst);
    QFETCH(QString, focus);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QByteArray, frame);
    QFETCH(int, helpContext);
    if (passwordFirst)
        answerPassword(m_app->prompts, {QStringLiteral("7474")});
    KeyAnswer answer;
    int shownHelp = -1;
    AnswerWithKeys(m_app->prompts, focus, keys, &answer, [&shownHelp] {
        if (const int context = ShownHelpContext(MainForm); context >= 0)
            shownHelp = context;
    });
    const QByteArray sent = m_sign->sentBy([=] { run(Command(command)); }, frame);

    QVERIFY(answer.reached);
    QCOMPARE(answer.result, frame.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(shownHelp, helpContext);
    m_clock->advance(3000);
    QCOMPARE(sent, frame);
    QCOMPARE(m_line->received(), frame);
    QVERIFY(m_app->prompts.shown.isEmpty());
}

void TestSignCommands::portThatCannotBeOpenedIsTold_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("scroll speed") << int(ScrollSpeed) << kOpeningFailure;
    QTest::newRow("flash rate") << int(FlashRate) << kOpeningFailure;
    QTest::newRow("time") << int(SetTime) << kUsingFailure;
    QTest::newRow("date") << int(SetDate) << kUsingFailure;
    QTest::newRow("configuration") << int(SignConfiguration) << kUsingFailure;
}

void TestSignCommands::portThatCannotBeOpenedIsTold()
{
    QFETCH(int, command);
    QFETCH(QString, message);
    m_app->env.writeSettingsFile(QStringLiteral("ports.ini"), "[Ports]\nCOM1=/dev/tessaly-no-such-port\n");
    answerTypically(m_app->prompts, Command(command));
    AnswerSendingDialog(m_app->prompts, *m_clock, nullptr);

    run(Command(command));

    QCOMPARE(m_app->prompts.shown.size(), 1);
    QCOMPARE(m_app->prompts.shown.first().icon, OperatorPrompts::Icon::Error);
    const QString text = m_app->prompts.shown.first().text;
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), message);
    QVERIFY2(text.contains(QStringLiteral("/dev/tessaly-no-such-port")), qPrintable(text));
}

void TestSignCommands::helpContexts_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("context");
    QTest::newRow("scroll speed") << int(ScrollSpeed) << 39;
    QTest::newRow("flash rate") << int(FlashRate) << 41;
    QTest::newRow("time") << int(SetTime) << 35;
    QTest::newRow("date") << int(SetDate) << 37;
}

void TestSignCommands::helpContexts()
{
    QFETCH(int, command);
    QFETCH(int, context);
    int shown = -1;
    AnswerDialog<QDialog>(m_app->prompts, [&](QDialog *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("HelpBtn"))->click();
        auto *viewer = dialog->findChild<HelpViewer *>();
        if (!viewer)
            viewer = MainForm->findChild<HelpViewer *>();
        shown = viewer ? viewer->shownContext() : -2;
    });

    run(Command(command));

    QCOMPARE(shown, context);
    QCOMPARE(m_line->received(), QByteArray());
}

QTEST_MAIN(TestSignCommands)
#include "tst_signcommands.moc"
