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
    // Sends what is still queued, ends the sending side, discards what the
    // peer sends and waits briefly for the peer to end too, then closes.
    // Every wait is bounded on the clock.
    virtual void close(Clock &clock) = 0;
    virtual QString errorText() const = 0;
};

} // namespace tessaly
