#include "link/serialoutput.h"

#include "platform/clock.h"
#include "platform/serialport.h"

#include <algorithm>

namespace tessaly {

namespace {

// Start bit, 8 data bits and up to 2 stop bits.
constexpr qint64 kBitsPerByte = 11;
constexpr qint64 kShortestStepMs = 1;
constexpr qint64 kLongestStepMs = 20;

} // namespace

SerialOutput::SerialOutput(SerialPort &port, Clock &clock, int comNumber, int baud)
    : m_port(port)
    , m_clock(clock)
    , m_comNumber(comNumber)
    , m_byteMicros(kBitsPerByte * 1000000 / std::max(baud, 1))
{
}

qint64 SerialOutput::waitStepMs(qint64 queued, bool pending) const
{
    if (pending)
        return kLongestStepMs;
    return std::clamp<qint64>(queued * m_byteMicros / 1000, kShortestStepMs, kLongestStepMs);
}

SerialOutput::Result SerialOutput::send(const char *data, qint64 size)
{
    m_error.clear();
    qint64 done = 0;
    qint64 lastQueued = -1;
    qint64 lastProgress = m_clock.msecs();
    bool pumped = false;
    for (;;) {
        if (done < size) {
            const qint64 written = m_port.write(data + done, size - done);
            if (written < 0) {
                m_error = m_port.errorText();
                return Result::Lost;
            }
            if (written > 0) {
                done += written;
                lastProgress = m_clock.msecs();
            }
        }
        if (!pumped) {
            m_clock.pumpFor(0);
            pumped = true;
        }
        const qint64 queued = m_port.bytesQueued();
        if (queued < 0) {
            m_error = m_port.errorText();
            return Result::Lost;
        }
        if (done == size && queued == 0)
            return Result::Sent;
        if (lastQueued >= 0 && queued < lastQueued)
            lastProgress = m_clock.msecs();
        lastQueued = queued;
        if (m_clock.msecs() - lastProgress >= kStallLimitMs) {
            m_error = QStringLiteral("The output of serial port COM%1 made no progress for %2 seconds; "
                                     "sending was stopped.")
                          .arg(m_comNumber)
                          .arg(kStallLimitMs / 1000);
            return Result::Stalled;
        }
        m_clock.pumpFor(waitStepMs(queued, done < size));
    }
}

} // namespace tessaly
