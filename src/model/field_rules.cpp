#include "model/field_rules.h"

#include "core/grid_columns.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/scanner_field_forms.h"
#include "core/text_filters.h"
#include "model/data_tree.h"
#include "model/records.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

namespace model {

namespace {

// The fields of a record kind that keep more than field text, in the order of their numbers,
// with the words a message names them by.
struct RuledField
{
    int field;
    FieldRule rule;
    const char *what;
};

constexpr FieldRule name_rule {FieldKind::Name};
constexpr FieldRule number_tag_rule {FieldKind::Number, 0, number_tag_largest};

constexpr FieldRule whole_rule(int least, int largest)
{
    return {FieldKind::Whole, least, largest};
}

// The words of the lists the records keep: the editors' words and the scanner's codes a read
// keeps where it has no word for them.
constexpr std::string_view no_key_words[] = {"None", "NONE", "."};
constexpr std::string_view true_false_words[] = {"True", "False"};
constexpr std::string_view off_on_words[] = {"Off", "On"};
constexpr std::string_view priority_words[] = {"Off", "On", "Pri", "PRI"};
constexpr std::string_view delay_words[] = {"-10", "-5", "-2", "0", "1", "2", "5", "10", "30"};
constexpr std::string_view end_code_words[] = {"Ignore", "Analog", "Analog and Digital"};
constexpr std::string_view alert_tone_words[] = {"Off"};
constexpr std::string_view alert_level_words[] = {"Auto", "AUTO"};
constexpr std::string_view fleet_map_words[] = {"E1P1", "E1P2", "E1P3", "E1P4", "E1P5", "E1P6",
    "E1P7", "E1P8", "E1P9", "E1P10", "E1P11", "E1P12", "E1P13", "E1P14", "E1P15", "E1P16",
    "Custom"};
constexpr std::string_view colour_words[] = {
    "Off", "Blue", "Red", "Magenta", "Green", "Cyan", "Yellow", "White"};
constexpr std::string_view pattern_words[] = {"On", "Slow", "Fast", "Off"};
constexpr std::string_view site_mode_words[] = {"AUTO", "FM", "NFM"};
constexpr std::string_view channel_mode_words[] = {"Auto", "FM", "NFM", "AM", "WFM", "FMB"};
constexpr std::string_view edacs_site_words[] = {"Wide(standard)", "Narrow", "WIDE", "NARROW"};
constexpr std::string_view audio_words[] = {"All", "Analog", "Digital"};
constexpr std::string_view time_slot_words[] = {"Any", "ANY", "1", "2"};

constexpr FieldRule key_rule(int largest)
{
    return {FieldKind::Choice, 0, largest, no_key_words, true};
}
constexpr FieldRule flag_rule {FieldKind::Choice, 0, 1, {}, true};
constexpr FieldRule true_false_rule {FieldKind::Choice, 0, 1, true_false_words, true};
constexpr FieldRule off_on_rule {FieldKind::Choice, 0, 1, off_on_words, true};
constexpr FieldRule priority_rule {FieldKind::Choice, 0, 1, priority_words, true};
constexpr FieldRule alert_tone_rule {FieldKind::Choice, 0, 9, alert_tone_words, true};
constexpr FieldRule alert_level_rule {FieldKind::Choice, 0, 15, alert_level_words, true};
constexpr FieldRule colour_rule {FieldKind::Choice, 0, 0, colour_words, false, true};
constexpr FieldRule pattern_rule {FieldKind::Choice, 0, 3, pattern_words, true};
constexpr FieldRule volume_offset_rule = whole_rule(-3, 3);
constexpr FieldRule p25_wait_rule = whole_rule(0, 1000);
constexpr FieldRule hold_time_rule = whole_rule(0, 255);

// The custom fleet map: one size code 0 to E for each of the eight blocks.
bool is_fleet_blocks(QStringView text)
{
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('E'));
    });
}

// A P25 NAC as the trunk settings keep it: "SRCH" or up to three hexadecimal digits.
bool is_trunk_nac(QStringView text)
{
    if (text == QLatin1String("SRCH"))
        return true;
    return text.size() <= 3 && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'));
    });
}

struct KindRules
{
    KeyKind kind;
    std::span<const RuledField> fields;
};

