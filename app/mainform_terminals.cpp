#include "app/mainform.h"

#include "platform/ui/operatorprompts.h"
#include "tools/termast.h"

namespace tessaly {

// The Tools menu's two ways of talking to a sign by hand.

void TMainForm::TerminalDebug1Click()
{
    RunCommand(this, [&] {
        if (Prompts().confirm(this, QStringLiteral("Terminal Assist is for use only with support from Dravenco, "
                                                   "Inc. Do you wish to proceed?")))
            Prompts().exec(TermAst);
    });
}

void TMainForm::TerminalWindow1Click()
{
}

} // namespace tessaly
