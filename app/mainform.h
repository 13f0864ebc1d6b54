#pragma once

#include <QList>
#include <QMainWindow>

#include <string>
#include <vector>

#include "message/messagefile.h"
#include "platform/clocktimer.h"

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMenu;
class QToolButton;

namespace tessaly {

class ButtonHintFilter;
class TMDIChild;
class TimeSend;

// The program's main window: the frame of the message documents, with the
// menu bar, the tool bar and the status bar from which every command starts.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The document that the editing commands work on (the current document
    // window of the frame), or nullptr when none is open.
    TMDIChild *activeDocument() const;
    // The open documents in the frame's order (creation order).
    QList<TMDIChild *> documents() const;
    int documentCount() const;
    QMdiArea *mdiArea() const { return m_mdiArea; }

    // Creates a document window with the caption given; it becomes the active document.
    TMDIChild *CreateMDIChild(const QString &caption);
    // The open dialog for a message file (OpenDialog), then the file read
    // into lines. False when cancelled, or when the file cannot be read (the
    // error has then been shown). zeroByte: what a NUL byte in it does.
    bool ChooseMessageFile(QString *fileName, std::vector<std::string> *lines, ZeroByte zeroByte);

    // Start-up and shutdown.
    void FormCreate();
    void FormActivate();
    void FormDestroy();
    // The close handler: false when the close is abandoned (the settings
    // could not be written, or a document could not be saved).
    bool FormClose();

    void DisplayHint(const QString &hint);
    // Shows TimeConst: the check mark of ConstantTimeSend1, Panel2's text, Timer1 running.
    void ShowTimeConst();
    void UpdateMenuItems();

    // The user password lock.
    void LoadUserPassword();
    bool AskUserPassword();

    // File
    void FileNewItemClick();
    void FileOpenItemClick();
    void FileCloseItemClick();
    void FileSaveItemClick();
    void FileSaveAsItemClick();
    void Print1Click();
    void PrinterSetup1Click();
    void FileExitItemClick();
    // Edit
    void CutItemClick();
    void CopyItemClick();
    void PasteItemClick();
    void PasteAdd1Click();
    // Block
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    // Message
    void SendMessage1Click();
    void ActivateMessage1Click();
    void PreviewMessage1Click();
    void PreCheckMessage1Click();
    void CharacterCount1Click();
    void SetTimeonSign1Click();
    void SetDateonSign1Click();
    void SetScrollSpeedonSign1Click();
    void SetFlashRateonSign1Click();
    // Options
    void Font1Click();
    void Environment1Click();
    void CommunicationsSetup1Click();
    void SignConfiguration1Click();
    void ChangePassword1Click();
    void ConstantTimeSend1Click();
    // Tools
    void Scheduler1Click();
    void TerminalDebug1Click();
    void BatchSendEditor1Click();
    void TerminalWindow1Click();
    // Static and Numeric
    void Static1Click();
    void Numeric1Click();
    void ProgrammableRate1Click();
    // Window
    void WindowCascadeItemClick();
    void WindowTileItemClick();
    void WindowArrangeItemClick();
    void WindowMinimizeItemClick();
    // Help
    void Contents1Click();
    void HelpAboutItemClick();

    // The Constant Time Send timer's tick.
    void Timer1Timer();

    // Menus
    QMenu *File1 = nullptr;
    QMenu *Edit1 = nullptr;
    QMenu *Block1 = nullptr;
    QMenu *Message1 = nullptr;
    QMenu *Options1 = nullptr;
    QMenu *Tools1 = nullptr;
    QMenu *Numeric2 = nullptr;
    QMenu *Window1 = nullptr;
    QMenu *Help1 = nullptr;

