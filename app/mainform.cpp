/*
 * Builds the main window and carries the operator's commands from menu items and speed buttons to
 * their handlers. A click goes through command(), which applies the password lock before the first
 * handler runs; the handlers here then do their work inside RunCommand. The documents are the
 * subwindows of the MDI frame, with no second list to keep in step: documents() and
 * activeDocument() ask the frame and leave out those that are closing. The menus, buttons and
 * status panels must exist before FormCreate and UpdateMenuItems, which write to them.
 */
#include "app/mainform.h"

#include "app/aboutbox.h"
#include "app/buttonhintfilter.h"
#include "app/displayfont.h"
#include "app/envdlg.h"
#include "app/glyphstrips.h"
#include "app/hint.h"
#include "app/mdichild.h"
#include "app/toolbuttoniconengine.h"
#include "app/windowlayout.h"
#include "link/timesend.h"
#include "message/messagefile.h"
#include "message/qeltglob.h"
#include "message/settings.h"
#include "platform/clocktimer.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/operatorprompts.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

// Null until it is assigned from outside; the constructor does not set it.
TMainForm *MainForm = nullptr;

namespace {

// The help context that Contents1Click opens, from the Help menu and from the Help button alike.
constexpr int kMainWindowHelpContext = 2;

} // namespace

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tessaly Version 2.50"));

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MDIFrame"));

    Timer1 = new ClockTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    m_timeSend = new TimeSend(this);
    // The timer ticks from the start, also while the password is asked for.
    connect(Timer1, &ClockTimer::timeout, this, &TMainForm::Timer1Timer);

    // These three make the widgets that FormCreate and UpdateMenuItems write to at the end of the
    // constructor, so they have to stay ahead of both calls.
    createMenus();
    createToolBar();
    createStatusBar();

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(SpeedPanel);
    // The stretch of 1 gives the document frame all the height that the speed panel, fixed at 30,
    // leaves over.
    layout->addWidget(m_mdiArea, 1);
    setCentralWidget(central);

    FormCreate();
    // With no document yet the document commands start disabled.
    UpdateMenuItems();
}

TMainForm::~TMainForm()
{
    // Runs while the members are still alive; the child widgets go only later, in the base class
    // destructor.
    FormDestroy();
}

// Makes one command and ties it to its handler by way of command(). The hint is split here: the
// long part goes to the status line, the short part to the tooltip. Both the menu and the handler
// may be null, for callers that do that step themselves.
QAction *TMainForm::menuItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                             const QString &hint, void (TMainForm::*handler)())
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // Shortcuts of the main window also work while a document has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setStatusTip(LongHint(hint));
    action->setToolTip(ShortHint(hint));
    // Constant Time Send passes null, as it has to put its check mark right before the command
    // runs.
    if (handler)
        connect(action, &QAction::triggered, this, [this, handler] { command(handler); });
    if (menu)
        menu->addAction(action);
    // A shortcut works only through a widget that holds the action. Adding it to the window gives
    // it one even when no menu was passed.
    addAction(action);
    return action;
}

// Makes one speed button at a fixed place, as the panel has no layout. It needs SpeedPanel and
// m_buttonHints to exist. At 25 wide and steps of 24, neighbours share an edge: the button at 7
// covers 7 to 31, and the next one starts at 31.
QToolButton *TMainForm::toolButton(const char *name, int left, const QString &hint, void (TMainForm::*handler)())
{
    auto *button = new QToolButton(SpeedPanel);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 2, 25, 25);
    button->setIcon(ToolButtonIcon(QLatin1String(name)));
    // Shown at their own size, unscaled.
    button->setIconSize(ToolButtonIconEngine::kImageSize);
    button->setAutoRaise(true);
    // The filter gets the hint unsplit, with its bar; what it hands to its callback is split in
    // DisplayHint.
    m_buttonHints->watch(button, hint);
    connect(button, &QToolButton::clicked, this, [this, handler] { command(handler); });
    return button;
}

void TMainForm::command(void (TMainForm::*handler)())
{
    // No command of the operator runs before the password lock: one that
    // comes before the first activation was handled (a click that activates
    // the window, a window system that never activates it) applies the lock
    // first, and runs only when the operator got through.
    if (!Activated) {
        // Activated turns true inside FormActivate, so this branch is taken once. The flag below
        // is read after the lock has run, because its outcome is known only then; if the program
        // is ending, the operator's command is dropped.
        RunCommand(this, [&] { FormActivate(); });
        if (m_endingAfterPasswordCancel)
            return;
    }
    (this->*handler)();
}

