// ImportSelection: a snapshot of what the import window shows and what the user ticked, taken
// when Import is pressed. The builders of new systems read nothing else, so they run (and are
// tested) without a window.
//
// What the snapshot holds:
// - `kind` (import_mode) and `trunk_view` (TypeOpt(0) selected), the texts of the two choice boxes;
// - `lists`: the import lists ListView1..7 with every fetched record as a row, keyed like its tree
//   node; after `sync_listviews` a row is ticked exactly when its node is (ListView6 is never
//   ticked). The builders read rows by column position, in list order;
// - `trunk`: the shown trunked system as the "Trunking Information" frame shows it (type id and
//   its built-in name, flavor name and id, the band label, the fleet-map codes, the band plans of
//   the system and of each site by the site's position in the service's list);
// - `options`: every import option box of the window as it stands;
// - `county_location`: the location of the county chosen last (Label10 0..2), empty without one.
//
// Builders for other scanner families take the same snapshot and write their own records; the
// window fills it once per press (ImportWindow::import_selection) and nothing in it points back
// into the window.
#pragma once

#include "rr/client/records.h"
#include "rr/import/import_session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace model {
class DataTree;
}

namespace rr::import {

// option1(0..2) of "System Name:".
enum class SystemNameOption { Default, AgencyOrCounty, Custom };

// The longest system, group or talkgroup name the import writes (alpha_tag_length).
constexpr int alpha_tag_length = 16;

struct ImportOptions
{
    SystemNameOption name_option = SystemNameOption::Default;
    QString source_name; // beside "Use Agency/County Name:"; the command puts the chosen name here
    QString custom_name; // beside "Custom:"
    QString quick_key = QStringLiteral("None"); // Combo8
    bool primary_cc = false; // check8(0) "Import Primary Control Channels"
    bool alternate_cc = false; // check8(1) "Import Alternate Control Channels"
    bool all_cc = false; // check8(3) "Import All Control Channels"
    bool import_gps = false; // check8(5) "Import GPS data (if available)"
    bool remove_spaces = false; // Check3 "Automatically Remove Spaces from Tags"
    bool short_alpha = false; // Check5 "Use short Alpha Tag (if available)"
    bool upper_case = false; // Check7 "Convert To Upper Case"
    bool edacs_afs = false; // Check9 "Convert Edacs To AFS"
    bool conv_groups = false; // Check4(1) "Create Conv Groups (Max 20)"
    bool dmr_one_freq = false; // Check22 "Create One Freq Trunk System for DMR channel(s)"
    std::array<bool, 6> tg_types {true, true, true, true, true, true}; // Check12(0..5)
    bool tag_filter = false; // Check11 "Enable Service Tags Filter:"
    bool tag_filter_blocks_all = false; // Label13(6) shows red: the filter is on, every tag off
};

// The RadioReference type ids the conversion tells apart.
namespace rr_type {
constexpr int motorola = 1, edacs = 2, ltr = 3, project25 = 8, nxdn = 11, dmr = 12;
}

struct ShownTrunk
{
    int type_id = 0;
    QString type_name; // Label2(0): the built-in name of the type id ("Project 25")
    QString flavor_name; // Label2(1)
    int flavor_id = 0; // Label2(16)
    QString band_label; // Label20: "VHF", "UHF" or ""
    std::array<QString, 8> fleet_map; // Label24(0..7): size codes as decimal text, or ""
    QList<BandPlanEntry> band_plan;
    QList<QList<BandPlanEntry>> site_band_plans; // by the site's 0-based position
};

struct ImportSelection
{
    Kind kind = Kind::TrunkSystems;
    bool trunk_view = true; // TypeOpt(0) is selected
    QString system_box_text; // CboSystem
    QString county_box_text; // CboCounty
    ImportLists lists;
    ShownTrunk trunk;
    ImportOptions options;
    std::array<QString, 3> county_location; // latitude, longitude, range
};

// sync_listviews: every import list loses its ticks and takes those of the tree nodes with the
// same keys (TV1 onto ListView2 and 4 in the trunked view, onto ListView3 and 7 otherwise; tv2
// onto ListView1 and 5). With `dmr_one_freq` the DMR rows are unticked in ListView3: they go to
// the one-frequency systems only.
void sync_lists_with_tree(ImportLists &lists, const QStringList &frequency_tree_ticked,
    const QStringList &talkgroup_tree_ticked, bool trunk_view, bool dmr_one_freq);

// The number of ticked rows (count_checked_items).
int count_checked(const Rows &rows);

// filter_sp: a service text made fit for a field of a record line. "&amp;" and "&quot;" are
// decoded, "," becomes ";", the double quote "'", and only the printable characters 32..126
// stay (a line feed or NUL would break the system file).
QString record_field_text(const QString &text);
// True when filter_sp gives the text back as it is.
bool keeps_record_field_text(QStringView text);

// The alpha tag of a conventional channel: its short name when the short-tag option takes it,
// else its description with the spaces dropped when it is too long to fit (by option), cut to
// the tag length, upper-cased by option and made fit by filter_sp.
QString channel_alpha_tag(
    const QString &description, const QString &short_name, const ImportOptions &o);

// create_systekst: the new system's name by the name option; rewrites Text1 and Text10 in
// `options` as the window then shows them. "" for the default option.
QString system_name_by_option(ImportOptions &options);

// The shown trunked system of a session (the Trunking Information frame's values).
ShownTrunk shown_trunk(const ImportSession &session);

// Where the builders put the new systems before one workspace change adds them all.
struct Staging
{
    struct NewSystem
    {
        int number = 0;
        QString type_code; // system_table column 10; "" for a conventional system
    };

    explicit Staging(model::DataTree &tree, std::vector<bool> used_numbers);

    model::DataTree &tree; // the new nodes, each system at the top with its children
    QList<NewSystem> systems;

    // The lowest system number 1..max that neither the data tree nor this import uses, taken
    // for this import; -1 when none is free.
    int take_system_number();

private:
    std::vector<bool> used_; // by number; index 0 unused
};

// The 20 group slots of a new system, each owned by the category or subcategory name that made
// it.
struct GroupSlots
{
    static constexpr int count = 20;
    std::array<QString, count> names; // given by take()
    // The slot a non-empty name owns; -1 when none.
    int find(const QString &name) const;
    // The first free slot, now owned by the name; -1 when all are taken.
    int take(const QString &name);

private:
    // Each talkgroup or channel looks for its group: the names' hashes are compared first.
    std::array<size_t, count> hashes_ {};
};

// The numbers the top-level "SYS-" nodes of a tree use, for 1..max_system.
std::vector<bool> used_system_numbers(const model::DataTree &tree, int max_system);

// The four location fields from the service's decimal latitude, longitude and range: the record
// position texts, the range, and GPS enable "1". None when the service gives no position (a
// latitude or longitude that is zero, out of range or no number); a range that is no number, or
// zero, is the default 25.
std::optional<QString> location_fields(
    const QString &lat, const QString &lon, const QString &range);

} // namespace rr::import
