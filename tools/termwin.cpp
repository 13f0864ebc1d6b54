#include "tools/termwin.h"

#include "platform/ui/operatorprompts.h"
#include "tools/terminalscreen.h"
#include "tools/terminalsession.h"

#include <QShowEvent>

namespace tessaly {

TTermWin *TermWin = nullptr;

TTermWin::TTermWin(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TermWin"));
    setWindowTitle(QStringLiteral("TermWin"));
    setFixedSize(640, 305);
}

TTermWin::~TTermWin()
{
    // The terminal paints the session's screen: it goes first.
    delete Term;
}

void TTermWin::setPort(int comNumber, int baud)
{
    m_comNumber = comNumber;
    m_baud = baud;
}

void TTermWin::createTerminal()
{
    m_session = std::make_unique<TerminalSession>(Com0);
    Term = new TerminalScreen(m_session->screen(), this);
    Term->setObjectName(QStringLiteral("Term"));
    Term->setGeometry(rect());
    Term->setEnabled(false);
    Term->onKey = [this](unsigned char byte) { m_session->keyTyped(byte); };
    m_session->onScreenChanged = [this] { Term->screenChanged(); };
    m_session->onLost = [this](const QString &reason) { Prompts().error(this, reason); };
}

void TTermWin::setVisible(bool visible)
{
    // The terminal is made just before the first showing, not at start-up.
    if (visible && !Term)
        createTerminal();
    QDialog::setVisible(visible);
}

void TTermWin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    RunCommand(this, [&] { FormActivate(); });
}

void TTermWin::FormActivate()
{
    Term->setEnabled(true);
    if (!m_session->open(m_comNumber, m_baud)) {
        Prompts().error(this, m_session->errorText());
        // Closed once the showing has begun: a modal showing that ended
        // inside its own start would never return.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    Term->setFocus();
}

void TTermWin::FormClose()
{
    if (!Term)
        return;
    Term->setEnabled(false);
    m_session->close();
}

void TTermWin::done(int result)
{
    FormClose();
    QDialog::done(result);
}

} // namespace tessaly
