/*
 * Runs a modal editor for a list of send commands, from opening a batch file to sending the list
 * or saving it. exec runs FormActivate, which builds the controls and loads the file, before the
 * dialog shows; done runs FormClose, which may save, before it closes. The commands live in
 * m_commands and are mirrored row by row in ListBox1, so each change is made to both. Sigdlg and
 * m_messageFileName hold the parts of the command being built, and both keep their values from one
 * command to the next.
 */
#include "tools/batchs.h"

#include "link/sigdlg.h"
#include "link/transmitsigndata.h"
#include "tools/displaysend.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/screencentre.h"
#include "tools/batchassembly.h"
#include "tools/batchfile.h"
#include "tools/sendcommand.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace tessaly {

Tbatchs *batchs = nullptr;

namespace {

// Also stands in for the path in the close question, which takes its text from Label3.
const QString kNoFile = QStringLiteral("<no file>");

OperatorPrompts::FileDialogOptions batchFileOptions(const QString &initialPath)
{
    OperatorPrompts::FileDialogOptions options;
    options.filter = QStringLiteral("Batch Send Files (*.bsd)");
    options.defaultSuffix = QStringLiteral("bsd");
    options.initialPath = initialPath;
    return options;
}

} // namespace

Tbatchs::Tbatchs(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("batchs"));
    setWindowTitle(QStringLiteral("Batch Send Editor"));
}

