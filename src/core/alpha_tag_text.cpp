/*
 * Aligns tag text inside the scanner's tag field and alternates its case. Both aligners start from
 * the same cut and trimmed tag and differ only in how many blanks go in front; justify_text picks
 * between them by mode.
 */
#include "core/alpha_tag_text.h"

#include "core/latin1.h"
#include "core/model_constants.h"
#include "core/text_filters.h"

namespace core {

namespace {

// The part of the text that fits the tag field, without the blanks around it.
QString fitted_tag(const QString &text)
{
    // The cut comes before the trim, so leading blanks use up field width and can push the end of
    // the text out.
    return trim_blanks(text.left(xt_constants().alpha_tag_length));
}

QString padded_in_front(const QString &tag, qsizetype blanks)
{
    return QString(std::max<qsizetype>(blanks, 0), QLatin1Char(' ')) + tag;
}

} // namespace

QString center_in_tag(QString &text)
{
    const QString tag = fitted_tag(text);
    // With a width of 12, a 5-character tag gets 7 / 2 = 3 blanks.
    text = padded_in_front(tag, (xt_constants().alpha_tag_length - tag.size()) / 2);
    return text;
}

QString right_align_in_tag(const QString &text)
{
    const QString tag = fitted_tag(text);
    return padded_in_front(tag, xt_constants().alpha_tag_length - tag.size());
}

QString justify_text(QString &text, int mode)
{
    switch (mode) {
    case 0:
        return trim_blanks(text);
    case 1:
        return center_in_tag(text);
    case 2:
        text = right_align_in_tag(text);
        return text;
    default:
        return QString();
    }
}

QString alternate_case(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] = i % 2 == 0 ? latin1_upper(out.at(i)) : latin1_lower(out.at(i));
    return out;
}

} // namespace core
