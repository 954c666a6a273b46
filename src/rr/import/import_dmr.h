// DMR one-frequency trunk systems from the ticked DMR channels (the Click of Command20 and
// add_dmr1f): one system per ticked channel of DMR group 0, and one per group number for the
// channels that share frequency, id and colour code, each with one site, one frequency and one
// talkgroup group.
#pragma once

#include "rr/import/import_selection.h"

namespace rr::import {

// The talkgroup record of a DMR channel in a one-frequency system named `name`.
QString dmr_talkgroup_line(const Row &row, const QString &name);

// Adds a system per ticked row (or row group) of ListView7 to the staging; the rows of a group
// are unticked once their system is made. False after the message that a system found no number.
// `import_system_name` is left at the name of the last system.
bool add_dmr_one_freq(
    ImportSelection &selection, const QString &gps, Staging &staging, QString &import_system_name);

} // namespace rr::import
