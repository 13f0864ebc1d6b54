#pragma once

#include <QObject>

class QAbstractButton;
class QButtonGroup;

namespace tessaly {

// Gives a group of radio buttons the keys of a desktop radio group: the
// group is one Tab stop, entered at its checked button (the first while
// none is checked), and the arrow keys check the next (Down, Right) or the
// previous button (Up, Left), as a click does, going round at the ends.
// Made once the group holds its buttons; it belongs to the group.
class RadioGroupKeys : public QObject {
    Q_OBJECT
public:
    explicit RadioGroupKeys(QButtonGroup *group);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateTabStop();
    void step(QAbstractButton *from, int direction);

    QButtonGroup *m_group;
};

} // namespace tessaly
