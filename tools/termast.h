#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tessaly {

// Terminal Assist: each key typed into its list is shown there and sent at
// once, on its own, as one whole transmission over the chosen transport.
class TTermAst : public QDialog {
    Q_OBJECT
public:
    explicit TTermAst(QWidget *parent = nullptr);

    // The start of each showing: an empty list and the focus in it.
    void FormActivate();
    // Shows one key at the end of the list and sends it.
    void Memo1KeyPress(unsigned char key);

    // Built at the first showing.
    QLabel *Label1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *BitBtn1 = nullptr;

    // The list line that receives the next shown key.
    int LineIndex = 0;
    // One key and its terminating zero, as sign data; the same buffer for
    // the life of the window.
    std::array<char, 20> KeyBuf {};

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
};

// The one instance, created at start-up.
extern TTermAst *TermAst;

} // namespace tessaly
