#pragma once

#include "link/commstat1.h"
#include "message/qeltglob.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/fakeserialport.h"
#include "tests/support/faketcpclient.h"
#include "tests/support/fastclock.h"

#include <QLabel>

#include <functional>

namespace tessaly::test {

// A sending status dialog on a fake port and client, installed as CommStat1
// for its lifetime.
struct FakeSendingDialog {
    FakeSendingDialog() { CommStat1 = &dialog; }
    ~FakeSendingDialog() { CommStat1 = nullptr; }
    FakeSendingDialog(const FakeSendingDialog &) = delete;
    FakeSendingDialog &operator=(const FakeSendingDialog &) = delete;

    FakeSerialPort port;
    FakeTcpClient client;
    TCommStat1 dialog {port, client};
};

// What the scripted operator saw of one showing of the sending status dialog.
struct SendingShowing {
    qint64 shownAt = -1;     // clock time of the showing's start
    qint64 endedAt = -1;     // clock time at which exec() returned
    bool transmittingWhileShown = false;
    QString label2AtEnd;
};

// Answers the next exec() of the sending status dialog as a real showing
// runs: the showing starts, then the fast clock runs until the dialog has
// closed itself. act, when given, runs at each step and may close the
// dialog (reject()) as the operator's close command does; returning true
// from it ends the showing there.
inline void AnswerSendingDialog(FakePrompts &prompts, FastClock &clock, SendingShowing *seen,
                                std::function<bool(TCommStat1 *)> act = {})
{
    prompts.dialogs.push_back([&clock, seen, act](QDialog *dialog) {
        auto *status = qobject_cast<TCommStat1 *>(dialog);
        if (!status)
            return int(QDialog::Rejected);
        status->setResult(-1);
        if (seen)
            seen->shownAt = clock.msecs();
        status->FormActivate();
        if (seen)
            seen->transmittingWhileShown = Transmitting;
        clock.advanceUntil([&] {
            if (act && act(status))
                return true;
            return status->status().isFinished();
        });
        if (seen) {
            seen->endedAt = clock.msecs();
            seen->label2AtEnd = status->Label2->text();
        }
        return status->result();
    });
}

} // namespace tessaly::test
