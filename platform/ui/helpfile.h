#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace tessaly {

// The topics of a help file by context number. The file is UTF-8 text:
//
//   # a comment line
//   @topic 45 Environment
//   A paragraph: its lines run on until a blank line.
//
//   - an item of a list (indented lines that follow continue it)
//   == a heading inside the topic
//   A paragraph or item may name another topic as [[47]]; it shows as a link
//   with that topic's title.
//
// Every line before the first "@topic" must be blank or a comment.
class HelpFile {
public:
    // One paragraph, list item or heading of a topic, its lines joined.
    struct Block {
        enum class Kind { Paragraph, Item, Heading };
        Kind kind = Kind::Paragraph;
        QString text;
    };
    // The text shown for one context number.
    struct Topic {
        int context = 0;
        QString title;
        QList<Block> blocks;
    };

    // Reads and parses a file; false when it cannot be read (a FIFO, a device
    // or a folder in its place, or more than kMaxDataFileBytes) or is malformed
    // (errorText() says why; the topics are then empty).
    bool load(const QString &path);
    bool parse(const QByteArray &content);
    QString errorText() const { return m_error; }
    // The last load failed because the file could not be read (not because it was malformed).
    bool isReadError() const { return m_readError; }

    // nullptr when the file has no topic of that number.
    const Topic *topic(int context) const;
    QList<int> contexts() const { return m_topics.keys(); }

    // A topic as HTML for a text browser; a link to another topic has the
    // address "help:<context>". Empty when there is no such topic.
    QString topicHtml(int context) const;

    // The address of a link to a topic, and the topic a link address names (-1: none).
    static QString linkTo(int context);
    static int contextOfLink(const QString &address);

private:
    bool fail(int lineNumber, const QString &problem);
    QString inlineHtml(const QString &text) const;

    QMap<int, Topic> m_topics;
    QString m_error;
    bool m_readError = false;
};

} // namespace tessaly
