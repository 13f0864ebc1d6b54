#pragma once

#include <QValidator>

namespace tessaly {

// Texts that go to the signs are 8-bit: a character that Latin-1 cannot
// hold is refused as it is typed or pasted, instead of reaching the sign as
// a "?". So is the zero character, which would end the sign data early.
class Latin1Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

} // namespace tessaly
