// The glyph strips that the build draws beside the program: their layout of
// cells (as the preview cuts them out), their two colours and their glyphs.
#include <QImage>
#include <QTest>

namespace {

// Both ends are included, so there are 255 - 32 + 1 = 224 cells.
constexpr int kFirstCode = 32;
constexpr int kLastCode = 255;
constexpr int kCells = kLastCode - kFirstCode + 1;
constexpr int kHeight = 12;

QImage loadStrip(const char *fileName)
{
    // The macro is a string literal that the compiler joins to the slash. A file that can't be
    // read gives a null image, which initTestCase() turns into a failure.
    return QImage(QStringLiteral(TESSALY_BIN_DIR "/") + QLatin1String(fileName));
}

bool lit(QRgb pixel)
{
    // Red alone is enough to decide: twoColours() checks that a strip has one dark colour with red
    // below 64 and one other with red above 128.
    return qRed(pixel) > 128;
}

// The dots of one cell as rows of '#' (lit) and '.' (dark), read from the
// rectangle the preview copies for the code: left (code - 32) * w, width w.
QStringList cellRows(const QImage &strip, int code, int cellWidth, int step = 1)
{
    QStringList rows;
    // For 'A', code 65, in the normal strip this is (65 - 32) * 8 = 264, so the cell covers
    // columns 264 to 271.
    const int left = (code - kFirstCode) * cellWidth;
    for (int y = 0; y < kHeight; ++y) {
        QString row;
        // With step 2 a cell 16 pixels wide is sampled at 0, 2, ... 14 and gives rows of 8
        // characters, directly comparable with the normal strip.
        for (int x = 0; x < cellWidth; x += step)
            row += lit(strip.pixel(left + x, y)) ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}

QStringList dots(const QStringList &rows, int top, int bottom)
{
    // Both row numbers are included: 3 to 11 takes 9 rows.
    return rows.mid(top, bottom - top + 1);
}

} // namespace

class TestGlyphStrips : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this first and skips the other tests if it fails, so none of them reads pixels
    // from a null image.
    void initTestCase()
    {
        m_normal = loadStrip("Normal.bmp");
        m_wide = loadStrip("Wide.bmp");
        QVERIFY2(!m_normal.isNull(), "Normal.bmp is missing or no bitmap");
        QVERIFY2(!m_wide.isNull(), "Wide.bmp is missing or no bitmap");
    }

