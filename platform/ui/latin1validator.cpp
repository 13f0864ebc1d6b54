#include "platform/ui/latin1validator.h"

namespace tessaly {

QValidator::State Latin1Validator::validate(QString &input, int &) const
{
    for (const QChar c : input) {
        if (c.unicode() > 0xFF)
            return Invalid;
    }
    return Acceptable;
}

} // namespace tessaly
