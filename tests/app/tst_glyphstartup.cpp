/*
 * Checks what start-up reports and loads when the two glyph strip files beside the program are
 * present, absent or unreadable. A row first puts its files in the program's folder, then builds
 * AppFixture, whose constructor runs start-up and keeps the messages in startupShown; the global
 * images and the main window are examined afterwards. The files are shared by all rows, so
 * cleanup() removes them in between.
 */
#include "tests/app/appfixture.h"

#include "app/glyphstrips.h"
#include "message/qeltglob.h"

#include <QCoreApplication>
#include <QImage>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

// This test program lives in a folder of its own, so the glyph strips beside
// it are exactly the ones each test puts there.
class TestGlyphStartup : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every row, failed ones included, so no strip is left for the next.
    void cleanup();
    void startupReportsStrips_data();
    void startupReportsStrips();
};

namespace {

QString besideProgram(const char *name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

void putStrip(const char *name, int cellWidth)
{
    // 224 cells side by side, 12 pixels high: with cells 8 wide the strip measures 1792 by 12.
    QImage strip((256 - 32) * cellWidth, 12, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QVERIFY(strip.save(besideProgram(name), "BMP"));
}

} // namespace

void TestGlyphStartup::cleanup()
{
    // remove() returns false for a file that is not there, which is normal for the "missing" rows
    // and is ignored.
    QFile::remove(besideProgram(kNormalGlyphsFile));
    QFile::remove(besideProgram(kWideGlyphsFile));
}

void TestGlyphStartup::startupReportsStrips_data()
{
    QTest::addColumn<QString>("normal"); // "", "strip" or "junk"
    QTest::addColumn<QString>("wide");
    QTest::addColumn<QString>("error");  // %1 stands for the program's folder
    QTest::addColumn<bool>("normalLoaded");
    QTest::addColumn<bool>("wideLoaded");

    QTest::newRow("both missing names Normal.bmp once") << "" << "" << "Cannot open file %1/Normal.bmp." << false
                                                       << false;
    QTest::newRow("wide missing") << "strip" << "" << "Cannot open file %1/Wide.bmp." << true << false;
    // The wide strip is good in this row, yet it stays unloaded: the first error ends the loading,
    // which is also why two missing files give one message.
    QTest::newRow("normal no bitmap, wide not loaded either")
        << "junk" << "strip" << "Bitmap image is not valid." << false << false;
    QTest::newRow("both there") << "strip" << "strip" << "" << true << true;
}

void TestGlyphStartup::startupReportsStrips()
{
    QFETCH(QString, normal);
    QFETCH(QString, wide);
    QFETCH(QString, error);
    QFETCH(bool, normalLoaded);
    QFETCH(bool, wideLoaded);
    if (normal == QLatin1String("strip"))
        putStrip(kNormalGlyphsFile, 8);
    else if (normal == QLatin1String("junk"))
        writeFile(besideProgram(kNormalGlyphsFile), "this is no bitmap");
    if (wide == QLatin1String("strip"))
        putStrip(kWideGlyphsFile, 16);

    // The strips have to be in place by now, since start-up runs inside this constructor.
    AppFixture app(false);
    if (error.isEmpty()) {
        QVERIFY(app.startupShown.isEmpty());
    } else {
        QCOMPARE(app.startupShown.size(), 1);
        QCOMPARE(app.startupShown[0].text, QString(error).replace(QStringLiteral("%1"), QCoreApplication::applicationDirPath()));
        QCOMPARE(app.startupShown[0].icon, OperatorPrompts::Icon::Error);
        QCOMPARE(app.startupShown[0].buttons, OperatorPrompts::Buttons::Ok);
    }
    // A null image is the sign that a strip was not loaded.
    QCOMPARE(!NormalGlyphs.isNull(), normalLoaded);
    QCOMPARE(!WideGlyphs.isNull(), wideLoaded);
    if (normalLoaded)
        QCOMPARE(NormalGlyphs.size(), QSize(224 * 8, 12));
    // Start-up went on: the main window works.
    QCOMPARE(ExePath, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    QVERIFY(PreviewLines.empty());
    MainForm->FileNewItemClick();
    QCOMPARE(MainForm->documentCount(), 1);
}

QTEST_MAIN(TestGlyphStartup)
#include "tst_glyphstartup.moc"
