/*
 * Keeps the lines in a vector and tells attached views of each change in the order Qt's model
 * contract asks for: announce, change, finish. Single and appended lines go through insertLines,
 * so one range check serves them.
 */
#include "app/linelistmodel.h"

#include <stdexcept>

namespace tessaly {

LineListModel::LineListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int LineListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant LineListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_lines.size()))
        return QVariant();
    if (role == Qt::DisplayRole) {
        const std::string &text = m_lines[std::size_t(index.row())];
        if (text.size() <= std::size_t(kShownLength))
            return QString::fromLatin1(text.data(), qsizetype(text.size()));
        // A line of 1500 bytes shows as 1000 characters and the ellipsis; one of exactly 1000 is
        // shown whole.
        return QString::fromLatin1(text.data(), kShownLength) + QChar(0x2026);
    }
    return QVariant();
}

void LineListModel::setLine(int i, const std::string &text)
{
    // at() throws on a bad index, a negative one included, before any view is told.
    m_lines.at(std::size_t(i)) = text;
    const QModelIndex changed = index(i);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void LineListModel::insertLine(int i, const std::string &text)
{
    insertLines(i, {text});
}

void LineListModel::insertLines(int i, const std::vector<std::string> &lines)
{
    if (i < 0 || i > int(m_lines.size()))
        throw std::out_of_range("line index out of range");
    if (lines.empty())
        return;
    // Qt wants the first and last new row, both inclusive: three lines at 2 give 2 and 4.
    beginInsertRows(QModelIndex(), i, i + int(lines.size()) - 1);
    m_lines.insert(m_lines.begin() + i, lines.begin(), lines.end());
    endInsertRows();
}

void LineListModel::deleteLine(int i)
{
    if (i < 0 || i >= int(m_lines.size()))
        throw std::out_of_range("line index out of range");
    beginRemoveRows(QModelIndex(), i, i);
    m_lines.erase(m_lines.begin() + i);
    endRemoveRows();
}

void LineListModel::addLines(const std::vector<std::string> &lines)
{
    insertLines(int(m_lines.size()), lines);
}

void LineListModel::setLines(const std::vector<std::string> &lines)
{
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

} // namespace tessaly
