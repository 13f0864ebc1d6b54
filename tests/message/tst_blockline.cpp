#include "message/qeltglob.h"
#include <QtTest>
using namespace tessaly;
class TestBlockLine : public QObject { Q_OBJECT
private slots:
    void smoke() { ParseBlockLine("Scroll \\HELLO\\."); QCOMPARE(int(CurrentBlock.Mode), 0); }
};
QTEST_GUILESS_MAIN(TestBlockLine)
#include "tst_blockline.moc"
