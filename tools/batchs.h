#pragma once

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace tessaly {

// The batch send editor: a list of send commands kept in a batch send file,
// executed as one transmission. The list and the file names carry over
// between showings; the controls are built at the first showing.
class Tbatchs : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 52;

    explicit Tbatchs(QWidget *parent = nullptr);

    // Opens (FormActivate) before the editor shows.
    int exec() override;
    // Every way of closing goes through FormClose; a failed save keeps the
    // editor open with its list.
    void done(int result) override;

    void FormActivate();
    void Button1Click(); // Add
    void Button2Click(); // Edit
    void Button3Click(); // Delete
    void Button4Click(); // Execute
    void BitBtn2Click();
    // The close question and the save; false when the editor stays open.
    bool FormClose();

    // A command from the message file name and the address dialog's address and number.
    std::string BuildSendCommand() const;
    // Presets the message file name and the address dialog from a command;
    // false, with the conversion error shown, when it cannot be read.
    bool ParseSendCommand(const std::string &line);

    const std::vector<std::string> &commands() const { return m_commands; }

    bool Modified = false;
    bool HasFileName = false;

    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr; // the batch file's path or "<no file>"
    QLabel *Label2 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    int selectedRow() const;
    void setCommands(std::vector<std::string> commands);

    std::vector<std::string> m_commands; // the list's lines, as the file holds them
    QString m_batchFileName;             // the batch file chosen last at an opening
    QString m_messageFileName;           // the message file of the command being built
};

// The one instance, created at start-up.
extern Tbatchs *batchs;

} // namespace tessaly
