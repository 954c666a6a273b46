#include "scanner/config/cgf_file.h"

#include "core/latin1.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/text_files.h"
#include "scanner/config/config_controls.h"
#include "scanner/config/config_values.h"

#include <cmath>
#include <optional>

namespace scanner::config {

namespace {

constexpr int value_limit = 254;

struct Builder
{
    std::vector<CgfKey> keys;
    void add(const QString &key, const QString &control, CgfForm form, const char *default_value)
    {
        keys.push_back({key, control, form, QLatin1String(default_value)});
    }
    void add(const char *key, const char *control, CgfForm form, const char *default_value)
    {
        add(QLatin1String(key), QLatin1String(control), form, default_value);
    }
};

struct FamilyColumn
{
    const char *stem;
    const char *control;
    CgfForm form;
    const char *default_value;
};

const CgfForm C = CgfForm::Check;
const CgfForm L = CgfForm::List;
const CgfForm T = CgfForm::Text;

const FamilyColumn custom_search_columns[] = {{"CSSTR", "Text1", T, ""}, {"CSEND", "Text2", T, ""},
    {"CSTAG", "Text3", T, ""}, {"CSTHR", "athres", T, ""}, {"CSHLD", "holt", T, ""},
    {"CSMOD", "Combo1", L, "0"}, {"CSSTP", "Combo2", L, "0"}, {"CSDLY", "dlcombo", L, "0"},
    {"CSAPC", "apco", L, "0"}, {"CSATT", "attcheck", C, "0"}, {"CSDSK", "dscheck", C, "0"},
    {"CSCCC", "cccheck", C, "0"}, {"CSLOT", "locheck", C, "1"}, {"CSENA", "Check15", C, "0"},
    {"CSQKE", "csqkey", L, "0"}, {"CSSTA", "csstart", L, "0"}, {"CSREC", "csrec", C, "1"},
    {"CSNTAG", "cstag", T, ""}, {"CSANA", "csana", C, "0"}, {"CSDIG", "csdig", C, "0"},
    {"CSWAIT", "cswait", L, "0"}};

const FamilyColumn tone_out_columns[] = {{"TOSTR", "Text8", T, ""}, {"TOEND", "Text9", T, ""},
    {"TOTF1", "Text10", T, ""}, {"TOTD1", "Text12", T, ""}, {"TOTF2", "Text11", T, ""},
    {"TOTD2", "Text13", T, ""}, {"TOMOD", "Combo8", L, "0"}, {"TODLY", "Combo9", L, "0"},
    {"TOALE", "Combo10", L, "0"}, {"TOALV", "Combo11", L, "0"}, {"TOATT", "Check14", C, "0"},
    {"TOREC", "toutrec", C, "0"}, {"TOCOL", "Combo13", L, "0"}, {"TOPAT", "Combo23", L, "0"},
    {"TOAGC", "Check1", C, "0"}};

const FamilyColumn service_search_columns[] = {{"SSDLY", "ssdelay", L, "0"},
    {"SSATT", "ssatt", C, "0"}, {"SSLOT", "sslock", C, "1"}, {"SSHLD", "ssholt", T, "2"},
    {"SSREC", "ssrec", C, "0"}, {"SSQKY", "ssqkey", L, "0"}, {"SSSKY", "ssstart", L, "0"},
    {"SSTAG", "sstag", T, ""}, {"SSANA", "ssana", C, "0"}, {"SSDIG", "ssdig", C, "0"},
    {"SSP25", "sswait", L, "0"}};

template<size_t N>
void add_family(Builder &b, const FamilyColumn (&columns)[N], int first, int last)
{
    for (int i = first; i <= last; ++i) {
        for (const FamilyColumn &c : columns)
            b.add(QLatin1String(c.stem) + QString::number(i), indexed(QLatin1String(c.control), i),
                c.form, c.default_value);
    }
}

std::vector<CgfKey> build_saved_keys()
{
    Builder b;
    for (int i = 0; i <= 8; ++i) {
        for (int g = 1; g <= 5; ++g)
            b.add(QStringLiteral("SAM%1%2").arg(g).arg(i),
                indexed(QStringLiteral("samel%1").arg(g), i), T, "");
    }
    b.add("UIDSET0", "chk_uid(0)", C, "0");
    b.add("UIDSET1", "chk_uid(1)", C, "0");
    b.add("UIDSET2", "chk_uid(2)", C, "0");
    b.add("WXPRI", "wpcheck", C, "0");
    b.add("WXATT", "wxatt", C, "0");
    b.add("WXDEL", "wxdelay", L, "0");
    b.add("WXREC", "wrcheck", C, "0");
    b.add("WXANA", "wxana", C, "0");
    b.add("CCOVE", "Check2", C, "0");
    b.add("CCDLY", "Combo15", L, "1");
    b.add("CCALT", "Combo12(0)", L, "1");
    b.add("CCALV", "Combo12(1)", L, "1");
    b.add("CCALC", "Combo12(2)", L, "1");
    b.add("CCALP", "Combo12(3)", L, "1");
    b.add("CCTAG", "Text15", T, "0");
    b.add("CCLOT", "cclout", C, "0");
    b.add("CCQKY", "ccqkey", L, "0");
    b.add("CCMOD", "ccmode", L, "0");
    b.add("CCHLD", "cchold", CgfForm::Number, "0");
    for (int i = 0; i <= 5; ++i)
        b.add(QStringLiteral("SRCKEY%1").arg(i), indexed(QStringLiteral("Combo24"), i), L, "0");
    b.add("DISMO", "blcombo(4)", L, "0");
    for (int i = 0; i <= 6; ++i)
        b.add(QStringLiteral("CCBND%1").arg(i), indexed(QStringLiteral("Check3"), i), C, "0");
    add_family(b, custom_search_columns, 1, 10);
    b.add("P25WAIT", "combo25(0)", L, "0");
    b.add("AGCARP", "combo25(1)", L, "0");
    b.add("AGCARF", "combo25(2)", L, "0");
    b.add("AGCADR", "combo25(3)", L, "0");
    b.add("DGCARP", "combo25(4)", L, "0");
    b.add("DGCARF", "combo25(5)", L, "0");
    b.add("DGCADR", "combo25(6)", L, "0");
    b.add("PRIO", "pricombo(0)", L, "0");
    b.add("BATSV", "Check4", C, "0");
    b.add("UPDOWN", "optup", C, "0");
    b.add("BLCOL", "Combo16", L, "0");
    b.add("KEYBEEP", "Combo7", L, "0");
    b.add("KEYOPTION1", "cmb_ksafe", C, "0");
    b.add("KEYOPTION2", "chk_klock", C, "0");
    b.add("BSAVE", "chk_bsv", C, "0");
    for (int i = 0; i <= 5; ++i)
        b.add(QStringLiteral("DIS%1").arg(i), indexed(QStringLiteral("blcombo"), i), L, "0");
    for (int i = 1; i <= 6; ++i)
        b.add(QStringLiteral("SKSK%1").arg(i), indexed(QStringLiteral("Combo24"), i - 1), L, "0");
    b.add("KEYBPL", "Combo7", L, "0");
    b.add("AGCANAL", "Check12(0)", C, "0");
    b.add("AGCDIGI", "Check12(1)", C, "0");
    for (int i = 0; i <= 3; ++i)
        b.add(QStringLiteral("OPM%1").arg(i), indexed(QStringLiteral("opentext"), i), T, "");
    b.add("SRCMAX", "Text4", T, "");
    b.add("SRCATT", "Check6", C, "0");
    b.add("SRCDS", "Check7", C, "0");
    b.add("SRCPS", "Check8", C, "0");
    b.add("SRCRF", "Check9", C, "0");
    b.add("SRCST", "Check10", C, "0");
    b.add("SRCRC", "checksrec", C, "0");
    b.add("SRCAPCO", "Combo14", L, "0");
    b.add("SRCAPCOL", "Text14", T, "");
    b.add("SRCDLY", "Combo4", L, "0");
    b.add("SRCMODE", "Combo5", L, "0");
    b.add("SRCSTEP", "Combo6", L, "0");
    for (int i = 0; i <= 9; ++i) {
        b.add(QStringLiteral("BSLOW%1").arg(i), indexed(QStringLiteral("bs_low"), i), T, "");
        b.add(QStringLiteral("BSHGH%1").arg(i), indexed(QStringLiteral("bs_high"), i), T, "");
    }
    for (int i = 0; i <= 15; ++i)
        b.add(QStringLiteral("BSBAND%1").arg(i), indexed(QStringLiteral("Check13"), i), C, "0");
    add_family(b, tone_out_columns, 0, 9);
    b.add("GPSDIS", "Combo17", L, "0");
    b.add("GPSPOS", "Combo18", L, "0");
    b.add("GPSTIF", "Combo20", L, "0");
    b.add("GPSTIZ", "Combo21", L, "0");
    b.add("GPSUNI", "Combo22", L, "0");
    add_family(b, service_search_columns, 0, 14);
    return b.keys;
}

std::vector<CgfKey> build_read_only_keys()
{
    Builder b;
    b.add("BTHLD", "Text5(1)", T, "");
    b.add("BTATT", "Check17(4)", C, "0");
    b.add("BTMAX", "Text5(0)", T, "");
    b.add("BTREC", "Check17(5)", C, "0");
    b.add("BTPOL", "Check17(0)", C, "0");
    b.add("BTDOT", "Check17(1)", C, "0");
    b.add("BTHIG", "Check17(2)", C, "0");
    b.add("BTBTO", "Check17(3)", C, "0");
    return b.keys;
}

QStringList family_keys(const FamilyColumn *columns, size_t count, int index)
{
    QStringList keys;
    for (size_t c = 0; c < count; ++c)
        keys.append(QLatin1String(columns[c].stem) + QString::number(index));
    return keys;
}

QStringList run(const char *stem, int first, int last)
{
    QStringList keys;
    for (int i = first; i <= last; ++i)
        keys.append(QLatin1String(stem) + QString::number(i));
    return keys;
}

QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

QStringList build_reading_order()
{
    QStringList order = words("BTHLD BTATT BTMAX BTREC BTPOL BTDOT BTHIG BTBTO");
    order += run("UIDSET", 0, 2);
    order += run("BSBAND", 0, 15);
    for (int i = 0; i <= 9; ++i)
        order += {QStringLiteral("BSLOW%1").arg(i), QStringLiteral("BSHGH%1").arg(i)};
    for (int i = 0; i <= 9; ++i)
        order += family_keys(tone_out_columns, std::size(tone_out_columns), i);
    order += run("SRCKEY", 0, 5);
    order += words("WXPRI WXATT WXDEL WXREC WXANA");
    order += words("SRCRC SRCATT SRCDS SRCPS SRCRF SRCST SRCAPCO SRCDLY SRCMODE SRCSTEP KEYBEEP "
                   "SRCMAX SRCAPCOL BLCOL BATSV KEYOPTION1 KEYOPTION2 BSAVE");
    order += words("P25WAIT AGCARP AGCARF AGCADR DGCARP DGCARF DGCADR");
    order += run("OPM", 0, 3) + run("DIS", 0, 5) + run("SKSK", 1, 6);
    order += words("PRIO KEYBPL AGCANAL AGCDIGI UPDOWN");
    order += words("GPSDIS GPSPOS GPSTIF GPSTIZ GPSUNI");
    for (int i = 1; i <= 10; ++i)
        order += family_keys(custom_search_columns, std::size(custom_search_columns), i);
    order += words("CCOVE CCALT CCALV CCALC CCALP CCDLY CCMOD CCQKY CCHLD CCTAG CCLOT DISMO");
    for (int i = 0; i <= 8; ++i) {
        for (int g = 1; g <= 5; ++g)
            order.append(QStringLiteral("SAM%1%2").arg(g).arg(i));
    }
    for (int i = 0; i <= 14; ++i)
        order += family_keys(service_search_columns, std::size(service_search_columns), i);
    order += run("CCBND", 0, 6);
    return order;
}

const QHash<QString, const CgfKey *> &key_index()
{
    static const QHash<QString, const CgfKey *> index = [] {
        QHash<QString, const CgfKey *> map;
        for (const CgfKey &key : cgf_saved_keys())
            map.insert(key.key, &key);
        for (const CgfKey &key : cgf_read_only_keys())
            map.insert(key.key, &key);
        return map;
    }();
    return index;
}

bool is_blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimmed_blanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && is_blank(text.at(first)))
        ++first;
    while (last > first && is_blank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// The value without the surrounding blanks and one pair of enclosing quotes, before the cap.
QString unquoted(const QString &raw)
{
    QString value = trimmed_blanks(raw);
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return value;
}

// A whole number as a check state or list position takes it: rounded half to even.
std::optional<int> whole_number(const QString &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::abs(number) > 1e9)
        return std::nullopt;
    return int(std::nearbyint(number));
}

QString written_value(const ConfigValues &values, const CgfKey &key)
{
    switch (key.form) {
    case CgfForm::Check:
        return QString::number(values.check_state(key.control));
    case CgfForm::List:
        return QString::number(values.position(key.control));
    case CgfForm::Number:
        return core::hold_time_field(values.text(key.control));
    case CgfForm::Text: {
        const QString text = values.text(key.control);
        if (unquoted(text) != text)
            return QLatin1Char('"') + text + QLatin1Char('"');
        return text;
    }
    }
    return {};
}

bool take_value(ConfigValues &values, const CgfKey &key, const QString &value)
{
    switch (key.form) {
    case CgfForm::Check: {
        const std::optional<int> state = whole_number(value);
        return state && values.set_check_state(key.control, *state);
    }
    case CgfForm::List: {
        const std::optional<int> position = whole_number(value);
        return position && values.set_position(key.control, *position);
    }
    case CgfForm::Text:
    case CgfForm::Number:
        return values.set_text(key.control, value);
    }
    return false;
}

} // namespace

