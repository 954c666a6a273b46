/*
 * Builds the editor's set of controls, each with its name, its entries or length limit and its
 * initial state. One public function hands a single ConfigValues through a group of helpers, one
 * per area of the editor, and each helper appends its controls to it. The configuration file
 * refers to controls by these names and keeps a list's choice as a position, so a name, or the
 * place of an entry within its list, is part of the file format. New entries therefore belong at
 * the end of a list. The initial choice passed with a list is likewise a zero-based position, not
 * the value shown.
 */
#include "scanner/config/config_controls.h"

#include "grid/value_lists.h"
#include "scanner/config/config_values.h"
#include "scanner/config/input_rules.h"

namespace scanner::config {

namespace {

// Both ends are included, so number_run(1, 9) gives nine entries, and entry p reads first + p. A
// first above last gives an empty list.
QStringList number_run(int first, int last)
{
    QStringList list;
    for (int i = first; i <= last; ++i)
        list.append(QString::number(i));
    return list;
}

// The extra entry takes position 0 and moves the others up by one. Before a run from 1 this makes
// position and number equal; before a run from 0 the number n stands at position n + 1.
QStringList with_first(const QString &first, const QStringList &rest)
{
    return QStringList {first} + rest;
}

// These lists come from the grid's shared value lists, so a change to one there also shifts what
// the stored positions of every control using that key mean.
QStringList keyed(const char *key)
{
    return grid::value_list(QLatin1String(key));
}

// Adds a text box; its length limit is the one its input rule gives.
void add_box(ConfigValues &values, const QString &name, const QString &initial = {})
{
    // The rule is looked up by the full control name, index included, so a renamed box can lose
    // its limit without any error. A name without a rule passes 0 as its length.
    const std::optional<BoxRule> rule = box_rule(name);
    values.add_text(name, initial, rule ? rule->max_length : 0);
}

// Adds stem(first) to stem(last), both ends included, all with the default state of add_check.
void add_checks(ConfigValues &values, const QString &stem, int first, int last)
{
    for (int i = first; i <= last; ++i)
        values.add_check(indexed(stem, i));
}

const QStringList &modes()
{
    // Built on the first call and then shared by reference; the custom searches and the search
    // settings offer the same entries, so an edit here changes both.
    static const QStringList list = {QStringLiteral("Auto"), QStringLiteral("AM"),
        QStringLiteral("FM"), QStringLiteral("NFM"), QStringLiteral("WFM"), QStringLiteral("FMB")};
    return list;
}

QStringList steps()
{
    return with_first(QStringLiteral("Auto"),
        {QStringLiteral("5.0"), QStringLiteral("6.25"), QStringLiteral("7.5"),
            QStringLiteral("8.33"), QStringLiteral("10.0"), QStringLiteral("12.5"),
            QStringLiteral("15.0"), QStringLiteral("20.0"), QStringLiteral("25.0"),
            QStringLiteral("50.0"), QStringLiteral("100.0")});
}

const QStringList &apco_modes()
{
    static const QStringList list = {
        QStringLiteral("Auto"), QStringLiteral("Manual"), QStringLiteral("Default")};
    return list;
}

void add_close_call(ConfigValues &v)
{
    v.add_list(QStringLiteral("ccmode"),
        {QStringLiteral("Off"), QStringLiteral("CC Priority"), QStringLiteral("CC Do Not Disturb")},
        0);
    // Position 2 makes "10" the initial choice.
    v.add_list(QStringLiteral("Combo15"),
        {QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
            QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60"),
            QStringLiteral("Inf.")},
        2);
    v.add_check(QStringLiteral("Check2"));
    v.add_list(
        QStringLiteral("Combo12(0)"), with_first(QStringLiteral("Off"), number_run(1, 9)), 0);
    // "Auto" sits at 0 and the numbers follow, so the initial position 1 means the number 1, not
    // "Auto".
    v.add_list(
        QStringLiteral("Combo12(1)"), with_first(QStringLiteral("Auto"), number_run(1, 15)), 1);
    v.add_list(QStringLiteral("Combo12(2)"), keyed("Color"), 1);
    // The empty entry is added after the shared patterns, which keeps their positions the same as
    // in the tone-out lists that use "pattern" without it.
    v.add_list(QStringLiteral("Combo12(3)"), keyed("pattern") + QStringList {QString()}, 1);
    add_box(v, QStringLiteral("Text15"));
    add_checks(v, QStringLiteral("Check3"), 0, 6);
    v.add_check(QStringLiteral("cclout"));
    // "None" is 0, key 0 is position 1 and key 99 is position 100. Code that turns a position into
    // a key number has to subtract one.
    v.add_list(QStringLiteral("ccqkey"), with_first(QStringLiteral("None"), number_run(0, 99)), 0);
    add_box(v, QStringLiteral("cchold"));
}

void add_custom_searches(ConfigValues &v)
{
    // These indices run from 1 to 10, while the tone-outs and service searches start at 0. The
    // names must keep this base, since the file's keys point at controls such as Text1(10).
    for (int i = 1; i <= 10; ++i) {
        // Gives the name of this round's control from its stem, so that every control of one
        // search carries the same index.
        const auto n = [i](const char *stem) { return indexed(QLatin1String(stem), i); };
        v.add_check(n("Check15"));
        add_box(v, n("Text1"));
        add_box(v, n("Text2"));
        add_box(v, n("Text3"));
        // No initial position is given here, unlike the step list below, so this control starts
        // with the default choice of add_list.
        v.add_list(n("Combo1"), modes());
        v.add_list(n("Combo2"), steps(), 0);
        v.add_check(n("attcheck"));
        v.add_list(n("dlcombo"), keyed("Delay time"), 5);
        v.add_check(n("cccheck"));
        v.add_check(n("csrec"));
        add_box(v, n("cstag"));
        v.add_check(n("csana"));
        v.add_check(n("csdig"));
        v.add_list(n("cswait"), keyed("p25wait"), 4);
        v.add_check(n("locheck"));
        add_box(v, n("holt"), QStringLiteral("2"));
        v.add_list(n("csqkey"), with_first(QStringLiteral("None"), number_run(0, 99)), 0);
        v.add_list(n("csstart"), with_first(QStringLiteral("None"), number_run(0, 9)), 0);
        v.add_check(n("dscheck"));
        v.add_list(n("apco"), apco_modes());
        // The limit of 3 characters is set here directly instead of being taken from an input
        // rule, as add_box would do.
        v.add_text(n("athres"), QStringLiteral("8"), 3);
        // Starts without entries, so there is no position to choose until something fills the
        // list.
        v.add_list(n("Combo3"), {});
    }
}

void add_weather(ConfigValues &v)
{
    // The group number is part of the stem and only the second number is an index: the names run
    // from samel1(0) to samel5(8), 45 boxes in all.
    for (int g = 1; g <= 5; ++g) {
        for (int i = 0; i <= 8; ++i)
            add_box(v, indexed(QStringLiteral("samel") + QString::number(g), i));
    }
    v.add_check(QStringLiteral("wpcheck"));
    v.add_check(QStringLiteral("wxatt"));
    v.add_list(QStringLiteral("wxdelay"), keyed("Delay time"), 5);
    v.add_check(QStringLiteral("wxana"));
    v.add_check(QStringLiteral("wrcheck"));
}

void add_general(ConfigValues &v)
{
    // The blanks at the ends of these texts are part of the value. The reader strips bare blanks
    // around a value, which is why saving puts such a text inside double quotes.
    add_box(v, QStringLiteral("opentext(0)"), QStringLiteral("    Dizizu XT"));
    add_box(v, QStringLiteral("opentext(1)"));
    add_box(v, QStringLiteral("opentext(2)"), QStringLiteral("     ZOR XT "));
    add_box(v, QStringLiteral("opentext(3)"));
    // What a read from the scanner shows: model, firmware and the latest firmware.
    v.add_text(QStringLiteral("Label4"), QStringLiteral("-"));
    v.add_text(QStringLiteral("Label5"), QStringLiteral("-"));
    v.add_text(QStringLiteral("Label14"), QStringLiteral("-"));
    // "Off" comes last, at position 16, so that "Auto" stays 0 and the numbers 1 to 15 stand at
    // their own positions.
    v.add_list(QStringLiteral("Combo7"),
        with_first(QStringLiteral("Auto"), number_run(1, 15)) + QStringList {QStringLiteral("Off")},
        0);
    v.add_check(QStringLiteral("chk_klock"));
    v.add_check(QStringLiteral("cmb_ksafe"));
    v.add_check(QStringLiteral("chk_bsv"));
    v.add_list(QStringLiteral("cmb_bsv"), keyed("range16"), 13);
    add_checks(v, QStringLiteral("chk_uid"), 0, 2);
    v.add_list(QStringLiteral("pricombo(0)"),
        {QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Plus")}, 0);
    add_box(v, QStringLiteral("Text6"));
    v.add_list(QStringLiteral("pricombo(1)"), keyed("range10"), 1);
    v.add_list(QStringLiteral("blcombo(0)"),
        {QStringLiteral("Infinit"), QStringLiteral("10 sec."), QStringLiteral("30 sec."),
            QStringLiteral("Keypress"), QStringLiteral("Squelch")},
        0);
    v.add_list(QStringLiteral("blcombo(1)"), keyed("Color2"), 1);
    v.add_list(QStringLiteral("blcombo(2)"),
        {QStringLiteral("Low"), QStringLiteral("Middle"), QStringLiteral("High"),
            QStringLiteral("Off /(996xt)"), QStringLiteral("Auto Pol+ /(996xt)"),
            QStringLiteral("Auto Pol- /(996xt)")},
        0);
    v.add_list(QStringLiteral("blcombo(3)"), keyed("range15"), 1);
    v.add_list(QStringLiteral("blcombo(4)"),
        {QStringLiteral("Mode 1"), QStringLiteral("Mode 2 (Freq/TGid)"), QStringLiteral("Mode 3")},
        0);
    v.add_list(QStringLiteral("blcombo(5)"),
        {QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Extend")}, 0);
    v.add_check(QStringLiteral("Check4"));
    v.add_check(QStringLiteral("optup"));
    v.add_list(QStringLiteral("combo25(0)"), keyed("p25wait"), 4);
    // In these runs the value is the first number plus the position, so position 4 of a run from
    // -4 is 0. The runs from -5 and -8 start at 0 too, through positions 5 and 8; the run from 0
    // to 15 starts at 6.
    v.add_list(QStringLiteral("combo25(1)"), number_run(-4, 6), 4);
    v.add_list(QStringLiteral("combo25(2)"), number_run(-5, 5), 5);
    v.add_list(QStringLiteral("combo25(3)"), number_run(0, 15), 6);
    v.add_list(QStringLiteral("combo25(4)"), number_run(-8, 8), 8);
    v.add_list(QStringLiteral("combo25(5)"), number_run(-5, 5), 5);
    v.add_list(QStringLiteral("combo25(6)"), number_run(0, 6), 0);
    add_checks(v, QStringLiteral("Check12"), 0, 1);
    v.add_text(QStringLiteral("Text7"));
}

void add_tone_outs(ConfigValues &v)
{
    for (int i = 0; i <= 9; ++i) {
        const auto n = [i](const char *stem) { return indexed(QLatin1String(stem), i); };
        add_box(v, n("Text8"));
        add_box(v, n("Text9"));
        v.add_list(
            n("Combo8"), {QStringLiteral("Auto"), QStringLiteral("Fm"), QStringLiteral("Nfm")}, 0);
        v.add_check(n("Check14"));
        // Positions 0 to 5 equal their numbers, then come "30" at 6, "Infinite" at 7 and "10" at
        // 8. The position must not be read as a number past 5.
        v.add_list(n("Combo9"),
            // "10" stands last so the positions files hold keep their meaning.
            number_run(0, 5)
                + QStringList {QStringLiteral("30"), QStringLiteral("Infinite"),
                    QStringLiteral("10")},
            0);
        add_box(v, n("Text10"));
        add_box(v, n("Text11"));
        v.add_list(n("Combo10"), with_first(QStringLiteral("Off"), number_run(1, 9)), 0);
        v.add_list(n("Combo11"), with_first(QStringLiteral("Auto"), number_run(1, 15)), 0);
        v.add_list(n("Combo13"), keyed("Color"), 0);
        v.add_list(n("Combo23"), keyed("pattern"), 1);
        v.add_check(n("Check1"));
        v.add_check(n("toutrec"));
        // Added without add_box, so no input rule is consulted and no length limit is passed.
        v.add_text(n("Text12"));
        v.add_text(n("Text13"));
    }
}

void add_search_settings(ConfigValues &v)
{
    // These are five separate names, Check6 to Check10, with the number as part of the name;
    // add_checks would produce indexed names instead.
    for (int i = 6; i <= 10; ++i)
        v.add_check(QStringLiteral("Check") + QString::number(i));
    v.add_check(QStringLiteral("checksrec"));
    v.add_list(QStringLiteral("Combo4"), keyed("Delay time"), 5);
    add_box(v, QStringLiteral("Text4"));
    v.add_list(QStringLiteral("Combo5"), modes(), 0);
    v.add_check(QStringLiteral("chk_agca"));
    v.add_check(QStringLiteral("chk_dig"));
    v.add_list(QStringLiteral("Combo16"), keyed("p25wait"), 4);
    v.add_list(QStringLiteral("Combo6"), steps(), 0);
    v.add_text(QStringLiteral("Text14"));
    v.add_list(QStringLiteral("Combo14"), apco_modes(), 0);
    // All six Combo24 lists share this order. "Custom 1" stands at 13, so custom search n is
    // position 12 + n, up to 22 for "Custom 10"; "Tone Out" and "Bandscope" follow at 23 and 24.
    const QStringList searches = {QStringLiteral("None"), QStringLiteral("PublicSafety"),
        QStringLiteral("News"), QStringLiteral("HAM"), QStringLiteral("Marine"),
        QStringLiteral("Railroad"), QStringLiteral("Air"), QStringLiteral("CB"),
        QStringLiteral("FRS/GMRS/MURS"), QStringLiteral("Racing"), QStringLiteral("FM"),
        QStringLiteral("Special"), QStringLiteral("Military"), QStringLiteral("Custom 1"),
        QStringLiteral("Custom 2"), QStringLiteral("Custom 3"), QStringLiteral("Custom 4"),
        QStringLiteral("Custom 5"), QStringLiteral("Custom 6"), QStringLiteral("Custom 7"),
        QStringLiteral("Custom 8"), QStringLiteral("Custom 9"), QStringLiteral("Custom 10"),
        QStringLiteral("Tone Out"), QStringLiteral("Bandscope")};
    for (int k = 0; k <= 5; ++k)
        v.add_list(indexed(QStringLiteral("Combo24"), k), searches, 0);
}

void add_broadcast_screen(ConfigValues &v)
{
    add_checks(v, QStringLiteral("Check13"), 0, 15);
    // The low and high boxes with the same index belong together as one pair, ten pairs in all,
    // while the checks above run to index 15.
    for (int k = 0; k <= 9; ++k) {
        add_box(v, indexed(QStringLiteral("bs_low"), k));
        add_box(v, indexed(QStringLiteral("bs_high"), k));
    }
}

void add_service_searches(ConfigValues &v)
{
    // Fifteen searches with indices 0 to 14. As with the custom searches, "None" leads the key
    // lists, so number n is at position n + 1.
    for (int i = 0; i <= 14; ++i) {
        const auto n = [i](const char *stem) { return indexed(QLatin1String(stem), i); };
        v.add_list(n("ssdelay"), keyed("Delay time"), 5);
        v.add_check(n("ssatt"));
        v.add_check(n("sslock"));
        add_box(v, n("ssholt"), QStringLiteral("2"));
        v.add_check(n("ssrec"));
        v.add_list(n("ssqkey"), with_first(QStringLiteral("None"), number_run(0, 99)), 0);
        v.add_list(n("ssstart"), with_first(QStringLiteral("None"), number_run(0, 9)), 0);
        add_box(v, n("sstag"));
        v.add_check(n("ssana"));
        v.add_check(n("ssdig"));
        // The P25 wait times of the custom searches; nothing chosen until a file or a read.
        v.add_list(n("sswait"), keyed("p25wait"));
    }
}

void add_bear_tracker(ConfigValues &v)
{
    // Index 2 is left out, so a loop over these controls cannot assume that the indices are
    // continuous. The lists start empty.
    for (int k : {0, 1, 3, 4})
        v.add_list(indexed(QStringLiteral("combobt"), k), {});
    add_box(v, QStringLiteral("Text5(0)"), QStringLiteral("-"));
    add_box(v, QStringLiteral("Text5(1)"), QStringLiteral("-"));
    add_checks(v, QStringLiteral("Check17"), 0, 5);
}

void add_band_scope_gps(ConfigValues &v)
{
    add_box(v, QStringLiteral("Text16"), QStringLiteral("144"));
    v.add_list(QStringLiteral("Combo19(0)"), keyed("step396bp"), 1);
    QStringList spans;
    for (const char *span : {"0.2M", "0.4M", "0.6M", "0.8M", "1M", "2M", "4M", "6M", "8M", "10M",
             "20M", "40M", "60M", "80M", "100M", "120M", "140M", "160M", "180M", "200M", "250M",
             "300M", "350M", "400M", "450M", "500M"})
        spans.append(QLatin1String(span));
    // Position 5 is "2M"; the entries are labels with their unit, not plain numbers.
    v.add_list(QStringLiteral("Combo19(1)"), spans, 5);
    v.add_check(QStringLiteral("chk_bs"));
    v.add_list(QStringLiteral("Combo17"),
        {QStringLiteral("ETA"), QStringLiteral("Clock"), QStringLiteral("Elevation"),
            QStringLiteral("Speed"), QStringLiteral("Location")},
        0);
    v.add_list(QStringLiteral("Combo18"), {QStringLiteral("DMS"), QStringLiteral("DEG")}, 0);
    v.add_list(QStringLiteral("Combo20"), {QStringLiteral("12 H"), QStringLiteral("24 H")}, 0);
    v.add_list(QStringLiteral("Combo21"), time_zone_entries(), 15);
    v.add_list(
        QStringLiteral("Combo22"), {QStringLiteral("Miles"), QStringLiteral("Kilometers")}, 0);
}

} // namespace

// Lists -14 to +14 hours in half-hour steps, 57 entries, where an offset of h half hours stands at
// position h + 28 and "00.0" is at 28.
QStringList time_zone_entries()
{
    QStringList list;
    for (int half_hours = -28; half_hours <= 28; ++half_hours) {
        // Works on the absolute value in tenths of an hour and adds the sign separately. For -7
        // this gives 35 and "-03.5"; for -1 it gives 5 and "-00.5", whose minus sign would be lost
        // if it had to come from the whole hours, which are 0.
        const int tenths = std::abs(half_hours) * 5;
        list.append(
            QString::asprintf("%s%02d.%d", half_hours < 0 ? "-" : "", tenths / 10, tenths % 10));
    }
    return list;
}

// Meant for a set that does not hold these controls yet. The order of the calls fixes the layout
// of the controls, and places found for one set fit another only if both are laid out alike, so
// every set should be filled through this function.
void add_config_controls(ConfigValues &values)
{
    add_close_call(values);
    add_custom_searches(values);
    add_weather(values);
    add_general(values);
    add_tone_outs(values);
    add_search_settings(values);
    add_broadcast_screen(values);
    add_service_searches(values);
    add_bear_tracker(values);
    add_band_scope_gps(values);
    values.add_check(QStringLiteral("Check5"));
}

} // namespace scanner::config