// Builds the menu bar from left to right. The order of the calls is the order on the screen, and
// each entry is kept in a member so that UpdateMenuItems can enable it and ShowTimeConst can set
// its check mark.
void TMainForm::createMenus()
{
    QMenuBar *bar = menuBar();
    // The hint and the name go on the menu's action as well, since it is the action that stands in
    // the bar and sends the status tip.
    auto addMenu = [&](const char *name, const QString &title, const QString &hint) {
        QMenu *menu = bar->addMenu(title);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        menu->menuAction()->setStatusTip(LongHint(hint));
        return menu;
    };
    // An empty sequence means no shortcut.
    const QKeySequence none;

    File1 = addMenu("File1", QStringLiteral("&File"), QStringLiteral("File related commands"));
    FileNewItem = menuItem(File1, "FileNewItem", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N),
                           QStringLiteral("Create a new file"), &TMainForm::FileNewItemClick);
    FileOpenItem = menuItem(File1, "FileOpenItem", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O),
                            QStringLiteral("Open an existing file"), &TMainForm::FileOpenItemClick);
    // Ctrl+C closes the document here, while Copy has Shift+Insert and Paste has Ctrl+Insert.
    // Check the keys in use before adding one: when two enabled actions share a shortcut in the
    // same window, Qt finds it ambiguous and triggers neither.
    FileCloseItem = menuItem(File1, "FileCloseItem", QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_C),
                             QStringLiteral("Close current file"), &TMainForm::FileCloseItemClick);
    FileSaveItem = menuItem(File1, "FileSaveItem", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                            QStringLiteral("Save current file"), &TMainForm::FileSaveItemClick);
    FileSaveAsItem = menuItem(File1, "FileSaveAsItem", QStringLiteral("Save &As..."),
                              QKeySequence(Qt::CTRL | Qt::Key_A), QStringLiteral("Save current file as..."),
                              &TMainForm::FileSaveAsItemClick);
    File1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Print1 = menuItem(File1, "Print1", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P),
                      QStringLiteral("Print the Current Message"), &TMainForm::Print1Click);
    PrinterSetup1 = menuItem(File1, "PrinterSetup1", QStringLiteral("P&rinter Setup..."), none,
                             QStringLiteral("Set up the Printer"), &TMainForm::PrinterSetup1Click);
    File1->addSeparator()->setObjectName(QStringLiteral("N2"));
    FileExitItem = menuItem(File1, "FileExitItem", QStringLiteral("E&xit"), QKeySequence(Qt::Key_F10),
                            QStringLiteral("Exit the application"), &TMainForm::FileExitItemClick);

    Edit1 = addMenu("Edit1", QStringLiteral("&Edit"), QString());
    CutItem = menuItem(Edit1, "CutItem", QStringLiteral("Cu&t"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                       QStringLiteral("Cut to clipboard"), &TMainForm::CutItemClick);
    CopyItem = menuItem(Edit1, "CopyItem", QStringLiteral("&Copy"), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                        QStringLiteral("Copy to clipboard"), &TMainForm::CopyItemClick);
    PasteItem = menuItem(Edit1, "PasteItem", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                         QStringLiteral("Paste from clipboard"), &TMainForm::PasteItemClick);
    PasteAdd1 = menuItem(Edit1, "PasteAdd1", QStringLiteral("Paste &Add"), none, QString(),
                         &TMainForm::PasteAdd1Click);

    Block1 = addMenu("Block1", QStringLiteral("&Block"), QString());
    // The four block items use the handlers of speed buttons 3 to 6, so a change in one of those
    // handlers changes both ways in.
    AddBlock1 = menuItem(Block1, "AddBlock1", QStringLiteral("&Add Block..."), QKeySequence(Qt::Key_F5),
                         QStringLiteral("Add a block"), &TMainForm::SpeedButton3Click);
    InsertBlock1 = menuItem(Block1, "InsertBlock1", QStringLiteral("&Insert Block..."), QKeySequence(Qt::Key_Insert),
                            QStringLiteral("Insert a Block"), &TMainForm::SpeedButton4Click);
    EditBlock1 = menuItem(Block1, "EditBlock1", QStringLiteral("&Edit Block..."), QKeySequence(Qt::Key_F6),
                          QStringLiteral("Edit a Block"), &TMainForm::SpeedButton5Click);
    DeleteBlocks1 = menuItem(Block1, "DeleteBlocks1", QStringLiteral("&Delete Block(s)"),
                             QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Delete Selected Block(s)"),
                             &TMainForm::SpeedButton6Click);

    Message1 = addMenu("Message1", QStringLiteral("&Message"), QStringLiteral("Message Menu"));
    SendMessage1 = menuItem(Message1, "SendMessage1", QStringLiteral("&Send Message"), QKeySequence(Qt::Key_F2),
                            QStringLiteral("Sends message to sign"), &TMainForm::SendMessage1Click);
    ActivateMessage1 = menuItem(Message1, "ActivateMessage1", QStringLiteral("&Activate Message"),
                                QKeySequence(Qt::Key_F3), QStringLiteral("Activates a message stored in the sign"),
                                &TMainForm::ActivateMessage1Click);
    PreviewMessage1 = menuItem(Message1, "PreviewMessage1", QStringLiteral("Pre&view Message"),
                               QKeySequence(Qt::Key_F4), QString(), &TMainForm::PreviewMessage1Click);
    PreCheckMessage1 = menuItem(Message1, "PreCheckMessage1", QStringLiteral("&Pre-Check Message"), none,
                                QStringLiteral("Pre-checks the Message for Errors"),
                                &TMainForm::PreCheckMessage1Click);
    CharacterCount1 = menuItem(Message1, "CharacterCount1", QStringLiteral("&Character Count"), none,
                               QStringLiteral("Counts the number of characters required for the sign"),
                               &TMainForm::CharacterCount1Click);
    SetTimeonSign1 = menuItem(Message1, "SetTimeonSign1", QStringLiteral("Set &Time on Sign"), none,
                              QStringLiteral("Sets the time on the sign"), &TMainForm::SetTimeonSign1Click);
    SetDateonSign1 = menuItem(Message1, "SetDateonSign1", QStringLiteral("Set &Date on Sign"), none,
                              QStringLiteral("Sets the date on sign"), &TMainForm::SetDateonSign1Click);
    SetScrollSpeedonSign1 = menuItem(Message1, "SetScrollSpeedonSign1", QStringLiteral("Set Scro&ll Speed on Sign"),
                                     none, QStringLiteral("Sets the scroll speed on the sign"),
                                     &TMainForm::SetScrollSpeedonSign1Click);
    SetFlashRateonSign1 = menuItem(Message1, "SetFlashRateonSign1", QStringLiteral("Set &Flash Rate on Sign"), none,
                                   QStringLiteral("Sets the flashing rate on the sign"),
                                   &TMainForm::SetFlashRateonSign1Click);

    Options1 = addMenu("Options1", QStringLiteral("&Options"), QStringLiteral("Options Menu"));
    Font1 = menuItem(Options1, "Font1", QStringLiteral("&Font..."), none,
                     QStringLiteral("Changes the Font for displaying message"), &TMainForm::Font1Click);
    Environment1 = menuItem(Options1, "Environment1", QStringLiteral("&Environment..."), none,
                            QStringLiteral("Changes some of the environment options"), &TMainForm::Environment1Click);
    CommunicationsSetup1 = menuItem(Options1, "CommunicationsSetup1", QStringLiteral("&Communications Setup..."),
                                    none, QStringLiteral("Sets up communications for transmit"),
                                    &TMainForm::CommunicationsSetup1Click);
    SignConfiguration1 = menuItem(Options1, "SignConfiguration1", QStringLiteral("&Sign Configuration..."), none,
                                  QString(), &TMainForm::SignConfiguration1Click);
    ChangePassword1 = menuItem(Options1, "ChangePassword1", QStringLiteral("Change &Password..."), none, QString(),
                               &TMainForm::ChangePassword1Click);
    ConstantTimeSend1 = menuItem(Options1, "ConstantTimeSend1", QStringLiteral("Constant Time Send"), none, QString(),
                                 nullptr);
    // The check mark shows TimeConst; only the command's handler changes it.
    ConstantTimeSend1->setCheckable(true);
    connect(ConstantTimeSend1, &QAction::triggered, this, [this] {
        // Qt has already flipped the mark when triggered arrives. With TimeConst false, the click
        // shows a check, and this line takes it away again; the mark then stays right even if the
        // password lock stops the command.
        ConstantTimeSend1->setChecked(TimeConst);
        command(&TMainForm::ConstantTimeSend1Click);
    });

    Tools1 = addMenu("Tools1", QStringLiteral("&Tools"), QStringLiteral("Tools Menu"));
    Scheduler1 = menuItem(Tools1, "Scheduler1", QStringLiteral("&Scheduler"), none,
                          QStringLiteral("Runs the scheduler program"), &TMainForm::Scheduler1Click);
    TerminalDebug1 = menuItem(Tools1, "TerminalDebug1", QStringLiteral("&Terminal Assist"), none,
                              QStringLiteral("Runs the terminal debug program"), &TMainForm::TerminalDebug1Click);
    BatchSendEditor1 = menuItem(Tools1, "BatchSendEditor1", QStringLiteral("&Batch Send Editor..."), none,
                                QStringLiteral("Opens the Batch Send Editor"), &TMainForm::BatchSendEditor1Click);
    TerminalWindow1 = menuItem(Tools1, "TerminalWindow1", QStringLiteral("Terminal &Window"), none, QString(),
                               &TMainForm::TerminalWindow1Click);

    // "Static" is a command of the menu bar itself, with no items.
    Static1 = menuItem(nullptr, "Static1", QStringLiteral("&Static"), none, QStringLiteral("Static Menu"),
                       &TMainForm::Static1Click);
    // menuItem was given no menu, so the action is put on the bar here, at the point that places
    // it between Tools and Numeric.
    bar->addAction(Static1);

    // The member is Numeric2 but the object name is Numeric1; a lookup by name needs the second.
    Numeric2 = addMenu("Numeric1", QStringLiteral("&Numeric"), QStringLiteral("Numeric Menu"));
    SerialOnly1 = menuItem(Numeric2, "SerialOnly1", QStringLiteral("&Serial Only..."), none,
                           QStringLiteral("Send Numbers to a simple display."), &TMainForm::Numeric1Click);
    ProgrammableRate1 = menuItem(Numeric2, "ProgrammableRate1", QStringLiteral("&Programmable Rate..."), none,
                                 QStringLiteral("Setup Rate over time counters."), &TMainForm::ProgrammableRate1Click);

    Window1 = addMenu("Window1", QStringLiteral("&Window"),
                      QStringLiteral("Window related commands such as Tile and Cascade"));
    WindowCascadeItem = menuItem(Window1, "WindowCascadeItem", QStringLiteral("&Cascade"), none,
                                 QStringLiteral("Arrange windows to overlap"), &TMainForm::WindowCascadeItemClick);
    WindowTileItem = menuItem(Window1, "WindowTileItem", QStringLiteral("&Tile"), none,
                              QStringLiteral("Arrange windows without overlap"), &TMainForm::WindowTileItemClick);
    WindowArrangeItem = menuItem(Window1, "WindowArrangeItem", QStringLiteral("&Arrange Icons"), none,
                                 QStringLiteral("Arrange window icons at bottom of main window"),
                                 &TMainForm::WindowArrangeItemClick);
    WindowMinimizeItem = menuItem(Window1, "WindowMinimizeItem", QStringLiteral("&Minimize All"), none,
                                  QStringLiteral("Minimize all windows"), &TMainForm::WindowMinimizeItemClick);
    m_windowListSeparator = Window1->addSeparator();
    // The list of documents is made anew just before the menu opens, so opening, closing or
    // renaming a document needs no update of the menu.
    connect(Window1, &QMenu::aboutToShow, this, &TMainForm::fillWindowMenu);

    Help1 = addMenu("Help1", QStringLiteral("&Help"), QStringLiteral("Help topics"));
    Contents1 = menuItem(Help1, "Contents1", QStringLiteral("&Contents..."), none, QString(),
                         &TMainForm::Contents1Click);
    HelpAboutItem = menuItem(Help1, "HelpAboutItem", QStringLiteral("&About"), none, QString(),
                             &TMainForm::HelpAboutItemClick);
}

