#pragma once

#include <QString>
#include <QtGlobal>

namespace tessaly {

class Clock;

// A raw TCP connection to a sign, used like a serial line: no telnet
// processing, every byte goes out as it is. It works on the user-interface
// thread while the interface is pumped; nothing in it blocks.
class TcpClient {
public:
    virtual ~TcpClient() = default;

    // Starts connecting to an IPv4 address in dotted decimal. False, with
    // errorText(), for an address that cannot be used to reach a sign.
    virtual bool open(const QString &address, quint16 port) = 0;
    // Queues bytes; they go out while the interface is pumped, once the
    // connection is up. Bytes for a connection that failed are dropped.
    virtual void write(const char *data, qint64 size) = 0;
    // Sends what is still queued and waits until the peer has acknowledged
    // every byte or has ended its side, then closes without a reset,
    // discarding what the peer sent. Every wait is bounded on the clock.
    virtual void close(Clock &clock) = 0;
    virtual QString errorText() const = 0;

    // What became of the connection opened last, known once it is closed.
    struct Delivery {
        qint64 acknowledged = 0;   // bytes written that the peer confirmed receiving
        // What went wrong, in a few lower-case words ("connection refused",
        // "no answer", "connection reset"); empty when nothing did.
        QString problem;
    };
    virtual Delivery delivery() const = 0;
};

} // namespace tessaly
