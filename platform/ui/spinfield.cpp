#include "platform/ui/spinfield.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace tessaly {

namespace {

// Beyond any int: a longer number saturates here instead of overflowing.
constexpr qint64 kSaturation = qint64(std::numeric_limits<int>::max()) * 10;

// The digits of text after an optional minus sign.
QStringView digitsOf(QStringView text)
{
    return text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
}

bool allDigits(QStringView digits)
{
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The number that text spells, or false when it spells none.
bool spelledNumber(QStringView text, qint64 *number)
{
    const QStringView digits = digitsOf(text);
    if (digits.isEmpty() || !allDigits(digits))
        return false;
    qint64 value = 0;
    for (const QChar c : digits)
        value = std::min(kSaturation, value * 10 + (c.unicode() - '0'));
    *number = digits.size() < text.size() ? -value : value;
    return true;
}

int digitCount(qint64 value)
{
    int count = 1;
    for (value = value < 0 ? -value : value; value >= 10; value /= 10)
        ++count;
    return count;
}

} // namespace

int SpinFieldReading(const QString &text, int minimum, int maximum, int blank)
{
    qint64 number = 0;
    if (!spelledNumber(QStringView(text).trimmed(), &number))
        return blank;
    return int(std::clamp(number, qint64(minimum), qint64(std::max(minimum, maximum))));
}

SpinField::SpinField(QWidget *parent)
    : QSpinBox(parent)
{
}

int SpinField::read()
{
    setValue(reading(cleanText()));
    return value();
}

int SpinField::reading(const QString &text) const
{
    const int number = SpinFieldReading(text, minimum(), maximum(), m_blankValue.value_or(minimum()));
    return m_rule ? std::clamp(m_rule(number), minimum(), maximum()) : number;
}

int SpinField::maxDigits() const
{
    if (m_maxDigits > 0)
        return m_maxDigits;
    return std::max(digitCount(minimum()), digitCount(maximum()));
}

void SpinField::setMaxDigits(int digits)
{
    m_maxDigits = digits;
}

void SpinField::setBlankValue(int value)
{
    m_blankValue = value;
}

void SpinField::setValueRule(ValueRule rule)
{
    m_rule = rule;
}

void SpinField::setReturnOnlyCorrects(bool only)
{
    m_returnOnlyCorrects = only;
}

// Digits only (and a minus sign in front where the range goes below zero),
// so that what the operator types shows as typed; a text is acceptable when
// the field holds it as it stands.
QValidator::State SpinField::validate(QString &input, int &) const
{
    const QStringView text(input);
    const QStringView digits = minimum() < 0 ? digitsOf(text) : text;
    if (!allDigits(digits) || digits.size() > maxDigits())
        return QValidator::Invalid;
    qint64 number = 0;
    if (!spelledNumber(text, &number) || number < minimum() || number > maximum())
        return QValidator::Intermediate;
    if (m_rule && m_rule(int(number)) != number)
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

void SpinField::fixup(QString &input) const
{
    input = textFromValue(reading(input));
}

int SpinField::valueFromText(const QString &text) const
{
    return reading(text);
}

// Plain decimal whatever the locale, as the reading reads it.
QString SpinField::textFromValue(int value) const
{
    return QString::number(value);
}

void SpinField::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_returnOnlyCorrects) {
        QString text = lineEdit()->displayText();
        int pos = 0;
        if (validate(text, pos) != QValidator::Acceptable) {
            read();
            selectAll();
            event->accept();
            return;
        }
    }
    QSpinBox::keyPressEvent(event);
}

} // namespace tessaly
