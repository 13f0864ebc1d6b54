/*
 * Tests the main window as a whole: its menus, tool buttons, status bar, fonts, document windows
 * and the dialogs it owns. Most tests build an AppFixture, which creates the forms with faked
 * prompts, then call a command or send an event and read the global MainForm and its children.
 * Tests that need a certain settings file write it through TestEnv first and then call
 * CreateForms() and DestroyForms() themselves, because the settings are read at start-up.
 * Geometry, focus and shortcuts are checked after the window has really been shown.
 */
#include "tests/app/appfixture.h"

#include "app/aboutbox.h"
#include "app/blockdialog.h"
#include "app/displayfont.h"
#include "app/envdlg.h"
#include "app/passchgdlg.h"
#include "app/passworddlg.h"
#include "app/runf.h"
#include "data/dataresources.h"
#include "link/comdlg.h"
#include "link/commstat1.h"
#include "link/sigdlg.h"
#include "message/qeltglob.h"
#include "platform/ui/helpviewer.h"
#include "tools/batchs.h"
#include "tools/schedulerdlg.h"

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QPalette>
#include <QtTest>

#include <algorithm>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// The commands that need a document, as menu items and tool buttons.
const QStringList kDocumentItems{
    "FileCloseItem", "FileSaveItem", "FileSaveAsItem", "CutItem", "CopyItem", "PasteItem", "PasteAdd1",
    "WindowCascadeItem", "WindowTileItem", "WindowArrangeItem", "WindowMinimizeItem", "AddBlock1", "InsertBlock1",
    "EditBlock1", "DeleteBlocks1", "Print1", "PreCheckMessage1", "PreviewMessage1", "CharacterCount1"};
// The names are object names of tool buttons in the main window; button() returns null for any
// other name.
const QStringList kDocumentButtons{"SaveBtn", "CutBtn", "CopyBtn", "PasteBtn", "SpeedButton8", "SpeedButton3",
                                   "SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton9"};
// These stay enabled with and without a document. SetTimeonSign1 and SetDateonSign1 are in neither
// list, because they follow the settings and have tests of their own.
const QStringList kAlwaysItems{"FileNewItem", "FileOpenItem", "PrinterSetup1", "FileExitItem", "SendMessage1",
                               "ActivateMessage1", "SetScrollSpeedonSign1", "SetFlashRateonSign1", "Font1",
                               "Environment1", "CommunicationsSetup1", "SignConfiguration1", "ChangePassword1",
                               "ConstantTimeSend1", "Scheduler1", "TerminalDebug1", "BatchSendEditor1",
                               "TerminalWindow1", "Static1", "SerialOnly1", "ProgrammableRate1", "Contents1",
                               "HelpAboutItem"};
const QStringList kAlwaysButtons{"OpenBtn", "ExitBtn", "SpeedButton2", "SpeedButton1", "SpeedButton7"};

// Logs the name before returning null, so the test log tells which item was not found.
QAction *action(const QString &name)
{
    auto *found = MainForm->findChild<QAction *>(name);
    if (!found)
        qWarning("no action %s", qPrintable(name));
    return found;
}

// Returns null without a message when no tool button bears the name.
QToolButton *button(const QString &name)
{
    return MainForm->findChild<QToolButton *>(name);
}

} // namespace

class TestMainForm : public QObject {
    Q_OBJECT
private slots:
    void captionAndPanels();
    void formsCreatedOnceHiddenInOrder();
    void menuItemsCaptionsShortcutsAndHints_data();
    void menuItemsCaptionsShortcutsAndHints();
    void toolButtonsInOrder();
    void enablingFollowsDocuments_data();
    void enablingFollowsDocuments();
    void timeAndDateFollowSettingsAlone_data();
    void timeAndDateFollowSettingsAlone();
    void timeConstShownAtStartup_data();
    void timeConstShownAtStartup();
    void statusBarPanels();
    void menuHintWhileHighlighted();
    void statusLineFollowsHints_data();
    void statusLineFollowsHints();
    void shortcutsReachTheirCommands();
    void fontCommand_data();
    void fontCommand();
    void documentsShowTheStoredFont_data();
    void documentsShowTheStoredFont();
    void toolButtonsHaveImagesForBothStates();
    void toolButtonsShowTheirImagesUnscaled_data();
    void toolButtonsShowTheirImagesUnscaled();
    void windowCommands();
    void windowMenuListsTheDocuments();
    void aboutBoxShowsTheProgram();
    void toolsMenuShowsItsDialogs_data();
    void toolsMenuShowsItsDialogs();
    void dialogsOpenCentredOnTheScreen_data();
    void dialogsOpenCentredOnTheScreen();
    void captionsFitTheirDialogs_data();
    void captionsFitTheirDialogs();
    void helpContentsOpensTheMainWindowTopic();
    void startupWithoutSettingsFile();
};

