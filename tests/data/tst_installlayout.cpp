// The installation: "cmake --install" into a fresh prefix gives the program a
// folder of its own with its data files beside it, a relative link to it in
// bin/, the desktop entry and the icons in the XDG places; and a program
// started through such a link looks for its help file in its own folder.
#include "platform/ui/helpviewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Run with this argument, the test program prints where it would look for the
// program's help file and ends.
const char *const kPrintHelpPath = "--print-help-file-path";

QByteArray readLink(const QString &path)
{
    char target[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return length < 0 ? QByteArray() : QByteArray(target, length);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestInstallLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(TESSALY_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(TESSALY_BUILD_DIR), QStringLiteral("--prefix"),
                       m_prefix.path()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAll().constData());
    }

    void installedFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sameAs");   // the build's file it must equal, if any
        const QString bin = QStringLiteral(TESSALY_BIN_DIR "/");
        QTest::newRow("program") << "lib/tessaly/tessaly" << QString();
        QTest::newRow("Normal.bmp") << "lib/tessaly/Normal.bmp" << bin + "Normal.bmp";
        QTest::newRow("Wide.bmp") << "lib/tessaly/Wide.bmp" << bin + "Wide.bmp";
        QTest::newRow("qelt.hlp") << "lib/tessaly/qelt.hlp" << bin + "qelt.hlp";
        QTest::newRow("desktop entry") << "share/applications/tessaly.desktop"
                                       << QStringLiteral(TESSALY_SOURCE_DIR "/data/tessaly.desktop");
        QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/tessaly.svg" << QString();
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            QTest::newRow(qPrintable(QStringLiteral("icon %1").arg(size)))
                << QStringLiteral("share/icons/hicolor/%1x%1/apps/tessaly.png").arg(size) << QString();
        }
    }
    void installedFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, sameAs);
        const QFileInfo installed(m_prefix.filePath(path));
        QVERIFY2(installed.isFile(), qPrintable(path));
        QVERIFY(installed.size() > 0);
        if (!sameAs.isEmpty())
            QCOMPARE(fileBytes(installed.filePath()), fileBytes(sameAs));
        if (path.endsWith(QLatin1String(".png"))) {
            const int size = path.section(QLatin1Char('/'), 3, 3).section(QLatin1Char('x'), 0, 0).toInt();
            QCOMPARE(QImage(installed.filePath()).size(), QSize(size, size));
        }
    }

    void programIsExecutable()
    {
        QVERIFY(QFileInfo(m_prefix.filePath(QStringLiteral("lib/tessaly/tessaly"))).isExecutable());
    }

    // A relative link, so the installed tree can be moved (or staged with DESTDIR).
    void linkInBin()
    {
        const QString link = m_prefix.filePath(QStringLiteral("bin/tessaly"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readLink(link), QByteArray("../lib/tessaly/tessaly"));
        QCOMPARE(QFileInfo(link).canonicalFilePath(),
                 QFileInfo(m_prefix.filePath(QStringLiteral("lib/tessaly/tessaly"))).canonicalFilePath());
    }

    void helpFileFoundThroughALink()
    {
        QTemporaryDir linkDir;
        const QString link = linkDir.filePath(QStringLiteral("tessaly"));
        QVERIFY(QFile::link(QCoreApplication::applicationFilePath(), link));
        QProcess probe;
        probe.start(link, {QLatin1String(kPrintHelpPath)});
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed(),
                 QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qelt.hlp")));
    }

private:
    QTemporaryDir m_prefix;
};

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], kPrintHelpPath) == 0) {
        QCoreApplication app(argc, argv);
        tessaly::SetHelpFile(QStringLiteral("qelt.hlp"));
        std::printf("%s\n", qPrintable(tessaly::HelpFilePath()));
        return 0;
    }
    QGuiApplication app(argc, argv);
    TestInstallLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_installlayout.moc"
