#include "message/qeltglob.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/lazydialog.h"
#include "tests/app/appfixture.h"
#include "tests/support/keyboarduser.h"

#include <QDialog>
#include <QPushButton>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

// The program's dialogs at the keyboard: what Return and Escape press.
class TestDialogKeys : public QObject {
    Q_OBJECT
private slots:
    void returnPressesTheFocusedButton_data();
    void returnPressesTheFocusedButton();
};

void TestDialogKeys::returnPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("closes");    // false: the dialog stays open
    QTest::addColumn<bool>("opensHelp");
    // Every dialog the main window owns with a Cancel or a Help button.
    AppFixture app;
    for (QObject *child : MainForm->children()) {
        auto *dialog = qobject_cast<QDialog *>(child);
        if (!dialog)
            continue;
        if (auto *lazy = qobject_cast<LazyDialog *>(dialog))
            lazy->ensureBuilt();
        const QString name = dialog->objectName();
        if (auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn")))
            QTest::newRow(qPrintable(name + QStringLiteral(", ") + cancel->text()))
                << name << "CancelBtn" << true << false;
        // The block dialog has no help topic: its Help does nothing.
        if (dialog->findChild<QPushButton *>(QStringLiteral("HelpBtn")))
            QTest::newRow(qPrintable(name + QStringLiteral(", Help")))
                << name << "HelpBtn" << false << (name != QStringLiteral("BlockDialog"));
    }
}

// Tab to the button, Return: that button, not the dialog's default.
void TestDialogKeys::returnPressesTheFocusedButton()
{
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    QFETCH(bool, closes);
    QFETCH(bool, opensHelp);
    AppFixture app;
    auto *shown = MainForm->findChild<QDialog *>(dialog, Qt::FindDirectChildrenOnly);
    QVERIFY(shown);
    shown->setResult(-1);
    KeyboardUser user(shown);
    QVERIFY(user.isActive());
    QVERIFY(user.tabTo(shown->findChild<QPushButton *>(button)));

    user.press(Qt::Key_Return);

    QCOMPARE(shown->isVisible(), !closes);
    if (closes) {
        QCOMPARE(shown->result(), int(QDialog::Rejected));
    } else {
        auto *viewer = MainForm->findChild<HelpViewer *>();
        QCOMPARE(viewer && viewer->isVisible(), opensHelp);
        QCOMPARE(shown->result(), -1);
        user.press(Qt::Key_Escape);
        QVERIFY(!shown->isVisible());
        QCOMPARE(shown->result(), int(QDialog::Rejected));
    }
}

QTEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
