// Copying and moving whole branches of the data tree: a system with everything under it, a group
// with its channels or talkgroups, a site with its site frequencies. A copy gets new numbers
// only; every record line is copied unchanged. Each operation that changes the tree marks the
// system it changed.
#pragma once

#include "model/data_tree.h"
#include "model/node_keys.h"
#include "model/workspace.h"

#include <QString>

namespace model {

// A new system under the lowest free number with copies of all the source's records. Beeps when
// nothing was copied (source below 1); refuses with a message when the source system is gone or
// the copy would not fit the node limit. The new number, or -1.
int copy_system(Workspace &ws, int source_system);
// A new group of the target system (the lowest free number 0..19) with copies of the source
// group's record and children. The new group number, or -1; nothing is added when the copy would
// pass the node limit.
int copy_group(Workspace &ws, int source_system, int target_system, int group);
// A new site of the target system with copies of the source site's record, site frequencies and
// band plan (the plan a new site starts with when the source has none). The new site number, or
// -1; nothing is added when the copy would pass the node limit.
int copy_site(Workspace &ws, int source_system, int target_system, int site);

// Group `group` of the system and its neighbour (group + 1 when `up`, else group - 1) exchange
// numbers; their channel and talkgroup nodes are re-keyed with them. False when nothing moved.
bool move_group(Workspace &ws, int system, int group, bool up);

// Tells the user that the system, group or site a paste would copy no longer exists.
void report_copied_source_gone(KeyKind kind);

// Empties the target and fills it with flat top-level copies of the source's nodes whose keys
// begin with the prefix, in index order.
void copy_nodes_by_prefix(const DataTree &source, DataTree &target, const QString &prefix);

// Gives the first group of every trunked system an I-Call talkgroup (row 999, ID "i0"), unless
// it has one. The number of talkgroups added.
int add_icall_talkgroups(Workspace &ws);

} // namespace model
