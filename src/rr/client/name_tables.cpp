/*
 * Supplies the fixed names for system types, service tags, modes and states, and builds the region
 * list for a combo box. Most tables are indexed by the service's number, with empty texts in the
 * gaps, so a position must not be shifted. Flavor names are the exception to the fixed tables:
 * init_rr_system_types() clears them and set_flavor_names() fills them from an answer, so they
 * have to be called in that order.
 */
#include "rr/client/name_tables.h"

#include <QComboBox>

namespace rr {

// Writes the listed identifiers and leaves the other type entries, such as 13 to 89, as they were.
// The flavor names are all reset.
void init_rr_system_types(SystemTypeNames &names)
{
    const std::pair<int, const char *> types[] = {
        {0, "Motorola"},
        {1, "Motorola"},
        {2, "Edacs"},
        {3, "LTR"},
        {4, "MPT-1327"},
        {5, "TETRA"},
        {6, "Midland CMS"},
        {7, "OpenSky"},
        {8, "Project 25"},
        {9, "iDEN"},
        {10, "SmarTrunk"},
        {11, "NXDN"},
        {12, "DMR"},
        {90, "Other"},
        {91, "Unknown"},
    };
    // The identifier is used directly as the index, so the type array must have room for 91, the
    // highest one listed.
    for (const auto &[id, name] : types)
        names.rr_system_type_names[size_t(id)] = QString::fromLatin1(name);
    names.rr_system_flavor_names.fill(QString());
}

void set_flavor_names(SystemTypeNames &names, const QList<TrsFlavorItem> &flavors)
{
    for (const TrsFlavorItem &f : flavors) {
        // The number comes from the service's answer, so one outside 0 to 99 is skipped before it
        // can be used as an index. If a number occurs twice, the later description wins.
        if (f.sFlavor >= 0 && f.sFlavor < 100)
            names.rr_system_flavor_names[size_t(f.sFlavor)] = f.sFlavorDescr;
    }
}

ServiceTagNames rr_service_tag_names()
{
    ServiceTagNames t;
    // Makes 218 empty entries, so that index 217 exists. A higher tag number in the table below
    // needs a higher limit here.
    for (int i = 0; i <= 217; ++i)
        t.service_tag_names << QString();
    const std::pair<int, const char *> tags[] = {
        {1, "Multi-Dispatch"},
        {2, "Law Dispatch"},
        {3, "Fire Dispatch"},
        {4, "EMS Dispatch"},
        {6, "Multi-Tac"},
        {7, "Law Tac"},
        {8, "Fire-Tac"},
        {9, "EMS-Tac"},
        {11, "Interop"},
        {12, "Hospital"},
        {13, "Ham"},
        {14, "Public Works"},
        {15, "Aircraft"},
        {16, "Federal"},
        {17, "Business"},
        {20, "Railroad"},
        {21, "Other"},
        {22, "Multi-Talk"},
        {23, "Law Talk"},
        {24, "Fire-Talk"},
        {25, "EMS-Talk"},
        {26, "Transportation"},
        {29, "Emergency Ops"},
        {30, "Military"},
        {31, "Media"},
        {32, "Schools"},
        {33, "Security"},
        {34, "Utilities"},
        {37, "Corrections"},
        {208, "Custom 1"},
        {209, "Custom 2"},
        {210, "Custom 3"},
        {211, "Custom 4"},
        {212, "Custom 5"},
        {213, "Custom 6"},
        {214, "Custom 7"},
        {215, "Custom 8"},
        {216, "Racing Officials"},
        {217, "Racing Teams"},
    };
    // Indexing does not enlarge the list, which is why the empty entries had to be added first.
    // Numbers missing from the table, such as 5 and 10, keep their empty text.
    for (const auto &[number, name] : tags)
        t.service_tag_names[number] = QString::fromLatin1(name);
    // A second list in display order, where the position is not the tag number: "Aircraft" stands
    // at 1 here but has tag 15 above. "Law TAC" and "Multi-TAC" are also spelled with other
    // capitals than in the tag table, so an exact text comparison does not link the two lists.
    t.service_type_names = QStringList {
        QString(),
        "Aircraft",
        "Business",
        "Corrections",
        "Emergency Ops",
        "EMS Dispatch",
        "EMS-Tac",
        "EMS-Talk",
        "Federal",
        "Fire Dispatch",
        "Fire-Tac",
        "Fire-Talk",
        "Ham",
        "Hospital",
        "Interop",
        "Law Dispatch",
        "Law TAC",
        "Law Talk",
        "Media",
        "Military",
        "Multi-Dispatch",
        "Multi-TAC",
        "Multi-Talk",
        "Other",
        "Public Works",
        "Railroad",
        "Schools",
        "Security",
        "Transportation",
        "Utilities",
        "Custom 1",
        "Custom 2",
        "Custom 3",
        "Custom 4",
        "Custom 5",
        "Custom 6",
        "Custom 7",
        "Custom 8",
        "Racing Officials",
        "Racing Teams",
    };
    return t;
}

// The position is the mode number: 1 is FM, 8 is D-STAR and 10 is LSB. The empty texts at 0 and 5
// to 7 hold the later names in place.
std::array<QString, 11> rr_mode_names()
{
    return {QString(), "FM", "P25", "AM", "FMN", QString(), QString(), QString(), "D-STAR", "USB",
        "LSB"};
}

// The rows are sorted by name, and the position is not the identifier: Arizona is at index 2 with
// identifier 4. There are 53 rows for 56 places, so the last three entries stay empty and users of
// the table have to skip them.
std::array<UsState, 56> rr_state_table()
{
    const char *const rows[][3] = {
        {"Alabama", "AL", "1"},
        {"Alaska", "AK", "2"},
        {"Arizona", "AZ", "4"},
        {"Arkansas", "AR", "5"},
        {"California", "CA", "6"},
        {"Colorado", "CO", "8"},
        {"Connecticut", "CT", "9"},
        {"Delaware", "DE", "10"},
        {"District of Columbia", "DC", "11"},
        {"Florida", "FL", "12"},
        {"Georgia", "GA", "13"},
        {"Hawaii", "HI", "15"},
        {"Idaho", "ID", "16"},
        {"Illinois", "IL", "17"},
        {"Indiana", "IN", "18"},
        {"Iowa", "IA", "19"},
        {"Kansas", "KS", "20"},
        {"Kentucky", "KY", "21"},
        {"Louisiana", "LA", "22"},
        {"Maine", "ME", "23"},
        {"Maryland", "MD", "24"},
        {"Massachusetts", "MA", "25"},
        {"Michigan", "MI", "26"},
        {"Minnesota", "MN", "27"},
        {"Mississippi", "MS", "28"},
        {"Missouri", "MO", "29"},
        {"Montana", "MT", "30"},
        {"Nebraska", "NE", "31"},
        {"Nevada", "NV", "32"},
        {"New Hampshire", "NH", "33"},
        {"New Jersey", "NJ", "34"},
        {"New Mexico", "NM", "35"},
        {"New York", "NY", "36"},
        {"North Carolina", "NC", "37"},
        {"North Dakota", "ND", "38"},
        {"Ohio", "OH", "39"},
        {"Oklahoma", "OK", "40"},
        {"Oregon", "OR", "41"},
        {"Pennsylvania", "PA", "42"},
        {"Puerto Rico", "PR", "57"},
        {"Rhode Island", "RI", "44"},
        {"South Carolina", "SC", "45"},
        {"South Dakota", "SD", "46"},
        {"Tennessee", "TN", "47"},
        {"Texas", "TX", "48"},
        {"Utah", "UT", "49"},
        {"Vermont", "VT", "50"},
        {"Virgin Islands", "VI", "181"},
        {"Virginia", "VA", "51"},
        {"Washington", "WA", "53"},
        {"West Virginia", "WV", "54"},
        {"Wisconsin", "WI", "55"},
        {"Wyoming", "WY", "56"},
    };
    std::array<UsState, 56> table;
    // The columns are name, code and identifier, but UsState takes the identifier before the code,
    // hence the order 0, 2, 1.
    for (size_t r = 0; r < std::size(rows); ++r)
        table[r] = UsState {QString::fromLatin1(rows[r][0]), QString::fromLatin1(rows[r][2]),
            QString::fromLatin1(rows[r][1])};
    return table;
}

QList<RegionEntry> region_entries()
{
    QList<RegionEntry> list;
    // The heading carries the value 0, which none of the real entries uses.
    list << RegionEntry {QStringLiteral(">> Select State <<"), 0};
    for (const UsState &s : rr_state_table()) {
        // Leaves out the unused places at the end of the table. Alabama becomes "AL / Alabama"
        // with the value 1.
        if (!s.name.isEmpty())
            list << RegionEntry {s.code + QStringLiteral(" / ") + s.name, s.id.toInt()};
    }
    // These five entries share one text and differ in value alone, so a selection has to be
    // identified by its value.
    for (int value = 601; value <= 605; ++value)
        list << RegionEntry {QStringLiteral("UK - Engeland"), value};
    list << RegionEntry {QStringLiteral("NL - Countrywide"), 223};
    list << RegionEntry {QStringLiteral("UK - Ireland"), 622};
    return list;
}

// Stores the region number as the item's data, where currentData() finds it; the row number says
// nothing about the region.
void rr_region_list(QComboBox &combo)
{
    // Clearing first means a repeated call does not double the entries. Filling the emptied box
    // makes Qt select the first one, the heading, so an earlier choice is lost.
    combo.clear();
    for (const RegionEntry &e : region_entries())
        combo.addItem(e.text, e.value);
    combo.setEnabled(true);
}

} // namespace rr
