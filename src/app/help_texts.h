// The texts of the Help menu's message boxes.
#pragma once

#include "core/model_constants.h"

#include <QString>

namespace app {

// The letters the editing grids accept as shortcuts in their cells, in three groups.
QString shortcuts_overview_text();
// The product name, the maker's notice and the version.
QString about_text(const core::ModelConstants &constants);

} // namespace app
