#include "message/commsettings.h"

#include <algorithm>

namespace tessaly {

std::uint16_t BaudRateOf(std::int32_t commBaud)
{
    const std::int32_t index = std::clamp<std::int32_t>(commBaud, 0, std::int32_t(BaudRates.size()) - 1);
    return BaudRates[std::size_t(index)];
}

void ClampCommSettings(TCommSettings &settings)
{
    // A port number above the IP list is kept: it names a serial port, which
    // the ports file can map to a device.
    if (settings.CommPort < kFirstComPort)
        settings.CommPort = kFirstComPort;
    settings.CommBaud = std::clamp<std::int32_t>(settings.CommBaud, 0, std::int32_t(BaudRates.size()) - 1);
}

} // namespace tessaly
