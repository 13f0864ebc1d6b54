/*
 * Turns arrow keys on a button group into a change of choice and keeps the group a single Tab
 * stop. The event filter passes an arrow press to step, which clicks the next usable button; the
 * toggle that follows runs updateTabStop, which moves the Tab stop along.
 */
#include "platform/ui/radiogroupkeys.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>

namespace tessaly {

RadioGroupKeys::RadioGroupKeys(QButtonGroup *group)
    : QObject(group)
    , m_group(group)
{
    // Only buttons already in the group get the filter.
    for (QAbstractButton *button : m_group->buttons())
        button->installEventFilter(this);
    connect(m_group, &QButtonGroup::buttonToggled, this, &RadioGroupKeys::updateTabStop);
    updateTabStop();
}

void RadioGroupKeys::updateTabStop()
{
    const QList<QAbstractButton *> buttons = m_group->buttons();
    QAbstractButton *stop = m_group->checkedButton();
    if (!stop && !buttons.isEmpty())
        stop = buttons.first();
    // The others still take the focus from a click, only Tab passes them.
    for (QAbstractButton *button : buttons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroupKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Keypad arrows count too; combinations with Ctrl, Shift or Alt pass through.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    int direction = 0;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right: direction = 1; break;
    case Qt::Key_Up:
    case Qt::Key_Left: direction = -1; break;
    default: return false;
    }
    step(qobject_cast<QAbstractButton *>(watched), direction);
    return true;
}

void RadioGroupKeys::step(QAbstractButton *from, int direction)
{
    const QList<QAbstractButton *> buttons = m_group->buttons();
    const qsizetype count = buttons.size();
    const qsizetype start = buttons.indexOf(from);
    if (start < 0)
        return;
    // The next button that can be chosen: shown and enabled.
    for (qsizetype k = 1; k < count; ++k) {
        // The remainder can be negative in C++, so count is added: with four buttons, Up from
        // index 0 gives -1, then 3.
        QAbstractButton *next = buttons.at(((start + direction * k) % count + count) % count);
        if (next->isVisibleTo(next->window()) && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            next->click();
            return;
        }
    }
}

} // namespace tessaly
