#include "tools/termast.h"

#include "link/transmitsigndata.h"
#include "tools/displaysend.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/screencentre.h"
#include "tools/keybyte.h"
#include "tools/screenmodel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace tessaly {

TTermAst *TermAst = nullptr;

namespace {

// A line takes keys until it holds more than this many characters, so it
// ends with 21, or 22 when the last key shows in two.
constexpr int kLineLength = 20;

} // namespace

TTermAst::TTermAst(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TermAst"));
    setWindowTitle(QStringLiteral("Terminal Assist"));
    // A title but no title-bar buttons: the Close button ends a showing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(423, 269);
}

void TTermAst::createControls()
{
    Label1 = new QLabel(QStringLiteral("Characters Sent:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 8, 120, 16);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setGeometry(16, 28, 313, 217);
    Memo1->installEventFilter(this);
    BitBtn1 = NewDialogButton(this, QStringLiteral("&Close"), QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(340, 220, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    setFocusProxy(Memo1);
}

void TTermAst::setVisible(bool visible)
{
    // The controls are made just before the first showing, not at start-up.
    if (visible && !Memo1)
        createControls();
    QDialog::setVisible(visible);
}

void TTermAst::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    CentreOnScreen(this);
    RunCommand(this, [&] { FormActivate(); });
}

void TTermAst::FormActivate()
{
    LineIndex = 0;
    // An empty list is one empty line.
    Memo1->clear();
    Memo1->setFocus();
}

bool TTermAst::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Memo1 || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const std::optional<unsigned char> key = KeyByte(*static_cast<QKeyEvent *>(event));
    // Tab moves the focus, as in any list; other keys without a byte (arrows,
    // page keys) move in the list.
    if (!key || *key == '\t')
        return false;
    // Sign data ends at its first zero byte, so Ctrl+@ would send nothing
    // while showing as sent: it is taken and does nothing.
    if (*key != 0)
        RunCommand(this, [&] { Memo1KeyPress(*key); });
    return true;
}

void TTermAst::Memo1KeyPress(unsigned char key)
{
    QTextDocument *lines = Memo1->document();
    if (lines->findBlockByNumber(LineIndex).text().size() > kLineLength) {
        ++LineIndex;
        Memo1->appendPlainText(QString());
    }
    QTextCursor line(lines->findBlockByNumber(LineIndex));
    line.movePosition(QTextCursor::EndOfBlock);
    line.insertText(QString::fromLatin1(ShownByte(key)));
    Memo1->ensureCursorVisible();

    KeyBuf[0] = char(key);
    KeyBuf[1] = '\0';
    TransmitOrReport(this, KeyBuf.data(), kToolPortFailure);
}

} // namespace tessaly
