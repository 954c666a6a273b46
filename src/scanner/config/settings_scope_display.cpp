// The band scope, broadcast screen, display, GPS format and model records (BSP, BBS, SCN, GDO,
// MDL, VER).
#include "scanner/config/settings_record_codecs.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "scanner/config/config_values.h"

#include <cmath>

namespace scanner::config::records {

void apply_bsp(V &v, int, const QString &a)
{
    v.set_text(latin1("Text16"), shown_frequency(field(a, 1)));
    // A step code missing from step_codes leaves the list on its present choice.
    if (const int step = code_position(step_codes(), field(a, 2)); step >= 0)
        v.set_position(latin1("Combo19(0)"), step);
    v.set_list_text(latin1("Combo19(1)"), field(a, 3));
    tick(v, latin1("chk_bs"), field(a, 4) == QLatin1String("1"));
}

QString bsp_line(const V &v, int)
{
    // The fields stand in the order apply_bsp reads them, 1 to 4; with no step chosen the second
    // one is empty.
    return join({latin1("BSP"), sent_field(v, latin1("Text16")),
        code_at(step_codes(), v.position(latin1("Combo19(0)"))), v.list_text(latin1("Combo19(1)")),
        bit(v, latin1("chk_bs"))});
}

void apply_bbs(V &v, int row, const QString &a)
{
    // The answer carries no index, so the limits are fields 1 and 2 and the row has to come from
    // the caller. The set line does carry the index, which moves the limits one field on.
    v.set_text(array_item("bs_low", row), shown_frequency(field(a, 1)));
    v.set_text(array_item("bs_high", row), shown_frequency(field(a, 2)));
}

// a_sendbs: a band goes out only with both limits above 25 MHz.
QString bbs_line(const V &v, int row)
{
    const QString low = array_item("bs_low", row);
    const QString high = array_item("bs_high", row);
    for (const QString &limit : {low, high}) {
        // One failing limit holds back the whole band, and exactly 25 fails too. The empty result
        // tells the caller that the row is not sent.
        if (v.text(limit).isEmpty() || value_of(v.text(limit)) <= 25)
            return {};
    }
    return join({latin1("BBS"), QString::number(wire_index(latin1("BBS"), row)), sent_field(v, low),
        sent_field(v, high)});
}

// ---- display, GPS format, model

void apply_scn(V &v, int, const QString &a)
{
    // The mode counts from 1 on the wire and from 0 in the list, so "3" selects position 2. The
    // log value below needs no such shift.
    const QString mode = field(a, 1);
    if (mode == QLatin1String("1") || mode == QLatin1String("2") || mode == QLatin1String("3"))
        v.set_position(latin1("blcombo(4)"), mode.toInt() - 1);
    const QString log = field(a, 3);
    if (log == QLatin1String("0") || log == QLatin1String("1") || log == QLatin1String("2"))
        v.set_position(latin1("blcombo(5)"), log.toInt());
    // The check boxes run against the field order: fields 4, 6 and 7 belong to chk_uid(2),
    // chk_uid(1) and chk_uid(0).
    tick(v, latin1("chk_uid(2)"), field(a, 4) == QLatin1String("1"));
    tick(v, latin1("chk_uid(1)"), field(a, 6) == QLatin1String("1"));
    tick(v, latin1("chk_uid(0)"), field(a, 7) == QLatin1String("1"));
}

QString scn_line(const V &v, int)
{
    // Fields 2 and 5 go out empty; apply_scn does not read them either. With no mode chosen the
    // position is -1 and field 1 becomes 0.
    QStringList fields = {latin1("SCN"),
        QString::number(std::max(v.position(latin1("blcombo(4)")), -1) + 1), QString(),
        QString::number(v.position(latin1("blcombo(5)"))), bit(v, latin1("chk_uid(2)")), QString(),
        bit(v, latin1("chk_uid(1)")), bit(v, latin1("chk_uid(0)"))};
    // The fourteen empty fields follow the seven above, so the line has 21 fields after its name.
    for (int i = 0; i < 14; ++i)
        fields.append(QString());
    return join(fields);
}

void apply_gdo(V &v, int, const QString &a)
{
    // The array follows the order of fields 1 to 3, not the control numbers; gdo_line writes the
    // same order.
    const char *lists[] = {"Combo17", "Combo22", "Combo20"};
    for (int i = 0; i < 3; ++i)
        v.set_position(latin1(lists[i]), whole(field(a, i + 1)));
    const double zone = value_of(field(a, 4));
    // Each entry is a step of one half and position 28 is zero: -14 gives 0, 0 gives 28 and 5.5
    // gives 39. The bound keeps the conversion to int within range.
    if (std::isfinite(zone) && std::abs(zone) < 1000)
        v.set_position(latin1("Combo21"), int(std::lround(2 * zone)) + 28);
    const QString format = field(a, 5);
    if (format == QLatin1String("DMS"))
        v.set_position(latin1("Combo18"), 0);
    else if (format == QLatin1String("DEG"))
        v.set_position(latin1("Combo18"), 1);
}

QString gdo_line(const V &v, int)
{
    // Combo21 goes out as the entry's text although apply_gdo finds it by calculation, so its
    // entries must keep their half steps in order. Combo18 sends "DMS" for anything but position
    // 1, including no choice.
    return join({latin1("GDO"), QString::number(v.position(latin1("Combo17"))),
        QString::number(v.position(latin1("Combo22"))),
        QString::number(v.position(latin1("Combo20"))), v.list_text(latin1("Combo21")),
        v.position(latin1("Combo18")) == 1 ? latin1("DEG") : latin1("DMS")});
}

// Serves both MDL and VER, which differ only in the label they fill. The field is taken from a
// local copy, so the caller's answer stays unchanged.
void apply_label(V &v, const char *label, const QString &a)
{
    QString line = a;
    v.set_text(latin1(label), core::get_field_unquoted(line, 1, 1));
}

} // namespace scanner::config::records
