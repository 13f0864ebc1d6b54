/*
 * Converts between block lines and clipboard text in both directions. Copying joins chosen lines
 * into one text, and pasting reads the text and splits it again, with Latin-1 bytes in between.
 */
#include "app/clipboardlines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tessaly {

namespace {

bool isControl(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 31;
}

} // namespace

std::string LinesAsClipboardText(const std::vector<std::string> &lines, const std::vector<int> &rows)
{
    std::size_t size = 0;
    // Two more per line for CR LF, so the text is allocated once. The rows are not checked here
    // and must be valid indices.
    for (int row : rows)
        size += lines[std::size_t(row)].size() + 2;
    std::string text;
    text.reserve(size);
    for (int row : rows) {
        text += lines[std::size_t(row)];
        text += "\r\n";
    }
    return text;
}

void SplitTextIntoLines(std::string_view text, std::vector<std::string> &lines)
{
    // Without a NUL, find returns npos and the whole text is kept.
    text = text.substr(0, text.find('\0'));
    std::size_t p = 0;
    // "A", CR LF, CR LF, "B" gives "A", an empty line and "B". Two bare LFs between them count as
    // one line end and give just "A" and "B". A line end at the very end adds no empty line.
    while (p < text.size()) {
        const std::size_t start = p;
        while (p < text.size() && !isControl(text[p]))
            ++p;
        lines.emplace_back(text.substr(start, p - start));
        if (p < text.size() && isControl(text[p])) {
            ++p;
            if (p < text.size() && isControl(text[p]))
                ++p;
        }
    }
}

std::optional<std::string> ReadClipboardText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    if (data == nullptr || !data->hasText())
        return std::nullopt;
    return clipboard->text().toLatin1().toStdString();
}

void WriteClipboardText(const std::string &text)
{
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

} // namespace tessaly
