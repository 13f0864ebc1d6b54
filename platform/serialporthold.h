#pragma once

#include <QString>

namespace tessaly {

// A serial port that a window of this program keeps open while it shows (the
// terminal window), registered for as long as the hold lives. A command that
// would open the same device asks HolderOf first, so that it can name the
// window that holds the port instead of taking it for another program's.
// User-interface thread only.
class SerialPortHold {
public:
    // holder: the window as the operator knows it, such as "the terminal window".
    SerialPortHold(int comNumber, QString holder);
    ~SerialPortHold();
    SerialPortHold(const SerialPortHold &) = delete;
    SerialPortHold &operator=(const SerialPortHold &) = delete;

    // The holder in this program of the device that COMn names; empty when
    // none. Two port numbers mapped to one device share their holder.
    static QString HolderOf(int comNumber);

private:
    QString m_device;
    QString m_holder;
};

} // namespace tessaly
