#include "scanner/config/cgf_file.h"

#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/text_files.h"
#include "scanner/config/config_controls.h"
#include "scanner/config/config_values.h"

#include <QByteArrayView>
#include <QHash>
#include <algorithm>
#include <array>
#include <charconv>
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

// Every key Open takes at its place: the saved keys in their order, then the read-only keys; the
// places of the reading order; and the place of each key's name. The names are upper-case ASCII.
struct KeyPlaces
{
    std::vector<const CgfKey *> keys;
    std::vector<QByteArray> names;
    // "\r\nNAME=": the end of the line before and the start of the key's line as Save writes
    // them.
    std::vector<QByteArray> line_starts;
    // "NAME=" of each key, views into `line_starts`, and one more that no line starts with (a
    // line holds no line end): the key after any place, the last one's included, has a head.
    std::vector<QByteArrayView> line_heads;
    QHash<QByteArrayView, int> place_of; // views into `names`
    // The reading order: each key beside its place.
    struct ReadingStep
    {
        int place;
        const CgfKey *key;
    };
    std::vector<ReadingStep> reading_steps;
    qsizetype longest_name = 0;
};

const KeyPlaces &key_places()
{
    static const KeyPlaces places = [] {
        KeyPlaces p;
        for (const auto *table : {&cgf_saved_keys(), &cgf_read_only_keys()})
            for (const CgfKey &key : *table)
                p.keys.push_back(&key);
        p.names.reserve(p.keys.size());
        for (const CgfKey *key : p.keys) {
            p.names.push_back(key->key.toLatin1());
            p.line_starts.push_back("\r\n" + p.names.back() + '=');
            p.longest_name = std::max(p.longest_name, p.names.back().size());
        }
        for (size_t i = 0; i < p.names.size(); ++i)
            p.place_of.insert(QByteArrayView(p.names[i]), int(i));
        for (const QByteArray &start : p.line_starts)
            p.line_heads.push_back(QByteArrayView(start).sliced(2));
        p.line_heads.push_back("\n");
        for (const QString &name : cgf_reading_order()) {
            const int place = p.place_of.value(QByteArrayView(name.toLatin1()), -1);
            p.reading_steps.push_back({place, p.keys[size_t(place)]});
        }
        return p;
    }();
    return places;
}

// The place of a key written in any letter case; -1 for a key Open does not take. A file that
// Save wrote holds the keys in their order: the place after `previous` is tried first.
int key_place(QByteArrayView key, int previous = -1)
{
    const KeyPlaces &places = key_places();
    if (key.isEmpty() || key.size() > places.longest_name)
        return -1;
    // A file that Save wrote: the next name, compared without a copy.
    const size_t next = size_t(previous + 1);
    if (previous >= -1 && next < places.names.size()
        && key.compare(places.names[next], Qt::CaseInsensitive) == 0)
        return int(next);
    // No Latin-1 letter beyond ASCII has an ASCII capital: upper-casing ASCII is enough.
    std::array<char, 32> upper {};
    if (key.size() > qsizetype(upper.size()))
        return -1;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char c = key[i];
        upper[size_t(i)] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    return places.place_of.value(QByteArrayView(upper.data(), key.size()), -1);
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

bool is_blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool is_quote(char c)
{
    return c == '"' || c == '\'';
}

bool is_quote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// A view without the blanks at its ends. The characters are read through pointers: a file's
// every line passes here, and a checking build checks each call of an accessor on its own.
template<class View>
View trimmed_blanks(View text)
{
    if (text.isEmpty())
        return text;
    const auto *first = text.data();
    const auto *end = first + text.size();
    while (first < end && is_blank(*first))
        ++first;
    while (end > first && is_blank(end[-1]))
        --end;
    return View(first, end - first);
}

// The value without the surrounding blanks and one pair of enclosing quotes, before the cap.
template<class Text>
Text unquoted(Text value)
{
    value = trimmed_blanks(value);
    if (value.size() < 2)
        return value;
    const auto *first = value.data();
    const auto *last = first + value.size() - 1;
    if (*first == *last && is_quote(*first))
        value = Text(first + 1, value.size() - 2);
    return value;
}

// A value as a text. Most lines of a saved file hold a check state or list position: "0" to "9"
// and "-1" share one text each rather than each line making its own.
QString value_text(QByteArrayView value)
{
    static const std::array<QString, 10> digits = [] {
        std::array<QString, 10> texts;
        for (int d = 0; d < 10; ++d)
            texts[size_t(d)] = QString::number(d);
        return texts;
    }();
    static const QString minus_one = QStringLiteral("-1");
    const char *text = value.data();
    if (value.size() == 1 && *text >= '0' && *text <= '9')
        return digits[size_t(*text - '0')];
    if (value.size() == 2 && text[0] == '-' && text[1] == '1')
        return minus_one;
    return QString::fromLatin1(value);
}

// A whole number as a check state or list position takes it: rounded half to even.
std::optional<int> whole_number(const QString &value)
{
    // The values a saved file holds, read without the number parser.
    const QChar *text = value.constData();
    if (value.size() == 1 && *text >= u'0' && *text <= u'9')
        return text->unicode() - u'0';
    if (value.size() == 2 && text[0] == u'-' && text[1] >= u'0' && text[1] <= u'9')
        return -(text[1].unicode() - u'0');
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::abs(number) > 1e9)
        return std::nullopt;
    return int(std::nearbyint(number));
}

