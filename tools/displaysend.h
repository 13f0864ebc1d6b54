#pragma once

#include <QByteArray>

class QString;
class QWidget;

namespace tessaly {

// What the tools say when the serial port could not be opened.
extern const QString kToolPortFailure;

// Hands a frame of the static, numeric or rate counter senders to
// TransmitSignData and, when the serial port could not be opened, says so.
// True when the frame arrived whole.
bool SendDisplayFrame(QWidget *parent, const QByteArray &frame);

} // namespace tessaly
