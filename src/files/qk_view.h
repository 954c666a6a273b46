// The quick-key layout: which conventional systems and sites of other systems sit on which
// system quick key, ten keys to a page, and which groups of one system sit on which group quick
// key; the write-back of a rearranged layout into field 3 of the records; and the selector's
// entries. Eleven lists: ten keys and one of entries without a key.
#pragma once

#include "model/data_tree.h"
#include "model/workspace.h"

#include <QString>
#include <array>
#include <vector>

namespace files {

struct QuickKeyItem
{
    QString key; // the record's node key
    QString text;

    bool operator==(const QuickKeyItem &) const = default;
};

inline constexpr int quick_key_list_count = 11;
inline constexpr int no_key_list = 10;
using QuickKeyLists = std::array<std::vector<QuickKeyItem>, quick_key_list_count>;

// show_datas: the system view of a page (0..9): list k holds system quick key 10 x page + k.
QuickKeyLists system_view_lists(const model::DataTree &tree, int page);
// show_datag: the group view of a system: lists 0..8 hold group keys "1".."9", list 9 "0". Read
// from the group records as they stand.
QuickKeyLists group_view_lists(const model::DataTree &tree, int system);

// The caption of list 0..9: "QuickKey:" and the key in the system view, "Group QuickKey:" and
// the key in the group view; list 10 "No Key Assigned:".
QString quick_key_caption(int list, bool group_view, int page);

// The selector: "All Systems QuickKeys", then one entry per named system 1..500.
struct QuickKeySelectorEntry
{
    QString text;
    int system = 0; // 0 for the system view
};
std::vector<QuickKeySelectorEntry> quick_key_selector(const model::Workspace &ws);

// process_new_keys: every item of lists 0..9 gets 10 x page + k, of list 10 ".". The systems
// whose records changed are marked changed. True when a record changed.
bool write_system_keys(model::Workspace &ws, const QuickKeyLists &lists, int page);
// process_new_keysg: lists 0..8 give "1".."9", list 9 "0", list 10 ".".
bool write_group_keys(model::Workspace &ws, const QuickKeyLists &lists);

// The key a record's field names: "", "." and "None" name none.
bool is_no_quick_key(const QString &field);

} // namespace files
