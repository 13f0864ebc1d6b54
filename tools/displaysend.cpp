#include "tools/displaysend.h"

#include "link/transmitsigndata.h"

namespace tessaly {

bool SendDisplayFrame(QWidget *parent, const QByteArray &frame)
{
    if (!TransmitSignData(frame.constData()))
        return true;
    ReportTransmitFailure(parent, QStringLiteral("Cannot open Comm port. May be in use by another task."));
    return false;
}

} // namespace tessaly
