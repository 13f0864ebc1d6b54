#pragma once

#include <QString>

class QWidget;

namespace tessaly {

// The one way sign data reaches the signs: over the transport that the
// communications setup chose. data is zero-terminated and only borrowed for
// the call. Blocks, keeping the interface live, until the delivery has
// ended. True exactly when the serial port of this call could not be opened.
bool TransmitSignData(const char *data);

// Tells the operator that the serial port could not be opened: the caller's
// own message in an error box, with the serial layer's reason beneath it
// (the device and why it could not be opened) when the last call of
// TransmitSignData left one.
void ReportTransmitFailure(QWidget *parent, const QString &message);
// TransmitSignData, and ReportTransmitFailure with failureText when the
// serial port could not be opened. True when the data went out.
bool TransmitOrReport(QWidget *parent, const char *data, const QString &failureText);
// Why the last TransmitSignData could not open its serial port; empty when it did.
QString TransmitFailureReason();

} // namespace tessaly
