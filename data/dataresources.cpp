/*
 * Builds the resource paths of the pictures from fixed patterns without checking them, so a wrong
 * button name yields a path to nothing rather than an error here.
 */
#include "data/dataresources.h"

namespace tessaly {

QString DataResources::toolButtonImage(const QString &buttonName)
{
    return QStringLiteral(":/toolbar/%1.png").arg(buttonName);
}

QString DataResources::disabledToolButtonImage(const QString &buttonName)
{
    return QStringLiteral(":/toolbar/%1-disabled.png").arg(buttonName);
}

QString DataResources::aboutPicture()
{
    return QStringLiteral(":/about/about.jpg");
}

QString DataResources::programIcon()
{
    return QStringLiteral(":/icons/tessaly.png");
}

QStringList DataResources::windowIconImages()
{
    QStringList images;
    // Each size listed needs an icon file of that name among the resources.
    for (const int size : {16, 32, 64})
        images << QStringLiteral(":/icons/tessaly-%1.png").arg(size);
    return images;
}

} // namespace tessaly
