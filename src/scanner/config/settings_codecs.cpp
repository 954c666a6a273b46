/*
 * Turns the text of the editor's boxes into the form the scanner takes and back, and maps editor
 * rows to the indexes used on the wire. Numbers are handled as digits of the text, so decimals
 * that do not fit are cut instead of rounded. The record halves build their lines with wire_index,
 * step_codes and shown_frequency. The last functions work as a group: model_dependent_lists names
 * the lists, entry_offered judges one entry, and fit_lists_to_model moves choices that the model
 * lacks.
 */
#include "scanner/config/settings_codecs.h"

#include "core/fields.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "scanner/config/config_values.h"
#include "scanner/config/decimal_digits.h"
#include "scanner/config/input_rules.h"
#include "scanner/config/settings_fields.h"

#include <cmath>
#include <optional>
#include <utility>

namespace scanner::config {

using namespace records;

namespace {

// Line ends and commas would split a line: they become "_".
QString line_safe(QString text)
{
    for (QChar &c : text) {
        // A quote would be taken for the field's quoting when the scanner's answer is read back.
        if (c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
            || c == QLatin1Char('"'))
            c = QLatin1Char('_');
    }
    return text;
}

} // namespace

QString scanner_safe_name(const QString &text)
{
    QString out;
    // line_safe has to run before the range test: a line end has a code below 32 and would
    // otherwise be dropped instead of becoming "_".
    for (QChar c : line_safe(text)) {
        if (c == QLatin1Char('"'))
            c = QLatin1Char('_');
        // The range ends at "z" (122), so "{", "|", "}" and "~" are dropped along with all
        // non-ASCII characters.
        if (c.unicode() >= 32 && c.unicode() <= 122)
            out.append(c);
    }
    return out;
}

QString name_for_send(const QString &text)
{
    // The cut comes before the filter, so a dropped character shortens the name; the 17th
    // character never moves up to take its place.
    return scanner_safe_name(text.left(16));
}

QString opening_line_for_send(const QString &text)
{
    return line_safe(text.left(16));
}

bool opening_line_emptied(const ConfigValues &v, int line)
{
    const QString box = array_item("opentext", line);
    // Both halves are needed: a line that was already empty when last filled is not counted as
    // emptied.
    return v.text(box).isEmpty() && !v.filled_text(box).isEmpty();
}

QString fips_code_for_send(const QString &text)
{
    QString code = line_safe(text);
    bool number = false;
    const qlonglong value = code.toLongLong(&number);
    // Six is a minimum width: "1234" becomes "001234", while a longer number keeps all its digits.
    // Text that is not wholly a number, or is negative, goes on as line_safe left it.
    if (number && value >= 0)
        code = QStringLiteral("%1").arg(value, 6, 10, QLatin1Char('0'));
    return code.isEmpty() ? latin1("------") : code;
}

QString settings_frequency(const QString &text)
{
    QString point = text;
    point.replace(QLatin1Char(','), QLatin1Char('.'));
    // Cut, not rounded, like the wire digits.
    const DecimalDigits mhz = leading_decimal(point);
    // "55" is filled to "5500" and "43759" is cut to "4375".
    const QString decimals = mhz.fraction.left(4).leftJustified(4, QLatin1Char('0'));
    // The wire has four places before the point, so a longer whole part is refused. The zero test
    // looks at the cut decimals: ".00004" counts as zero and gives "", while ".5" gives "0.5000".
    if (mhz.negative || mhz.whole.size() > 4
        || (mhz.whole.isEmpty() && decimals == QLatin1String("0000")))
        return {};
    return (mhz.whole.isEmpty() ? latin1("0") : mhz.whole) + QLatin1Char('.') + decimals;
}

QString tone_for_send(const QString &text)
{
    const DecimalDigits hz = leading_decimal(text);
    // The limits are applied to the digits before padding, so a negative tone becomes "0" and
    // 3500.1 becomes "3500".
    QString held = hz.negative ? latin1("0")
        : hz.compare(3500) > 0 ? latin1("3500")
                               : shortest_text(hz);
    return core::zero_pad_number(held, 5, 5);
}

QString tone_tenths(const QString &tone)
{
    const DecimalDigits hz = leading_decimal(tone);
    DecimalDigits tenths;
    tenths.found = hz.found;
    tenths.negative = hz.negative;
    // Appending the first decimal to the whole part multiplies by ten without arithmetic: "600"
    // gives "6000", and "600.97" gives "6009" because later decimals are ignored.
    tenths.whole = hz.whole + hz.fraction.left(1).leftJustified(1, QLatin1Char('0'));
    return number_text(shortest_text(tenths));
}

QString hold_for_send(const QString &text)
{
    const DecimalDigits seconds = leading_decimal(text);
    if (seconds.negative)
        return latin1("0");
    if (seconds.compare(core::longest_hold_time) > 0)
        return QString::number(core::longest_hold_time);
    // Only the whole part is returned, so "2.9" gives "2" and ".5" gives "0".
    return seconds.whole.isEmpty() ? latin1("0") : seconds.whole;
}

QString number_tag_for_send(const QString &text)
{
    return text.trimmed().compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0
        ? latin1("NONE")
        : number_text(text);
}

QString wire_frequency(const QString &text)
{
    QString copy = text;
    const QString padded = core::zero_pad_number(copy, 8, 5);
    // The point stands at position 4 of the padded text and is skipped: 154.43759 yields "0154"
    // and "4375".
    return padded.left(4) + padded.mid(5, 4);
}

QString shown_frequency(const QString &field)
{
    return field.left(4) + QLatin1Char('.') + field.mid(4, 4);
}

const QStringList &step_codes()
{
    // The order matters: apply_bsp and bsp_line use a position in this list directly as the
    // position in Combo19(0). 625 stands for 6.25 kHz.
    static const QStringList list = {latin1("500"), latin1("625"), latin1("750"), latin1("833"),
        latin1("1000"), latin1("1250"), latin1("1500"), latin1("2000"), latin1("2500"),
        latin1("5000"), latin1("10000")};
    return list;
}

// Rows count differently by record: TON and BBS rows 0..8 travel as 1..9 and row 9 as 0, CSP rows
// 1..9 keep their number and row 10 travels as 0, SSP rows 0..14 travel as 1..15.
int wire_index(const QString &record, int row)
{
    if (record == QLatin1String("TON") || record == QLatin1String("BBS"))
        return row == 9 ? 0 : row + 1;
    if (record == QLatin1String("CSP"))
        return row == 10 ? 0 : row;
    if (record == QLatin1String("SSP"))
        return row + 1;
    return row; // SGP: the group number
}

QString query_line(const QString &record, int row)
{
    const SettingsRecord *r = settings_record(record);
    // An unknown name is treated like a record without rows: the query is the bare name.
    return r && r->indexed ? record + QLatin1Char(',') + QString::number(wire_index(record, row))
                           : record;
}

bool p2_model(const QString &model)
{
    return model == QLatin1String("BCD996P2") || model == QLatin1String("BCD325P2");
}

bool bkl_model(const QString &model)
{
    return model == QLatin1String("BCD996XT") || model == QLatin1String("BCD996P2");
}

bool service_search_exists(int index, bool p2)
{
    return (index >= 1 && index <= 9) || index == 11 || index == 12 || (p2 && index == 15);
}

bool entry_offered(const QString &control, const QString &entry, bool p2)
{
    // The search key lists are tested first because they are also in model_dependent_lists and
    // would otherwise fall under the colour rule below.
    if (control.startsWith(QLatin1String("Combo24(")))
        return p2 || entry != QLatin1String("Military");
    if (!p2 || !model_dependent_lists().contains(control))
        return true;
    return entry == QLatin1String("Off") || entry == QLatin1String("Red");
}

// Both entry_offered and fit_lists_to_model rely on these names. A list added here whose name does
// not begin with "Combo24(" is limited to "Off" and "Red" on models other than the P2 ones.
QStringList model_dependent_lists()
{
    QStringList lists = {latin1("Combo12(2)"), latin1("blcombo(1)")};
    for (int i = 0; i <= 9; ++i)
        lists.append(array_item("Combo13", i));
    for (int k = 0; k <= 5; ++k)
        lists.append(array_item("Combo24", k));
    return lists;
}

void fit_lists_to_model(ConfigValues &v, bool p2)
{
    for (const QString &list : model_dependent_lists()) {
        // A list without a choice stays without one, and a choice the model offers is not touched.
        if (v.position(list) < 0 || entry_offered(list, v.list_text(list), p2))
            continue;
        const QStringList entries = v.entries(list);
        // The first offered entry in list order wins; if none is offered, the old choice stays.
        for (int i = 0; i < entries.size(); ++i) {
            if (entry_offered(list, entries.at(i), p2)) {
                v.set_position(list, i);
                break;
            }
        }
    }
}

} // namespace scanner::config
