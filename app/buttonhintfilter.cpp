/*
 * Keeps the whole hint as a property on the button itself, so one filter can serve many buttons
 * and reads the text back from whichever one the pointer enters.
 */
#include "app/buttonhintfilter.h"

#include "app/hint.h"

#include <QAbstractButton>
#include <QEvent>

namespace tessaly {

namespace {

const char kHintProperty[] = "tessalyHint";

} // namespace

ButtonHintFilter::ButtonHintFilter(std::function<void(const QString &hint)> displayHint, QObject *parent)
    : QObject(parent)
    , m_displayHint(std::move(displayHint))
{
}

void ButtonHintFilter::watch(QAbstractButton *button, const QString &hint)
{
    button->setToolTip(ShortHint(hint));
    button->setProperty(kHintProperty, hint);
    button->installEventFilter(this);
}

bool ButtonHintFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter)
        m_displayHint(watched->property(kHintProperty).toString());
    else if (event->type() == QEvent::Leave)
        m_displayHint(QString());
    // Returning false passes the event on, so the button still handles Enter and Leave itself.
    return false;
}

} // namespace tessaly
