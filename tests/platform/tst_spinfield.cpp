/*
 * Checks which number a SpinField makes of a text, first through the plain function
 * SpinFieldReading, then through keys, the clipboard and focus changes in a dialog. FieldDialog
 * ties the two together: its OK button reads the first field and notes both the number and the
 * text shown, so a test can compare what was sent with what the operator saw. Tests that send keys
 * call show() first, which activates the window and selects the whole text, so that the first key
 * replaces the starting value.
 */
#include "platform/ui/spinfield.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

using namespace tessaly;

namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// The text entry inside a field, where the operator types.
QLineEdit *entry(const SpinField *field)
{
    // Finds the entry by its type, which works as long as the field has just one QLineEdit below
    // it.
    return field->findChild<QLineEdit *>();
}

// A dialog with two fields and a default OK button that reads the first
// field as a command does, noting what the field showed when it did.
struct FieldDialog {
    FieldDialog(int minimum, int maximum, int initial)
    {
        field = new SpinField(&dialog);
        // A spin box limits setValue() to the range it has at that moment, so the range must come
        // first.
        field->setRange(minimum, maximum);
        field->setValue(initial);
        next = new SpinField(&dialog);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(next);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, [this] {
            sent = field->read();
            // Taken after read(), which may correct the text; taken before, it would be the text
            // as typed.
            shownWhenSent = entry(field)->text();
            dialog.accept();
        });
    }

    // Gives false when the window does not become active in time; keys and focus would then prove
    // nothing, so callers verify the result.
    bool show()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowActive(&dialog))
            return false;
        field->setFocus();
        field->selectAll();
        return true;
    }

    QDialog dialog;
    SpinField *field = nullptr;
    SpinField *next = nullptr;
    QPushButton *ok = nullptr;
    // -1 means that OK has not been pressed; no test expects it as a value sent.
    int sent = -1;
    QString shownWhenSent;
};

} // namespace

class TestSpinField : public QObject {
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void typedTextIsSentAsShown_data();
    void typedTextIsSentAsShown();
    void pastedTextIsSentAsShown_data();
    void pastedTextIsSentAsShown();
    void leavingTheFieldCorrectsIt_data();
    void leavingTheFieldCorrectsIt();
    void readingWithoutShowingCorrectsTheText();
    void pauseLikeRuleAndReturnThatOnlyCorrects();
};

void TestSpinField::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("blank");
    QTest::addColumn<int>("value");
    QTest::newRow("a number in range") << "42" << 0 << 99 << 0 << 42;
    QTest::newRow("leading zeros") << "007" << 0 << 99 << 0 << 7;
    QTest::newRow("blanks around it") << " 12 " << 0 << 99 << 0 << 12;
    QTest::newRow("empty: the blank value") << "" << 10 << 50 << 10 << 10;
    QTest::newRow("below the minimum") << "2" << 10 << 50 << 10 << 10;
    QTest::newRow("above the maximum") << "150" << 0 << 99 << 0 << 99;
    // The 4 is not picked out: a text that is not wholly a number gives the blank value, here 0.
    QTest::newRow("letters are no number") << "4x" << 0 << 99 << 0 << 0;
    // The blank value 0 is far from this minimum, so the row shows that the blank value is used
    // and not the lower end of the range.
    QTest::newRow("a lone minus sign is no number") << "-" << kIntMin << kIntMax << 0 << 0;
    QTest::newRow("negative within the range") << "-12" << kIntMin << kIntMax << 0 << -12;
    QTest::newRow("negative below a zero minimum") << "-12" << 0 << 99 << 0 << 0;
    // Too many digits do not count as "no number", which would give 0; the result is the end of
    // the range on the number's side.
    QTest::newRow("too long for an int") << "99999999999999" << kIntMin << kIntMax << 0 << kIntMax;
    QTest::newRow("too long for an int, negative") << "-99999999999999" << kIntMin << kIntMax << 0 << kIntMin;
}

