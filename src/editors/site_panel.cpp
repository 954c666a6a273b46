#include "editors/site_panel.h"

#include "browser/browser_build.h"
#include "core/band_plan_target.h"
#include "core/dialogs.h"
#include "core/fields.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "core/record_fields.h"
#include "editors/new_rows.h"
#include "editors/refused_rows.h"
#include "grid/record_room.h"
#include "model/field_rules.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/record_limit.h"
#include "model/records.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace editors {

namespace {

QString flag(bool set)
{
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

const std::vector<ValueList> &site_value_lists()
{
    static const std::vector<ValueList> lists = [] {
        const auto numbers = [](int from, int to, int step) {
            QStringList items;
            for (int i = from; i <= to; i += step)
                items << QString::number(i);
            return items;
        };
        std::vector<ValueList> l {
            {"cmb_qkey", QStringList {"None"} + numbers(0, 99, 1), "None"},
            {"cmb_startkey", numbers(0, 9, 1) << "None", "None"},
            // The lists of the fields a site record keeps are the table's.
            {"cmb_wait", core::list_words(u"p25wait"), "500"},
            {"cmb_mode", core::list_words(u"modext"), "AUTO"},
            {"cmb_mtype", core::list_words(u"sitetype_m"), "800/900 Standard"},
            {"cmb_etype", core::list_words(u"sitetype_e"), "Wide(standard)"},
            {"Combo1", core::band_plan_steps(), QString()},
        };
        return l;
    }();
    return lists;
}

QStringList site_list_items(const QString &control)
{
    for (const ValueList &list : site_value_lists())
        if (list.control == control)
            return list.items;
    return {};
}

void load_site_defaults(SiteValues &v)
{
    // The site keeps its name: the defaults are the settings and the band plan.
    std::array<QString, 6> steps;
    for (size_t r = 0; r < 6; ++r)
        steps[r] = v.band_plan_rows[r].step;
    v = SiteValues {.name = std::move(v.name)};
    for (size_t r = 2; r < 6; ++r)
        v.band_plan_rows[r].step = steps[r];
    v.band_plan_rows[0] = {"851.025", "854.000", "25.0", "440"};
    v.band_plan_rows[1] = {"851.0125", "868.9875", "25.0", "0"};
}

void apply_site_panel(SiteValues &v, const browser::SitePanel &panel)
{
    // A list keeps its choice for an empty field; a check box for a field that is no 0 or 1.
    const auto take = [](QString &value, const QString &field) {
        if (!field.isEmpty())
            value = field;
    };
    v.name = panel.name;
    take(v.quick_key, panel.quick_key);
    v.hold = panel.hold;
    v.lockout = panel.lockout.value_or(v.lockout);
    take(v.modulation, panel.modulation);
    v.attenuator = panel.attenuator.value_or(v.attenuator);
    v.control_only = panel.control_only.value_or(v.control_only);
    take(v.startup_key, panel.startup_key);
    v.latitude = panel.latitude;
    v.longitude = panel.longitude;
    v.range = panel.range;
    v.gps_enable = panel.gps_enable.value_or(v.gps_enable);
    take(v.band_plan, panel.band_plan);
    take(v.edacs_type, panel.edacs_type);
    take(v.p25_wait, panel.p25_wait);
    for (size_t r = 0; r < 6; ++r) {
        const browser::BandPlanRow &row = panel.band_plan_rows[r];
        browser::BandPlanRow &to = v.band_plan_rows[r];
        to.lower = row.lower;
        to.upper = row.upper;
        take(to.step, row.step);
        to.offset = row.offset;
    }
}

QStringList site_fields(const SiteValues &v)
{
    return {"SIF", "type", v.name, v.quick_key, clamped_hold(v.hold), flag(v.lockout), v.modulation,
        flag(v.attenuator), flag(v.control_only), "rsv", "rsv", v.startup_key, v.latitude,
        v.longitude, v.range, flag(v.gps_enable), "rsv", v.band_plan, v.edacs_type, v.p25_wait,
        QString()};
}

QStringList band_plan_fields(const SiteValues &v)
{
    QStringList fields {"MCP", "type"};
    for (const browser::BandPlanRow &row : v.band_plan_rows)
        fields << row.lower << row.upper << row.step << row.offset;
    fields << QString();
    return fields;
}

std::optional<QString> site_line(const SiteValues &v)
{
    return model::record_line(site_fields(v));
}

std::optional<QString> band_plan_line(const SiteValues &v)
{
    return model::record_line(band_plan_fields(v));
}

std::optional<QString> site_frequency_line(const core::TextGrid &grid, int row)
{
    if (refused_frequency(grid, row))
        return std::nullopt;
    QStringList fields {QStringLiteral("TFQ"), QStringLiteral("type")};
    for (int c = 1; c < grid.cols(); ++c)
        fields << grid.text(row, c);
    return model::record_line(fields);
}

void setup_site_grid(core::TextGrid &grid, const core::ModelConstants &constants)
{
    // Row r holds the frequency whose record is numbered r, and shows that number.
    core::setup_site_frequency_grid(&grid, constants, 1);
}

namespace {

// The grid row a record of the site stands on: the number its key ends in, when the grid can
// show it; 0 otherwise.
int shown_row(const core::TextGrid &grid, const model::DataNode *record)
{
    const int r = model::key_frequency(record->key());
    return r >= 1 && r <= grid.data_row_limit() ? r : 0;
}

} // namespace

void fill_site_frequencies(const model::Workspace &ws, core::TextGrid &grid, int system, int site)
{
    const model::DataNode *node = ws.tv_data.node(model::site_key(system, site));
    int rows = std::max(ws.constants().trunk_frequency_rows, 1);
    if (node) {
        for (const model::DataNode *child : node->children())
            rows = std::max(rows, shown_row(grid, child));
    }
    grid.set_redraw(false);
    grid.set_rows(rows + 1);
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 1; c < grid.cols(); ++c)
            grid.set_text(r, c, QString());
    // Each row carries the record it was filled from, by the number of its key.
    grid.clear_row_records();
    if (node) {
        for (const model::DataNode *child : node->children()) {
            const int r = shown_row(grid, child);
            if (r == 0)
                continue;
            for (int n = 2; n <= 9 && n - 1 < grid.cols(); ++n)
                grid.set_text(r, n - 1, core::field_of(child->text(), n));
            grid.set_row_record(r, r);
        }
    }
    core::apply_grid_colors(&grid, true, false);
}

namespace {

// The stored line of the site's frequency record of a number.
std::function<std::optional<QString>(int record)> site_frequency_record(
    const model::DataTree &tree, int system, int site)
{
    return [&tree, system, site](int record) -> std::optional<QString> {
        if (const model::DataNode *held =
                tree.node(model::make_key(model::KeyKind::SiteFrequency, system, site, record)))
            return held->text();
        return std::nullopt;
    };
}

} // namespace

std::optional<QString> carried_site_row_line(
    const model::DataTree &tree, int system, int site, const core::TextGrid &grid, int row)
{
    return refused_row_record(grid, row, site_frequency_record(tree, system, site));
}

int site_records_added(
    const model::DataTree &tree, int system, int site, const core::TextGrid &grid)
{
    const model::DataNode *node = tree.node(model::site_key(system, site));
    if (!node)
        return 0;
    int held = 0;
    for (const model::DataNode *child : node->children())
        held += shown_row(grid, child) > 0 ? 1 : 0;
    const bool new_plan = !tree.contains(model::make_key(model::KeyKind::BandPlan, system, site));
    return grid::record_rows(grid) + (new_plan ? 1 : 0) - held;
}

void commit_site(model::Workspace &ws, int system, int site, SiteValues &v, core::TextGrid &grid,
    SiteCommitTarget target, std::optional<int> room)
{
    if (target == SiteCommitTarget::Loaded) {
        if (site == 0)
            return;
        if (v.range.isEmpty())
            v.range = QStringLiteral("0");
    }
    const QString site_key = model::site_key(system, site);
    model::DataNode *node = ws.tv_data.node(site_key);
    // A band plan without its site would be an orphan that no browser node reaches.
    if (!node)
        return;
    const QString of_site = QStringLiteral("site %1 of system %2").arg(site).arg(system);
    if (const std::optional<QString> line = model::record_line_or_refusal(site_fields(v),
            QStringLiteral("the record of %1 (it keeps the one it had)").arg(of_site)))
        ws.tv_data.set_text(node, *line);

    // Decided before anything is removed: only what the tree does not hold yet is left out, a
    // row known by its record wherever a sort moved it.
    const QString plan_key = model::make_key(model::KeyKind::BandPlan, system, site);
    const auto row_key = [&](int r) {
        return model::make_key(model::KeyKind::SiteFrequency, system, site, r);
    };
    std::vector<std::optional<QString>> lines(size_t(std::max(grid.rows(), 1)));
    for (int r = 1; r < grid.rows(); ++r) {
        if (!grid.text(r, 1).isEmpty())
            lines[size_t(r)] = site_frequency_line(grid, r);
    }
    const int added = site_records_added(ws.tv_data, system, site, grid);
    int excess = model::records_past_limit(ws.tv_data, added);
    if (room)
        excess = std::max(excess, added - *room);
    std::vector<bool> row_left_out(lines.size(), false);
    int left_out = leave_out_new_rows(
        row_left_out, new_record_rows(grid, node, [&](int r) { return lines[size_t(r)]; }),
        [&](int r) { return ws.tv_data.contains(row_key(r)); }, excess);

    // The P25 band plan read from the scanner stays behind the rows the editor holds.
    std::optional<QString> plan_line = model::record_line_or_refusal(band_plan_fields(v),
        QStringLiteral("the band plan of %1 (it keeps the one it had)").arg(of_site));
    // The rows go in as the band-plan record keeps them; a value it does not keep is named with
    // what is written instead, which the editor then shows.
    model::ChangedTexts plan_changed;
    if (plan_line && model::fit_record_fields(plan_key, *plan_line, plan_changed)) {
        for (size_t r = 0; r < v.band_plan_rows.size(); ++r) {
            browser::BandPlanRow &row = v.band_plan_rows[r];
            const int first = model::band_plan_field::first_row + 4 * int(r);
            row.lower = core::field_of(*plan_line, first);
            row.upper = core::field_of(*plan_line, first + 1);
            row.step = core::field_of(*plan_line, first + 2);
            row.offset = core::field_of(*plan_line, first + 3);
        }
        core::dialogs().message(model::fitted_values_message(
            QStringLiteral("The band plan of ") + of_site, plan_changed));
    }
    if (model::DataNode *plan = ws.tv_data.node(plan_key)) {
        const QStringList p25 = model::p25_band_plan(plan->text());
        if (plan_line)
            ws.tv_data.set_text(
                plan, p25.isEmpty() ? *plan_line : model::with_p25_band_plan(*plan_line, p25));
    } else if (left_out < excess) {
        ++left_out;
    } else if (plan_line) {
        ws.tv_data.add_child(model::system_key(system), plan_key, *plan_line);
    }

    // A row no record line can hold keeps the record it was filled from: it is told, never split.
    const auto stored_line = site_frequency_record(ws.tv_data, system, site);
    const RowLines rows = row_lines(
        grid, [&](int r) { return lines[size_t(r)]; }, stored_line,
        [&](int r) { return QStringLiteral("row %1 of %2").arg(r).arg(of_site); }, row_left_out);
    // The site stays where it is: its place among its siblings is the upload order. A record on
    // no row of the grid was not shown, and stays.
    const std::vector<model::DataNode *> children = node->children();
    for (model::DataNode *child : children) {
        if (shown_row(grid, child) > 0)
            ws.tv_data.remove(child);
    }
    for (int r = 1; r < grid.rows(); ++r) {
        if (const std::optional<QString> &line = rows.lines[size_t(r)])
            ws.tv_data.add_child(site_key, row_key(r), *line);
    }
    RowsNotWritten not_written {rows.refused, {}};
    note_rows_without_first_cell(grid, of_site, not_written);
    number_written_rows(grid, rows.lines);
    if (!not_written.empty())
        core::dialogs().message(rows_not_written_message(not_written, QStringLiteral("frequency")));
    model::report_records_left_out(left_out);
}

int number_site_quick_keys(model::Workspace &ws, const QStringList &site_keys)
{
    int number = 0;
    for (const QString &key : site_keys)
        model::set_node_field(ws.tv_data, key, QString::number(++number), 3);
    return number;
}

QString site_label(const QString &name, const QString &quick_key, bool lockout)
{
    return browser::node_label(
        name.trimmed(), quick_key, lockout ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace editors
