#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tessaly::test {

// Points the settings folder ($XDG_CONFIG_HOME) at a fresh temporary folder
// for the life of the object and resets the shared state, so each test starts
// as a first run on a new machine.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();

    QString configHome() const { return m_dir.path(); }
    // The program's settings folder inside it ($XDG_CONFIG_HOME/tessaly).
    QString settingsDir() const;
    QString settingsFile(const QString &bareName) const;

    // Writes a settings file (bare name) with the given bytes, creating the folder.
    void writeSettingsFile(const QString &bareName, const QByteArray &content) const;
    QByteArray readSettingsFile(const QString &bareName) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfigHome;
    bool m_hadConfigHome = false;
};

// Sets the protocol codes and sequences to their defaults, as a load without a file does.
void LoadDefaultProtocol();

} // namespace tessaly::test