// Field 2 of every record that names something is its name; the number tags are the numbers
// the scanner jumps to. The fields the editors fill from lists keep their lists, and the numbers
// the scanner counts keep its ranges.
constexpr RuledField system_fields[] = {
    {1, {FieldKind::Text}, "system type"},
    {2, name_rule, "system name"},
    {3, key_rule(99), "quick key"},
    {4, hold_time_rule, "hold time"},
    {5, flag_rule, "lockout"},
    {6, {FieldKind::Choice, 0, 0, delay_words}, "delay time"},
    {12, key_rule(9), "start-up key"},
    {19, number_tag_rule, "number tag"},
    {20, flag_rule, "analog AGC"},
    {21, flag_rule, "digital AGC"},
    {22, p25_wait_rule, "P25 wait time"},
};
constexpr RuledField trunk_fields[] = {
    {2, true_false_rule, "ID mode"},
    {3, true_false_rule, "status bit"},
    {4, {FieldKind::Choice, 0, 2, end_code_words, true}, "Motorola end code"},
    {5, true_false_rule, "EDACS ID format"},
    {8, alert_tone_rule, "alert tone"},
    {9, alert_level_rule, "alert level"},
    {10, {FieldKind::Choice, 0, 16, fleet_map_words, true}, "fleet map"},
    {11, {FieldKind::Form, 0, 0, {}, false, false, is_fleet_blocks, "eight size codes 0 to E"},
        "custom fleet map"},
    {22, true_false_rule, "P25 ID format"},
    {23, colour_rule, "alert colour"},
    {24, pattern_rule, "alert pattern"},
    {25, {FieldKind::Form, 0, 0, {}, false, false, is_trunk_nac, "SRCH or a NAC 0 to FFF"},
        "P25 NAC"},
    {26, true_false_rule, "priority ID scan"},
};
constexpr RuledField site_fields[] = {
    {2, name_rule, "site name"},
    {3, key_rule(99), "quick key"},
    {4, hold_time_rule, "hold time"},
    {5, flag_rule, "lockout"},
    {6, {FieldKind::Choice, 0, 0, site_mode_words}, "modulation"},
    {7, flag_rule, "attenuator"},
    {8, flag_rule, "control channel only"},
    {11, key_rule(9), "start-up key"},
    {15, flag_rule, "GPS enable"},
    {18, {FieldKind::Choice, 0, 0, edacs_site_words}, "EDACS site type"},
    {19, p25_wait_rule, "P25 wait time"},
};
constexpr RuledField group_fields[] = {
    {2, name_rule, "group name"},
    {3, key_rule(9), "quick key"},
    {4, flag_rule, "lockout"},
    {8, flag_rule, "GPS enable"},
};

// The columns of the grids, by their titles: a record of a grid keeps in each field what the
// field's column keeps.
struct ColumnRule
{
    const char *title;
    FieldRule rule;
};
constexpr ColumnRule column_rules[] = {
    {"Alpha Tag", name_rule},
    {"NumberTag", number_tag_rule},
    {"LockOut", off_on_rule},
    {"Tone L/Out", off_on_rule},
    {"Attenuator", off_on_rule},
    {"Record", off_on_rule},
    {"Priority", priority_rule},
    {"Mode", {FieldKind::Choice, 0, 0, channel_mode_words, false, true}},
    {"Alert Light", colour_rule},
    {"Alert Pattern", pattern_rule},
    {"Alert Tone", alert_tone_rule},
    {"Alert Level", alert_level_rule},
    {"AudioType", {FieldKind::Choice, 0, 2, audio_words, true}},
    {"Volume Offset", volume_offset_rule},
    // As typing keeps it: a number held to its limits, a fraction too.
    {"LCN", {FieldKind::Number, 0, 4094}},
    {"DMR Tslot", {FieldKind::Choice, 0, 0, time_slot_words}},
};

// The ruled fields of a grid's records: its columns that have rules, each at its field.
std::vector<RuledField> grid_fields(const core::ColumnSet &columns, int first_field)
{
    std::vector<RuledField> fields;
    for (size_t c = 1; c < columns.size(); ++c) {
        for (const ColumnRule &column : column_rules) {
            if (columns[c] == QLatin1String(column.title))
                fields.push_back({int(c) - 1 + first_field, column.rule, column.title});
        }
    }
    return fields;
}

