#include "scanner/config/send_check.h"

#include "core/frequency.h"
#include "core/number_kinds.h"
#include "scanner/config/config_values.h"
#include "scanner/config/decimal_digits.h"
#include "scanner/config/input_rules.h"
#include "scanner/config/sent_boxes.h"
#include "scanner/config/settings_codecs.h"
#include "scanner/config/settings_fields.h"

#include <QRegularExpression>

namespace scanner::config {

using namespace records;

namespace {

// How many refused values the message names one by one.
constexpr int named_values = 10;

// The highest number tag the scanner takes.
constexpr int highest_number_tag = 999;

const QString frequency_reason =
    QStringLiteral("which is no frequency the scanner takes (0.0001 to 9999.9999 MHz)");

// A plain decimal number: digits with at most one decimal sign, a minus in front. "", "." and "-"
// are such a number of no value, as the boxes' input rules let the user type them.
bool plain_number(const QString &text, bool comma_too)
{
    static const QRegularExpression point(QStringLiteral("^-?\\d*\\.?\\d*$"));
    static const QRegularExpression point_or_comma(QStringLiteral("^-?\\d*[.,]?\\d*$"));
    return (comma_too ? point_or_comma : point).match(text).hasMatch();
}

// A frequency box: empty, of no value (the range or slot is then not sent, as the scanner shows an
// unused one), or a frequency the eight wire digits carry.
QString frequency_fault(const QString &text)
{
    if (!plain_number(text, true))
        return frequency_reason;
    QString point = text;
    point.replace(QLatin1Char(','), QLatin1Char('.'));
    if (leading_decimal(point).zero() || !settings_frequency(text).isEmpty())
        return {};
    return frequency_reason;
}

// A custom search's limit: as a frequency box, and within what the scanner searches, as the
// eight digits the send makes of it give it.
QString search_limit_fault(const QString &text)
{
    const core::NumberLimits limits = core::frequency_limits();
    const QString reason = QStringLiteral("which is no frequency the scanner takes (%1 to %2%3)")
                               .arg(limits.low, limits.high, limits.unit);
    if (!plain_number(text, true))
        return reason;
    QString point = text;
    point.replace(QLatin1Char(','), QLatin1Char('.'));
    if (leading_decimal(point).zero())
        return {};
    const QString mhz = settings_frequency(text);
    return !mhz.isEmpty() && core::read_frequency(mhz) ? QString() : reason;
}

QString tone_fault(const QString &text)
{
    return plain_number(text, false) ? QString() : QStringLiteral("which is no number of Hz");
}

// A box the send turns into another text: refused when it holds a character its input rule does
// not take, for then the change is no tidying of a value the box allows.
QString changed_text_fault(const QString &box, const QString &text, const QString &sent)
{
    if (sent == text)
        return {};
    const std::optional<BoxRule> rule = box_rule(box);
    QStringList refused;
    for (const QChar c : text) {
        const int code = c.unicode();
        if (code >= 32 && (!rule || key_kept(rule->key, code)))
            continue;
        const QString shown = code == '"' ? QStringLiteral("the double quote")
            : code >= 32                  ? QStringLiteral("\"%1\"").arg(c)
                                          : QStringLiteral("the control character %1").arg(code);
        if (!refused.contains(shown))
            refused.append(shown);
    }
    if (refused.isEmpty())
        return {};
    if (rule && rule->key == KeyRule::SharedDigits)
        return QStringLiteral("which is no whole number");
    return QStringLiteral("which holds what the scanner cannot take there: ")
        + refused.join(QStringLiteral(", "));
}

// Why the send cannot write a box's text as its form says; "" when it can.
QString sent_fault(SentForm form, const QString &box, const QString &text)
{
    switch (form) {
    case SentForm::Frequency:
        return frequency_fault(text);
    case SentForm::SearchLimit:
        return search_limit_fault(text);
    case SentForm::Tone:
        return tone_fault(text);
    case SentForm::Name:
        return changed_text_fault(box, text, name_for_send(text));
    case SentForm::OpeningLine:
        return changed_text_fault(box, text, opening_line_for_send(text));
    case SentForm::FipsCode:
        return changed_text_fault(box, text, fips_code_for_send(text));
    case SentForm::NumberTag: {
        if (QString fault = changed_text_fault(box, text, number_tag_for_send(text));
            !fault.isEmpty())
            return fault;
        const QString tag = number_tag_for_send(text);
        const DecimalDigits number = leading_decimal(tag);
        if (tag == QLatin1String("NONE")
            || (number.whole_number() && number.compare(highest_number_tag) <= 0
                && !number.negative))
            return {};
        return QStringLiteral("which is no number tag the scanner takes (0 to %1, or NONE)")
            .arg(highest_number_tag);
    }
    case SentForm::HoldTime: {
        // A larger number than the scanner's longest hold is sent as that; one below 0 or a
        // fraction is no hold at all.
        const DecimalDigits seconds = leading_decimal(text);
        if (!seconds.negative && seconds.whole_number())
            return {};
        return QStringLiteral("which is no hold time the scanner takes (a whole number of seconds "
                              "from 0 to %1)")
            .arg(core::longest_hold_time);
    }
    case SentForm::Count: {
        // Its box's range holds it when the box is left, and so does the send.
        const std::optional<BoxRule> rule = box_rule(box);
        const QString held = rule ? apply_leave_rule(rule->leave, text) : text;
        return leading_decimal(held).whole_number() ? QString()
                                                    : QStringLiteral("which is no whole number");
    }
    }
    return {};
}

} // namespace

std::vector<RefusedValue> refused_values(const ConfigValues &v)
{
    std::vector<RefusedValue> refused;
    for (const SentBox &entry : sent_boxes()) {
        for (const QString &box : sent_box_names(entry)) {
            const QString text = v.text(box);
            if (const QString reason = sent_fault(entry.form, box, text); !reason.isEmpty())
                refused.push_back({box, text, reason});
        }
    }
    return refused;
}

QString refused_values_message(const std::vector<RefusedValue> &refused)
{
    const auto named = [](const RefusedValue &value) {
        return QStringLiteral("%1 holds \"%2\", %3.")
            .arg(box_place(value.box), value.text, value.reason);
    };
    if (refused.size() == 1)
        return QStringLiteral("Send To Scanner sent nothing: %1 Correct it and send again.")
            .arg(named(refused.front()));
    QStringList lines;
    for (size_t k = 0; k < refused.size() && k < size_t(named_values); ++k)
        lines << QStringLiteral("- ") + named(refused[k]);
    if (refused.size() > size_t(named_values))
        lines << QStringLiteral("- and %1 more.").arg(refused.size() - size_t(named_values));
    return QStringLiteral(
               "Send To Scanner sent nothing: %1 values cannot be sent. Correct them and "
               "send again.\n")
               .arg(refused.size())
        + lines.join(QLatin1Char('\n'));
}

} // namespace scanner::config
