#pragma once

namespace tessaly {

// The one way sign data reaches the signs: over the transport that the
// communications setup chose. data is zero-terminated and only borrowed for
// the call. Blocks, keeping the interface live, until the delivery has
// ended. True exactly when the serial port of this call could not be opened.
bool TransmitSignData(const char *data);

// The text shown when sign data is to go to the network printers, which this
// version cannot print to yet.
inline constexpr char kNetworkPrintersUnavailable[] = "Printing to network printers is not available yet.";

} // namespace tessaly
