#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace tessaly {

// The text of an INI profile file, read and changed in memory: a line with a
// name in square brackets opens a section, "key=value" lines follow; section
// and key names match without regard to case, and only the first section of
// a name counts. The text is taken as other editors write it (a UTF-8 byte
// order mark, CR LF, LF or CR line ends) and given back byte for byte as it
// came, apart from the lines a change touched: every line keeps its own line
// end, the mark stays, and a new line gets the line end of the file's first
// line.
class ProfileText {
public:
    explicit ProfileText(const QByteArray &content = QByteArray());

    QByteArray content() const;

    // The value of the key, blanks around it removed; false when the section
    // or the key is missing.
    bool findValue(const QString &section, const QString &key, QByteArray *value) const;

    // Replaces the key's line in place, or adds the key after the last
    // non-blank line of its section, or the section at the end of the text.
    void setValue(const QString &section, const QString &key, const QByteArray &value);

private:
    struct Line {
        QByteArray text;
        QByteArray end; // empty only for a last line without a line end
    };

    void insertLine(std::size_t at, const QByteArray &text);

    QByteArray m_byteOrderMark;
    std::vector<Line> m_lines;
    QByteArray m_lineEnd = "\n";
};

} // namespace tessaly
