/*
 * Hands AddressValueDialog the texts, the number 3 and the help context for choosing a scroll
 * speed, which speed() reads through value().
 */
#include "app/scrdlg.h"

namespace tessaly {

TScrDlg *ScrDlg = nullptr;

TScrDlg::TScrDlg(QWidget *parent)
    : AddressValueDialog(parent, {QStringLiteral("ScrDlg"), QStringLiteral("Select Sign & Scroll Speed"),
                                  QStringLiteral("Enter Scroll Speed:"), QStringLiteral("(0=Fastest, 3=Slowest)"),
                                  QStringLiteral("(2 is standard)"), 3, kHelpContext})
{
}

} // namespace tessaly
