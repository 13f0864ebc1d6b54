#pragma once

#include "app/mainform.h"
#include "app/mdichild.h"
#include "app/programmain.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testenv.h"
#include "tests/support/testfiles.h"

#include <QFile>

#include <memory>

namespace tessaly::test {

// A first run of the program on a new machine: settings in a temporary
// folder, a scripted operator, and every form created as the program does.
// What start-up showed is kept in startupShown and cleared from the prompts.
struct AppFixture {
    explicit AppFixture(bool clearStartupPrompts = true)
    {
        SetUpApplication();
        CreateForms();
        startupShown = prompts.shown;
        if (clearStartupPrompts)
            prompts.shown.clear();
    }
    ~AppFixture() { DestroyForms(); }

    TMainForm *form() const { return MainForm; }

    TMDIChild *newDocument(const std::vector<std::string> &lines = {}, bool modified = false)
    {
        MainForm->FileNewItemClick();
        TMDIChild *document = MainForm->activeDocument();
        document->setLines(lines);
        document->Modified = modified;
        return document;
    }

    TestEnv env;
    FakePrompts prompts;
    QList<FakePrompts::Shown> startupShown;
};

} // namespace tessaly::test
