#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tessaly {

// The container of named values that keeps the IP address list: a 16-byte
// header ("03" and zeros), the values, each "||++", a 24-byte name, a 64-byte
// key path, a type byte, a little-endian 32-bit length, "||->" and the data,
// and a trailer equal to the header. A rewrite keeps every other value
// byte for byte.
class OxpContainer {
public:
    static constexpr int kNameField = 24;
    static constexpr int kKeyField = 64;
    static constexpr quint8 kText = 1;
    static constexpr quint8 kBinary = 2;

    struct Value {
        QByteArray nameField;  // the whole field, as read or written
        QByteArray keyField;
        quint8 type = kBinary;
        QByteArray data;

        QString name() const;
        // The key path without doubled backslashes or one at its ends.
        QString keyPath() const;
    };

    // The values of a container. Bytes that are no container (their first
    // two are not "03") give nothing; reading stops quietly at the first
    // marker that is not where it is due, keeping the values before it.
    static std::optional<QList<Value>> parse(const QByteArray &bytes);
    static QByteArray serialize(const QList<Value> &values);

    // A value with its name and key path in fields padded with zeros
    // (cut to 23 and 63 characters).
    static Value makeValue(const QString &name, const QString &keyPath, quint8 type, const QByteArray &data);
    // Names and key paths match without regard to case.
    static bool matches(const Value &value, const QString &name, const QString &keyPath);
};

} // namespace tessaly
