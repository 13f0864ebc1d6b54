#include "app/printform.h"

#include "platform/ui/screencentre.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QShowEvent>
#include <QWindow>

namespace tessaly {

TPrintForm *PrintForm = nullptr;

namespace {

// How long a window system may take to put the window on the screen.
constexpr int kExposeWaitMs = 500;

// Lets the window system put a window just shown on the screen: a window
// drawn before it is exposed shows nothing there. Only the window system's
// own events run meanwhile: no input, no timers, no port notifications.
void WaitUntilExposed(QWidget *window)
{
    const QDeadlineTimer deadline(kExposeWaitMs);
    constexpr QEventLoop::ProcessEventsFlags kWindowSystemOnly =
        QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
    while (window->windowHandle() && !window->windowHandle()->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(kWindowSystemOnly);
}

} // namespace

TPrintForm::TPrintForm(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral("Printing..."));
    setFixedSize(296, 92);

    Label1 = new QLabel(QStringLiteral("QELT is Printing"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->adjustSize();
    Label1->move(92, 16);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText); // a file name, shown as it stands
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(5, 56, 284, Label2->sizeHint().height());
}

void TPrintForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
}

TPrintForm::Showing::Showing(TPrintForm *form) : m_form(form)
{
    if (!m_form)
        return;
    m_form->show();
    // The job is produced without a return to the event loop: the window is
    // drawn now, once it is on the screen.
    WaitUntilExposed(m_form);
    m_form->repaint();
}

TPrintForm::Showing::~Showing()
{
    if (m_form)
        m_form->hide();
}

} // namespace tessaly
