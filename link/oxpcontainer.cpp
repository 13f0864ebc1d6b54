/*
 * Turns the bytes of a container into a list of values and back. parse copies the name and key
 * path fields at their full width and serialize writes them out again, so bytes behind the text of
 * a field survive a rewrite. Lookups through matches work on decoded, normalised copies and leave
 * the stored fields as they are.
 */
#include "link/oxpcontainer.h"

#include <QtEndian>

namespace tessaly {

namespace {

const QByteArray kHeader = QByteArray("03") + QByteArray(14, '\0');
const QByteArray kValueStart = "||++";
const QByteArray kDataStart = "||->";

QString fieldText(const QByteArray &field)
{
    const qsizetype end = field.indexOf('\0');
    return QString::fromLatin1(end < 0 ? field : field.left(end));
}

// Cutting to size - 1 leaves room for at least one zero: a 30-character name in a 24-byte field
// keeps 23 characters.
QByteArray textField(const QString &text, int size)
{
    QByteArray field = text.toLatin1().left(size - 1);
    field.append(QByteArray(size - field.size(), '\0'));
    return field;
}

QString normalisedKey(QString key)
{
    // One pass turns four backslashes into two, so it is repeated until no pair is left.
    while (key.contains(QStringLiteral("\\\\")))
        key.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

} // namespace

QString OxpContainer::Value::name() const
{
    return fieldText(nameField);
}

QString OxpContainer::Value::keyPath() const
{
    return normalisedKey(fieldText(keyField));
}

std::optional<QList<OxpContainer::Value>> OxpContainer::parse(const QByteArray &bytes)
{
    if (!bytes.startsWith("03"))
        return std::nullopt;
    QList<Value> values;
    qsizetype at = kHeader.size();
    // 101 bytes: the part of a value before its data. Checking for all of them at once keeps the
    // reads of the type and the length below within bounds.
    constexpr qsizetype kFixed = 4 + kNameField + kKeyField + 1 + 4 + 4;
    while (at + kFixed <= bytes.size() && bytes.mid(at, 4) == kValueStart) {
        Value value;
        qsizetype p = at + 4;
        value.nameField = bytes.mid(p, kNameField);
        p += kNameField;
        value.keyField = bytes.mid(p, kKeyField);
        p += kKeyField;
        value.type = quint8(bytes.at(p));
        p += 1;
        const qint32 length = qFromLittleEndian<qint32>(bytes.constData() + p);
        p += 4;
        if (bytes.mid(p, 4) != kDataStart)
            break;
        p += 4;
        // Compared with the bytes that remain rather than by adding to p, so a huge length cannot
        // overflow. Zero is valid and gives empty data.
        if (length < 0 || length > bytes.size() - p)
            break;
        value.data = bytes.mid(p, length);
        values.append(value);
        at = p + length;
    }
    return values;
}

QByteArray OxpContainer::serialize(const QList<Value> &values)
{
    QByteArray bytes = kHeader;
    for (const Value &value : values) {
        bytes += kValueStart;
        // The last argument also cuts a longer field, so each one has exactly the width that parse
        // steps over.
        bytes += value.nameField.leftJustified(kNameField, '\0', true);
        bytes += value.keyField.leftJustified(kKeyField, '\0', true);
        bytes += char(value.type);
        char length[4];
        qToLittleEndian<qint32>(qint32(value.data.size()), length);
        bytes.append(length, 4);
        bytes += kDataStart;
        bytes += value.data;
    }
    bytes += kHeader;
    return bytes;
}

OxpContainer::Value OxpContainer::makeValue(const QString &name, const QString &keyPath, quint8 type,
                                            const QByteArray &data)
{
    return Value {textField(name, kNameField), textField(keyPath, kKeyField), type, data};
}

// The type is not compared, and both key paths are normalised, so "\ComDlg\\oxPersist1" in a file
// matches "comdlg\oxpersist1".
bool OxpContainer::matches(const Value &value, const QString &name, const QString &keyPath)
{
    return value.name().compare(name, Qt::CaseInsensitive) == 0
        && value.keyPath().compare(normalisedKey(keyPath), Qt::CaseInsensitive) == 0;
}

} // namespace tessaly
