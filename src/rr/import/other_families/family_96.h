// Family 96 (also 160 and 300): what its trunked converter uses beside the shared converters.
#pragma once

#include "rr/import/other_families/target_family.h"

namespace rr::import::other {

// The rebanded 800 MHz band plan into entries 1..6 of the bank's band plans in `model_table`; a
// bank outside 0..20 takes nothing.
void load_reband(TargetFamily &target, int bank);

} // namespace rr::import::other
