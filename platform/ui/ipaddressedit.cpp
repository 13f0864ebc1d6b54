/*
 * Joins four spin fields into one IPv4 entry and moves the focus between them during typing. All
 * four send their key presses through eventFilter, which handles the dot and Backspace, while a
 * text handler on the first three moves on after the third digit. Both paths share
 * m_enteredByDigits, so that a dot typed after an automatic move does not skip a field.
 */
#include "platform/ui/ipaddressedit.h"

#include "platform/ui/spinfield.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace tessaly {

namespace {

constexpr int kDigitsPerField = 3;

} // namespace

IPAddressEdit::IPAddressEdit(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto *box = new SpinField(this);
        box->setRange(0, 255);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setAlignment(Qt::AlignCenter);
        box->setObjectName(QStringLiteral("field%1").arg(i + 1));
        box->installEventFilter(this);
        m_fields[i] = box;
        layout->addWidget(box);
        if (i + 1 < m_fields.size()) {
            // A field whose three digits are typed is complete.
            const QLineEdit *text = box->findChild<QLineEdit *>();
            // The focus test keeps setAddress from moving the focus through fields nobody is
            // typing in. The cursor test lets a digit be put in front: "92" made into "192" leaves
            // the cursor at 1, and the focus stays.
            connect(box, &QSpinBox::textChanged, this, [this, box, text, i](const QString &value) {
                if (box->hasFocus() && value.size() >= kDigitsPerField && text
                    && text->cursorPosition() >= kDigitsPerField) {
                    focusField(int(i) + 1);
                    m_enteredByDigits = int(i) + 1;
                }
            });
        }
    }
}

int IPAddressEdit::indexOf(const QObject *object) const
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i] == object)
            return int(i);
    }
    return -1;
}

void IPAddressEdit::focusField(int index)
{
    if (index < 0 || index >= int(m_fields.size()))
        return;
    SpinField *box = m_fields[std::size_t(index)];
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
}

bool IPAddressEdit::eventFilter(QObject *watched, QEvent *event)
{
    const int index = indexOf(watched);
    if (index >= 0 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const SpinField *box = m_fields[std::size_t(index)];
        // Read before it is cleared, since only the first key after the move counts. Typing "192"
        // enters field 1 and a dot is then swallowed; after one more digit a dot moves on.
        const bool enteredByDigits = m_enteredByDigits == index;
        m_enteredByDigits = -1;
        if (key->text() == QStringLiteral(".")) {
            // The dot between the fields is typed, not entered.
            if (!enteredByDigits && !box->cleanText().isEmpty())
                focusField(index + 1);
            return true;
        }
        // The filter sees the text before the key takes effect, so the Backspace that deletes the
        // last digit stays here and the next one goes back.
        if (key->key() == Qt::Key_Backspace && box->text().isEmpty() && index > 0) {
            focusField(index - 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

quint32 IPAddressEdit::Address()
{
    quint32 address = 0;
    for (SpinField *box : m_fields)
        address = (address << 8) | quint32(box->read());
    return address;
}

void IPAddressEdit::setAddress(quint32 address)
{
    for (int i = 3; i >= 0; --i) {
        m_fields[std::size_t(i)]->setValue(int(address & 0xFF));
        address >>= 8;
    }
}

} // namespace tessaly
