#include "app/mainform.h"

#include "platform/ui/operatorprompts.h"
#include "tools/batchs.h"

namespace tessaly {

void TMainForm::BatchSendEditor1Click()
{
    Prompts().exec(batchs);
}

void TMainForm::Scheduler1Click()
{
}

} // namespace tessaly