void TestSpinField::reading()
{
    QFETCH(QString, text);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, blank);
    QFETCH(int, value);
    QCOMPARE(SpinFieldReading(text, minimum, maximum, blank), value);
}

void TestSpinField::typedTextIsSentAsShown_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("typed"); // over the whole text; "<" is Backspace
    QTest::addColumn<QString>("shownWhileTyping");
    QTest::addColumn<int>("sent");
    QTest::newRow("emptied address: the minimum, not the last value") << 0 << 99 << "<" << "" << 0;
    QTest::newRow("2 in the width: 10, not the last value") << 10 << 50 << "2" << "2" << 10;
    QTest::newRow("above the width") << 10 << 50 << "77" << "77" << 50;
    QTest::newRow("in range") << 10 << 50 << "24" << "24" << 24;
    // 99 has two digits, so the third key does nothing and 15 stays, which is in range.
    QTest::newRow("a digit more than the maximum has is refused") << 0 << 99 << "150" << "15" << 15;
    // 255 has three digits, so 300 can be typed in full and is brought down to 255 only on Return.
    QTest::newRow("three digits of a 0..255 field") << 0 << 255 << "300" << "300" << 255;
    QTest::newRow("one digit of a 0..3 field") << 0 << 3 << "7" << "7" << 3;
    QTest::newRow("letters are refused") << 0 << 99 << "x5" << "5" << 5;
    QTest::newRow("leading zero") << 0 << 99 << "05" << "05" << 5;
    QTest::newRow("negative where the range has them") << -50 << 50 << "-7" << "-7" << -7;
    // The minus sign does not use up one of the two digits that 50 allows.
    QTest::newRow("below a negative minimum") << -50 << 50 << "-70" << "-70" << -50;
    QTest::newRow("a lone minus sign: the minimum") << -50 << 50 << "-" << "-" << -50;
    QTest::newRow("a minus sign where the range has none is refused") << 0 << 99 << "-5" << "5" << 5;
}

// Return in the field presses the dialog's default button, which sends the
// value the field then shows: the typed text corrected to its reading.
void TestSpinField::typedTextIsSentAsShown()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, typed);
    QFETCH(QString, shownWhileTyping);
    QFETCH(int, sent);
    // The starting value shows up a fall back on the last value: the emptied 0..99 field starts at
    // 99 and must send 0, and "2" in 10..50 starts at 50 and must send 10.
    FieldDialog d(minimum, maximum, maximum == 99 ? 99 : 50);
    QVERIFY(d.show());
    for (const QChar key : typed) {
        if (key == QLatin1Char('<'))
            QTest::keyClick(d.field, Qt::Key_Backspace);
        else
            QTest::keyClick(d.field, key.toLatin1());
    }
    // Checked before Return, as a text out of range must stay as typed until then: a 2 on the way
    // to 24 is still below the minimum of 10.
    QCOMPARE(entry(d.field)->text(), shownWhileTyping);
    QTest::keyClick(d.field, Qt::Key_Return);
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(d.sent, sent);
    QCOMPARE(d.shownWhenSent, QString::number(sent));
}

void TestSpinField::pastedTextIsSentAsShown_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("sent");
    QTest::newRow("a number") << "42" << "42" << 42;
    // 150 has as many digits as 120, so the paste is taken as it stands and Return corrects it to
    // 120.
    QTest::newRow("above the maximum, within its digits") << "150" << "150" << 120;
    // A refused paste leaves even the selected text in place, so the starting 77 is still shown
    // and sent.
    QTest::newRow("text that is no number is refused") << "4x2" << "77" << 77;
    QTest::newRow("more digits than the field takes are refused") << "1500" << "77" << 77;
    QTest::newRow("blanks are refused") << " 42" << "77" << 77;
}