// Creates the panel and the hint filter first, because every toolButton call below uses both.
void TMainForm::createToolBar()
{
    SpeedPanel = new QWidget(this);
    SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    SpeedPanel->setFixedHeight(30);
    // The callback writes to StatusLine, which createStatusBar makes later, so no hint may reach
    // it before then.
    m_buttonHints = new ButtonHintFilter([this](const QString &hint) { DisplayHint(hint); }, this);

    // A bar at the end leaves the long part empty, so DisplayHint clears the status line for
    // "Open|". A hint without a bar, such as "Print", is shown there as it stands.
    OpenBtn = toolButton("OpenBtn", 7, QStringLiteral("Open|"), &TMainForm::FileOpenItemClick);
    SaveBtn = toolButton("SaveBtn", 31, QStringLiteral("Save|"), &TMainForm::FileSaveItemClick);
    SpeedButton9 = toolButton("SpeedButton9", 56, QStringLiteral("Print"), &TMainForm::Print1Click);
    CutBtn = toolButton("CutBtn", 88, QStringLiteral("Cut|"), &TMainForm::CutItemClick);
    CopyBtn = toolButton("CopyBtn", 112, QStringLiteral("Copy|"), &TMainForm::CopyItemClick);
    PasteBtn = toolButton("PasteBtn", 136, QStringLiteral("Paste|"), &TMainForm::PasteItemClick);
    SpeedButton8 = toolButton("SpeedButton8", 160, QStringLiteral("Paste Add"), &TMainForm::PasteAdd1Click);
    ExitBtn = toolButton("ExitBtn", 192, QStringLiteral("Exit|"), &TMainForm::FileExitItemClick);
    SpeedButton2 = toolButton("SpeedButton2", 224, QStringLiteral("Send Message"), &TMainForm::SendMessage1Click);
    SpeedButton1 = toolButton("SpeedButton1", 248, QStringLiteral("Activate Message"),
                              &TMainForm::ActivateMessage1Click);
    SpeedButton3 = toolButton("SpeedButton3", 280, QStringLiteral("Add Block(s)"), &TMainForm::SpeedButton3Click);
    SpeedButton4 = toolButton("SpeedButton4", 304, QStringLiteral("Insert Block"), &TMainForm::SpeedButton4Click);
    SpeedButton5 = toolButton("SpeedButton5", 328, QStringLiteral("Edit Block"), &TMainForm::SpeedButton5Click);
    SpeedButton6 = toolButton("SpeedButton6", 352, QStringLiteral("Delete Block(s)"), &TMainForm::SpeedButton6Click);
    SpeedButton7 = toolButton("SpeedButton7", 432, QStringLiteral("Help"), &TMainForm::Contents1Click);
}

