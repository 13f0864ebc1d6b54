#pragma once

#include <QSpinBox>

#include <limits>
#include <optional>

namespace tessaly {

// The value a spin field's text stands for: the integer it spells, kept
// within minimum..maximum (a number too long for an int goes to the bound on
// its side); a text that spells no number (empty, or a lone minus sign)
// stands for blank.
int SpinFieldReading(const QString &text, int minimum, int maximum, int blank);

// A number field of a dialog whose value is always the number it shows.
// Any number of up to maxDigits() digits may be typed, also one outside the
// range; a text that the field does not hold as it stands is corrected in
// the field, visibly, to its reading when the field is left, when Return or
// Enter is pressed in it (before the dialog's default button acts on it),
// and when a command reads the field with read().
class SpinField : public QSpinBox {
    Q_OBJECT
public:
    // Maps a number within the range to the value the field holds for it.
    using ValueRule = int (*)(int);

    explicit SpinField(QWidget *parent = nullptr);

    // What a command sends: the text corrected to its reading first, so
    // that the field shows the value that goes out.
    int read();

    // The value of the text as the field would correct it.
    int reading(const QString &text) const;

    // For setMaxDigits: a number of any length may be typed, and one
    // outside the range is brought into it when the field is read.
    static constexpr int kAnyLength = std::numeric_limits<int>::max();

    // At most this many digits may be typed; by default as many as the
    // longer bound has.
    int maxDigits() const;
    void setMaxDigits(int digits);
    // The value of a text that is no number; the minimum unless set.
    void setBlankValue(int value);
    void setValueRule(ValueRule rule);
    // Return or Enter on a text that needs correcting only corrects it, and
    // the dialog's default button waits for the next one.
    void setReturnOnlyCorrects(bool only);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_maxDigits = 0; // 0: as many as the longer bound has
    std::optional<int> m_blankValue; // the minimum when not set
    ValueRule m_rule = nullptr;
    bool m_returnOnlyCorrects = false;
};

} // namespace tessaly
