/*
 * Lets the operator choose a port, a baud rate and the IP addresses to send to, and keeps the
 * choices in CommSettings. Construction only schedules the reading of the address file; the
 * widgets are made in buildControls(), so code that touches them relies on ensureBuilt() or
 * isBuilt(). Showing the dialog reloads the file and sets the controls from CommSettings. Add and
 * Delete change the address list in CommSettings at once, OK writes it to the file, and port and
 * baud are copied back only when the dialog closes as accepted.
 */
#include "link/comdlg.h"

#include "link/iplistfile.h"
#include "message/qeltglob.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/ipaddressedit.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/radiogroupkeys.h"
#include "platform/ui/screencentre.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tessaly {

// Null until a dialog is stored here; the constructor does not do it.
TComDlg *ComDlg = nullptr;

namespace {

// Items 0 to 7 are the COM ports; 8 and 9 are the network choices, for which the baud rates are
// hidden.
constexpr int kSerialItems = 8;

QButtonGroup *radioItems(QGroupBox *group, const QStringList &captions, QWidget *owner)
{
    auto *items = new QButtonGroup(owner);
    auto *layout = new QVBoxLayout(group);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), group);
        // The position in captions is the button's id, and the settings are derived from the ids,
        // so reordering the captions changes the meaning of stored values.
        items->addButton(button, i);
        layout->addWidget(button);
    }
    new RadioGroupKeys(items);
    return items;
}

// An item of -1 matches no id and clears them all. setChecked() does not raise idClicked, so a
// caller that needs the other controls to follow calls UpdateControls() itself.
void selectItem(QButtonGroup *items, int item)
{
    // Radio buttons of an exclusive group cannot all be cleared directly.
    items->setExclusive(false);
    for (QAbstractButton *button : items->buttons())
        button->setChecked(items->id(button) == item);
    items->setExclusive(true);
}

} // namespace

// The highest byte comes first: 0x01020304 gives the parts 1, 2, 3 and 4.
QString IPAddressToString(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((address >> 24) & 0xFF)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

TComDlg::TComDlg(QWidget *parent)
    : LazyDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ComDlg"));
    setWindowTitle(QStringLiteral("Communications Setup"));
    FormCreate();
}

void TComDlg::buildControls()
{

    RadioGroup1 = new QGroupBox(QStringLiteral("Comm Port"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Items = radioItems(RadioGroup1,
                                  {QStringLiteral("COM1:"), QStringLiteral("COM2:"), QStringLiteral("COM3:"),
                                   QStringLiteral("COM4:"), QStringLiteral("COM5:"), QStringLiteral("COM6:"),
                                   QStringLiteral("COM7:"), QStringLiteral("COM8:"), QStringLiteral("Network Printer"),
                                   QStringLiteral("IP: (Use List Below)")},
                                  this);
    RadioGroup2 = new QGroupBox(QStringLiteral("Baud Rate"), this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    // Hidden for the network choices, it keeps its place: the port group
    // does not jump to fill it.
    QSizePolicy baudPolicy = RadioGroup2->sizePolicy();
    baudPolicy.setRetainSizeWhenHidden(true);
    RadioGroup2->setSizePolicy(baudPolicy);
    RadioGroup2Items = radioItems(RadioGroup2,
                                  {QStringLiteral("150"), QStringLiteral("300"), QStringLiteral("600"),
                                   QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                                   QStringLiteral("9600")},
                                  this);
    Label1 = new QLabel(QStringLiteral("IP Address List To Send To:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    JvIpAddress1 = new IPAddressEdit(this);
    JvIpAddress1->setObjectName(QStringLiteral("JvIpAddress1"));
    Button1 = NewDialogButton(this, QStringLiteral("Add:"), QStringLiteral("Button1"));
    Button2 = NewDialogButton(this, QStringLiteral("Delete"), QStringLiteral("Button2"));
    OKBtn = NewDialogButton(this, QStringLiteral("OK"), QStringLiteral("OKBtn"), true);
    CancelBtn = NewDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("CancelBtn"));
    HelpBtn = NewDialogButton(this, QStringLiteral("&Help"), QStringLiteral("HelpBtn"));

    auto *groups = new QHBoxLayout;
    groups->addWidget(RadioGroup1);
    groups->addWidget(RadioGroup2, 0, Qt::AlignTop);
    auto *entry = new QHBoxLayout;
    entry->addWidget(JvIpAddress1);
    entry->addWidget(Button1);
    entry->addWidget(Button2);
    QHBoxLayout *buttons = NewButtonRow({OKBtn, CancelBtn, HelpBtn});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(RadioGroup1Items, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { Button2Click(); }); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [&] { HelpBtnClick(); }); });

    // The addresses may have been loaded before the list box existed; this brings them in.
    showList();
}

void TComDlg::FormCreate()
{
    showList();
    // The zero timer waits for the event loop, so reading the file and any message about it do not
    // hold up the constructor. With this as context, the call is dropped if the dialog is deleted
    // first.
    QTimer::singleShot(0, this, [this] { loadListFile(); });
}

void TComDlg::loadListFile()
{
    // At start-up the main window is the one the operator sees.
    readListFile(parentWidget() ? parentWidget() : this);
    showList();
}

void TComDlg::readListFile(QWidget *messageParent)
{
    QString error;
    // A failure that comes without an error text passes in silence.
    if (!LoadIPListFile(IPListFilePath(), &CommSettings.IPList, &error) && !error.isEmpty())
        Prompts().error(messageParent, error + QStringLiteral(". The address list is not read from it, and "
                                                                "it is not written over."));
}

void TComDlg::showList()
{
    if (!isBuilt())
        return;
    // Rows match CommSettings.IPList one to one, which Button2Click() relies on. Clearing also
    // drops the selection.
    ListBox1->clear();
    ListBox1->addItems(CommSettings.IPList);
}

void TComDlg::FormActivate()
{
    ensureBuilt();
    // Changes not stored with OK are dropped here, when there is a file.
    readListFile(this);
    showList();
    // CommPort counts from 1, items from 0: port 9 selects item 8, Network Printer. The selection
    // must come before UpdateControls(), which decides from it whether the baud rates show.
    setRadioGroup1ItemIndex(CommSettings.CommPort - 1);
    setRadioGroup2ItemIndex(CommSettings.CommBaud);
    UpdateControls();
    OKBtn->setFocus();
}

void TComDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored; reloading then would discard the operator's changes.
    if (!event->spontaneous()) {
        CentreOnScreen(this);
        FormActivate();
    }
}

