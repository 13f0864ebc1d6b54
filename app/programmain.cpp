#include "app/programmain.h"

#include "app/aboutbox.h"
#include "app/blockdialog.h"
#include "app/configdialog.h"
#include "app/datedlg1.h"
#include "app/envdlg.h"
#include "app/fshdlg.h"
#include "app/getpassdlg.h"
#include "app/mainform.h"
#include "app/passchgdlg.h"
#include "app/passworddlg.h"
#include "app/printform.h"
#include "app/runf.h"
#include "app/scrdlg.h"
#include "app/timedlg1.h"
#include "link/comdlg.h"
#include "link/commstat1.h"
#include "link/pservdlg.h"
#include "link/sigdlg.h"
#include "tools/batchs.h"
#include "tools/numericdlg.h"
#include "tools/progratedialog.h"
#include "tools/schedulerdlg.h"
#include "tools/staticdialog.h"
#include "tools/termast.h"
#include "tools/termwin.h"

#include "data/dataresources.h"
#include "platform/ignorefilesizesignal.h"
#include "platform/ui/helpviewer.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

#include <functional>
#include <vector>

namespace tessaly {

namespace {

// How to destroy each created form, in the order of creation.
std::vector<std::function<void()>> g_destroyers;

template <typename Form>
void createForm(Form *&instance)
{
    // Every dialog belongs to the main window, so it opens over it.
    instance = new Form(MainForm);
    g_destroyers.push_back([&instance] {
        delete instance;
        instance = nullptr;
    });
}

} // namespace

void CreateForms()
{
    MainForm = new TMainForm;
    createForm(AboutBox);
    createForm(BlockDialog);
    createForm(PrintForm);
    createForm(EnvDlg);
    createForm(ComDlg);
    createForm(Sigdlg);
    createForm(Runf);
    createForm(batchs);
    createForm(TermAst);
    createForm(ScrDlg);
    createForm(Fshdlg);
    createForm(TimeDlg1);
    createForm(DateDlg1);
    createForm(CommStat1);
    createForm(NumericDlg);
    createForm(ConfigDialog);
    createForm(SchedulerDlg);
    createForm(PServDlg);
    createForm(GetPassDlg);
    createForm(StaticDialog);
    createForm(PasswordDlg);
    createForm(PassChgDlg);
    createForm(TermWin);
    createForm(ProgRateDialog);
}

void DestroyForms()
{
    for (auto it = g_destroyers.rbegin(); it != g_destroyers.rend(); ++it)
        (*it)();
    g_destroyers.clear();
    delete MainForm;
    MainForm = nullptr;
}

void SetUpApplication()
{
    IgnoreFileSizeSignal();
    // The name is the caption of the message boxes. No display name is set:
    // the window system would add it to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tessaly"));
    // The small sizes only: each one is decoded before the first window shows.
    QIcon icon;
    for (const QString &image : DataResources::windowIconImages()) {
        if (QFile::exists(image))
            icon.addFile(image);
    }
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
    SetHelpFile(QLatin1String(kHelpFileName));
}

int ProgramMain(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication();
    CreateForms();
    MainForm->showMaximized();
    const int result = QApplication::exec();
    DestroyForms();
    return result;
}

} // namespace tessaly
