/*
 * Shows help topics in a single window, which is created at the first request and reused for later
 * ones. ShowHelpContext hands the current file path and a context to showContext, which starts an
 * empty history and calls showTopic. That method loads the help file on each call and fills the
 * browser with the topic or with a message. Links and Back end there too: linkClicked adds the
 * context being left to the history, and goBack takes it off again.
 */
#include "platform/ui/helpviewer.h"

#include "platform/ui/dialogbutton.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString &helpFileName()
{
    static QString name;
    return name;
}

// The guarded pointer turns null when the viewer is destroyed, as happens when its parent window
// goes, and ShowHelpContext then makes a new one.
QPointer<HelpViewer> &theViewer()
{
    static QPointer<HelpViewer> viewer;
    return viewer;
}

} // namespace

HelpViewer::HelpViewer(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tessaly Help"));
    setModal(false);
    setSizeGripEnabled(true);
    resize(560, 460);

    m_browser = new QTextBrowser(this);
    // The browser would otherwise try to load a clicked address itself; now it only emits
    // anchorClicked.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::linkClicked);

    m_backButton = NewDialogButton(this, QStringLiteral("&Back"), QStringLiteral("BackBtn"));
    m_backButton->setEnabled(false);
    connect(m_backButton, &QPushButton::clicked, this, &HelpViewer::goBack);
    auto *backKey = new QAction(this);
    backKey->setShortcut(QKeySequence::Back);
    connect(backKey, &QAction::triggered, this, &HelpViewer::goBack);
    addAction(backKey);
    QPushButton *closeButton = NewDialogButton(this, QStringLiteral("Close"), QStringLiteral("CloseBtn"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    auto *buttons = NewButtonRow({closeButton});
    buttons->insertWidget(0, m_backButton);
    layout->addLayout(buttons);
}

void HelpViewer::showContext(const QString &helpFilePath, int context)
{
    m_helpFilePath = helpFilePath;
    m_history.clear();
    m_backButton->setEnabled(false);
    showTopic(context);
}

void HelpViewer::goBack()
{
    if (m_history.isEmpty())
        return;
    // The entry is removed before showTopic, which adds none itself. After links from 10 to 20 to
    // 30 the history is 10, 20: Back shows 20, then 10, and is then disabled.
    const int context = m_history.takeLast();
    m_backButton->setEnabled(!m_history.isEmpty());
    showTopic(context);
}

void HelpViewer::showTopic(int context)
{
    const QString &helpFilePath = m_helpFilePath;
    if (helpFilePath.isEmpty()) {
        showMessage(QStringLiteral("No help file has been named."));
        return;
    }
    const QString shownPath = QDir::toNativeSeparators(helpFilePath);
    if (!m_helpFile.load(helpFilePath)) {
        const QString problem = m_helpFile.isReadError() ? QStringLiteral("The help file \"%1\" cannot be opened: %2.")
                                                         : QStringLiteral("The help file \"%1\" is not valid: %2.");
        // Both values go in with one arg() call, so a "%2" inside the file name is not taken for a
        // placeholder.
        showMessage(problem.arg(shownPath, m_helpFile.errorText()));
        return;
    }
    if (!m_helpFile.topic(context)) {
        showMessage(QStringLiteral("The help file \"%1\" has no topic for context %2.")
                        .arg(shownPath, QString::number(context)));
        return;
    }
    m_browser->setHtml(m_helpFile.topicHtml(context));
    m_shownContext = context;
    setWindowTitle(QStringLiteral("Tessaly Help - %1").arg(m_helpFile.topic(context)->title));
}

void HelpViewer::showMessage(const QString &text)
{
    m_browser->setHtml(QStringLiteral("<h2>Help is not available</h2>\n<p>%1</p>\n").arg(text.toHtmlEscaped()));
    m_shownContext = -1;
    setWindowTitle(QStringLiteral("Tessaly Help"));
}

void HelpViewer::linkClicked(const QUrl &address)
{
    const int context = HelpFile::contextOfLink(address.toString());
    if (context < 0)
        return;
    // Recorded before the new topic is tried, so Back still returns to the old one if the link
    // leads to a message. A message itself has no context and is not recorded.
    if (m_shownContext >= 0) {
        m_history.append(m_shownContext);
        m_backButton->setEnabled(true);
    }
    showTopic(context);
}

void SetHelpFile(const QString &fileName)
{
    helpFileName() = fileName;
}

QString HelpFilePath()
{
    const QString &name = helpFileName();
    if (name.isEmpty() || QFileInfo(name).isAbsolute())
        return name;
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

void ShowHelpContext(QWidget *parent, int context)
{
    QWidget *owner = parent ? parent->window() : nullptr;
    QPointer<HelpViewer> &viewer = theViewer();
    if (!viewer) {
        viewer = new HelpViewer(owner);
    } else if (viewer->parentWidget() != owner) {
        // A window of a modal dialog's own stays usable while the dialog is up.
        const QRect geometry = viewer->geometry();
        // setParent() without flags would embed the viewer in its owner as a plain child. It also
        // hides the window and moves it, hence the saved geometry and the show() below.
        viewer->setParent(owner, viewer->windowFlags());
        viewer->setGeometry(geometry);
    }
    viewer->showContext(HelpFilePath(), context);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

} // namespace tessaly