const std::vector<KindRules> &kind_rules()
{
    static const std::vector<RuledField> channel = grid_fields(core::channel_grid_columns, 1);
    static const std::vector<RuledField> talkgroup = grid_fields(core::talkgroup_grid_columns, 1);
    static const std::vector<RuledField> site_frequency =
        grid_fields(core::site_frequency_grid_columns, 2);
    static const std::vector<KindRules> rules = {
        {KeyKind::System, system_fields},
        {KeyKind::Trunk, trunk_fields},
        {KeyKind::Site, site_fields},
        {KeyKind::Group, group_fields},
        {KeyKind::SiteFrequency, site_frequency},
        {KeyKind::Channel, channel},
        {KeyKind::Talkgroup, talkgroup},
    };
    return rules;
}

const KindRules *rules_of(KeyKind kind)
{
    for (const KindRules &rules : kind_rules()) {
        if (rules.kind == kind)
            return &rules;
    }
    return nullptr;
}

const RuledField *ruled_field(const KindRules *rules, int field)
{
    if (!rules)
        return nullptr;
    for (const RuledField &ruled : rules->fields) {
        if (ruled.field == field)
            return &ruled;
    }
    return nullptr;
}

// Whether the text is the word, in the same case or, for a case-blind list, in any.
inline bool is_word(QStringView text, std::string_view word, bool case_blind)
{
    if (text.size() != qsizetype(word.size()))
        return false;
    const QChar *const chars = text.data();
    qsizetype i = 0;
    for (; i < text.size() && chars[i].unicode() == char16_t(uchar(word[size_t(i)])); ++i) { }
    if (i == text.size())
        return true;
    if (!case_blind)
        return false;
    // The rest compared with the ASCII letters folded to upper case.
    for (; i < text.size(); ++i) {
        char16_t c = chars[i].unicode();
        char16_t w = char16_t(uchar(word[size_t(i)]));
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        if (w >= u'a' && w <= u'z')
            w = char16_t(w - u'a' + u'A');
        if (c != w)
            return false;
    }
    return true;
}

inline bool is_choice(const FieldRule &rule, QStringView text)
{
    for (const std::string_view word : rule.words) {
        if (is_word(text, word, rule.case_blind))
            return true;
    }
    return rule.numbers && core::is_scanner_whole_number(text, rule.least, rule.largest);
}

// "", "NONE" (the scanner's mark of no tag) or digits with at most one point among them, of a
// value from 0 to largest.
bool is_number_text(QStringView text, int largest)
{
    if (text.isEmpty() || text == QLatin1String("NONE"))
        return true;
    bool point = false;
    bool digit = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else
            return false;
    }
    return digit && text.toDouble() <= largest;
}

// Whether the rule keeps the text: asked here for every ruled field of every record a load
// reads, so kept inline beside the walk.
inline bool keeps_value(const FieldRule &rule, QStringView text)
{
    switch (rule.kind) {
    case FieldKind::Text:
        return is_field_text(text);
    case FieldKind::Name:
        return is_name_text(text);
    case FieldKind::Number:
        return is_number_text(text, rule.largest);
    case FieldKind::Whole:
        return text.isEmpty() || core::is_scanner_whole_number(text, rule.least, rule.largest);
    case FieldKind::Choice:
        return text.isEmpty() || is_choice(rule, text);
    case FieldKind::Form:
        return text.isEmpty() || rule.takes(text);
    }
    return false;
}

QString number_text(const QString &text, int largest)
{
    const QString field = field_text(text);
    if (is_number_text(field, largest))
        return field;
    const core::NumberReading<double> number = core::read_leading_number(field);
    if (!number || *number < 0)
        return QString();
    return core::shortest_number_text(std::min(*number, double(largest)));
}

QString whole_text(const QString &text, int least, int largest)
{
    const core::NumberReading<double> number = core::read_leading_number(field_text(text));
    if (!number || std::isnan(*number))
        return QString();
    const double held = std::clamp(std::trunc(*number), double(least), double(largest));
    return QString::number(qint64(held));
}

