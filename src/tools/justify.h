// The alignment and case pass over the names of the whole data tree: field 2 (the name of a
// system, site or group, the alpha tag of a channel or talkgroup) of every record of the ticked
// kinds aligned in the tag width or changed in case.
#pragma once

#include "model/workspace.h"

#include <array>
#include <optional>

namespace tools {

// The record kinds, in the order of the dialog's boxes and of the pass.
enum class NameKind { System, Site, Group, Channel, Talkgroup };
inline constexpr int name_kind_count = 5;
using NameKinds = std::array<bool, name_kind_count>;

// What the dialog does (`justify_case_mode`): align the names, or change their case.
enum class JustifyMode { Align, Case };

// The choices of each mode, in the order of the dialog's options.
enum class Alignment { Left, Center, Right };
enum class LetterCase { Lower, Upper, Proper, Mixed };

// The pass (jus2 when aligning, jus4 when changing case): `option` is the Alignment or LetterCase
// index. Each changed record marks its system. The edit names the changed systems and resets
// the view; none when nothing changed.
std::optional<model::Edit> justify_names(
    model::Workspace &ws, const NameKinds &kinds, JustifyMode mode, int option);

} // namespace tools
