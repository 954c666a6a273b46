/*
 * Builds, reads and rewrites the comma-separated text lines that serve as records, in which a
 * field is known only by its position. The default lines are literals whose commas must agree with
 * the field numbers in the header, and new_system_nodes joins them with keys into the starting
 * nodes of a system. The band-plan functions take the P25 part out of a line, put it back and
 * check it for the scanner. The small readers turn odd or missing field texts into a fixed
 * fallback instead of failing. The tables are built on first use and stay unchanged, so references
 * and pointers into them remain valid.
 */
#include "model/records.h"

#include "core/fields.h"
#include "core/number_kinds.h"
#include "core/text_filters.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace model {

namespace {

// The value of a text of hexadecimal digits only (either case, no sign, prefix or blank); none
// for any other text. A value past 64 bits counts as past every limit.
std::optional<quint64> hexadecimal_value(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        // One more digit multiplies by 16, which would overflow from here on. The largest 64-bit
        // value is returned instead of a wrapped one, which might land inside the limits;
        // p25_plan_form refuses it as too high.
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            return std::numeric_limits<quint64>::max();
        value = value * 16 + quint64(digit);
    }
    return value;
}

} // namespace

const std::vector<RecordType> &record_types()
{
    static const std::vector<RecordType> types = {
        {KeyKind::System, "SIN", 23},
        {KeyKind::Trunk, "TRN", 27},
        {KeyKind::QuickGroup, "QGL", 3},
        {KeyKind::Abp, "ABP", 3},
        {KeyKind::Site, "SIF", 21},
        {KeyKind::BandPlan, "MCP", 27},
        {KeyKind::SiteFrequency, "TFQ", 10},
        {KeyKind::Group, "GIN", 9},
        {KeyKind::Channel, "FRQ", 18},
        {KeyKind::Talkgroup, "TID", 14},
    };
    return types;
}

QString record_tag(const QString &line)
{
    return core::field_of(line, 0).left(3);
}

const QStringList &system_type_texts()
{
    // The order is the code: Conventional is 0, Motorola 1, NXDN One Freq Trunk 10. Inserting or
    // moving a text changes the codes of those after it.
    static const QStringList texts = {
        QStringLiteral("Conventional"),
        QStringLiteral("Motorola"),
        QStringLiteral("Edacs Narrow/Wide"),
        QStringLiteral("Edacs Scat"),
        QStringLiteral("LTR"),
        QStringLiteral("P25 Standard"),
        QStringLiteral("P25 One Freq Trunk"),
        QStringLiteral("Mototrbo"),
        QStringLiteral("DMR One Freq Trunk"),
        QStringLiteral("NXDN"),
        QStringLiteral("NXDN One Freq Trunk"),
    };
    return texts;
}

int system_type_code(const QString &type_text)
{
    // 8 is the position of "DMR One Freq Trunk" in system_type_texts() and must follow it if that
    // list changes.
    if (type_text == QLatin1String("DMR"))
        return 8;
    return int(system_type_texts().indexOf(type_text));
}

QString default_system_line(const QString &type_text, int system)
{
    // Gives 23 fields, 0 to 22, the last being the P25 wait of 400. The type text is put in as it
    // is, so it must hold no comma.
    return QStringLiteral("SIN,") + type_text + QStringLiteral(",New System: ")
        + QString::number(system) + QStringLiteral(",.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400");
}

QString default_trunk_line()
{
    return QStringLiteral("TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,"
                          "1,2,3,4,5,6,7,8,9,10,False,Off,On,,0");
}

QString default_quick_group_line()
{
    // Field 2 holds one character per group quick key, so ten ones enable all ten keys.
    return QStringLiteral("QGL,type,1111111111");
}

QString default_abp_line()
{
    return QStringLiteral("ABP,type,");
}

