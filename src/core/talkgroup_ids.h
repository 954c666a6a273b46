// Talkgroup IDs as the scanner takes them: the form an ID goes out in, and the IDs a system's
// type cannot hold. The upload and the whole-grid check judge an ID by these same rules.
#pragma once

#include <QString>

namespace core {

// The ID as the scanner's talkgroup field takes it: blanks around it dropped, the I-call of unit
// 0 written "i00000" (its short forms "i" to "i000000" alike) and "700000" sent as "i0". "" for
// an ID of blanks only, which is no ID.
QString talkgroup_id_field(const QString &id);

// Why a system of the type (its type text, "Motorola") takes no talkgroup with this ID, in the
// words the upload and the whole-grid check both give. Each trunked type has one rule for the
// forms its IDs take: Motorola, P25 and NXDN a number from 1 to 65535, Mototrbo and DMR one from
// 1 to 16776415, EDACS one from 0 to 2047 or the agency-fleet-subfleet "AA-FFS", LTR "AHHUUU" or
// "A-HH-UUU"; every type an I-call "i" + the unit, 0 to 16777215. "" when the ID goes out, for no
// ID, and for a type without talkgroups or one the program does not know.
QString talkgroup_refusal(const QString &id, const QString &system_type);

} // namespace core
