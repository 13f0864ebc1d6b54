#pragma once

#include "link/commstat1.h"
#include "message/qeltglob.h"
#include "platform/ignorefilesizesignal.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/fastclock.h"
#include "tests/support/pseudoterminal.h"
#include "tests/support/testenv.h"

#include <QTemporaryDir>

namespace tessaly::test {

// What a tool that sends needs: a first run's settings, a scripted
// operator, the fast clock, the sending status dialog, a pseudo-terminal as
// COM1 at 9,600 baud that is being read, and a folder for the tool's files.
struct ToolFixture {
    ToolFixture()
    {
        // As the program starts: a write past the file-size limit fails.
        IgnoreFileSizeSignal();
        LoadDefaultProtocol();
        line.mapAs(env, 1);
        line.startReading();
        CommSettings.CommPort = 1;
        CommSettings.CommBaud = 6;
        CommStat1 = new TCommStat1;
    }
    ~ToolFixture()
    {
        delete CommStat1;
        CommStat1 = nullptr;
    }
    ToolFixture(const ToolFixture &) = delete;
    ToolFixture &operator=(const ToolFixture &) = delete;

    QString path(const QString &name) const { return dir.filePath(name); }

    TestEnv env;
    FastClock clock;
    FakePrompts prompts;
    PseudoTerminal line;
    QTemporaryDir dir;
};

} // namespace tessaly::test
