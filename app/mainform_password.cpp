/*
 * Checks the user password at start-up and lets the operator change it. The stored value is kept
 * in the global UserPassword, and AskUserPassword compares typed text with it, both for the
 * start-up lock and before a password change. An empty UserPassword passes without a prompt.
 */
#include "app/mainform.h"

#include "app/passchgdlg.h"
#include "app/passworddlg.h"
#include "app/userpassword.h"
#include "message/qeltglob.h"
#include "platform/ui/operatorprompts.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace tessaly {

// The lock at the first activation: the program ends when the operator
// cancels the password prompt.
void TMainForm::startupLock()
{
    // Must come before AskUserPassword(), which decides from UserPassword whether to prompt at
    // all.
    LoadUserPassword();
    if (AskUserPassword())
        return;
    QCoreApplication::processEvents();
    // Set before close(), which delivers its close event before it returns.
    m_endingAfterPasswordCancel = true;
    close();
}

void TMainForm::LoadUserPassword()
{
    QString error;
    UserPassword = ReadStoredPassword(&error);
    if (!error.isEmpty())
        Prompts().error(this, error);
}

bool TMainForm::AskUserPassword()
{
    if (UserPassword.isEmpty())
        return true;
    // The number of attempts has no limit; a match or a cancelled dialog ends the loop.
    for (;;) {
        PasswordDlg->FormActivate();
        if (Prompts().exec(PasswordDlg) != QDialog::Accepted)
            return false;
        if (PasswordMatches(UserPassword, PasswordDlg->Password->text()))
            return true;
        Prompts().plain(this, IsReadablePasswordHash(UserPassword) ? QStringLiteral("Password is incorrect!")
                                                                   : UnreadablePasswordMessage());
    }
}

void TMainForm::ChangePassword1Click()
{
    RunCommand(this, [&] {
        // The current password comes first; if that prompt is cancelled, PassChgDlg is not shown.
        if (!AskUserPassword() || Prompts().exec(PassChgDlg) != QDialog::Accepted)
            return;
        QString error;
        switch (ChangeUserPassword(PassChgDlg->Password->text(), PassChgDlg->Password2->text(), &error)) {
        case PasswordChange::NotConfirmed:
            Prompts().plain(this, QStringLiteral("Password NOT confirmed. Password will NOT be changed."));
            break;
        case PasswordChange::NotStored:
            Prompts().error(this, error);
            break;
        case PasswordChange::Changed:
            Prompts().plain(this, QStringLiteral("Password has been changed."));
            break;
        }
    });
}

} // namespace tessaly