void TestMainForm::captionAndPanels()
{
    AppFixture app;
    QCOMPARE(MainForm->windowTitle(), QStringLiteral("Tessaly Version 2.50"));
    QVERIFY(MainForm->findChild<QMdiArea *>());
    // The tool bar shows every button whole.
    MainForm->resize(800, 600);
    // The layout settles when the window is shown, so the buttons are measured after the wait and
    // not before.
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    // geometry() is relative to the button's parent and rect() to the panel itself, so the two
    // compare directly for buttons placed straight on the panel.
    for (QToolButton *b : MainForm->SpeedPanel->findChildren<QToolButton *>())
        QVERIFY2(MainForm->SpeedPanel->rect().contains(b->geometry()), qPrintable(b->objectName()));
    MainForm->hide();
}

// The main window first, then every dialog once, hidden, owned by the main
// window, in the program's order (the order of the main window's children).
void TestMainForm::formsCreatedOnceHiddenInOrder()
{
    AppFixture app;
    const QList<QDialog *> expected{AboutBox, BlockDialog, EnvDlg, ComDlg, Sigdlg,
                                    Runf, batchs, CommStat1, SchedulerDlg, PasswordDlg, PassChgDlg};
    QList<QDialog *> created;
    // Qt keeps children in the order they were added. Dialogs outside the expected list are passed
    // over, while a listed one that is missing or out of place makes the two lists differ.
    for (QObject *child : MainForm->children()) {
        if (auto *dialog = qobject_cast<QDialog *>(child); dialog && expected.contains(dialog))
            created << dialog;
    }
    QCOMPARE(created, expected);
    // Creating a dialog must not show it. The parent matters for lifetime as well, since a QObject
    // deletes its children.
    for (QDialog *dialog : expected) {
        QVERIFY2(!dialog->isVisible(), qPrintable(dialog->objectName()));
        QCOMPARE(dialog->parent(), static_cast<QObject *>(MainForm));
    }
    QVERIFY(!MainForm->isVisible());
}

void TestMainForm::menuItemsCaptionsShortcutsAndHints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("statusText");

    QTest::newRow("New") << "FileNewItem" << "&New" << QKeySequence("Ctrl+N") << "Create a new file";
    // Ctrl+C closes the document here and Copy has Shift+Ins, so the shortcuts have to be given as
    // fixed keys; Qt's standard keys for Copy and Paste would break these rows.
    QTest::newRow("Close is Ctrl+C") << "FileCloseItem" << "&Close" << QKeySequence("Ctrl+C") << "Close current file";
    QTest::newRow("Save As is Ctrl+A") << "FileSaveAsItem" << "Save &As..." << QKeySequence("Ctrl+A")
                                       << "Save current file as...";
    QTest::newRow("Exit") << "FileExitItem" << "E&xit" << QKeySequence("F10") << "Exit the application";
    QTest::newRow("Cut") << "CutItem" << "Cu&t" << QKeySequence("Shift+Del") << "Cut to clipboard";
    QTest::newRow("Copy is Shift+Ins") << "CopyItem" << "&Copy" << QKeySequence("Shift+Ins") << "Copy to clipboard";
    QTest::newRow("Paste") << "PasteItem" << "&Paste" << QKeySequence("Ctrl+Ins") << "Paste from clipboard";
    // An empty key sequence and an empty text are expectations too: the row fails if the item
    // gains a shortcut or a hint.
    QTest::newRow("Paste Add") << "PasteAdd1" << "Paste &Add" << QKeySequence() << "";
    QTest::newRow("Insert Block") << "InsertBlock1" << "&Insert Block..." << QKeySequence("Ins") << "Insert a Block";
    QTest::newRow("Delete Blocks") << "DeleteBlocks1" << "&Delete Block(s)" << QKeySequence("Ctrl+Del")
                                   << "Delete Selected Block(s)";
    QTest::newRow("Send") << "SendMessage1" << "&Send Message" << QKeySequence("F2") << "Sends message to sign";
    QTest::newRow("Preview") << "PreviewMessage1" << "Pre&view Message" << QKeySequence("F4") << "";
    QTest::newRow("Scroll speed") << "SetScrollSpeedonSign1" << "Set Scro&ll Speed on Sign" << QKeySequence()
                                  << "Sets the scroll speed on the sign";
    QTest::newRow("Constant Time Send") << "ConstantTimeSend1" << "Constant Time Send" << QKeySequence() << "";
    QTest::newRow("Static") << "Static1" << "&Static" << QKeySequence() << "Static Menu";
    QTest::newRow("Programmable rate") << "ProgrammableRate1" << "&Programmable Rate..." << QKeySequence()
                                       << "Setup Rate over time counters.";
    QTest::newRow("Arrange") << "WindowArrangeItem" << "&Arrange Icons" << QKeySequence()
                             << "Arrange window icons at bottom of main window";
}

void TestMainForm::menuItemsCaptionsShortcutsAndHints()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, statusText);
    AppFixture app;
    // Looked up by object name, so renaming an action breaks its row even if the caption stays.
    QAction *item = action(name);
    QVERIFY(item);
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(item->statusTip(), statusText);
}

