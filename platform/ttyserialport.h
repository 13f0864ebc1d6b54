#pragma once

#include "platform/serialport.h"

namespace tessaly {

// A serial port on a Linux terminal device (termios), found through
// SerialDevicePath. It holds an exclusive lock on the device while open, so
// a second open of the same port, in this program or another, fails as busy.
class TtySerialPort : public SerialPort {
public:
    TtySerialPort() = default;
    ~TtySerialPort() override;
    TtySerialPort(const TtySerialPort &) = delete;
    TtySerialPort &operator=(const TtySerialPort &) = delete;

    bool open(int comNumber, int baud, StopBits stopBits) override;
    bool isOpen() const override { return m_fd >= 0; }
    qint64 write(const char *data, qint64 size) override;
    qint64 bytesQueued() const override;
    void close() override;
    QString errorText() const override { return m_error; }


private:
    bool fail(const QString &text);
    // Gives up the device without touching its output queue.
    void release();

    int m_fd = -1;
    QString m_path;
    QString m_name;
    mutable QString m_error;
};

} // namespace tessaly
