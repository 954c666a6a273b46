// The duplicate search over copied channel or talkgroup records: every value held by more than one
// record, listed as an "ORG:" row for its first record and a "DUP:" row for each later one. It
// runs in slices so that a window can move its progress bar and stop it between them.
#pragma once

#include "model/data_tree.h"
#include "model/system_table.h"
#include "tools/find_rows.h"

#include <QHash>
#include <vector>

namespace tools {

// The names the rows show: system names by number, group names by system and group.
struct RecordNames
{
    const model::SystemTable &systems;
    const model::GroupNameTable &groups;
};

// find_tree_duplicates
class TreeDuplicateSearch
{
public:
    // `system` 1.. searches that system only, -1 every system; `frequencies` compares the "FRQ-"
    // records by the number their frequency begins with, otherwise the "TID-" records by their
    // trimmed id text (an empty id takes no part). The tree and the names must outlive the search.
    TreeDuplicateSearch(
        const model::DataTree &tree, RecordNames names, int system, bool frequencies);

    // Works through at most `budget` more records; false once the search has finished.
    bool step(int budget);
    bool finished() const { return phase_ == Phase::Done; }
    // 0..100: how far the search has come.
    int progress() const;
    // The rows listed since the last call.
    FindRows take_rows();

private:
    enum class Phase { Grouping, Listing, Done };
    struct Record
    {
        const model::DataNode *node;
        int set;
    };
    FindRow row_of(const model::DataNode &node, const QString &value, bool original) const;

    const model::DataTree &tree_;
    RecordNames names_;
    QString prefix_;
    bool frequencies_;
    Phase phase_ = Phase::Grouping;
    int scanned_ = 0;
    std::vector<Record> records_;
    // Per value its records in tree order, sets in the order of their first record. A frequency
    // is written as text only when its set is listed.
    struct ValueSet
    {
        double number = 0;
        QString text;
        std::vector<int> members;
    };
    std::vector<ValueSet> sets_;
    QHash<double, int> set_of_number_;
    QHash<QString, int> set_of_text_;
    size_t listing_set_ = 0;
    size_t listing_member_ = 0;
    int listed_members_ = 0;
    FindRows pending_;
};

// The whole search at once.
FindRows find_tree_duplicates(
    const model::DataTree &tree, RecordNames names, int system, bool frequencies);

// find_department_duplicates: the all-systems search of the family whose keys carry a
// three-digit group number and whose channels keep the subtone in field 6; frequencies compared
// as padded text. Equal values are paired in sorted order.
FindRows find_department_duplicates(
    const model::DataTree &tree, RecordNames names, bool frequencies);

} // namespace tools
