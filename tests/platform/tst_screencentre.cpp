#include "platform/ui/screencentre.h"

#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QtTest>

using namespace tessaly;

namespace {

// A dialog centred on the screen at each showing, with a label that can
// make its layout grow; fixed in size as its layout makes it, or resizable.
// textAsShown, when set, is put in the label as the dialog shows, after it
// was centred (as a dialog fills its controls on activation).
class CentredDialog : public QDialog {
public:
    explicit CentredDialog(bool fixed)
    {
        label = new QLabel(QStringLiteral("Short"), this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(label);
        if (fixed)
            layout->setSizeConstraint(QLayout::SetFixedSize);
    }

    QPoint offCentre() const
    {
        return frameGeometry().center() - screen()->availableGeometry().center();
    }

    QLabel *label = nullptr;
    QString textAsShown;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        if (!event->spontaneous())
            CentreOnScreen(this);
        if (!textAsShown.isNull())
            label->setText(textAsShown);
    }
};

} // namespace

class TestScreenCentre : public QObject {
    Q_OBJECT
private slots:
    void centredAtEveryShowing();
    void fixedSizeThatGrowsAsItShowsStaysCentred();
    void resizedByTheOperatorKeepsItsPlace();
};

void TestScreenCentre::centredAtEveryShowing()
{
    CentredDialog dialog(true);
    QList<QRect> shown;
    for (int showing = 0; showing < 2; ++showing) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY2(dialog.offCentre().manhattanLength() <= 1, qPrintable(QString::number(dialog.offCentre().x())));
        shown << dialog.frameGeometry();
        dialog.hide();
    }
    QCOMPARE(shown.at(0), shown.at(1));
}

// The layout takes its final size only after the dialog was centred, as
// the showing opens: the dialog is centred on that size. A later change of
// size, after something the operator did, leaves it where it is.
void TestScreenCentre::fixedSizeThatGrowsAsItShowsStaysCentred()
{
    CentredDialog dialog(true);
    dialog.textAsShown = QStringLiteral("A much longer text\nover\nfour lines");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(dialog.label->size(), dialog.label->sizeHint());
    QVERIFY2(dialog.offCentre().manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(dialog.offCentre().x()).arg(dialog.offCentre().y())));
    const QPoint topLeft = dialog.geometry().topLeft();

    dialog.label->setText(QStringLiteral("Short"));

    QTRY_COMPARE(dialog.label->size(), dialog.label->sizeHint());
    QCOMPARE(dialog.geometry().topLeft(), topLeft);
}

void TestScreenCentre::resizedByTheOperatorKeepsItsPlace()
{
    CentredDialog dialog(false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint topLeft = dialog.geometry().topLeft();

    const QSize resized = dialog.size() + QSize(120, 80);

    dialog.resize(resized);

    QTRY_COMPARE(dialog.size(), resized);
    QCOMPARE(dialog.geometry().topLeft(), topLeft);
}

QTEST_MAIN(TestScreenCentre)
#include "tst_screencentre.moc"
