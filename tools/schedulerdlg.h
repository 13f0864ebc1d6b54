#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
namespace tessaly {

class SpinField;

// The scheduler: edits the 32 slots of ScheduleSlots, keeps them in a
// scheduling file and sends them to a sign as one schedule frame. The
// controls are built at the first showing.
class TSchedulerDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSchedulerDlg(QWidget *parent = nullptr);

    // Opens (FormActivate) first; without a schedule file chosen and read,
    // the dialog never shows.
    int exec() override;

    void FormActivate();
    void RefreshSlotList();
    void ListBox1Click();
    void Button2Click();   // Change
    void Button3Click();   // Delete
    void Button1Click();   // Send All Now!
    // Done: writes the file, then closes; a failed write keeps the dialog open.
    void CancelBtnClick();

    bool FileChosen = false;

    QListWidget *ListBox1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    SpinField *SpinEdit1 = nullptr; // Month
    SpinField *SpinEdit2 = nullptr; // Day
    SpinField *SpinEdit3 = nullptr; // Year
    SpinField *SpinEdit4 = nullptr; // Hour
    SpinField *SpinEdit5 = nullptr; // Minute
    SpinField *SpinEdit6 = nullptr; // MsgNum
    SpinField *SpinEdit7 = nullptr; // sign address of the frame
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // Esc presses Done; the close box closes without writing.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    int selectedSlot() const;

    QString m_fileName; // the schedule file chosen last
};

// The one instance, created at start-up.
extern TSchedulerDlg *SchedulerDlg;

} // namespace tessaly
