#pragma once

#include "message/qeltglob.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/lazydialog.h"
#include "tests/app/appfixture.h"
#include "tests/link/sendingdialogdriver.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/fastclock.h"
#include "tests/support/keyboarduser.h"
#include "tests/support/pseudoterminal.h"
#include "tests/support/testenv.h"

#include <QDialog>
#include <QtTest>

#include <functional>

namespace tessaly::test {

// Answers the next exec() of a dialog of type Dialog as a showing does: the
// dialog gets its controls, act plays the operator (fills controls, clicks
// buttons), and what the buttons left as the result is returned. A showing
// that act leaves open ends as cancelled.
template <typename Dialog>
void AnswerDialog(FakePrompts &prompts, std::function<void(Dialog *)> act)
{
    prompts.dialogs.push_back([act](QDialog *dialog) {
        auto *shown = qobject_cast<Dialog *>(dialog);
        if (!shown)
            return int(QDialog::Rejected);
        if (auto *lazy = qobject_cast<LazyDialog *>(dialog))
            lazy->ensureBuilt();
        shown->setResult(QDialog::Rejected);
        act(shown);
        return shown->result();
    });
}

// What an operator at the keyboard met in a dialog: whether Tab reached the
// control, and the dialog's result.
struct KeyAnswer {
    bool reached = false;
    int result = -1;
};

// Answers the next exec() of a dialog as an operator at the keyboard: the
// dialog is shown and active, Tab moves the focus from where the dialog put
// it to the control named focusName (nothing when it is empty), and keys
// are typed there, afterKey looking on after each. What the keys left is
// the result; a dialog they left open is closed as cancelled.
inline void AnswerWithKeys(FakePrompts &prompts, const QString &focusName, const QList<Qt::Key> &keys,
                           KeyAnswer *answer, const std::function<void()> &afterKey = {})
{
    prompts.dialogs.push_back([=](QDialog *dialog) {
        dialog->setResult(QDialog::Rejected);
        KeyboardUser user(dialog);
        answer->reached = user.isActive();
        if (!focusName.isEmpty())
            answer->reached = answer->reached && user.tabTo(dialog->findChild<QWidget *>(focusName));
        for (Qt::Key key : keys) {
            if (!dialog->isVisible())
                break;
            user.press(key);
            if (afterKey)
                afterKey();
        }
        if (dialog->isVisible())
            dialog->QDialog::done(QDialog::Rejected);
        answer->result = dialog->result();
        return answer->result;
    });
}

// The context the help window shows, -1 while it is not shown.
inline int ShownHelpContext(QWidget *owner)
{
    auto *viewer = owner->findChild<HelpViewer *>();
    return viewer && viewer->isVisible() ? viewer->shownContext() : -1;
}

// A first run of the program with a sign line on COM1 (a pseudo-terminal,
// 9,600 baud), the default protocol codes and the fast clock.
struct SignLineFixture {
    SignLineFixture()
    {
        line.mapAs(app.env, 1);
        line.startReading();
        LoadDefaultProtocol();
        CommSettings.CommPort = 1;
        CommSettings.CommBaud = 6;
    }

    // Runs a command whose dialogs are answered, answering its sending
    // dialog, and returns what the line received: once as many bytes as
    // expected have arrived (or a while has passed) and a little longer, so
    // that bytes beyond them show too.
    QByteArray sentBy(const std::function<void()> &command, const QByteArray &expected)
    {
        AnswerSendingDialog(app.prompts, clock, nullptr);
        const qsizetype before = line.received().size();
        command();
        [[maybe_unused]] const bool arrived =
            QTest::qWaitFor([&] { return line.received().size() - before >= expected.size(); }, 5000);
        clock.advance(50);
        return line.received().mid(before);
    }

    FastClock clock;
    AppFixture app;
    PseudoTerminal line;
};

} // namespace tessaly::test

// The command, its dialogs answered, puts exactly frame on the line; the
// test class has a sentBy(command, expected) that runs it.
#define COMPARE_SENT(command, frame)                                                                                   \
    do {                                                                                                               \
        const QByteArray expected_ = (frame);                                                                          \
        QCOMPARE(sentBy((command), expected_), expected_);                                                             \
    } while (false)
