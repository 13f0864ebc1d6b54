#pragma once

#include <QWidget>

#include <array>

namespace tessaly {

class SpinField;

// An IPv4 address entry of four fields of 0 to 255. Its address is a 32-bit
// value with the first field in the high byte; it starts at 0.0.0.0. An
// address is typed as it is written: a dot, or a third digit, moves on to
// the next field, and Backspace in an empty field goes back to the one before.
class IPAddressEdit : public QWidget {
    Q_OBJECT
public:
    explicit IPAddressEdit(QWidget *parent = nullptr);

    // The address the fields show, each corrected first to the value it
    // stands for (an emptied field is 0).
    quint32 Address();
    void setAddress(quint32 address);

    SpinField *field(int index) const { return m_fields[std::size_t(index)]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int indexOf(const QObject *object) const;
    void focusField(int index);

    std::array<SpinField *, 4> m_fields {};
    // The field entered because the one before got its third digit: a dot
    // typed right after that belongs to the move already made.
    int m_enteredByDigits = -1;
};

} // namespace tessaly
