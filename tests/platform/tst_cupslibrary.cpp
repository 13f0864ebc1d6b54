#include "platform/cupslibrary.h"
#include "platform/printer.h"

#include <QtTest>

using namespace tessaly;

// libcups is opened when printing first needs it; a system without it, or
// with a library that lacks a function, gets a printer error that says why.
class TestCupsLibrary : public QObject {
    Q_OBJECT
private slots:
    void systemLibraryProvidesEveryFunction();
    void unusableLibraryIsAPrinterError_data();
    void unusableLibraryIsAPrinterError();
};

void TestCupsLibrary::systemLibraryProvidesEveryFunction()
{
    const CupsLibrary &cups = Cups();
    // A call through the table reaches the library: an empty option list
    // gains the option added.
    cups_option_t *options = nullptr;
    const int count = cups.addOption("copies", "2", 0, &options);
    QCOMPARE(count, 1);
    QCOMPARE(QByteArray(options[0].name), QByteArray("copies"));
    QCOMPARE(QByteArray(options[0].value), QByteArray("2"));
    cups.freeOptions(count, options);
}

void TestCupsLibrary::unusableLibraryIsAPrinterError_data()
{
    QTest::addColumn<QByteArray>("fileName");
    QTest::addColumn<QString>("reasonNames");
    QTest::newRow("missing") << QByteArray("libtessaly-no-such-library.so.2")
                             << QStringLiteral("libtessaly-no-such-library.so.2");
    // A library that loads but holds none of the spooler's functions.
    QTest::newRow("without the functions") << QByteArray("libm.so.6") << QStringLiteral("cupsAddOption");
}

void TestCupsLibrary::unusableLibraryIsAPrinterError()
{
    QFETCH(QByteArray, fileName);
    QFETCH(QString, reasonNames);
    try {
        LoadCupsLibrary(fileName.constData());
        QFAIL("the library was taken");
    } catch (const PrinterError &error) {
        const QString text = QString::fromStdString(error.what());
        QVERIFY2(text.startsWith(QStringLiteral("Printing is not available: ")), qPrintable(text));
        QVERIFY2(text.contains(reasonNames), qPrintable(text));
    }
}

QTEST_APPLESS_MAIN(TestCupsLibrary)
#include "tst_cupslibrary.moc"
