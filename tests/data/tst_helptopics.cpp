// The help file the program ships: a topic for the main window and for every
// dialog that has a Help button, titled as the dialog is captioned.
#include "link/iplistfile.h"
#include "platform/serialdevices.h"
#include "platform/ui/helpfile.h"

#include <QTest>

using tessaly::HelpFile;
using tessaly::kIPListFileName;
using tessaly::kPortsFileName;

class TestHelpTopics : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(m_help.load(QStringLiteral(TESSALY_BIN_DIR "/qelt.hlp")), qPrintable(m_help.errorText()));
    }

    void topic_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("title");
        QTest::newRow("main window") << 2 << "The Tessaly main window";
        QTest::newRow("address and message") << 29 << "Select Address and Message";
        QTest::newRow("set time") << 35 << "Set Time On Sign";
        QTest::newRow("set date") << 37 << "Set Date On Sign";
        QTest::newRow("scroll speed") << 39 << "Select Sign & Scroll Speed";
        QTest::newRow("flash rate") << 41 << "Enter Sign Address & Flash Rate";
        QTest::newRow("environment") << 45 << "Environment";
        QTest::newRow("communications") << 47 << "Communications Setup";
        QTest::newRow("batch send") << 52 << "Batch Send Editor";
    }
    void topic()
    {
        QFETCH(int, context);
        QFETCH(QString, title);
        const HelpFile::Topic *topic = m_help.topic(context);
        QVERIFY(topic);
        QCOMPARE(topic->title, title);
        qsizetype length = 0;
        for (const HelpFile::Block &block : topic->blocks)
            length += block.text.size();
        QVERIFY2(length > 400, "a topic says what the dialog does and how to use it");
        QVERIFY2(!m_help.topicHtml(context).contains(QStringLiteral("[[")), "every link names a topic of the file");
    }

    // The communications setup's help says where the files it uses are: in
    // the settings folder, where the program keeps them.
    void communicationsSetupSaysWhereItsFilesAre()
    {
        QString text;
        for (const HelpFile::Block &block : m_help.topic(47)->blocks)
            text += block.text + QLatin1Char('\n');
        QVERIFY2(text.contains(QLatin1String(kIPListFileName)), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String(kPortsFileName)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("~/.config/tessaly")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("beside the program")), qPrintable(text));
    }

private:
    HelpFile m_help;
};

QTEST_GUILESS_MAIN(TestHelpTopics)
#include "tst_helptopics.moc"
