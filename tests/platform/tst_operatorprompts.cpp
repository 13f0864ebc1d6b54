/*
 * Opens a real message box and checks that its label shows the text literally, not as markup. The
 * call that opens the box blocks, so a timer set beforehand inspects and answers it from inside
 * the box's own event loop.
 */
#include "platform/ui/operatorprompts.h"
#include "tests/support/keyboarduser.h"
#include "tests/support/shownastext.h"

#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

class TestOperatorPrompts : public QObject {
    Q_OBJECT
private slots:
    void messageShowsItsTextAsItStands_data();
    void messageShowsItsTextAsItStands();
};

void TestOperatorPrompts::messageShowsItsTextAsItStands_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a path that looks like a heading")
        << R"(<h1>C:\SIGNS\LOBBY.MSG</h1> does not exist and will be ignored.)";
    QTest::newRow("an entity and a line break") << "Unable to write to a&amp;b<br>.ini";
    QTest::newRow("plain") << "Password is incorrect!";
}

// The real message box, answered with Return.
void TestOperatorPrompts::messageShowsItsTextAsItStands()
{
    QFETCH(QString, text);
    QString shown;
    bool asItStands = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // This is the object name that Qt gives the text label inside a QMessageBox. If it is not
        // found, asItStands stays false and the test fails.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            shown = label->text();
            asItStands = ShowsAsItStands(label);
        }
        KeyboardUser(box).press(Qt::Key_Return);
        // If Return did not close the box, this does, so the test fails on the answer instead of
        // waiting forever.
        if (box->isVisible())
            box->done(-1);
    });

    WidgetPrompts prompts;
    const OperatorPrompts::Answer answer =
        prompts.message(nullptr, OperatorPrompts::Icon::Error, OperatorPrompts::Buttons::Ok, text);

    QCOMPARE(answer, OperatorPrompts::Answer::Ok);
    QCOMPARE(shown, text);
    QVERIFY(asItStands);
}

QTEST_MAIN(TestOperatorPrompts)
#include "tst_operatorprompts.moc"
