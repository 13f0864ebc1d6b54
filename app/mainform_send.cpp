#include "app/mainform.h"

#include "app/mdichild.h"
#include "link/comdlg.h"
#include "link/sigdlg.h"
#include "link/timesend.h"
#include "link/transmitsigndata.h"
#include "message/encoder.h"
#include "message/qeltglob.h"
#include "message/settings.h"
#include "platform/clocktimer.h"
#include "platform/ui/operatorprompts.h"

#include <QLabel>
#include <QLocale>

#include <vector>

namespace tessaly {

namespace {

const QString kPortOpenError = QStringLiteral("Error opening COM port. May be in use by another task.");

// Sign data that would not fit its buffer is refused whole, before anything is sent.
QString tooLargeText(std::size_t size, std::size_t capacity)
{
    const QLocale english(QLocale::English);
    return QStringLiteral("This message is too large for the sign: its sign data takes %1 bytes, "
                          "and at most %2 can be sent.")
        .arg(english.toString(qulonglong(size)), english.toString(qulonglong(capacity - 1)));
}

// Constant Time Send's port and state, one per main window.
TimeSend *timeSendOf(TMainForm *form)
{
    auto *send = form->findChild<TimeSend *>(QString(), Qt::FindDirectChildrenOnly);
    return send ? send : new TimeSend(form);
}

} // namespace

void TMainForm::SendMessage1Click()
{
    RunCommand(this, [&] {
        std::vector<std::string> lines;
        if (TMDIChild *document = activeDocument()) {
            lines = document->lines();
        } else {
            // No document window is opened for the file: its lines are only sent.
            QString name;
            if (!ChooseMessageFile(&name, &lines))
                return;
        }
        if (Prompts().exec(Sigdlg) != QDialog::Accepted)
            return;
        const SigdlgValues target = Sigdlg->values();
        std::vector<char> buffer(kMessageBufferSize);
        const EncodeResult encoded = EncodeMessage(buffer.data(), buffer.size(), lines, target.signAddress,
                                                   target.messageNumber, target.urgent, target.alarmSeconds);
        if (!encoded.Fits) {
            Prompts().error(this, tooLargeText(encoded.Size, buffer.size()));
            return;
        }
        if (TransmitSignData(buffer.data()))
            ReportTransmitFailure(this, kPortOpenError);
    });
}

void TMainForm::ActivateMessage1Click()
{
    RunCommand(this, [&] {
        if (Prompts().exec(Sigdlg) != QDialog::Accepted)
            return;
        const SigdlgValues target = Sigdlg->values();
        char buffer[kActivateBufferSize];
        EncodeMessage(buffer, sizeof buffer, {}, target.signAddress, target.messageNumber, target.urgent,
                      target.alarmSeconds);
        if (TransmitSignData(buffer))
            ReportTransmitFailure(this, kPortOpenError);
    });
}

void TMainForm::CharacterCount1Click()
{
    RunCommand(this, [&] {
        TMDIChild *document = activeDocument();
        if (!document)
            return;
        std::vector<char> buffer(kMessageBufferSize);
        const EncodeResult encoded = EncodeMessage(buffer.data(), buffer.size(), document->lines(), 0, 0, false, 0);
        if (!encoded.Fits) {
            Prompts().error(this, tooLargeText(encoded.Size, buffer.size()));
            return;
        }
        const long long count = static_cast<long long>(encoded.Size) - 1;
        Prompts().information(
            this, QStringLiteral("This message will take %1 characters of storage in the sign.").arg(count));
    });
}

void TMainForm::CommunicationsSetup1Click()
{
    RunCommand(this, [&] {
        if (Prompts().exec(ComDlg) != QDialog::Accepted)
            return;
        QString error;
        if (!WriteCommSettings(&error))
            Prompts().error(this, error);
    });
}

void TMainForm::ConstantTimeSend1Click()
{
    RunCommand(this, [&] {
        Timer1->stop();
        TimeConst = !TimeConst;
        // The check mark, Panel2 and the timer, which runs exactly while the
        // send is on: the first frame goes out one interval from now.
        ShowTimeConst();
        timeSendOf(this)->switched();
        QString error;
        if (!WriteTimeConst(&error))
            Prompts().error(this, error);
    });
}

void TMainForm::Timer1Timer()
{
    RunCommand(this, [&] {
        timeSendOf(this)->Timer1Timer(
            *Timer1, [this](const QString &text) { Panel2->setText(text); },
            [this](const QString &text) { Prompts().error(this, text); });
    });
}

} // namespace tessaly