void Tbatchs::buildControls()
{
    // ListBox1 doubles as the mark that the controls exist, so later showings reuse them and the
    // connections are made once.
    if (ListBox1)
        return;
    Label1 = new QLabel(QStringLiteral("FileName:"), this);
    Label3 = new QLabel(kNoFile, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setTextFormat(Qt::PlainText); // a path, shown as it stands
    Label3->setWordWrap(true);
    Label3->setMinimumWidth(360);
    Label2 = new QLabel(QStringLiteral("Send Commands:"), this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const std::string &command : m_commands)
        ListBox1->addItem(DisplayText(command));
    Button1 = NewDialogButton(this, QStringLiteral("&Add..."), QStringLiteral("Button1"));
    Button2 = NewDialogButton(this, QStringLiteral("&Edit..."), QStringLiteral("Button2"));
    Button3 = NewDialogButton(this, QStringLiteral("&Delete"), QStringLiteral("Button3"));
    Button4 = NewDialogButton(this, QStringLiteral("E&xecute"), QStringLiteral("Button4"));
    BitBtn1 = NewDialogButton(this, QStringLiteral("&Close"), QStringLiteral("BitBtn1"));
    BitBtn2 = NewDialogButton(this, QStringLiteral("&Help"), QStringLiteral("BitBtn2"));

    auto *file = new QHBoxLayout;
    file->addWidget(Label1);
    file->addWidget(Label3, 1);
    auto *commandButtons = new QVBoxLayout;
    for (QPushButton *button : {Button1, Button2, Button3, Button4})
        commandButtons->addWidget(button);
    commandButtons->addStretch();
    auto *list = new QGridLayout;
    list->addWidget(Label2, 0, 0);
    list->addWidget(ListBox1, 1, 0);
    list->addLayout(commandButtons, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addLayout(list);
    layout->addLayout(NewButtonRow({BitBtn1, BitBtn2}));
    // The dialog follows its layout's size hint, so it resizes itself when a path of another
    // length wraps differently in Label3.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Makes a slot that runs a member handler through RunCommand; handler is captured by value
    // because the slot outlives this function.
    const auto command = [this](void (Tbatchs::*handler)()) {
        return [this, handler] { RunCommand(this, [&] { (this->*handler)(); }); };
    };
    connect(Button1, &QPushButton::clicked, this, command(&Tbatchs::Button1Click));
    connect(Button2, &QPushButton::clicked, this, command(&Tbatchs::Button2Click));
    connect(Button3, &QPushButton::clicked, this, command(&Tbatchs::Button3Click));
    connect(Button4, &QPushButton::clicked, this, command(&Tbatchs::Button4Click));
    // reject calls done, so this button too passes through FormClose.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, command(&Tbatchs::BitBtn2Click));
}

int Tbatchs::exec()
{
    RunCommand(this, [&] { FormActivate(); });
    return QDialog::exec();
}

void Tbatchs::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, such as after minimising; those leave
    // the dialog where the operator put it.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
}

void Tbatchs::done(int result)
{
    bool close = true;
    RunCommand(this, [&] { close = FormClose(); });
    if (close)
        QDialog::done(result);
}

void Tbatchs::FormActivate()
{
    buildControls();
    // Cleared before the file dialog opens, so after a cancel the list carried over counts as
    // unchanged and a later save asks for a name.
    HasFileName = false;
    Modified = false;
    OperatorPrompts::FileDialogOptions options = batchFileOptions(m_batchFileName);
    options.caption = QStringLiteral("Open/Create Batch File");
    const std::optional<QString> chosen = Prompts().openFileName(this, options);
    if (!chosen) {
        Label3->setText(kNoFile);
        return;
    }
    m_batchFileName = *chosen;
    // A new file leaves the list as it was; it comes into being at the save.
    if (QFile::exists(m_batchFileName)) {
        // Read into a local list, so a failed read leaves the commands already held untouched.
        std::vector<std::string> read;
        QString error;
        if (!ReadBatchFile(m_batchFileName, &read, &error)) {
            // Taken as no file chosen, so that no save overwrites a file that could not be read.
            Label3->setText(kNoFile);
            Prompts().error(this, error);
            return;
        }
        setCommands(std::move(read));
    }
    HasFileName = true;
    Label3->setText(m_batchFileName);
}

void Tbatchs::setCommands(std::vector<std::string> commands)
{
    // Both sides are replaced together, since a row number of ListBox1 is used as an index into
    // m_commands.
    m_commands = std::move(commands);
    ListBox1->clear();
    for (const std::string &command : m_commands)
        ListBox1->addItem(DisplayText(command));
}

int Tbatchs::selectedRow() const
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

std::string Tbatchs::BuildSendCommand() const
{
    const SigdlgValues values = Sigdlg->values();
    // Qualified, because inside the class the plain name finds this member first.
    return tessaly::BuildSendCommand({CommandPath(m_messageFileName), values.signAddress, values.messageNumber});
}

bool Tbatchs::ParseSendCommand(const std::string &line)
{
    const ParsedSendCommand parsed = tessaly::ParseSendCommand(line);
    if (!parsed.Command) {
        Prompts().error(this, parsed.Error);
        return false;
    }
    m_messageFileName = DisplayText(parsed.Command->Path);
    // The present values are fetched first so that the urgent flag and alarm seconds survive; just
    // address and number change.
    SigdlgValues values = Sigdlg->values();
    values.signAddress = parsed.Command->SignAddress;
    values.messageNumber = parsed.Command->MessageNumber;
    Sigdlg->setValues(values);
    return true;
}

namespace {

// The message file of a send command; false when the operator cancels.
bool chooseMessageFile(QWidget *parent, QString *fileName)
{
    OperatorPrompts::FileDialogOptions options;
    options.caption = QStringLiteral("Select FileName to Send");
    options.filter = QStringLiteral("Message Files (*.msg)");
    options.defaultSuffix = QStringLiteral("msg");
    // The last name is where the dialog starts, and it stays in place when the operator cancels.
    options.initialPath = *fileName;
    options.mustExist = true;
    const std::optional<QString> chosen = Prompts().openFileName(parent, options);
    if (!chosen)
        return false;
    *fileName = *chosen;
    return true;
}

} // namespace

void Tbatchs::Button1Click()
{
    // One command after the other, until the operator cancels a dialog.
    while (chooseMessageFile(this, &m_messageFileName) && Prompts().exec(Sigdlg) == QDialog::Accepted) {
        // Cancelling the file dialog skips the address dialog. A file chosen before the address
        // dialog is cancelled adds no command, but stays as the preset for the next one.
        Modified = true;
        m_commands.push_back(BuildSendCommand());
        ListBox1->addItem(DisplayText(m_commands.back()));
    }
}

void Tbatchs::Button2Click()
{
    const int row = selectedRow();
    // The row is tested first, so -1 never becomes an index. Parsing also presets both dialogs
    // with the command's own file, address and number.
    if (row < 0 || !ParseSendCommand(m_commands[std::size_t(row)]))
        return;
    if (!chooseMessageFile(this, &m_messageFileName) || Prompts().exec(Sigdlg) != QDialog::Accepted)
        return;
    m_commands[std::size_t(row)] = BuildSendCommand();
    ListBox1->item(row)->setText(DisplayText(m_commands[std::size_t(row)]));
    Modified = true;
}

void Tbatchs::Button3Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    if (Prompts().message(this, OperatorPrompts::Icon::Question, OperatorPrompts::Buttons::OkCancel,
                          QStringLiteral("Ok to delete selected send command?"))
        != OperatorPrompts::Answer::Ok)
        return;
    m_commands.erase(m_commands.begin() + row);
    // takeItem hands the item over to the caller, so it is deleted here.
    delete ListBox1->takeItem(row);
    // Qt may select a neighbouring row after a removal; without this a second Delete would act on
    // a command nobody picked.
    ListBox1->clearSelection();
    Modified = true;
}

