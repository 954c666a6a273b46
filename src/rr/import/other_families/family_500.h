// Family 500 (model code 0): what the family offers beside the converters the road calls.
#pragma once

#include "rr/import/other_families/family_import.h"

namespace rr::import::other {

// The per-frequency variant of create_site500, which no road calls: the control-channel options
// choose the checked site frequencies, each takes the next free slot of the new system (EDACS
// and LTR: the slot of its LCN), and no frequency enters one system twice.
void create_site500_backup(FamilyImport &f, int first, int second, const QString &site_name);

} // namespace rr::import::other
