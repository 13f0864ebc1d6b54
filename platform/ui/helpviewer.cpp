#include "platform/ui/helpviewer.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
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
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::linkClicked);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
}

void HelpViewer::showContext(const QString &helpFilePath, int context)
{
    m_helpFilePath = helpFilePath;
    if (helpFilePath.isEmpty()) {
        showMessage(QStringLiteral("No help file has been named."));
        return;
    }
    const QString shownPath = QDir::toNativeSeparators(helpFilePath);
    if (!m_helpFile.load(helpFilePath)) {
        const QString problem = m_helpFile.isReadError() ? QStringLiteral("The help file \"%1\" cannot be opened: %2.")
                                                         : QStringLiteral("The help file \"%1\" is not valid: %2.");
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
    if (context >= 0)
        showContext(m_helpFilePath, context);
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
        viewer->setParent(owner, viewer->windowFlags());
        viewer->setGeometry(geometry);
    }
    viewer->showContext(HelpFilePath(), context);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

} // namespace tessaly
