#pragma once

#include "tests/support/fakeprompts.h"
#include "platform/ui/lazydialog.h"

#include <QDialog>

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

} // namespace tessaly::test
