#pragma once

#include "platform/ui/lazydialog.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tessaly {

class IPAddressEdit;

// The text of an IPv4 address given with its first byte in the high byte:
// the four bytes in decimal from high to low, joined by ".".
QString IPAddressToString(quint32 address);

// The communications setup dialog: the serial port and baud rate, the
// network printers, or the IP address list that sign data goes to. The list
// it edits is CommSettings.IPList itself, kept in the IP list file, which is
// read at start-up; the controls are made at the first showing.
class TComDlg : public LazyDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 47;

    explicit TComDlg(QWidget *parent = nullptr);

    // At creation: the list file is read once the event loop runs.
    void FormCreate();
    // Each showing: reads the list file again, selects CommPort and CommBaud.
    void FormActivate();
    // Stores the selected port and rate into CommSettings after OK.
    void FormClose(int result);
    void UpdateControls();
    void RadioGroup1Click();
    void ListBox1Click();
    void Button1Click();
    void Button2Click();
    void OKBtnClick();
    void HelpBtnClick();

    int radioGroup1ItemIndex() const;
    void setRadioGroup1ItemIndex(int item);
    int radioGroup2ItemIndex() const;
    void setRadioGroup2ItemIndex(int item);

    void done(int result) override;

    QGroupBox *RadioGroup1 = nullptr;
    QButtonGroup *RadioGroup1Items = nullptr;
    QGroupBox *RadioGroup2 = nullptr;
    QButtonGroup *RadioGroup2Items = nullptr;
    QLabel *Label1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    IPAddressEdit *JvIpAddress1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;

private:
    // Loads the list file into CommSettings.IPList when it holds a list.
    void loadListFile();
    // The same, telling the operator when the file is there but cannot be
    // read (the list then stays as it is, and OK does not write the file).
    void readListFile(QWidget *messageParent);
    // Shows CommSettings.IPList in ListBox1 once it is made.
    void showList();
};

// The one instance, created at start-up.
extern TComDlg *ComDlg;

} // namespace tessaly
