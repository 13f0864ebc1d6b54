/*
 * Puts a window around SendingStatus, which does the sending and reports back through signals that
 * set the label, show an error or close the dialog. There are two ways out: the run ends by itself
 * and its finished signal closes the window, or the operator closes it and requestClose decides
 * whether that may happen yet.
 */
#include "link/tcommstat1.h"

#include "platform/ui/operatorprompts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

TCommStat1 *CommStat1 = nullptr;

TCommStat1::TCommStat1(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_status(Comm1, Enet1, this)
{
    setObjectName(QStringLiteral("CommStat1"));
    setWindowTitle(QStringLiteral("Sending/Activating Message..."));
    setModal(true);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(8);
    setFont(bold);

    Label1 = new QLabel(QStringLiteral("QELT is now sending out data to the signs..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(260);

    connect(&m_status, &SendingStatus::label2Changed, Label2, &QLabel::setText);
    connect(&m_status, &SendingStatus::failed, this, [this](const QString &text) { Prompts().error(this, text); });
    // Calls the base class directly, since the status has already stopped its timer and marked
    // itself finished before it emits this.
    connect(&m_status, &SendingStatus::finished, this,
            [this](bool accepted) { QDialog::done(accepted ? QDialog::Accepted : QDialog::Rejected); });
}

void TCommStat1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (!parentWidget()) {
        // Without a parent the window is centred here; with one, QDialog places it over the
        // parent.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    FormActivate();
}

void TCommStat1::done(int result)
{
    // Stops the timer first, so that no tick starts once the window is closed.
    m_status.stop();
    QDialog::done(result);
}

void TCommStat1::reject()
{
    // During a tick the answer is false and the window stays; the status remembers the request and
    // emits finished once the tick has ended.
    if (m_status.requestClose())
        QDialog::reject();
}

} // namespace tessaly
