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
    if (settings.CommPort < kFirstComPort || settings.CommPort > kIPAddressList)
        settings.CommPort = kFirstComPort;
    settings.CommBaud = std::clamp<std::int32_t>(settings.CommBaud, 0, std::int32_t(BaudRates.size()) - 1);
}

} // namespace tessaly
