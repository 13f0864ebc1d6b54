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
// serial port could not be opened. True when the data arrived whole
// (TransmissionDelivered); any other failure has been shown by then.
bool TransmitOrReport(QWidget *parent, const char *data, const QString &failureText);
// Why the last TransmitSignData could not open its serial port; empty when it did.
QString TransmitFailureReason();
// Whether the last TransmitSignData delivered its data whole: the serial
// port opened and every byte left it, every address of the IP list received
// all of it, or the network printer dialog printed it on every printer
// chosen. False after a stalled or lost port, an address that fell short or
// could not be used, and a showing that the operator closed before the end;
// the sending dialog has shown the failure by then.
bool TransmissionDelivered();

} // namespace tessaly
