#pragma once

#include <QWidget>

class QLabel;

namespace tessaly {

// The small window that names the document being printed while its job is
// produced; shown and hidden around printing, never modal.
class TPrintForm : public QWidget {
    Q_OBJECT
public:
    explicit TPrintForm(QWidget *parent = nullptr);

    // Shows the window for its lifetime, and hides it again however the
    // printing ends.
    class Showing {
    public:
        explicit Showing(TPrintForm *form);
        ~Showing();
        Showing(const Showing &) = delete;
        Showing &operator=(const Showing &) = delete;

    private:
        TPrintForm *m_form;
    };

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr; // the document's caption, set before each job

protected:
    void showEvent(QShowEvent *event) override;
};

// The one instance, created at start-up.
extern TPrintForm *PrintForm;

} // namespace tessaly
