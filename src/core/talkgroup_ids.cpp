#include "core/talkgroup_ids.h"

#include "core/number_kinds.h"
#include "core/text_filters.h"

#include <QStringList>
#include <algorithm>

namespace core {

namespace {

// The types whose talkgroups are 16-bit numbers.
bool sixteen_bit_talkgroups(const QString &system_type)
{
    return system_type == QLatin1String("Motorola") || system_type == QLatin1String("P25 Standard")
        || system_type == QLatin1String("P25 One Freq Trunk");
}

constexpr qint64 lowest_talkgroup = 1;
constexpr qint64 highest_talkgroup = 65535;

} // namespace

QString talkgroup_id_field(const QString &id)
{
    const QString field = trim_blanks(id);
    static const QStringList zero_forms = {QStringLiteral("i"), QStringLiteral("i0"),
        QStringLiteral("i00"), QStringLiteral("i000"), QStringLiteral("i0000"),
        QStringLiteral("i000000")};
    if (zero_forms.contains(field))
        return QStringLiteral("i00000");
    if (field == QLatin1String("700000"))
        return QStringLiteral("i0");
    return field;
}

QString talkgroup_refusal(const QString &id, const QString &system_type)
{
    const QString field = talkgroup_id_field(id);
    if (field.isEmpty() || !sixteen_bit_talkgroups(system_type)
        || !std::all_of(field.begin(), field.end(),
            [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return {};
    return number_fault_message(QStringLiteral("the talkgroup"), field,
        read_whole_number(field, lowest_talkgroup, highest_talkgroup).fault,
        whole_number_limits(lowest_talkgroup, highest_talkgroup));
}

} // namespace core
