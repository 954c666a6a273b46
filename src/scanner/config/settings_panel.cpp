// The display, key, power, priority and AGC records (CNT, BKL, BLT, OMS, KBP, BSV, PRI, AGV).
#include "scanner/config/settings_record_codecs.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "scanner/config/config_values.h"

#include <cmath>

namespace scanner::config::records {

void apply_cnt(V &v, int, const QString &a)
{
    v.set_list_text(latin1("blcombo(3)"), field(a, 1));
}

QString cnt_line(const V &v, int)
{
    return latin1("CNT,") + v.list_text(latin1("blcombo(3)"));
}

void apply_bkl(V &v, int, const QString &a)
{
    // A code that is not in the list gives -1 and leaves the present choice standing.
    if (const int p = code_position(backlight_levels(), unquoted(a, 1)); p >= 0)
        v.set_position(latin1("blcombo(2)"), p);
    // The read picks the colour by its position in colour_codes, while bkl_line sends the entry's
    // own text in upper case. The two agree only while the entries of blcombo(1) stand in the
    // order of colour_codes.
    if (const int p = code_position(colour_codes(), unquoted(a, 2)); p >= 0)
        v.set_position(latin1("blcombo(1)"), p);
}

QString bkl_line(const V &v, int)
{
    // With no level chosen code_at gives "", so the field stays in the line but is empty.
    return join({latin1("BKL"), code_at(backlight_levels(), v.position(latin1("blcombo(2)"))),
        v.list_text(latin1("blcombo(1)")).toUpper()});
}

void apply_blt(V &v, int, const QString &a)
{
    if (const int p = code_position(backlight_events(), unquoted(a, 1)); p >= 0)
        v.set_position(latin1("blcombo(0)"), p);
    if (const int p = code_position(colour_codes(), unquoted(a, 2)); p >= 0)
        v.set_position(latin1("blcombo(1)"), p);
    // The dimmer shares blcombo(2) with the BKL level. Wire values 1..3 become positions 0..2, so
    // "3" selects the same entry as "HIGH" does in BKL.
    const QString dimmer = unquoted(a, 3);
    if (dimmer == QLatin1String("1") || dimmer == QLatin1String("2")
        || dimmer == QLatin1String("3"))
        v.set_position(latin1("blcombo(2)"), dimmer.toInt() - 1);
}

// The dimmer of "BLT" is 1..3; the levels only the BCD996 models know send none.
QString blt_line(const V &v, int)
{
    const int dimmer = v.position(latin1("blcombo(2)"));
    return join({latin1("BLT"), code_at(backlight_events(), v.position(latin1("blcombo(0)"))),
        v.list_text(latin1("blcombo(1)")).toUpper(),
        dimmer >= 0 && dimmer < 3 ? QString::number(dimmer + 1) : QString()});
}

void apply_oms(V &v, int, const QString &a)
{
    // Field 0 is the record name, so opentext(0) is filled from field 1 and opentext(3) from field
    // 4; oms_line writes them in the same order.
    for (int k = 0; k < 4; ++k)
        v.set_text(array_item("opentext", k), field(a, k + 1));
}

QString oms_line(const V &v, int)
{
    QStringList fields = {latin1("OMS")};
    for (int k = 0; k < 4; ++k)
        fields.append(sent_field(v, array_item("opentext", k)));
    return join(fields);
}

void apply_kbp(V &v, int, const QString &a)
{
    // The top entry, position 16, travels as "99"; every other level is its own position. The swap
    // must come before choose, which would otherwise ask for position 99.
    QString level = field(a, 1);
    if (level == QLatin1String("99"))
        level = latin1("16");
    choose(v, latin1("Combo7"), whole(level));
    tick(v, latin1("chk_klock"), unquoted(a, 2) == QLatin1String("1"));
    tick(v, latin1("cmb_ksafe"), unquoted(a, 3) == QLatin1String("1"));
}

QString kbp_line(const V &v, int)
{
    const int level = v.position(latin1("Combo7"));
    // Reverses apply_kbp: position 16 gives "99", position 5 gives "5", and no choice gives an
    // empty field.
    return join({latin1("KBP"),
        level == 16      ? latin1("99")
            : level >= 0 ? QString::number(level)
                         : QString(),
        bit(v, latin1("chk_klock")), bit(v, latin1("cmb_ksafe"))});
}

void apply_bsv(V &v, int, const QString &a)
{
    tick(v, latin1("chk_bsv"), unquoted(a, 1) == QLatin1String("1"));
    // Clearing the list first keeps the previous choice from staying on show when the answer's
    // value has no entry.
    v.set_position(latin1("cmb_bsv"), -1);
    v.set_list_text(latin1("cmb_bsv"), unquoted(a, 2));
}

QString bsv_line(const V &v, int)
{
    // The send counts positions from 1 while apply_bsv matches the entry's text, so both halves
    // agree only while the entries run "1", "2", "3" and so on. No choice goes out as 0.
    return join({latin1("BSV"), bit(v, latin1("chk_bsv")),
        QString::number(v.position(latin1("cmb_bsv")) + 1)});
}

void apply_pri(V &v, int, const QString &a)
{
    const QString mode = unquoted(a, 1);
    // The mode is the list position itself, without an offset; any other value leaves the list as
    // it is.
    if (mode == QLatin1String("0") || mode == QLatin1String("1") || mode == QLatin1String("2"))
        v.set_position(latin1("pricombo(0)"), mode.toInt());
    v.set_text(latin1("Text6"), unquoted(a, 2));
    v.set_list_text(latin1("pricombo(1)"), unquoted(a, 3));
}

QString pri_line(const V &v, int)
{
    return join({latin1("PRI"), QString::number(v.position(latin1("pricombo(0)"))),
        sent_field(v, latin1("Text6")), v.list_text(latin1("pricombo(1)"))});
}

// The digital dynamic range has no field of the line: the read leaves it alone.
void apply_agv(V &v, int, const QString &a)
{
    // The items start at 1 and their fields at 3: combo25(1) reads field 3 and combo25(5) reads
    // field 7.
    for (int i = 1; i <= 5; ++i)
        v.set_list_text(array_item("combo25", i), unquoted(a, i + 2));
}

QString agv_line(const V &v, int)
{
    // The two empty strings hold the places of fields 1 and 2, which keeps combo25(1) at field 3,
    // where apply_agv reads it.
    QStringList fields = {latin1("AGV"), QString(), QString()};
    for (int i = 1; i <= 5; ++i)
        fields.append(v.list_text(array_item("combo25", i)));
    return join(fields);
}

} // namespace scanner::config::records
