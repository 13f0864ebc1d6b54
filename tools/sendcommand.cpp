#include "tools/sendcommand.h"

#include <QFile>

#include <algorithm>

namespace tessaly {

namespace {

constexpr std::string_view kSend = "Send ";
constexpr std::string_view kTo = " To Sign#";
constexpr std::string_view kSign = "Sign#";
constexpr std::string_view kMsg = "Msg#";

void appendTwoDigits(std::string &out, int value)
{
    if (value < 10)
        out.push_back('0');
    out += std::to_string(value);
}

// The two characters after the last occurrence of marker, or those at the
// marker's length from the start when it does not occur (a missing marker
// counts as found just before the first character).
std::string_view twoAfter(std::string_view line, std::string_view marker)
{
    const std::size_t found = line.rfind(marker);
    const std::size_t start = found == std::string_view::npos ? marker.size() - 1 : found + marker.size();
    if (start >= line.size())
        return {};
    return line.substr(start, 2);
}

// A decimal integer with an optional sign, after optional leading blanks.
std::optional<int> decimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

QString notAnInteger(std::string_view text)
{
    return QStringLiteral("'%1' is not a valid integer value")
        .arg(QFile::decodeName(QByteArray(text.data(), qsizetype(text.size()))));
}

} // namespace

std::string BuildSendCommand(const SendCommand &command)
{
    std::string line;
    line.reserve(kSend.size() + command.Path.size() + kTo.size() + 8);
    line += kSend;
    line += command.Path;
    line += kTo;
    appendTwoDigits(line, command.SignAddress);
    line += ", Msg#";
    appendTwoDigits(line, command.MessageNumber);
    return line;
}

ParsedSendCommand ParseSendCommand(std::string_view line)
{
    // A zero byte would end the path where the system reads it, so that the
    // command named another file than the one it shows.
    if (line.find('\0') != std::string_view::npos) {
        return {std::nullopt, QStringLiteral("The send command %1 holds a zero byte and cannot be read.")
                                  .arg(DisplayText(std::string(line)))};
    }
    SendCommand command;
    // The first five characters are not looked at.
    if (line.size() > kSend.size()) {
        const std::size_t to = line.rfind(kTo);
        const std::size_t end = to == std::string_view::npos ? line.size() : std::max(to, kSend.size());
        command.Path = std::string(line.substr(kSend.size(), end - kSend.size()));
    }
    const std::string_view addressText = twoAfter(line, kSign);
    const std::optional<int> address = decimal(addressText);
    if (!address)
        return {std::nullopt, notAnInteger(addressText)};
    const std::string_view numberText = twoAfter(line, kMsg);
    const std::optional<int> number = decimal(numberText);
    if (!number)
        return {std::nullopt, notAnInteger(numberText)};
    command.SignAddress = std::clamp(*address, 0, 99);
    command.MessageNumber = std::clamp(*number, 0, 99);
    return {command, QString()};
}

QString DisplayText(const std::string &bytes)
{
    // A zero byte, which only a command that cannot be read holds, shows as
    // the symbol for it rather than as nothing.
    return QFile::decodeName(QByteArray(bytes.data(), qsizetype(bytes.size())))
        .replace(QChar(u'\0'), QChar(0x2400));
}

std::string CommandPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace tessaly
