/*
 * Checks two layout functions on plain sizes, points and rectangles, so no window has to exist.
 * Each test slot takes its rows from the _data slot of the same name, and the result is compared
 * as a whole list, so the order of the entries counts as much as their positions.
 */
#include "app/windowlayout.h"

#include <QtTest>

using namespace tessaly;

using Rects = QList<QRect>;
using Points = QList<QPoint>;
using Sizes = QList<QSize>;

class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void tile_data();
    void tile();
    void arrangeIcons_data();
    void arrangeIcons();
};

void TestWindowLayout::tile_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<int>("count");
    QTest::addColumn<Rects>("rects");
    QTest::newRow("none") << QSize(500, 300) << 0 << Rects();
    QTest::newRow("one fills the area") << QSize(500, 300) << 1 << Rects {QRect(0, 0, 500, 300)};
    // 302 / 3 gives each rectangle 100 pixels; the 2 left over stay uncovered instead of
    // stretching the last one.
    QTest::newRow("three, leftover at the bottom")
        << QSize(500, 302) << 3 << Rects {QRect(0, 0, 500, 100), QRect(0, 100, 500, 100), QRect(0, 200, 500, 100)};
}

void TestWindowLayout::tile()
{
    QFETCH(QSize, area);
    QFETCH(int, count);
    QFETCH(Rects, rects);
    QCOMPARE(TileRects(area, count), rects);
}

void TestWindowLayout::arrangeIcons_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<Sizes>("sizes");
    QTest::addColumn<Points>("positions");
    QTest::newRow("none") << QSize(500, 300) << Sizes() << Points();
    QTest::newRow("side by side on the bottom")
        << QSize(500, 300) << Sizes {{160, 30}, {160, 30}} << Points {{0, 270}, {160, 270}};
    // 160 + 160 equals the width: touching the right edge does not start a new row.
    QTest::newRow("exactly the width fits one row")
        << QSize(320, 300) << Sizes {{160, 30}, {160, 30}} << Points {{0, 270}, {160, 270}};
    // A third icon would end at 480, past 400, so it goes back to x = 0 and up one icon height,
    // 270 - 30 = 240.
    QTest::newRow("the next row above")
        << QSize(400, 300) << Sizes {{160, 30}, {160, 30}, {160, 30}} << Points {{0, 270}, {160, 270}, {0, 240}};
    // An icon wider than the area still starts its row at the left.
    QTest::newRow("wider than the area") << QSize(100, 300) << Sizes {{160, 30}, {160, 30}}
                                         << Points {{0, 270}, {0, 240}};
}

void TestWindowLayout::arrangeIcons()
{
    QFETCH(QSize, area);
    QFETCH(Sizes, sizes);
    QFETCH(Points, positions);
    QCOMPARE(ArrangeIconPositions(area, sizes), positions);
}

QTEST_APPLESS_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
