/*
 * Translates between the scanner's numeric codes and the texts shown for them: tones, system
 * types, NXDN codes, frequency steps and agency-fleet-subfleet ids. The tone, DCS and caption
 * lists are built together on first use and then shared by reference, so callers get the same
 * fixed lists each time. The other lookups scan small constant tables or compute the text
 * directly, and a code or step that matches nothing yields a fallback text rather than an error.
 */
#include "core/code_tables.h"

#include "core/model_constants.h"
#include "core/number_text.h"

#include <algorithm>

namespace core {

namespace {

const char *const ctcss_tones[] = {
    "67.0",
    "69.3",
    "71.9",
    "74.4",
    "77.0",
    "79.7",
    "82.5",
    "85.4",
    "88.5",
    "91.5",
    "94.8",
    "97.4",
    "100.0",
    "103.5",
    "107.2",
    "110.9",
    "114.8",
    "118.8",
    "123.0",
    "127.3",
    "131.8",
    "136.5",
    "141.3",
    "146.2",
    "151.4",
    "156.7",
    "159.8",
    "162.2",
    "165.5",
    "167.9",
    "171.3",
    "173.8",
    "177.3",
    "179.9",
    "183.5",
    "186.2",
    "189.9",
    "192.8",
    "196.6",
    "199.5",
    "203.5",
    "206.5",
    "210.7",
    "218.1",
    "225.7",
    "229.1",
    "233.6",
    "241.8",
    "250.3",
    "254.1",
};

const char *const dcs_codes[] = {
    "023",
    "025",
    "026",
    "031",
    "032",
    "036",
    "043",
    "047",
    "051",
    "053",
    "054",
    "065",
    "071",
    "072",
    "073",
    "074",
    "114",
    "115",
    "116",
    "122",
    "125",
    "131",
    "132",
    "134",
    "143",
    "145",
    "152",
    "155",
    "156",
    "162",
    "165",
    "172",
    "174",
    "205",
    "212",
    "223",
    "225",
    "226",
    "243",
    "244",
    "245",
    "246",
    "251",
    "252",
    "255",
    "261",
    "263",
    "265",
    "266",
    "271",
    "274",
    "306",
    "311",
    "315",
    "325",
    "331",
    "332",
    "343",
    "346",
    "351",
    "356",
    "364",
    "365",
    "371",
    "411",
    "412",
    "413",
    "423",
    "431",
    "432",
    "445",
    "446",
    "452",
    "454",
    "455",
    "462",
    "464",
    "465",
    "466",
    "503",
    "506",
    "516",
    "523",
    "526",
    "532",
    "546",
    "565",
    "606",
    "612",
    "624",
    "627",
    "631",
    "632",
    "654",
    "662",
    "664",
    "703",
    "712",
    "723",
    "731",
    "732",
    "734",
    "743",
    "754",
};

// List sizes, not counts of filled entries: slots that build_tables does not fill stay empty
// strings. In the CTCSS list 0 to 50 are filled, in the DCS list 1 to 104, and the highest tone
// code filled is 4096 + 63 = 4159.
constexpr int ctcss_entries = 100;
constexpr int dcs_entries = 113;
constexpr int tone_entries = 8101;
constexpr int caption_entries = 11;

struct Tables
{
    QStringList ctcss = QStringList(ctcss_entries);
    QStringList dcs = QStringList(dcs_entries);
    QStringList tones = QStringList(tone_entries);
    QStringList captions = QStringList(caption_entries);
};

// These must match the lengths of the arrays above, because the loops in build_tables index them
// without any other check.
constexpr int ctcss_tone_count = 50;
constexpr int dcs_code_count = 104;

Tables build_tables()
{
    Tables t;
    t.ctcss[0] = QStringLiteral("Search");
    for (int i = 0; i < ctcss_tone_count; ++i)
        t.ctcss[i + 1] = QString::fromLatin1(ctcss_tones[i]);
    for (int i = 0; i < dcs_code_count; ++i)
        t.dcs[i + 1] = QString::fromLatin1(dcs_codes[i]);
    // The scanner's tone codes: tones from 64, DCS codes from 128, RAN values from 4096.
    for (int i = 1; i <= ctcss_tone_count; ++i)
        t.tones[63 + i] = t.ctcss.at(i);
    // Tone code 128 is "023", the first DCS entry, and 231 is "754", the last. The lists count
    // from 1 here, hence the offset 127.
    for (int i = 1; i <= dcs_code_count; ++i)
        t.tones[127 + i] = t.dcs.at(i);
    for (int i = 0; i <= 63; ++i)
        t.tones[4096 + i] = QStringLiteral("RAN ") + QString::number(i);
    // This family has one page caption only.
    t.captions[0] = QStringLiteral("Frequencies");
    return t;
}

// Fixed data, built on first use.
const Tables &tables()
{
    static const Tables fixed = build_tables();
    return fixed;
}

struct SystemType
{
    const char *prefix;
    // The cut code must equal the whole prefix. With 3 compared, "MOT" also matches longer codes
    // that start with it; "X2" with 4 compared matches only the code "X2" itself.
    int compared; // characters of the code compared with the prefix
    const char *name;
};

const SystemType system_types[] = {
    {"CNV", 3, "Conventional"},
    {"MOT", 3, "Motorola"},
    {"EDC", 3, "Edacs"},
    {"EDS", 3, "Edacs - Sct"},
    {"P25S", 4, "P25 Standard"},
    {"P25F", 4, "P25 One Freq Trunk"},
    {"X2", 4, "P25 X2 TDMA"},
    {"TRBO", 4, "Mototrbo"},
    {"NXDN", 4, "NXDN"},
    {"NOFT", 4, "NXDN One Freq Trunk"},
    {"M81S", 4, "Mot. Type1"},
    {"M82S", 4, "Mot. Type2 - 800"},
    {"M82C", 4, "Mot. Type2 - 800 Custom"},
    {"M81P", 4, "Mot. Type1 S"},
    {"M82P", 4, "Mot. Type2 S - 800"},
    {"M92", 3, "Mot. Type2 - 900"},
    {"MV2", 3, "Mot. Type2 - VHF"},
    {"MU2", 3, "Mot. Type2 - UHF"},
    {"EDN", 3, "Edacs - Narrow"},
    {"EDW", 3, "Edacs - Wide"},
    {"LTR", 3, "LTR"},
    {"DMR", 3, "DMR One Frequency Trunk"},
    {"MP25", 4, "Mot. Apco25"},
};

struct StepCode
{
    double khz;
    const char *code;
};

const StepCode step_codes[] = {
    {5, "0"},
    {6.25, "1"},
    {10, "2"},
    {12.5, "3"},
    {15, "4"},
    {18.75, "5"},
    {20, "6"},
    {25, "7"},
    {30, "8"},
    {31.25, "9"},
    {35, "10"},
    {37.5, "11"},
    {40, "12"},
    {43.75, "13"},
    {50, "14"},
};

} // namespace

const QStringList &ctcss_list()
{
    return tables().ctcss;
}

int ctcss_count()
{
    return ctcss_tone_count;
}

const QStringList &dcs_list()
{
    return tables().dcs;
}

const QStringList &tone_names()
{
    return tables().tones;
}

QString tone_name(int code)
{
    const QStringList &names = tone_names();
    // Codes in the gaps between the tone ranges are inside the list and give its empty entries;
    // codes outside the list give an empty text too.
    return code >= 0 && code < names.size() ? names.at(code) : QString();
}

const QStringList &tab_captions()
{
    return tables().captions;
}

QString system_type_name(const QString &code)
{
    for (const SystemType &type : system_types) {
        if (code.left(type.compared) == QLatin1String(type.prefix))
            return QString::fromLatin1(type.name);
    }
    return QStringLiteral("---");
}

// The range a code falls in decides its form, and the offset in that range is the value shown:
// 4100 gives "4", 8200 gives "RAN=8". Codes outside the ranges and the two area codes read as
// "Search".
QString nxdn_code_text(int code)
{
    if (code >= 4096 && code <= 4999)
        return QString::number(code - 4096);
    if (code >= 8192 && code <= 8299)
        return QStringLiteral("RAN=") + QString::number(code - 8192);
    if (code == 12288)
        return QStringLiteral("Area=0");
    if (code == 12289)
        return QStringLiteral("Area=1");
    return QStringLiteral("Search");
}

QString get_step_code(const QString &step)
{
    // Only a point separates decimals here, so "12,5" reads as 12.
    const double khz = leading_number(step);
    // Exact comparison works because every step in the table is a multiple of a quarter, which a
    // double holds without rounding. A step between entries, such as 7.5, is not rounded to a
    // neighbour but gives "-1".
    for (const StepCode &entry : step_codes) {
        if (khz == entry.khz)
            return QString::fromLatin1(entry.code);
    }
    return QStringLiteral("-1");
}

// The id packs 4 bits of agency, 4 of fleet and 3 of subfleet. For 1234 that is 1152 / 128 = 9, 80
// / 8 = 10 and 2, giving "09-102". Ids out of range are held at the lowest or highest text.
QString format_afs_id(int id)
{
    if (id <= 0)
        return QStringLiteral("00-000");
    if (id >= 2047)
        return QStringLiteral("15-157");
    const int agency = (id & 0x780) / 128;
    const int fleet = (id & 0x78) / 8;
    const int subfleet = id & 7;
    return QStringLiteral("%1-%2%3")
        .arg(agency, 2, 10, QLatin1Char('0'))
        .arg(fleet, 2, 10, QLatin1Char('0'))
        .arg(subfleet);
}

QString afs_to_decimal(QString &id)
{
    // The parts are read at fixed positions, so a short id first gets zeros in front: "9-102"
    // becomes "09-102". This changes the caller's text as well. The character at position 2 is
    // skipped, whatever it is.
    if (id.size() >= 3 && id.size() <= 5)
        id.prepend(QString(6 - id.size(), QLatin1Char('0')));
    const double agency = std::clamp(leading_number(id.mid(0, 2)), 0.0, 15.0);
    const double fleet = std::clamp(leading_number(id.mid(3, 2)), 0.0, 15.0);
    const double subfleet = std::clamp(leading_number(id.mid(5, 1)), 0.0, 7.0);
    // Reverses format_afs_id: "09-102" gives 9 * 128 + 10 * 8 + 2 = 1234. The clamps above keep
    // the result within 0 to 2047, and it is padded to four digits, so 9 becomes "0009".
    const qint64 value = qRound64(agency * 128 + fleet * 8 + subfleet);
    return QStringLiteral("%1").arg(value, 4, 10, QLatin1Char('0'));
}

} // namespace core