// Left to right in their groups: the buttons of a group side by side, a gap
// between groups, all in one row of one size.
void TestMainForm::toolButtonsInOrder()
{
    AppFixture app;
    const QList<QStringList> groups{{"OpenBtn", "SaveBtn", "SpeedButton9"},
                                    {"CutBtn", "CopyBtn", "PasteBtn", "SpeedButton8"},
                                    {"ExitBtn"},
                                    {"SpeedButton2", "SpeedButton1"},
                                    {"SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6"},
                                    {"SpeedButton7"}};
    // Carried over from one group to the next, so the first button of a group is measured against
    // the last of the group before.
    const QToolButton *previous = nullptr;
    for (const QStringList &group : groups) {
        for (const QString &name : group) {
            const QToolButton *b = button(name);
            QVERIFY2(b, qPrintable(name));
            if (previous) {
                QCOMPARE(b->y(), previous->y());
                QCOMPARE(b->size(), previous->size());
                // QRect::right() is the last pixel inside, hence the 1. After a button covering x
                // 0 to 24, a button at 25 has gap 0 and one at 24 shares the border pixel, gap -1.
                const int gap = b->x() - (previous->geometry().right() + 1);
                // The first name of a group has its predecessor in another group, so it needs a
                // real gap; the others must touch.
                const bool sameGroup = name != group.first();
                // Buttons of one group touch (or share their border pixel).
                QVERIFY2(sameGroup ? gap <= 0 && gap >= -1 : gap > 0, qPrintable(name));
            }
            previous = b;
        }
    }
    QCOMPARE(button("OpenBtn")->toolTip(), QStringLiteral("Open"));
    QCOMPARE(button("SpeedButton1")->toolTip(), QStringLiteral("Activate Message"));
}

void TestMainForm::enablingFollowsDocuments_data()
{
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("closed");
    QTest::newRow("no document") << 0 << 0;
    QTest::newRow("one document") << 1 << 0;
    QTest::newRow("two documents, one closed") << 2 << 1;
    // Closing the last document has to bring back the disabled state, not merely leave it as it
    // was at start.
    QTest::newRow("last document closed") << 1 << 1;
}

void TestMainForm::enablingFollowsDocuments()
{
    QFETCH(int, opened);
    QFETCH(int, closed);
    AppFixture app;
    for (int i = 0; i < opened; ++i)
        app.newDocument();
    // Each call closes one document, so with two opened and one closed the commands must still
    // find a document to work on.
    for (int i = 0; i < closed; ++i)
        MainForm->FileCloseItemClick();
    // For the four rows this gives false, true, true (2 > 1) and false (1 > 1 does not hold).
    const bool documentOpen = opened > closed;

    // The name goes along as the message, since a failure inside the loop would not otherwise tell
    // which item it was.
    for (const QString &name : kDocumentItems)
        QVERIFY2(action(name)->isEnabled() == documentOpen, qPrintable(name));
    for (const QString &name : kDocumentButtons)
        QVERIFY2(button(name)->isEnabled() == documentOpen, qPrintable(name));
    // Checked in all four rows, so an item in this list that began to depend on a document would
    // fail in the rows without one.
    for (const QString &name : kAlwaysItems)
        QVERIFY2(action(name)->isEnabled(), qPrintable(name));
    for (const QString &name : kAlwaysButtons)
        QVERIFY2(button(name)->isEnabled(), qPrintable(name));
}

void TestMainForm::timeAndDateFollowSettingsAlone_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<bool>("time");
    QTest::addColumn<bool>("date");
    // A document is open here and both items are still disabled, which separates them from the
    // commands in kDocumentItems.
    QTest::newRow("no clock, document open") << QByteArray("[Qelt]\nTimeEnable=0\nDateEnable=0\n") << true << false
                                             << false;
    QTest::newRow("clock, no document") << QByteArray("[Qelt]\nTimeEnable=1\nDateEnable=0\n") << false << true
                                        << false;
    // The stored number 2 counts as on, just as 1 does.
    QTest::newRow("calendar, no document") << QByteArray("[Qelt]\nTimeEnable=0\nDateEnable=2\n") << false << false
                                           << true;
    QTest::newRow("both, document open") << QByteArray("[Qelt]\nTimeEnable=1\nDateEnable=1\n") << true << true
                                         << true;
}

void TestMainForm::timeAndDateFollowSettingsAlone()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, withDocument);
    QFETCH(bool, time);
    QFETCH(bool, date);
    TestEnv env;
    // Has to come before CreateForms(), which is where the settings are read; written later, the
    // file would not affect these forms.
    env.writeSettingsFile(QStringLiteral("QELT2.INI"), settings);
    FakePrompts prompts;
    CreateForms();
    if (withDocument)
        MainForm->FileNewItemClick();
    // Brings the enabled states up to date for the case just set up, with or without a document.
    MainForm->UpdateMenuItems();
    QCOMPARE(action("SetTimeonSign1")->isEnabled(), time);
    QCOMPARE(action("SetDateonSign1")->isEnabled(), date);
    // The forms go while env and prompts still exist, since both are destroyed at the end of this
    // function.
    DestroyForms();
}

void TestMainForm::timeConstShownAtStartup_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("on");
    // An empty array means that no file is written at all, which is not the same case as a file
    // without the entry.
    QTest::newRow("no settings file") << QByteArray() << false;
    QTest::newRow("stored on") << QByteArray("[Qelt]\nTimeConst=1\n") << true;
    QTest::newRow("stored off") << QByteArray("[Qelt]\nTimeConst=0\n") << false;
}

