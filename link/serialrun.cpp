#include "link/serialrun.h"

#include "link/serialoutput.h"
#include "platform/serialport.h"

namespace tessaly {

SerialRun::SerialRun(SerialPort &port, Clock &clock)
    : m_port(port)
    , m_clock(clock)
{
}

SerialRun::Outcome SerialRun::run(const char *data, int comNumber, int baud)
{
    Outcome outcome;
    // A port that cannot be opened is the failure the caller reports in its
    // own words, with the serial layer's reason beneath them.
    if (!m_port.open(comNumber, baud, SerialPort::StopBits::Two)) {
        outcome.openFailure = m_port.errorText();
        return outcome;
    }
    outcome.opened = true;
    // Each byte leaves the output queue before the next is written.
    SerialOutput output(m_port, m_clock, comNumber, baud, SerialPort::StopBits::Two);
    if (output.send(data, data ? qint64(qstrlen(data)) : 0, 1) != SerialOutput::Result::Sent)
        outcome.failure = output.errorText();
    m_port.close();
    return outcome;
}

} // namespace tessaly
