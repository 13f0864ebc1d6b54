#pragma once

#include <QString>
#include <QtGlobal>

namespace tessaly {

// A serial line to the signs: 8 data bits, no parity, no flow control, at a
// given rate and number of stop bits. The real one is TtySerialPort; tests use
// it on pseudo-terminals.
class SerialPort {
public:
    enum class StopBits { One, Two };

    virtual ~SerialPort() = default;

    // COMn by number (1 = COM1). False when the port cannot be opened: see errorText().
    virtual bool open(int comNumber, int baud, StopBits stopBits) = 0;
    virtual bool isOpen() const = 0;
    // Hands over as many bytes as the port takes now without blocking and
    // returns how many; -1 when the port is lost (errorText() says why).
    virtual qint64 write(const char *data, qint64 size) = 0;
    // Bytes written that have not yet left the output queue; -1 when the port is lost.
    virtual qint64 bytesQueued() const = 0;
    // Closes the port; bytes still queued are discarded.
    virtual void close() = 0;
    virtual QString errorText() const = 0;
};

} // namespace tessaly
