#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;

namespace tessaly {

// Shows the long part of a tool button's hint in the status line while the
// pointer rests on the button, and nothing once it leaves.
class ButtonHintFilter : public QObject {
public:
    ButtonHintFilter(std::function<void(const QString &hint)> displayHint, QObject *parent);

    // Gives the button its hint: the short part as its tooltip, the whole
    // hint to displayHint while the pointer rests on it.
    void watch(QAbstractButton *button, const QString &hint);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(const QString &)> m_displayHint;
};

} // namespace tessaly