// A text as the file holds it: Latin-1, a character beyond it as "?".
void add_latin1(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *next = out.data() + start;
    for (const QChar c : text)
        *next++ = c.unicode() <= 255 ? char(c.unicode()) : '?';
}

// A whole number in decimal, appended without a text of its own: a saved file holds some 600 of
// them, nearly all a check state or a list position of one digit, or -1.
void add_number(QByteArray &out, int number)
{
    if (number >= 0 && number <= 9) {
        out += char('0' + number);
        return;
    }
    if (number == -1) {
        out += "-1";
        return;
    }
    std::array<char, 12> digits {};
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    Q_UNUSED(error); // an int always fits
    out.append(digits.data(), end - digits.data());
}

// The value of a key's line, appended to `out` as the file holds it.
void add_written_value(QByteArray &out, const ConfigValue *control, CgfForm form)
{
    switch (form) {
    case CgfForm::Check:
        add_number(out, control ? control->state : 0);
        return;
    case CgfForm::List:
        add_number(out, control ? control->position : -1);
        return;
    case CgfForm::Number:
        add_latin1(out, core::hold_time_field(control ? control->text : QString()));
        return;
    case CgfForm::Text: {
        const QString text = control ? control->text : QString();
        const bool quoted = unquoted(QStringView(text)) != QStringView(text);
        if (quoted)
            out += '"';
        add_latin1(out, text);
        if (quoted)
            out += '"';
        return;
    }
    }
}

bool take_value(ConfigValues &values, int slot, CgfForm form, const QString &value)
{
    switch (form) {
    case CgfForm::Check: {
        const std::optional<int> state = whole_number(value);
        return state && values.set_check_state_at(slot, *state);
    }
    case CgfForm::List: {
        const std::optional<int> position = whole_number(value);
        return position && values.set_position_at(slot, *position);
    }
    case CgfForm::Text:
    case CgfForm::Number:
        return values.set_text_at(slot, value);
    }
    return false;
}

// The value after the "=" of a line of the key at `place` (-1: a key Open does not take), unless
// an earlier line of the key gave it.
void take_line_value(CgfSection &section, int place, QByteArrayView raw)
{
    if (place < 0)
        return;
    std::optional<QString> &kept = section.values[size_t(place)];
    if (kept)
        return;
    // One character one byte: the value is cut to its form as bytes, then made a text.
    const QByteArrayView value = unquoted(raw);
    kept = value_text(value.first(std::min<qsizetype>(value.size(), value_limit)));
    ++section.keys_found;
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
    const KeyPlaces &places = key_places();
    const int place = places.place_of.value(QByteArrayView(key.toLatin1()), -1);
    return place < 0 ? nullptr : places.keys[size_t(place)];
}

QString cgf_value(const QString &raw)
{
    return unquoted(QStringView(raw)).left(value_limit).toString();
}

CgfSection read_cgf(const QByteArray &bytes)
{
    CgfSection section;
    read_cgf(bytes, section);
    return section;
}

void read_cgf(const QByteArray &bytes, CgfSection &section)
{
    const KeyPlaces &places = key_places();
    section.found = false;
    section.keys_found = 0;
    // The room of an earlier read is used again: only its values go.
    if (section.values.size() == places.keys.size()) {
        for (std::optional<QString> &value : section.values)
            value.reset();
    } else {
        section.values.assign(places.keys.size(), std::nullopt);
    }
    bool inside = false;
    int previous_place = -1;
    const QByteArrayView *line_heads = places.line_heads.data();
    core::ByteLines lines(bytes, core::LineEnds::CrLfLfOrCr);
    for (QByteArrayView line; lines.next(line);) {
        // A file Save wrote holds the next key's line as Save writes it: known by its start
        // alone, it reads as the lines below read it.
        const QByteArrayView head = line_heads[previous_place + 1];
        if (inside && line.startsWith(head)) {
            previous_place = previous_place + 1;
            take_line_value(section, previous_place, line.sliced(head.size()));
            continue;
        }
        qsizetype first = 0;
        while (first < line.size() && is_blank(line[first]))
            ++first;
        if (first < line.size() && line[first] == '[') {
            const QByteArrayView trimmed = trimmed_blanks(line.sliced(first));
            const qsizetype close = trimmed.indexOf(']');
            const QByteArrayView name =
                trimmed_blanks(close < 0 ? trimmed.sliced(1) : trimmed.sliced(1, close - 1));
            inside = name.compare("test", Qt::CaseInsensitive) == 0;
            section.found = section.found || inside;
            continue;
        }
        if (!inside)
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const int place = key_place(trimmed_blanks(line.first(equals)), previous_place);
        previous_place = place;
        take_line_value(section, place, line.sliced(equals + 1));
    }
}

