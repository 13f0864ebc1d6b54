#pragma once

#include <QMainWindow>

namespace tessaly {

// The program's main window: the frame of the message documents.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
};

} // namespace tessaly
