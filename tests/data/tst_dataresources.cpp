// The pictures linked into the program as Qt resources: every tool button in
// its enabled and greyed form, the about box picture and the program icon.
#include "data/dataresources.h"

#include <QImageReader>
#include <QPixmap>
#include <QTest>

namespace {

// Each name is the stem of two resource paths, the plain picture and the "-disabled" one, so an
// entry added here needs both.
const QStringList kButtons{
    "OpenBtn", "SaveBtn", "SpeedButton9", "CutBtn", "CopyBtn", "PasteBtn", "SpeedButton8", "ExitBtn",
    "SpeedButton2", "SpeedButton1", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton7",
};

// One strong pixel is enough. Saturation runs from 0 to 255: (200, 100, 100) gives about 127 and
// counts, (200, 150, 150) gives about 63 and does not. Mostly transparent pixels are passed over.
bool coloured(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() > 128 && colour.hsvSaturation() > 100)
                return true;
        }
    }
    return false;
}

// Here a single tinted pixel is enough to fail, however faint it is. Fully transparent pixels are
// skipped because their stored colour is never seen.
bool grey(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() > 0 && (colour.red() != colour.green() || colour.green() != colour.blue()))
                return false;
        }
    }
    return true;
}

// The pixels that the picture covers.
QBitArray shape(const QImage &image)
{
    // One bit for each pixel, row by row, all clear at first. The width is not kept, so two shapes
    // are only comparable when the images have the same size.
    QBitArray covered(image.width() * image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            covered.setBit(y * image.width() + x, qAlpha(image.pixel(x, y)) > 0);
    }
    return covered;
}

} // namespace

class TestDataResources : public QObject {
    Q_OBJECT
private slots:
    void toolButton_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : kButtons)
            QTest::newRow(qPrintable(name)) << name;
    }
    void toolButton()
    {
        QFETCH(QString, name);
        const QPixmap enabled(QStringLiteral(":/toolbar/%1.png").arg(name));
        const QPixmap disabled(QStringLiteral(":/toolbar/%1-disabled.png").arg(name));
        // A missing resource yields a null pixmap, not an error, so this comes before anything
        // reads pixels.
        QVERIFY(!enabled.isNull());
        QVERIFY(!disabled.isNull());
        QCOMPARE(enabled.size(), QSize(25, 25));
        QCOMPARE(disabled.size(), QSize(25, 25));
        const QImage enabledImage = enabled.toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage disabledImage = disabled.toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(coloured(enabledImage), "an enabled button shows colour");
        QVERIFY2(grey(disabledImage), "a disabled button is grey");
        // Greying may change the colours but not the outline. As the enabled picture has a
        // coloured pixel, this also rules out an empty disabled picture, which grey() alone would
        // accept.
        QCOMPARE(shape(disabledImage), shape(enabledImage));
        QVERIFY2(qAlpha(enabledImage.pixel(0, 0)) == 0, "the ground is transparent");
    }

    // Loops over the names itself instead of using data rows, because each picture has to be
    // compared with those before it.
    void toolButtonsDiffer()
    {
        QHash<QByteArray, QString> seen;
        for (const QString &name : kButtons) {
            const QImage image(QStringLiteral(":/toolbar/%1.png").arg(name));
            // The byte array copies the pixels, so the key stays valid after the image is
            // destroyed at the end of the pass.
            const QByteArray pixels(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
            QVERIFY2(!seen.contains(pixels), qPrintable(name + " looks like " + seen.value(pixels)));
            seen.insert(pixels, name);
        }
    }

    void aboutPicture()
    {
        QImageReader reader(QStringLiteral(":/about/about.jpg"));
        // Qt calls the format "jpeg" although the file ends in .jpg.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QPixmap picture(QStringLiteral(":/about/about.jpg"));
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), QSize(126, 160));
    }

    void programIcon()
    {
        const QImage icon(QStringLiteral(":/icons/tessaly.png"));
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.size(), QSize(256, 256));
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QVERIFY(coloured(icon.convertToFormat(QImage::Format_ARGB32)));
    }

    // The windows carry the small sizes, each the size its name gives.
    void windowIconImages()
    {
        const QStringList images = tessaly::DataResources::windowIconImages();
        QCOMPARE(images.size(), 3);
        QList<int> sizes;
        for (const QString &path : images) {
            const QImage icon(path);
            QVERIFY2(!icon.isNull(), qPrintable(path));
            QCOMPARE(icon.width(), icon.height());
            // Ties the name to the real width: an image 32 pixels wide must end in "-32.png".
            QVERIFY2(path.endsWith(QStringLiteral("-%1.png").arg(icon.width())), qPrintable(path));
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
            QVERIFY2(coloured(icon.convertToFormat(QImage::Format_ARGB32)), qPrintable(path));
            sizes << icon.width();
        }
        // The order matters too: the list must run from the smallest image to the largest.
        QCOMPARE(sizes, (QList<int>{16, 32, 64}));
    }
};

// QPixmap needs a GUI application object, which this macro creates.
QTEST_MAIN(TestDataResources)
#include "tst_dataresources.moc"
