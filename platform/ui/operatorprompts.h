#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace tessaly {

// Everything that asks the operator something or tells the operator something
// modally goes through this one seam: message boxes, file dialogs, the font
// dialog and the program's own modal dialogs. The program uses WidgetPrompts;
// tests install a fake that answers without a person and without blocking.
class OperatorPrompts {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    struct FileDialogOptions {
        QString caption;
        QString filter;            // "Message Files (*.msg)" style, may be empty
        QString defaultSuffix;     // without the dot, e.g. "msg"
        QString initialPath;       // file or folder to start from
        bool mustExist = false;    // open dialogs: the chosen file must exist
        bool confirmOverwrite = true; // save dialogs: ask before replacing a file
    };

    virtual ~OperatorPrompts() = default;

    // A modal message box; caption empty means the application's title.
    virtual Answer message(QWidget *parent, Icon icon, Buttons buttons, const QString &text,
                           const QString &caption = QString()) = 0;
    virtual std::optional<QString> openFileName(QWidget *parent, const FileDialogOptions &options) = 0;
    virtual std::optional<QString> saveFileName(QWidget *parent, const FileDialogOptions &options) = 0;
    virtual std::optional<QFont> font(QWidget *parent, const QFont &initial) = 0;
    // Shows one of the program's own dialogs modally; returns QDialog::Accepted
    // or QDialog::Rejected (as exec() does).
    virtual int exec(QDialog *dialog) = 0;

    // Conveniences over message().
    void error(QWidget *parent, const QString &text) { message(parent, Icon::Error, Buttons::Ok, text); }
    void warning(QWidget *parent, const QString &text) { message(parent, Icon::Warning, Buttons::Ok, text); }
    void information(QWidget *parent, const QString &text) { message(parent, Icon::Information, Buttons::Ok, text); }
    // The plain box: one OK button, no icon, the application's title as caption.
    void plain(QWidget *parent, const QString &text) { message(parent, Icon::None, Buttons::Ok, text); }
    bool confirm(QWidget *parent, const QString &text)
    {
        return message(parent, Icon::Question, Buttons::YesNo, text) == Answer::Yes;
    }
};

// The real prompts, on QMessageBox, QFileDialog, QFontDialog and QDialog::exec().
class WidgetPrompts : public OperatorPrompts {
public:
    Answer message(QWidget *parent, Icon icon, Buttons buttons, const QString &text,
                   const QString &caption = QString()) override;
    std::optional<QString> openFileName(QWidget *parent, const FileDialogOptions &options) override;
    std::optional<QString> saveFileName(QWidget *parent, const FileDialogOptions &options) override;
    std::optional<QFont> font(QWidget *parent, const QFont &initial) override;
    int exec(QDialog *dialog) override;
};

// The prompts in use; WidgetPrompts until a test installs its own.
OperatorPrompts &Prompts();
// Installs prompts (not owned); nullptr goes back to the widget prompts.
void SetPrompts(OperatorPrompts *prompts);

// Runs a command handler and shows any exception that escapes it as an error
// box with its text, so nothing is ever thrown through Qt's event loop.
void RunCommand(QWidget *parent, const std::function<void()> &command);

} // namespace tessaly
