// The close call, search key and search option records (CLC, SHK, SCO).
#include "scanner/config/settings_record_codecs.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "scanner/config/config_values.h"

#include <cmath>

namespace scanner::config::records {

namespace {

// The close-call band boxes in the order of the characters of the band field.
constexpr int close_call_bands[] = {0, 5, 1, 2, 6, 3, 4};

} // namespace

void apply_clc(V &v, int, const QString &a)
{
    // Only the first character decides, and anything but 1 or 2, an empty field included, selects
    // position 0.
    const QString mode = field(a, 1);
    v.set_position(latin1("ccmode"),
        mode.startsWith(QLatin1Char('1'))       ? 1
            : mode.startsWith(QLatin1Char('2')) ? 2
                                                : 0);
    tick(v, latin1("Check2"), field(a, 2).startsWith(QLatin1Char('1')));
    const QString alert = unquoted(a, 4);
    choose(v, latin1("Combo12(0)"), alert.isEmpty() ? 0 : whole(alert));
    const QString level = unquoted(a, 5);
    choose(v, latin1("Combo12(1)"), level.isEmpty() ? 0 : whole(level));
    // A pause code not in the list leaves Combo15 as it was, unlike the two fields before it,
    // which fall back to 0 when empty.
    if (const int p = code_position(pause_codes(), unquoted(a, 6)); p >= 0)
        v.set_position(latin1("Combo15"), p);
    // The characters are not in box order: character k belongs to Check3(close_call_bands[k]), so
    // "0100000" ticks Check3(5) alone. Characters missing from a short field untick their boxes.
    const QString bands = field(a, 7);
    for (int k = 0; k < 7; ++k)
        tick(v, array_item("Check3", close_call_bands[k]),
            k < bands.size() && bands.at(k) == QLatin1Char('1'));
    tick(v, latin1("cclout"), field(a, 8).startsWith(QLatin1Char('1')));
    v.set_text(latin1("cchold"), core::hold_time_field(unquoted(a, 9)));
    apply_key(v, latin1("ccqkey"), unquoted(a, 10));
    v.set_text(latin1("Text15"), unquoted(a, 11));
    apply_upper(v, latin1("Combo12(2)"), unquoted(a, 12));
    // Empty or zero selects the first entry, 1 and 2 select theirs, and a number of 3 or more
    // leaves the box as it was.
    const QString pattern = unquoted(a, 13);
    const int p = whole(pattern);
    if (pattern.isEmpty() || value_of(pattern) == 0)
        v.set_position(latin1("Combo12(3)"), 0);
    else if (p >= 0 && p < 3)
        v.set_position(latin1("Combo12(3)"), p);
}

// send_close_call's line. The scanner knows three patterns: the empty fourth entry sends none.
QString clc_line(const V &v, int)
{
    // Position 3 and no selection (-1) both fail the range test below and give an empty field.
    const int pattern = v.position(latin1("Combo12(3)"));
    // The order must match the field numbers apply_clc reads; field 3, which it skips, goes out
    // empty. Positions below 0 are raised to 0 so that no minus sign reaches the line. The hold
    // time and number tag boxes keep their typed text through the tidying, so sent_field is what
    // brings them into form.
    return join({latin1("CLC"), QString::number(std::max(v.position(latin1("ccmode")), 0)),
        bit(v, latin1("Check2")), QString(),
        QString::number(std::max(v.position(latin1("Combo12(0)")), 0)),
        QString::number(std::max(v.position(latin1("Combo12(1)")), 0)),
        code_at(pause_codes(), v.position(latin1("Combo15"))),
        [&v] {
            // Uses the same order table as apply_clc, so both directions must change together: a
            // tick in Check3(5) sets character 1. Only check state 1 counts as ticked.
            QString bands(7, QLatin1Char('0'));
            for (int k = 0; k < 7; ++k) {
                if (v.check_state(array_item("Check3", close_call_bands[k])) == 1)
                    bands[k] = QLatin1Char('1');
            }
            return bands;
        }(),
        bit(v, latin1("cclout")), sent_field(v, latin1("cchold")), key_field(v, latin1("ccqkey")),
        sent_field(v, latin1("Text15")), v.list_text(latin1("Combo12(2)")).toUpper(),
        pattern >= 0 && pattern < 3 ? QString::number(pattern) : QString()});
}

void apply_shk(V &v, int, const QString &a)
{
    // Fields count from 1 and boxes from 0. Each box is reset first, so an unknown token (-1) ends
    // at position 0 rather than keeping an older choice.
    for (int i = 1; i <= 6; ++i) {
        const QString key = array_item("Combo24", i - 1);
        v.set_position(key, 0);
        const int p = search_key_tokens().indexOf(unquoted(a, i));
        if (p > 0)
            v.set_position(key, p);
    }
}

QString shk_line(const V &v, int)
{
    // Writes only Combo24(0) to Combo24(2), though apply_shk fills six boxes; the commas added at
    // the end stand for the other three fields, left empty. Position 0 or no selection is written
    // as a dot.
    QStringList fields = {latin1("SHK")};
    for (int i = 0; i < 3; ++i) {
        const int p = v.position(array_item("Combo24", i));
        fields.append(p <= 0 ? latin1(".") : code_at(search_key_tokens(), p));
    }
    return join(fields) + QStringLiteral(",,,");
}

void apply_sco(V &v, int, const QString &a)
{
    // An unknown modulation leaves Combo5 alone. The ticks below need the field to be exactly "1",
    // where apply_clc looks only at the first character.
    if (const int p = code_position(modulations(), field(a, 2)); p >= 0)
        v.set_position(latin1("Combo5"), p);
    tick(v, latin1("Check6"), field(a, 3) == QLatin1String("1"));
    tick(v, latin1("Check7"), field(a, 5) == QLatin1String("1"));
    tick(v, latin1("Check10"), field(a, 6) == QLatin1String("1"));
    tick(v, latin1("Check9"), field(a, 8) == QLatin1String("1"));
    v.set_list_text(latin1("Combo4"), field(a, 4));
    // Taken whole or not at all: with fewer than 16 characters no Check13 box changes, whereas a
    // short band field in apply_clc unticks the rest.
    const QString bands = field(a, 7);
    if (bands.size() >= 16) {
        for (int k = 0; k < 16; ++k)
            tick(v, array_item("Check13", k), bands.at(k) == QLatin1Char('1'));
    }
    // Fields 9 and 10 are not read. Fields 13 to 15 fill their boxes here, but sco_line sends them
    // empty, so changes to those boxes do not go out with this line.
    v.set_text(latin1("Text4"), number_of(field(a, 11)));
    tick(v, latin1("checksrec"), field(a, 12) == QLatin1String("1"));
    tick(v, latin1("chk_agca"), field(a, 13) == QLatin1String("1"));
    tick(v, latin1("chk_dig"), field(a, 14) == QLatin1String("1"));
    v.set_list_text(latin1("Combo16"), field(a, 15));
}

// a_sendsco
QString sco_line(const V &v, int)
{
    // Starts from 16 zeros so the field has its full length whatever is ticked, as apply_sco needs
    // to read it back. Here character k is simply Check13(k).
    QString bands(16, QLatin1Char('0'));
    for (int k = 0; k < 16; ++k) {
        if (v.check_state(array_item("Check13", k)) == 1)
            bands[k] = QLatin1Char('1');
    }
    // The empty entries hold the places of fields 1, 9, 10 and 13 to 15; dropping one would shift
    // what follows, such as Text4 from field 11. The range of Text4 is kept by check_before_send,
    // not here.
    return join({latin1("SCO"), QString(), code_at(modulations(), v.position(latin1("Combo5"))),
        bit(v, latin1("Check6")), v.list_text(latin1("Combo4")), bit(v, latin1("Check7")),
        bit(v, latin1("Check10")), bands, bit(v, latin1("Check9")), QString(), QString(),
        sent_field(v, latin1("Text4")), bit(v, latin1("checksrec")), QString(), QString(),
        QString()});
}

} // namespace scanner::config::records