    void size_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QSize>("size");
        // 224 cells of 8 pixels make 1792 columns; the wide strip has 3584.
        QTest::newRow("Normal.bmp") << false << QSize(kCells * 8, kHeight);
        QTest::newRow("Wide.bmp") << true << QSize(kCells * 16, kHeight);
    }
    void size()
    {
        QFETCH(bool, wide);
        QFETCH(QSize, size);
        QCOMPARE((wide ? m_wide : m_normal).size(), size);
    }

    void cellDots_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("rows");
        const QString blank(8, QLatin1Char('.'));
        QTest::newRow("blank") << 32 << QStringList(kHeight, blank);
        QTest::newRow("A") << int('A')
                           << QStringList{blank, blank, blank,
                                          "..###...", ".#...#..", ".#...#..", ".#...#..",
                                          ".#####..", ".#...#..", ".#...#..", blank, blank};
        QTest::newRow("I") << int('I')
                           << QStringList{blank, blank, blank,
                                          "..###...", "...#....", "...#....", "...#....",
                                          "...#....", "...#....", "..###...", blank, blank};
        // Not symmetric: a mirrored or shifted cell shows here.
        QTest::newRow("L") << int('L')
                           << QStringList{blank, blank, blank,
                                          ".#......", ".#......", ".#......", ".#......",
                                          ".#......", ".#......", ".#####..", blank, blank};
        // The descender reaches the bottom row.
        QTest::newRow("g") << int('g')
                           << QStringList{blank, blank, blank, blank, blank,
                                          "..####..", ".#...#..", ".#...#..", "..####..",
                                          ".....#..", ".#...#..", "..###..."};
        // The accent takes rows 0 and 1, row 2 stays empty, and the capital stands on rows 3 to 9
        // like the unaccented ones.
        QTest::newRow("E acute") << 0xC9
                                 << QStringList{"....#...", "...#....", blank,
                                                ".#####..", ".#......", ".#......", ".####...",
                                                ".#......", ".#......", ".#####..", blank, blank};
        // The last cell of the strip.
        QTest::newRow("y diaeresis") << 0xFF
                                     << QStringList{blank, blank, blank, "..#.#...", blank,
                                                    ".#...#..", ".#...#..", ".#...#..", "..####..",
                                                    ".....#..", ".#...#..", "..###..."};
    }
    void cellDots()
    {
        QFETCH(int, code);
        QFETCH(QStringList, rows);
        QCOMPARE(cellRows(m_normal, code, 8), rows);
        // The wide cell is the same dots, each two pixels wide.
        QCOMPARE(cellRows(m_wide, code, 16, 2), rows);
    }

    void twoColours()
    {
        for (const QImage &strip : {m_normal, m_wide}) {
            const QRgb dark = strip.pixel(0, 0);   // a pixel of the blank cell
            QVERIFY(qRed(dark) < 64 && qGreen(dark) < 64 && qBlue(dark) < 64);
            // Zero means that no second colour has been met yet. An opaque pixel can't be mistaken
            // for it, as its alpha is 255.
            QRgb lit = 0;
            for (int y = 0; y < strip.height(); ++y) {
                for (int x = 0; x < strip.width(); ++x) {
                    const QRgb pixel = strip.pixel(x, y);
                    if (pixel == dark)
                        continue;
                    if (lit == 0)
                        lit = pixel;
                    QVERIFY2(pixel == lit, qPrintable(QStringLiteral("third colour at %1,%2").arg(x).arg(y)));
                }
            }
            // The scope operator reaches the function, which the local variable hides. A strip of
            // one colour leaves the variable at 0 and fails here.
            QVERIFY(::lit(lit));
        }
    }

    void wideIsNormalDoubled()
    {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < m_normal.width(); ++x) {
                const bool normal = lit(m_normal.pixel(x, y));
                // Column x becomes columns 2x and 2x + 1, so the last one, 1791, maps to 3582 and
                // 3583. cellDots() samples only the even columns of a few cells; this covers both
                // halves in all of them.
                QCOMPARE(lit(m_wide.pixel(2 * x, y)), normal);
                QCOMPARE(lit(m_wide.pixel(2 * x + 1, y)), normal);
            }
        }
    }

    // Every printable ASCII character has a picture of its own.
    void printableGlyphsDistinct()
    {
        QHash<QStringList, int> seen;
        // Starts at 33 because the space, 32, is blank and would fail the check for a lit dot.
        for (int code = 33; code <= 126; ++code) {
            const QStringList rows = cellRows(m_normal, code, 8);
            QVERIFY2(rows.join(QString()).contains(QLatin1Char('#')), qPrintable(QString::number(code)));
            QVERIFY2(!seen.contains(rows),
                     qPrintable(QStringLiteral("%1 looks like %2").arg(code).arg(seen.value(rows))));
            // The rows themselves are the key, so a repeated picture is found at once and the
            // message can name the earlier code.
            seen.insert(rows, code);
        }
        QVERIFY(!cellRows(m_normal, 0xA0, 8).join(QString()).contains(QLatin1Char('#')));   // no-break space
    }

    // An accented letter is its base letter with an accent added where the
    // letter has no dots: above a capital's rows 3 to 11, above a small
    // letter's rows 5 to 11, or, for the cedilla, below the baseline (row 9).
    void accentedLetters_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("letterTop");
        QTest::addColumn<int>("letterBottom");
        const int capital = 3;
        const int small = 5;
        const int bottom = kHeight - 1;
        const int baseline = 9;
        QTest::newRow("A grave") << 0xC0 << int('A') << capital << bottom;
        QTest::newRow("A ring") << 0xC5 << int('A') << capital << bottom;
        // A top of 0 marks the accent as lying below the letter; accentedLetters() relies on that.
        QTest::newRow("C cedilla") << 0xC7 << int('C') << 0 << baseline;
        QTest::newRow("N tilde") << 0xD1 << int('N') << capital << bottom;
        QTest::newRow("O diaeresis") << 0xD6 << int('O') << capital << bottom;
        QTest::newRow("U circumflex") << 0xDB << int('U') << capital << bottom;
        QTest::newRow("Y acute") << 0xDD << int('Y') << capital << bottom;
        QTest::newRow("a acute") << 0xE1 << int('a') << small << bottom;
        QTest::newRow("a ring") << 0xE5 << int('a') << small << bottom;
        QTest::newRow("c cedilla") << 0xE7 << int('c') << 0 << baseline;
        QTest::newRow("e grave") << 0xE8 << int('e') << small << bottom;
        QTest::newRow("n tilde") << 0xF1 << int('n') << small << bottom;
        QTest::newRow("u diaeresis") << 0xFC << int('u') << small << bottom;
        QTest::newRow("y acute") << 0xFD << int('y') << small << bottom;
    }
    void accentedLetters()
    {
        QFETCH(int, code);
        QFETCH(int, base);
        QFETCH(int, letterTop);
        QFETCH(int, letterBottom);
        const QStringList accented = cellRows(m_normal, code, 8);
        const QStringList letter = cellRows(m_normal, base, 8);
        // The letter's own rows must match dot for dot, so an accented form can't be redrawn or
        // shifted.
        QCOMPARE(dots(accented, letterTop, letterBottom), dots(letter, letterTop, letterBottom));
        // The accent gets the rows that the letter's range leaves over. A grave has its letter in
        // rows 3 to 11 and its accent in 0 to 2; C cedilla has its letter in rows 0 to 9 and its
        // accent in 10 and 11.
        const bool below = letterTop == 0;
        const int accentTop = below ? letterBottom + 1 : 0;
        const int accentBottom = below ? kHeight - 1 : letterTop - 1;
        // The rows are joined into one string, so three accent rows make 24 dots to compare.
        const QString dark = QString(8, QLatin1Char('.')).repeated(accentBottom - accentTop + 1);
        // The base letter has to be empty there, otherwise its own dots would satisfy the next
        // check without any accent.
        QCOMPARE(dots(letter, accentTop, accentBottom).join(QString()), dark);
        QVERIFY(dots(accented, accentTop, accentBottom).join(QString()) != dark);
    }

private:
    // Both strips are loaded once and only read afterwards, so the tests don't depend on each
    // other's order.
    QImage m_normal;
    QImage m_wide;
};

QTEST_MAIN(TestGlyphStrips)
#include "tst_glyphstrips.moc"
