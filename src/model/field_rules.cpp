#include "model/field_rules.h"

#include "core/grid_columns.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "model/data_tree.h"

#include <QStringList>
#include <algorithm>

namespace model {

namespace {

// The fields of a record kind that keep more than field text: its name and its number fields.
struct RuledField
{
    int field;
    FieldRule rule;
};

constexpr FieldRule name_rule {FieldKind::Name};
constexpr FieldRule number_tag_rule {FieldKind::Number, number_tag_largest};

struct KindRules
{
    KeyKind kind;
    RuledField fields[2];
};

// Field 2 of every record that names something is its name; the number tags are the numbers
// the scanner jumps to.
constexpr KindRules kind_rules[] = {
    {KeyKind::System, {{2, name_rule}, {19, number_tag_rule}}},
    {KeyKind::Site, {{2, name_rule}, {-1, {}}}},
    {KeyKind::Group, {{2, name_rule}, {-1, {}}}},
    {KeyKind::SiteFrequency, {{6, number_tag_rule}, {-1, {}}}},
    {KeyKind::Channel, {{2, name_rule}, {15, number_tag_rule}}},
    {KeyKind::Talkgroup, {{2, name_rule}, {10, number_tag_rule}}},
};

const KindRules *rules_of(KeyKind kind)
{
    for (const KindRules &rules : kind_rules) {
        if (rules.kind == kind)
            return &rules;
    }
    return nullptr;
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

// The title of a grid column, "" past the set.
QString column_title(const core::ColumnSet &set, int column)
{
    return column > 0 && column < core::column_set_size ? set[size_t(column)] : QString();
}

// The place of a record's field in a message: "System 1, group 0, row 3, Alpha Tag".
QString field_place(const NodeKey &key, int field)
{
    const QString system = QStringLiteral("System %1").arg(key.system);
    const auto or_number = [field](const QString &title) {
        return title.isEmpty() ? QStringLiteral("field %1").arg(field) : title;
    };
    switch (key.kind) {
    case KeyKind::System:
        return system
            + (field == 2         ? QStringLiteral(", system name")
                    : field == 19 ? QStringLiteral(", number tag")
                                  : QStringLiteral(", field %1").arg(field));
    case KeyKind::Trunk:
        return system + QStringLiteral(", trunk settings, field %1").arg(field);
    case KeyKind::QuickGroup:
        return system + QStringLiteral(", group quick keys");
    case KeyKind::Abp:
        return system + QStringLiteral(", P25 band plan, field %1").arg(field);
    case KeyKind::Site:
        return system + QStringLiteral(", site %1, ").arg(key.site)
            + (field == 2 ? QStringLiteral("site name") : QStringLiteral("field %1").arg(field));
    case KeyKind::BandPlan:
        return system + QStringLiteral(", site %1, band plan, field %2").arg(key.site).arg(field);
    case KeyKind::SiteFrequency:
        return system + QStringLiteral(", site %1, row %2, ").arg(key.site).arg(key.frequency)
            + or_number(column_title(core::site_frequency_grid_columns, field - 1));
    case KeyKind::Group:
        return system + QStringLiteral(", group %1, ").arg(key.group)
            + (field == 2 ? QStringLiteral("group name") : QStringLiteral("field %1").arg(field));
    case KeyKind::Channel:
        return system + QStringLiteral(", group %1, row %2, ").arg(key.group).arg(key.row)
            + or_number(column_title(core::channel_grid_columns, field));
    case KeyKind::Talkgroup:
        return system + QStringLiteral(", group %1, row %2, ").arg(key.group).arg(key.row)
            + or_number(column_title(core::talkgroup_grid_columns, field));
    case KeyKind::None:
        break;
    }
    return system + QStringLiteral(", field %1").arg(field);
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
        if (ruled.field < 0)
            break;
        for (; field < ruled.field; ++field) {
            at = std::find(at, end, QLatin1Char(','));
            if (at == end)
                return true;
            ++at;
        }
        const QChar *const field_end = std::find(at, end, QLatin1Char(','));
        if (!keeps(ruled.rule, QStringView(at, field_end)))
            return false;
    }
    return true;
}

} // namespace

FieldRule field_rule(KeyKind kind, int field)
{
    if (const KindRules *rules = rules_of(kind)) {
        for (const RuledField &ruled : rules->fields) {
            if (ruled.field == field)
                return ruled.rule;
        }
    }
    return {};
}

FieldRule column_rule(const QString &title)
{
    if (title == core::alpha_tag_header)
        return name_rule;
    if (title == QLatin1String("NumberTag"))
        return number_tag_rule;
    return {};
}

bool keeps(const FieldRule &rule, QStringView text)
{
    switch (rule.kind) {
    case FieldKind::Text:
        return is_field_text(text);
    case FieldKind::Name:
        return is_name_text(text);
    case FieldKind::Number:
        return is_number_text(text, rule.largest);
    }
    return false;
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
    }
    return text;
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
        QString written = kept_text(rule, fields[f]);
        const bool name = rule.kind == FieldKind::Name;
        changed.add({changed.listing_full() ? QString() : field_place(*parsed, f),
            std::move(fields[f]), written, name});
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
