/*
 * Turns the number of records in a DataTree and its node_limit into yes-or-no answers and messages
 * to the user. Before a change, admit_records compares the additions with the room its caller
 * passes in; around a commit, records_past_limit counts the overflow and report_records_left_out
 * tells it; before a save, refuse_save_past_limit tests the tree itself. Nothing here changes the
 * tree, so acting on the answer is left to the caller.
 */
#include "model/record_limit.h"

#include "core/dialogs.h"

#include <algorithm>

namespace model {

namespace {

const QString out_of_storage = QStringLiteral("ERROR: Out of storage space");

} // namespace

QString out_of_room_message(int added, int room, const QString &done)
{
    return out_of_storage
        + QStringLiteral("\nThe data tree holds at most %1 records and has room for %2 more; this "
                         "would add %3.\nNothing was %4.")
              .arg(DataTree::node_limit)
              .arg(std::max(room, 0))
              .arg(added)
              .arg(done);
}

bool admit_records(int added, int room, const QString &done)
{
    // A change that adds nothing passes even when the room is negative, so a tree already past its
    // limit does not block it.
    if (added <= 0 || added <= room)
        return true;
    core::dialogs().message(out_of_room_message(added, room, done));
    return false;
}

int records_past_limit(const DataTree &tree, int added)
{
    // With room for 4, adding 10 gives 6; adding 3 gives -1, which is raised to 0.
    return std::max(added - (DataTree::node_limit - tree.count()), 0);
}

void report_records_left_out(int left_out)
{
    if (left_out <= 0)
        return;
    core::dialogs().message(out_of_storage
        + QStringLiteral("\nThe data tree holds at most %1 records: %2 rows or groups the editors "
                         "show found no room in it and were not written.\nThey will not be "
                         "saved.")
              .arg(DataTree::node_limit)
              .arg(left_out));
}

bool within_record_limit(const DataTree &tree)
{
    return tree.count() <= DataTree::node_limit;
}

bool refuse_save_past_limit(const DataTree &tree)
{
    if (within_record_limit(tree))
        return false;
    core::dialogs().message(out_of_storage
        + QStringLiteral("\nThe data tree holds %1 records, %2 more than the %3 a profile opens "
                         "again.\nNothing was saved.")
              .arg(tree.count())
              .arg(tree.count() - DataTree::node_limit)
              .arg(DataTree::node_limit));
    return true;
}

} // namespace model
