/*
 * Cleans typed or pasted text by looking each character up in a table of 256 actions: keep, remove
 * or turn into an underscore. The tables are built at compile time from short lists of code
 * ranges, so filtering costs one lookup a character. The public filters pass their table to
 * apply_ranges, which does the work. Two need more than one table: the hexadecimal filter
 * upper-cases first, and the talkgroup filter runs two tables with a step between them.
 * trim_blanks stands apart and uses no table.
 */
#include "core/text_filters.h"

#include "core/latin1.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace core {

namespace {

enum class Action : unsigned char { Keep, Remove, Underscore };

// Codes first..last get the action; codes no range names are kept.
struct CodeRange
{
    int first;
    int last;
    Action action;
};

// What a filter does with each code 0..255 (codes above 255 count as 255), worked out once from
// its ranges; the first range that names a code decides.
using ActionTable = std::array<Action, 256>;

constexpr ActionTable action_table(std::initializer_list<CodeRange> ranges)
{
    ActionTable table {};
    for (int code = 0; code < 256; ++code) {
        table[size_t(code)] = Action::Keep;
        for (const CodeRange &range : ranges) {
            if (code >= range.first && code <= range.last) {
                table[size_t(code)] = range.action;
                break;
            }
        }
    }
    return table;
}

// The bound keeps the index inside the table. A character outside the 16-bit range arrives as two
// surrogate halves, each looked up alone and each treated as code 255.
Action action_for(char16_t code, const ActionTable &table)
{
    return table[code < 256 ? code : 255];
}

QString apply_ranges(const QString &text, const ActionTable &table)
{
    // A text the filter leaves as it is comes back shared, without a copy.
    const auto first_change = std::find_if(text.begin(), text.end(),
        [&table](QChar c) { return action_for(c.unicode(), table) != Action::Keep; });
    // An empty text has no first change either, but it does not take this return: it goes through
    // the code below as zero characters.
    if (!text.isEmpty() && first_change == text.end())
        return text;
    // Written into place: a long text costs one pass, not one append call per character.
    const qsizetype kept = first_change - text.begin();
    // No action writes more than one character, so the text's own size is always enough. The
    // truncate at the end cuts off the part that was never written.
    QString out(text.size(), Qt::Uninitialized);
    std::copy(text.begin(), first_change, out.data());
    QChar *next = out.data() + kept;
    for (const QChar c : QStringView(text).sliced(kept)) {
        switch (action_for(c.unicode(), table)) {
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

constexpr ActionTable tag_table =
    action_table({{0, 31, R}, {91, 93, R}, {123, 255, R}, {34, 34, U}, {61, 61, U}, {96, 96, U}});
constexpr ActionTable name_table(Action blank)
{
    return action_table({{0, 31, R}, {32, 32, blank}, {33, 42, R}, {58, 64, R}, {92, 92, R},
        {94, 94, R}, {96, 96, R}, {123, 255, R}});
}
constexpr ActionTable name_keeping_blanks_table = name_table(Action::Keep);
constexpr ActionTable name_underscoring_blanks_table = name_table(U);
// The dot becomes an underscore, so "a/b.txt" gives "ab_txt"; an extension has to be added after
// filtering.
constexpr ActionTable file_name_table =
    action_table({{1, 31, R}, {34, 34, R}, {42, 42, R}, {47, 47, R}, {58, 58, R}, {60, 64, R},
        {92, 92, R}, {94, 94, R}, {96, 96, R}, {123, 255, R}, {46, 46, U}});
constexpr ActionTable code_table =
    action_table({{0, 41, R}, {43, 47, R}, {58, 64, R}, {91, 96, R}, {123, 255, R}});
constexpr ActionTable hex_table =
    action_table({{1, 45, R}, {47, 47, R}, {58, 64, R}, {71, 255, R}});
constexpr ActionTable pasted_table =
    action_table({{14, 31, R}, {91, 93, R}, {123, 255, R}, {34, 34, U}, {96, 96, U}});
constexpr ActionTable decimal_table = action_table({{1, 45, R}, {47, 47, R}, {59, 255, R}});
constexpr ActionTable talkgroup_first_table = action_table({{1, 41, R}});
constexpr ActionTable talkgroup_table =
    action_table({{43, 44, R}, {46, 47, R}, {58, 104, R}, {106, 255, R}});
constexpr ActionTable integer_table = action_table({{1, 44, R}, {46, 47, R}, {58, 255, R}});

} // namespace

QString filter_tag_text(const QString &text)
{
    return apply_ranges(text, tag_table);
}

QString filter_name_characters(const QString &text, bool blank_to_underscore)
{
    return apply_ranges(
        text, blank_to_underscore ? name_underscoring_blanks_table : name_keeping_blanks_table);
}

QString filter_file_name(const QString &text)
{
    return apply_ranges(text, file_name_table);
}

QString filter_code_text(const QString &text)
{
    return apply_ranges(text, code_table);
}

QString filter_hex_text(QString &text)
{
    // This must come first, because the table removes lower-case letters. With "0x1f" the caller's
    // text becomes "0X1F", still unfiltered, and the result is "01F".
    text = latin1_upper(text);
    return apply_ranges(text, hex_table);
}

QString filter_pasted_text(const QString &text)
{
    return apply_ranges(text, pasted_table);
}

QString filter_decimal_text(const QString &text)
{
    return apply_ranges(text, decimal_table);
}

QString filter_talkgroup_text(const QString &text)
{
    // The first pass removes blanks and other low codes so that an "I" behind them moves to the
    // front: " I12" becomes "I12", then "i12". The lowering has to happen before the second pass,
    // which removes "I". Writing to out[0] detaches it, so the caller's text stays as it was.
    QString out = apply_ranges(text, talkgroup_first_table);
    if (out.startsWith(QLatin1Char('I')))
        out[0] = QLatin1Char('i');
    return apply_ranges(out, talkgroup_table);
}

QString filter_integer_text(const QString &text)
{
    return apply_ranges(text, integer_table);
}

QString trim_blanks(const QString &text)
{
    // For "  a b " the bounds end at 2 and 5, giving "a b". A text of blanks alone moves first up
    // to last and gives an empty result.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace core
