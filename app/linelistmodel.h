#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

namespace tessaly {

// The block lines of one document as a list model: 8-bit lines kept as bytes
// and shown through Latin-1, so every byte survives a load and a save.
class LineListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The most characters of a line that the list shows; a longer line shows
    // this many followed by an ellipsis. Laying out a whole line of megabytes
    // at every paint would freeze the window, and no screen shows more.
    static constexpr int kShownLength = 1000;

    explicit LineListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const std::vector<std::string> &lines() const { return m_lines; }
    const std::string &line(int i) const { return m_lines.at(std::size_t(i)); }

    void setLine(int i, const std::string &text);
    void insertLine(int i, const std::string &text);
    // Inserts the lines, in order, so that the first stands at index i.
    void insertLines(int i, const std::vector<std::string> &lines);
    void deleteLine(int i);
    void addLines(const std::vector<std::string> &lines);
    void setLines(const std::vector<std::string> &lines);

private:
    std::vector<std::string> m_lines;
};

} // namespace tessaly
