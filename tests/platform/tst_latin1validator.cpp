/*
 * Inserts text into a line edit that has a Latin1Validator and checks that the text is kept whole
 * or refused whole, never cut down to the characters that fit.
 */
#include "platform/ui/latin1validator.h"

#include <QLineEdit>
#include <QTest>

using namespace tessaly;

class TestLatin1Validator : public QObject {
    Q_OBJECT
private slots:
    void pastedText_data();
    void pastedText();
};

void TestLatin1Validator::pastedText_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain text") << QStringLiteral("AB 12") << QStringLiteral("AB 12");
    QTest::newRow("the top of Latin-1") << QStringLiteral("\u00e9\u00ff") << QStringLiteral("\u00e9\u00ff");
    QTest::newRow("a control character other than zero") << QStringLiteral("A\u0001B") << QStringLiteral("A\u0001B");
    QTest::newRow("no 8-bit code") << QStringLiteral("A\u20acB") << QString();
    // The length 3 is needed: without it the string would end at the zero and hold only "A".
    QTest::newRow("a zero, which would end the frame") << QString::fromLatin1("A\0B", 3) << QString();
}

// What a paste into an entry with the validator leaves in it.
void TestLatin1Validator::pastedText()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QLineEdit edit;
    // QLineEdit does not take ownership of a validator; the parent given here deletes it.
    edit.setValidator(new Latin1Validator(&edit));
    edit.insert(pasted);
    QCOMPARE(edit.text(), kept);
}

QTEST_MAIN(TestLatin1Validator)
#include "tst_latin1validator.moc"
