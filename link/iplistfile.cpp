/*
 * Keeps a list of address strings as one value inside a container file that can hold other values
 * beside it. Loading runs from the file's bytes through OxpContainer to ParseIPListValueData,
 * which checks the class name field and leaves the entries to parseStream. Saving reads the same
 * file first, so that the values it parsed go back out together with the new list. IPListValueData
 * and the two parsing functions share one byte layout, so a change to one side must be made on the
 * other.
 */
#include "link/iplistfile.h"

#include "link/oxpcontainer.h"
#include "platform/regularfile.h"
#include "platform/replacefile.h"
#include "platform/settingspaths.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly {

namespace {

const QString kValueName = QStringLiteral("ListBox1_Items");
const QString kKeyPath = QStringLiteral("ComDlg\\oxPersist1");
constexpr int kClassField = 32;
const QByteArray kListClass = "TListBoxStrings";
const QByteArray kEmpty = "EMPTY";
const QByteArray kStreamSignature = "TPF0";
const QByteArray kCarrierClass = "TCarrier";
const QByteArray kPropertyName = "Persistent.Strings";
constexpr char kListType = 1;
constexpr char kStringType = 6;

// The length goes in front as a single byte, so longer text is cut: 300 bytes are stored as the
// length 255 and the first 255 bytes.
void appendShortString(QByteArray &bytes, const QByteArray &text)
{
    const QByteArray cut = text.left(255);
    bytes += char(quint8(cut.size()));
    bytes += cut;
}

// Reads the short strings of a component stream in order; every step checks
// that the bytes are there.
class StreamReader {
public:
    explicit StreamReader(const QByteArray &bytes, qsizetype at)
        : m_bytes(bytes)
        , m_at(at)
    {
    }
    std::optional<char> byte()
    {
        if (m_at >= m_bytes.size())
            return std::nullopt;
        return m_bytes.at(m_at++);
    }
    std::optional<QByteArray> shortString()
    {
        const std::optional<char> length = byte();
        // The length is taken as unsigned, since a plain char may be signed: 200 would otherwise
        // become -56 and pass the check.
        if (!length || m_at + quint8(*length) > m_bytes.size())
            return std::nullopt;
        const QByteArray text = m_bytes.mid(m_at, quint8(*length));
        m_at += quint8(*length);
        return text;
    }
    bool take(const QByteArray &expected)
    {
        // mid() returns fewer bytes near the end of the data, so a truncated stream compares
        // unequal instead of being read past its end. The position moves only on a match.
        if (m_bytes.mid(m_at, expected.size()) != expected)
            return false;
        m_at += expected.size();
        return true;
    }

private:
    // A reference and no copy: the array given to the constructor must outlive the reader.
    const QByteArray &m_bytes;
    qsizetype m_at;
};

// Expects the signature at offset at. Each read moves the reader on, so the order of the
// comparisons is the order of the fields in the stream. A read that runs out of bytes gives
// nullopt, which equals no expected value, so truncated data is rejected in the same way as a
// wrong name.
std::optional<QStringList> parseStream(const QByteArray &data, qsizetype at)
{
    StreamReader reader(data, at);
    if (!reader.take(kStreamSignature))
        return std::nullopt;
    if (reader.shortString() != kCarrierClass || reader.shortString() != QByteArray())
        return std::nullopt;
    if (reader.shortString() != kPropertyName || reader.byte() != kListType)
        return std::nullopt;
    QStringList list;
    for (;;) {
        const std::optional<char> type = reader.byte();
        if (!type)
            return std::nullopt;
        // A zero in place of an entry type ends the list; the bytes after it are not looked at.
        if (*type == 0)
            return list;
        // One entry of another type rejects the whole list, so a caller never gets part of one.
        if (*type != kStringType)
            return std::nullopt;
        const std::optional<QByteArray> text = reader.shortString();
        if (!text)
            return std::nullopt;
        list.append(QString::fromLatin1(*text));
    }
}

// The values of the container at path: nothing for a missing file or one
// that is no container. A file that is there but cannot be read gives
// nothing either; unreadable then holds the reader's error and reason.
std::optional<QList<OxpContainer::Value>> readContainer(const QString &path, RegularFileBytes *unreadable)
{
    RegularFileBytes file = ReadRegularFile(path, kMaxDataFileBytes);
    if (!file.ok()) {
        if (!file.missing())
            *unreadable = std::move(file);
        return std::nullopt;
    }
    return OxpContainer::parse(file.bytes);
}

} // namespace

