#include "model/field_rules.h"

#include "core/grid_columns.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/record_fields.h"
#include "core/text_filters.h"
#include "model/data_tree.h"
#include "model/records.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace model {

namespace {

// The fields of a record kind that keep more than field text, in the order of their numbers.
struct KindRules
{
    KeyKind kind;
    std::vector<const core::RecordField *> fields;
};

const std::vector<KindRules> &kind_rules()
{
    static const std::vector<KindRules> rules = [] {
        std::vector<KindRules> out;
        for (const KeyKind kind : {KeyKind::System, KeyKind::Trunk, KeyKind::Site, KeyKind::Group,
                 KeyKind::SiteFrequency, KeyKind::Channel, KeyKind::Talkgroup, KeyKind::BandPlan}) {
            KindRules rules {kind, {}};
            for (const core::RecordField &field : core::record_fields()) {
                if (field.record == record_kind(kind) && field.rule.kind != FieldKind::Text)
                    rules.fields.push_back(&field);
            }
            std::sort(rules.fields.begin(), rules.fields.end(),
                [](const core::RecordField *a, const core::RecordField *b) {
                    return a->field < b->field;
                });
            out.push_back(std::move(rules));
        }
        return out;
    }();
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

using core::is_word;

inline bool is_choice(const FieldRule &rule, QStringView text)
{
    for (const core::FieldWord &word : rule.words) {
        if (is_word(text, word.word, rule.case_blind))
            return true;
    }
    return rule.numbers && core::is_scanner_whole_number(text, rule.least, rule.largest);
}

// A whole number least..largest in the rule's steps as the scanner writes it, or one of its words.
inline bool is_whole(const FieldRule &rule, QStringView text)
{
    if (core::is_scanner_whole_number(text, rule.least, rule.largest))
        return rule.step <= 1 || (text.toInt() - rule.least) % rule.step == 0;
    for (const core::FieldWord &word : rule.words) {
        if (is_word(text, word.word, false))
            return true;
    }
    return false;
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
        return text.isEmpty() || is_whole(rule, text);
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

QString whole_text(const QString &text, int least, int largest, int step = 1)
{
    const core::NumberReading<double> number = core::read_leading_number(field_text(text));
    if (!number || std::isnan(*number))
        return QString();
    double held = std::clamp(std::trunc(*number), double(least), double(largest));
    // Between two steps, the lower.
    if (step > 1)
        held = least + std::floor((held - least) / step) * step;
    return QString::number(qint64(held));
}

QString word_text(std::string_view word)
{
    return QString::fromLatin1(word.data(), qsizetype(word.size()));
}

// The word of the rule's list, or the word another text stands for, that the text is in any case;
// none for a text that is neither.
std::optional<QString> listed_word(const FieldRule &rule, const QString &field)
{
    for (const core::FieldWord &word : rule.words) {
        if (is_word(field, word.word, true))
            return rule.case_blind ? field : word_text(word.word);
    }
    for (const core::FieldWord &alias : rule.aliases) {
        if (is_word(field, alias.word, true))
            return word_text(alias.code);
    }
    return std::nullopt;
}

QString choice_text(const FieldRule &rule, const QString &text)
{
    const QString field = core::trim_blanks(field_text(text));
    // A word in another case is the word as the list writes it ("fm" is "FM").
    if (const std::optional<QString> word = listed_word(rule, field))
        return *word;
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
    const core::RecordField *ruled = core::record_field(record_kind(key.kind), field);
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
        return system + QStringLiteral(", site %1, band plan, ").arg(key.site) + what;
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
    for (const core::RecordField *ruled : rules->fields) {
        for (; field < ruled->field; ++field) {
            at = std::find(at, end, QLatin1Char(','));
            if (at == end)
                return true;
            ++at;
        }
        const QChar *const field_end = std::find(at, end, QLatin1Char(','));
        const QStringView value(at, field_end);
        // Most fields of most records are blank, which every rule keeps.
        if (!value.isEmpty() && !keeps_value(ruled->rule, value))
            return false;
    }
    return true;
}

} // namespace

core::RecordKind record_kind(KeyKind kind)
{
    switch (kind) {
    case KeyKind::System:
        return core::RecordKind::System;
    case KeyKind::Trunk:
        return core::RecordKind::Trunk;
    case KeyKind::Site:
        return core::RecordKind::Site;
    case KeyKind::Group:
        return core::RecordKind::Group;
    case KeyKind::SiteFrequency:
        return core::RecordKind::SiteFrequency;
    case KeyKind::Channel:
        return core::RecordKind::Channel;
    case KeyKind::Talkgroup:
        return core::RecordKind::Talkgroup;
    case KeyKind::BandPlan:
        return core::RecordKind::BandPlan;
    default:
        break;
    }
    return core::RecordKind::None;
}

FieldRule field_rule(KeyKind kind, int field)
{
    const core::RecordField *entry = core::record_field(record_kind(kind), field);
    return entry ? entry->rule : FieldRule {};
}

FieldRule column_rule(const QString &title)
{
    const core::RecordField *entry = core::column_field(title);
    return entry ? entry->rule : FieldRule {};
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
        if (const std::optional<QString> word =
                listed_word(rule, core::trim_blanks(field_text(text))))
            return *word;
        return whole_text(text, rule.least, rule.largest, rule.step);
    case FieldKind::Choice:
        return choice_text(rule, text);
    case FieldKind::Form: {
        const QString field = core::trim_blanks(field_text(text));
        if (rule.fits)
            return rule.fits(field);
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
    case FieldKind::Choice: {
        QStringList words;
        for (const core::FieldWord &word : rule.words)
            words << word_text(word.word);
        if (rule.numbers || rule.kind == FieldKind::Whole)
            words << (rule.step > 1 ? range() + QStringLiteral(" in steps of %1").arg(rule.step)
                                    : range());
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
        const bool listed = !changed.listing_full();
        changed.add({listed ? field_place(*parsed, f) : QString(), std::move(fields[f]), written,
            name, listed ? rule_takes_text(rule) : QString()});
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
