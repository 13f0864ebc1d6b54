#include "app/mainform.h"

#include "message/qeltglob.h"
#include "platform/ui/operatorprompts.h"
#include "tools/termast.h"
#include "tools/termwin.h"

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
    // The network printers and the IP list have no line to talk on.
    if (CommSettings.CommPort < kFirstComPort || CommSettings.CommPort > kLastComPort)
        return;
    RunCommand(this, [&] {
        TermWin->setPort(CommSettings.CommPort, BaudRateOf(CommSettings.CommBaud));
        Prompts().exec(TermWin);
    });
}

} // namespace tessaly
