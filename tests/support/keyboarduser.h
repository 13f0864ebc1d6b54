#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace tessaly::test {

// An operator at the keyboard of one window: the window is shown and made
// active, and every key goes through the window system to whatever has the
// focus, as a typed key does (shortcuts, Tab, the focused button).
class KeyboardUser {
public:
    explicit KeyboardUser(QWidget *window)
        : m_window(window)
    {
        m_window->show();
        QApplication::setActiveWindow(m_window);
        m_active = QTest::qWaitForWindowActive(m_window);
    }

    bool isActive() const { return m_active; }
    QWidget *focus() const { return m_window->focusWidget(); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_window->windowHandle(), key, modifiers);
    }

    // Holds a key down until the keyboard has repeated it `repeats` times,
    // then lets it go. Each press goes to whatever has the focus at that
    // moment, as a held key's repeats do after the first press opened or
    // closed a window.
    void hold(Qt::Key key, int repeats, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        for (int press = 0; press <= repeats; ++press)
            send(QEvent::KeyPress, key, modifiers, press > 0);
        send(QEvent::KeyRelease, key, modifiers, false);
    }

    // Presses Tab until target has the focus; false when forty presses
    // (more than any dialog's focus chain) never reached it.
    bool tabTo(const QWidget *target)
    {
        for (int presses = 0; presses < 40 && focus() != target; ++presses)
            press(Qt::Key_Tab);
        return focus() == target;
    }

private:
    static void send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool repeated)
    {
        QWidget *receiver = QApplication::focusWidget();
        if (!receiver)
            receiver = QApplication::activeWindow();
        if (!receiver)
            return;
        const QString text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString();
        QKeyEvent event(type, key, modifiers, text, repeated);
        QApplication::sendEvent(receiver, &event);
    }

    QWidget *m_window;
    bool m_active = false;
};

} // namespace tessaly::test
