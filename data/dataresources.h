#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Where the program's pictures are among its Qt resources (library
// tessaly_data): the tool button images, the about box picture, the icon.
class DataResources {
public:
    // ":/toolbar/<button>.png" and ":/toolbar/<button>-disabled.png", 25 x 25.
    static QString toolButtonImage(const QString &buttonName);
    static QString disabledToolButtonImage(const QString &buttonName);
    // ":/about/about.jpg", 126 x 160.
    static QString aboutPicture();
    // ":/icons/tessaly.png", 256 x 256.
    static QString programIcon();
    // The program's icon at the sizes that its windows carry
    // (":/icons/tessaly-<size>.png"), smallest first.
    static QStringList windowIconImages();
};

} // namespace tessaly
