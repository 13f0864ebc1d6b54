#pragma once

#include "app/previewplay.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace tessaly {

// The preview dialog: plays PreviewLines on a simulated one-line sign. It
// owns the tick timer, the buttons and the display's painting; the play
// itself is a PreviewPlay.
class TRunf : public QDialog {
    Q_OBJECT
public:
    explicit TRunf(QWidget *parent = nullptr);

    // Shows the dialog modally through the operator prompts, activated first.
    int ShowModal();

    void FormActivate();
    void BitBtn1Click();
    void BitBtn2Click();
    void CancelBtnClick();
    void Timer1Timer();

    PreviewPlay &play() { return m_play; }

    QLabel *Label3 = nullptr;
    QWidget *Box1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *CancelBtn = nullptr;
    QLabel *Label2 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;
    QTimer *Timer1 = nullptr;

    static constexpr int kBaseInterval = 20; // milliseconds of a tick without delay

public slots:
    // Closing by the window system is a Cancel.
    void reject() override;

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Shows the play's status, the buttons for its state and the display.
    void showState();

    PreviewPlay m_play;
    bool m_fontSet = false;
};

extern TRunf *Runf;

} // namespace tessaly
