// The operations through which the program creates, reads, rewrites and removes the nodes of a
// tree: free numbers, record lines and their fields, removal, selection, emptying and copying.
// The tree-level ones work on any tree; those taking a Workspace act on its data tree and mark
// the system they change.
#pragma once

#include "model/data_tree.h"
#include "model/workspace.h"

#include <QString>

namespace model {

enum class FreeKind { System, Group, Site, Channel };

// g_n_i: the lowest free number of a kind in the tree, or -1 (after a message where one is due).
// System 1..max_system_index over the top-level systems; group 0..max_group_index - 1, site
// 1..999 and channel 1..999 (talkgroup rows), each within `system`.
// The first system of an empty tree is marked used in `table` when one is given.
int free_number(FreeKind kind, DataTree &tree, int system,
    const core::ModelConstants &constants = core::xt_constants(), SystemTable *table = nullptr);
inline int free_number(FreeKind kind, Workspace &ws, int system)
{
    return free_number(kind, ws.tv_data, system, ws.constants(), &ws.system_table);
}

// True when n more nodes keep the tree within its node limit; otherwise shows "ERROR: Out of
// storage space" and the caller adds none of them.
bool room_for_nodes(const DataTree &tree, int n);

// The record line of the node with the key, "" when none has it.
QString get_node_text(const QString &key, const DataTree &tree);

// Replaces field n of the node's line with the text trimmed of blanks; the line keeps its number
// of fields. A missing node or field changes nothing. A text holding a comma, CR or LF (no field
// text) is refused with a message and changes nothing. True when the line changed.
bool set_node_field(DataTree &tree, const QString &key, const QString &text, int n);
bool set_node_field(Workspace &ws, const QString &key, const QString &text, int n);

// Writes a whole line: into the node with the key, or, for a missing "TRN-" key, into a new node
// under its system. True when a line changed or was added.
bool add_trn_node(const QString &key, const QString &text, DataTree &tree);
bool add_trn_node(Workspace &ws, const QString &key, const QString &text);

// Drops the node's children; the node keeps its key and record and becomes the last child of
// its parent.
void remove_children(const QString &key, DataTree &tree);
// Removes the node with its descendants; keys shorter than three characters are ignored.
void remove_node(DataTree &tree, const QString &key);
// Removes a site with its frequencies and its band plan (which hangs under the system); true when
// either was there. Marks nothing.
bool remove_site(DataTree &tree, int system, int site);
void select_node(DataTree &tree, const QString &key);
bool node_exists(const DataTree &tree, const QString &key);
void clear_tree(DataTree &tree);
// Appends copies of the source's nodes (key, text, images) to the target in tree order.
void copy_tree(const DataTree &source, DataTree &target);

// The "New ..." system commands: adds the default records of the caption's kind under the lowest
// free system number, records its type code and marks it changed. The number, or -1. Each of the
// three adds all of its nodes or, when they would pass the node limit, none (room_for_nodes).
int add_new_system(Workspace &ws, const QString &caption);
// A new site (with its band plan unless one exists) in a trunked system; refuses a conventional
// one with a message. The site number, or -1.
int add_new_site(Workspace &ws, int system);
// A new group 0..19 in a system. The group number, or -1.
int add_new_group(Workspace &ws, int system);

} // namespace model