QString IPListFilePath()
{
    return SettingsFilePath(QString::fromLatin1(kIPListFileName));
}

QByteArray IPListValueData(const QStringList &list)
{
    QByteArray data = (list.isEmpty() ? kEmpty : kListClass).leftJustified(kClassField, '\0');
    data += "03";
    if (list.isEmpty())
        return data;
    data += kStreamSignature;
    appendShortString(data, kCarrierClass);
    // A short string of length zero, which parseStream requires after the class name.
    data += '\0';
    appendShortString(data, kPropertyName);
    data += kListType;
    for (const QString &address : list) {
        data += kStringType;
        appendShortString(data, address.toLatin1());
    }
    data += '\0'; // end of the list
    data += '\0'; // end of the properties
    data += '\0'; // end of the child components
    return data;
}

std::optional<QStringList> ParseIPListValueData(const QByteArray &data)
{
    if (data.size() < kClassField)
        return std::nullopt;
    const QByteArray field = data.left(kClassField);
    // The name ends at the first zero, or fills all 32 bytes when there is none.
    const QByteArray className = field.left(field.indexOf('\0') < 0 ? kClassField : field.indexOf('\0'));
    if (className == kEmpty)
        return QStringList();
    if (className != kListClass || data.mid(kClassField, 2) != "03")
        return std::nullopt;
    return parseStream(data, kClassField + 2);
}

bool LoadIPListFile(const QString &path, QStringList *list, QString *error)
{
    RegularFileBytes unreadable;
    const std::optional<QList<OxpContainer::Value>> values = readContainer(path, &unreadable);
    if (error)
        *error = unreadable.error;
    if (!values)
        return false;
    // The last value of that name counts: a rewrite places the new one after the others.
    for (auto it = values->crbegin(); it != values->crend(); ++it) {
        if (!OxpContainer::matches(*it, kValueName, kKeyPath))
            continue;
        // The search ends at the last matching value even if its data does not parse; an earlier
        // duplicate is not tried in its place.
        const std::optional<QStringList> loaded = ParseIPListValueData(it->data);
        if (!loaded)
            return false;
        *list = *loaded;
        return true;
    }
    return false;
}

bool SaveIPListFile(const QString &path, const QStringList &list, QString *error)
{
    // A file that is there but cannot be read is not written anew: its
    // other values, and the list itself, would be lost.
    RegularFileBytes unreadable;
    // A missing file, or one that is no container, starts from no values; only a filled error in
    // unreadable stops the save.
    QList<OxpContainer::Value> values = readContainer(path, &unreadable).value_or(QList<OxpContainer::Value>());
    if (!unreadable.error.isEmpty()) {
        if (error)
            *error = NotWrittenOverError(path, unreadable.reason);
        return false;
    }
    // Every match goes, duplicates included, before the new value is appended, so exactly one is
    // left for LoadIPListFile to find.
    values.removeIf([](const OxpContainer::Value &value) { return OxpContainer::matches(value, kValueName, kKeyPath); });
    values.append(OxpContainer::makeValue(kValueName, kKeyPath, OxpContainer::kBinary, IPListValueData(list)));

    // The folder may not exist before the first save; mkpath also succeeds when it is already
    // there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString reason;
    if (!ReplaceFile(path, OxpContainer::serialize(values), &reason)) {
        if (error)
            *error = QStringLiteral("Unable to write to %1: %2").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace tessaly