    // Menu items
    QAction *FileNewItem = nullptr;
    QAction *FileOpenItem = nullptr;
    QAction *FileCloseItem = nullptr;
    QAction *FileSaveItem = nullptr;
    QAction *FileSaveAsItem = nullptr;
    QAction *Print1 = nullptr;
    QAction *PrinterSetup1 = nullptr;
    QAction *FileExitItem = nullptr;
    QAction *CutItem = nullptr;
    QAction *CopyItem = nullptr;
    QAction *PasteItem = nullptr;
    QAction *PasteAdd1 = nullptr;
    QAction *AddBlock1 = nullptr;
    QAction *InsertBlock1 = nullptr;
    QAction *EditBlock1 = nullptr;
    QAction *DeleteBlocks1 = nullptr;
    QAction *SendMessage1 = nullptr;
    QAction *ActivateMessage1 = nullptr;
    QAction *PreviewMessage1 = nullptr;
    QAction *PreCheckMessage1 = nullptr;
    QAction *CharacterCount1 = nullptr;
    QAction *SetTimeonSign1 = nullptr;
    QAction *SetDateonSign1 = nullptr;
    QAction *SetScrollSpeedonSign1 = nullptr;
    QAction *SetFlashRateonSign1 = nullptr;
    QAction *Font1 = nullptr;
    QAction *Environment1 = nullptr;
    QAction *CommunicationsSetup1 = nullptr;
    QAction *SignConfiguration1 = nullptr;
    QAction *ChangePassword1 = nullptr;
    QAction *ConstantTimeSend1 = nullptr;
    QAction *Scheduler1 = nullptr;
    QAction *TerminalDebug1 = nullptr;
    QAction *BatchSendEditor1 = nullptr;
    QAction *TerminalWindow1 = nullptr;
    QAction *Static1 = nullptr;
    QAction *SerialOnly1 = nullptr;
    QAction *ProgrammableRate1 = nullptr;
    QAction *WindowCascadeItem = nullptr;
    QAction *WindowTileItem = nullptr;
    QAction *WindowArrangeItem = nullptr;
    QAction *WindowMinimizeItem = nullptr;
    QAction *Contents1 = nullptr;
    QAction *HelpAboutItem = nullptr;

    // Tool bar and its buttons, left to right
    QWidget *SpeedPanel = nullptr;
    QToolButton *OpenBtn = nullptr;
    QToolButton *SaveBtn = nullptr;
    QToolButton *SpeedButton9 = nullptr;
    QToolButton *CutBtn = nullptr;
    QToolButton *CopyBtn = nullptr;
    QToolButton *PasteBtn = nullptr;
    QToolButton *SpeedButton8 = nullptr;
    QToolButton *ExitBtn = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QToolButton *SpeedButton7 = nullptr;

    // Status bar panels
    QLabel *StatusLine = nullptr;
    QLabel *Panel2 = nullptr;

    // The Constant Time Send timer (5,000 ms), on the program clock.
    ClockTimer *Timer1 = nullptr;

    // The file chosen last in the open dialog (Open, Send Message); the dialog starts there.
    QString LastOpenFileName;

    // False until the main window's first activation.
    bool Activated = false;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void fillWindowMenu();
    void loadGlyphStrips();
    void startupLock();
    QAction *menuItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                      const QString &hint, void (TMainForm::*handler)());
    QToolButton *toolButton(const char *name, int left, const QString &hint, void (TMainForm::*handler)());
    // Runs an operator's command (a menu item, a tool button), the password
    // lock first. Each handler turns its own exceptions into an error box.
    void command(void (TMainForm::*handler)());

    QMdiArea *m_mdiArea = nullptr;
    // Constant Time Send's port and state.
    TimeSend *m_timeSend = nullptr;
    ButtonHintFilter *m_buttonHints = nullptr;
    QAction *m_windowListSeparator = nullptr;
    QList<QAction *> m_windowListActions;
    QActionGroup *m_windowListGroup = nullptr;
    bool m_created = false;
    bool m_activationRequested = false;
    bool m_activationQueued = false;
    bool m_endingAfterPasswordCancel = false;
};

extern TMainForm *MainForm;

} // namespace tessaly
