/*
 * Puts questions and messages to the operator through modal Qt dialogs, behind an interface whose
 * implementation can be exchanged. Callers go through Prompts(), which returns the installed
 * object or a built-in WidgetPrompts. The file and font methods report a cancelled dialog as an
 * empty optional, and message() translates the button pressed into an Answer. RunCommand uses the
 * same route to report exceptions.
 */
#include "platform/ui/operatorprompts.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

#include <exception>

namespace tessaly {

namespace {

// An installed object must stay alive until SetPrompts replaces it, because Prompts() dereferences
// this pointer on each call.
OperatorPrompts *g_prompts = nullptr;

QString applicationTitle()
{
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Tessaly") : name;
}

// Holds what opening and saving have in common; the callers add the accept and file modes. An
// empty caption or filter leaves the dialog's own default in place.
void applyOptions(QFileDialog &dialog, const OperatorPrompts::FileDialogOptions &options)
{
    if (!options.caption.isEmpty())
        dialog.setWindowTitle(options.caption);
    if (!options.filter.isEmpty())
        dialog.setNameFilter(options.filter);
    dialog.setDefaultSuffix(options.defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!options.initialPath.isEmpty())
        dialog.selectFile(options.initialPath);
}

} // namespace

OperatorPrompts::Answer WidgetPrompts::message(QWidget *parent, Icon icon, Buttons buttons, const QString &text,
                                               const QString &caption)
{
    QMessageBox box(parent);
    box.setWindowTitle(caption.isEmpty() ? applicationTitle() : caption);
    // The text often holds a file name or a line of a file: shown as it
    // stands, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    // Closing the box without a button counts as its negative answer.
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    // Any other result becomes an answer the box did offer, so a caller that asked for YesNo never
    // has to handle Cancel.
    default: return buttons == Buttons::YesNo ? Answer::No : buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Ok;
    }
}

std::optional<QString> WidgetPrompts::openFileName(QWidget *parent, const FileDialogOptions &options)
{
    QFileDialog dialog(parent);
    applyOptions(dialog, options);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // With AnyFile the operator may type a name that does not exist, so a caller that leaves
    // mustExist false must be ready for a missing file.
    dialog.setFileMode(options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> WidgetPrompts::saveFileName(QWidget *parent, const FileDialogOptions &options)
{
    QFileDialog dialog(parent);
    applyOptions(dialog, options);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The Qt option is the negative one: confirmOverwrite true clears it, and the dialog asks
    // before a file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QFont> WidgetPrompts::font(QWidget *parent, const QFont &initial)
{
    // getFont() returns the initial font when cancelled, so this flag alone tells a cancelled
    // dialog from one where the same font was confirmed.
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return chosen;
}

int WidgetPrompts::exec(QDialog *dialog)
{
    return dialog->exec();
}

OperatorPrompts &Prompts()
{
    static WidgetPrompts widgetPrompts;
    return g_prompts ? *g_prompts : widgetPrompts;
}

void SetPrompts(OperatorPrompts *prompts)
{
    g_prompts = prompts;
}

// The command runs at once, within this call, and whatever it did before throwing is not undone.
// An empty function ends in the error box as well, since calling it throws std::bad_function_call,
// which is a std::exception.
void RunCommand(QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &e) {
        Prompts().error(parent, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Prompts().error(parent, QStringLiteral("An unexpected error occurred."));
    }
}

} // namespace tessaly