// The result -1 stands both for widgets not yet built and for nothing selected.
int TComDlg::radioGroup1ItemIndex() const
{
    if (!isBuilt())
        return -1;
    return RadioGroup1Items->checkedId();
}

void TComDlg::setRadioGroup1ItemIndex(int item)
{
    ensureBuilt();
    selectItem(RadioGroup1Items, item);
}

int TComDlg::radioGroup2ItemIndex() const
{
    if (!isBuilt())
        return -1;
    return RadioGroup2Items->checkedId();
}

void TComDlg::setRadioGroup2ItemIndex(int item)
{
    ensureBuilt();
    selectItem(RadioGroup2Items, item);
}

void TComDlg::UpdateControls()
{
    ensureBuilt();
    // With nothing selected the index is -1, so the baud rates stay visible.
    RadioGroup2->setVisible(radioGroup1ItemIndex() < kSerialItems);
    Button2->setEnabled(!ListBox1->selectedItems().isEmpty());
}

void TComDlg::RadioGroup1Click()
{
    UpdateControls();
}

void TComDlg::ListBox1Click()
{
    UpdateControls();
}

void TComDlg::Button1Click()
{
    ensureBuilt();
    const QString address = IPAddressToString(JvIpAddress1->Address());
    // Appending to both lists keeps rows and entries in step. Duplicates are kept, and the file is
    // not written before OK.
    CommSettings.IPList.append(address);
    ListBox1->addItem(address);
}

void TComDlg::Button2Click()
{
    ensureBuilt();
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    if (!selected.isEmpty()) {
        // Removal goes by row, not by text, so of two equal addresses just the selected one goes.
        const int row = ListBox1->row(selected.first());
        if (row >= 0 && row < CommSettings.IPList.size())
            CommSettings.IPList.removeAt(row);
        showList();
    }
    UpdateControls();
}

void TComDlg::OKBtnClick()
{
    QString error;
    // A list file that cannot be written keeps the dialog open.
    if (!SaveIPListFile(IPListFilePath(), CommSettings.IPList, &error)) {
        Prompts().error(this, error);
        return;
    }
    // This leads through done() to FormClose(), which stores port and baud; a failed save returns
    // before that and leaves both unchanged.
    accept();
}

void TComDlg::done(int result)
{
    // QDialog's accept() and reject() both end in done(). The settings are stored before
    // QDialog::done() so that they are current when the finished signal goes out.
    FormClose(result);
    QDialog::done(result);
}

void TComDlg::FormClose(int result)
{
    if (result != QDialog::Accepted)
        return;
    // With nothing selected (only after a hand-edited settings file) the
    // setting stays as it was rather than becoming 0 or -1.
    if (radioGroup1ItemIndex() >= 0)
        CommSettings.CommPort = radioGroup1ItemIndex() + 1;
    // The item's position is stored, not the rate: 9600 is kept as 6.
    if (radioGroup2ItemIndex() >= 0)
        CommSettings.CommBaud = radioGroup2ItemIndex();
}

void TComDlg::HelpBtnClick()
{
    ShowHelpContext(this, kHelpContext);
}

} // namespace tessaly
