/*
 * Reads the data tree into the chooser's items and the rows of the two tick lists, leaving the
 * tree unchanged. The item number decides the path: below first_all_records it names a system,
 * whose direct children are listed, and from there on the whole tree is walked. Each row keeps its
 * node's key beside the cells, and that key is how Apply finds the record again. Ticks live in a
 * separate vector matched to the rows by index, so both must stay in the same order.
 */
#include "bulk/bulk_rows.h"

#include "core/fields.h"
#include "core/positions.h"
#include "model/node_keys.h"
#include "model/records.h"

#include <QVarLengthArray>

namespace bulk {

namespace {

bool has_prefix(const model::DataNode *node, const char *prefix)
{
    return node->key().startsWith(QLatin1String(prefix));
}

QString field(const QString &line, int n)
{
    return core::field_of(line, n);
}

// The parent node is taken to be the system; a node without a parent gives an empty name.
QString system_name(const model::DataNode *node)
{
    return node->parent() ? field(node->parent()->text(), model::system_field::name) : QString();
}

BulkRow site_row(const model::DataNode *node, int number)
{
    const QString &line = node->text();
    return {node->key(),
        {QString::number(number), system_name(node), field(line, model::site_field::name),
            field(line, model::site_field::quick_key)}};
}

// The fields of a record line, split once (as core::field_of reads them one by one).
class LineFields
{
public:
    explicit LineFields(const QString &line)
        : line_(core::strip_line_ends(line))
    {
        // Each comma closes a field and the rest after the last one is a field too, so "a,b,"
        // gives "a", "b" and an empty text, and a line without commas gives one field.
        qsizetype start = 0;
        for (qsizetype comma = line_.indexOf(QLatin1Char(',')); comma >= 0;
             comma = line_.indexOf(QLatin1Char(','), start)) {
            fields_.append(QStringView(line_).mid(start, comma - start));
            start = comma + 1;
        }
        fields_.append(QStringView(line_).mid(start));
    }
    QString operator[](int n) const
    {
        // A number past the end gives an empty text, so a short line shows empty cells.
        return n >= 0 && n < fields_.size() ? fields_[n].toString() : QString();
    }

private:
    QString line_;
    // These are views into line_, so that string must be declared first and stay unchanged while
    // they are read.
    QVarLengthArray<QStringView, 32> fields_;
};

// A site leaves the group cell empty and a group the site cell, so that both kinds fit the same
// columns. The caller supplies the system text, which spares a look at the parent for each row.
BulkRow gps_row(const model::DataNode *node, bool site, const QString &system)
{
    const LineFields f(node->text());
    if (site)
        return {node->key(),
            {QStringLiteral("SITE"), system, f[model::site_field::name], QString(),
                f[model::site_field::quick_key],
                core::dms_to_degrees(f[model::site_field::latitude], core::Axis::Latitude),
                core::dms_to_degrees(f[model::site_field::longitude], core::Axis::Longitude),
                f[model::site_field::range], f[model::site_field::gps_enable]}};
    return {node->key(),
        {QStringLiteral("GRP"), system, QString(), f[model::group_field::name],
            f[model::group_field::quick_key],
            core::dms_to_degrees(f[model::group_field::latitude], core::Axis::Latitude),
            core::dms_to_degrees(f[model::group_field::longitude], core::Axis::Longitude),
            f[model::group_field::range], f[model::group_field::gps_enable]}};
}

// A site or group of the whole tree is listed only when its line holds more than a tag.
bool long_enough(const model::DataNode *node)
{
    // A line of exactly 10 characters is left out. Rows of a single chosen system do not go
    // through this test.
    return node->text().size() > 10;
}

} // namespace

std::vector<SystemChoice> system_choices(const model::DataTree &tree)
{
    std::vector<SystemChoice> items;
    for (const model::DataNode *node : tree.nodes()) {
        if (!has_prefix(node, "SYS-"))
            continue;
        const QString &line = node->text();
        bool ok = false;
        // The system number is read from the last three characters of the key: an ending of 012
        // gives 12, and one that is no number gives 0.
        const int code = node->key().right(3).toInt(&ok);
        items.push_back({QLatin1Char(' ') + field(line, model::system_field::name).trimmed()
                + QStringLiteral(" / ") + field(line, model::system_field::type)
                + QStringLiteral(" / [Q ") + field(line, model::system_field::quick_key)
                + QLatin1Char(']'),
            ok ? code : 0});
    }
    return items;
}

std::vector<SystemChoice> all_records_choices(BulkMode mode)
{
    if (mode == BulkMode::MultiSite)
        return {{QStringLiteral("    <<<    All Sites    >>>"), choice_code::all_sites}};
    return {
        {QStringLiteral("     <<<    All Groups/Sites   >>>"), choice_code::all_groups_and_sites},
        {QStringLiteral("    <<<    All Groups   >>>"), choice_code::all_groups},
        {QStringLiteral("    <<<    All Sites   >>>"), choice_code::all_gps_sites}};
}

std::optional<ChoiceRows> rows_for_choice(const model::DataTree &tree, int code, BulkMode mode)
{
    ChoiceRows out;
    if (code < choice_code::first_all_records) {
        const model::DataNode *system = tree.node(model::system_key(code));
        if (!system)
            return std::nullopt;
        // Multi-site editing refuses a conventional system: it has no sites to set.
        const bool refused = mode == BulkMode::MultiSite
            && model::is_conventional_type(field(system->text(), model::system_field::type));
        out.apply_enabled = !refused;
        out.frame_enabled = !refused;
        const QString name = field(system->text(), model::system_field::name);
        // The prefix marks group rows only when one system is chosen; the all-records lists show
        // the plain name.
        const QString group_system = QStringLiteral("G:") + name;
        // Both lists are filled whatever the mode, in the order of the children.
        for (const model::DataNode *child : system->children()) {
            if (has_prefix(child, "SIT-")) {
                // A refused system lists none of its sites, but its groups still reach the GPS
                // rows.
                if (!out.apply_enabled)
                    continue;
                // The row count before the append is the number shown, so numbering starts at 0.
                out.site_rows.push_back(site_row(child, int(out.site_rows.size())));
                out.gps_rows.push_back(gps_row(child, true, name));
            } else if (has_prefix(child, "GRP-")) {
                out.gps_rows.push_back(gps_row(child, false, group_system));
            }
        }
        return out;
    }
    if (code == choice_code::all_sites) {
        out.frame_enabled = true;
        for (const model::DataNode *node : tree.nodes()) {
            if (has_prefix(node, "SIT-") && long_enough(node))
                out.site_rows.push_back(site_row(node, int(out.site_rows.size())));
        }
        return out;
    }
    // A code that matches none of these items leaves both flags false and gives empty lists, not
    // std::nullopt. The frame state is also left unset.
    const bool sites =
        code == choice_code::all_groups_and_sites || code == choice_code::all_gps_sites;
    const bool groups =
        code == choice_code::all_groups_and_sites || code == choice_code::all_groups;
    // Sites and groups follow their system: its name is read once for them.
    const model::DataNode *named = nullptr;
    QString name;
    for (const model::DataNode *node : tree.nodes()) {
        const bool site = has_prefix(node, "SIT-");
        const bool group = !site && has_prefix(node, "GRP-");
        if (!((site && sites) || (group && groups)) || !long_enough(node))
            continue;
        // The name is read anew whenever the parent differs, so rows stay right even if the
        // systems' records were mixed. A node without a parent leaves named null, which forces a
        // new reading at the next row.
        if (!named || node->parent() != named) {
            named = node->parent();
            name = system_name(node);
        }
        out.gps_rows.push_back(gps_row(node, site, name));
    }
    return out;
}

void select_rows(const std::vector<BulkRow> &rows, std::vector<bool> &ticked, Selection selection)
{
    // New entries start unticked and surplus ones are dropped, so a tick list of another length
    // may be passed.
    ticked.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        switch (selection) {
        case Selection::All:
            ticked[i] = true;
            break;
        case Selection::None:
            ticked[i] = false;
            break;
        case Selection::Sites:
            // Earlier ticks are kept, so Sites followed by Groups ticks both kinds.
            ticked[i] = ticked[i] || rows[i].key.startsWith(QLatin1String("SIT-"));
            break;
        case Selection::Groups:
            ticked[i] = ticked[i] || rows[i].key.startsWith(QLatin1String("GRP-"));
            break;
        }
    }
}

} // namespace bulk