QString default_site_line(const QString &gps, bool rebanded)
{
    // The two forms differ in the site name and in field 17, the band plan. In both, `gps` has to
    // supply exactly fields 12 to 15, without a comma at either end, or every field after it
    // shifts.
    if (rebanded) {
        return QStringLiteral("SIF,type,Rebanded Site,.,0,0,AUTO,0,1,rsv,rsv,None,") + gps
            + QStringLiteral(",rsv,Custom,Wide(standard),400,");
    }
    return QStringLiteral("SIF,type,Site,.,0,0,AUTO,0,1,rsv,rsv,None,") + gps
        + QStringLiteral(",rsv,800/900 Standard,Wide(standard),400,");
}

QString default_band_plan_line()
{
    // The first two Motorola rows are filled and the others are empty. p25_band_plan finds no P25
    // plan in this line.
    return QStringLiteral("MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,"
                          ",,,,,,,,,,,,,,,,");
}

QStringList p25_band_plan(const QString &band_plan_line)
{
    using namespace band_plan_field;
    // Every field after the Motorola rows: a record with more than the scanner's 32 keeps them
    // all, for the upload to tell rather than cut.
    qsizetype start = 0;
    // Each pass steps over one comma, so after 27 of them `start` is the first character of field
    // 27. A line with fewer commas leaves it at -1, which means there is no plan.
    for (int i = 0; i < p25_plan && start >= 0; ++i) {
        start = band_plan_line.indexOf(QLatin1Char(','), start);
        if (start >= 0)
            ++start;
    }
    if (start < 0)
        return {};
    QStringList fields = band_plan_line.sliced(start).split(QLatin1Char(','));
    // A line that carries only the commas of a plan counts as having none.
    if (std::all_of(fields.begin(), fields.end(), [](const QString &f) { return f.isEmpty(); }))
        return {};
    // A short plan is filled up with empty texts, which p25_plan_form refuses: there only 0 stands
    // for a pair without data.
    while (fields.size() < p25_fields)
        fields << QString();
    return fields;
}

QString with_p25_band_plan(const QString &band_plan_line, const QStringList &p25_plan)
{
    QStringList fields = core::first_fields(band_plan_line, band_plan_field::p25_plan);
    // A short line is padded to 27 fields first; otherwise the plan would land among the Motorola
    // rows instead of starting at field 27.
    while (fields.size() < band_plan_field::p25_plan)
        fields << QString();
    fields.last().clear(); // field 26 stays empty: the Motorola rows end with a comma
    return (fields + p25_plan).join(QLatin1Char(','));
}

