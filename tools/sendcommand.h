#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace tessaly {

// One command of a batch: send this message file to this sign under this
// message number.
struct SendCommand {
    std::string Path;      // the file name's bytes, as the file system names it
    int SignAddress = 0;   // 0..99
    int MessageNumber = 0; // 0..99
};

// The line of a send command: "Send <path> To Sign#NN, Msg#NN".
std::string BuildSendCommand(const SendCommand &command);

// A send command taken apart, or the conversion error that stops the
// operation that reads it.
struct ParsedSendCommand {
    std::optional<SendCommand> Command;
    QString Error; // "'xy' is not a valid integer value" (or the zero byte) when Command is empty
};

// Reads a line of a batch. The path is the text between the first five
// characters ("Send ") and the last " To Sign#" (the rest of the line when
// there is none), so blanks, long paths and markers inside the path read
// back as written. The address and the number are the two characters after
// the last "Sign#" and the last "Msg#", brought into 0..99; a marker that is
// missing stands at the start of the line, as the first batch files had it.
// A line that holds a NUL byte is no command.
ParsedSendCommand ParseSendCommand(std::string_view line);

// A command, or its path, as the operator reads it: file names are the
// system's bytes; a NUL shows as the symbol for it.
QString DisplayText(const std::string &bytes);
// The bytes of a path the file dialogs returned, as a command holds them.
std::string CommandPath(const QString &path);

} // namespace tessaly