void TMainForm::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("Panel1"));
    bar->setFixedHeight(26);
    bar->setSizeGripEnabled(false);
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels keeps the text within the fixed bar height of 26, whatever the resolution
    // of the screen.
    font.setPixelSize(11);

    StatusLine = new QLabel(bar);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    Panel2 = new QLabel(bar);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedWidth(98);
    for (QLabel *panel : {StatusLine, Panel2}) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        panel->setFont(font);
    }
    // Permanent widgets are not covered by the temporary messages of a status bar. The stretch of
    // 1 gives StatusLine the width that Panel2, fixed at 98, leaves over.
    bar->addPermanentWidget(StatusLine, 1);
    bar->addPermanentWidget(Panel2);
}

// Start-up: the shared state that the rest of the program reads.
void TMainForm::FormCreate()
{
    // The status line follows the hints (event()), and the menu state every
    // change of the active window or document.
    connect(qApp, &QApplication::focusChanged, this, &TMainForm::UpdateMenuItems);
    // From these connections on, a focus change runs UpdateMenuItems, even one caused by an error
    // prompt further down. All the items and buttons it touches must exist by now.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::UpdateMenuItems);

    // The slash at the end lets a file name be joined straight on. This has to be set before
    // loadGlyphStrips, which passes it on.
    ExePath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    InitDisplayFont();
    QString settingsError;
    // A failed load is reported and start-up goes on; it does not end the program.
    if (!LoadSettings(&settingsError))
        Prompts().error(this, settingsError);
    // Comes after the load, so the mark, the panel and the timer start from the TimeConst that
    // holds by then.
    ShowTimeConst();
    PreviewLines.clear();
    loadGlyphStrips();
    m_created = true;
}