void TestMainForm::timeConstShownAtStartup()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, on);
    TestEnv env;
    if (!settings.isEmpty())
        env.writeSettingsFile(QStringLiteral("QELT2.INI"), settings);
    FakePrompts prompts;
    CreateForms();
    QCOMPARE(action("ConstantTimeSend1")->isChecked(), on);
    // The menu's check mark, the panel's text and the timer all show one setting, so the three are
    // compared with the same flag.
    QCOMPARE(MainForm->Panel2->text(), on ? QStringLiteral("TimeSend is ON") : QStringLiteral("TimeSend is OFF"));
    // The timer has to run from start-up when the setting was stored as on, without the operator
    // choosing the command again.
    QCOMPARE(MainForm->Timer1->isActive(), on);
    DestroyForms();
}

void TestMainForm::statusBarPanels()
{
    AppFixture app;
    MainForm->resize(800, 600);
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    const QStatusBar *bar = MainForm->statusBar();
    // The bar ends exactly at the window's lower edge.
    QCOMPARE(bar->y() + bar->height(), MainForm->height());
    // Panel2 is a small panel at the right end of the bar; the status line
    // fills what is left of it, within the bar's own margins.
    const QRect panel2 = MainForm->Panel2->geometry();
    const QRect statusLine = MainForm->StatusLine->geometry();
    // Reaching the last pixel leaves no room for a size grip in the corner.
    QCOMPARE(panel2.right(), bar->rect().right());
    QVERIFY(statusLine.width() > 4 * panel2.width());
    QVERIFY(statusLine.left() <= 2);
    QVERIFY(statusLine.right() < panel2.left());
    // Neighbouring widgets differ by 1 here, so 8 allows seven pixels between them: a status line
    // ending at 699 and a panel starting at 707 still pass.
    QVERIFY(panel2.left() - statusLine.right() <= 8);
    // contentsRect() leaves out the sunken frame, so the text has to fit inside the frame and not
    // just inside the label.
    for (const QLabel *panel : {MainForm->StatusLine, MainForm->Panel2}) {
        QVERIFY(panel->frameShadow() == QFrame::Sunken);
        QCOMPARE(panel->font(), MainForm->StatusLine->font());
        // A line of text fits the panel's height whole.
        QVERIFY(QFontMetrics(panel->font()).height() <= panel->contentsRect().height());
        QVERIFY(bar->rect().contains(panel->geometry()));
    }
    // Both states of Constant Time Send fit the panel whole.
    const QFontMetrics metrics(MainForm->Panel2->font());
    // Both texts are measured, as the panel switches between them while the program runs and must
    // not cut off the longer one.
    for (const char *text : {"TimeSend is ON", "TimeSend is OFF"})
        QVERIFY2(metrics.horizontalAdvance(QLatin1String(text)) <= MainForm->Panel2->contentsRect().width(), text);
    MainForm->hide();
}

// The real menu: the highlighted item's hint shows while the menu is open,
// and the status line is empty again when the menu has closed.
void TestMainForm::menuHintWhileHighlighted()
{
    AppFixture app;
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    // Opens the File menu from the menu bar, as a click would. The popup may take a moment, so the
    // tests below wait with the QTRY forms.
    MainForm->menuBar()->setActiveAction(MainForm->File1->menuAction());
    QTRY_VERIFY(MainForm->File1->isVisible());
    // actionGeometry() is in the menu's own coordinates, which is what mouseMove() expects for
    // that widget.
    QTest::mouseMove(MainForm->File1, MainForm->File1->actionGeometry(MainForm->FileNewItem).center());
    QTRY_COMPARE(MainForm->StatusLine->text(), QStringLiteral("Create a new file"));
    QTest::mouseMove(MainForm->File1, MainForm->File1->actionGeometry(MainForm->FileExitItem).center());
    QTRY_COMPARE(MainForm->StatusLine->text(), QStringLiteral("Exit the application"));
    // The first Escape closes the popup and the second makes the menu bar let go of its
    // highlighted entry.
    QTest::keyClick(MainForm->File1, Qt::Key_Escape);
    QTest::keyClick(MainForm->menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(!MainForm->File1->isVisible());
    QTRY_COMPARE(MainForm->StatusLine->text(), QString());
    MainForm->hide();
}

void TestMainForm::statusLineFollowsHints_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("statusLine");
    QTest::newRow("Activate Message button") << "SpeedButton1" << "Activate Message";
    // An empty expectation means that entering the button clears the line, not that the old text
    // stays.
    QTest::newRow("Open button shows only a tooltip") << "OpenBtn" << "";
    QTest::newRow("Exit button shows only a tooltip") << "ExitBtn" << "";
    QTest::newRow("Help button") << "SpeedButton7" << "Help";
}