void Tbatchs::Button4Click()
{
    if (m_commands.empty())
        return;
    SigdlgValues values = Sigdlg->values();
    // The urgent flag and alarm seconds of the address dialog apply to the whole batch.
    const BatchAssembly batch = AssembleBatch(m_commands, values.urgent, values.alarmSeconds);
    for (const QString &path : batch.Missing)
        Prompts().error(this, path + QStringLiteral(" does not exist and will be ignored."));
    // The address dialog shows the last command read, also in Send Message,
    // and the next message file dialog starts at its file.
    if (batch.LastRead) {
        m_messageFileName = DisplayText(batch.LastRead->Path);
        values.signAddress = batch.LastRead->SignAddress;
        values.messageNumber = batch.LastRead->MessageNumber;
        Sigdlg->setValues(values);
    }
    if (!batch.Failure.isEmpty()) {
        // Told after the address dialog is updated, which by then shows the command whose file
        // failed or, for an unreadable line, the one before it.
        Prompts().error(this, batch.Failure);
        return;
    }
    // Only a batch that arrived whole is called sent; a failure on the way
    // has been shown already and is the last word, and a showing that the
    // operator closed early needs none.
    if (!TransmitOrReport(this, batch.Data.c_str(), kToolPortFailure))
        return;
    Prompts().information(this, m_batchFileName + QStringLiteral(" batch file was sent."));
}

void Tbatchs::BitBtn2Click()
{
    ShowHelpContext(this, kHelpContext);
}

bool Tbatchs::FormClose()
{
    if (!Modified)
        return true;
    // No closes the editor without saving. The list still stays in memory for the next showing.
    if (Prompts().message(this, OperatorPrompts::Icon::Warning, OperatorPrompts::Buttons::YesNo,
                          Label3->text() + QStringLiteral(" has changed. Do you wish to save it?"))
        != OperatorPrompts::Answer::Yes)
        return true;
    // A local copy: a name picked here serves this save and does not become the opening default.
    QString path = m_batchFileName;
    if (!HasFileName) {
        const std::optional<QString> chosen = Prompts().saveFileName(this, batchFileOptions(m_batchFileName));
        if (!chosen)
            return true;
        path = *chosen;
    }
    QString error;
    if (!WriteBatchFile(path, m_commands, &error)) {
        Prompts().error(this, error);
        // Modified is still set, so the next attempt to close asks again.
        return false;
    }
    return true;
}

} // namespace tessaly
