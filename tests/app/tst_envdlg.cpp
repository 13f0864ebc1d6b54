/*
 * Checks that the environment dialog and EnvSettings agree in both directions, and that Cancel,
 * Help and the keys behave as the operator expects. Most tests queue a callable in the fixture's
 * prompts.dialogs and then call MainForm->Environment1Click(); the callable plays the operator on
 * the dialog, and its return value is the dialog's result. The queueing has to come before the
 * click. EnvSettings is shared global state, so tests set the fields they depend on after the
 * fixture is built. The keyboard test opens the dialog itself instead.
 */
#include "tests/app/appfixture.h"

#include "app/envdlg.h"
#include "message/qeltglob.h"
#include "platform/ui/helpviewer.h"
#include "tests/support/keyboarduser.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Answers the environment dialog: sets the controls, then OK or Cancel.
std::function<int(QDialog *)> answer(int item, bool time, bool date, bool ok)
{
    // Captures by value, because the callable runs long after answer() has returned and its
    // parameters are gone.
    return [=](QDialog *dialog) {
        auto *env = qobject_cast<TEnvDlg *>(dialog);
        // Another kind of dialog gets -1, which is neither Accepted (1) nor Rejected (0), and none
        // of its controls are touched.
        if (!env)
            return -1;
        env->setRadioGroup1ItemIndex(item);
        env->CheckBox1->setChecked(time);
        env->CheckBox2->setChecked(date);
        // The controls have been changed for Cancel too, so a cancelled row proves that changed
        // controls are dropped.
        return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
}

} // namespace

class TestEnvDlg : public QObject {
    Q_OBJECT
private slots:
    void captionsAndChoices();
    void showsTheSettings_data();
    void showsTheSettings();
    void okStoresCancelKeeps_data();
    void okStoresCancelKeeps();
    void menuFollowsAtOnce();
    void helpKeepsTheDialogAsItIs();
    void widthReachesTheNextRun();
    void keyboard_data();
    void keyboard();
    void signWidthByKeys_data();
    void signWidthByKeys();
};

void TestEnvDlg::captionsAndChoices()
{
    AppFixture app;
    QCOMPARE(EnvDlg->windowTitle(), QStringLiteral("Environment"));
    QCOMPARE(EnvDlg->RadioGroup1->title(), QStringLiteral("Sign Width"));
    QStringList items;
    // The ids in the button group are the item indexes 0 to 2, the same numbers that
    // setRadioGroup1ItemIndex() takes.
    for (int i = 0; i < 3; ++i)
        items << EnvDlg->RadioGroup1Items->button(i)->text();
    QCOMPARE(items, (QStringList{"16 Character", "20 Character", "24 Character"}));
    QCOMPARE(EnvDlg->CheckBox1->text(), QStringLiteral("Sign has Time"));
    QCOMPARE(EnvDlg->CheckBox2->text(), QStringLiteral("Sign Has Date"));
    QVERIFY(EnvDlg->OKBtn->isDefault());
}

void TestEnvDlg::showsTheSettings_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("time");
    QTest::addColumn<bool>("date");
    QTest::addColumn<int>("item");
    QTest::newRow("16") << 16 << false << false << 0;
    QTest::newRow("20 with clock") << 20 << true << false << 1;
    QTest::newRow("24 with calendar") << 24 << false << true << 2;
    // 30 is none of the three widths on offer, so the dialog falls back to the first item.
    QTest::newRow("30 shows 16") << 30 << true << true << 0;
}