void TestMainForm::statusLineFollowsHints()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, statusLine);
    AppFixture app;
    // Some text has to be there first, or the rows that expect an empty line would pass without
    // anything being cleared.
    MainForm->DisplayHint(QStringLiteral("something before"));
    // Sent straight to the button, so the result does not depend on where the real mouse pointer
    // is.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button(buttonName), &enter);
    QCOMPARE(MainForm->StatusLine->text(), statusLine);

    // A highlighted menu item sends its hint as a status tip to the window.
    QStatusTipEvent tip(action("FileNewItem")->statusTip());
    QCoreApplication::sendEvent(MainForm->menuBar(), &tip);
    QCOMPARE(MainForm->StatusLine->text(), QStringLiteral("Create a new file"));
    // Qt sends an empty status tip when nothing is highlighted any more; the line must then be
    // emptied instead of keeping the last hint.
    QStatusTipEvent none{QString()};
    QCoreApplication::sendEvent(MainForm->menuBar(), &none);
    QCOMPARE(MainForm->StatusLine->text(), QString());
}

void TestMainForm::shortcutsReachTheirCommands()
{
    AppFixture app;
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    // Shortcuts fire in the active window, so the keys below would go nowhere without this and the
    // wait after it.
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));

    // Ctrl+N opens a document, Ctrl+C closes it, even while its list has the focus.
    QTest::keyClick(MainForm, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(MainForm->documentCount(), 1);
    TMDIChild *document = MainForm->activeDocument();
    document->setLines({"Scroll: A", "Scroll: B"});
    document->MDIListBox->setFocus();
    // Qt's item views have a copy command of their own on Ctrl+C, so the key goes to the list
    // itself to show that the menu's shortcut wins.
    QTest::keyClick(document->MDIListBox, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(MainForm->documentCount(), 0);

    // Ctrl+A is Save As: it asks for a file name (cancelled here), not select all.
    MainForm->FileNewItemClick();
    // The earlier document is closed, so the pointer is fetched anew before it is used again.
    document = MainForm->activeDocument();
    // With two lines in the list, a select all would leave a count of 2; the 0 checked below
    // therefore shows that the list did not take the key.
    document->setLines({"Scroll: A", "Scroll: B"});
    document->MDIListBox->setFocus();
    QTest::keyClick(document->MDIListBox, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(app.prompts.fileDialogs.size(), 1);
    QCOMPARE(document->selectedCount(), 0);
    MainForm->hide();
}

void TestMainForm::fontCommand_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("cancelled") << false;
    QTest::newRow("bold italic chosen") << true;
}

void TestMainForm::fontCommand()
{
    QFETCH(bool, confirmed);
    AppFixture app;
    TMDIChild *first = app.newDocument({"Scroll: A"});
    TMDIChild *second = app.newDocument({"Scroll: B"});
    const QFont before = DisplayQFont();
    // Makes sure that the font starts out bold, so the loss of bold after a choice is a real
    // change.
    QVERIFY(before.bold());
    QFont chosen(QStringLiteral("DejaVu Serif"), 17);
    chosen.setBold(true);
    chosen.setItalic(true);
    // Bold, italic and underline are all set on the chosen font to show that none of them is taken
    // over, just its name and size.
    chosen.setUnderline(true);
    // With no font queued, the faked font dialog counts as cancelled.
    if (confirmed)
        app.prompts.fonts.push_back(chosen);
    MainForm->Font1Click();

    const QFont now = DisplayQFont();
    if (confirmed) {
        QCOMPARE(DisplayFont.Name, QStringLiteral("DejaVu Serif"));
        QCOMPARE(DisplayFont.Size, 17);
        QVERIFY(!now.bold() && !now.italic() && !now.underline() && !now.strikeOut());
    } else {
        // Cancel has to leave the whole font alone, so the QFont objects are compared and not
        // single properties.
        QCOMPARE(now, before);
    }
    // Both documents show the font at once.
    QCOMPARE(first->MDIListBox->font(), now);
    // The document opened first is no longer the active one, so checking both shows that the font
    // reaches every open document.
    QCOMPARE(second->MDIListBox->font(), now);
}

void TestMainForm::documentsShowTheStoredFont_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("points");
    QTest::addColumn<QColor>("color"); // invalid: the system's text colour
    QTest::newRow("defaults") << QByteArray() << 10 << QColor();
    // Red is in the lowest byte of the stored number: 255 is 0x0000FF and gives pure red, while
    // 0xFF0000 in the next row gives pure blue. The order is the reverse of the usual RGB
    // notation.
    QTest::newRow("red 14 points") << QByteArray("[Qelt]\nFontSize=14\nFontColor=255\n") << 14 << QColor(255, 0, 0);
    // The number may be stored in hexadecimal, and the size that is not given stays at 10.
    QTest::newRow("blue as hex") << QByteArray("[Qelt]\nFontColor=0xFF0000\n") << 10 << QColor(0, 0, 255);
}

void TestMainForm::documentsShowTheStoredFont()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, points);
    QFETCH(QColor, color);
    TestEnv env;
    // In the defaults row no file is written, so the values come from the program.
    if (!settings.isEmpty())
        env.writeSettingsFile(QStringLiteral("QELT2.INI"), settings);
    FakePrompts prompts;
    CreateForms();
    MainForm->FileNewItemClick();
    TMDIChild *document = MainForm->activeDocument();
    const QFont font = document->MDIListBox->font();
    QCOMPARE(font.pointSize(), points);
    QVERIFY(font.bold());
    // An invalid QColor in the row means that the colour is the palette's own text colour, which
    // depends on the system and so is read here instead of being written in the table.
    const QColor expected = color.isValid() ? color : QPalette().color(QPalette::Text);
    QCOMPARE(document->MDIListBox->palette().color(QPalette::Text), expected);
    DestroyForms();
}

