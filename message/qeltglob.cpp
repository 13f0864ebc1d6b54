/*
 * Defines the program's shared variables and resets them together: each record is assigned a
 * freshly built one, so a field added to a record is covered without a change here, while a new
 * variable needs a line of its own in ResetQeltGlob().
 */
#include "message/qeltglob.h"

namespace tessaly {

TBlockRec CurrentBlock;
TProtocolCodes ProtocolCodes{};
std::array<TProtocolSequence, kSequenceCount> ProtocolSequences{};
TCommSettings CommSettings;
TEnvSettings EnvSettings;
TDisplayFont DisplayFont;
bool TimeConst = false;
bool Transmitting = false;
QString UserPassword;
QDateTime SignDateTime;
QString SupportPassword;
std::vector<std::string> PreviewLines;
QString ExePath;

void ResetQeltGlob()
{
    CurrentBlock = TBlockRec{};
    ProtocolCodes = TProtocolCodes{};
    ProtocolSequences = {};
    CommSettings = TCommSettings{};
    EnvSettings = TEnvSettings{};
    DisplayFont = TDisplayFont{};
    TimeConst = false;
    Transmitting = false;
    UserPassword.clear();
    SignDateTime = QDateTime();
    SupportPassword.clear();
    PreviewLines.clear();
    ExePath.clear();
}

} // namespace tessaly
