#include "model/records.h"

#include "core/fields.h"
#include "core/text_filters.h"

#include <algorithm>

namespace model {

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
    if (type_text == QLatin1String("DMR"))
        return 8;
    return int(system_type_texts().indexOf(type_text));
}

QString default_system_line(const QString &type_text, int system)
{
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
    return QStringLiteral("QGL,type,1111111111");
}

QString default_abp_line()
{
    return QStringLiteral("ABP,type,");
}

QString default_site_line(const QString &gps, bool rebanded)
{
    if (rebanded) {
        return QStringLiteral("SIF,type,Rebanded Site,.,0,0,AUTO,0,1,rsv,rsv,None,") + gps
            + QStringLiteral(",rsv,Custom,Wide(standard),400,");
    }
    return QStringLiteral("SIF,type,Site,.,0,0,AUTO,0,1,rsv,rsv,None,") + gps
        + QStringLiteral(",rsv,800/900 Standard,Wide(standard),400,");
}

QString default_band_plan_line()
{
    return QStringLiteral("MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,"
                          ",,,,,,,,,,,,,,,,");
}

QStringList p25_band_plan(const QString &band_plan_line)
{
    using namespace band_plan_field;
    // Every field after the Motorola rows: a record with more than the scanner's 32 keeps them
    // all, for the upload to tell rather than cut.
    qsizetype start = 0;
    for (int i = 0; i < p25_plan && start >= 0; ++i) {
        start = band_plan_line.indexOf(QLatin1Char(','), start);
        if (start >= 0)
            ++start;
    }
    if (start < 0)
        return {};
    QStringList fields = band_plan_line.sliced(start).split(QLatin1Char(','));
    if (std::all_of(fields.begin(), fields.end(), [](const QString &f) { return f.isEmpty(); }))
        return {};
    while (fields.size() < p25_fields)
        fields << QString();
    return fields;
}

QString with_p25_band_plan(const QString &band_plan_line, const QStringList &p25_plan)
{
    QStringList fields = core::first_fields(band_plan_line, band_plan_field::p25_plan);
    while (fields.size() < band_plan_field::p25_plan)
        fields << QString();
    fields.last().clear(); // field 26 stays empty: the Motorola rows end with a comma
    return (fields + p25_plan).join(QLatin1Char(','));
}

QString default_group_line(int group, const QString &gps)
{
    return QStringLiteral("GIN,type,Group: ") + QString::number(group) + QStringLiteral(",.,0,")
        + gps;
}

bool flag_is_set(const QString &field)
{
    return field == QLatin1String("True") || field == QLatin1String("1");
}

QString motorola_end_code(const QString &field)
{
    if (field == QLatin1String("1"))
        return QStringLiteral("Analog");
    if (field == QLatin1String("2"))
        return QStringLiteral("Analog and Digital");
    return field;
}

QString custom_fleet_map(const QString &field)
{
    return field.size() == 8 ? field : QStringLiteral("00000000");
}

bool group_quick_key_enabled(const QString &quick_group_line, int key)
{
    if (key < 0 || key > 9)
        return false;
    // Character 1 is key 1, ..., character 9 key 9, character 10 key 0.
    const int position = key == 0 ? 9 : key - 1;
    const QString status = core::field_of(quick_group_line, 2);
    return position < status.size() && status.at(position) == QLatin1Char('1');
}

int quick_key_value(const QString &field)
{
    bool ok = false;
    const int value = core::trim_blanks(field).toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

QString upgrade_system_line(const QString &line)
{
    QString upgraded = line;
    if (upgraded.endsWith(QLatin1String(",400,0")) || upgraded.endsWith(QLatin1String(",400,1")))
        upgraded.chop(2);
    upgraded.replace(QLatin1String("SIN,DMR,"), QLatin1String("SIN,DMR One Freq Trunk,"));
    return upgraded;
}

const std::vector<NewSystemKind> &new_system_kinds()
{
    const auto kind = [](const char *caption, const char *type, NewSite site) {
        return NewSystemKind {QString::fromLatin1(caption), QString::fromLatin1(type), site};
    };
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
    nodes.push_back({make_key(KeyKind::BandPlan, system, 1), parent, default_band_plan_line()});
    nodes.push_back({make_key(KeyKind::Abp, system), parent, default_abp_line()});
    return nodes;
}

} // namespace model
