#include "link/commstat1.h"

#include "platform/ui/operatorprompts.h"
#include "platform/ui/screencentre.h"

#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly {

TCommStat1 *CommStat1 = nullptr;

TCommStat1::TCommStat1(QWidget *parent)
    : TCommStat1(Comm1, Enet1, parent)
{
}

TCommStat1::TCommStat1(SerialPort &port, TcpClient &client, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_status(port, client, this)
{
    setObjectName(QStringLiteral("CommStat1"));
    setWindowTitle(QStringLiteral("Sending/Activating Message..."));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("QELT is now sending out data to the signs..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText); // an address of the IP list file, shown as it stands

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(&m_status, &SendingStatus::label2Changed, Label2, &QLabel::setText);
    connect(&m_status, &SendingStatus::failed, this, [this](const QString &text) { Prompts().error(this, text); });
    connect(&m_status, &SendingStatus::finished, this,
            [this](bool accepted) { QDialog::done(accepted ? QDialog::Accepted : QDialog::Rejected); });
}

// The dialog's own font, and the width it gives the sentence, are set when it
// is first about to show (before its size is taken), so that start-up loads
// no font the main window does not use.
void TCommStat1::setVisible(bool visible)
{
    if (visible && !m_fontSet) {
        m_fontSet = true;
        QFont bold = font();
        bold.setBold(true);
        bold.setPointSize(8);
        setFont(bold);
        // Wide enough for the sentence on one line; it wraps only in a larger font.
        Label1->setMinimumWidth(std::min(Label1->fontMetrics().horizontalAdvance(Label1->text()) + 8, 480));
    }
    QDialog::setVisible(visible);
}

void TCommStat1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    CentreOnScreen(this);
    FormActivate();
}

void TCommStat1::done(int result)
{
    m_status.stop();
    QDialog::done(result);
}

void TCommStat1::keyPressEvent(QKeyEvent *event)
{
    // The dialog has no Cancel button: only the window's close command ends
    // a showing early, not Esc.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TCommStat1::reject()
{
    if (m_status.requestClose())
        QDialog::reject();
}

} // namespace tessaly
