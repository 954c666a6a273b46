#include "editors/site_panel.h"

#include "browser/browser_build.h"
#include "core/band_plan_target.h"
#include "core/fields.h"
#include "core/grid_columns.h"
#include "grid/record_room.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/record_limit.h"
#include "model/records.h"

#include <algorithm>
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
            {"cmb_wait", numbers(0, 1000, 100), "500"},
            {"cmb_mode", {"AUTO", "FM", "NFM"}, "AUTO"},
            {"cmb_mtype", {"800/900 Standard", "800 Splinter", "Custom"}, "800/900 Standard"},
            {"cmb_etype", {"Wide(standard)", "Narrow"}, "Wide(standard)"},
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
    std::array<QString, 6> steps;
    for (size_t r = 0; r < 6; ++r)
        steps[r] = v.band_plan_rows[r].step;
    v = SiteValues {};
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

QString site_line(const SiteValues &v)
{
    const QStringList fields {"SIF", "type", v.name, v.quick_key, clamped_hold(v.hold),
        flag(v.lockout), v.modulation, flag(v.attenuator), flag(v.control_only), "rsv", "rsv",
        v.startup_key, v.latitude, v.longitude, v.range, flag(v.gps_enable), "rsv", v.band_plan,
        v.edacs_type, v.p25_wait, QString()};
    return fields.join(QLatin1Char(','));
}

QString band_plan_line(const SiteValues &v)
{
    QString line = QStringLiteral("MCP,type,");
    for (const browser::BandPlanRow &row : v.band_plan_rows)
        line += row.lower + QLatin1Char(',') + row.upper + QLatin1Char(',') + row.step
            + QLatin1Char(',') + row.offset + QLatin1Char(',');
    return line;
}

void setup_site_grid(core::TextGrid &grid, const core::ModelConstants &constants)
{
    // Row r holds the frequency whose record is numbered r, and shows that number.
    core::setup_site_frequency_grid(&grid, constants, 1);
}

void fill_site_frequencies(const model::Workspace &ws, core::TextGrid &grid, int system, int site)
{
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 1; c < grid.cols(); ++c)
            grid.set_text(r, c, QString());
    const model::DataNode *node = ws.tv_data.node(model::site_key(system, site));
    if (!node)
        return;
    for (const model::DataNode *child : node->children()) {
        const int r = model::key_frequency(child->key());
        if (r < 1 || r >= grid.rows())
            continue;
        for (int n = 2; n <= 9 && n - 1 < grid.cols(); ++n)
            grid.set_text(r, n - 1, core::field_of(child->text(), n));
    }
}

void commit_site(model::Workspace &ws, int system, int site, SiteValues &v,
    const core::TextGrid &grid, SiteCommitTarget target, std::optional<int> room)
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
    ws.tv_data.set_text(node, site_line(v));

    // Decided before anything is removed: only what the tree does not hold yet is left out.
    const QString plan_key = model::make_key(model::KeyKind::BandPlan, system, site);
    const bool new_plan = !ws.tv_data.contains(plan_key);
    const int added = grid::record_rows(grid) + (new_plan ? 1 : 0) - node->child_count();
    int excess = model::records_past_limit(ws.tv_data, added);
    if (room)
        excess = std::max(excess, added - *room);
    int left_out = 0;
    std::vector<bool> row_left_out(size_t(std::max(grid.rows(), 0)), false);
    for (int r = grid.rows() - 1; r >= 1 && left_out < excess; --r) {
        if (!grid.text(r, 1).isEmpty()
            && !ws.tv_data.contains(
                model::make_key(model::KeyKind::SiteFrequency, system, site, r))) {
            row_left_out[size_t(r)] = true;
            ++left_out;
        }
    }

    // The P25 band plan read from the scanner stays behind the rows the editor holds.
    if (model::DataNode *plan = ws.tv_data.node(plan_key)) {
        const QStringList p25 = model::p25_band_plan(plan->text());
        ws.tv_data.set_text(plan,
            p25.isEmpty() ? band_plan_line(v) : model::with_p25_band_plan(band_plan_line(v), p25));
    } else if (left_out < excess) {
        ++left_out;
    } else {
        ws.tv_data.add_child(model::system_key(system), plan_key, band_plan_line(v));
    }

    // The site stays where it is: its place among its siblings is the upload order.
    while (node->child_count() > 0)
        ws.tv_data.remove(node->children().back());
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.text(r, 1).isEmpty() || row_left_out[size_t(r)])
            continue;
        QString line = QStringLiteral("TFQ,type");
        for (int c = 1; c < grid.cols(); ++c)
            line += QLatin1Char(',') + grid.text(r, c);
        ws.tv_data.add_child(
            site_key, model::make_key(model::KeyKind::SiteFrequency, system, site, r), line);
    }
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
