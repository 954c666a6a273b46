/*
 * Answers questions about controls by name alone: which keys a box takes, what becomes of its text
 * when it is left, which check boxes a heading or button ticks, and in what order Tab visits the
 * boxes. Nothing here holds state or touches a widget; ConfigWindow passes in names, codes and
 * texts and applies the answers. box_rule comes first for an edit box, and its result supplies the
 * rules for key_kept and apply_leave_rule.
 */
#include "scanner/config/input_rules.h"

#include "scanner/config/config_values.h"
#include "scanner/config/decimal_digits.h"

#include <array>

namespace scanner::config {

namespace {

// Both ends of the index range are included. One stem may have several rows, provided that their
// ranges do not overlap, since the first match wins.
struct BoxRow
{
    const char *stem;
    int first; // -1: a single control, not an array
    int last;
    BoxRule rule;
};

// One row per edit box or box array the user can reach.
const std::array<BoxRow, 22> box_rows = {{
    {"Text1", 1, 10, {KeyRule::Number, 9, LeaveRule::None}},
    {"Text2", 1, 10, {KeyRule::Number, 9, LeaveRule::None}},
    {"Text3", 1, 10, {KeyRule::Text, 16, LeaveRule::None}},
    {"holt", 1, 10, {KeyRule::Digits, 4, LeaveRule::HoldTime}},
    {"cstag", 1, 10, {KeyRule::Any, 0, LeaveRule::None}},
    {"opentext", 0, 3, {KeyRule::Text, 16, LeaveRule::None}},
    {"Text6", -1, -1, {KeyRule::SharedDigits, 4, LeaveRule::ChannelCount}},
    {"Text8", 0, 9, {KeyRule::Text, 16, LeaveRule::None}},
    {"Text9", 0, 9, {KeyRule::Number, 0, LeaveRule::None}},
    {"Text10", 0, 9, {KeyRule::Number, 0, LeaveRule::None}},
    {"Text11", 0, 9, {KeyRule::Number, 0, LeaveRule::None}},
    {"Text4", -1, -1, {KeyRule::SharedDigits, 0, LeaveRule::MaxAutoStore}},
    {"bs_low", 0, 9, {KeyRule::Number, 0, LeaveRule::None}},
    {"bs_high", 0, 9, {KeyRule::Number, 0, LeaveRule::None}},
    {"ssholt", 0, 14, {KeyRule::Digits, 0, LeaveRule::HoldTime}},
    {"sstag", 0, 14, {KeyRule::Any, 0, LeaveRule::None}},
    {"cchold", -1, -1, {KeyRule::NoEnter, 0, LeaveRule::None}},
    {"Text15", -1, -1, {KeyRule::SharedDigits, 0, LeaveRule::None}},
    {"Text5", 0, 1, {KeyRule::Digits, 0, LeaveRule::None}},
    {"Text16", -1, -1, {KeyRule::SharedNumber, 0, LeaveRule::None}},
    // The SAME boxes: the names take any key, the FIPS codes six digits.
    {"samel", 0, 0, {KeyRule::Any, 0, LeaveRule::None}},
    {"samel", 1, 8, {KeyRule::Digits, 6, LeaveRule::None}},
}};

// The service search rows that the page shows; rows 9, 12 and 13 are never shown.
constexpr std::array<int, 12> shown_service_rows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 14};

// Splits "holt(3)" into "holt" and 3; a name without an index gives -1.
std::pair<QString, int> split_name(const QString &control)
{
    // For "holt(3)" the bracket is at 4 and the length is 7, so one character from 5 on is the
    // index. An index that is no number gives -2, which fits neither a single control nor a range,
    // so such a name gets no rule.
    const qsizetype open = control.indexOf(QLatin1Char('('));
    if (open < 0 || !control.endsWith(QLatin1Char(')')))
        return {control, -1};
    bool ok = false;
    const int index = control.mid(open + 1, control.size() - open - 2).toInt(&ok);
    return {control.left(open), ok ? index : -2};
}

// Includes both ends: 0 to 6 gives seven names.
QStringList names(const QString &stem, int first, int last)
{
    QStringList list;
    for (int i = first; i <= last; ++i)
        list.append(indexed(stem, i));
    return list;
}

} // namespace

// An answer of none means that the box is free of rules, and make_text then does not watch it.
std::optional<BoxRule> box_rule(const QString &control)
{
    auto [stem, index] = split_name(control);
    // The SAME arrays samel1 .. samel5 share one rule per index.
    if (stem.size() == 6 && stem.startsWith(QLatin1String("samel"))
        && stem.at(5) >= QLatin1Char('1') && stem.at(5) <= QLatin1Char('5'))
        stem = QStringLiteral("samel");
    for (const BoxRow &row : box_rows) {
        if (stem != QLatin1String(row.stem))
            continue;
        // A row whose stem fits but whose range does not must not end the search: "samel" has one
        // row for index 0 and another for 1 to 8. A single control matches only a name without an
        // index.
        if (row.first < 0 ? index == -1 : index >= row.first && index <= row.last)
            return row.rule;
    }
    return std::nullopt;
}

