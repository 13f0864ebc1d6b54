#pragma once

#include <QLabel>
#include <QTextDocument>

namespace tessaly::test {

// Whether a label shows its text character for character, rather than
// reading what looks like markup in it.
inline bool ShowsAsItStands(const QLabel *label)
{
    return label->textFormat() == Qt::PlainText
           || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

} // namespace tessaly::test