const std::vector<CgfKey> &cgf_saved_keys()
{
    static const std::vector<CgfKey> keys = build_saved_keys();
    return keys;
}

const std::vector<CgfKey> &cgf_read_only_keys()
{
    static const std::vector<CgfKey> keys = build_read_only_keys();
    return keys;
}

const QStringList &cgf_reading_order()
{
    static const QStringList order = build_reading_order();
    return order;
}

const CgfKey *cgf_key(const QString &key)
{
    return key_index().value(key, nullptr);
}

QString cgf_value(const QString &raw)
{
    return unquoted(raw).left(value_limit);
}

CgfSection read_cgf(const QByteArray &bytes)
{
    CgfSection section;
    bool inside = false;
    for (const QString &line : core::split_lines(core::from_latin1(bytes))) {
        const QString trimmed = trimmed_blanks(line);
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            const QString name = trimmed_blanks(trimmed.mid(1, close < 0 ? -1 : close - 1));
            inside = name.compare(QLatin1String("test"), Qt::CaseInsensitive) == 0;
            section.found = section.found || inside;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inside || equals < 0)
            continue;
        const QString key = core::latin1_upper(trimmed_blanks(line.left(equals)));
        if (!key.isEmpty() && !section.values.contains(key))
            section.values.insert(key, cgf_value(line.mid(equals + 1)));
    }
    return section;
}

