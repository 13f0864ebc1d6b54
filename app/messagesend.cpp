#include "app/messagesend.h"

#include "link/iplistrun.h"
#include "message/encoder.h"
#include "message/groupednumber.h"
#include "message/qeltglob.h"

namespace tessaly {

namespace {

// Sign data that would not fit its buffer is refused whole, before anything is sent.
QString tooLargeText(std::size_t size, std::size_t capacity)
{
    return QStringLiteral("This message is too large for the sign: its sign data takes %1 bytes, "
                          "and at most %2 can be sent.")
        .arg(GroupedNumber(qint64(size)), GroupedNumber(qint64(capacity) - 1));
}

// dataSize: the bytes of sign data, all of which each address is to receive.
QString ipListLimitWarning(std::size_t dataSize)
{
    if (CommSettings.CommPort != kIPAddressList)
        return QString();
    return IPListRun::AddressLimitWarning(qint64(dataSize));
}

} // namespace

SendResult SendMessageToSign(const std::vector<std::string> &lines, const SigdlgValues &target,
                             const SignDataTransmitter &transmit, const SendWarning &goAhead)
{
    std::vector<char> buffer(kMessageBufferSize);
    const EncodeResult encoded = EncodeMessage(buffer.data(), buffer.size(), lines, target.signAddress,
                                               target.messageNumber, target.urgent, target.alarmSeconds);
    if (!encoded.Fits)
        return {tooLargeText(encoded.Size, buffer.size()), false};
    const QString warning = ipListLimitWarning(encoded.Size);
    if (!warning.isEmpty() && goAhead && !goAhead(warning))
        return {};
    return {QString(), transmit(buffer.data())};
}

SendResult ActivateMessageOnSign(const SigdlgValues &target, const SignDataTransmitter &transmit)
{
    char buffer[kActivateBufferSize];
    EncodeMessage(buffer, sizeof buffer, {}, target.signAddress, target.messageNumber, target.urgent,
                  target.alarmSeconds);
    return {QString(), transmit(buffer)};
}

CharacterCountResult CountCharacters(const std::vector<std::string> &lines)
{
    std::vector<char> buffer(kMessageBufferSize);
    const EncodeResult encoded = EncodeMessage(buffer.data(), buffer.size(), lines, 0, 0, false, 0);
    if (!encoded.Fits)
        return {false, tooLargeText(encoded.Size, buffer.size())};
    // The count is grouped like the byte counts of the IP list's warning
    // that may follow it in the same box.
    const qint64 count = qint64(encoded.Size) - 1;
    QString text
        = QStringLiteral("This message will take %1 characters of storage in the sign.").arg(GroupedNumber(count));
    const QString warning = ipListLimitWarning(encoded.Size);
    if (!warning.isEmpty())
        text += QLatin1Char(' ') + warning;
    return {true, text};
}

} // namespace tessaly
