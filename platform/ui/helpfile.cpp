/*
 * Turns help text into topics kept by context number and renders them as HTML. load() reads the
 * file and hands its bytes to parse(), which walks the lines once, filling the topic named by the
 * latest directive. Any failure ends with an empty topic map and an error text, so a half-read
 * file is not shown. topicHtml() later renders the stored blocks, passing their text through
 * inlineHtml(), where the bracketed references become links. linkTo() and contextOfLink() write
 * and read the same address form, so a clicked link leads back to a context number.
 */
#include "platform/ui/helpfile.h"

#include "platform/regularfile.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace tessaly {

namespace {

const QString kTopicDirective = QStringLiteral("@topic");
const QString kHeadingMark = QStringLiteral("== ");
const QString kItemMark = QStringLiteral("- ");
const QString kLinkScheme = QStringLiteral("help:");

// [[n]]: a link to the topic of context n.
const QRegularExpression &linkPattern()
{
    // Compiled on the first call and shared by later ones.
    static const QRegularExpression pattern(QStringLiteral("\\[\\[(\\d+)\\]\\]"));
    return pattern;
}

} // namespace

bool HelpFile::load(const QString &path)
{
    const RegularFileBytes file = ReadRegularFile(path, kMaxDataFileBytes);
    if (!file.ok()) {
        m_topics.clear();
        m_error = file.reason;
        // Set only here; parse() clears it, so malformed content does not count as a read error.
        m_readError = true;
        return false;
    }
    return parse(file.bytes);
}

bool HelpFile::parse(const QByteArray &content)
{
    m_topics.clear();
    m_error.clear();
    m_readError = false;

    QStringDecoder decoder(QStringDecoder::Utf8);
    // Storing the result in a QString runs the conversion, so hasError() means something only
    // after this line.
    const QString text = decoder.decode(content);
    if (decoder.hasError())
        return fail(0, QStringLiteral("the file is not UTF-8 text"));

    const QStringList lines = text.split(QLatin1Char('\n'));
    // Points into m_topics. It stays valid while topics are added, because inserting into the map
    // does not move its other entries.
    Topic *current = nullptr;
    bool blockOpen = false;   // a paragraph or item that the next line continues
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();

        // A comment line leaves blockOpen as it is, so a paragraph runs on across it.
        if (trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.isEmpty()) {
            blockOpen = false;
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('@'))) {
            const QStringList words = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.first() != kTopicDirective)
                return fail(lineNumber, QStringLiteral("unknown directive \"%1\"").arg(words.first()));
            bool isNumber = false;
            const int context = words.size() > 1 ? words.at(1).toInt(&isNumber) : 0;
            // Context 0 is allowed. A number too large for an int fails the conversion and is
            // refused here too.
            if (!isNumber || context < 0 || words.size() < 3)
                return fail(lineNumber, QStringLiteral("a topic needs a context number and a title"));
            if (m_topics.contains(context))
                return fail(lineNumber, QStringLiteral("context %1 has a topic already").arg(context));
            Topic topic;
            topic.context = context;
            // Splitting dropped the empty parts, so a run of spaces in the title becomes one.
            topic.title = words.mid(2).join(QLatin1Char(' '));
            current = &m_topics.insert(context, topic).value();
            blockOpen = false;
            continue;
        }
        if (!current)
            return fail(lineNumber, QStringLiteral("text before the first topic"));

        if (trimmed.startsWith(kHeadingMark)) {
            current->blocks.append({Block::Kind::Heading, trimmed.mid(kHeadingMark.size()).trimmed()});
            blockOpen = false;
        } else if (trimmed.startsWith(kItemMark)) {
            // The mark includes its space, which trimming removes from a bare "-"; such a line is
            // treated as ordinary text.
            current->blocks.append({Block::Kind::Item, trimmed.mid(kItemMark.size()).trimmed()});
            blockOpen = true;
        } else if (blockOpen && (current->blocks.last().kind == Block::Kind::Paragraph || line.front().isSpace())) {
            // An open paragraph takes any further line, an open item only an indented one: after
            // "- a", the line "  b" makes the item "a b", while "b" at the margin starts a
            // paragraph.
            current->blocks.last().text += QLatin1Char(' ') + trimmed;
        } else {
            current->blocks.append({Block::Kind::Paragraph, trimmed});
            blockOpen = true;
        }
    }
    if (m_topics.isEmpty())
        return fail(0, QStringLiteral("the file holds no topic"));
    return true;
}

bool HelpFile::fail(int lineNumber, const QString &problem)
{
    // Drops the topics parsed before the bad line; line number 0 stands for a problem of the whole
    // file.
    m_topics.clear();
    m_error = lineNumber > 0 ? QStringLiteral("line %1: %2").arg(QString::number(lineNumber), problem) : problem;
    return false;
}

// The pointer leads into the map, so it must not be kept across another load() or parse().
const HelpFile::Topic *HelpFile::topic(int context) const
{
    const auto it = m_topics.constFind(context);
    return it == m_topics.constEnd() ? nullptr : &it.value();
}

QString HelpFile::linkTo(int context)
{
    return kLinkScheme + QString::number(context);
}

// "help:47" gives 47; "help:", "help:-3" and other schemes give -1.
int HelpFile::contextOfLink(const QString &address)
{
    if (!address.startsWith(kLinkScheme))
        return -1;
    bool isNumber = false;
    const int context = address.mid(kLinkScheme.size()).toInt(&isNumber);
    return isNumber && context >= 0 ? context : -1;
}

QString HelpFile::inlineHtml(const QString &text) const
{
    QString html;
    qsizetype done = 0;
    auto matches = linkPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // The text between links is escaped piece by piece, since escaping the finished string
        // would also destroy the link tags. "See [[47]]." adds "See ", the link, then "." after
        // the loop.
        html += text.mid(done, match.capturedStart() - done).toHtmlEscaped();
        const int context = match.captured(1).toInt();
        if (const Topic *target = topic(context))
            html += QStringLiteral("<a href=\"%1\">%2</a>").arg(linkTo(context), target->title.toHtmlEscaped());
        else
            html += match.captured(0).toHtmlEscaped();
        done = match.capturedEnd();
    }
    html += text.mid(done).toHtmlEscaped();
    return html;
}

QString HelpFile::topicHtml(int context) const
{
    const Topic *shown = topic(context);
    if (!shown)
        return QString();
    QString html = QStringLiteral("<h2>%1</h2>\n").arg(shown->title.toHtmlEscaped());
    bool inList = false;
    for (const Block &block : shown->blocks) {
        const bool item = block.kind == Block::Kind::Item;
        // The list tags are written only where items begin or end, so neighbouring items share one
        // list.
        if (item != inList) {
            html += item ? QStringLiteral("<ul>\n") : QStringLiteral("</ul>\n");
            inList = item;
        }
        switch (block.kind) {
        case Block::Kind::Heading:
            html += QStringLiteral("<h3>%1</h3>\n").arg(inlineHtml(block.text));
            break;
        case Block::Kind::Item:
            html += QStringLiteral("<li>%1</li>\n").arg(inlineHtml(block.text));
            break;
        case Block::Kind::Paragraph:
            html += QStringLiteral("<p>%1</p>\n").arg(inlineHtml(block.text));
            break;
        }
    }
    // A topic ending in an item has no later block to close its list.
    if (inList)
        html += QStringLiteral("</ul>\n");
    return html;
}

} // namespace tessaly
