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
// words the upload and the whole-grid check both give: the talkgroups of Motorola and P25 systems
// written as digits alone are numbers from 1 to 65535. "" when the ID goes out as it is (the
// other types' IDs, I-calls and other forms the scanner judges itself, and no ID).
QString talkgroup_refusal(const QString &id, const QString &system_type);

} // namespace core
