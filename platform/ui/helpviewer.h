#pragma once

#include "platform/ui/helpfile.h"

#include <QDialog>

class QPushButton;
class QTextBrowser;
class QUrl;

namespace tessaly {

// The program's help window: one window, not modal, reused for every request,
// that shows the topic of a context number from the help file, or says why it
// cannot (the file is missing or malformed, or has no such topic). Links lead
// from topic to topic, and Back (also Alt+Left) returns along them.
class HelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // Reads the help file anew and shows the topic of the context; the
    // topics followed before are forgotten, so Back has nowhere to go.
    void showContext(const QString &helpFilePath, int context);
    // Back: the topic shown before the last link was followed.
    void goBack();

    // The context whose topic is shown, -1 while a message is shown instead.
    int shownContext() const { return m_shownContext; }
    QTextBrowser *browser() const { return m_browser; }
    QPushButton *backButton() const { return m_backButton; }

private:
    void showTopic(int context);
    void showMessage(const QString &text);
    void linkClicked(const QUrl &address);

    QTextBrowser *m_browser = nullptr;
    QPushButton *m_backButton = nullptr;
    QList<int> m_history; // the contexts that links were followed from, oldest first
    HelpFile m_helpFile;
    QString m_helpFilePath;
    int m_shownContext = -1;
};

// Names the program's help file. A relative name is looked for in the
// program's own folder (QCoreApplication::applicationDirPath()).
void SetHelpFile(const QString &fileName);
// The full path of the help file named by SetHelpFile; empty when none is set.
QString HelpFilePath();

// Opens the help window at a context number and brings it to the front. The
// window belongs to the window of parent (so that it stays usable beside a
// modal dialog, and closes with it); parent may be nullptr.
void ShowHelpContext(QWidget *parent, int context);

} // namespace tessaly