QString cgf_get(const CgfSection &section, const QString &key, const QString &default_value)
{
    const auto it = section.values.constFind(core::latin1_upper(key));
    return it == section.values.constEnd() ? default_value : *it;
}

QStringList cgf_lines(const ConfigValues &values)
{
    QStringList lines {QStringLiteral("[test]")};
    for (const CgfKey &key : cgf_saved_keys())
        lines.append(key.key + QLatin1Char('=') + written_value(values, key));
    return lines;
}

QByteArray cgf_bytes(const ConfigValues &values)
{
    core::LineWriter writer;
    for (const QString &line : cgf_lines(values))
        writer.add(line);
    return writer.bytes();
}

QStringList apply_cgf(ConfigValues &values, const CgfSection &section)
{
    QStringList refused;
    for (const QString &name : cgf_reading_order()) {
        const CgfKey *key = cgf_key(name);
        if (!take_value(values, *key, cgf_get(section, key->key, key->default_value)))
            refused.append(key->key);
    }
    return refused;
}

bool cgf_reopens_unchanged(const QByteArray &bytes)
{
    const CgfSection section = read_cgf(bytes);
    if (!section.found)
        return true;
    ConfigValues first;
    add_config_controls(first);
    apply_cgf(first, section);
    const QByteArray saved = cgf_bytes(first);

    ConfigValues second;
    add_config_controls(second);
    if (!apply_cgf(second, read_cgf(saved)).isEmpty())
        return false;
    return same_file_controls(first, second) && cgf_bytes(second) == saved;
}

bool same_file_controls(const ConfigValues &a, const ConfigValues &b)
{
    for (const CgfKey &key : cgf_saved_keys()) {
        const bool same = key.form == CgfForm::Check
            ? a.check_state(key.control) == b.check_state(key.control)
            : key.form == CgfForm::List ? a.position(key.control) == b.position(key.control)
            : key.form == CgfForm::Text ? a.text(key.control) == b.text(key.control)
                                        : written_value(a, key) == written_value(b, key);
        if (!same)
            return false;
    }
    return true;
}

} // namespace scanner::config
