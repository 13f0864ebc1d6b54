#pragma once

#include <QDialog>

namespace tessaly {

// A dialog that is created at start-up and lives for the run, but makes its
// controls only when it is first shown (or asked for them): creating it
// costs next to nothing. What it must hold from start-up on is what its
// controls start with.
class LazyDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Makes the controls, once.
    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    void setVisible(bool visible) override;

protected:
    virtual void buildControls() = 0;

private:
    bool m_built = false;
};

} // namespace tessaly
