#include "app/mainform.h"

#include "app/mdichild.h"
#include "app/messagesend.h"
#include "link/comdlg.h"
#include "link/sigdlg.h"
#include "link/timesend.h"
#include "link/transmitsigndata.h"
#include "message/qeltglob.h"
#include "message/settings.h"
#include "platform/clocktimer.h"
#include "platform/ui/operatorprompts.h"

#include <QLabel>

#include <vector>

namespace tessaly {

namespace {

const QString kPortOpenError = QStringLiteral("Error opening COM port. May be in use by another task.");

// The lines Send Message sends: the active document's, else a message file's
// that the operator chooses (no document window is opened for it). False
// when none was chosen or the file could not be read.
bool linesToSend(TMainForm *form, std::vector<std::string> *lines)
{
    if (TMDIChild *document = form->activeDocument()) {
        *lines = document->lines();
        return true;
    }
    QString name;
    // Sent, not kept: the lines before a zero byte are the message, as for
    // every consumer of sign data.
    return form->ChooseMessageFile(&name, lines, ZeroByte::EndsText);
}

void showSendResult(QWidget *parent, const SendResult &result)
{
    if (!result.refusal.isEmpty())
        Prompts().error(parent, result.refusal);
    else if (result.portFailed)
        ReportTransmitFailure(parent, kPortOpenError);
}

} // namespace

void TMainForm::SendMessage1Click()
{
    RunCommand(this, [&] {
        std::vector<std::string> lines;
        if (!linesToSend(this, &lines) || Prompts().exec(Sigdlg) != QDialog::Accepted)
            return;
        showSendResult(this, SendMessageToSign(lines, Sigdlg->values(), TransmitSignData, [this](const QString &warning) {
                           return Prompts().message(this, OperatorPrompts::Icon::Warning,
                                                    OperatorPrompts::Buttons::OkCancel, warning)
                               == OperatorPrompts::Answer::Ok;
                       }));
    });
}

void TMainForm::ActivateMessage1Click()
{
    RunCommand(this, [&] {
        if (Prompts().exec(Sigdlg) == QDialog::Accepted)
            showSendResult(this, ActivateMessageOnSign(Sigdlg->values(), TransmitSignData));
    });
}

void TMainForm::CharacterCount1Click()
{
    RunCommand(this, [&] {
        TMDIChild *document = activeDocument();
        if (!document)
            return;
        const CharacterCountResult count = CountCharacters(document->lines());
        count.fits ? Prompts().information(this, count.text) : Prompts().error(this, count.text);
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
        m_timeSend->switched();
        QString error;
        if (!WriteTimeConst(&error))
            Prompts().error(this, error);
    });
}

void TMainForm::Timer1Timer()
{
    RunCommand(this, [&] {
        m_timeSend->Timer1Timer(
            *Timer1, [this](const QString &text) { Panel2->setText(text); },
            [this](const QString &text) { Prompts().error(this, text); });
    });
}

} // namespace tessaly