void TestMainForm::toolButtonsHaveImagesForBothStates()
{
    AppFixture app;
    // Goes through every button on the panel, so a button added later without an image fails here
    // too.
    for (QToolButton *b : MainForm->SpeedPanel->findChildren<QToolButton *>()) {
        const QIcon icon = b->icon();
        QVERIFY2(!icon.isNull(), qPrintable(b->objectName()));
        const QImage normal = icon.pixmap(QSize(25, 25), QIcon::Normal).toImage();
        const QImage disabled = icon.pixmap(QSize(25, 25), QIcon::Disabled).toImage();
        // If both pictures were alike, the operator could not see that a button is disabled.
        QVERIFY2(normal != disabled, qPrintable(b->objectName()));
    }
}

void TestMainForm::toolButtonsShowTheirImagesUnscaled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Open, enabled") << "OpenBtn" << true;
    // No document is opened in this test, so Save is disabled from the start.
    QTest::newRow("Save, disabled without a document") << "SaveBtn" << false;
    QTest::newRow("Help, enabled") << "SpeedButton7" << true;
}

// The picture shows on the button as it is, neither scaled nor moved: every
// pixel that it covers is the picture's pixel over the button's background.
void TestMainForm::toolButtonsShowTheirImagesUnscaled()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    AppFixture app;
    QToolButton *b = button(name);
    // The picture to compare with is picked by this flag, so the button has to be in that state
    // first.
    QCOMPARE(b->isEnabled(), enabled);
    const QImage picture =
        QImage(enabled ? DataResources::toolButtonImage(name) : DataResources::disabledToolButtonImage(name))
            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(25, 25));
    const QImage shown = b->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // With picture and grab of one size, pixel x,y of one belongs to pixel x,y of the other. This
    // holds at a device pixel ratio of 1; at 2 the grab would be 50 by 50.
    QCOMPARE(shown.size(), QSize(25, 25));
    // The picture is fully transparent at this point, so the grab shows the bare button there.
    // That colour serves as the background for the whole comparison.
    QVERIFY(qAlpha(picture.pixel(12, 0)) == 0);
    const QRgb background = shown.pixel(12, 0);
    int covered = 0;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 25; ++x) {
            const QRgb p = picture.pixel(x, y);
            const int a = qAlpha(p);
            // Pixels less than half opaque are skipped; what is compared is the body of the
            // picture, not its faint edges.
            if (a < 128)
                continue;
            ++covered;
            // Ordinary alpha blending for one colour channel. With alpha 128, a picture value of
            // 200 over a background of 100 gives (25600 + 12700) / 255 = 150; with alpha 255 the
            // picture's value comes out unchanged.
            auto over = [a](int top, int bottom) { return (top * a + bottom * (255 - a)) / 255; };
            const QRgb s = shown.pixel(x, y);
            // Two steps of difference are allowed for each channel, because the painter may round
            // the blend differently from the formula above.
            const bool same = qAbs(qRed(s) - over(qRed(p), qRed(background))) <= 2
                && qAbs(qGreen(s) - over(qGreen(p), qGreen(background))) <= 2
                && qAbs(qBlue(s) - over(qBlue(p), qBlue(background))) <= 2;
            QVERIFY2(same, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // Guards against an almost empty picture, for which the loop would pass with hardly anything
    // compared.
    QVERIFY(covered > 50);
}

void TestMainForm::windowCommands()
{
    AppFixture app;
    // A fixed size gives the two documents enough room for the tiling and arranging below.
    MainForm->resize(800, 600);
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    TMDIChild *first = app.newDocument();
    TMDIChild *second = app.newDocument();

    MainForm->WindowTileItemClick();
    // Document windows are placed in the viewport's coordinates, so their geometry is compared
    // with its rectangle and not with the main window's.
    const QRect area = MainForm->mdiArea()->viewport()->rect();
    QCOMPARE(first->geometry().width(), area.width());
    QCOMPARE(second->geometry().width(), area.width());
    // Tiling stacks the documents: both take the full width, so they must lie one above the other,
    // the first on top.
    QVERIFY(!first->geometry().intersects(second->geometry()));
    QVERIFY(first->y() < second->y());

    MainForm->WindowCascadeItemClick();
    // Overlapping is what tells a cascade from the tiling before it.
    QVERIFY(first->geometry().intersects(second->geometry()));

    MainForm->WindowMinimizeItemClick();
    QVERIFY(first->isMinimized());
    QVERIFY(second->isMinimized());
    MainForm->WindowArrangeItemClick();
    // Arranging puts the minimised windows along the lower edge, side by side. bottom() is the
    // last pixel inside for both rectangles, so they can be compared as they are.
    QCOMPARE(first->geometry().bottom(), area.bottom());
    QCOMPARE(second->geometry().bottom(), area.bottom());
    QVERIFY(!first->geometry().intersects(second->geometry()));

    // Choosing a minimised document from the Window menu restores it and
    // makes it the active one; the other stays minimised.
    emit MainForm->Window1->aboutToShow();
    // The menu gets its document entries on aboutToShow, so the actions are read after the signal.
    // actions() returns a list of its own, which keeps the iterator valid even if the menu changes
    // on the trigger.
    const QList<QAction *> items = MainForm->Window1->actions();
    const auto entry = std::find_if(items.begin(), items.end(), [](const QAction *item) {
        return item->text() == QStringLiteral("&1 NONAME1.MSG");
    });
    QVERIFY(entry != items.end());
    (*entry)->trigger();
    QVERIFY(!first->isMinimized());
    QVERIFY(first->isVisible());
    QCOMPARE(MainForm->activeDocument(), first);
    // Restoring one document must not bring back the others.
    QVERIFY(second->isMinimized());
    MainForm->hide();
}

void TestMainForm::windowMenuListsTheDocuments()
{
    AppFixture app;
    TMDIChild *first = app.newDocument();
    app.newDocument();
    // Lists the menu as it would appear on opening: the signal makes it fill itself, document
    // entries are known by being checkable, and "*" marks the checked one, which is the active
    // document.
    auto listed = [] {
        QStringList items;
        emit MainForm->Window1->aboutToShow();
        for (QAction *item : MainForm->Window1->actions()) {
            if (item->isCheckable())
                items << (item->isChecked() ? QStringLiteral("*") : QString()) + item->text();
        }
        return items;
    };
    // The document opened last is the active one, so the mark is on the second entry.
    QCOMPARE(listed(), (QStringList{"&1 NONAME1.MSG", "*&2 NONAME2.MSG"}));
    // Choosing an entry makes that document the active one.
    for (QAction *item : MainForm->Window1->actions()) {
        if (item->text() == QStringLiteral("&1 NONAME1.MSG"))
            item->trigger();
    }
    QCOMPARE(MainForm->activeDocument(), first);
    first->close();
    // The numbers are positions in the menu and not part of the name: once the first document is
    // closed, NONAME2.MSG moves up to 1 and becomes active.
    QCOMPARE(listed(), QStringList{"*&1 NONAME2.MSG"});
    // An "&" in a file name is listed as itself.
    MainForm->activeDocument()->setWindowTitle(QStringLiteral("/signs/Fish&Chips.msg"));
    // In a Qt menu text a single "&" marks the access key, so one that belongs to the name has to
    // be doubled to be seen.
    QCOMPARE(listed(), QStringList{"*&1 /signs/Fish&&Chips.msg"});
    // Each showing fills the menu anew and leaves nothing of the last one.
    const qsizetype objects = MainForm->Window1->findChildren<QObject *>().size();
    // listed() fills the menu five more times; the number of objects below it stays the same only
    // if each filling removes what the last one added.
    for (int i = 0; i < 5; ++i)
        listed();
    QCOMPARE(MainForm->Window1->findChildren<QObject *>().size(), objects);
}

void TestMainForm::aboutBoxShowsTheProgram()
{
    AppFixture app;
    QStringList shown;
    // The texts are collected while the dialog is being answered and compared afterwards, so a
    // dialog of another type leaves the list empty and fails the size check.
    app.prompts.dialogs.push_back([&shown](QDialog *dialog) {
        if (auto *box = qobject_cast<TAboutBox *>(dialog)) {
            // Shown as exec shows it: the first showing makes the controls
            // and reads the picture.
            box->show();
            shown << box->windowTitle() << box->ProductName->text() << box->Version->text() << box->Comments->text();
            const QSize picture = box->Image1->pixmap().size();
            // The picture's size is noted as text, so it fits in the same list as the captions.
            shown << QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
            box->hide();
        }
        return 1;
    });
    MainForm->HelpAboutItemClick();
    // The command has to run this one dialog, once, using the form made at start-up and not a new
    // one.
    QCOMPARE(app.prompts.executed, QList<QDialog *>{AboutBox});
    // Four texts and the picture's size make five; the check also protects the indexing that
    // follows.
    QCOMPARE(shown.size(), 5);
    QCOMPARE(shown[0], QStringLiteral("About"));
    QCOMPARE(shown[1], QStringLiteral("Tessaly for Windows"));
    QCOMPARE(shown[2], QStringLiteral("Version 2.50, Ethernet Capable"));
    QVERIFY(!shown[3].isEmpty());
    QCOMPARE(shown[4], QStringLiteral("126x160"));
}

void TestMainForm::toolsMenuShowsItsDialogs_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Batch Send Editor") << "BatchSendEditor1" << "batchs";
    QTest::newRow("Scheduler") << "Scheduler1" << "SchedulerDlg";
}

