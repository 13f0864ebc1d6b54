#include "platform/ui/dialogbutton.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace tessaly {

namespace {

bool isReturn(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Qt's auto-default gives the focused button Return as well, but it also
// makes a dialog without a default button take the first button in the
// focus chain as its default when it is shown, so that Return in an entry
// field would press, say, the scheduler's "Change". This button takes
// Return itself while it has the focus and leaves the dialog's default
// alone otherwise.
//
// A held Return presses once, as a held Space does: the keyboard's repeats
// are dropped, on the focused button and on their way to the dialog's
// default, so that a key held a moment too long does not send or print a
// second time from a dialog that stays open (Send, Preset, Print).
class DialogButton : public QPushButton {
public:
    DialogButton(const QString &caption, QWidget *parent, bool isDialogDefault)
        : QPushButton(caption, parent)
        , m_dialog(parent)
        , m_isDialogDefault(isDialogDefault)
    {
        setAutoDefault(false);
        setDefault(isDialogDefault);
        // Only the dialog's default answers the Return that reaches the
        // dialog itself, so only it needs to drop that key's repeats.
        if (m_dialog && isDialogDefault)
            m_dialog->installEventFilter(this);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (isReturn(event)) {
            if (!event->isAutoRepeat())
                click();
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

    // Sees the keys that reach the dialog itself, those that no control in
    // it took: there Return presses the default button.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched == m_dialog) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (isReturn(key) && key->isAutoRepeat())
                return true;
        }
        return QPushButton::eventFilter(watched, event);
    }

    void focusInEvent(QFocusEvent *event) override
    {
        if (event->reason() != Qt::PopupFocusReason)
            showAsDefault(this);
        QPushButton::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        if (event->reason() != Qt::PopupFocusReason)
            showAsDefault(nullptr);
        QPushButton::focusOutEvent(event);
    }

private:
    // Draws as the default the button that Return presses now: the focused
    // one, or without one the dialog's own default.
    void showAsDefault(DialogButton *focused) const
    {
        QWidget *dialog = window();
        DialogButton *chosen = focused;
        const QList<DialogButton *> buttons = dialog->findChildren<DialogButton *>();
        for (DialogButton *button : buttons) {
            if (!chosen && button->m_isDialogDefault && button->window() == dialog)
                chosen = button;
        }
        // The others first: making one button default in a QDialog clears
        // the rest, and a later clearing must not undo it.
        for (DialogButton *button : buttons) {
            if (button != chosen && button->window() == dialog)
                button->setDefault(false);
        }
        if (chosen)
            chosen->setDefault(true);
    }

    QWidget *m_dialog; // the dialog made with the button, which holds it
    bool m_isDialogDefault;
};

} // namespace

QPushButton *NewDialogButton(QWidget *dialog, const QString &caption, const QString &objectName, bool isDefault)
{
    auto *button = new DialogButton(caption, dialog, isDefault);
    button->setObjectName(objectName);
    return button;
}

QHBoxLayout *NewButtonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace tessaly
