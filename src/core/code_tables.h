// The fixed reference tables: CTCSS tones, DCS codes, the scanner's numeric tone codes, system
// type names, step codes, EDACS agency-fleet-subfleet ids and the page captions. The tables are
// constant data, built on first use.
#pragma once

#include <QString>
#include <QStringList>

namespace core {

// Entries 0..99: "Search", the 50 CTCSS tones "67.0" .. "254.1", then empty entries.
const QStringList &ctcss_list();
// The number of tones in ctcss_list (entries 1..ctcss_count): 50.
int ctcss_count();
// Entries 0..112: "", the 104 DCS codes "023" .. "754", then empty entries.
const QStringList &dcs_list();
// Entries 0..8100 by the scanner's tone code: tones at 64..113, DCS codes at 128..231,
// "RAN 0" .. "RAN 63" at 4096..4159, empty elsewhere.
const QStringList &tone_names();
// The entry of tone_names for a code; "" for a code outside the table.
QString tone_name(int code);
// Entries 0..10: the page captions of the model set-up.
const QStringList &tab_captions();

// The display name of a system-type code of the scanner ("CNV" -> "Conventional"), "---" for an
// unknown code.
QString system_type_name(const QString &code);

// The text of the code an NXDN or DMR trunk frequency carries: 4096.. the colour code, 8192..
// "RAN=" n, 12288 and 12289 "Area=0" and "Area=1", anything else "Search".
QString nxdn_code_text(int code);

// The code of a step in kHz ("12.5" -> "3"), "-1" for a step without a code.
QString get_step_code(const QString &step);

// EDACS ids: decimal 0..2047 = agency (0..15) x 128 + fleet (0..15) x 8 + subfleet (0..7); the
// text form is "AA-FFS".
QString format_afs_id(int id);
// "AA-FFS" as a four-digit decimal id; a text of 3 to 5 characters is first padded on the left
// with zeros to six, in the caller's text. Parts out of range are held to their limits.
QString afs_to_decimal(QString &id);

} // namespace core
