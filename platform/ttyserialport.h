#pragma once

#include "platform/seriallock.h"
#include "platform/serialport.h"

#include <memory>

class QSocketNotifier;

namespace tessaly {

// A serial port on a Linux terminal device (termios), found through
// SerialDevicePath. It holds an exclusive lock (flock) on the device while
// open, so a second open of the same port, in this program or another, fails
// as busy; a device that another program holds in exclusive mode, or whose
// lock file names a running process, is busy too. While open it also writes
// the device's lock file (SerialLock) where it may, for the programs that
// look for that.
class TtySerialPort : public SerialPort {
public:
    TtySerialPort();
    ~TtySerialPort() override;
    TtySerialPort(const TtySerialPort &) = delete;
    TtySerialPort &operator=(const TtySerialPort &) = delete;

    bool open(int comNumber, int baud, StopBits stopBits) override;
    bool isOpen() const override { return m_fd >= 0; }
    qint64 write(const char *data, qint64 size) override;
    qint64 bytesQueued() const override;
    qint64 bytesAvailable() const override;
    qint64 read(char *data, qint64 size) override;
    void setDataArrivedHandler(std::function<void()> handler) override;
    void close() override;
    QString errorText() const override { return m_error; }

private:
    bool fail(const QString &text);
    QString busyText() const;
    QString lostText(int error) const;
    // Watches the device for input while it is open and a handler is set.
    void watchInput();
    void inputArrived();
    // Gives up the device without touching its output queue.
    void release();

    int m_fd = -1;
    bool m_setExclusive = false;   // this port put the device in exclusive mode
    SerialLock m_lock;
    std::function<void()> m_dataArrived;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QSocketNotifier> m_retiredNotifier;
    bool m_notifying = false;
    QString m_path;
    QString m_name;
    mutable QString m_error;
};

} // namespace tessaly
