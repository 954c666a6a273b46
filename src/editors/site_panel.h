// The values of the site editor apart from its window: the site record's fields, the band plan,
// the site-frequency grid, their lists and defaults, the lines a commit writes, and the site
// commands that change the data tree (delete a site, number the sites' quick keys).
#pragma once

#include "browser/panel_values.h"
#include "core/text_grid.h"
#include "editors/system_panel.h"
#include "model/workspace.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace editors {

const std::vector<ValueList> &site_value_lists();
// The items of one list of the site editor ("Combo1" for the step lists); empty for another name.
QStringList site_list_items(const QString &control);

struct SiteValues
{
    QString name;
    QString quick_key = QStringLiteral("None");
    QString hold = QStringLiteral("0");
    bool lockout = false;
    QString modulation = QStringLiteral("AUTO");
    bool attenuator = false;
    bool control_only = false;
    QString startup_key = QStringLiteral("None");
    QString latitude;
    QString longitude;
    QString range;
    bool gps_enable = true;
    QString band_plan = QStringLiteral("800/900 Standard");
    QString edacs_type = QStringLiteral("Wide(standard)");
    QString p25_wait = QStringLiteral("400");
    std::array<browser::BandPlanRow, 6> band_plan_rows;
};

// "Load Defaults": every setting to its default and the standard plan in rows 1 and 2; the name
// and the steps of rows 3 to 6 keep what they were.
void load_site_defaults(SiteValues &v);
// The values overlaid with what the browser read of the records.
void apply_site_panel(SiteValues &v, const browser::SitePanel &panel);

// The fields of the site record and of the band-plan record, and their lines: none when a field
// holds a text no record may hold (model::is_field_text).
QStringList site_fields(const SiteValues &v);
QStringList band_plan_fields(const SiteValues &v);
std::optional<QString> site_line(const SiteValues &v);
std::optional<QString> band_plan_line(const SiteValues &v);
// "TFQ,type" and the text of every column of the row; none as above.
std::optional<QString> site_frequency_line(const core::TextGrid &grid, int row);

// An empty site-frequency grid with its titles, its rows numbered from 1.
void setup_site_grid(core::TextGrid &grid, const core::ModelConstants &constants);
// Puts each of the site's frequency records into the row its key names, up to the grid's row
// limit, each row carrying its record's number (TextGrid::row_record); the grid has as many rows as
// the last of them needs, and no fewer than a new site's grid. Every other row is empty.
void fill_site_frequencies(const model::Workspace &ws, core::TextGrid &grid, int system, int site);
// The records a commit of the grid adds to the site beyond those it holds (the rows with a
// frequency less the site's records the grid shows), and a band plan the site does not have yet.
int site_records_added(
    const model::DataTree &tree, int system, int site, const core::TextGrid &grid);

// The stored line a row of the site's frequency grid takes along when Cut Line lifts it out
// (refused_row_record): for a row no record line can hold, the site's record it was filled from.
std::optional<QString> carried_site_row_line(
    const model::DataTree &tree, int system, int site, const core::TextGrid &grid, int row);

enum class SiteCommitTarget {
    Loaded, // the main commit: site 0 writes nothing; an empty range is written as "0"
    Current // the commit of the window's own commands: an empty range stays empty
};
// Writes the site line, the band plan and one frequency record per row with a frequency. The
// site keeps its place among its siblings and the band plan its place under the system. A site
// that names no node writes nothing. Marks nothing. What the commit adds beyond the site's
// records takes `room` (by default what the data tree has left): the newest new rows (a row is
// new when the site holds no record like it, wherever a sort moved it), then a new band plan,
// that find none are left out, and the user is told; the site's own frequencies are always
// written back. A record whose fields no line can hold keeps the one it had (a row: the record it
// was filled from, wherever a road moved the row), and a message names it. A record of the site on
// no row of the grid stays. Each row written then carries its new record.
void commit_site(model::Workspace &ws, int system, int site, SiteValues &v, core::TextGrid &grid,
    SiteCommitTarget target, std::optional<int> room = std::nullopt);

// Gives the sites 1, 2, 3 ... as quick keys in the order of the keys; the number of sites.
// Marks nothing.
int number_site_quick_keys(model::Workspace &ws, const QStringList &site_keys);

// The browser label of a site: the trimmed name, " [Q<key>]" and " /L".
QString site_label(const QString &name, const QString &quick_key, bool lockout);

} // namespace editors
