#pragma once

#include "platform/ui/operatorprompts.h"

#include <QList>

#include <deque>
#include <functional>

namespace tessaly::test {

// Answers every question of the program from a script, records what was asked,
// and never blocks. Installed for its lifetime.
class FakePrompts : public OperatorPrompts {
public:
    struct Shown {
        Icon icon;
        Buttons buttons;
        QString text;
        QString caption;
    };

    FakePrompts() { SetPrompts(this); }
    ~FakePrompts() override { SetPrompts(nullptr); }

    // Queued answers; when a queue is empty: message boxes answer Ok or Yes,
    // file and font dialogs are cancelled, dialogs are rejected.
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> fileNames;
    std::deque<std::optional<QFont>> fonts;
    // Each entry handles one exec(): it may fill the dialog's controls, and its
    // result is what exec() returns.
    std::deque<std::function<int(QDialog *)>> dialogs;

    QList<Shown> shown;                 // every message box, in order
    QList<FileDialogOptions> fileDialogs;
    QList<QDialog *> executed;

    QStringList texts() const
    {
        QStringList result;
        for (const Shown &s : shown)
            result << s.text;
        return result;
    }

    Answer message(QWidget *, Icon icon, Buttons buttons, const QString &text, const QString &caption) override
    {
        shown.append({icon, buttons, text, caption});
        if (!answers.empty()) {
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    std::optional<QString> openFileName(QWidget *, const FileDialogOptions &options) override
    {
        return nextFile(options);
    }
    std::optional<QString> saveFileName(QWidget *, const FileDialogOptions &options) override
    {
        return nextFile(options);
    }
    std::optional<QFont> font(QWidget *, const QFont &) override
    {
        if (fonts.empty())
            return std::nullopt;
        auto f = fonts.front();
        fonts.pop_front();
        return f;
    }
    int exec(QDialog *dialog) override
    {
        executed.append(dialog);
        if (dialogs.empty())
            return 0; // QDialog::Rejected
        auto handler = std::move(dialogs.front());
        dialogs.pop_front();
        return handler(dialog);
    }

private:
    std::optional<QString> nextFile(const FileDialogOptions &options)
    {
        fileDialogs.append(options);
        if (fileNames.empty())
            return std::nullopt;
        // Built from a plain QString: GCC 12 warns falsely about copying an
        // optional<QString> out of the queue at -O2.
        const bool chosen = fileNames.front().has_value();
        const QString name = chosen ? *fileNames.front() : QString();
        fileNames.pop_front();
        if (!chosen)
            return std::nullopt;
        return name;
    }
};

} // namespace tessaly::test
