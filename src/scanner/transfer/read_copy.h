// The copy of the systems read from the scanner into the data tree: the read tree's record lines
// under the data tree's own keys, systems numbered from 1 in the scanner's order.
#pragma once

#include "model/data_tree.h"
#include "model/workspace.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace scanner {

// What a copy made: the number of systems, and what it could not keep ("" when nothing).
struct ReadCopy
{
    int systems = 0;
    QString left_out;
    // Every row the copy left out, one line per group or site ("" when none): the details of
    // the message, which names at most ten of each.
    QString rows_details;
    // What each copied system left in the scanner, by its number in `out`; only the systems
    // that left something.
    QHash<int, model::ReadLeftOut> left_in_scanner;
};

// The NAC fields of channels whose records do not carry them, by the read tree's key of the
// channel.
using NacsLeftOut = QHash<QString, QString>;

// What the read learnt beside the record lines of the read tree.
struct ReadNotes
{
    NacsLeftOut nacs_left_out;
    // The read tree's keys of the protected systems, whose settings, frequencies and IDs the
    // scanner answered blank.
    QSet<QString> protected_systems;
    // The systems of a type the program does not take, which the listing passed over, in list
    // order: each with its name and its type code as the scanner answered them.
    struct PassedOver
    {
        QString name;
        QString type_code;
    };
    QList<PassedOver> other_type_systems;
};

// "copy tree": builds into `out` (emptied first) every system of the read tree whose key is in
// `ticked` and that was listed in full (its trunk and quick-group nodes), with its sites, site
// frequencies, band plans, groups, channels and talkgroups. A system keeps its first
// `group_room` groups; the message names the groups past them, which stay in the scanner only,
// the channels it copies without their NAC, and the protected systems it copies with the blanks
// the scanner answered, and the systems of a type it does not take, which the listing passed
// over. The rows past those a group or a site keeps, and whatever finds no room
// within `record_room` records, stay in the scanner too and are named.
ReadCopy copy_read_tree(const model::DataTree &read_tree, const QStringList &ticked,
    model::DataTree &out, int group_room, const ReadNotes &notes = {},
    int record_room = model::DataTree::node_limit);

// Replaces the workspace's data through its edit path with the read systems: the system table
// and the quick-key census rebuilt, no file behind any system, and each read system marked
// changed while no other mark remains. The editors are reset. A system keeps as many groups as a
// system file holds. The workspace remembers what the read left in the scanner.
ReadCopy replace_with_read_systems(model::Workspace &ws, const model::DataTree &read_tree,
    const QStringList &ticked, const ReadNotes &notes = {});

} // namespace scanner
