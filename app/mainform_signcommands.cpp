/*
 * Handles the commands that set a sign's scroll speed, flash rate, time, date and configuration,
 * and opens some tool dialogs. The sign commands share one path: run a dialog, build a frame once
 * it is accepted, and hand that to TransmitOrReport with the text for a port failure. Cancelling
 * sends nothing.
 */
#include "app/mainform.h"

#include "app/configdialog.h"
#include "app/datedlg1.h"
#include "app/fshdlg.h"
#include "app/getpassdlg.h"
#include "app/scrdlg.h"
#include "app/timedlg1.h"
#include "link/transmitsigndata.h"
#include "message/qeltglob.h"
#include "message/signframes.h"
#include "platform/ui/operatorprompts.h"
#include "tools/numericdlg.h"
#include "tools/progratedialog.h"
#include "tools/staticdialog.h"

namespace tessaly {

namespace {

// Scroll speed and flash rate report a failure with the first text; time, date and configuration
// use the second.
const QString kOpeningFailure = QStringLiteral("Error opening COM Port. May be in use by another task.");
const QString kUsingFailure = QStringLiteral("Error using COM Port. May be in use by another task.");

} // namespace

void TMainForm::SetScrollSpeedonSign1Click()
{
    RunCommand(this, [&] {
        if (Prompts().exec(ScrDlg) == QDialog::Accepted)
            TransmitOrReport(this, ScrollSpeedFrame(ScrDlg->address(), ScrDlg->speed(), ProtocolCodes).constData(),
                             kOpeningFailure);
    });
}

void TMainForm::SetFlashRateonSign1Click()
{
    RunCommand(this, [&] {
        if (Prompts().exec(Fshdlg) == QDialog::Accepted)
            TransmitOrReport(this, FlashRateFrame(Fshdlg->address(), Fshdlg->rate(), ProtocolCodes).constData(),
                             kOpeningFailure);
    });
}

void TMainForm::SetTimeonSign1Click()
{
    RunCommand(this, [&] {
        // The time is read from the shared SignDateTime, not from the dialog, and only after
        // acceptance.
        if (Prompts().exec(TimeDlg1) == QDialog::Accepted)
            TransmitOrReport(this, SetTimeFrame(SignDateTime.time()).constData(),
                             kUsingFailure);
    });
}

void TMainForm::SetDateonSign1Click()
{
    RunCommand(this, [&] {
        if (Prompts().exec(DateDlg1) == QDialog::Accepted)
            TransmitOrReport(this, SetDateFrame(SignDateTime.date()).constData(),
                             kUsingFailure);
    });
}

void TMainForm::SignConfiguration1Click()
{
    RunCommand(this, [&] {
        // The order matters: && stops at the first refusal, so ConfigDialog opens only after
        // GetPassDlg was accepted.
        if (Prompts().exec(GetPassDlg) == QDialog::Accepted && Prompts().exec(ConfigDialog) == QDialog::Accepted)
            TransmitOrReport(this, SignConfigurationFrame(ConfigDialog->values()).constData(),
                             kUsingFailure);
    });
}

void TMainForm::Static1Click()
{
    RunCommand(this, [&] { Prompts().exec(StaticDialog); });
}

void TMainForm::Numeric1Click()
{
    RunCommand(this, [&] { Prompts().exec(NumericDlg); });
}

void TMainForm::ProgrammableRate1Click()
{
    RunCommand(this, [&] { Prompts().exec(ProgRateDialog); });
}

} // namespace tessaly