P25PlanForm p25_plan_form(const QStringList &p25_plan)
{
    P25PlanForm result;
    // Sixteen pairs of base frequency and spacing, in the scanner's own hexadecimal units: the
    // base in 5 Hz (25 to 1300 MHz), the spacing in 125 Hz (0.125 to 128 kHz); 0 for a pair
    // without data.
    constexpr qsizetype values = 32;
    struct Limits
    {
        const char *what;
        quint64 low, high;
        const char *low_text, *high_text, *span;
    };
    // The texts are what the user reads in a refusal and must be changed together with the
    // numbers. 4C4B40 is 5,000,000 units of 5 Hz, or 25 MHz; 400 is 1024 units of 125 Hz, or 128
    // kHz.
    static const Limits base {
        "the base frequency", 0x4C4B40, 0xF7F4900, "4C4B40", "F7F4900", "25 to 1300 MHz"};
    static const Limits spacing {"the spacing", 0x1, 0x400, "1", "400", "0.125 to 128 kHz"};
    // An overlong plan is refused as a whole, without looking at its single values.
    if (p25_plan.size() > values) {
        result.refusals << QStringLiteral("The plan holds %1 values; the scanner takes %2.")
                               .arg(p25_plan.size())
                               .arg(values);
        return result;
    }
    // Each value goes out in the scanner's own form: upper case, without leading zeros (so at
    // most seven digits within the limits), whatever case or zeros the record holds.
    // Every bad pair is named, each once.
    QStringList refusals;
    QStringList out;
    for (qsizetype i = 0; i < p25_plan.size(); ++i) {
        // Blanks around a value are no part of it, as around a talkgroup ID.
        const QString value = core::trim_blanks(p25_plan.at(i));
        const Limits &limits = i % 2 == 0 ? base : spacing;
        const std::optional<quint64> number = hexadecimal_value(value);
        // Zero lies below both lower limits but is let through here; whether its partner is zero
        // too is checked in the second loop.
        if (!number || (*number != 0 && (*number < limits.low || *number > limits.high))) {
            refusals << core::number_fault_message(
                QLatin1String(limits.what) + QStringLiteral(" of pair %1").arg(i / 2 + 1), value,
                core::NumberFault::NotListed,
                {QLatin1String(limits.low_text), QLatin1String(limits.high_text),
                    QStringLiteral(" in hexadecimal, ") + QLatin1String(limits.span)
                        + QStringLiteral("; 0 for a pair without data")});
            // The empty text keeps `out` in step with `p25_plan`, so pair numbers stay right, and
            // marks the value as bad, since an accepted one is never empty.
            out << QString();
            continue;
        }
        // Rewriting from the number turns "04c4b40" into "4C4B40" and "000" into "0", so the pair
        // check can compare with "0" alone.
        out << QString::number(*number, 16).toUpper();
    }
    // A pair holds both a base and a spacing, or neither.
    for (qsizetype i = 0; i + 1 < out.size(); i += 2) {
        if (out.at(i).isEmpty() || out.at(i + 1).isEmpty())
            continue; // named above
        // True when exactly one of the two is zero: "4C4B40" with "0" is refused, "0" with "0" is
        // not.
        if ((out.at(i) == QLatin1String("0")) != (out.at(i + 1) == QLatin1String("0"))) {
            const bool no_base = out.at(i) == QLatin1String("0");
            refusals << QStringLiteral("Pair %1 %2 has %3 but no %4: give both, or 0 for "
                                       "both in a pair without data.")
                            .arg(i / 2 + 1)
                            .arg(core::quoted_for_message(
                                     p25_plan.at(i) + QLatin1Char(',') + p25_plan.at(i + 1)),
                                no_base ? QStringLiteral("a spacing")
                                        : QStringLiteral("a base frequency"),
                                no_base ? QStringLiteral("base frequency")
                                        : QStringLiteral("spacing"));
        }
    }
    // An empty plan also gives empty `values`, but without refusals, so `refusals` is what tells a
    // refused plan from an empty one.
    if (refusals.isEmpty())
        result.values = out.join(QLatin1Char(','));
    result.refusals = refusals;
    return result;
}

QString default_group_line(int group, const QString &gps)
{
    return QStringLiteral("GIN,type,Group: ") + QString::number(group) + QStringLiteral(",.,0,")
        + gps;
}

bool flag_is_set(const QString &field)
{
    // The comparison is exact: "true" in lower case, a blank or an empty field reads as not set.
    return field == QLatin1String("True") || field == QLatin1String("1");
}

QString motorola_end_code(const QString &field)
{
    // Only "1" and "2" are translated; every other text, an empty one included, comes back
    // unchanged.
    if (field == QLatin1String("1"))
        return QStringLiteral("Analog");
    if (field == QLatin1String("2"))
        return QStringLiteral("Analog and Digital");
    return field;
}

QString custom_fleet_map(const QString &field)
{
    // Only the length is checked, not which characters the eight are.
    return field.size() == 8 ? field : QStringLiteral("00000000");
}

bool group_quick_key_enabled(const QString &quick_group_line, int key)
{
    if (key < 0 || key > 9)
        return false;
    // Character 1 is key 1, ..., character 9 key 9, character 10 key 0.
    const int position = key == 0 ? 9 : key - 1;
    // A status text shorter than ten characters reads as disabled for the keys it does not reach.
    // Key 3 looks at position 2, key 0 at position 9.
    const QString status = core::field_of(quick_group_line, 2);
    return position < status.size() && status.at(position) == QLatin1Char('1');
}

