// Reading help files: topics by context number, their paragraphs, items,
// headings and links, and the files that are refused.
#include "platform/ui/helpfile.h"

#include <QTemporaryDir>
#include <QTest>

using tessaly::HelpFile;

Q_DECLARE_METATYPE(HelpFile::Block::Kind)

class TestHelpFile : public QObject {
    Q_OBJECT
private slots:
    void topicFound()
    {
        HelpFile file;
        // The file has CRLF line ends and wrapped lines. "Tells the program" and the indented line
        // after it become one paragraph, with the indent reduced to a single space; the item "16,
        // 20 or 24" is continued in the same way.
        QVERIFY2(file.parse("# help\r\n"
                            "@topic 45 Environment\r\n"
                            "Tells the program\r\n"
                            "   what your sign can do.\r\n"
                            "\r\n"
                            "== Sign Width\r\n"
                            "- 16, 20 or 24\r\n"
                            "  characters.\r\n"
                            "- Sign has Time\r\n"
                            "@topic 2 Main window\r\n"
                            "Start here.\r\n"),
                 qPrintable(file.errorText()));
        // The contexts come in ascending order, although the file has topic 45 before topic 2.
        QCOMPARE(file.contexts(), (QList<int>{2, 45}));
        const HelpFile::Topic *topic = file.topic(45);
        QVERIFY(topic);
        QCOMPARE(topic->title, QStringLiteral("Environment"));
        const QList<std::pair<HelpFile::Block::Kind, QString>> expected{
            {HelpFile::Block::Kind::Paragraph, QStringLiteral("Tells the program what your sign can do.")},
            {HelpFile::Block::Kind::Heading, QStringLiteral("Sign Width")},
            {HelpFile::Block::Kind::Item, QStringLiteral("16, 20 or 24 characters.")},
            {HelpFile::Block::Kind::Item, QStringLiteral("Sign has Time")},
        };
        // The sizes are compared first because at() must not be called with an index past the end.
        QCOMPARE(topic->blocks.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(topic->blocks.at(i).kind, expected.at(i).first);
            QCOMPARE(topic->blocks.at(i).text, expected.at(i).second);
        }
        // The line "@topic 2" also ends the last item of topic 45, so the text after it belongs to
        // topic 2 alone.
        QCOMPARE(file.topic(2)->blocks.size(), 1);
    }

    void contextMissing()
    {
        HelpFile file;
        QVERIFY(file.parse("@topic 2 Main window\nText.\n"));
        // An unknown context gives a null pointer, which callers must check before they use the
        // topic.
        QCOMPARE(file.topic(29), nullptr);
        QVERIFY(file.topicHtml(29).isEmpty());
    }

    void fileMissing()
    {
        QTemporaryDir dir;
        HelpFile file;
        // Gives the object a topic first, so that the failed load has something to clear.
        QVERIFY(file.parse("@topic 2 Main window\nText.\n"));
        QVERIFY(!file.load(dir.filePath(QStringLiteral("qelt.hlp"))));
        // Tells a file that could not be read from one that was read but is malformed; malformed()
        // checks the other side.
        QVERIFY(file.isReadError());
        QVERIFY(!file.errorText().isEmpty());
        QVERIFY2(file.contexts().isEmpty(), "a failed load keeps no topic of an earlier file");
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << "the file holds no topic";
        QTest::newRow("comments only") << QByteArray("# nothing\n\n") << "the file holds no topic";
        QTest::newRow("text first") << QByteArray("# ok\nStray text\n@topic 2 Main\n") << "line 2: text before the first topic";
        QTest::newRow("no number") << QByteArray("@topic Main window\n") << "line 1: a topic needs a context number and a title";
        QTest::newRow("negative") << QByteArray("@topic -2 Main\n") << "line 1: a topic needs a context number and a title";
        QTest::newRow("no title") << QByteArray("@topic 2\n") << "line 1: a topic needs a context number and a title";
        QTest::newRow("twice") << QByteArray("@topic 2 Main\nA.\n@topic 2 Again\n") << "line 3: context 2 has a topic already";
        QTest::newRow("directive") << QByteArray("@topic 2 Main\n@title X\n") << "line 2: unknown directive \"@title\"";
        // The byte E9 is an accented e in Latin-1, but in UTF-8 it starts a longer sequence, which
        // the line feed after it cannot continue.
        QTest::newRow("not UTF-8") << QByteArray("@topic 2 Caf\xe9\n") << "the file is not UTF-8 text";
    }
    void malformed()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        HelpFile file;
        QVERIFY(!file.parse(content));
        QCOMPARE(file.errorText(), error);
        QVERIFY(!file.isReadError());
        // Holds also for the row "twice", where a valid topic came before the error: a file is
        // taken whole or not at all.
        QVERIFY(file.contexts().isEmpty());
    }

    void html()
    {
        HelpFile file;
        // Topic 2 links to topic 45, which comes later in the file, so a link can be resolved only
        // once the whole file has been read.
        QVERIFY(file.parse("@topic 2 Main <window>\n"
                           "Set the width under [[45]] & the port under [[47]].\n"
                           "- one\n- two\n"
                           "After the list.\n"
                           "\n"
                           "@topic 45 Environment\nText.\n"));
        const QString html = file.topicHtml(2);
        QVERIFY2(html.contains(QStringLiteral("<h2>Main &lt;window&gt;</h2>")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("under <a href=\"help:45\">Environment</a> &amp; the port")), qPrintable(html));
        // A link to a topic that the file does not have stays as written.
        QVERIFY2(html.contains(QStringLiteral("under [[47]].")), qPrintable(html));
        // Items in a row share one list. "After the list." is not indented, so it starts a
        // paragraph instead of continuing "two".
        QVERIFY2(html.contains(QStringLiteral("<ul>\n<li>one</li>\n<li>two</li>\n</ul>\n<p>After the list.</p>")),
                 qPrintable(html));
    }

    void linkAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("context");
        QTest::newRow("topic") << "help:45" << 45;
        // 0 is a valid context, so a caller has to test for a negative result, not for zero.
        QTest::newRow("zero") << "help:0" << 0;
        QTest::newRow("web") << "https://example.org/" << -1;
        QTest::newRow("no number") << "help:x" << -1;
        // Gives the same -1 as an address that is no help link, not the -3 it names.
        QTest::newRow("negative") << "help:-3" << -1;
    }
    void linkAddresses()
    {
        QFETCH(QString, address);
        QFETCH(int, context);
        QCOMPARE(HelpFile::contextOfLink(address), context);
        if (context >= 0)
            QCOMPARE(HelpFile::contextOfLink(HelpFile::linkTo(context)), context);
    }
};

QTEST_GUILESS_MAIN(TestHelpFile)
#include "tst_helpfile.moc"
