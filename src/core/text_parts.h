// The parts of a text between separators (cells between TABs, lines between CRs), one at a time.
#pragma once

#include <QChar>
#include <QStringView>

namespace core {

// Gives the parts as QStringTokenizer does with empty parts kept (an empty text is one empty
// part, a separator at the end leaves an empty last part), each found by one QStringView::indexOf
// over the rest of the text: a paste of thousands of lines and cells splits in few steps each.
// The text must outlive the parts.
class TextParts
{
public:
    TextParts(QStringView text, QChar separator)
        : text_(text)
        , separator_(separator)
    { }

    // The next part into `part`; false once every part was given.
    bool next(QStringView &part)
    {
        if (done_)
            return false;
        const qsizetype end = text_.indexOf(separator_, start_);
        if (end < 0) {
            part = text_.sliced(start_);
            done_ = true;
        } else {
            part = text_.sliced(start_, end - start_);
            start_ = end + 1;
        }
        return true;
    }

private:
    QStringView text_;
    QChar separator_;
    qsizetype start_ = 0;
    bool done_ = false;
};

} // namespace core
