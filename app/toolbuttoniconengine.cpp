/*
 * Draws a tool button's icon from two image files, one for the disabled mode and one for the other
 * modes. paint() takes its picture from pixmap(), which loads a file on first use and returns it
 * unscaled or from a cache of one scaled copy per image. The size queries answer from kImageSize
 * and load nothing.
 */
#include "app/toolbuttoniconengine.h"

#include "data/dataresources.h"

#include <QFile>
#include <QPainter>

namespace tessaly {

ToolButtonIconEngine::ToolButtonIconEngine(const QString &normal, const QString &disabled)
    : m_files{normal, disabled}
{
}

QPixmap ToolButtonIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State)
{
    const int which = mode == QIcon::Disabled ? 1 : 0;
    if (!m_loaded[which]) {
        // Set before the load, so a file that fails is not tried again; its null image is returned
        // below.
        m_loaded[which] = true;
        m_images[which].load(m_files[which]);
    }
    const QPixmap &image = m_images[which];
    // The style asks for the button less its frame; the images are drawn
    // for the whole button, with their own margin, and are shown unscaled
    // (a scaled-down picture comes out blurred).
    if (image.isNull() || (size.width() >= image.width() - kFrameAllowance && size.width() <= image.width()
                           && size.height() >= image.height() - kFrameAllowance && size.height() <= image.height()))
        return image;
    QPixmap &scaled = m_scaled[which];
    // A 25 by 25 image asked for at 16 by 20 becomes 16 by 16; the copy is remade only when that
    // fitted size changes.
    if (scaled.size() != image.size().scaled(size, Qt::KeepAspectRatio))
        scaled = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return scaled;
}

void ToolButtonIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const QPixmap image = pixmap(rect.size(), mode, state);
    QRect target(QPoint(), image.size());
    // An unscaled image can be up to 6 pixels larger than rect, so centring spreads the overhang
    // over both sides.
    target.moveCenter(rect.center());
    painter->drawPixmap(target.topLeft(), image);
}

QSize ToolButtonIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    return kImageSize.scaled(size, Qt::KeepAspectRatio).boundedTo(kImageSize);
}

QList<QSize> ToolButtonIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return {kImageSize};
}

QIconEngine *ToolButtonIconEngine::clone() const
{
    return new ToolButtonIconEngine(*this);
}

QIcon ToolButtonIcon(const QString &name)
{
    const QString normal = DataResources::toolButtonImage(name);
    const QString disabled = DataResources::disabledToolButtonImage(name);
    if (!QFile::exists(normal) || !QFile::exists(disabled))
        return QIcon();
    return QIcon(new ToolButtonIconEngine(normal, disabled));
}

} // namespace tessaly
