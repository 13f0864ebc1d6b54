/*
 * Edits the 32 slots of a scheduling file and sends them to one sign. exec runs FormActivate
 * first, which asks for the file and loads it into ScheduleSlots; the window opens only if that
 * worked. That table is the working copy: Change and Delete alter it, the list is redrawn from it,
 * Send All Now builds its frame from it, and Done writes it back to m_fileName. Values typed into
 * the slot fields count only once Change has stored them.
 */
#include "tools/schedulerdlg.h"

#include "link/transmitsigndata.h"
#include "platform/ui/dialogbutton.h"
#include "platform/ui/operatorprompts.h"
#include "platform/ui/screencentre.h"
#include "platform/ui/spinfield.h"
#include "tools/schedulefile.h"
#include "tools/scheduleframe.h"
#include "tools/scheduleslot.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <limits>

namespace tessaly {

TSchedulerDlg *SchedulerDlg = nullptr;

TSchedulerDlg::TSchedulerDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SchedulerDlg"));
    setWindowTitle(QStringLiteral("Scheduling Messages"));
}

void TSchedulerDlg::buildControls()
{
    // FormActivate calls this at each exec; ListBox1 marks that the controls exist, so they are
    // made and connected once.
    if (ListBox1)
        return;
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setMinimumSize(420, 240);
    Label1 = new QLabel(QStringLiteral("Select a Slot above, enter data below and click Change or Delete"), this);
    Label2 = new QLabel(QStringLiteral("Then enter sign address when finished and click Send All Now."), this);

    auto *fields = new QGridLayout;
    const auto field = [&](const char *name, const QString &label, int minimum, int maximum, int initial) {
        auto *edit = new SpinField(this);
        edit->setObjectName(QLatin1String(name));
        edit->setRange(minimum, maximum);
        edit->setValue(initial);
        // The edits set no length of their own: a number typed beyond the
        // range, a year of 2026, goes to the nearer bound.
        edit->setMaxDigits(SpinField::kAnyLength);
        const int row = fields->rowCount();
        fields->addWidget(new QLabel(label, this), row, 0);
        fields->addWidget(edit, row, 1);
        return edit;
    };
    SpinEdit1 = field("SpinEdit1", QStringLiteral("Month: (99 for Everyday):"), 1, 99, 1);
    SpinEdit2 = field("SpinEdit2", QStringLiteral("Day:"), 1, 31, 1);
    SpinEdit3 = field("SpinEdit3", QStringLiteral("Year:"), 0, 99, 97);
    SpinEdit4 = field("SpinEdit4", QStringLiteral("Hour:"), 0, 23, 0);
    SpinEdit5 = field("SpinEdit5", QStringLiteral("Minute:"), 0, 59, 0);
    SpinEdit6 = field("SpinEdit6", QStringLiteral("Message Number to Activate:"), 0, 255, 0);
    SpinEdit7 = field("SpinEdit7", QStringLiteral("Sign Address to Send To:"), std::numeric_limits<int>::min(),
                      std::numeric_limits<int>::max(), 0);
    // Without range limits there is no minimum to fall back on: an emptied
    // address reads as the 0 the field starts at.
    SpinEdit7->setBlankValue(0);

    Button2 = NewDialogButton(this, QStringLiteral("Change"), QStringLiteral("Button2"));
    Button3 = NewDialogButton(this, QStringLiteral("Delete"), QStringLiteral("Button3"));
    Button1 = NewDialogButton(this, QStringLiteral("Send All Now!"), QStringLiteral("Button1"));
    CancelBtn = NewDialogButton(this, QStringLiteral("Done"), QStringLiteral("CancelBtn"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(fields);
    layout->addLayout(NewButtonRow({Button2, Button3, Button1, CancelBtn}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Wraps a handler as a slot. handler is captured by value because the connections outlive this
    // function.
    const auto command = [this](void (TSchedulerDlg::*handler)()) {
        return [this, handler] { RunCommand(this, [&] { (this->*handler)(); }); };
    };
    // A click on the selected line loads it again, over edits changed since.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, command(&TSchedulerDlg::ListBox1Click));
    connect(ListBox1, &QListWidget::itemClicked, this, command(&TSchedulerDlg::ListBox1Click));
    connect(Button2, &QPushButton::clicked, this, command(&TSchedulerDlg::Button2Click));
    connect(Button3, &QPushButton::clicked, this, command(&TSchedulerDlg::Button3Click));
    connect(Button1, &QPushButton::clicked, this, command(&TSchedulerDlg::Button1Click));
    connect(CancelBtn, &QPushButton::clicked, this, command(&TSchedulerDlg::CancelBtnClick));
}

int TSchedulerDlg::exec()
{
    FileChosen = false;
    // Runs before the window is shown. A cancelled choice or an unreadable file leaves FileChosen
    // false, and the caller gets Rejected without the dialog having opened.
    RunCommand(this, [&] { FormActivate(); });
    if (!FileChosen)
        return QDialog::Rejected;
    return QDialog::exec();
}

void TSchedulerDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        CentreOnScreen(this);
}

void TSchedulerDlg::keyPressEvent(QKeyEvent *event)
{
    // QDialog answers Escape with reject(), which would skip the file write in CancelBtnClick;
    // clicking Done takes the saving path.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelBtn->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSchedulerDlg::FormActivate()
{
    buildControls();
    FileChosen = false;
    // Must come before the read: ReadScheduleFile leaves the slots alone for a file that does not
    // exist, so a new file starts empty instead of with the previous file's entries.
    EmptyAllSlots(ScheduleSlots);
    OperatorPrompts::FileDialogOptions options;
    options.caption = QStringLiteral("Open/Create Scheduling File");
    options.filter = QStringLiteral("Scheduling Messages (*.sct)");
    options.defaultSuffix = QStringLiteral("sct");
    options.initialPath = m_fileName;
    const std::optional<QString> chosen = Prompts().openFileName(this, options);
    if (!chosen)
        return;
    // Kept even when the read below fails, so the next choice starts from this path.
    m_fileName = *chosen;
    // A file that cannot be read whole is told and left alone: the
    // scheduler closes as after a cancelled choice, with every slot empty.
    QString error;
    if (!ReadScheduleFile(m_fileName, ScheduleSlots, &error)) {
        Prompts().error(this, error);
        return;
    }
    FileChosen = true;
    RefreshSlotList();
}

void TSchedulerDlg::RefreshSlotList()
{
    // Clearing drops the selection too, so after Change or Delete selectedSlot gives -1 until a
    // line is picked again.
    ListBox1->clear();
    for (int k = 0; k < kScheduleSlotCount; ++k)
        ListBox1->addItem(SlotLine(k, ScheduleSlots[std::size_t(k)]));
}

int TSchedulerDlg::selectedSlot() const
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

void TSchedulerDlg::ListBox1Click()
{
    const int k = selectedSlot();
    // The test of k comes first, as -1 is no index. An empty slot leaves the edits alone, so
    // values typed beforehand survive picking a free slot and Change can store them there.
    if (k < 0 || IsEmptySlot(ScheduleSlots[std::size_t(k)]))
        return;
    const TScheduleSlot &slot = ScheduleSlots[std::size_t(k)];
    SpinEdit1->setValue(slot.Month);
    SpinEdit2->setValue(slot.Day);
    SpinEdit3->setValue(slot.Year);
    SpinEdit4->setValue(slot.Hour);
    SpinEdit5->setValue(slot.Minute);
    SpinEdit6->setValue(slot.MsgNum);
}

void TSchedulerDlg::Button2Click()
{
    const int k = selectedSlot();
    if (k < 0)
        return;
    // Filled by position: the order must be that of TScheduleSlot's members, and a swapped pair
    // would still compile. The ranges of the edits, at most 255, keep the casts to 16 bits from
    // cutting anything off.
    ScheduleSlots[std::size_t(k)] = {std::uint16_t(SpinEdit1->read()), std::uint16_t(SpinEdit2->read()),
                                     std::uint16_t(SpinEdit3->read()), std::uint16_t(SpinEdit4->read()),
                                     std::uint16_t(SpinEdit5->read()), std::uint16_t(SpinEdit6->read())};
    RefreshSlotList();
}

void TSchedulerDlg::Button3Click()
{
    const int k = selectedSlot();
    if (k < 0)
        return;
    // Only these two fields change on Delete; day, year, minute and message number keep their old
    // values and still go into the file and the frame.
    ScheduleSlots[std::size_t(k)].Month = kEveryDay;
    ScheduleSlots[std::size_t(k)].Hour = kEveryDay;
    RefreshSlotList();
}

void TSchedulerDlg::Button1Click()
{
    // Sends the table in memory, saved or not. Address 5 goes out as 005, since BuildScheduleFrame
    // pads to three digits.
    const ScheduleFrame frame = BuildScheduleFrame(ScheduleSlots, SpinEdit7->read());
    if (!frame.Refusal.isEmpty()) {
        Prompts().error(this, frame.Refusal);
        return;
    }
    TransmitOrReport(this, frame.Bytes.constData(),
                     QStringLiteral("Error using COM Port. May be in use by another task."));
}

void TSchedulerDlg::CancelBtnClick()
{
    // Without a loaded file there is no table to save, and m_fileName may name a file that could
    // not be read. A failed write returns before reject(), so the dialog stays open with the
    // changes and Done can be tried again.
    if (FileChosen) {
        QString error;
        if (!WriteScheduleFile(m_fileName, ScheduleSlots, &error)) {
            Prompts().error(this, error);
            return;
        }
    }
    reject();
}

} // namespace tessaly
