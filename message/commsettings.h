#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace tessaly {

// Where sign data goes: COM1 to COM8, the network printers or the IP address list.
inline constexpr std::int32_t kFirstComPort = 1;
inline constexpr std::int32_t kLastComPort = 8;
inline constexpr std::int32_t kNetworkPrinters = 9;
inline constexpr std::int32_t kIPAddressList = 10;
inline constexpr int kCommIPLength = 40;

struct TCommSettings {
    std::int32_t CommPort = 0;
    std::int32_t CommBaud = 0;
    QString CommIP;
    QStringList IPList; // the addresses in the order they were added; duplicates allowed
};

inline constexpr std::array<std::uint16_t, 7> BaudRates = {150, 300, 600, 1200, 2400, 4800, 9600};

// The only way to turn CommBaud into a rate: an index outside the table is
// brought to its nearest end, so no reader can index past the seven entries.
std::uint16_t BaudRateOf(std::int32_t commBaud);

// Brings values from a hand-edited settings file into the ranges the readers
// expect: a port below 1 becomes COM1 (one above 10 is taken as a serial port
// number), a baud index outside 0 to 6 goes to its nearest end.
void ClampCommSettings(TCommSettings &settings);

} // namespace tessaly
