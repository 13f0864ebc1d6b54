/*
 * Sends a block of bytes through a PacedSerialWriter while the calling thread keeps handling
 * events. The constructor fixes the time per byte from the baud rate and stop bits; send starts
 * the writer with it, then alternates between checking progress and pumping the clock until the
 * writer finishes or stalls. The port has to be open beforehand and is left open for the caller to
 * close.
 */
#include "link/serialoutput.h"

#include "platform/clock.h"
#include "platform/pacedserialwriter.h"

#include <algorithm>

namespace tessaly {

namespace {

constexpr qint64 kShortestStepMs = 1;
constexpr qint64 kLongestStepMs = 20;

} // namespace

SerialOutput::SerialOutput(SerialPort &port, Clock &clock, int comNumber, int baud, SerialPort::StopBits stopBits)
    : m_port(port)
    , m_clock(clock)
    , m_comNumber(comNumber)
    , m_byteTime(ByteTime(baud, stopBits))
{
}

std::chrono::nanoseconds SerialOutput::ByteTime(int baud, SerialPort::StopBits stopBits)
{
    // At 9600 baud with two stop bits a byte is 11 bits, which gives 1145833 nanoseconds. A rate
    // of zero or less counts as 1, so the division stays defined.
    const qint64 bits = 1 + 8 + (stopBits == SerialPort::StopBits::Two ? 2 : 1);
    return std::chrono::nanoseconds(bits * 1000000000 / std::max(baud, 1));
}

SerialOutput::Result SerialOutput::send(const char *data, qint64 size, qint64 bytesPerWrite)
{
    m_error.clear();
    PacedSerialWriter writer(m_port, m_byteTime);
    if (!writer.start(data, size, bytesPerWrite)) {
        m_error = QStringLiteral("Serial port COM%1 could not be written: the system could not start "
                                 "the thread that writes it.")
                      .arg(m_comNumber);
        return Result::Lost;
    }
    // Pumped once before the loop, because a writer that has already finished would skip the loop
    // and leave pending events unhandled.
    m_clock.pumpFor(0);
    quint64 progress = writer.progress();
    qint64 lastProgress = m_clock.msecs();
    while (!writer.isFinished()) {
        if (writer.progress() != progress) {
            progress = writer.progress();
            lastProgress = m_clock.msecs();
        }
        // The limit counts from the last change in progress, not from the start, so a long
        // transmission may take far more than 30 seconds.
        if (m_clock.msecs() - lastProgress >= kStallLimitMs) {
            writer.stop();
            m_error = QStringLiteral("The output of serial port COM%1 made no progress for %2 seconds; "
                                     "sending was stopped.")
                          .arg(m_comNumber)
                          .arg(kStallLimitMs / 1000);
            return Result::Stalled;
        }
        // Short steps near the end, so the run ends soon after its last byte.
        const qint64 leftMs = (size - writer.bytesWritten()) * m_byteTime.count() / 1000000;
        // At that rate 500 bytes left would be 572 ms and are cut to 20, 3 bytes left give 3 ms,
        // and none left still waits 1 ms.
        m_clock.pumpFor(std::clamp(leftMs, kShortestStepMs, kLongestStepMs));
    }
    writer.stop();
    if (writer.isLost()) {
        m_error = m_port.errorText();
        return Result::Lost;
    }
    return Result::Sent;
}

} // namespace tessaly
