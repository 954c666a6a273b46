// The sites of an imported trunked system (create_site396): a site record per ticked site, its
// band plan, and its ticked site frequencies as the control-channel options choose them.
#pragma once

#include "rr/import/import_selection.h"

#include <vector>

namespace rr::import {

// The computed band-plan line of entries (lower, upper, step, offset each); the upper frequency
// of an entry runs to the channel before the next entry's offset (760 after the last).
QString band_plan_line(const QList<BandPlanEntry> &entries);

// Whether the import keeps control channels only: some ticked row of ListView2 is a control
// channel, a control-channel option is ticked, and the system type allows the mode.
bool control_channel_mode(const ImportSelection &selection);

// What every site of one import shares, worked out once for all of them: the control-channel
// mode and the ticked rows of ListView2 by the 0-based site position their column 6 holds.
struct SiteFrequencies
{
    bool control_mode = false;
    std::vector<std::vector<const Row *>> by_site; // into the selection's rows
    QString system_plan_line; // of the system's band plan: one text for every site that takes it
};
SiteFrequencies site_frequencies(const ImportSelection &selection);

// Adds site `position` (1-based in ListView4) to system `system` of the staging. What the sites
// share is worked out when not given.
void create_site396(const ImportSelection &selection, int position, const QString &name,
    bool rebanded, bool splinter, int system, const QString &gps, Staging &staging,
    const SiteFrequencies *shared = nullptr);

} // namespace rr::import
