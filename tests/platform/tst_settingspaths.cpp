/*
 * Changes HOME and XDG_CONFIG_HOME in the test's own environment and checks the path that
 * SettingsFilePath gives for a bare file name. HOME is fixed once for all rows, while each row
 * sets or unsets XDG_CONFIG_HOME just before the call. The values found at the start are put back
 * at the end.
 */
#include "platform/settingspaths.h"

#include <QtTest>

using namespace tessaly;

// Where the files opened by bare name live: the XDG config folder.
class TestSettingsPaths : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void settingsFilePath_data();
    void settingsFilePath();

private:
    QByteArray m_oldHome;
    QByteArray m_oldConfigHome;
    // An unset variable and an empty one both read as empty, so this tells cleanupTestCase()
    // whether to set it again or remove it.
    bool m_hadConfigHome = false;
};

void TestSettingsPaths::initTestCase()
{
    m_oldHome = qgetenv("HOME");
    m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", "/home/operator");
}

void TestSettingsPaths::cleanupTestCase()
{
    qputenv("HOME", m_oldHome);
    if (m_hadConfigHome)
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

void TestSettingsPaths::settingsFilePath_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QString>("path");

    QTest::newRow("XDG_CONFIG_HOME set") << true << QByteArray("/tmp/cfg") << "/tmp/cfg/tessaly/QELT2.INI";
    QTest::newRow("unset: ~/.config") << false << QByteArray() << "/home/operator/.config/tessaly/QELT2.INI";
    QTest::newRow("empty: ~/.config") << true << QByteArray("") << "/home/operator/.config/tessaly/QELT2.INI";
    // "cfg" would mean another folder for each working directory, so the result must be the same
    // as for an unset variable.
    QTest::newRow("relative: ignored") << true << QByteArray("cfg") << "/home/operator/.config/tessaly/QELT2.INI";
}

void TestSettingsPaths::settingsFilePath()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, configHome);
    QFETCH(QString, path);

    if (set)
        qputenv("XDG_CONFIG_HOME", configHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(SettingsFilePath(QStringLiteral("QELT2.INI")), path);
}

QTEST_GUILESS_MAIN(TestSettingsPaths)
#include "tst_settingspaths.moc"
