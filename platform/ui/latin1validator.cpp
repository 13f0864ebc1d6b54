#include "platform/ui/latin1validator.h"

namespace tessaly {

QValidator::State Latin1Validator::validate(QString &input, int &) const
{
    for (const QChar c : input) {
        // A zero ends the sign data it is sent in: whatever followed it
        // would silently not reach the sign.
        if (c.unicode() == 0 || c.unicode() > 0xFF)
            return Invalid;
    }
    return Acceptable;
}

} // namespace tessaly
