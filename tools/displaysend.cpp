/*
 * Sends a frame as a C string: constData() supplies the ending zero the frame functions leave out.
 */
#include "tools/displaysend.h"

#include "link/transmitsigndata.h"

namespace tessaly {

const QString kToolPortFailure = QStringLiteral("Cannot open Comm port. May be in use by another task.");

bool SendDisplayFrame(QWidget *parent, const QByteArray &frame)
{
    return TransmitOrReport(parent, frame.constData(), kToolPortFailure);
}

} // namespace tessaly
