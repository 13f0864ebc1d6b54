/*
 * Both handlers run a shared dialog object through Prompts() and leave its result unused.
 */
#include "app/mainform.h"

#include "platform/ui/operatorprompts.h"
#include "tools/batchs.h"
#include "tools/schedulerdlg.h"

namespace tessaly {

void TMainForm::BatchSendEditor1Click()
{
    Prompts().exec(batchs);
}

void TMainForm::Scheduler1Click()
{
    Prompts().exec(SchedulerDlg);
}

} // namespace tessaly
