// Workspace: the data one main window edits. The data tree of records and the state kept beside
// it (system and group tables, quick-key census and flags, file paths, bank names, and which
// systems hold unsaved changes). Tests make their own.
#pragma once

#include "core/heap.h"
#include "core/model_constants.h"
#include "core/program_options.h"
#include "core/search_range_table.h"
#include "model/data_tree.h"
#include "model/system_table.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace model {

// How the views follow an edit.
enum class EditRefresh {
    None, // nothing is rebuilt: the views show the change already (an editor's own commit)
    Browser, // the browser is rebuilt
    Editors, // the browser is rebuilt and the editors refilled for the loaded system
    Reset, // the browser is rebuilt and the view reset: nothing loaded, the editors hidden
};

// What one edit changed.
struct Edit
{
    std::vector<int> systems; // each is marked changed
    EditRefresh refresh = EditRefresh::Browser;
};

// Whether the editors commit what they show before the change runs (`command12`).
enum class EditCommit { Editors, None };

// A view of the workspace: it commits its editors before a change and refreshes after one.
struct EditListener
{
    std::function<void()> commit;
    std::function<void(const Edit &)> refresh;
};

// What a read from the scanner left in the scanner of one read system: the scanner still holds it
// and no record here does, so an upload does not send it and erasing the system loses it.
struct ReadLeftOut
{
    QString system; // the system's name in the scanner
    QString scanner_key; // its key in the scanner's list: "SYS-" + its index in five digits
    QString groups; // the groups the read left out, with their entries: "" for none
    bool locked_out_ids =
        false; // a trunked system: the read takes no locked-out IDs of its ID search
    QString rows; // the rows of groups and sites the read left out: "" for none
    // A protected system: the scanner answered its settings, frequencies and IDs blank.
    bool protected_settings = false;
};

class Workspace
{
public:
    static constexpr int system_slots = 1000; // system numbers 0..999

    // The workspace of a scanner model family, whose constants it keeps for its whole life.
    explicit Workspace(const core::ModelConstants &constants = core::xt_constants());
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;

    // The limits and flags of the model family.
    const core::ModelConstants &constants() const { return constants_; }

    DataTree tv_data;
    // Copies of channel or talkgroup records for the duplicate search.
    DataTree scratch_tree;

    SystemTable system_table;
    GroupNameTable group_name_table;
    // How many conventional systems and trunked sites use each quick key 0..99 (entry 100 unused).
    std::array<int, 101> quick_key_counts {};
    // The state of the system quick keys 0..99, one character "0", "1" or "2" each.
    QString quick_key_flags;
    // Group (bank) names 0..100.
    QStringList bank_names;
    // "Use Global Banknames" as the bank names set-up last stored it; for this run only.
    bool use_global_bank_names = false;
    // The system file of each system number; "" when it has none yet.
    std::array<QString, system_slots> system_file_paths;
    // The lines of its file that a system was read without (passed over by the reader), by
    // system number: a save over that file would drop them, so it asks first.
    struct LinesLeftOut
    {
        QString file;
        QString lines; // what they are, as the load told it
    };
    QHash<int, LinesLeftOut> lines_left_out;
    // What the read left in the scanner, by the number of each read system; forgotten when the
    // system goes or another takes its number.
    QHash<int, ReadLeftOut> read_left_out;
    // The program's options (the software set-up's choices among them).
    core::ProgramOptions options;
    // The profile's custom search ranges.
    core::SearchRangeTable search_ranges;
    // The number of the first channel row (0 or 1), as the files carry it in "[NUMOFFS]".
    int first_channel_number = 0;
    // The four default location fields that new site and group records take.
    QString gps_settings_text;
    // The keys of the browser's expanded nodes, once they were first remembered.
    std::optional<QStringList> expanded_keys;
    // The heap's free memory as closing the records gives it back and a load readies it again.
    core::FreeHeap free_heap;

    // The highest group number whose editor page exists, and how to make the page of another.
    int max_loaded_group = 0;
    std::function<void(int group)> load_group_controls;
    // The records the editors hold beyond the data tree: what their next commit adds, less what
    // it drops. Set by the window that owns the editors.
    std::function<int()> held_records;

    // One edit of the data: the listeners commit their editors (unless `commit` is None), the
    // change runs and tells what it changed, those systems are marked changed, and the listeners
    // refresh. A change that gives no edit (refused, cancelled) refreshes nothing. True when the
    // change gave an edit.
    bool apply(const std::function<std::optional<Edit>()> &change,
        EditCommit commit = EditCommit::Editors);
    // The listeners commit what their editors show (`command12`): before a change, and before a
    // save or an upload writes the data.
    void commit_editors();
    // The records the data tree can still take: its node limit less the nodes it holds and the
    // records the editors hold uncommitted. Every road that makes records asks it.
    int record_room() const;
    // The listener stays until it is removed by the number it was given.
    int add_edit_listener(EditListener listener);
    void remove_edit_listener(int id);

    // An edit of a system (1..999) marks it changed; any other number marks a change of no
    // system, which still counts as unsaved.
    void mark_edited(int system);

    // Unsaved changes. A system marked changed stays marked until it is saved or dropped;
    // data_changed holds while any system is marked or a change outside the systems is open.
    bool data_changed() const;
    bool system_changed(int system) const;
    void mark_changed(int system);
    // A change that no system file carries (the profile's quick-key line).
    void mark_changed();
    // The profile that carries the change outside the systems was saved.
    void clear_other_changes() { other_changes_ = false; }
    // The system was saved, or removed with the user's consent.
    void clear_changed(int system);
    // Everything was saved, or the user dropped every change.
    void clear_all_changes();

private:
    const core::ModelConstants constants_;
    std::vector<std::pair<int, EditListener>> listeners_;
    int next_listener_ = 0;
    std::array<bool, system_slots> changed_systems_ {};
    bool other_changes_ = false;
};

} // namespace model
