#include "platform/printer.h"

#include "platform/cupsprinter.h"

#include <memory>

namespace tessaly {

namespace {

Printer *g_installed = nullptr;

} // namespace

Printer &ThePrinter()
{
    if (g_installed)
        return *g_installed;
    // Made at first use: start-up asks nothing of the spooler.
    static std::unique_ptr<CupsPrinter> system;
    if (!system)
        system = std::make_unique<CupsPrinter>();
    return *system;
}

void SetThePrinter(Printer *printer)
{
    g_installed = printer;
}

} // namespace tessaly
