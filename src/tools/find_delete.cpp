/*
 * Removes the ticked duplicates from the data tree after a warning. It works in two passes: the
 * first compares each ticked record with the tree and gives up at the first one that differs, the
 * second removes the nodes inside one ws.apply call. As nothing is removed before the comparison
 * is complete, a refusal leaves the tree as it was.
 */
#include "tools/find_delete.h"

#include "core/dialogs.h"
#include "model/node_keys.h"
#include "model/node_ops.h"

#include <algorithm>

namespace tools {

DeleteOutcome delete_ticked_duplicates(model::Workspace &ws, const FindRows &ticked)
{
    core::Dialogs &dialogs = core::dialogs();
    if (ticked.empty()) {
        dialogs.message(QStringLiteral("Please select at least one duplicate."));
        return DeleteOutcome::NothingTicked;
    }
    // Any answer but Yes counts as declined, a closed message box included.
    if (dialogs.message(QStringLiteral("Warning: data will be lost!\r\n"
                                       "Are you sure you want to delete this data?"),
            core::Buttons::YesNo, core::Icon::Critical, QStringLiteral("Warning"))
        != core::Answer::Yes)
        return DeleteOutcome::Declined;
    // The list is not refreshed while it is open: a record changed behind it is not the one the
    // user ticked.
    for (const FindRow &row : ticked) {
        const model::DataNode *node = ws.tv_data.node(row.cells[ColKey]);
        // A node that no longer exists is no reason to refuse; the removal below passes over it.
        if (node && node->text() != row.record) {
            dialogs.message(QStringLiteral("The record of ticked row %1 (%2) has changed since the "
                                           "search.\r\nNothing was deleted.")
                                .arg(row.cells[ColNumber], row.cells[ColKey]),
                core::Buttons::Ok, core::Icon::Warning);
            return DeleteOutcome::Refused;
        }
    }
    ws.apply(
        [&]() -> std::optional<model::Edit> {
            model::Edit edit;
            edit.refresh = model::EditRefresh::None; // the view is reset when the window closes
            for (const FindRow &row : ticked) {
                const QString &key = row.cells[ColKey];
                // Tested again here because an earlier row of this loop may have removed the node,
                // for example when two ticked rows carry the same key.
                if (!ws.tv_data.contains(key))
                    continue;
                model::remove_node(ws.tv_data, key);
                const int system = model::key_system(key);
                // Lists a system once however many of its records go: keys from systems 1, 1 and 2
                // leave 1 and 2.
                if (std::find(edit.systems.begin(), edit.systems.end(), system)
                    == edit.systems.end())
                    edit.systems.push_back(system);
            }
            // With no node left to remove there is no edit to report, yet the caller still gets
            // Done.
            if (edit.systems.empty())
                return std::nullopt;
            return edit;
        },
        model::EditCommit::None);
    dialogs.beep();
    return DeleteOutcome::Done;
}

} // namespace tools
