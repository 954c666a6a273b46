// The Import command of the import window (the Click of Command2) and the DMR one-frequency
// command (the Click of Command20): the checks, the build of the new systems apart from the data
// tree, and one workspace change that adds them all, or nothing when any check refuses.
#pragma once

#include "rr/import/import_build_trunk.h"
#include "rr/import/import_selection.h"

#include <QList>

namespace model {
class DataTree;
class Workspace;
} // namespace model

namespace rr::import {

class OtherFamilyRoad;
struct WindowControls;

enum class ImportResult {
    NothingChosen, // both choice boxes on their prompts: two beeps
    Refused, // a check or a builder refused with its message; nothing was added
    NothingAdded, // the checks passed but nothing ticked made a system
    Added,
};

// What an import leaves in the window besides the new systems.
struct ImportOutcome
{
    ImportResult result = ImportResult::NothingAdded;
    ImportSelection selection; // lists with their ticks, option boxes as the window then shows them
    TrunkBuildEffects trunk_effects;
    QString import_system_name;
    int new_system_index = -1;
    QList<int> systems; // the numbers added, in order
};

// Builds what the selection imports into `staging` (the steps after the checks). False when a
// builder refused.
bool build_import(ImportOutcome &outcome, const QString &gps, Staging &staging);

// Command2. `selection` holds the lists with the ticks sync_listviews gave them. When `road`
// takes the workspace's model code it runs after the common checks with the window's controls
// (none given: an empty set); the outcome is then Added when the road went through.
ImportOutcome run_import(ImportSelection selection, model::Workspace &ws,
    OtherFamilyRoad *road = nullptr, WindowControls *controls = nullptr);

// Command20: the ticked DMR channels as one-frequency systems, alone.
ImportOutcome run_dmr_import(ImportSelection selection, model::Workspace &ws);

// Adds the staged systems as one change of the workspace: their nodes in order, moved out of the
// staging tree, their numbers and type codes in the system table; the edit marks each of them.
void add_staged_systems(model::Workspace &ws, Staging &staging);

} // namespace rr::import
