/*
 * Sends key presses to a small dialog and checks which of its buttons is clicked. Each test builds
 * its own Dialog, hands it to a KeyboardUser and moves the focus with tabTo before it presses or
 * holds a key. The outcome is read from signal spies, which count clicks, and from the dialog's
 * result and visibility, which tell whether it closed. A spy must be made before the first key is
 * sent, because it counts only what is emitted after that.
 */
#include "platform/ui/dialogbutton.h"
#include "tests/support/keyboarduser.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// An entry and the buttons OK (the default, unless withDefault is false),
// Cancel and Help, in that focus order; Help leaves the dialog open.
struct Dialog {
    explicit Dialog(bool withDefault = true)
    {
        // Qt's tab order follows the order in which the widgets are made, so moving one of these
        // lines changes the focus order.
        entry = new QLineEdit(&dialog);
        entry->setObjectName(QStringLiteral("entry"));
        ok = NewDialogButton(&dialog, QStringLiteral("OK"), QStringLiteral("OKBtn"), withDefault);
        cancel = NewDialogButton(&dialog, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
        help = NewDialogButton(&dialog, QStringLiteral("&Help"), QStringLiteral("HelpBtn"));
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(entry);
        layout->addLayout(NewButtonRow({ok, cancel, help}));
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        // A new QDialog has the result 0, which is also QDialog::Rejected. With -1 a dialog that
        // is still open can be told from a cancelled one.
        dialog.setResult(-1);
        entry->setFocus();
    }

    // Finds a button by its object name, so the names in the data tables must match those given in
    // the constructor. An unknown name gives null.
    QPushButton *named(const QString &name) const { return dialog.findChild<QPushButton *>(name); }

    // Owns the widgets below as its children; the pointers only refer to them and are valid as
    // long as the dialog is.
    QDialog dialog;
    QLineEdit *entry = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *help = nullptr;
};

} // namespace

class TestDialogButton : public QObject {
    Q_OBJECT
private slots:
    void keyPressesTheRightButton_data();
    void keyPressesTheRightButton();
    void defaultShownFollowsTheFocus();
    void withoutDefaultReturnInAnEntryPressesNothing();
    void heldReturnPressesOnce_data();
    void heldReturnPressesOnce();
};

void TestDialogButton::keyPressesTheRightButton_data()
{
    QTest::addColumn<QString>("focused"); // empty: the entry
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");      // -1: the dialog stays open
    QTest::addColumn<bool>("helpPressed");
    QTest::newRow("Return in the entry: OK") << "" << int(Qt::Key_Return) << int(QDialog::Accepted) << false;
    // Qt has separate key codes for Return and for Enter on the keypad, so each needs rows of its
    // own.
    QTest::newRow("keypad Enter in the entry: OK") << "" << int(Qt::Key_Enter) << int(QDialog::Accepted) << false;
    QTest::newRow("Escape in the entry: cancelled") << "" << int(Qt::Key_Escape) << int(QDialog::Rejected) << false;
    QTest::newRow("Return on OK") << "OKBtn" << int(Qt::Key_Return) << int(QDialog::Accepted) << false;
    QTest::newRow("Return on Cancel: cancelled") << "CancelBtn" << int(Qt::Key_Return) << int(QDialog::Rejected)
                                                 << false;
    QTest::newRow("Enter on Cancel: cancelled") << "CancelBtn" << int(Qt::Key_Enter) << int(QDialog::Rejected)
                                                << false;
    // Help is connected to neither accept nor reject: the result keeps its -1, and only the spy
    // shows the press.
    QTest::newRow("Return on Help: help, still open") << "HelpBtn" << int(Qt::Key_Return) << -1 << true;
    QTest::newRow("Escape on Help: cancelled") << "HelpBtn" << int(Qt::Key_Escape) << int(QDialog::Rejected)
                                               << false;
    QTest::newRow("Space on Cancel: cancelled") << "CancelBtn" << int(Qt::Key_Space) << int(QDialog::Rejected)
                                                << false;
}

void TestDialogButton::keyPressesTheRightButton()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(bool, helpPressed);
    Dialog d;
    QSignalSpy okSpy(d.ok, &QPushButton::clicked);
    QSignalSpy helpSpy(d.help, &QPushButton::clicked);
    KeyboardUser user(&d.dialog);
    // Focus goes to widgets of the active window only, so without this the later checks would fail
    // for a misleading reason.
    QVERIFY(user.isActive());
    if (!focused.isEmpty())
        QVERIFY(user.tabTo(d.named(focused)));

    user.press(Qt::Key(key));

    QCOMPARE(d.dialog.result(), result);
    QCOMPARE(d.dialog.isVisible(), result == -1);
    QCOMPARE(helpSpy.size(), helpPressed ? 1 : 0);
    // An accepted dialog must also have seen exactly one click of OK, so accepting it without
    // pressing the button fails here. Cancel has no spy: its press shows as Rejected, just as
    // Escape does.
    QCOMPARE(okSpy.size(), result == int(QDialog::Accepted) ? 1 : 0);
}

