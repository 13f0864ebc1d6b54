// The help window: one window for every request, the topic of a context or a
// message saying why there is none, links between topics, and help asked for
// from a dialog.
#include "platform/ui/helpviewer.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

using tessaly::HelpViewer;

namespace {

QList<HelpViewer *> viewers()
{
    QList<HelpViewer *> found;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *viewer = qobject_cast<HelpViewer *>(widget))
            found << viewer;
    }
    return found;
}

HelpViewer *theViewer()
{
    const QList<HelpViewer *> found = viewers();
    return found.size() == 1 ? found.first() : nullptr;
}

QString shownText()
{
    HelpViewer *viewer = theViewer();
    return viewer ? viewer->browser()->toPlainText() : QString();
}

} // namespace

class TestHelpViewer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_helpPath = m_dir.filePath(QStringLiteral("test.hlp"));
        QFile file(m_helpPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("@topic 2 Main window\nSee [[45]].\n\n@topic 45 Environment\nSign width and clock. See [[47]].\n\n"
                   "@topic 47 Communications\nPort and speed.\n");
    }

    void showsTopic()
    {
        tessaly::SetHelpFile(m_helpPath);
        tessaly::ShowHelpContext(nullptr, 45);
        HelpViewer *viewer = theViewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QVERIFY(!viewer->isModal());
        QCOMPARE(viewer->shownContext(), 45);
        QVERIFY2(shownText().contains(QStringLiteral("Sign width and clock.")), qPrintable(shownText()));
    }

    void reusesTheWindow()
    {
        tessaly::SetHelpFile(m_helpPath);
        tessaly::ShowHelpContext(nullptr, 2);
        tessaly::ShowHelpContext(nullptr, 45);
        QCOMPARE(viewers().size(), 1);
        QCOMPARE(theViewer()->shownContext(), 45);
    }

    void followsLinks()
    {
        tessaly::SetHelpFile(m_helpPath);
        tessaly::ShowHelpContext(nullptr, 2);
        HelpViewer *viewer = theViewer();
        QVERIFY(viewer);
        emit viewer->browser()->anchorClicked(QUrl(QStringLiteral("help:45")));
        QCOMPARE(viewer->shownContext(), 45);
        // Addresses that are no topic of ours change nothing.
        emit viewer->browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
        QCOMPARE(viewer->shownContext(), 45);
    }

    // Back returns along the links followed, one at a time, and has nowhere
    // to go before a link is followed or after the program asks for a topic.
    void backReturnsAlongTheLinks()
    {
        tessaly::SetHelpFile(m_helpPath);
        tessaly::ShowHelpContext(nullptr, 2);
        HelpViewer *viewer = theViewer();
        QVERIFY(viewer);
        QPushButton *back = viewer->backButton();
        QVERIFY(!back->isEnabled());
        emit viewer->browser()->anchorClicked(QUrl(QStringLiteral("help:45")));
        emit viewer->browser()->anchorClicked(QUrl(QStringLiteral("help:47")));
        QVERIFY(back->isEnabled());
        back->click();
        QCOMPARE(viewer->shownContext(), 45);
        QVERIFY2(shownText().contains(QStringLiteral("Sign width and clock")), qPrintable(shownText()));
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        QTest::keyClick(viewer->browser(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(viewer->shownContext(), 2);
        QVERIFY(!back->isEnabled());
        back->click();
        QCOMPARE(viewer->shownContext(), 2);

        emit viewer->browser()->anchorClicked(QUrl(QStringLiteral("help:45")));
        tessaly::ShowHelpContext(nullptr, 47);
        QVERIFY(!back->isEnabled());
    }

    void saysWhy_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");   // null: no such file
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown context") << "known.hlp" << QByteArray("@topic 2 Main\nText.\n") << 99
                                         << "has no topic for context 99.";
        QTest::newRow("missing file") << "missing.hlp" << QByteArray() << 2 << "cannot be opened";
        QTest::newRow("malformed file") << "broken.hlp" << QByteArray("Text first\n@topic 2 Main\n") << 2
                                        << "is not valid: line 1: text before the first topic.";
    }
    void saysWhy()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(int, context);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(fileName);
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        tessaly::SetHelpFile(path);
        tessaly::ShowHelpContext(nullptr, context);
        HelpViewer *viewer = theViewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->shownContext(), -1);
        QVERIFY2(shownText().contains(message), qPrintable(shownText()));
        QVERIFY2(shownText().contains(path), qPrintable(shownText()));
    }

    // The program names its help file without a folder: it is the one beside
    // the program, where the build puts the help file the program ships.
    void bareNameBesideTheProgram()
    {
        tessaly::SetHelpFile(QStringLiteral("qelt.hlp"));
        QCOMPARE(tessaly::HelpFilePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/qelt.hlp"));
        tessaly::ShowHelpContext(nullptr, 2);
        QCOMPARE(theViewer()->shownContext(), 2);
    }

    // Help asked for from a modal dialog is a window of that dialog's, and a
    // dialog that goes away does not take the help with it for good.
    void fromADialog()
    {
        tessaly::SetHelpFile(m_helpPath);
        auto *dialog = new QDialog;
        dialog->setModal(true);
        dialog->show();
        tessaly::ShowHelpContext(dialog, 45);
        HelpViewer *viewer = theViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->parentWidget(), dialog);
        QVERIFY(viewer->isVisible());
        delete dialog;
        QCOMPARE(viewers().size(), 0);
        tessaly::ShowHelpContext(nullptr, 2);
        QVERIFY(theViewer());
        QCOMPARE(theViewer()->shownContext(), 2);
    }

private:
    QTemporaryDir m_dir;
    QString m_helpPath;
};

QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
