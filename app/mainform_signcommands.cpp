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

const QString kOpeningFailure = QStringLiteral("Error opening COM Port. May be in use by another task.");
const QString kUsingFailure = QStringLiteral("Error using COM Port. May be in use by another task.");

void sendFrame(QWidget *parent, const QByteArray &frame, const QString &failure)
{
    if (TransmitSignData(frame.constData()))
        ReportTransmitFailure(parent, failure);
}

} // namespace

void TMainForm::SetScrollSpeedonSign1Click()
{
    RunCommand(this, [&] {
        if (Prompts().exec(ScrDlg) == QDialog::Accepted)
            sendFrame(this, ScrollSpeedFrame(ScrDlg->address(), ScrDlg->speed(), ProtocolCodes), kOpeningFailure);
    });
}

void TMainForm::SetFlashRateonSign1Click()
{
    RunCommand(this, [&] {
        if (Prompts().exec(Fshdlg) == QDialog::Accepted)
            sendFrame(this, FlashRateFrame(Fshdlg->address(), Fshdlg->rate(), ProtocolCodes), kOpeningFailure);
    });
}

void TMainForm::SetTimeonSign1Click()
{
    RunCommand(this, [&] {
        if (Prompts().exec(TimeDlg1) == QDialog::Accepted)
            sendFrame(this, SetTimeFrame(SignDateTime.time()), kUsingFailure);
    });
}

void TMainForm::SetDateonSign1Click()
{
    RunCommand(this, [&] {
        if (Prompts().exec(DateDlg1) == QDialog::Accepted)
            sendFrame(this, SetDateFrame(SignDateTime.date()), kUsingFailure);
    });
}

void TMainForm::SignConfiguration1Click()
{
    RunCommand(this, [&] {
        if (Prompts().exec(GetPassDlg) == QDialog::Accepted && Prompts().exec(ConfigDialog) == QDialog::Accepted)
            sendFrame(this, SignConfigurationFrame(ConfigDialog->values()), kUsingFailure);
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
