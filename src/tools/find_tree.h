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
    // The slot where a number's search in the table starts; its memory is fetched meanwhile.
    size_t slot_of(double number) const;
    int set_of_number(double number, size_t slot);
    void add_record(int node, int set_index);
    int set_of_text(const QString &text);
    void fill_row(FindRow &row, const model::DataNode &node, const QString &value, bool original);

    const model::DataTree &tree_;
    RecordNames names_;
    QString prefix_;
    bool frequencies_;
    Phase phase_ = Phase::Grouping;
    int scanned_ = 0;
    // Each record read: its node's place in the tree and the next record of the same value (-1
    // for none), so that each value's records stand in tree order without a list of their own.
    struct Record
    {
        int node;
        int next;
    };
    std::vector<Record> records_;
    // Per value its first and last record, in the order of their first record. The records of a
    // search over the whole tree fill megabytes that are new to the process each time, which costs
    // more than the work on them: hence these small entries, each list reserved once.
    struct ValueSet
    {
        double number = 0;
        int first = 0;
        int last = 0;
    };
    std::vector<ValueSet> sets_;
    std::vector<QString> set_texts_; // talkgroups: the id text of each set
    // Frequencies: an open-addressing table of set numbers + 1 (0 free), at most half full.
    std::vector<int> number_slots_;
    int slot_shift_ = 64; // 64 - log2 of the slot count
    QHash<QString, int> set_of_text_;
    int to_list_ = 0; // the records of values held more than once
    // A place in the listing: a set and one of its records, -1 before the set's first.
    struct Cursor
    {
        size_t set = 0;
        int record = -1;
    };
    // Moves to the next record to list, skipping values held once; false past the last.
    bool advance(Cursor &cursor) const;
    Cursor listing_; // the record listed last
    Cursor ahead_near_, ahead_far_; // four and eight records further
    QString listing_text_;
    int listed_members_ = 0;
    QString last_subtone_; // the subtone text of the row listed last
    FindRows pending_;
};

// Field 1 of a record line as the search compares frequencies: the number the field begins with,
// as core::leading_number reads it (0 for none, never -0).
double record_number(const QString &line);

// The whole search at once.
FindRows find_tree_duplicates(
    const model::DataTree &tree, RecordNames names, int system, bool frequencies);

// find_department_duplicates: the all-systems search of the family whose keys carry a
// three-digit group number and whose channels keep the subtone in field 6; frequencies compared
// as padded text. Equal values are paired in sorted order.
FindRows find_department_duplicates(
    const model::DataTree &tree, RecordNames names, bool frequencies);

} // namespace tools
