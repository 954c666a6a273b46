// The name filter as the user set it up: the characters a name may hold, and blanks kept or turned
// into "_" as the option "filterspace" says.
#pragma once

#include <QString>

namespace core {

// Names: keeps blank, "+" to "9", "A" to "[", "]", "_", "a" to "z". A blank becomes "_" when the
// setting "filterspace" of section "options" is 1.
QString filter_name_text(const QString &text);

} // namespace core