void TestEnvDlg::showsTheSettings()
{
    QFETCH(int, width);
    QFETCH(bool, time);
    QFETCH(bool, date);
    QFETCH(int, item);
    AppFixture app;
    // The dialog is left in another state first: each showing starts from the settings.
    EnvDlg->setRadioGroup1ItemIndex(item == 2 ? 1 : 2);
    // For the row "20 with clock" the item now stands at 2 and the boxes become false and true;
    // the showing has to turn them into 1, true and false.
    EnvDlg->CheckBox1->setChecked(!time);
    EnvDlg->CheckBox2->setChecked(!date);
    EnvSettings.SignWidth = width;
    EnvSettings.TimeEnable = time;
    EnvSettings.DateEnable = date;
    // These starting values differ from what is expected in every row, so the comparisons fail if
    // the callable is not run.
    int shownItem = -1;
    bool shownTime = !time;
    bool shownDate = !date;
    app.prompts.dialogs.push_back([&](QDialog *) {
        shownItem = EnvDlg->radioGroup1ItemIndex();
        shownTime = EnvDlg->CheckBox1->isChecked();
        shownDate = EnvDlg->CheckBox2->isChecked();
        return int(QDialog::Rejected);
    });
    MainForm->Environment1Click();
    QCOMPARE(shownItem, item);
    QCOMPARE(shownTime, time);
    QCOMPARE(shownDate, date);
}

void TestEnvDlg::okStoresCancelKeeps_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("after");
    QTest::newRow("odd width, cancel keeps it") << 30 << 0 << false << 30;
    // Showing 30 as 16 changes nothing by itself; the 16 is written when OK confirms item 0, while
    // Cancel in the row before leaves the 30.
    QTest::newRow("odd width, OK makes it 16") << 30 << 0 << true << 16;
    QTest::newRow("24 chosen, cancel") << 16 << 2 << false << 16;
    QTest::newRow("24 chosen, OK") << 16 << 2 << true << 24;
    QTest::newRow("20 chosen, OK") << 24 << 1 << true << 20;
}

void TestEnvDlg::okStoresCancelKeeps()
{
    QFETCH(int, before);
    QFETCH(int, item);
    QFETCH(bool, ok);
    QFETCH(int, after);
    AppFixture app;
    EnvSettings.SignWidth = before;
    // This setting is not among the controls that answer() sets, so it has to come through OK and
    // Cancel unchanged.
    EnvSettings.PreviewDelay = 120;
    app.prompts.dialogs.push_back(answer(item, true, true, ok));
    MainForm->Environment1Click();
    QCOMPARE(EnvSettings.SignWidth, after);
    // Both boxes are ticked in every row, so the stored flags equal ok: true after OK, and still
    // the false they started with after Cancel.
    QCOMPARE(EnvSettings.TimeEnable, ok);
    QCOMPARE(EnvSettings.DateEnable, ok);
    QCOMPARE(EnvSettings.PreviewDelay, 120);
}

void TestEnvDlg::menuFollowsAtOnce()
{
    AppFixture app;
    app.prompts.dialogs.push_back(answer(0, true, false, true));
    MainForm->Environment1Click();
    QVERIFY(MainForm->SetTimeonSign1->isEnabled());
    QVERIFY(!MainForm->SetDateonSign1->isEnabled());
    // The second answer swaps the two boxes, so both menu items are seen enabled and disabled
    // within one run, with no document open.
    app.prompts.dialogs.push_back(answer(0, false, true, true));
    MainForm->Environment1Click();
    QVERIFY(!MainForm->SetTimeonSign1->isEnabled());
    QVERIFY(MainForm->SetDateonSign1->isEnabled());
}

void TestEnvDlg::helpKeepsTheDialogAsItIs()
{
    AppFixture app;
    EnvSettings.SignWidth = 16;
    int context = -1;
    int itemAfterHelp = -1;
    // Help is clicked while the dialog is being answered, after the choice has moved to 24, so a
    // reset of the controls by Help would show in itemAfterHelp.
    app.prompts.dialogs.push_back([&](QDialog *) {
        EnvDlg->setRadioGroup1ItemIndex(2);
        EnvDlg->HelpBtn->click();
        auto *viewer = EnvDlg->window()->findChild<HelpViewer *>();
        if (!viewer)
            viewer = MainForm->findChild<HelpViewer *>();
        // -2 means that neither window owns a viewer, while -1 would mean that the callable did
        // not run.
        context = viewer ? viewer->shownContext() : -2;
        itemAfterHelp = EnvDlg->radioGroup1ItemIndex();
        return int(QDialog::Rejected);
    });
    MainForm->Environment1Click();
    QCOMPARE(itemAfterHelp, 2);
    QCOMPARE(context, 45);
    QCOMPARE(EnvSettings.SignWidth, 16);
}

