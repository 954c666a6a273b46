#include "scanner/config/settings_codecs.h"

#include "core/fields.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "scanner/config/config_values.h"
#include "scanner/config/input_rules.h"

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scanner::config {

namespace {

using V = ConfigValues;

// The name of item `index` of the control array `stem`. The same few hundred names are asked for
// again and again (a send tidies every box), so each is made once per thread and kept.
QString n(const char *stem, int index)
{
    thread_local std::unordered_map<std::string_view, std::vector<QString>> names;
    if (index < 0 || index > 1000) // no control array is that long
        return indexed(QLatin1String(stem), index);
    std::vector<QString> &items = names[std::string_view(stem)];
    if (size_t(index) >= items.size())
        items.resize(size_t(index) + 1);
    QString &name = items[size_t(index)];
    if (name.isNull())
        name = indexed(QLatin1String(stem), index);
    return name;
}

QString s(const char *text)
{
    return QLatin1String(text);
}

// Field i of the answer; "" when it has none.
QString field(const QString &answer, int i)
{
    return core::field_of(answer, i);
}

// Field i without one leading and one trailing double quote.
QString unquoted(const QString &answer, int i)
{
    QString line = answer;
    return core::get_field_unquoted(line, i, 0);
}

double value_of(const QString &text)
{
    return core::leading_number(text);
}

int whole(const QString &text)
{
    const double v = value_of(text);
    return std::isfinite(v) && std::abs(v) < 1e9 ? int(std::lround(v)) : -2;
}

QString number_of(const QString &text)
{
    const double v = value_of(text);
    return core::shortest_number_text(std::isfinite(v) ? v : 0);
}

// A number tag: the scanner's "NONE" (no tag) goes back as it came; anything else as a number.
QString number_tag(const QString &text)
{
    return text.trimmed().compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0
        ? s("NONE")
        : number_of(text);
}

QString bit(const V &v, const QString &name)
{
    return v.check_state(name) == 1 ? s("1") : s("0");
}

// Chooses the entry at a position a number gave; no position (below 0) leaves the list alone.
void choose(V &v, const QString &name, int position)
{
    if (position >= 0)
        v.set_position(name, position);
}

void tick(V &v, const QString &name, bool on)
{
    v.set_check_state(name, on ? 1 : 0);
}

// The position of the code in the list of codes; -1 when none matches.
int code_position(const QStringList &codes, const QString &code)
{
    return codes.indexOf(code);
}

QString code_at(const QStringList &codes, int position)
{
    return position >= 0 && position < codes.size() ? codes.at(position) : QString();
}

// A quick or start key: "." for "None" (position 0) or no choice, else the key number.
QString key_field(const V &v, const QString &name)
{
    const int position = v.position(name);
    return position <= 0 ? s(".") : QString::number(position - 1);
}

void apply_key(V &v, const QString &name, const QString &value)
{
    if (value.isEmpty() || value == QLatin1String("."))
        v.set_position(name, 0);
    else if (const int key = whole(value); key >= 0)
        v.set_position(name, key + 1);
}

// Chooses the entry whose upper-case text is the code ("BLUE" chooses "Blue").
bool apply_upper(V &v, const QString &name, const QString &code)
{
    const QStringList entries = v.entries(name);
    for (int i = 0; i < entries.size(); ++i) {
        if (!code.isEmpty() && entries.at(i).toUpper() == code)
            return v.set_position(name, i);
    }
    return false;
}

const QStringList &modulations()
{
    static const QStringList list = {s("AUTO"), s("AM"), s("FM"), s("NFM"), s("WFM"), s("FMB")};
    return list;
}

const QStringList &colour_codes()
{
    static const QStringList list = {
        s("BLUE"), s("RED"), s("MAGENTA"), s("GREEN"), s("CYAN"), s("YELLOW"), s("WHITE")};
    return list;
}

const QStringList &backlight_levels()
{
    static const QStringList list = {
        s("LOW"), s("MIDL"), s("HIGH"), s("OFF"), s("+POL"), s("-POL")};
    return list;
}

const QStringList &backlight_events()
{
    static const QStringList list = {s("IF"), s("10"), s("30"), s("KY"), s("SQ")};
    return list;
}

const QStringList &pause_codes()
{
    static const QStringList list = {
        s("3"), s("5"), s("10"), s("15"), s("30"), s("45"), s("60"), s("INF")};
    return list;
}

const QStringList &search_key_tokens()
{
    static const QStringList list = [] {
        QStringList tokens = {s("."), s("PublicSafety"), s("News"), s("HAM"), s("Marine"),
            s("Railroad"), s("Air"), s("CB"), s("FRS/GMRS/MURS"), s("Racing"), s("FM"),
            s("Special"), s("Military")};
        for (int i = 1; i <= 10; ++i)
            tokens.append(QStringLiteral("CUSTOM_%1").arg(i));
        tokens << s("TONE_OUT") << s("B_SCOPE");
        return tokens;
    }();
    return list;
}

// The close-call band boxes in the order of the characters of the band field.
constexpr int close_call_bands[] = {0, 5, 1, 2, 6, 3, 4};

QString join(const QStringList &fields)
{
    return fields.join(QLatin1Char(','));
}

// ---- band scope and broadcast screen

void apply_bsp(V &v, int, const QString &a)
{
    v.set_text(s("Text16"), shown_frequency(field(a, 1)));
    if (const int step = code_position(step_codes(), field(a, 2)); step >= 0)
        v.set_position(s("Combo19(0)"), step);
    v.set_list_text(s("Combo19(1)"), field(a, 3));
    tick(v, s("chk_bs"), field(a, 4) == QLatin1String("1"));
}

QString bsp_line(const V &v, int)
{
    return join({s("BSP"), wire_frequency(v.text(s("Text16"))),
        code_at(step_codes(), v.position(s("Combo19(0)"))), v.list_text(s("Combo19(1)")),
        bit(v, s("chk_bs"))});
}

void apply_bbs(V &v, int row, const QString &a)
{
    v.set_text(n("bs_low", row), shown_frequency(field(a, 1)));
    v.set_text(n("bs_high", row), shown_frequency(field(a, 2)));
}

// a_sendbs: a band goes out only with both limits above 25 MHz.
QString bbs_line(const V &v, int row)
{
    const QString low = v.text(n("bs_low", row));
    const QString high = v.text(n("bs_high", row));
    if (low.isEmpty() || high.isEmpty() || value_of(low) <= 25 || value_of(high) <= 25)
        return {};
    return join({s("BBS"), QString::number(wire_index(s("BBS"), row)), wire_frequency(low),
        wire_frequency(high)});
}

// ---- display, GPS format, model

void apply_scn(V &v, int, const QString &a)
{
    const QString mode = field(a, 1);
    if (mode == QLatin1String("1") || mode == QLatin1String("2") || mode == QLatin1String("3"))
        v.set_position(s("blcombo(4)"), mode.toInt() - 1);
    const QString log = field(a, 3);
    if (log == QLatin1String("0") || log == QLatin1String("1") || log == QLatin1String("2"))
        v.set_position(s("blcombo(5)"), log.toInt());
    tick(v, s("chk_uid(2)"), field(a, 4) == QLatin1String("1"));
    tick(v, s("chk_uid(1)"), field(a, 6) == QLatin1String("1"));
    tick(v, s("chk_uid(0)"), field(a, 7) == QLatin1String("1"));
}

QString scn_line(const V &v, int)
{
    QStringList fields = {s("SCN"), QString::number(std::max(v.position(s("blcombo(4)")), -1) + 1),
        QString(), QString::number(v.position(s("blcombo(5)"))), bit(v, s("chk_uid(2)")), QString(),
        bit(v, s("chk_uid(1)")), bit(v, s("chk_uid(0)"))};
    for (int i = 0; i < 14; ++i)
        fields.append(QString());
    return join(fields);
}

void apply_gdo(V &v, int, const QString &a)
{
    const char *lists[] = {"Combo17", "Combo22", "Combo20"};
    for (int i = 0; i < 3; ++i)
        v.set_position(s(lists[i]), whole(field(a, i + 1)));
    const double zone = value_of(field(a, 4));
    if (std::isfinite(zone) && std::abs(zone) < 1000)
        v.set_position(s("Combo21"), int(std::lround(2 * zone)) + 28);
    const QString format = field(a, 5);
    if (format == QLatin1String("DMS"))
        v.set_position(s("Combo18"), 0);
    else if (format == QLatin1String("DEG"))
        v.set_position(s("Combo18"), 1);
}

QString gdo_line(const V &v, int)
{
    return join({s("GDO"), QString::number(v.position(s("Combo17"))),
        QString::number(v.position(s("Combo22"))), QString::number(v.position(s("Combo20"))),
        v.list_text(s("Combo21")), v.position(s("Combo18")) == 1 ? s("DEG") : s("DMS")});
}

void apply_label(V &v, const char *label, const QString &a)
{
    QString line = a;
    v.set_text(s(label), core::get_field_unquoted(line, 1, 1));
}

// ---- SAME groups and weather

void apply_sgp(V &v, int group, const QString &a)
{
    const QString stem = QStringLiteral("samel") + QString::number(group);
    QString line = a;
    v.set_text(indexed(stem, 0), core::get_field_unquoted(line, 1, 9));
    for (int i = 1; i <= 8; ++i)
        v.set_text(indexed(stem, i), core::get_field_unquoted(line, i + 1, 9).left(6));
}

QString sgp_line(const V &v, int group)
{
    const QString stem = QStringLiteral("samel") + QString::number(group);
    QStringList fields = {s("SGP"), QString::number(group)};
    for (int i = 0; i <= 8; ++i)
        fields.append(v.text(indexed(stem, i)));
    return join(fields);
}

void apply_wxs(V &v, int, const QString &a)
{
    v.set_list_text(s("wxdelay"), field(a, 1));
    const char *boxes[] = {"wxatt", "wpcheck", "wrcheck", "wxana"};
    for (int i = 0; i < 4; ++i)
        tick(v, s(boxes[i]), field(a, i + 2) == QLatin1String("1"));
}

// a_sendwxs: the line ends with a comma after the AGC value.
QString wxs_line(const V &v, int)
{
    return join({s("WXS"), v.list_text(s("wxdelay")), bit(v, s("wxatt")), bit(v, s("wpcheck")),
               bit(v, s("wrcheck")), bit(v, s("wxana"))})
        + QLatin1Char(',');
}

// ---- custom and service searches

// The fields custom and service searches share, from the quick key on: quick key, start key,
// record, number tag, analog and digital AGC, P25 wait ("csqkey" .. "cswait", "ssqkey" ..).
void apply_search_keys_and_agc(V &v, const char *prefix, int row, const QString &a, int first)
{
    const auto c = [prefix, row](const char *stem) {
        return indexed(QLatin1String(prefix) + QLatin1String(stem), row);
    };
    apply_key(v, c("qkey"), unquoted(a, first));
    apply_key(v, c("start"), unquoted(a, first + 1));
    tick(v, c("rec"), unquoted(a, first + 2) == QLatin1String("1"));
    v.set_text(c("tag"), unquoted(a, first + 3));
    tick(v, c("ana"), unquoted(a, first + 4) == QLatin1String("1"));
    tick(v, c("dig"), unquoted(a, first + 5) == QLatin1String("1"));
    v.set_list_text(c("wait"), unquoted(a, first + 6));
}

void apply_csp(V &v, int row, const QString &a)
{
    const auto c = [row](const char *stem) { return n(stem, row); };
    v.set_text(c("Text3"), unquoted(a, 1));
    v.set_text(c("Text1"), shown_frequency(unquoted(a, 2)));
    v.set_text(c("Text2"), shown_frequency(unquoted(a, 3)));
    const QString step = unquoted(a, 4);
    if (step == QLatin1String("0") || step == QLatin1String("AUTO"))
        v.set_position(c("Combo2"), 0);
    else if (const int p = code_position(step_codes(), step); p >= 0)
        v.set_position(c("Combo2"), p + 1);
    if (const int p = code_position(modulations(), unquoted(a, 5)); p >= 0)
        v.set_position(c("Combo1"), p);
    tick(v, c("attcheck"), unquoted(a, 6) == QLatin1String("1"));
    v.set_list_text(c("dlcombo"), unquoted(a, 7));
    tick(v, c("dscheck"), unquoted(a, 8).startsWith(QLatin1Char('1')));
    v.set_text(c("holt"), unquoted(a, 9));
    tick(v, c("locheck"), unquoted(a, 10).startsWith(QLatin1Char('1')));
    tick(v, c("cccheck"), unquoted(a, 11) == QLatin1String("1"));
    apply_search_keys_and_agc(v, "cs", row, a, 14);
}

QString csp_line(const V &v, int row)
{
    return custom_search_line(custom_search_of(v, row));
}

void apply_ssp(V &v, int row, const QString &a)
{
    const auto c = [row](const char *stem) { return n(stem, row); };
    v.set_list_text(c("ssdelay"), unquoted(a, 2));
    tick(v, c("ssatt"), unquoted(a, 3) == QLatin1String("1"));
    v.set_text(c("ssholt"), unquoted(a, 4));
    tick(v, c("sslock"), unquoted(a, 5) == QLatin1String("1"));
    apply_search_keys_and_agc(v, "ss", row, a, 6);
}

QString ssp_line(const V &v, int row)
{
    const auto c = [row](const char *stem) { return n(stem, row); };
    return join({s("SSP"), QString::number(row + 1), v.list_text(c("ssdelay")), bit(v, c("ssatt")),
        number_of(v.text(c("ssholt"))), bit(v, c("sslock")), key_field(v, c("ssqkey")),
        key_field(v, c("ssstart")), bit(v, c("ssrec")), number_tag(v.text(c("sstag"))),
        bit(v, c("ssana")), bit(v, c("ssdig")), v.list_text(c("sswait"))});
}

// ---- close call, search keys, search options

void apply_clc(V &v, int, const QString &a)
{
    const QString mode = field(a, 1);
    v.set_position(s("ccmode"),
        mode.startsWith(QLatin1Char('1'))       ? 1
            : mode.startsWith(QLatin1Char('2')) ? 2
                                                : 0);
    tick(v, s("Check2"), field(a, 2).startsWith(QLatin1Char('1')));
    const QString alert = unquoted(a, 4);
    choose(v, s("Combo12(0)"), alert.isEmpty() ? 0 : whole(alert));
    const QString level = unquoted(a, 5);
    choose(v, s("Combo12(1)"), level.isEmpty() ? 0 : whole(level));
    if (const int p = code_position(pause_codes(), unquoted(a, 6)); p >= 0)
        v.set_position(s("Combo15"), p);
    const QString bands = field(a, 7);
    for (int k = 0; k < 7; ++k)
        tick(v, n("Check3", close_call_bands[k]),
            k < bands.size() && bands.at(k) == QLatin1Char('1'));
    tick(v, s("cclout"), field(a, 8).startsWith(QLatin1Char('1')));
    v.set_text(s("cchold"), core::hold_time_field(unquoted(a, 9)));
    apply_key(v, s("ccqkey"), unquoted(a, 10));
    v.set_text(s("Text15"), unquoted(a, 11));
    apply_upper(v, s("Combo12(2)"), unquoted(a, 12));
    const QString pattern = unquoted(a, 13);
    const int p = whole(pattern);
    if (pattern.isEmpty() || value_of(pattern) == 0)
        v.set_position(s("Combo12(3)"), 0);
    else if (p >= 0 && p < 3)
        v.set_position(s("Combo12(3)"), p);
}

// send_close_call's line. The scanner knows three patterns: the empty fourth entry sends none.
QString clc_line(const V &v, int)
{
    const int pattern = v.position(s("Combo12(3)"));
    return join({s("CLC"), QString::number(std::max(v.position(s("ccmode")), 0)),
        bit(v, s("Check2")), QString(), QString::number(std::max(v.position(s("Combo12(0)")), 0)),
        QString::number(std::max(v.position(s("Combo12(1)")), 0)),
        code_at(pause_codes(), v.position(s("Combo15"))),
        [&v] {
            QString bands(7, QLatin1Char('0'));
            for (int k = 0; k < 7; ++k) {
                if (v.check_state(n("Check3", close_call_bands[k])) == 1)
                    bands[k] = QLatin1Char('1');
            }
            return bands;
        }(),
        bit(v, s("cclout")), core::hold_time_field(v.text(s("cchold"))), key_field(v, s("ccqkey")),
        number_tag(v.text(s("Text15"))), v.list_text(s("Combo12(2)")).toUpper(),
        pattern >= 0 && pattern < 3 ? QString::number(pattern) : QString()});
}

void apply_shk(V &v, int, const QString &a)
{
    for (int i = 1; i <= 6; ++i) {
        const QString key = n("Combo24", i - 1);
        v.set_position(key, 0);
        const int p = search_key_tokens().indexOf(unquoted(a, i));
        if (p > 0)
            v.set_position(key, p);
    }
}

QString shk_line(const V &v, int)
{
    QStringList fields = {s("SHK")};
    for (int i = 0; i < 3; ++i) {
        const int p = v.position(n("Combo24", i));
        fields.append(p <= 0 ? s(".") : code_at(search_key_tokens(), p));
    }
    return join(fields) + QStringLiteral(",,,");
}

void apply_sco(V &v, int, const QString &a)
{
    if (const int p = code_position(modulations(), field(a, 2)); p >= 0)
        v.set_position(s("Combo5"), p);
    tick(v, s("Check6"), field(a, 3) == QLatin1String("1"));
    tick(v, s("Check7"), field(a, 5) == QLatin1String("1"));
    tick(v, s("Check10"), field(a, 6) == QLatin1String("1"));
    tick(v, s("Check9"), field(a, 8) == QLatin1String("1"));
    v.set_list_text(s("Combo4"), field(a, 4));
    const QString bands = field(a, 7);
    if (bands.size() >= 16) {
        for (int k = 0; k < 16; ++k)
            tick(v, n("Check13", k), bands.at(k) == QLatin1Char('1'));
    }
    v.set_text(s("Text4"), number_of(field(a, 11)));
    tick(v, s("checksrec"), field(a, 12) == QLatin1String("1"));
    tick(v, s("chk_agca"), field(a, 13) == QLatin1String("1"));
    tick(v, s("chk_dig"), field(a, 14) == QLatin1String("1"));
    v.set_list_text(s("Combo16"), field(a, 15));
}

// a_sendsco
QString sco_line(const V &v, int)
{
    QString bands(16, QLatin1Char('0'));
    for (int k = 0; k < 16; ++k) {
        if (v.check_state(n("Check13", k)) == 1)
            bands[k] = QLatin1Char('1');
    }
    return join({s("SCO"), QString(), code_at(modulations(), v.position(s("Combo5"))),
        bit(v, s("Check6")), v.list_text(s("Combo4")), bit(v, s("Check7")), bit(v, s("Check10")),
        bands, bit(v, s("Check9")), QString(), QString(), number_of(v.text(s("Text4"))),
        bit(v, s("checksrec")), QString(), QString(), QString()});
}

// ---- display, keys, power, priority, AGC

void apply_cnt(V &v, int, const QString &a)
{
    v.set_list_text(s("blcombo(3)"), field(a, 1));
}

QString cnt_line(const V &v, int)
{
    return s("CNT,") + v.list_text(s("blcombo(3)"));
}

void apply_bkl(V &v, int, const QString &a)
{
    if (const int p = code_position(backlight_levels(), unquoted(a, 1)); p >= 0)
        v.set_position(s("blcombo(2)"), p);
    if (const int p = code_position(colour_codes(), unquoted(a, 2)); p >= 0)
        v.set_position(s("blcombo(1)"), p);
}

QString bkl_line(const V &v, int)
{
    return join({s("BKL"), code_at(backlight_levels(), v.position(s("blcombo(2)"))),
        v.list_text(s("blcombo(1)")).toUpper()});
}

void apply_blt(V &v, int, const QString &a)
{
    if (const int p = code_position(backlight_events(), unquoted(a, 1)); p >= 0)
        v.set_position(s("blcombo(0)"), p);
    if (const int p = code_position(colour_codes(), unquoted(a, 2)); p >= 0)
        v.set_position(s("blcombo(1)"), p);
    const QString dimmer = unquoted(a, 3);
    if (dimmer == QLatin1String("1") || dimmer == QLatin1String("2")
        || dimmer == QLatin1String("3"))
        v.set_position(s("blcombo(2)"), dimmer.toInt() - 1);
}

// The dimmer of "BLT" is 1..3; the levels only the BCD996 models know send none.
QString blt_line(const V &v, int)
{
    const int dimmer = v.position(s("blcombo(2)"));
    return join({s("BLT"), code_at(backlight_events(), v.position(s("blcombo(0)"))),
        v.list_text(s("blcombo(1)")).toUpper(),
        dimmer >= 0 && dimmer < 3 ? QString::number(dimmer + 1) : QString()});
}

void apply_oms(V &v, int, const QString &a)
{
    for (int k = 0; k < 4; ++k)
        v.set_text(n("opentext", k), field(a, k + 1));
}

QString oms_line(const V &v, int)
{
    return join({s("OMS"), v.text(s("opentext(0)")), v.text(s("opentext(1)")),
        v.text(s("opentext(2)")), v.text(s("opentext(3)"))});
}

void apply_kbp(V &v, int, const QString &a)
{
    QString level = field(a, 1);
    if (level == QLatin1String("99"))
        level = s("16");
    choose(v, s("Combo7"), whole(level));
    tick(v, s("chk_klock"), unquoted(a, 2) == QLatin1String("1"));
    tick(v, s("cmb_ksafe"), unquoted(a, 3) == QLatin1String("1"));
}

QString kbp_line(const V &v, int)
{
    const int level = v.position(s("Combo7"));
    return join({s("KBP"),
        level == 16      ? s("99")
            : level >= 0 ? QString::number(level)
                         : QString(),
        bit(v, s("chk_klock")), bit(v, s("cmb_ksafe"))});
}

void apply_bsv(V &v, int, const QString &a)
{
    tick(v, s("chk_bsv"), unquoted(a, 1) == QLatin1String("1"));
    v.set_position(s("cmb_bsv"), -1);
    v.set_list_text(s("cmb_bsv"), unquoted(a, 2));
}

QString bsv_line(const V &v, int)
{
    return join({s("BSV"), bit(v, s("chk_bsv")), QString::number(v.position(s("cmb_bsv")) + 1)});
}

void apply_pri(V &v, int, const QString &a)
{
    const QString mode = unquoted(a, 1);
    if (mode == QLatin1String("0") || mode == QLatin1String("1") || mode == QLatin1String("2"))
        v.set_position(s("pricombo(0)"), mode.toInt());
    v.set_text(s("Text6"), unquoted(a, 2));
    v.set_list_text(s("pricombo(1)"), unquoted(a, 3));
}

QString pri_line(const V &v, int)
{
    return join({s("PRI"), QString::number(v.position(s("pricombo(0)"))),
        number_of(v.text(s("Text6"))), v.list_text(s("pricombo(1)"))});
}

// The digital dynamic range has no field of the line: the read leaves it alone.
void apply_agv(V &v, int, const QString &a)
{
    for (int i = 1; i <= 5; ++i)
        v.set_list_text(n("combo25", i), unquoted(a, i + 2));
}

QString agv_line(const V &v, int)
{
    QStringList fields = {s("AGV"), QString(), QString()};
    for (int i = 1; i <= 5; ++i)
        fields.append(v.list_text(n("combo25", i)));
    return join(fields);
}

// ---- tone-outs

const QStringList &tone_modes()
{
    static const QStringList list = {s("AUTO"), s("FM"), s("NFM")};
    return list;
}

bool is_one(const QString &text)
{
    return !text.isEmpty() && value_of(text) == 1;
}

void apply_tone(V &v, const QString &box, const QString &value)
{
    bool ok = false;
    const double tenths = value.trimmed().toDouble(&ok);
    if (ok && std::isfinite(tenths))
        v.set_text(box, core::shortest_number_text(tenths / 10));
}

QString tone_field(const V &v, const QString &box)
{
    const double hz = value_of(v.text(box));
    return QString::number(std::isfinite(hz) && std::abs(hz) < 1e9 ? std::llround(hz * 10) : 0);
}

void apply_ton(V &v, int row, const QString &a)
{
    const auto c = [row](const char *stem) { return n(stem, row); };
    v.set_text(c("Text8"), field(a, 2));
    v.set_text(c("Text9"), shown_frequency(field(a, 3)));
    if (const int p = code_position(tone_modes(), field(a, 4)); p >= 0)
        v.set_position(c("Combo8"), p);
    tick(v, c("Check14"), is_one(field(a, 5)));
    const QString delay = field(a, 6);
    v.set_list_text(c("Combo9"), delay == QLatin1String("INF") ? s("Infinite") : delay);
    choose(v, c("Combo10"), whole(field(a, 7)));
    choose(v, c("Combo11"), whole(field(a, 8)));
    apply_tone(v, c("Text10"), field(a, 9));
    apply_tone(v, c("Text11"), field(a, 11));
    tick(v, c("toutrec"), is_one(field(a, 14)));
    v.set_position(c("Combo13"), 0);
    apply_upper(v, c("Combo13"), field(a, 15));
    choose(v, c("Combo23"), whole(field(a, 16)));
    tick(v, c("Check1"), is_one(field(a, 17)));
}

// a_sendtout: a slot without a frequency is not sent.
QString ton_line(const V &v, int row)
{
    const auto c = [row](const char *stem) { return n(stem, row); };
    const QString frequency = v.text(c("Text9"));
    if (frequency.isEmpty())
        return {};
    const QString delay = v.list_text(c("Combo9"));
    return join({s("TON"), QString::number(wire_index(s("TON"), row)), v.text(c("Text8")),
        wire_frequency(frequency), code_at(tone_modes(), v.position(c("Combo8"))),
        bit(v, c("Check14")), delay == QLatin1String("Infinite") ? s("INF") : delay,
        QString::number(v.position(c("Combo10"))), QString::number(v.position(c("Combo11"))),
        tone_field(v, c("Text10")), QString(), tone_field(v, c("Text11")), s("rsv"), s("rsv"),
        bit(v, c("toutrec")), v.list_text(c("Combo13")).toUpper(),
        QString::number(v.position(c("Combo23"))), bit(v, c("Check1")), QString(), QString()});
}

SettingsRecord record(const char *name, decltype(SettingsRecord::apply) apply,
    decltype(SettingsRecord::line) line, int first = 0, int last = 0)
{
    return {s(name), first, last, first != last, std::move(apply), std::move(line)};
}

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

QString filter2a(const QString &text)
{
    QString out;
    for (QChar c : line_safe(text)) {
        if (c == QLatin1Char('"'))
            c = QLatin1Char('_');
        if (c.unicode() >= 32 && c.unicode() <= 122)
            out.append(c);
    }
    return out;
}

QString settings_frequency(const QString &text)
{
    QString point = text;
    point.replace(QLatin1Char(','), QLatin1Char('.'));
    const double mhz = value_of(point);
    if (!std::isfinite(mhz) || mhz <= 0 || mhz >= 10000)
        return {};
    // Cut, not rounded, like the wire digits; the small lift keeps 162.55 from reading 162.5499.
    const qint64 units = qint64(std::floor(mhz * 10000 + 1e-6));
    if (units == 0)
        return {};
    return QStringLiteral("%1.%2").arg(units / 10000).arg(units % 10000, 4, 10, QLatin1Char('0'));
}

QString wire_frequency(const QString &text)
{
    QString copy = text;
    const QString padded = core::zero_pad_number(copy, 8, 5);
    return padded.left(4) + padded.mid(5, 4);
}

QString shown_frequency(const QString &field)
{
    return field.left(4) + QLatin1Char('.') + field.mid(4, 4);
}

const QStringList &step_codes()
{
    static const QStringList list = {s("500"), s("625"), s("750"), s("833"), s("1000"), s("1250"),
        s("1500"), s("2000"), s("2500"), s("5000"), s("10000")};
    return list;
}

QString custom_search_line(const CustomSearch &c)
{
    if (c.lower.isEmpty() || c.upper.isEmpty())
        return {};
    const auto flag = [](bool on) { return on ? s("1") : s("0"); };
    const auto key = [](int k) { return k < 0 ? s(".") : QString::number(k); };
    return join({s("CSP"), QString::number(c.index), c.name, wire_frequency(c.lower),
        wire_frequency(c.upper), c.step == 0 ? s("AUTO") : code_at(step_codes(), c.step - 1),
        code_at(modulations(), c.modulation), flag(c.attenuator), c.delay, flag(c.data_skip),
        number_of(c.hold), flag(c.lockout), flag(c.close_call), QString(), QString(),
        key(c.quick_key), key(c.start_key), flag(c.record), number_tag(c.number_tag),
        flag(c.analog_agc), flag(c.digital_agc), c.p25_wait});
}

CustomSearch custom_search_of(const ConfigValues &v, int row)
{
    const auto c = [row](const char *stem) { return n(stem, row); };
    const auto on = [&v](const QString &name) { return v.check_state(name) == 1; };
    CustomSearch search;
    search.index = wire_index(s("CSP"), row);
    search.name = v.text(c("Text3"));
    search.lower = v.text(c("Text1"));
    search.upper = v.text(c("Text2"));
    search.step = v.position(c("Combo2"));
    search.modulation = v.position(c("Combo1"));
    search.attenuator = on(c("attcheck"));
    search.delay = v.list_text(c("dlcombo"));
    search.data_skip = on(c("dscheck"));
    search.hold = v.text(c("holt"));
    search.lockout = on(c("locheck"));
    search.close_call = on(c("cccheck"));
    search.quick_key = v.position(c("csqkey")) - 1;
    search.start_key = v.position(c("csstart")) - 1;
    search.record = on(c("csrec"));
    search.number_tag = v.text(c("cstag"));
    search.analog_agc = on(c("csana"));
    search.digital_agc = on(c("csdig"));
    search.p25_wait = v.list_text(c("cswait"));
    return search;
}

const std::vector<SettingsRecord> &settings_records()
{
    static const std::vector<SettingsRecord> records = {
        record("BSP", apply_bsp, bsp_line),
        record("GDO", apply_gdo, gdo_line),
        record("SCN", apply_scn, scn_line),
        record("CNT", apply_cnt, cnt_line),
        record("MDL", [](V &v, int, const QString &a) { apply_label(v, "Label4", a); }, {}),
        record("VER", [](V &v, int, const QString &a) { apply_label(v, "Label5", a); }, {}),
        record("TON", apply_ton, ton_line, 0, 9),
        record("SGP", apply_sgp, sgp_line, 1, 5),
        record("WXS", apply_wxs, wxs_line),
        record("CSP", apply_csp, csp_line, 1, 10),
        record("SSP", apply_ssp, ssp_line, 0, 14),
        record("CLC", apply_clc, clc_line),
        record("SHK", apply_shk, shk_line),
        record("BBS", apply_bbs, bbs_line, 0, 9),
        record("SCO", apply_sco, sco_line),
        record("AGV", apply_agv, agv_line),
        record("PRI", apply_pri, pri_line),
        record("OMS", apply_oms, oms_line),
        record("KBP", apply_kbp, kbp_line),
        record("BSV", apply_bsv, bsv_line),
        record("BKL", apply_bkl, bkl_line),
        record("BLT", apply_blt, blt_line),
    };
    return records;
}

const SettingsRecord *settings_record(const QString &name)
{
    for (const SettingsRecord &r : settings_records()) {
        if (r.name == name)
            return &r;
    }
    return nullptr;
}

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
    if (control.startsWith(QLatin1String("Combo24(")))
        return p2 || entry != QLatin1String("Military");
    if (!p2 || !model_dependent_lists().contains(control))
        return true;
    return entry == QLatin1String("Off") || entry == QLatin1String("Red");
}

QStringList model_dependent_lists()
{
    QStringList lists = {s("Combo12(2)"), s("blcombo(1)")};
    for (int i = 0; i <= 9; ++i)
        lists.append(n("Combo13", i));
    for (int k = 0; k <= 5; ++k)
        lists.append(n("Combo24", k));
    return lists;
}

void fit_lists_to_model(ConfigValues &v, bool p2)
{
    for (const QString &list : model_dependent_lists()) {
        if (v.position(list) < 0 || entry_offered(list, v.list_text(list), p2))
            continue;
        const QStringList entries = v.entries(list);
        for (int i = 0; i < entries.size(); ++i) {
            if (entry_offered(list, entries.at(i), p2)) {
                v.set_position(list, i);
                break;
            }
        }
    }
}

void check_before_send(ConfigValues &v, const std::function<void()> &beep)
{
    const auto frequency = [&v, &beep](const QString &box) {
        const QString text = v.text(box);
        if (text.isEmpty())
            return;
        const QString checked = settings_frequency(text);
        if (checked.isEmpty() && beep)
            beep();
        v.set_text(box, checked);
    };
    const auto in_order = [&v](const QString &low, const QString &high) {
        if (value_of(v.text(high)) < value_of(v.text(low))) {
            const QString swap = v.text(low);
            v.set_text(low, v.text(high));
            v.set_text(high, swap);
        }
    };
    const auto name = [&v](const QString &box) { v.set_text(box, filter2a(v.text(box).left(16))); };
    const auto hold = [&v](const QString &box) {
        const double value = value_of(v.text(box));
        v.set_text(box, value > 255 ? s("255") : number_of(v.text(box)));
    };
    const auto tone = [&v](const QString &box) {
        double value = value_of(v.text(box));
        value = std::isfinite(value) ? std::clamp(value, 0.0, 3500.0) : 0;
        QString text = core::shortest_number_text(value);
        v.set_text(box, core::zero_pad_number(text, 5, 5));
    };

    // The numbers the scanner takes only within the ranges their boxes keep.
    v.set_text(s("Text6"), apply_leave_rule(LeaveRule::ChannelCount, v.text(s("Text6"))));
    v.set_text(s("Text4"), apply_leave_rule(LeaveRule::MaxAutoStore, v.text(s("Text4"))));
    for (int k = 0; k <= 3; ++k) {
        const QString box = n("opentext", k);
        const QString text = line_safe(v.text(box).left(16));
        v.set_text(box, text.isEmpty() ? s("_") : text);
    }
    static const char *const same_stems[] = {"samel1", "samel2", "samel3", "samel4", "samel5"};
    for (int i = 1; i <= 8; ++i) {
        for (const char *stem : same_stems) {
            const QString box = n(stem, i);
            QString text = line_safe(v.text(box));
            bool number = false;
            const qlonglong code = text.toLongLong(&number);
            if (number && code >= 0)
                text = QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0'));
            v.set_text(box, text.isEmpty() ? s("------") : text);
        }
    }
    for (const char *stem : same_stems)
        name(n(stem, 0));
    for (int i = 1; i <= 10; ++i) {
        frequency(n("Text1", i));
        frequency(n("Text2", i));
        in_order(n("Text1", i), n("Text2", i));
        name(n("Text3", i));
        v.set_text(n("athres", i), number_of(v.text(n("athres", i))));
        hold(n("holt", i));
    }
    for (int r = 0; r <= 14; ++r)
        hold(n("ssholt", r));
    for (int i = 0; i <= 9; ++i) {
        name(n("Text8", i));
        frequency(n("Text9", i));
        tone(n("Text10", i));
        tone(n("Text11", i));
        v.set_text(n("Text12", i), number_of(v.text(n("Text12", i))));
        v.set_text(n("Text13", i), number_of(v.text(n("Text13", i))));
        for (const char *stem : {"bs_low", "bs_high"}) {
            const QString box = n(stem, i);
            if (!v.text(box).isEmpty() && value_of(v.text(box)) > 0)
                frequency(box);
        }
        in_order(n("bs_low", i), n("bs_high", i));
    }
}

} // namespace scanner::config
