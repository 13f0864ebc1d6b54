#include "link/transmitsigndata.h"

#include "link/commstat1.h"
#include "link/pservdlg.h"
#include "message/qeltglob.h"
#include "platform/ui/operatorprompts.h"

namespace tessaly {

namespace {

QString lastFailureReason;
bool lastDelivered = false;

// Transmitting is true exactly for the time of the call, however it ends.
class TransmittingScope {
public:
    TransmittingScope() { Transmitting = true; }
    ~TransmittingScope() { Transmitting = false; }
    TransmittingScope(const TransmittingScope &) = delete;
    TransmittingScope &operator=(const TransmittingScope &) = delete;
};

} // namespace

bool TransmitSignData(const char *data)
{
    TransmittingScope transmitting;
    lastFailureReason.clear();
    lastDelivered = false;
    if (CommSettings.CommPort == kNetworkPrinters) {
        if (!PServDlg)
            PServDlg = new TPServDlg;
        PServDlg->Data = data;
        PServDlg->Printed = false;
        Prompts().exec(PServDlg);
        PServDlg->Data = nullptr;
        lastDelivered = PServDlg->Printed;
        return false;
    }
    // Start-up creates the dialog; a caller that runs without it (a tool on
    // its own) gets one made here, kept for the rest of the run.
    if (!CommStat1)
        CommStat1 = new TCommStat1;
    SendingStatus &status = CommStat1->status();
    status.Data = data;
    status.CommPort = CommSettings.CommPort;
    status.CommBaud = CommSettings.CommBaud;
    status.IPList = &CommSettings.IPList;
    // A showing that ends before its run began leaves both results false.
    status.Sending = false;
    status.Delivered = false;
    Prompts().exec(CommStat1);
    status.stop();
    status.Data = nullptr;
    if (status.Sending)
        lastFailureReason = status.openFailure();
    lastDelivered = status.Delivered;
    return status.Sending;
}

QString TransmitFailureReason()
{
    return lastFailureReason;
}

bool TransmissionDelivered()
{
    return lastDelivered;
}

void ReportTransmitFailure(QWidget *parent, const QString &message)
{
    const QString reason = TransmitFailureReason();
    Prompts().error(parent, reason.isEmpty() ? message : message + QStringLiteral("\n\n") + reason);
}

bool TransmitOrReport(QWidget *parent, const char *data, const QString &failureText)
{
    if (!TransmitSignData(data))
        return TransmissionDelivered();
    ReportTransmitFailure(parent, failureText);
    return false;
}

} // namespace tessaly