QString choice_text(const FieldRule &rule, const QString &text)
{
    const QString field = core::trim_blanks(field_text(text));
    // A word in another case is the word as the list writes it ("fm" is "FM").
    for (const std::string_view word : rule.words) {
        if (is_word(field, word, true))
            return rule.case_blind ? field
                                   : QString::fromLatin1(word.data(), qsizetype(word.size()));
    }
    if (rule.numbers) {
        // A number written otherwise than the scanner writes it ("01", " 1") is that number.
        const QString whole = whole_text(field, rule.least, rule.largest);
        bool ok = false;
        const double value = field.toDouble(&ok);
        if (ok && !whole.isEmpty() && value == whole.toDouble())
            return whole;
    }
    return QString();
}

// The title of a grid column, "" past the set.
QString column_title(const core::ColumnSet &set, int column)
{
    return column > 0 && column < core::column_set_size ? set[size_t(column)] : QString();
}

// A field without a word of its own: field 0 is the record's tag.
QString numbered_field(int field)
{
    return field == 0 ? QStringLiteral("record tag") : QStringLiteral("field %1").arg(field);
}

// The place of a record's field in a message: "System 1, group 0, row 3, Alpha Tag", "System 1,
// site 2, hold time", "System 1, site 2, band plan, record tag".
QString field_place(const NodeKey &key, int field)
{
    const QString system = QStringLiteral("System %1").arg(key.system);
    const RuledField *ruled = ruled_field(rules_of(key.kind), field);
    const QString what = ruled ? QString::fromLatin1(ruled->what) : numbered_field(field);
    const auto or_number = [field](const QString &title) {
        return title.isEmpty() ? numbered_field(field) : title;
    };
    switch (key.kind) {
    case KeyKind::System:
        return system + QStringLiteral(", ") + what;
    case KeyKind::Trunk:
        return system + QStringLiteral(", trunk settings, ") + what;
    case KeyKind::QuickGroup:
        return system + QStringLiteral(", group quick keys");
    case KeyKind::Abp:
        return system + QStringLiteral(", P25 band plan, ") + numbered_field(field);
    case KeyKind::Site:
        return system + QStringLiteral(", site %1, ").arg(key.site) + what;
    case KeyKind::BandPlan:
        return system + QStringLiteral(", site %1, band plan, ").arg(key.site)
            + numbered_field(field);
    case KeyKind::SiteFrequency:
        return system + QStringLiteral(", site %1, row %2, ").arg(key.site).arg(key.frequency)
            + or_number(column_title(core::site_frequency_grid_columns, field - 1));
    case KeyKind::Group:
        return system + QStringLiteral(", group %1, ").arg(key.group) + what;
    case KeyKind::Channel:
        return system + QStringLiteral(", group %1, row %2, ").arg(key.group).arg(key.row)
            + or_number(column_title(core::channel_grid_columns, field));
    case KeyKind::Talkgroup:
        return system + QStringLiteral(", group %1, row %2, ").arg(key.group).arg(key.row)
            + or_number(column_title(core::talkgroup_grid_columns, field));
    case KeyKind::None:
        break;
    }
    return system + QStringLiteral(", ") + numbered_field(field);
}

// The tag a record of the key's kind begins with: "SIN", "MCP", "FRQ:3" for the channel of row 3.
QString own_tag(const NodeKey &key)
{
    for (const RecordType &type : record_types()) {
        if (type.kind != key.kind)
            continue;
        const QString tag = QLatin1String(type.tag);
        return key.kind == KeyKind::Channel || key.kind == KeyKind::Talkgroup
            ? tag + QLatin1Char(':') + QString::number(key.row)
            : tag;
    }
    return {};
}

// Whether every field of the line keeps its value: one look at its characters (none when they
// are known), then at the fields whose rules ask more, reached comma by comma. Every record of a
// file read passes here.
bool keeps_all(const KindRules *rules, QStringView line, Characters characters)
{
    if (characters == Characters::Unknown && !std::all_of(line.begin(), line.end(), [](QChar c) {
            return c.unicode() >= 32 && c.unicode() <= 126;
        }))
        return false;
    if (!rules)
        return true;
    // Fields are short: a plain walk to each comma beats a search call per field.
    const QChar *at = line.begin();
    const QChar *const end = line.end();
    int field = 0;
    for (const RuledField &ruled : rules->fields) {
        for (; field < ruled.field; ++field) {
            at = std::find(at, end, QLatin1Char(','));
            if (at == end)
                return true;
            ++at;
        }
        const QChar *const field_end = std::find(at, end, QLatin1Char(','));
        const QStringView value(at, field_end);
        // Most fields of most records are blank, which every rule keeps.
        if (!value.isEmpty() && !keeps_value(ruled.rule, value))
            return false;
    }
    return true;
}

} // namespace

