// The data tree's limit of records as every road that makes records meets it: the refusal of a
// change that would pass it, the commit that writes only what fits, and the save that never
// writes a tree past it. The room itself is Workspace::record_room().
#pragma once

#include "model/data_tree.h"

#include <QString>

namespace model {

// "ERROR: Out of storage space", the records the tree holds at most, the room it has left, what
// the change would add, and "Nothing was <done>."
QString out_of_room_message(int added, int room, const QString &done);

// True when `added` more records fit into `room`; otherwise shows out_of_room_message and the
// caller changes nothing.
bool admit_records(int added, int room, const QString &done);

// How many of `added` more records would take the tree past its limit (0 when all fit). A commit
// of the editors leaves out that many of the records it would add, the newest first; the records
// the tree holds already it always writes back.
int records_past_limit(const DataTree &tree, int added);

// After a commit that left records out for want of room: tells the user how many, once.
void report_records_left_out(int left_out);

// True while the tree holds no more records than its limit: a profile of it opens whole.
bool within_record_limit(const DataTree &tree);

// A save of a tree past its limit is refused: true after the message, and nothing is written.
bool refuse_save_past_limit(const DataTree &tree);

} // namespace model
