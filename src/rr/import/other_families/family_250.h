// What the converters of the bank-based families (250 and 433, 96, 160 and 300) share: reading a
// talkgroup row, the LTR id form, and writes into a bank's members.
#pragma once

#include "rr/import/display_nodes.h"
#include "rr/import/other_families/target_family.h"

#include <QString>
#include <QVariant>

namespace rr::import::other {

// The number as the whole number a row or list index takes (halves to even), held within
// -1e9..1e9 so that a row counter can still step from it.
int whole_number(double value);

// The ticked site frequencies that are primary ("d") or alternate ("a") control channels.
int ticked_control_channels(const Rows &sites);

// A ListView1 row's talkgroup id: the decimal id, or the subfleet when that is empty or "0".
QString talkgroup_id(const Row &row);

// LTR ids are six digits: four and five characters get zeros in front, other lengths stay.
QString ltr_id(const QString &id);

// A talkgroup description as a tag starts from: "&amp;" decoded, "&quot;" dropped, the double
// quote made "'".
QString talkgroup_description(const QString &text);

// True when the type name reads `name` in upper case ("Edacs" is "EDACS").
bool type_name_is(const QString &type_name, const char *name);

// A member of a bank's control array; a negative element (no bank chosen) takes nothing.
void set_bank_member(TargetFamily &target, const QString &member, int index, const QVariant &value);

} // namespace rr::import::other