FieldRule field_rule(KeyKind kind, int field)
{
    const RuledField *ruled = ruled_field(rules_of(kind), field);
    return ruled ? ruled->rule : FieldRule {};
}

FieldRule column_rule(const QString &title)
{
    for (const ColumnRule &column : column_rules) {
        if (title == QLatin1String(column.title))
            return column.rule;
    }
    return {};
}

bool keeps(const FieldRule &rule, QStringView text)
{
    return keeps_value(rule, text);
}

QString kept_text(const FieldRule &rule, const QString &text)
{
    if (keeps(rule, text))
        return text;
    switch (rule.kind) {
    case FieldKind::Text:
        return field_text(text);
    case FieldKind::Name:
        return name_text(text);
    case FieldKind::Number:
        return number_text(text, rule.largest);
    case FieldKind::Whole:
        return whole_text(text, rule.least, rule.largest);
    case FieldKind::Choice:
        return choice_text(rule, text);
    case FieldKind::Form: {
        const QString field = core::trim_blanks(field_text(text));
        return rule.takes(field) ? field : QString();
    }
    }
    return text;
}

QString rule_takes_text(const FieldRule &rule)
{
    const auto range = [&rule] {
        return QStringLiteral("%1 to %2").arg(rule.least).arg(rule.largest);
    };
    switch (rule.kind) {
    case FieldKind::Text:
    case FieldKind::Name:
        return {};
    case FieldKind::Number:
        return QStringLiteral("none or 0 to %1").arg(rule.largest);
    case FieldKind::Whole:
        return range();
    case FieldKind::Choice: {
        QStringList words;
        for (const std::string_view word : rule.words)
            words << QString::fromLatin1(word.data(), qsizetype(word.size()));
        if (rule.numbers)
            words << range();
        const QString last = words.takeLast();
        return words.isEmpty() ? last
                               : words.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
    }
    case FieldKind::Form:
        return QString::fromLatin1(rule.takes_said);
    }
    return {};
}

bool fit_record_fields(
    const QString &key, QString &line, ChangedTexts &changed, Characters characters)
{
    const KeyKind kind = key_kind(key);
    const KindRules *rules = rules_of(kind);
    if (kind == KeyKind::None || keeps_all(rules, line, characters))
        return false;
    const std::optional<NodeKey> parsed = parse_key(key);
    if (!parsed)
        return false;
    QStringList fields = line.split(QLatin1Char(','));
    bool any = false;
    for (int f = 0; f < fields.size(); ++f) {
        const FieldRule rule = field_rule(kind, f);
        if (keeps(rule, fields[f]))
            continue;
        // The tag is no text of the user's, and what is left of one that holds a character no
        // field holds is no tag: the record is known by its place as the kind its key names, and
        // keeps that kind's tag, so that it never reads as nothing or as another record.
        QString written = f == 0 ? own_tag(*parsed) : kept_text(rule, fields[f]);
        const bool name = rule.kind == FieldKind::Name;
        changed.add({changed.listing_full() ? QString() : field_place(*parsed, f),
            std::move(fields[f]), written, name, rule_takes_text(rule)});
        fields[f] = std::move(written);
        any = true;
    }
    if (any)
        line = fields.join(QLatin1Char(','));
    return any;
}

bool fit_system_records(DataTree &tree, int system, ChangedTexts &changed)
{
    DataNode *root = tree.node(system_key(system));
    if (!root)
        return false;
    bool any = false;
    const auto fit = [&](DataNode *node) {
        QString line = node->text();
        if (fit_record_fields(node->key(), line, changed)) {
            tree.set_text(node, line);
            any = true;
        }
    };
    fit(root);
    for (DataNode *child : root->children()) {
        fit(child);
        for (DataNode *grandchild : child->children())
            fit(grandchild);
    }
    return any;
}

QString fitted_values_message(const QString &source, const ChangedTexts &changed)
{
    return source
        + (changed.only_names
                ? QStringLiteral(" holds names that no record keeps as they stand.\n")
                : QStringLiteral(" holds values that no record keeps as they stand.\n"))
        + changed_texts_message(changed);
}

} // namespace model