int quick_key_value(const QString &field)
{
    bool ok = false;
    // `ok` is false for a number too large for an int as well as for text, so both give -1, as a
    // negative number does.
    const int value = core::trim_blanks(field).toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

QString upgrade_system_line(const QString &line)
{
    // Cuts one extra flag behind the last field: "...,400,1" becomes "...,400". A line already in
    // the current form is left as it is, so a second run changes nothing.
    QString upgraded = line;
    if (upgraded.endsWith(QLatin1String(",400,0")) || upgraded.endsWith(QLatin1String(",400,1")))
        upgraded.chop(2);
    // The comma behind DMR keeps "SIN,DMR One Freq Trunk," from matching.
    upgraded.replace(QLatin1String("SIN,DMR,"), QLatin1String("SIN,DMR One Freq Trunk,"));
    return upgraded;
}

const std::vector<NewSystemKind> &new_system_kinds()
{
    const auto kind = [](const char *caption, const char *type, NewSite site) {
        return NewSystemKind {QString::fromLatin1(caption), QString::fromLatin1(type), site};
    };
    // The caption is the key find_new_system_kind compares exactly, so a menu text must match it
    // letter for letter. Each type text has to be one of system_type_texts(), or the new system
    // has no type code.
    static const std::vector<NewSystemKind> kinds = {
        kind("New Conventional System", "Conventional", NewSite::None),
        kind("New Trunk System", "Motorola", NewSite::Standard),
        kind("New Rebanded Trunk System", "Motorola", NewSite::Rebanded),
        kind("New Motorola Trunk System", "Motorola", NewSite::Standard),
        kind("New Edacs Trunk System", "Edacs Narrow/Wide", NewSite::Standard),
        kind("New LT Trunk System", "LTR", NewSite::Standard),
        kind("New P25 Trunk System", "P25 Standard", NewSite::Standard),
        kind("New MotoTRBO System", "Mototrbo", NewSite::Standard),
        kind("New DMR System", "Mototrbo", NewSite::Standard),
        kind("New DMR One Frequency System", "DMR One Freq Trunk", NewSite::Standard),
        kind("New NXDN System", "NXDN", NewSite::Standard),
        kind("New NXDN One Frequency System", "NXDN One Freq Trunk", NewSite::Standard),
    };
    return kinds;
}

const NewSystemKind *find_new_system_kind(const QString &caption)
{
    for (const NewSystemKind &kind : new_system_kinds()) {
        if (kind.caption == caption)
            return &kind;
    }
    return nullptr;
}

std::vector<NodeLine> new_system_nodes(const NewSystemKind &kind, int system, const QString &gps)
{
    // The system node comes first because every other node names it as parent. A conventional
    // system gets six nodes, any other kind seven, and each takes up room in the tree.
    const QString parent = system_key(system);
    std::vector<NodeLine> nodes = {
        {parent, QString(), default_system_line(kind.type_text, system)},
        {group_key(system, 0), parent, default_group_line(0, gps)},
        {make_key(KeyKind::Trunk, system), parent, default_trunk_line()},
        {make_key(KeyKind::QuickGroup, system), parent, default_quick_group_line()},
    };
    if (kind.site != NewSite::None)
        nodes.push_back(
            {site_key(system, 1), parent, default_site_line(gps, kind.site == NewSite::Rebanded)});
    // The band plan is keyed to site 1 and is added even for a conventional system, which gets no
    // site node.
    nodes.push_back({make_key(KeyKind::BandPlan, system, 1), parent, default_band_plan_line()});
    nodes.push_back({make_key(KeyKind::Abp, system), parent, default_abp_line()});
    return nodes;
}

} // namespace model
