#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <optional>
#include <termios.h>
#include <thread>

namespace tessaly::test {

class TestEnv;

// A pseudo-terminal standing in for a serial line: the program opens its
// slave side by path (mapped to a COM port in "ports.ini"); the test reads
// the master side on a thread of its own and keeps a slave descriptor open
// to read the line settings the program chose.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool isValid() const { return m_master >= 0; }
    QString slavePath() const { return m_slavePath; }

    // Maps COMn to this terminal in the settings folder of env, and puts the
    // serial lock files in a folder of env (KeepLocksIn), never in the machine's.
    void mapAs(const TestEnv &env, int comNumber) const;
    static QString LockDirOf(const TestEnv &env);
    // Makes LockDirOf(env) the folder of the serial lock files, for a line
    // that is mapped to a COM port by other means than mapAs.
    static void KeepLocksIn(const TestEnv &env);

    // Reads the master side on a thread until stopReading(). After
    // closeAfterBytes bytes (when not negative) the master side is closed:
    // the line vanishes under the program.
    void startReading(qint64 closeAfterBytes = -1);
    // Stops the reader and returns everything read.
    QByteArray stopReading();
    // Another program's exclusive mode on the line, set and read on the
    // test's own descriptor.
    bool setExclusive(bool exclusive) const;
    bool isExclusive() const;
    // Bytes from the sign: written on the master side, for the program to read.
    bool sendFromLine(const QByteArray &bytes);
    // Bytes the program wrote that nobody has read from the master side yet.
    qint64 unreadBytes() const;
    // What the reader has read so far.
    QByteArray received() const;
    // The line settings seen at the first byte read (the program held the port then).
    std::optional<termios> settingsAtFirstByte() const;

    // The line settings now, read on the test's own slave descriptor.
    termios currentSettings() const;
    // Sets the line, on the test's own descriptor, to settings wrong for
    // sign data: 50 baud, the other number of stop bits than expected,
    // hardware and software flow control and output processing; so a test
    // sees each setting the program made. (7 data bits and parity are asked
    // too, but a pseudo-terminal always stays at 8 data bits without parity.)
    // False when the terminal did not take them.
    bool presetWrongSettings(bool twoStopBitsExpected) const;
    // How settings differ from those of sign data at speed: the rate both
    // ways, 8 data bits, no parity, the stop bits, no flow control, raw
    // output. Empty when they match.
    static QStringList lineSettingFaults(const termios &settings, speed_t speed, bool twoStopBits);
    // Closes the master side: the line vanishes under the program. A running
    // reader stops first.
    void closeMaster();

private:
    void readLoop(qint64 closeAfterBytes);

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    std::thread m_reader;
    std::atomic<bool> m_stop {false};
    mutable std::mutex m_mutex;
    QByteArray m_received;
    std::optional<termios> m_firstByteSettings;
};

} // namespace tessaly::test