// Brings the check mark, the text of Panel2 and the timer into line with TimeConst. It does not
// change TimeConst itself, so call it after any code that does; otherwise the window shows one
// state and the timer keeps to another.
void TMainForm::ShowTimeConst()
{
    ConstantTimeSend1->setChecked(TimeConst);
    Panel2->setText(TimeSend::StateText());
    if (TimeConst)
        Timer1->start();
    else
        Timer1->stop();
}

void TMainForm::loadGlyphStrips()
{
    // An empty text means success. Otherwise the text gets its full stop and is shown, and the
    // window carries on without stopping the start.
    const QString error = LoadGlyphStrips(ExePath);
    if (!error.isEmpty())
        Prompts().error(this, error + QLatin1Char('.'));
}

// Undoes FormCreate. m_created is cleared at once, so a second call finds nothing to do, and a
// call without a finished FormCreate does nothing at all.
void TMainForm::FormDestroy()
{
    if (!m_created)
        return;
    m_created = false;
    // Destroying the child widgets can still move the focus and change the active subwindow.
    // Without these two lines such a signal could run UpdateMenuItems on a window that is already
    // partly gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    disconnect(m_mdiArea, &QMdiArea::subWindowActivated, this, nullptr);
    ReleaseGlyphStrips();
    PreviewLines.clear();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window manager activates a new window by itself; without one (a bare
    // X server) nothing would, and the password lock would never come. So
    // the first showing asks for the activation, once the window is mapped.
    if (!Activated && !m_activationRequested) {
        // Set at the first showing, so that hiding the window and showing it again does not ask
        // once more.
        m_activationRequested = true;
        QTimer::singleShot(0, this, [this] {
            // Everything is tested again when the timer fires: by then a window manager may have
            // activated the window, or it may have been hidden.
            if (!Activated && isVisible() && !isActiveWindow())
                activateWindow();
        });
    }
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // ActivationChange is sent when the window loses the activation as well as when it gains it;
    // only the gain goes further.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    UpdateMenuItems();
    // The first activation applies the password lock. It runs once the
    // activation has been handled, so the prompt opens over the window as
    // the operator sees it (shown, maximised and active).
    if (!Activated && !m_activationQueued) {
        // The window can lose and regain the activation before the queued call runs. This flag
        // keeps the second gain from queueing another.
        m_activationQueued = true;
        QTimer::singleShot(0, this, [this] { RunCommand(this, [&] { FormActivate(); }); });
    }
}

// Applies the password lock once. It can be reached from the queued call of changeEvent and from
// command(), in either order; whichever comes second finds Activated set and returns.
void TMainForm::FormActivate()
{
    if (Activated)
        return;
    // Set before the lock asks, since its prompt takes the activation from the window and gives it
    // back, and that must not ask for the password again.
    Activated = true;
    startupLock();
}

// Takes the status tips that menu items send and shows them in StatusLine. Returning true ends the
// handling here; the base class would put the tip into the status bar as a temporary message
// instead. An empty tip, sent when the pointer leaves an item, clears the line.
bool TMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        DisplayHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// Serves both kinds of hint. Tips from menu items were cut to the long part in menuItem and pass
// through unchanged unless they hold another bar; speed button hints are cut here.
void TMainForm::DisplayHint(const QString &hint)
{
    StatusLine->setText(LongHint(hint));
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Starts as false, so the window stays open if FormClose does not get to its end. After a
    // cancelled password the close is accepted whatever FormClose answered.
    bool closed = false;
    RunCommand(this, [&] { closed = FormClose(); });
    if (closed || m_endingAfterPasswordCancel)
        event->accept();
    else
        event->ignore();
}

// The close: the settings are written first; then the documents close, from
// the one active longest ago to the active one. A failed settings write or a
// document that could not be saved after the operator asked for it stops an
// operator's close with the main window as it was. A settings file that
// cannot be read is never written over, by this close or any later one:
// keeping the window open would only trap the operator, so the close goes
// on once it has said so.
bool TMainForm::FormClose()
{
    QString error;
    bool keptUnreadable = false;
    // Of the ways this can fail, only one keeps the window open: the settings could not be
    // written, keptUnreadable is false and the program is not already ending after a cancelled
    // password. In the other cases the error is shown and the documents are closed next.
    if (!SaveSettings(&error, &keptUnreadable)) {
        if (keptUnreadable)
            error += QStringLiteral(" The program ends without writing the settings of this run.");
        Prompts().error(this, error);
        if (!keptUnreadable && !m_endingAfterPasswordCancel)
            return false;
    }
    // The list is a copy, so documents that leave the frame as they close do not upset the loop.
    const QList<QMdiSubWindow *> order = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (QMdiSubWindow *window : order) {
        auto *document = qobject_cast<TMDIChild *>(window);
        // The tests run from left to right: a document already closing is not closed twice, and
        // one that refuses ends the loop. While the program is ending after a cancelled password,
        // a refusal is passed over and the next document gets its turn.
        if (document && !document->isClosing() && !document->close() && !m_endingAfterPasswordCancel)
            return false;
    }
    return true;
}

// Gives the document that commands act on, or null when there is none, so callers must test it.
// currentSubWindow still answers while the application is not the active one; activeSubWindow
// would then give null.
TMDIChild *TMainForm::activeDocument() const
{
    auto *document = qobject_cast<TMDIChild *>(m_mdiArea->currentSubWindow());
    return document && !document->isClosing() ? document : nullptr;
}

// Lists the open documents, oldest first. One that is closing may still be in the frame; it is
// left out, so that the count, the menus and the window list take it as gone.
QList<TMDIChild *> TMainForm::documents() const
{
    QList<TMDIChild *> result;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto *document = qobject_cast<TMDIChild *>(window);
        if (document && !document->isClosing())
            result.append(document);
    }
    return result;
}