// The button drawn as the default is the one Return presses.
void TestDialogButton::defaultShownFollowsTheFocus()
{
    Dialog d;
    KeyboardUser user(&d.dialog);
    QVERIFY(user.isActive());
    QVERIFY(d.ok->isDefault());

    QVERIFY(user.tabTo(d.cancel));
    QVERIFY(d.cancel->isDefault());
    QVERIFY(!d.ok->isDefault());
    QVERIFY(user.tabTo(d.help));
    QVERIFY(d.help->isDefault());
    QVERIFY(!d.cancel->isDefault());
    // The entry is no button, so the default goes back to OK and does not stay with Help, which
    // had the focus last.
    QVERIFY(user.tabTo(d.entry));
    QVERIFY(d.ok->isDefault());
    QVERIFY(!d.help->isDefault());

    user.press(Qt::Key_Return);
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
}

// A dialog without a default button takes Return only on a focused button.
void TestDialogButton::withoutDefaultReturnInAnEntryPressesNothing()
{
    Dialog d(false);
    QSignalSpy okSpy(d.ok, &QPushButton::clicked);
    QSignalSpy cancelSpy(d.cancel, &QPushButton::clicked);
    QSignalSpy helpSpy(d.help, &QPushButton::clicked);
    KeyboardUser user(&d.dialog);
    QVERIFY(user.isActive());

    user.press(Qt::Key_Return);
    // The first Return came before any button had the focus. This trip to Help and back checks
    // that a button which had the focus does not stay the default afterwards.
    QVERIFY(user.tabTo(d.help));
    QVERIFY(user.tabTo(d.entry));
    user.press(Qt::Key_Return);
    // Sizes are never negative, so a sum of 0 means that none of the three was clicked.
    QCOMPARE(okSpy.size() + cancelSpy.size() + helpSpy.size(), 0);
    QVERIFY(d.dialog.isVisible());

    QVERIFY(user.tabTo(d.help));
    user.press(Qt::Key_Return);
    QCOMPARE(helpSpy.size(), 1);
    QCOMPARE(okSpy.size() + cancelSpy.size(), 0);
}

void TestDialogButton::heldReturnPressesOnce_data()
{
    QTest::addColumn<QString>("focused"); // empty: the entry
    QTest::addColumn<int>("key");
    // Holds Qt::KeyboardModifiers as a number. The keypad rows set KeypadModifier, which Qt
    // reports for keys of the keypad.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("Return held in the entry: the default") << "" << int(Qt::Key_Return) << 0 << "OKBtn";
    QTest::newRow("keypad Enter held in the entry: the default")
        << "" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "OKBtn";
    QTest::newRow("Return held on the default") << "OKBtn" << int(Qt::Key_Return) << 0 << "OKBtn";
    QTest::newRow("Return held on Help") << "HelpBtn" << int(Qt::Key_Return) << 0 << "HelpBtn";
    QTest::newRow("keypad Enter held on Help")
        << "HelpBtn" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "HelpBtn";
}

// A held Return presses its button once, also when the button leaves the
// dialog open (a Send or Print that stays): the keyboard's repeats press
// nothing.
void TestDialogButton::heldReturnPressesOnce()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, pressed);
    Dialog d;
    // With accept connected, the first click of OK would close the dialog and the repeats would
    // have no visible button to press.
    QObject::disconnect(d.ok, &QPushButton::clicked, &d.dialog, &QDialog::accept);
    QSignalSpy okSpy(d.ok, &QPushButton::clicked);
    QSignalSpy cancelSpy(d.cancel, &QPushButton::clicked);
    QSignalSpy helpSpy(d.help, &QPushButton::clicked);
    KeyboardUser user(&d.dialog);
    QVERIFY(user.isActive());
    if (!focused.isEmpty())
        QVERIFY(user.tabTo(d.named(focused)));

    user.hold(Qt::Key(key), 5, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(okSpy.size(), pressed == QLatin1String("OKBtn") ? 1 : 0);
    QCOMPARE(helpSpy.size(), pressed == QLatin1String("HelpBtn") ? 1 : 0);
    QCOMPARE(cancelSpy.size(), 0);
    QVERIFY(d.dialog.isVisible());

    // The next press of the key is a press of its own.
    user.press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // One click from the hold and one from this press make 2. If the repeats were still being
    // ignored after the hold, the count would stay at 1.
    QCOMPARE(okSpy.size() + helpSpy.size(), 2);
}

QTEST_MAIN(TestDialogButton)
#include "tst_dialogbutton.moc"
