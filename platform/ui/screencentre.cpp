#include "platform/ui/screencentre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>

namespace tessaly {

namespace {

// Centres a window, and centres it again while it is shown when the window
// system changes its frame, or when a window of fixed size takes another
// size as its showing opens (its layout settling before it is first
// painted); later changes of size, which follow what the operator does,
// leave it where it is.
class Centring : public QObject {
public:
    static constexpr const char *kName = "tessaly_centring";

    explicit Centring(QWidget *window)
        : QObject(window)
    {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }

    void centre(QWidget *window)
    {
        const QWidget *anchor = window->parentWidget() ? window->parentWidget()->window() : window;
        const QScreen *screen = anchor->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_size = window->size();
        m_frameExtra = window->frameGeometry().size() - m_size;
        window->move(frame.topLeft());
    }

    // The showing opens: size changes count until the window is painted.
    void opening() { m_opening = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_opening = false;
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize)
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!window->isVisible())
            return false;
        const bool frameChanged = window->frameGeometry().size() - window->size() != m_frameExtra;
        const bool fixedSizeChanged =
            m_opening && window->size() != m_size && window->minimumSize() == window->maximumSize();
        if (frameChanged || fixedSizeChanged)
            centre(window);
        return false;
    }

private:
    QSize m_size;       // the window's size when it was last centred
    QSize m_frameExtra; // what its frame added to that size
    bool m_opening = false;
};

} // namespace

void CentreOnScreen(QWidget *window)
{
    auto *centring = static_cast<Centring *>(
        window->findChild<QObject *>(QLatin1String(Centring::kName), Qt::FindDirectChildrenOnly));
    if (!centring)
        centring = new Centring(window);
    centring->centre(window);
    centring->opening();
}

} // namespace tessaly
