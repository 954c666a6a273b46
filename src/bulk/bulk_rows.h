// What the Super Site Editor lists apart from its window: the items of its system chooser and the
// rows of its two tick lists for a choice, read from the data tree.
#pragma once

#include "model/data_tree.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bulk {

// bulk_edit_mode: 0 multi-site editing, 3 GPS bulk edit.
enum class BulkMode { MultiSite, GpsBulk };

// An item of the system chooser `Combo1`: its text and its number (item data).
struct SystemChoice
{
    QString text;
    int code = 0;
};

// The item numbers of the all-records items.
namespace choice_code {
constexpr int all_sites = 999; // multi-site editing
constexpr int all_groups_and_sites = 997, all_groups = 996, all_gps_sites = 995; // GPS bulk edit
constexpr int first_all_records = 900;
} // namespace choice_code

// vul_list("system"): one item per system node in node order, " name / type / [Q key]".
std::vector<SystemChoice> system_choices(const model::DataTree &tree);
// The all-records items of a mode.
std::vector<SystemChoice> all_records_choices(BulkMode mode);

// A row of a tick list: the key of its record and its cells, "#" first.
struct BulkRow
{
    QString key;
    QStringList cells;

    bool operator==(const BulkRow &) const = default;
};

// What choosing an item gives: the rows of both lists, whether Apply may run and, when the choice
// decides it, whether the site-settings frame is enabled.
struct ChoiceRows
{
    std::vector<BulkRow> site_rows; // "#", "System:", "Site:", "QK:"
    std::vector<BulkRow> gps_rows; // "#", "System:", "Site:", "Group:", "QK:", "Lat:", "Long:",
                                   // "Range:", "Ena:"
    bool apply_enabled = true;
    std::optional<bool> frame_enabled; // none: the frame keeps its state
};

// The rows for the chooser's item number; nothing for a system number without a node.
std::optional<ChoiceRows> rows_for_choice(const model::DataTree &tree, int code, BulkMode mode);

// Tick states of a list's rows, by the selection buttons.
enum class Selection { All, None, Sites, Groups };
// Select All / UnSelect All touch every row; Sites and Groups tick the rows of their kind and
// leave the others.
void select_rows(const std::vector<BulkRow> &rows, std::vector<bool> &ticked, Selection selection);

} // namespace bulk
