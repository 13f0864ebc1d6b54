#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace tessaly {

// A serial line to the signs: 8 data bits, no parity, no flow control, at a
// given rate and number of stop bits. The real one is TtySerialPort; tests use
// it on pseudo-terminals, or FakeSerialPort.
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
    // Received bytes waiting to be read; -1 when the port is lost.
    virtual qint64 bytesAvailable() const = 0;
    // Takes up to size received bytes without blocking and returns how many
    // (0 when none wait); -1 when the port is lost (errorText() says why).
    virtual qint64 read(char *data, qint64 size) = 0;
    // While the port is open, handler runs from the event loop of the thread
    // that opened it whenever received bytes wait to be read or the port is
    // lost; nothing polls. It stays set across open and close; an empty
    // handler ends the notifications.
    virtual void setDataArrivedHandler(std::function<void()> handler) = 0;
    // Closes the port; bytes still queued are discarded.
    virtual void close() = 0;
    virtual QString errorText() const = 0;
};

} // namespace tessaly
