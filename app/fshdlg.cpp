/*
 * Supplies AddressValueDialog with the flash rate's wording, its help context and the 2 that
 * matches the fastest rate in the hint.
 */
#include "app/fshdlg.h"

namespace tessaly {

TFshdlg *Fshdlg = nullptr;

TFshdlg::TFshdlg(QWidget *parent)
    : AddressValueDialog(parent, {QStringLiteral("Fshdlg"), QStringLiteral("Enter Sign Address & Flash Rate"),
                                  QStringLiteral("Enter Flash Rate:"), QStringLiteral("(0=Slowest, 2=Fastest)"),
                                  QStringLiteral("(0 is standard)"), 2, kHelpContext})
{
}

} // namespace tessaly
