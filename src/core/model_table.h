// A shared three-dimensional table of texts (21 x 17 x 7), used by the table editor window and the
// import converters of other model families.
#pragma once

#include <QString>
#include <array>

namespace core {

using ModelTable = std::array<std::array<std::array<QString, 7>, 17>, 21>;

// The main window holds the one table its windows share.

// Sets every entry to the empty text.
void clear_model_table(ModelTable &table);

} // namespace core
