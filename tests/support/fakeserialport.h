#pragma once

#include "platform/serialport.h"

#include <QByteArray>
#include <QList>
#include <QObject>

namespace tessaly::test {

// A serial port for tests with scripted failures: it records every open and
// every byte written, lets a test fail the next open, stall the output or
// lose the port part way, and hands the program bytes "from the line".
// Bytes written leave the output queue at once unless the output is stalled.
// It holds no lock: a send writes on a thread of its own, so a test scripts
// the port and reads its record before the send starts or after it ends.
class FakeSerialPort : public SerialPort {
public:
    struct Opening {
        int comNumber;
        int baud;
        StopBits stopBits;
    };
    // What a stalled port takes before write() takes nothing more.
    static constexpr qint64 kQueueCapacity = 4096;

    bool open(int comNumber, int baud, StopBits stopBits) override;
    bool isOpen() const override { return m_open; }
    qint64 write(const char *data, qint64 size) override;
    qint64 bytesQueued() const override;
    qint64 bytesAvailable() const override;
    qint64 read(char *data, qint64 size) override;
    void setDataArrivedHandler(std::function<void()> handler) override { m_dataArrived = std::move(handler); }
    void close() override;
    QString errorText() const override { return m_error; }

    // The next open fails, with reason as its errorText().
    void failNextOpen(const QString &reason) { m_openFailure = reason; }
    // While stalled, bytes written stay queued (up to kQueueCapacity);
    // ending the stall lets them leave.
    void stallOutput(bool stalled);
    // The port is lost once bytes more bytes have been written: from then on
    // write, bytesQueued and read give -1 with reason as errorText().
    void loseAfter(qint64 bytes, const QString &reason = QStringLiteral("The serial port was lost."));
    // Bytes arriving from the line: readable at once, and the handler is
    // told from the event loop, as a real port does.
    void receive(const QByteArray &bytes);

    QList<Opening> openings;   // every successful open, in order
    QByteArray written;        // every byte the port took, over all openings
    int closes = 0;            // closes of an open port

private:
    bool lost() const { return m_loseAfter == 0; }

    bool m_open = false;
    bool m_stalled = false;
    qint64 m_queued = 0;
    qint64 m_loseAfter = -1;
    QString m_loseReason;
    QString m_openFailure;
    mutable QString m_error;
    QByteArray m_input;
    std::function<void()> m_dataArrived;
    QObject m_context;   // ends pending notifications with the port
};

} // namespace tessaly::test