int TMainForm::documentCount() const
{
    return int(documents().size());
}

TMDIChild *TMainForm::CreateMDIChild(const QString &caption)
{
    auto *child = new TMDIChild;
    // The frame takes ownership of the child. Because it is itself a QMdiSubWindow, the frame uses
    // it as it is and does not wrap it, which is why the casts from QMdiSubWindow to TMDIChild
    // find it.
    m_mdiArea->addSubWindow(child);
    child->setWindowTitle(caption);
    connect(child, &TMDIChild::closing, this, &TMainForm::UpdateMenuItems);
    child->show();
    m_mdiArea->setActiveSubWindow(child);
    // Called directly, so the document commands are enabled when this returns, without waiting on
    // a signal from the frame.
    UpdateMenuItems();
    return child;
}

void TMainForm::UpdateMenuItems()
{
    // The document commands need a document; Set Time and Set Date follow the environment.
    const bool d = documentCount() > 0;
    // Items left out of this list, such as New, Open, Send Message and Activate Message, stay
    // enabled with no document open.
    for (QAction *item : {FileCloseItem, FileSaveItem, FileSaveAsItem, Print1, CutItem, CopyItem, PasteItem,
                          PasteAdd1, AddBlock1, InsertBlock1, EditBlock1, DeleteBlocks1, PreviewMessage1,
                          PreCheckMessage1, CharacterCount1, WindowCascadeItem, WindowTileItem, WindowArrangeItem,
                          WindowMinimizeItem})
        item->setEnabled(d);
    // The speed buttons that match the items above. A button has no link to its menu item, so a
    // new document command with a button needs an entry in both lists.
    for (QToolButton *button : {SaveBtn, SpeedButton9, CutBtn, CopyBtn, PasteBtn, SpeedButton8, SpeedButton3,
                                SpeedButton4, SpeedButton5, SpeedButton6})
        button->setEnabled(d);
    // The settings are read afresh at each call, so code that changes them has to call this method
    // to make the two items follow.
    SetTimeonSign1->setEnabled(EnvSettings.TimeEnable);
    SetDateonSign1->setEnabled(EnvSettings.DateEnable);
}