void TestMainForm::toolsMenuShowsItsDialogs()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    AppFixture app;

    // Triggering the action goes through its connection to the command, which calling the handler
    // directly would leave untested.
    MainForm->findChild<QAction *>(item)->trigger();

    // No answer is queued here; the faked prompts still record which dialog was to be run.
    QCOMPARE(app.prompts.executed.size(), 1);
    QCOMPARE(app.prompts.executed.first()->objectName(), dialog);
    QCOMPARE(app.prompts.executed.first()->parent(), static_cast<QObject *>(MainForm));
}

void TestMainForm::dialogsOpenCentredOnTheScreen_data()
{
    QTest::addColumn<QString>("name");
    // The names are object names of dialogs owned by the main window. With a row for each, one
    // dialog out of place does not hide the results of the others.
    for (const char *name : {"AboutBox", "EnvDlg", "ComDlg", "Sigdlg", "Runf", "ScrDlg", "TimeDlg1", "ConfigDialog",
                             "GetPassDlg", "PasswordDlg", "PassChgDlg", "NumericDlg", "StaticDialog"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Centred on the screen, not on the main window (here small, in a corner),
// at every showing, the first one standing where the later ones do.
void TestMainForm::dialogsOpenCentredOnTheScreen()
{
    QFETCH(QString, name);
    AppFixture app;
    // A window of 320 by 240 in the corner has its centre near 159,119, so a dialog centred on it
    // would stand clearly apart from the middle of a usual screen.
    MainForm->setGeometry(0, 0, 320, 240);
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    // Only direct children are searched, so a dialog nested deeper under the same name is not
    // picked up.
    auto *dialog = MainForm->findChild<QDialog *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(dialog);
    // The available geometry leaves out task bars and docks, so the middle meant here is that of
    // the usable area.
    const QPoint screenCentre = MainForm->screen()->availableGeometry().center();
    QList<QRect> shown;
    for (int showing = 0; showing < 2; ++showing) {
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        shown << dialog->frameGeometry();
        const QPoint centre = dialog->frameGeometry().center();
        // The distance is the sum of both directions, so one pixel off in x and one in y still
        // passes. This leaves room for the rounding when a size is odd.
        QVERIFY2((centre - screenCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
        dialog->reject();
        // Moving the main window between the showings exposes a dialog whose place depends on it.
        if (showing == 0)
            MainForm->move(40, 30);
    }
    // Compares whole frames, so the dialog must also keep its size from the first showing to the
    // second.
    QCOMPARE(shown.at(0), shown.at(1));
    MainForm->hide();
}

void TestMainForm::captionsFitTheirDialogs_data()
{
    QTest::addColumn<QString>("name");
    // The forms are created here just to collect the dialogs' names and are gone when this
    // function ends, so the rows carry names and each run finds its dialog anew.
    AppFixture app;
    // The batch editor and the scheduler make their controls only as they
    // open a file; their captions are short for them.
    const QStringList openedOnAFile = {QStringLiteral("batchs"), QStringLiteral("SchedulerDlg")};
    for (QObject *child : MainForm->children()) {
        auto *dialog = qobject_cast<QDialog *>(child);
        // The rows come from the main window's children and not from a fixed list, so a dialog
        // added later is tested without a change here.
        if (dialog && !openedOnAFile.contains(dialog->objectName()))
            QTest::newRow(qPrintable(dialog->objectName())) << dialog->objectName();
    }
}

// The title bar shows the whole caption: its text, in the bold face title
// bars often use, beside room for the window icon and three buttons, fits
// the width of the dialog's frame.
void TestMainForm::captionsFitTheirDialogs()
{
    QFETCH(QString, name);
    AppFixture app;
    auto *dialog = MainForm->findChild<QDialog *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(dialog);
    // The size of the frame is known once the window system has shown the dialog, hence the wait
    // before measuring.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QFont titleFont = dialog->font();
    titleFont.setBold(true);
    // The icon and the three buttons are taken as squares as high as the title bar. With a bar of
    // 24 pixels that is 96, so a caption 150 wide needs a frame of at least 246.
    const int buttons = 4 * dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(dialog->windowTitle()) + buttons;
    // Read before hide(), while the frame is still the one on the screen.
    const int width = dialog->frameGeometry().width();
    dialog->hide();
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1: %2 < %3").arg(dialog->windowTitle()).arg(width).arg(needed)));
}

void TestMainForm::helpContentsOpensTheMainWindowTopic()
{
    AppFixture app;
    MainForm->Contents1Click();
    auto *viewer = MainForm->findChild<HelpViewer *>();
    QVERIFY(viewer);
    QCOMPARE(viewer->shownContext(), 2);
    // The same viewer is used after this, so closing must hide it without deleting it; the Help
    // button then has to bring that viewer back.
    viewer->close();
    button("SpeedButton7")->click();
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->shownContext(), 2);
    // Help must open without any message to the operator.
    QVERIFY(app.prompts.shown.isEmpty());
}

void TestMainForm::startupWithoutSettingsFile()
{
    AppFixture app;
    QCOMPARE(DisplayFont.Size, 10);
    QCOMPARE(DisplayFont.Color, -9);
    QCOMPARE(DisplayFont.Name, QStringLiteral("System"));
    // The font named System comes out bold, while the one chosen in fontCommand() comes out plain.
    QVERIFY(DisplayQFont().bold());
    QCOMPARE(EnvSettings.SignWidth, 16);
    // Start-up alone must not leave any preview lines behind.
    QVERIFY(PreviewLines.empty());
    QVERIFY(!MainForm->Activated);
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