void TestEnvDlg::widthReachesTheNextRun()
{
    // Built by hand instead of with AppFixture, since the forms are created and destroyed twice
    // over one TestEnv; the settings file of the first run has to be there for the second.
    TestEnv env;
    FakePrompts prompts;
    CreateForms();
    prompts.dialogs.push_back(answer(1, false, false, true));
    MainForm->Environment1Click();
    QVERIFY(MainForm->FormClose());
    DestroyForms();
    QVERIFY(env.readSettingsFile(QStringLiteral("QELT2.INI")).contains("SignWidth=20"));

    // Resetting the globals between the runs makes the width come from the settings file and not
    // from what the first run left in memory.
    ResetQeltGlob();
    CreateForms();
    int item = -1;
    prompts.dialogs.push_back([&](QDialog *) {
        item = EnvDlg->radioGroup1ItemIndex();
        return int(QDialog::Rejected);
    });
    MainForm->Environment1Click();
    QCOMPARE(item, 1);
    DestroyForms();
}

void TestEnvDlg::keyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter is OK") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

// Shown as the operator sees it: OK has the focus, and the keys close the
// dialog as its buttons do.
void TestEnvDlg::keyboard()
{
    QFETCH(int, key);
    QFETCH(int, result);
    AppFixture app;
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    // The spy is connected before the dialog opens, so the finished signal cannot slip by. open()
    // returns at once, unlike exec(), which leaves the test free to send the key.
    QSignalSpy finished(EnvDlg, &QDialog::finished);
    EnvDlg->open();
    QVERIFY(QTest::qWaitForWindowActive(EnvDlg));
    QCOMPARE(EnvDlg->focusWidget(), static_cast<QWidget *>(EnvDlg->OKBtn));
    QTest::keyClick(EnvDlg->focusWidget(), Qt::Key(key));
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), result);
    MainForm->hide();
}

void TestEnvDlg::signWidthByKeys_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chosen");
    QTest::newRow("20, Down: 24") << 20 << int(Qt::Key_Down) << 24;
    QTest::newRow("24, Up: 20") << 24 << int(Qt::Key_Up) << 20;
    QTest::newRow("16, Right: 20") << 16 << int(Qt::Key_Right) << 20;
    // The arrow keys go round within the group: from the last item, Down leads to the first.
    QTest::newRow("24, Down goes round to 16") << 24 << int(Qt::Key_Down) << 16;
}

// Tab from OK enters Sign Width at the selected width, the arrow key
// chooses the next one, and Return confirms that choice.
void TestEnvDlg::signWidthByKeys()
{
    QFETCH(int, stored);
    QFETCH(int, key);
    QFETCH(int, chosen);
    AppFixture app;
    EnvSettings.SignWidth = stored;
    QString entered;
    app.prompts.dialogs.push_back([&](QDialog *dialog) {
        KeyboardUser user(dialog);
        // The limit of ten Tabs ends the loop when no radio button can be reached; entered then
        // stays empty and the comparison below fails.
        for (int presses = 0; presses < 10 && !qobject_cast<QRadioButton *>(user.focus()); ++presses)
            user.press(Qt::Key_Tab);
        if (auto *radio = qobject_cast<QRadioButton *>(user.focus()))
            entered = radio->text();
        user.press(Qt::Key(key));
        user.press(Qt::Key_Return);
        // Should the keys leave the dialog open, it is closed with -1, which is not Accepted, so
        // the run ends and the stored width shows the failure.
        if (dialog->isVisible())
            dialog->done(-1);
        return dialog->result();
    });

    MainForm->Environment1Click();

    QCOMPARE(entered, QStringLiteral("%1 Character").arg(stored));
    QCOMPARE(EnvSettings.SignWidth, chosen);
}

// The test class with its Q_OBJECT stands in this source file, so the moc output has to be
// included after it.
QTEST_MAIN(TestEnvDlg)
#include "tst_envdlg.moc"
