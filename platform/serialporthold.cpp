/*
 * Keeps a process-wide list of the live holds, entered on construction and removed on destruction,
 * and finds a port's holder by comparing resolved device paths.
 */
#include "platform/serialporthold.h"

#include "platform/serialdevices.h"

#include <QFileInfo>
#include <QList>

#include <utility>

namespace tessaly {

namespace {

QList<const SerialPortHold *> &holds()
{
    static QList<const SerialPortHold *> list;
    return list;
}

// The device behind COMn, links followed, so that a link and its target are one port.
QString deviceOf(int comNumber)
{
    const QString path = SerialDevicePath(comNumber);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The canonical path is empty when nothing exists there; the configured path then stands in.
    return canonical.isEmpty() ? path : canonical;
}

} // namespace

SerialPortHold::SerialPortHold(int comNumber, QString holder)
    : m_device(deviceOf(comNumber))
    , m_holder(std::move(holder))
{
    holds().append(this);
}

SerialPortHold::~SerialPortHold()
{
    holds().removeOne(this);
}

QString SerialPortHold::HolderOf(int comNumber)
{
    if (holds().isEmpty())
        return QString();
    const QString device = deviceOf(comNumber);
    for (const SerialPortHold *hold : holds()) {
        // Without the empty check, two ports that both failed to resolve would match and name a
        // false holder.
        if (!device.isEmpty() && hold->m_device == device)
            return hold->m_holder;
    }
    return QString();
}

} // namespace tessaly
