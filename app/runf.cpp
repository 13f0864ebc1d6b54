#include "app/runf.h"

#include "app/glyphstrips.h"
#include "message/qeltglob.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/screencentre.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>

namespace tessaly {

TRunf *Runf = nullptr;

namespace {

constexpr int kCentreX = 162;  // the display is centred on this x of the dialog
constexpr int kBoxTop = 24;
constexpr int kBoxHeight = 17;

// The display of the simulated sign: shows the image the play draws into.
class DisplayBox : public QWidget {
public:
    DisplayBox(const PreviewPlay &play, QWidget *parent)
        : QWidget(parent)
        , m_play(play)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_play.display());
    }

private:
    const PreviewPlay &m_play;
};

// The delay box: changed by its arrows only, not by typing.
class ArrowSpinBox : public QSpinBox {
public:
    explicit ArrowSpinBox(QWidget *parent)
        : QSpinBox(parent)
    {
        lineEdit()->setReadOnly(true);
    }
};

} // namespace

TRunf::TRunf(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_play(PreviewLines)
{
    setObjectName(QStringLiteral("Runf"));
    setWindowTitle(QStringLiteral("Preview Message"));
    setFixedSize(319, 145);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(teal);
    setAutoFillBackground(true);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(0, 4, width(), 18);

    Box1 = new DisplayBox(m_play, this);
    Box1->setObjectName(QStringLiteral("Box1"));
    Box1->setGeometry(kCentreX - 64, kBoxTop, 128, kBoxHeight);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, kBoxTop + kBoxHeight + 4, width(), 18);

    Label2 = new QLabel(QStringLiteral("Delay:"), this);
    Label2->setGeometry(96, 72, 40, 22);
    SpinEdit1 = new ArrowSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(0, 200);
    SpinEdit1->setSingleStep(1);
    SpinEdit1->setGeometry(140, 72, 64, 22);

    BitBtn1 = NewDialogButton(this, QStringLiteral("&Start"), QStringLiteral("BitBtn1"), true);
    BitBtn1->setGeometry(16, 108, 89, 27);
    BitBtn2 = NewDialogButton(this, QStringLiteral("S&top"), QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(115, 108, 89, 27);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(214, 108, 89, 27);

    Timer1 = new QTimer(this);
    Timer1->setInterval(kBaseInterval);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { BitBtn2Click(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { CancelBtnClick(); }); });
    connect(Timer1, &QTimer::timeout, this, [this] { RunCommand(this, [&] { Timer1Timer(); }); });
}

// The dialog's own font is set when it is first about to show: every text
// of the dialog is then laid out once, in that font, and start-up loads no
// font the main window does not use.
void TRunf::setVisible(bool visible)
{
    if (visible && !m_fontSet) {
        m_fontSet = true;
        QFont bold(QStringLiteral("Sans Serif"), 8);
        bold.setStyleHint(QFont::SansSerif);
        bold.setBold(true);
        setFont(bold);
    }
    QDialog::setVisible(visible);
}

void TRunf::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
}

int TRunf::ShowModal()
{
    FormActivate();
    return Prompts().exec(this);
}

void TRunf::FormActivate()
{
    SpinEdit1->setValue(EnvSettings.PreviewDelay);
    m_play.setGlyphs(NormalGlyphs, WideGlyphs);
    m_play.activate();
    const int displayWidth = m_play.displayWidth();
    Box1->setGeometry(kCentreX - displayWidth / 2, kBoxTop, displayWidth, kBoxHeight);
    Label3->setText(QString::number(m_play.signWidth()) + QStringLiteral(" Character Display:"));
    showState();
}

void TRunf::BitBtn1Click()
{
    m_play.start();
    Timer1->start();
    showState();
}

void TRunf::BitBtn2Click()
{
    m_play.stop();
    showState();
}

void TRunf::CancelBtnClick()
{
    Timer1->stop();
    EnvSettings.PreviewDelay = SpinEdit1->value();
    QDialog::reject();
}

void TRunf::Timer1Timer()
{
    // The delay takes effect from the next tick.
    const int interval = SpinEdit1->value() + kBaseInterval;
    if (Timer1->interval() != interval)
        Timer1->setInterval(interval);
    if (!m_play.PreviewRunning)
        return;
    m_play.tick();
    showState();
}

void TRunf::reject()
{
    RunCommand(this, [&] { CancelBtnClick(); });
}

void TRunf::keyPressEvent(QKeyEvent *event)
{
    // Esc stops the play; it does not close the dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (BitBtn2->isEnabled())
            BitBtn2->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TRunf::showState()
{
    Label1->setText(m_play.status());
    // The button that now works is enabled first and takes the focus from
    // the one that is disabled: Return then goes on with Start and Stop
    // instead of falling to the next button in the focus chain, Cancel,
    // which would close the preview.
    QPushButton *usable = m_play.PreviewRunning ? BitBtn2 : BitBtn1;
    QPushButton *unusable = m_play.PreviewRunning ? BitBtn1 : BitBtn2;
    usable->setEnabled(true);
    if (focusWidget() == unusable)
        usable->setFocus(Qt::TabFocusReason);
    unusable->setEnabled(false);
    Box1->update();
}

} // namespace tessaly
