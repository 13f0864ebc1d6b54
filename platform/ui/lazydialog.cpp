#include "platform/ui/lazydialog.h"

namespace tessaly {

void LazyDialog::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    buildControls();
}

void LazyDialog::setVisible(bool visible)
{
    // Before the first showing lays the dialog out.
    if (visible)
        ensureBuilt();
    QDialog::setVisible(visible);
}

} // namespace tessaly
