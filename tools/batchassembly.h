#pragma once

#include "tools/sendcommand.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tessaly {

// Bounds of one batch, each count with the terminating NUL.
inline constexpr std::size_t kBatchCommandLimit = 128;
inline constexpr std::size_t kBatchBufferSize = 65000;

// A batch built for Execute: the sign data of every listed message that
// exists, back to back, for one transmission.
struct BatchAssembly {
    // Message files that do not exist, in list order; each is told and
    // contributes nothing.
    QStringList Missing;
    // Set when nothing of the batch may be sent: a command that cannot be
    // read, a file that cannot be read, or a bound that is exceeded.
    QString Failure;
    // The batch without its terminating NUL.
    std::string Data;
    // The last command read, whose address and number the address dialog
    // shows afterwards.
    std::optional<SendCommand> LastRead;
};

// Encodes each command's message file with its sign address and message
// number and the urgent flag and alarm seconds given, in list order.
// Stops at the first failure. A list of more than 128 commands is refused
// before any file is looked at.
BatchAssembly AssembleBatch(const std::vector<std::string> &commands, bool urgent, int alarmSeconds);

} // namespace tessaly
