#include "platform/ui/ipaddressedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace tessaly {

IpAddressEdit::IpAddressEdit(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        QSpinBox *box = new QSpinBox(this);
        box->setRange(0, 255);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setAlignment(Qt::AlignCenter);
        box->setObjectName(QStringLiteral("field%1").arg(i + 1));
        m_fields[i] = box;
        layout->addWidget(box);
    }
}

quint32 IpAddressEdit::Address() const
{
    quint32 address = 0;
    for (const QSpinBox *box : m_fields)
        address = (address << 8) | quint32(box->value());
    return address;
}

void IpAddressEdit::setAddress(quint32 address)
{
    for (int i = 3; i >= 0; --i) {
        m_fields[std::size_t(i)]->setValue(int(address & 0xFF));
        address >>= 8;
    }
}

} // namespace tessaly
