// Deleting the ticked rows of a duplicate search from the data tree ("Delete Selected Channels").
#pragma once

#include "model/workspace.h"
#include "tools/find_rows.h"

namespace tools {

enum class DeleteOutcome {
    NothingTicked, // the user was asked to tick a row
    Declined, // No to the warning
    Refused, // a ticked row's record was rewritten since the search: nothing removed
    Done, // the ticked records still there are removed
};

// command3: after the warning, removes the node of every ticked row that still holds the record
// line the row listed, and marks each system it removed from. Rows whose node is gone are passed
// over (a second press removes nothing more).
DeleteOutcome delete_ticked_duplicates(model::Workspace &ws, const FindRows &ticked);

} // namespace tools
