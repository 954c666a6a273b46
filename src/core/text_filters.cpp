#include "core/text_filters.h"

#include "core/latin1.h"

#include <algorithm>
#include <initializer_list>

namespace core {

namespace {

enum class Action { Keep, Remove, Underscore };

// Codes first..last get the action; codes no range names are kept.
struct CodeRange
{
    int first;
    int last;
    Action action;
};

Action action_for(int code, std::initializer_list<CodeRange> ranges)
{
    code = std::min(code, 255);
    for (const CodeRange &range : ranges) {
        if (code >= range.first && code <= range.last)
            return range.action;
    }
    return Action::Keep;
}

QString apply_ranges(const QString &text, std::initializer_list<CodeRange> ranges)
{
    // A text the ranges leave as it is comes back shared, without a copy.
    const auto first_change = std::find_if(text.begin(), text.end(),
        [ranges](QChar c) { return action_for(c.unicode(), ranges) != Action::Keep; });
    if (!text.isEmpty() && first_change == text.end())
        return text;
    // Written into place: a long text costs one pass, not one append call per character.
    const qsizetype kept = first_change - text.begin();
    QString out(text.size(), Qt::Uninitialized);
    std::copy(text.begin(), first_change, out.data());
    QChar *next = out.data() + kept;
    for (const QChar c : QStringView(text).sliced(kept)) {
        switch (action_for(c.unicode(), ranges)) {
        case Action::Keep:
            *next++ = c;
            break;
        case Action::Underscore:
            *next++ = QLatin1Char('_');
            break;
        case Action::Remove:
            break;
        }
    }
    out.truncate(next - out.constData());
    return out;
}

constexpr Action R = Action::Remove;
constexpr Action U = Action::Underscore;

} // namespace

QString filter_tag_text(const QString &text)
{
    return apply_ranges(
        text, {{0, 31, R}, {91, 93, R}, {123, 255, R}, {34, 34, U}, {61, 61, U}, {96, 96, U}});
}

QString filter_name_characters(const QString &text, bool blank_to_underscore)
{
    const Action blank = blank_to_underscore ? U : Action::Keep;
    return apply_ranges(text,
        {{0, 31, R}, {32, 32, blank}, {33, 42, R}, {58, 64, R}, {92, 92, R}, {94, 94, R},
            {96, 96, R}, {123, 255, R}});
}

QString filter_file_name(const QString &text)
{
    return apply_ranges(text,
        {{1, 31, R}, {34, 34, R}, {42, 42, R}, {47, 47, R}, {58, 58, R}, {60, 64, R}, {92, 92, R},
            {94, 94, R}, {96, 96, R}, {123, 255, R}, {46, 46, U}});
}

QString filter_code_text(const QString &text)
{
    return apply_ranges(text, {{0, 41, R}, {43, 47, R}, {58, 64, R}, {91, 96, R}, {123, 255, R}});
}

QString filter_hex_text(QString &text)
{
    text = latin1_upper(text);
    return apply_ranges(text, {{1, 45, R}, {47, 47, R}, {58, 64, R}, {71, 255, R}});
}

QString filter_pasted_text(const QString &text)
{
    return apply_ranges(text, {{14, 31, R}, {91, 93, R}, {123, 255, R}, {34, 34, U}, {96, 96, U}});
}

QString filter_decimal_text(const QString &text)
{
    return apply_ranges(text, {{1, 45, R}, {47, 47, R}, {59, 255, R}});
}

QString filter_talkgroup_text(const QString &text)
{
    QString out = apply_ranges(text, {{1, 41, R}});
    if (out.startsWith(QLatin1Char('I')))
        out[0] = QLatin1Char('i');
    return apply_ranges(out, {{43, 44, R}, {46, 47, R}, {58, 104, R}, {106, 255, R}});
}

QString filter_integer_text(const QString &text)
{
    return apply_ranges(text, {{1, 44, R}, {46, 47, R}, {58, 255, R}});
}

QString trim_blanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace core
