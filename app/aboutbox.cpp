/*
 * Builds a small fixed-size dialog: a raised panel with a picture above three centred bold lines,
 * and an OK button that accepts the dialog. The constructor sets only the object name and the
 * title, so the control pointers stay null until buildControls has run. Showing the dialog also
 * moves it to the centre of the screen.
 */
#include "app/aboutbox.h"

#include "data/dataresources.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/screencentre.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

TAboutBox *AboutBox = nullptr;

namespace {

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font(QStringLiteral("Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : LazyDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
}

void TAboutBox::buildControls()
{

    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);

    Image1 = new QLabel(panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QPixmap picture(DataResources::aboutPicture());
    // A picture that cannot be read gives a null pixmap; the label then stays empty and is not
    // fixed to a size of zero. Otherwise the fixed size keeps the layout from stretching the
    // label.
    if (!picture.isNull()) {
        Image1->setPixmap(picture);
        Image1->setFixedSize(picture.size());
    }
    ProductName = boldLabel(QStringLiteral("Tessaly for Windows"), panel);
    Version = boldLabel(QStringLiteral("Version 2.50, Ethernet Capable"), panel);
    Comments = boldLabel(QStringLiteral("Messages for LED message signs"), panel);

    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(Image1, 0, Qt::AlignHCenter);
    panelLayout->addWidget(ProductName);
    panelLayout->addWidget(Version);
    panelLayout->addWidget(Comments);

    OKButton = NewDialogButton(this, QStringLiteral("OK"), QStringLiteral("OKButton"), true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    // The dialog takes the size its layout asks for, so it follows the picture and the font, and
    // the operator cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // the dialog then stays where the operator left it.
    if (!event->spontaneous())
        CentreOnScreen(this);
}

} // namespace tessaly
