// What a converter for another scanner family works on: the snapshot of the import window, the
// window values the snapshot of this program's own import does not need, the target family's
// constants, the values that carry from one converter to the next within one import, and the
// target it writes into. Converters are plain functions over a FamilyImport; they keep nothing
// between two imports.
#pragma once

#include "core/model_constants.h"
#include "rr/import/import_selection.h"
#include "rr/import/other_families/target_family.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

namespace model {
class DataTree;
}

namespace rr::import::other {

struct Staged245;

// One "Set the default Led Color/Pattern per Service Type:" row.
struct LedRow
{
    bool enabled = false; // Check13(k)
    QString tag_name; // Combo3(k)
    QString colour; // Combo4(k)
    QString pattern; // Combo5(k)
};

// An "Untagged Data:" choice: the shown text and the service tag id it carries.
struct TagChoice
{
    QString text;
    int tag_id = 0;
};

// The window's controls the other families' converters read, as they stand when Import is
// pressed. Each field names its control.
struct FamilyInputs
{
    std::array<LedRow, 20> led_rows;
    std::array<TagChoice, 2> untagged; // Combo2(0) conventional, Combo2(1) talkgroups
    int bank_index = -1; // Combo7's selected index; -1 when none
    QStringList bank_entries; // Combo7's entries
    int bank_list_offset = 0;
    QString start_channel; // Text9 "Starting at channel:"
    bool multiple_banks = false; // Check14
    bool lock_encrypted = false; // Check21
    std::array<bool, 3> auto_quick_keys {}; // Check20(0..2)
    bool keep_short_tags = false; // Check6 "Do not modify tags smaller than 16 characters"
    bool tag_filters = false; // Check2 "Use Tag Filters"
    bool no_duplicate_check = false; // check8(2)
    bool rename_scanlists = false; // check8(4)
    int quick_key_index = 0; // Combo8's selected index
    int scanlist_option = 0; // option2(0..2)
    QString scanlist_text; // Label5
    int tg_row_offset = 0; // 30 x Combo1's index
    bool frequency_only_import = false;
    QStringList site_names; // List2, in the service's order
    QString last_updated; // Label2(4)
    int rr_system_id = 0;
    bool site_rebanded = false;
    QStringList service_tag_names; // by service tag id, 0..217
    bool default_gps_on = false; // program option 21 "Default GPS on"
    QMap<int, CountyRecord> counties; // rr_get_county_info answers by county id, read before
    int first_channel_number = 0; // first_channel_number, the number of the first channel row
    QStringList channel_grid_titles; // row 0 of group_editor_form.convgrid(0)
    bool numeric_tone_codes = false; // the tone lists also offer the numbers 0..16
};

// A (name, count) row of the window's category tables.
struct CategoryRow
{
    QString name;
    int count = 0;
};

// Window variables that carry from one converter to the next within one import.
struct FamilyState
{
    int new_system_index = -1;
    int site_freq_count = 0;
    QStringList cc_frequency_list;
    int cc_last_index = -1;
    int import_bank = -1;
    QString import_freq_text;
    std::array<CategoryRow, 100> scanlist_category_table; // rows 1..20 in use
    std::array<CategoryRow, 400> category_table;
    std::array<QString, 21> checked_category_names; // entries 1..20
    bool data_changed = false;
    QStringList import_temp_lines; // import_temp_file: the 330 family's hand-over file's lines
    int import_temp_system = -1; // the system number in import_temp_file's name; -1: none written
    QString new_system_name; // new_system_name, made by create_systekst before the converters
    int target_system_number = 0; // target_system_number: the family-500 trunk system made last
    int target_system_copy = -1; // which copy of the system (0, 1, ...) create_data500 made last
};

// The converters may rewrite what the window then shows (Text1, Text10, the bank list), so the
// snapshot and the inputs are theirs to change.
struct FamilyImport
{
    ImportSelection &selection;
    FamilyInputs &inputs;
    const core::ModelConstants &model; // the target family's constants (model_code, software_code)
    FamilyState &state;
    TargetFamily &target;
    Staged245 *staged245 = nullptr; // the 245 family's new nodes and group member files
};

} // namespace rr::import::other
