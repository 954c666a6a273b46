// The copy of the systems read from the scanner into the data tree: the read tree's record lines
// under the data tree's own keys, systems numbered from 1 in the scanner's order.
#pragma once

#include "model/data_tree.h"

#include <QStringList>

namespace model {
class Workspace;
}

namespace scanner {

// "copy tree": builds into `out` (emptied first) every system of the read tree whose key is in
// `ticked` and that was listed in full (its trunk and quick-group nodes), with its sites, site
// frequencies, band plans, groups, channels and talkgroups. Returns the number of systems.
int copy_read_tree(
    const model::DataTree &read_tree, const QStringList &ticked, model::DataTree &out);

// Replaces the workspace's data through its edit path with the read systems: the system table
// and the quick-key census rebuilt, no file behind any system, and each read system marked
// changed while no other mark remains. The editors are reset. Returns the number of systems.
int replace_with_read_systems(
    model::Workspace &ws, const model::DataTree &read_tree, const QStringList &ticked);

} // namespace scanner
