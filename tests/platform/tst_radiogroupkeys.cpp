/*
 * Presses keys in a small dialog and checks where the focus lands, which radio button is checked
 * and what the dialog returns. Each test builds a fresh Dialog and sets its checked and disabled
 * buttons before it makes a KeyboardUser and verifies that it is active. The focus starts in the
 * entry, so the first Tab is the one that enters the group. The data functions give the button ids
 * to start from and to expect.
 */
#include "platform/ui/radiogroupkeys.h"
#include "platform/ui/dialogbutton.h"
#include "tests/support/keyboarduser.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// An entry, a group of four radio buttons, a check box and OK, in that
// focus order.
struct Dialog {
    Dialog()
    {
        // Qt's default Tab order is the order in which the widgets are created, so the entry, the
        // buttons, the check box and OK are made in the order the tests walk through them.
        entry = new QLineEdit(&dialog);
        auto *frame = new QGroupBox(QStringLiteral("Choice"), &dialog);
        auto *frameLayout = new QVBoxLayout(frame);
        group = new QButtonGroup(&dialog);
        for (int i = 0; i < 4; ++i) {
            auto *button = new QRadioButton(QString::number(i), frame);
            // The id is the position in the group, so the tests can write both as one number; -1
            // stays free for "no button".
            group->addButton(button, i);
            frameLayout->addWidget(button);
        }
        new RadioGroupKeys(group);
        box = new QCheckBox(QStringLiteral("After"), &dialog);
        ok = NewDialogButton(&dialog, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
        // accept() sets the dialog's result, which is how returnConfirmsTheChoice() sees that OK
        // was pressed.
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(entry);
        layout->addWidget(frame);
        layout->addWidget(box);
        layout->addWidget(ok);
        // The dialog is not shown yet; Qt remembers the request and gives the entry the focus once
        // the window is active.
        entry->setFocus();
    }

    // The dialog is the parent of the widgets and the group, directly or through the frame, and
    // deletes them with itself; the pointers below own nothing.
    QDialog dialog;
    QLineEdit *entry = nullptr;
    QButtonGroup *group = nullptr;
    QCheckBox *box = nullptr;
    QPushButton *ok = nullptr;
};

} // namespace

class TestRadioGroupKeys : public QObject {
    Q_OBJECT
private slots:
    void tabEntersAtTheCheckedButton_data();
    void tabEntersAtTheCheckedButton();
    void arrowsCheckTheNextButton_data();
    void arrowsCheckTheNextButton();
    void returnConfirmsTheChoice();
};

void TestRadioGroupKeys::tabEntersAtTheCheckedButton_data()
{
    QTest::addColumn<int>("checked"); // -1: none
    QTest::addColumn<int>("entered");
    QTest::newRow("the third checked") << 2 << 2;
    QTest::newRow("the last checked") << 3 << 3;
    QTest::newRow("none checked: the first") << -1 << 0;
}

// Tab enters the group at its checked button and the next Tab leaves it;
// Shift+Tab comes back to the same button.
void TestRadioGroupKeys::tabEntersAtTheCheckedButton()
{
    QFETCH(int, checked);
    QFETCH(int, entered);
    Dialog d;
    // No button has the id -1, so button() would give null for it.
    if (checked >= 0)
        d.group->button(checked)->setChecked(true);
    KeyboardUser user(&d.dialog);
    QVERIFY(user.isActive());

    user.press(Qt::Key_Tab);
    // QCOMPARE wants both sides of one type, hence the cast of the button.
    QCOMPARE(user.focus(), static_cast<QWidget *>(d.group->button(entered)));
    user.press(Qt::Key_Tab);
    QCOMPARE(user.focus(), static_cast<QWidget *>(d.box));
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift held.
    user.press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(user.focus(), static_cast<QWidget *>(d.group->button(entered)));
}

void TestRadioGroupKeys::arrowsCheckTheNextButton_data()
{
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("disabled"); // -1: none
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("chosen");
    QTest::newRow("Down") << 1 << -1 << QList<int> {Qt::Key_Down} << 2;
    QTest::newRow("Right") << 1 << -1 << QList<int> {Qt::Key_Right} << 2;
    QTest::newRow("Up") << 1 << -1 << QList<int> {Qt::Key_Up} << 0;
    QTest::newRow("Left") << 1 << -1 << QList<int> {Qt::Key_Left} << 0;
    QTest::newRow("Down at the last goes round") << 3 << -1 << QList<int> {Qt::Key_Down} << 0;
    QTest::newRow("Up at the first goes round") << 0 << -1 << QList<int> {Qt::Key_Up} << 3;
    // The checked button goes 0, 1, 2, 1, with one click signal for each key.
    QTest::newRow("Down, Down, Up") << 0 << -1 << QList<int> {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1;
    // Down from 1 would reach 2; as that is disabled, the same single key press must check 3.
    QTest::newRow("a disabled button is passed") << 1 << 2 << QList<int> {Qt::Key_Down} << 3;
}

// An arrow key checks the next button as a click does, and the focus goes
// with it; the group's Tab stop follows.
void TestRadioGroupKeys::arrowsCheckTheNextButton()
{
    QFETCH(int, checked);
    QFETCH(int, disabled);
    QFETCH(QList<int>, keys);
    QFETCH(int, chosen);
    Dialog d;
    d.group->button(checked)->setChecked(true);
    if (disabled >= 0)
        d.group->button(disabled)->setEnabled(false);
    // setChecked() does not emit idClicked, so the starting choice adds nothing and the spy counts
    // only what the arrow keys do.
    QSignalSpy clicked(d.group, &QButtonGroup::idClicked);
    KeyboardUser user(&d.dialog);
    QVERIFY(user.isActive());
    user.press(Qt::Key_Tab);

    for (int key : keys)
        user.press(Qt::Key(key));

    QCOMPARE(d.group->checkedId(), chosen);
    QCOMPARE(user.focus(), static_cast<QWidget *>(d.group->button(chosen)));
    QCOMPARE(clicked.size(), keys.size());
    QCOMPARE(clicked.last().at(0).toInt(), chosen);
    // Leaving and coming back shows that the Tab stop moved too: after Down from 1, Shift+Tab must
    // land on 2 and not on 1.
    user.press(Qt::Key_Tab);
    user.press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(user.focus(), static_cast<QWidget *>(d.group->button(chosen)));
}

// Return on a radio button presses the dialog's default with the new choice.
void TestRadioGroupKeys::returnConfirmsTheChoice()
{
    Dialog d;
    d.group->button(0)->setChecked(true);
    KeyboardUser user(&d.dialog);
    QVERIFY(user.isActive());
    user.press(Qt::Key_Tab);
    // The choice moves from 0 to 1, so the last check can tell the new choice from the one the
    // dialog opened with.
    user.press(Qt::Key_Down);

    user.press(Qt::Key_Return);

    // A new QDialog has the result 0, which is Rejected, so Accepted shows that accept() ran.
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(d.group->checkedId(), 1);
}

QTEST_MAIN(TestRadioGroupKeys)
#include "tst_radiogroupkeys.moc"
