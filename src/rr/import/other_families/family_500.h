// Family 500 (model code 0): what the family offers beside the converters the road calls.
//
// What the family's target answers to: the method "new_trunk_system", after which the member
// "new_trunk_system" holds the new trunk system's number (0 or -1: none was made); the grids
// "tsgrid", "tgrid1" and "grid1" (index 0); the members "qtext" and "Check2"; the methods
// "Command11_Click", "maak_tscombo" and "count_objects"; the tables "model_table" (system, entry,
// field) and "site_frequency_table" (slot, system, 0). The family's model 310, which has no P25
// system type and no P25 tones, is the one whose model_variant is 310.
#pragma once

#include "rr/import/other_families/family_import.h"

namespace rr::import::other {

// The per-frequency variant of create_site500, which no road calls: the control-channel options
// choose the checked site frequencies, each takes the next free slot of the new system (EDACS
// and LTR: the slot of its LCN), and no frequency enters one system twice.
void create_site500_backup(FamilyImport &f, int first, int second, const QString &site_name);

} // namespace rr::import::other
