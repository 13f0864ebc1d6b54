/*
 * Gives a test its own settings folder by pointing XDG_CONFIG_HOME at a temporary one, and puts
 * the old value back at the end. The shared state is reset after each switch of the variable,
 * never before it.
 */
#include "tests/support/testenv.h"

#include "message/qeltglob.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace tessaly::test {

TestEnv::TestEnv()
{
    // qgetenv() gives an empty array for an unset variable and for an empty one alike, so this
    // flag tells the destructor which of the two to restore.
    m_hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    ResetQeltGlob();
}

TestEnv::~TestEnv()
{
    if (m_hadConfigHome)
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
    ResetQeltGlob();
}

QString TestEnv::settingsDir() const
{
    return m_dir.path() + QStringLiteral("/tessaly");
}

QString TestEnv::settingsFile(const QString &bareName) const
{
    return settingsDir() + QLatin1Char('/') + bareName;
}

void TestEnv::writeSettingsFile(const QString &bareName, const QByteArray &content) const
{
    QDir().mkpath(settingsDir());
    QFile file(settingsFile(bareName));
    // A failed open marks the test as failed but returns from this method alone.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    file.write(content);
}

QByteArray TestEnv::readSettingsFile(const QString &bareName) const
{
    QFile file(settingsFile(bareName));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void LoadDefaultProtocol()
{
    ProtocolCodes = ProtocolDefaults;
    for (int i = 0; i < kSequenceCount; ++i)
        ProtocolSequences[std::size_t(i)] = ParseSequenceText(QLatin1String(SequenceDefaults[std::size_t(i)]));
}

} // namespace tessaly::test
