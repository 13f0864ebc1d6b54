#pragma once

#include <QWidget>

#include <array>

class QSpinBox;

namespace tessaly {

// An IPv4 address entry of four fields of 0 to 255. Its address is a 32-bit
// value with the first field in the high byte; it starts at 0.0.0.0.
class IpAddressEdit : public QWidget {
    Q_OBJECT
public:
    explicit IpAddressEdit(QWidget *parent = nullptr);

    quint32 Address() const;
    void setAddress(quint32 address);

    QSpinBox *field(int index) const { return m_fields[std::size_t(index)]; }

private:
    std::array<QSpinBox *, 4> m_fields {};
};

} // namespace tessaly