QString cgf_get(const CgfSection &section, const QString &key, const QString &default_value)
{
    const int place = key_place(QByteArrayView(key.toLatin1()));
    if (place < 0 || size_t(place) >= section.values.size() || !section.values[size_t(place)])
        return default_value;
    return *section.values[size_t(place)];
}

CgfControlPlaces cgf_control_places(const ConfigValues &values)
{
    CgfControlPlaces places;
    for (const CgfKey *key : key_places().keys)
        places.slots.push_back(values.slot(key->control));
    return places;
}

QStringList cgf_lines(const ConfigValues &values)
{
    QStringList lines = QString::fromLatin1(cgf_bytes(values)).split(QStringLiteral("\r\n"));
    lines.removeLast(); // the text after the last line end
    return lines;
}

QByteArray cgf_bytes(const ConfigValues &values)
{
    return cgf_bytes(values, cgf_control_places(values));
}

QByteArray cgf_bytes(const ConfigValues &values, const CgfControlPlaces &places)
{
    QByteArray out;
    cgf_bytes(values, places, out);
    return out;
}

void cgf_bytes(const ConfigValues &values, const CgfControlPlaces &places, QByteArray &out)
{
    const std::vector<CgfKey> &keys = cgf_saved_keys();
    // The saved keys come first among the places, so their names stand at the same index.
    const std::vector<QByteArray> &line_starts = key_places().line_starts;
    out.resize(0); // keeps the room
    out.reserve(16 * 1024);
    out += "[test]";
    for (size_t i = 0; i < keys.size(); ++i) {
        out += line_starts[i];
        add_written_value(out, values.at(places.slots[i]), keys[i].form);
    }
    out += "\r\n";
}

QStringList apply_cgf(ConfigValues &values, const CgfSection &section)
{
    return apply_cgf(values, section, cgf_control_places(values));
}

QStringList apply_cgf(
    ConfigValues &values, const CgfSection &section, const CgfControlPlaces &places)
{
    const KeyPlaces &keys = key_places();
    if (section.values.size() != keys.keys.size()) {
        // A section read elsewhere: a place it lacks gives the key's default.
        CgfSection whole = section;
        whole.values.resize(keys.keys.size());
        return apply_cgf(values, whole, places);
    }
    QStringList refused;
    const std::optional<QString> *section_values = section.values.data();
    const int *slots = places.slots.data();
    for (const KeyPlaces::ReadingStep &step : keys.reading_steps) {
        const std::optional<QString> &value = section_values[step.place];
        const CgfKey &key = *step.key;
        if (!take_value(values, slots[step.place], key.form, value ? *value : key.default_value))
            refused.append(key.key);
    }
    return refused;
}

bool cgf_reopens_unchanged(const CgfSection &section, ConfigValues &first, ConfigValues &second,
    const CgfControlPlaces &places)
{
    CgfReopenRoom room;
    return cgf_reopens_unchanged(section, first, second, places, room);
}

bool cgf_reopens_unchanged(const CgfSection &section, ConfigValues &first, ConfigValues &second,
    const CgfControlPlaces &places, CgfReopenRoom &room)
{
    if (!section.found)
        return true;
    apply_cgf(first, section, places);
    cgf_bytes(first, places, room.saved);
    read_cgf(room.saved, room.reread);
    if (!apply_cgf(second, room.reread, places).isEmpty())
        return false;
    // The save writes of each control the value compared here, in the form compared, and
    // nothing else: controls that compare the same save to the same bytes.
    return same_file_controls(first, second, places);
}

bool cgf_reopens_unchanged(const QByteArray &bytes)
{
    ConfigValues first;
    add_config_controls(first);
    ConfigValues second;
    add_config_controls(second);
    return cgf_reopens_unchanged(read_cgf(bytes), first, second, cgf_control_places(first));
}

bool same_file_controls(const ConfigValues &a, const ConfigValues &b)
{
    return same_file_controls(a, b, cgf_control_places(a));
}

bool same_file_controls(
    const ConfigValues &a, const ConfigValues &b, const CgfControlPlaces &places)
{
    const std::vector<CgfKey> &keys = cgf_saved_keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const ConfigValue *x = a.at(places.slots[i]);
        const ConfigValue *y = b.at(places.slots[i]);
        if (!x || !y) {
            if (x != y)
                return false;
            continue;
        }
        bool same = true;
        switch (keys[i].form) {
        case CgfForm::Check:
            same = x->state == y->state;
            break;
        case CgfForm::List:
            same = x->position == y->position;
            break;
        case CgfForm::Text:
            same = x->text == y->text;
            break;
        case CgfForm::Number: {
            QByteArray first, second;
            add_written_value(first, x, keys[i].form);
            add_written_value(second, y, keys[i].form);
            same = first == second;
            break;
        }
        }
        if (!same)
            return false;
    }
    return true;
}

} // namespace scanner::config
