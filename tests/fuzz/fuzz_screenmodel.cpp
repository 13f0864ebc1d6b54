// The terminal window's screen on arbitrary bytes from the line: whatever a
// peer sends, the cursor stays on the screen, and every cell holds a
// character that can be shown, never a control byte.
#include "tools/screenmodel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tessaly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ScreenModel screen;
    screen.write(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (screen.cursorRow() < 0 || screen.cursorRow() >= ScreenModel::kRows || screen.cursorColumn() < 0
        || screen.cursorColumn() >= ScreenModel::kColumns)
        std::abort();
    for (int row = 0; row < ScreenModel::kRows; ++row) {
        for (const char cell : screen.row(row)) {
            const auto code = static_cast<unsigned char>(cell);
            if (code < 32 || (code >= 127 && code < 160))
                std::abort();
        }
    }
    const ScreenModel::ChangedRows changed = screen.takeChangedRows();
    if (changed.first < 0 || changed.last >= ScreenModel::kRows)
        std::abort();
    return 0;
}
