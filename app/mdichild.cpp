/*
 * Keeps one message's lines in a list model and shows them in a list view, with the window caption
 * serving as the file name. The line methods forward to the model, while selection and caret live
 * in the view's selection model. Saving writes the model's lines and then clears Modified, which
 * the line methods here do not set. Closing asks about unsaved changes and emits closing() once
 * the close is accepted.
 */
#include "app/mdichild.h"

#include "app/blockcommands.h"
#include "app/blockdialog.h"
#include "app/displayfont.h"
#include "app/linelistmodel.h"
#include "message/messagefile.h"
#include "platform/ui/operatorprompts.h"

#include <QCloseEvent>
#include <QListView>
#include <QMouseEvent>

#include <algorithm>
#include <optional>

namespace tessaly {

TMDIChild::TMDIChild(QWidget *parent)
    : QMdiSubWindow(parent)
{
    // A closed window is deleted, not just hidden, so pointers to it go stale; closing() is the
    // notice to drop them.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("MDI Child"));

    m_model = new LineListModel(this);
    MDIListBox = new QListView(this);
    MDIListBox->setObjectName(QStringLiteral("MDIListBox"));
    MDIListBox->setModel(m_model);
    MDIListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MDIListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row has the height of one line of the font: large documents
    // then lay out and scroll without measuring each line.
    MDIListBox->setUniformItemSizes(true);
    MDIListBox->setLayoutMode(QListView::Batched);
    // Paint and mouse events of a list view arrive at its viewport, so the filter has to sit
    // there.
    MDIListBox->viewport()->installEventFilter(this);
    setWidget(MDIListBox);
    connect(MDIListBox, &QListView::doubleClicked, this, &TMDIChild::MDIListBoxDblClick);

    resize(509, 307);
    // Comes last because it calls FormPaint(), which uses the list created above.
    FormCreate();
}

TMDIChild::~TMDIChild() = default;

int TMDIChild::lineCount() const { return m_model->rowCount(); }
const std::string &TMDIChild::line(int i) const { return m_model->line(i); }
const std::vector<std::string> &TMDIChild::lines() const { return m_model->lines(); }
void TMDIChild::setLine(int i, const std::string &text) { m_model->setLine(i, text); }
void TMDIChild::addLine(const std::string &text) { m_model->insertLine(lineCount(), text); }
void TMDIChild::insertLine(int i, const std::string &text) { m_model->insertLine(i, text); }
void TMDIChild::insertLines(int i, const std::vector<std::string> &lines) { m_model->insertLines(i, lines); }
void TMDIChild::deleteLine(int i) { m_model->deleteLine(i); }
void TMDIChild::addLines(const std::vector<std::string> &lines) { m_model->addLines(lines); }
void TMDIChild::setLines(const std::vector<std::string> &lines) { m_model->setLines(lines); }

bool TMDIChild::isSelected(int i) const
{
    return MDIListBox->selectionModel()->isSelected(m_model->index(i));
}

void TMDIChild::setSelected(int i, bool on)
{
    MDIListBox->selectionModel()->select(m_model->index(i),
                                         on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int TMDIChild::selectedCount() const
{
    return int(MDIListBox->selectionModel()->selectedIndexes().size());
}

std::vector<int> TMDIChild::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : MDIListBox->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TMDIChild::clearSelection()
{
    MDIListBox->selectionModel()->clearSelection();
}

int TMDIChild::currentLine() const
{
    const QModelIndex current = MDIListBox->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TMDIChild::setCurrentLine(int i)
{
    // An index out of range removes the caret, so a -1 from currentLine() can be passed back in.
    if (i < 0 || i >= lineCount()) {
        MDIListBox->selectionModel()->clearCurrentIndex();
        return;
    }
    // NoUpdate keeps the selection; the view's own setCurrentIndex() would replace it with this
    // line.
    MDIListBox->selectionModel()->setCurrentIndex(m_model->index(i), QItemSelectionModel::NoUpdate);
}

void TMDIChild::FormCreate()
{
    FormPaint();
    Modified = false;
}

void TMDIChild::FormPaint()
{
    const QFont font = DisplayQFont();
    // Font and palette are set only when they differ. This runs from the list's paint event, and
    // setting them each time could trigger paint after paint.
    if (MDIListBox->font() != font)
        MDIListBox->setFont(font);
    QPalette palette = MDIListBox->palette();
    // The colour passed in is the application's default text colour, not one set on this list
    // earlier.
    const QColor color = DisplayFontColor(QPalette().color(QPalette::Text));
    if (palette.color(QPalette::Text) != color) {
        palette.setColor(QPalette::Text, color);
        MDIListBox->setPalette(palette);
    }
}

bool TMDIChild::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MDIListBox->viewport() && event->type() == QEvent::Paint)
        FormPaint();
    // A double-click below the last line edits the caret line as well; the
    // list view itself signals double-clicks on lines only.
    if (watched == MDIListBox->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // On a line, the view's doubleClicked signal already starts the edit; acting on valid
        // indexes here too would run it twice.
        if (mouse->button() == Qt::LeftButton && !MDIListBox->indexAt(mouse->position().toPoint()).isValid()) {
            MDIListBoxDblClick();
            return true;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void TMDIChild::MDIListBoxDblClick()
{
    RunCommand(this, [&] {
        if (BlockDialog != nullptr)
            EditCurrentLine(*this, *BlockDialog);
    });
}

bool TMDIChild::writeTo(const QString &path)
{
    QString error;
    if (!WriteMessageFile(path, lines(), &error)) {
        Prompts().error(this, error);
        return false;
    }
    return true;
}

namespace {

OperatorPrompts::FileDialogOptions saveDialogOptions(const QString &lastName)
{
    OperatorPrompts::FileDialogOptions options;
    options.defaultSuffix = QStringLiteral("msg");
    options.confirmOverwrite = true;
    options.initialPath = lastName;
    return options;
}

} // namespace

// Save: an unchanged document writes nothing; a new document (caption
// beginning with "NONAME") asks for a name first; any other writes to the
// file its caption names. Modified is cleared only once the file is written.
bool TMDIChild::SaveTheFile()
{
    if (!Modified)
        return true;
    // Case counts: "NONAME1" leads to SaveAs(), while "noname.msg" is taken as a file name.
    if (windowTitle().startsWith(QLatin1String("NONAME"), Qt::CaseSensitive))
        return SaveAs();
    if (!writeTo(fileName()))
        return false;
    Modified = false;
    return true;
}

bool TMDIChild::SaveAs()
{
    const std::optional<QString> name = Prompts().saveFileName(this, saveDialogOptions(m_lastSaveName));
    if (!name)
        return false;
    // Kept even if the write below fails, so the next save dialog starts from this name.
    m_lastSaveName = *name;
    if (!writeTo(*name))
        return false;
    // The caption changes only after a successful write, because SaveTheFile() writes to the file
    // it names. A failed Save As leaves the document tied to its old name.
    setWindowTitle(*name);
    Modified = false;
    return true;
}

// The close question. A document whose save was asked for but did not happen
// (dialog cancelled, write failed) stays open, so no work is lost.
void TMDIChild::closeEvent(QCloseEvent *event)
{
    // Leaving the lambda before its last line keeps this false, and the window stays open.
    bool mayClose = false;
    RunCommand(this, [&] {
        if (!m_closing && Modified) {
            const QString question = QLatin1Char('"') + windowTitle()
                + QStringLiteral("\" Has Changed. Do You Wish to Save It?");
            // Answering no closes and drops the changes; answering yes closes only if the save
            // succeeds.
            if (Prompts().confirm(this, question) && !SaveTheFile())
                return;
        }
        mayClose = true;
    });
    if (!mayClose) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Set before the signal, so that receivers already see isClosing() as true.
    m_closing = true;
    emit closing();
}

} // namespace tessaly
