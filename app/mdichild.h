#pragma once

#include <QMdiSubWindow>

#include <string>
#include <vector>

class QListView;

namespace tessaly {

class LineListModel;

// One message document: a child window of the main window's frame holding the
// block lines of one message in a multi-select list.
class TMDIChild : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit TMDIChild(QWidget *parent = nullptr);
    ~TMDIChild() override;

    // The lines, top to bottom in message order.
    int lineCount() const;
    const std::string &line(int i) const;
    const std::vector<std::string> &lines() const;
    void setLine(int i, const std::string &text);
    void addLine(const std::string &text);
    void insertLine(int i, const std::string &text);
    // Inserts the lines in one step, the first at index i; the lines from i
    // on move down with their selection, as after one insertLine per line.
    void insertLines(int i, const std::vector<std::string> &lines);
    void deleteLine(int i);
    void addLines(const std::vector<std::string> &lines);
    void setLines(const std::vector<std::string> &lines);

    // The selection, apart from the caret line.
    bool isSelected(int i) const;
    void setSelected(int i, bool on);
    int selectedCount() const;
    std::vector<int> selectedRows() const;
    void clearSelection();

    // The caret line, -1 if none.
    int currentLine() const;
    // Moves the caret without changing the selection.
    void setCurrentLine(int i);

    // The file the caption names (the caption is the only record of it).
    QString fileName() const { return windowTitle(); }

    void FormCreate();
    // Copies DisplayFont into the list; runs whenever the window paints.
    void FormPaint();
    // Saves the document (see the .cpp): true when it was written or there
    // was nothing to write; false when the save dialog was cancelled or the
    // write failed, in which case the operator has been told.
    bool SaveTheFile();
    // Save As: always asks for a name and writes. False when cancelled or failed.
    bool SaveAs();
    // Double-click on a line: edits it with the block dialog.
    void MDIListBoxDblClick();

    // True once the window has agreed to close.
    bool isClosing() const { return m_closing; }

    QListView *MDIListBox = nullptr;
    // The lines were changed since the document was created, opened or last saved.
    bool Modified = false;

signals:
    // The window has agreed to close and is about to go away.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool writeTo(const QString &path);

    LineListModel *m_model = nullptr;
    QString m_lastSaveName; // what this document's save dialog last returned
    bool m_closing = false;
};

} // namespace tessaly
