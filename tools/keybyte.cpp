#include "tools/keybyte.h"

#include <QKeyEvent>

namespace tessaly {

std::optional<unsigned char> KeyByte(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Escape:
        return 27;
    // Not every platform gives the Delete key its text, DEL.
    case Qt::Key_Delete:
        return 127;
    default:
        break;
    }
    // Ctrl+A is 1 up to Ctrl+_ at 31, whatever text the platform gives it.
    if (event.modifiers().testFlag(Qt::ControlModifier) && event.key() >= Qt::Key_At
        && event.key() <= Qt::Key_Underscore)
        return static_cast<unsigned char>(event.key() - Qt::Key_At);
    const QString text = event.text();
    if (text.size() != 1 || text.at(0).unicode() > 255)
        return std::nullopt;
    return static_cast<unsigned char>(text.at(0).unicode());
}

} // namespace tessaly