// Takes the codes that key_code in the window produces. Control codes are let through by the
// digit, number and text rules, so Backspace (8), Tab (9) and Ctrl+C (3) work there; Enter (13) is
// left out and refused by them.
bool key_kept(KeyRule rule, int code)
{
    constexpr int enter = 13;
    const bool control = code >= 0 && code <= 25 && code != enter;
    const bool digit = code >= '0' && code <= '9';
    switch (rule) {
    case KeyRule::Digits:
        return control || digit;
    case KeyRule::Number:
        return control || digit || code == '-' || code == '.';
    case KeyRule::Text:
        // Printable ASCII without comma and double quote; accented letters lie above 126 and are
        // refused.
        return control || (code >= 32 && code <= 126 && code != ',' && code != '"');
    case KeyRule::NoEnter:
        return code != enter;
    case KeyRule::Any:
        return true;
    case KeyRule::SharedDigits:
        // The two shared rules differ from Digits and Number in one code only: 25, which key_code
        // gives for Ctrl+Y, is refused.
        return (control && code != 25) || digit;
    case KeyRule::SharedNumber:
        return (control && code != 25) || digit || code == '-' || code == '.';
    }
    return true;
}

// Returns the corrected text and changes nothing itself; the caller stores it.
QString apply_leave_rule(LeaveRule rule, const QString &text)
{
    switch (rule) {
    case LeaveRule::None:
        return text;
    case LeaveRule::HoldTime: {
        // Only the digits stay; a value above 255 becomes 255, leading zeros stay.
        QString digits;
        for (const QChar c : text) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits.append(c);
        }
        // The zeros are skipped only for the comparison: "0300s" is judged as 300 and gives "255",
        // while "007" is judged as 7 and stays "007". A text without digits comes back empty.
        qsizetype first = 0;
        while (first < digits.size() && digits.at(first) == QLatin1Char('0'))
            ++first;
        const QStringView significant = QStringView(digits).mid(first);
        // The length is tested first, so toInt sees three digits at most and cannot overflow on a
        // long text.
        if (significant.size() > 3 || (!significant.isEmpty() && significant.toInt() > 255))
            return QStringLiteral("255");
        return digits;
    }
    // From the text's own digits: the send writes what these leave.
    case LeaveRule::MaxAutoStore:
        // An empty box becomes 100, "0" becomes 1 and "300" becomes 256.
        return number_within(text, 1, 256, 100);
    case LeaveRule::ChannelCount:
        // An empty box becomes 10 and "250" becomes 100.
        return number_within(text, 1, 100, 10);
    }
    return text;
}

// Maps the name of a button or heading to the boxes it ticks. An unknown name falls through to the
// empty list at the end, so the caller needs no check of its own.
QStringList ticked_boxes(const QString &control)
{
    if (control == QLatin1String("Command1"))
        return names(QStringLiteral("Check3"), 0, 6);
    if (control == QLatin1String("Command11(0)"))
        return names(QStringLiteral("Check13"), 0, 5);
    if (control == QLatin1String("Label1(17)"))
        return names(QStringLiteral("attcheck"), 1, 10);
    if (control == QLatin1String("Label1(4)"))
        return names(QStringLiteral("cccheck"), 1, 10);
    if (control == QLatin1String("Label1(3)"))
        return names(QStringLiteral("locheck"), 1, 10);
    if (control == QLatin1String("Label8(3)"))
        return names(QStringLiteral("Check14"), 0, 9);
    // The service search headings reach every row the page shows.
    QStringList service;
    if (control == QLatin1String("Label1(22)") || control == QLatin1String("Label1(9)")) {
        const QString stem = control == QLatin1String("Label1(22)") ? QStringLiteral("ssatt")
                                                                    : QStringLiteral("sslock");
        // Goes through the list of shown rows rather than a plain range, so the numbering has
        // gaps: after row 8 come 10, 11 and 14.
        for (int row : shown_service_rows)
            service.append(indexed(stem, row));
    }
    return service;
}

// Runs along a whole row before going down to the next: "Check15(1)" to "holt(1)", then
// "Check15(2)", 140 names in all. The array sets the order within a row; a name without a widget
// is harmless, as chain_tab_order skips it.
QStringList custom_search_tab_sequence()
{
    static const char *const row[] = {"Check15", "Text1", "Text2", "Text3", "Combo1", "Combo2",
        "attcheck", "dscheck", "dlcombo", "cccheck", "apco", "athres", "locheck", "holt"};
    QStringList sequence;
    for (int i = 1; i <= 10; ++i) {
        for (const char *stem : row)
            sequence.append(indexed(QLatin1String(stem), i));
    }
    return sequence;
}

// Goes through one group completely before the next, index 0 first and then 1 to 8: from
// "samel1(0)" to "samel5(8)", 45 names.
QStringList same_tab_sequence()
{
    QStringList sequence;
    for (int g = 1; g <= 5; ++g)
        sequence += names(QStringLiteral("samel") + QString::number(g), 0, 8);
    return sequence;
}

} // namespace scanner::config
