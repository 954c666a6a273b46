#include "core/talkgroup_ids.h"

#include "core/number_kinds.h"
#include "core/text_filters.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace core {

namespace {

enum class IdForm {
    Number, // a number within the type's limits, at most as many digits as the highest one
    AgencyFleetSubfleet, // EDACS "AA-FFS"
    AreaHomeUser, // LTR "AHHUUU" or "A-HH-UUU"
};

// The one rule for the talkgroup IDs of a system type.
struct IdRule
{
    QStringList types;
    IdForm form;
    qint64 low, high; // of IdForm::Number and of the EDACS decimal IDs
    const char *forms; // the forms, as the refusal names them
};

const std::vector<IdRule> &id_rules()
{
    static const std::vector<IdRule> rules = {
        {{QStringLiteral("Motorola"), QStringLiteral("P25 Standard"),
             QStringLiteral("P25 One Freq Trunk"), QStringLiteral("NXDN"),
             QStringLiteral("NXDN One Freq Trunk")},
            IdForm::Number, 1, 65535, "1 to 65535"},
        {{QStringLiteral("Mototrbo"), QStringLiteral("DMR One Freq Trunk"), QStringLiteral("DMR")},
            IdForm::Number, 1, 16776415, "1 to 16776415"},
        {{QStringLiteral("Edacs Narrow/Wide"), QStringLiteral("Edacs Scat")},
            IdForm::AgencyFleetSubfleet, 0, 2047, "0 to 2047, or AA-FFS from 00-000 to 15-157"},
        {{QStringLiteral("LTR")}, IdForm::AreaHomeUser, 0, 0,
            "AHHUUU or A-HH-UUU: area 0 or 1, home repeater 01 to 20, user 000 to 254"},
    };
    return rules;
}

constexpr qint64 highest_unit = 16777215;

bool all_digits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// The value of a text of 1..digits decimal digits; none for any other text.
std::optional<qint64> digits_value(QStringView text, qsizetype digits)
{
    if (!all_digits(text) || text.size() > digits)
        return std::nullopt;
    return text.toLongLong();
}

qsizetype digit_count(qint64 value)
{
    return QString::number(value).size();
}

// Agency 00..15, fleet 00..15, subfleet 0..7, written "AA-FFS".
bool is_agency_fleet_subfleet(QStringView id)
{
    if (id.size() != 6 || id[2] != QLatin1Char('-'))
        return false;
    const auto agency = digits_value(id.first(2), 2);
    const auto fleet = digits_value(id.sliced(3, 2), 2);
    const auto subfleet = digits_value(id.sliced(5), 1);
    return agency && fleet && subfleet && *agency <= 15 && *fleet <= 15 && *subfleet <= 7;
}

// Area 0..1, home repeater 1..20, user 0..254: "AHHUUU" (the leading zeros may be left out, as
// the scanner gives them) or "A-HH-UUU".
bool is_area_home_user(QStringView id)
{
    QString digits;
    if (id.size() == 8 && id[1] == QLatin1Char('-') && id[4] == QLatin1Char('-'))
        digits = id.first(1) + id.sliced(2, 2) + id.sliced(5);
    else if (id.size() <= 6)
        digits = id.toString().rightJustified(6, QLatin1Char('0'));
    if (!all_digits(digits) || digits.size() != 6)
        return false;
    const qint64 area = digits.first(1).toLongLong();
    const qint64 home = digits.sliced(1, 2).toLongLong();
    const qint64 user = digits.sliced(3).toLongLong();
    return area <= 1 && home >= 1 && home <= 20 && user <= 254;
}

const IdRule *rule_of(const QString &system_type)
{
    for (const IdRule &rule : id_rules()) {
        if (rule.types.contains(system_type))
            return &rule;
    }
    return nullptr;
}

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
    const IdRule *rule = rule_of(system_type);
    if (field.isEmpty() || !rule)
        return {};
    const QString what = QStringLiteral("the talkgroup");
    // An I-call names a unit: its number follows the "i".
    if (field.startsWith(QLatin1Char('i')) && all_digits(QStringView(field).sliced(1))) {
        const QStringView unit = QStringView(field).sliced(1);
        if (read_whole_number(unit, 0, highest_unit).fault != NumberFault::None)
            return number_fault_message(what, field, NumberFault::TooHigh,
                {QStringLiteral("i0"), QStringLiteral("i") + QString::number(highest_unit), {}});
        if (unit.size() <= digit_count(highest_unit))
            return {};
    }
    const bool in_form = rule->form == IdForm::AreaHomeUser
        ? is_area_home_user(field)
        : rule->form == IdForm::AgencyFleetSubfleet && is_agency_fleet_subfleet(field);
    if (in_form)
        return {};
    // A number outside the limits is told by them; within them, it has no more digits than the
    // highest number (a zero-padded EDACS "0001" goes out, twenty digits do not).
    if (rule->form != IdForm::AreaHomeUser && all_digits(field)) {
        const NumberFault fault = read_whole_number(field, rule->low, rule->high).fault;
        if (fault != NumberFault::None)
            return number_fault_message(
                what, field, fault, whole_number_limits(rule->low, rule->high));
        if (field.size() <= digit_count(rule->high))
            return {};
    }
    return QStringLiteral("The talkgroup ") + quoted_for_message(field)
        + QStringLiteral(" is not one the scanner takes in a system of the type \"") + system_type
        + QStringLiteral("\" (") + QLatin1String(rule->forms)
        + QStringLiteral("; or an I-call i0 to i%1).").arg(highest_unit);
}

} // namespace core
