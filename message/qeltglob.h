#pragma once

// The program's shared state: one instance of each record, living for the
// whole run, used from the user-interface thread only.

#include "message/blockline.h"
#include "message/commsettings.h"
#include "message/protocolcodes.h"

#include <QDateTime>
#include <QString>

#include <string>
#include <vector>

namespace tessaly {

struct TEnvSettings {
    std::int32_t SignWidth = 0;     // characters per sign line: 16, 20 or 24
    bool TimeEnable = false;        // the sign has a clock
    bool DateEnable = false;        // the sign keeps a date
    std::int32_t PreviewDelay = 0;  // milliseconds added to the preview tick, 0 to 200
};

// What the settings file keeps of the document font; the widgets build their
// QFont from it. Style and character set are not kept.
struct TDisplayFont {
    std::int32_t Size = 0;   // points
    std::int32_t Color = 0;  // 0x00BBGGRR, or a negative system colour number
    QString Name;            // face name, at most 31 characters
};

inline constexpr int kFontNameLength = 31;

extern TBlockRec CurrentBlock;
extern TProtocolCodes ProtocolCodes;
extern std::array<TProtocolSequence, kSequenceCount> ProtocolSequences;
extern TCommSettings CommSettings;
extern TEnvSettings EnvSettings;
extern TDisplayFont DisplayFont;
extern bool TimeConst;
extern bool Transmitting;
extern QString UserPassword;     // the stored password form; empty means no lock
extern QDateTime SignDateTime;
// The password in front of Sign Configuration, at most four characters; a
// setting that the program reads and never writes.
extern QString SupportPassword;
extern std::vector<std::string> PreviewLines;
extern QString ExePath;          // the program's folder, with a trailing separator

// The byte that a protocol code puts into sign data: its low byte.
inline char ProtocolByte(int index)
{
    return static_cast<char>(ProtocolCodes[std::size_t(index)] & 0xFF);
}

// Puts every shared variable back to its state before the settings are loaded.
void ResetQeltGlob();

} // namespace tessaly
