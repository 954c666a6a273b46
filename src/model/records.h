// The ten record types of the data tree: their tags, the meaning of the fields that other code
// reads by number, the default lines of new records, and the small readers that interpret flags
// written in either of their two forms.
#pragma once

#include "model/node_keys.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace model {

// Field numbers of the system record ("SIN").
namespace system_field {
constexpr int type = 1, name = 2, quick_key = 3, hold = 4, lockout = 5, delay = 6, protect = 7,
              startup_key = 12, record = 13, number_tag = 19, analog_agc = 20, digital_agc = 21,
              p25_wait = 22;
}
// Field numbers of the trunk settings record ("TRN").
namespace trunk_field {
constexpr int id_search = 2, status_bit = 3, end_code = 4, afs_format = 5, alert_tone = 8,
              alert_level = 9, fleet_map = 10, custom_fleet_map = 11, p25_hex_format = 22,
              alert_color = 23, alert_pattern = 24, p25_nac = 25, priority_id_scan = 26;
}
// Field numbers of the site record ("SIF").
namespace site_field {
constexpr int name = 2, quick_key = 3, hold = 4, lockout = 5, modulation = 6, attenuator = 7,
              control_only = 8, startup_key = 11, latitude = 12, longitude = 13, range = 14,
              gps_enable = 15, band_plan = 17, edacs_type = 18, p25_wait = 19;
}
// Field numbers of the band-plan record ("MCP"): six Motorola rows of lower and upper frequency,
// step and offset from field 2, and field 26 empty. A site whose scanner keeps a P25 band plan
// has its sixteen pairs of base frequency and spacing after them, from field 27, as the scanner
// gave them (its hexadecimal texts).
namespace band_plan_field {
constexpr int first_row = 2, p25_plan = 27, p25_fields = 32;
}
// Field numbers of the group record ("GIN").
namespace group_field {
constexpr int name = 2, quick_key = 3, lockout = 4, latitude = 5, longitude = 6, range = 7,
              gps_enable = 8;
}

struct RecordType
{
    KeyKind kind;
    const char *tag;
    int field_count; // the most fields a line of the type has
};
// One entry per record type, in the order of KeyKind.
const std::vector<RecordType> &record_types();
// The tag of a record line: the first three characters of field 0 ("FRQ" for "FRQ:3").
QString record_tag(const QString &line);

// The eleven system type texts; a type's position is its system type code.
const QStringList &system_type_texts();
// The code 0..10 of a type text, -1 for an unknown text. "DMR", the older name of the
// one-frequency DMR type, gives its code.
int system_type_code(const QString &type_text);
inline bool is_conventional_type(const QString &type_text)
{
    return type_text == QLatin1String("Conventional");
}

// Default lines of new records. `gps` is the text of the four default location fields.
QString default_system_line(const QString &type_text, int system);
QString default_trunk_line();
QString default_quick_group_line();
QString default_abp_line();
QString default_site_line(const QString &gps, bool rebanded = false);
QString default_band_plan_line();
QString default_group_line(int group, const QString &gps);

// The P25 band plan a band-plan record keeps: every field after the Motorola rows, at least 32
// (the scanner's number), or none when it keeps none.
QStringList p25_band_plan(const QString &band_plan_line);
// The band-plan record with the P25 band plan put after its Motorola rows (none: taken away).
QString with_p25_band_plan(const QString &band_plan_line, const QStringList &p25_plan);
// A P25 band plan in the scanner's form: sixteen pairs of base frequency and spacing in its own
// hexadecimal units (the base in 5 Hz, 4C4B40 to F7F4900; the spacing in 125 Hz, 1 to 400; 0 for
// both in a pair without data), each value upper case and without leading zeros, joined by
// commas; or, when the scanner would refuse the plan, empty `values` and every value and pair it
// would refuse, one sentence each.
struct P25PlanForm
{
    QString values;
    QStringList refusals;
};
P25PlanForm p25_plan_form(const QStringList &p25_plan);

// A flag field written from an option button ("True"/"False") or a check box ("1"/"0").
bool flag_is_set(const QString &field);
// The Motorola end code of the trunk record, with the numeric forms read as their texts.
QString motorola_end_code(const QString &field);
// The custom fleet map; a field that is not eight characters long reads as "00000000".
QString custom_fleet_map(const QString &field);
// Whether group quick key 0..9 is enabled in a quick-key record line ("1" enabled).
bool group_quick_key_enabled(const QString &quick_group_line, int key);
// The whole number a quick-key field holds ("07" is 7); -1 for the marks of no key ("", ".",
// "None") and for any text that is not a whole number.
int quick_key_value(const QString &field);
// A system line from an older system file brought to the current form.
QString upgrade_system_line(const QString &line);

// The "New ..." system commands.
enum class NewSite { None, Standard, Rebanded };
struct NewSystemKind
{
    QString caption;
    QString type_text;
    NewSite site;
};
const std::vector<NewSystemKind> &new_system_kinds();
// The kind of a command caption, nullptr for any other text.
const NewSystemKind *find_new_system_kind(const QString &caption);

struct NodeLine
{
    QString key;
    QString parent; // "" for a top-level node
    QString text;
};
// The nodes of a new system in the order they are added.
std::vector<NodeLine> new_system_nodes(const NewSystemKind &kind, int system, const QString &gps);

} // namespace model