// Ctrl+V over the whole text: the field takes only what it could have been
// typed into it, and sends what it then shows.
void TestSpinField::pastedTextIsSentAsShown()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    QFETCH(int, sent);
    FieldDialog d(0, 120, 77);
    QVERIFY(d.show());
    QApplication::clipboard()->setText(clipboard);
    QTest::keySequence(d.field, QKeySequence::Paste);
    QCOMPARE(entry(d.field)->text(), shown);
    QTest::keyClick(d.field, Qt::Key_Return);
    QCOMPARE(d.sent, sent);
    QCOMPARE(d.shownWhenSent, QString::number(sent));
}

void TestSpinField::leavingTheFieldCorrectsIt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownAfterwards");
    QTest::newRow("emptied") << "" << "10";
    QTest::newRow("below the minimum") << "3" << "10";
    QTest::newRow("above the maximum") << "51" << "50";
}

// Tab to the next field corrects the text there and then, before any button.
void TestSpinField::leavingTheFieldCorrectsIt()
{
    QFETCH(QString, typed);
    QFETCH(QString, shownAfterwards);
    FieldDialog d(10, 50, 24);
    QVERIFY(d.show());
    // The whole text is selected, so one Delete empties the field; in the "emptied" row nothing is
    // typed after it.
    QTest::keyClick(d.field, Qt::Key_Delete);
    QTest::keyClicks(d.field, typed);
    QTest::keyClick(d.field, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.next);
    QCOMPARE(entry(d.field)->text(), shownAfterwards);
    // The stored value must follow the text, so that code asking value() after the field was left
    // gets the same number.
    QCOMPARE(d.field->value(), shownAfterwards.toInt());
    // Return in the second field presses OK as well, which reads the first field when it no longer
    // has the focus.
    QTest::keyClick(d.next, Qt::Key_Return);
    QCOMPARE(d.sent, shownAfterwards.toInt());
}

// A caller that reads the field while it still has the focus, as a button's
// shortcut or a caller without a showing does, gets the corrected value and
// the field shows it.
void TestSpinField::readingWithoutShowingCorrectsTheText()
{
    FieldDialog d(0, 99, 99);
    entry(d.field)->setText(QString());
    QCOMPARE(d.field->value(), 99); // what a plain spin box would send
    // The empty text reads as the minimum, 0. value() has to be checked before this call, since
    // read() corrects the field.
    QCOMPARE(d.field->read(), 0);
    QCOMPARE(entry(d.field)->text(), QStringLiteral("0"));
}

void TestSpinField::pauseLikeRuleAndReturnThatOnlyCorrects()
{
    FieldDialog d(2, 60, 10);
    // The maximum, 60, has two digits; this sets the digit limit apart from the range.
    d.field->setMaxDigits(3);
    // Rounds an odd number up to the next even one: 7 becomes 8, and 8 stays.
    d.field->setValueRule([](int seconds) { return seconds % 2 == 0 ? seconds : seconds + 1; });
    d.field->setReturnOnlyCorrects(true);
    QVERIFY(d.show());
    QTest::keyClicks(d.field, QStringLiteral("7"));
    QTest::keyClick(d.field, Qt::Key_Return);
    QCOMPARE(entry(d.field)->text(), QStringLiteral("8"));
    QVERIFY(d.dialog.isVisible());
    // The first Return turned 7 into 8 and went no further: the dialog is still open and OK has
    // sent nothing.
    QCOMPARE(d.sent, -1);
    // The text is right already, so this Return has nothing to correct and goes on to the default
    // button.
    QTest::keyClick(d.field, Qt::Key_Return);
    QCOMPARE(d.sent, 8);

    // reading() works on a text passed in: 999 is cut to the maximum 60, which is even and so
    // passes the rule, and an empty text gives the minimum 2.
    QCOMPARE(d.field->reading(QStringLiteral("999")), 60);
    QCOMPARE(d.field->reading(QString()), 2);
}

QTEST_MAIN(TestSpinField)
#include "tst_spinfield.moc"
