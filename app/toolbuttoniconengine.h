#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QString>

namespace tessaly {

// A tool button's images for its enabled and its disabled state, each read
// when it is first drawn: at start-up only the state that each button shows
// is decoded, which halves the images read before the first showing.
class ToolButtonIconEngine : public QIconEngine {
public:
    ToolButtonIconEngine(const QString &normal, const QString &disabled);

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;

    // The images are drawn for the 25-pixel button, with their own margin.
    static constexpr QSize kImageSize{25, 25};

private:
    static constexpr int kFrameAllowance = 6;
    QString m_files[2];
    QPixmap m_images[2];
    QPixmap m_scaled[2];
    bool m_loaded[2] = {false, false};
};

// The icon of the tool button of that name from the program's data files;
// a null icon when either of its images is missing.
QIcon ToolButtonIcon(const QString &name);

} // namespace tessaly