void TMainForm::fillWindowMenu()
{
    // The list of the last showing goes, its group too: the menu is filled
    // again at every showing.
    qDeleteAll(m_windowListActions);
    // Deleting an action also takes it out of the menu. The list must be emptied too, or the next
    // showing would delete the same pointers again.
    m_windowListActions.clear();
    delete m_windowListGroup;
    const QList<TMDIChild *> open = documents();
    m_windowListSeparator->setVisible(!open.isEmpty());
    TMDIChild *active = activeDocument();
    // An action group is exclusive by default, so one document at most carries the check mark.
    m_windowListGroup = new QActionGroup(Window1);
    int number = 1;
    for (TMDIChild *document : open) {
        // An "&" of the file name is shown as itself, not taken as an access key.
        QString caption = document->windowTitle();
        // The first document, titled A&B.MSG, becomes "&1 A&&B.MSG": the digit is its access key
        // and the name shows a plain "&". The title is filled in last, so a "%1" in a file name is
        // left as it is.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        auto *item = Window1->addAction(QStringLiteral("&%1 %2").arg(number++).arg(caption));
        item->setCheckable(true);
        item->setChecked(document == active);
        m_windowListGroup->addAction(item);
        // Choosing a document shows it: a minimised one is restored first.
        connect(item, &QAction::triggered, this, [this, document = QPointer<TMDIChild>(document)] {
            // The QPointer turns null when the document is deleted, so an item that outlives its
            // document does nothing.
            if (!document)
                return;
            if (document->isMinimized())
                document->showNormal();
            m_mdiArea->setActiveSubWindow(document);
        });
        m_windowListActions.append(item);
    }
}

void TMainForm::FileNewItemClick()
{
    RunCommand(this, [&] {
        // The number comes from the count of open documents, not from a running counter: with two
        // open, the new one is NONAME3.MSG.
        CreateMDIChild(QStringLiteral("NONAME%1.MSG").arg(documentCount() + 1));
    });
}

// Asks for a message file and reads it into lines. False means either that the operator cancelled,
// which is silent, or that the read failed, which has been reported by then; the caller need only
// stop. fileName is written on success alone.
bool TMainForm::ChooseMessageFile(QString *fileName, std::vector<std::string> *lines, ZeroByte zeroByte)
{
    OperatorPrompts::FileDialogOptions options;
    options.filter = QStringLiteral("Message Files (*.msg)");
    options.defaultSuffix = QStringLiteral("msg");
    options.mustExist = true;
    options.initialPath = LastOpenFileName;
    const std::optional<QString> name = Prompts().openFileName(this, options);
    if (!name)
        return false;
    // Kept before the file is read, so the next dialog starts from this choice even if the read
    // fails.
    LastOpenFileName = *name;
    QString error;
    if (!ReadMessageFile(*name, lines, &error, zeroByte)) {
        Prompts().error(this, error);
        return false;
    }
    *fileName = *name;
    return true;
}

