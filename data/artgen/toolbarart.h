#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace tessaly {

// The pictures of the main window's fifteen tool buttons, 25 x 25 pixels on a
// transparent ground, and their greyed form for a disabled button.
class ToolbarArt {
public:
    static constexpr int kSize = 25;

    // The button names, as the main window names its buttons.
    static QStringList buttonNames();
    // The picture of a button; a null image for a name that is not a button.
    static QImage button(const QString &name);
    static QImage disabled(const QImage &enabled);
};

} // namespace tessaly