void TMainForm::FileOpenItemClick()
{
    RunCommand(this, [&] {
        // A file that cannot be read opens nothing: an empty document under
        // its name would overwrite the real file at the next save. So does
        // one that holds a zero byte, for the lines after it.
        QString name;
        std::vector<std::string> lines;
        if (!ChooseMessageFile(&name, &lines, ZeroByte::Refused))
            return;
        TMDIChild *document = CreateMDIChild(name);
        document->setLines(lines);
        // Cleared after the lines are in, so that loading does not count as a change by the
        // operator. Keep it last.
        document->Modified = false;
    });
}

void TMainForm::FileCloseItemClick()
{
    RunCommand(this, [&] {
        // With no active document nothing happens. The result of close() is not needed: a document
        // that refuses simply stays open.
        if (TMDIChild *document = activeDocument())
            document->close();
    });
}

void TMainForm::FileSaveItemClick()
{
    RunCommand(this, [&] {
        if (TMDIChild *document = activeDocument())
            document->SaveTheFile();
    });
}

void TMainForm::FileSaveAsItemClick()
{
    RunCommand(this, [&] {
        if (TMDIChild *document = activeDocument())
            document->SaveAs();
    });
}

void TMainForm::FileExitItemClick()
{
    // Goes through closeEvent, so leaving by the menu, the Exit button or F10 writes the settings
    // and closes the documents just as closing the window does.
    RunCommand(this, [&] { close(); });
}

void TMainForm::Font1Click()
{
    RunCommand(this, [&] {
        // No value means the operator cancelled, and the font stays. The documents are repainted
        // in both cases.
        if (const std::optional<QFont> chosen = Prompts().font(this, DisplayQFont()))
            SetDisplayFont(*chosen);
        for (TMDIChild *document : documents()) {
            document->FormPaint();
            document->update();
        }
    });
}

void TMainForm::Environment1Click()
{
    RunCommand(this, [&] {
        EnvDlg->FormActivate();
        // The dialog runs first, and its result is then handed to FormClose. FormActivate has to
        // come before both, as EnvDlg is one lasting object that is used again at each call.
        EnvDlg->FormClose(Prompts().exec(EnvDlg));
        // The dialog's closing makes the main window active again.
        UpdateMenuItems();
    });
}

void TMainForm::WindowCascadeItemClick()
{
    RunCommand(this, [&] { m_mdiArea->cascadeSubWindows(); });
}

// Tiles the documents one above the other, each the full width of the frame.
void TMainForm::WindowTileItemClick()
{
    RunCommand(this, [&] {
        // Minimised documents are left out here, so they take no share of the height and keep
        // their place.
        QList<TMDIChild *> shown;
        for (TMDIChild *document : documents()) {
            if (!document->isMinimized())
                shown.append(document);
        }
        const QList<QRect> rects = TileRects(m_mdiArea->viewport()->size(), int(shown.size()));
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // A maximised document is restored before it gets its rectangle; otherwise it would go
            // on in its maximised state with a geometry that does not belong to it.
            if (shown[i]->isMaximized())
                shown[i]->showNormal();
            shown[i]->setGeometry(rects[i]);
        }
    });
}

// Lines the minimised documents up along the bottom of the frame.
void TMainForm::WindowArrangeItemClick()
{
    RunCommand(this, [&] {
        // The two lists grow together, so the position at index i belongs to the document at index
        // i.
        QList<TMDIChild *> minimised;
        QList<QSize> sizes;
        for (TMDIChild *document : documents()) {
            if (document->isMinimized()) {
                minimised.append(document);
                sizes.append(document->size());
            }
        }
        // The real sizes are passed along because the minimised windows need not all be equally
        // wide.
        const QList<QPoint> positions = ArrangeIconPositions(m_mdiArea->viewport()->size(), sizes);
        for (qsizetype i = 0; i < minimised.size(); ++i)
            minimised[i]->move(positions[i]);
    });
}

void TMainForm::WindowMinimizeItemClick()
{
    RunCommand(this, [&] {
        // The list is taken once, before the first window changes state, and is then walked from
        // the newest document to the oldest.
        const QList<TMDIChild *> open = documents();
        for (auto it = open.crbegin(); it != open.crend(); ++it)
            (*it)->showMinimized();
    });
}

void TMainForm::Contents1Click()
{
    RunCommand(this, [&] { ShowHelpContext(this, kMainWindowHelpContext); });
}

void TMainForm::HelpAboutItemClick()
{
    // AboutBox is an object made elsewhere and must exist before this command can run; only its
    // showing happens here.
    RunCommand(this, [&] { Prompts().exec(AboutBox); });
}

} // namespace tessaly
