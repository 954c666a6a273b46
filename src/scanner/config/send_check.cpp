#include "scanner/config/send_check.h"

#include "scanner/config/config_values.h"
#include "scanner/config/input_rules.h"
#include "scanner/config/settings_codecs.h"
#include "scanner/config/settings_fields.h"

#include <QRegularExpression>

namespace scanner::config {

using namespace records;

namespace {

// How many refused values the message names one by one.
constexpr int named_values = 10;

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
    if (value_of(point) == 0 || !settings_frequency(text).isEmpty())
        return {};
    return frequency_reason;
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

} // namespace

std::vector<RefusedValue> refused_values(const ConfigValues &v)
{
    std::vector<RefusedValue> refused;
    const auto check = [&v, &refused](const QString &box, const QString &reason) {
        if (!reason.isEmpty())
            refused.push_back({box, v.text(box), reason});
    };
    const auto frequency = [&v, &check](
                               const QString &box) { check(box, frequency_fault(v.text(box))); };
    const auto changed = [&v, &check](const QString &box, const QString &sent) {
        check(box, changed_text_fault(box, v.text(box), sent));
    };

    changed(latin1("Text15"), number_tag(v.text(latin1("Text15"))));
    for (int i = 1; i <= 10; ++i) {
        frequency(array_item("Text1", i));
        frequency(array_item("Text2", i));
        changed(array_item("Text3", i), name_for_send(v.text(array_item("Text3", i))));
    }
    for (int g = 1; g <= 5; ++g) {
        const QString stem = QStringLiteral("samel") + QString::number(g);
        for (int i = 1; i <= 8; ++i) {
            const QString box = indexed(stem, i);
            changed(box, fips_code_for_send(v.text(box)));
        }
    }
    for (int k = 0; k <= 3; ++k) {
        const QString box = array_item("opentext", k);
        changed(box, opening_line_for_send(v.text(box)));
    }
    for (int i = 0; i <= 9; ++i) {
        changed(array_item("Text8", i), name_for_send(v.text(array_item("Text8", i))));
        frequency(array_item("Text9", i));
        check(array_item("Text10", i), tone_fault(v.text(array_item("Text10", i))));
        check(array_item("Text11", i), tone_fault(v.text(array_item("Text11", i))));
    }
    for (int i = 0; i <= 9; ++i) {
        frequency(array_item("bs_low", i));
        frequency(array_item("bs_high", i));
    }
    frequency(latin1("Text16"));
    return refused;
}

QString box_place(const QString &box)
{
    const qsizetype open = box.indexOf(QLatin1Char('('));
    const QString stem = open < 0 ? box : box.left(open);
    const int i = open < 0 ? 0 : box.mid(open + 1, box.size() - open - 2).toInt();
    // The boxes of a numbered row or search: the place names the number (counted from
    // `first`) and the box's caption.
    struct NumberedBox
    {
        const char *stem;
        const char *place;
        int first;
        const char *caption;
    };
    static constexpr const char *search = "Custom Search, search %1, \"%2\"";
    static constexpr const char *tone_out = "Tone Out, row %1, \"%2\"";
    static constexpr const char *screen = "Broadcast Screen, \"Custom %1:\", \"%2\"";
    static constexpr NumberedBox numbered[] = {
        {"Text1", search, 0, "Start:"},
        {"Text2", search, 0, "End:"},
        {"Text3", search, 0, "Alpha Tag (max. 16)"},
        {"Text8", tone_out, 1, "Name"},
        {"Text9", tone_out, 1, "Frequency:"},
        {"Text10", tone_out, 1, "Tone A (Hz)"},
        {"Text11", tone_out, 1, "Tone B (Hz)"},
        {"bs_low", screen, 1, "Lower Limit:"},
        {"bs_high", screen, 1, "Upper Limit:"},
    };
    for (const NumberedBox &entry : numbered) {
        if (stem == QLatin1String(entry.stem))
            return QString::fromLatin1(entry.place)
                .arg(i + entry.first)
                .arg(QLatin1String(entry.caption));
    }
    if (stem == QLatin1String("opentext"))
        return QStringLiteral("General Settings, \"Opening Message:\", line %1").arg(i + 1);
    if (stem.startsWith(QLatin1String("samel")) && stem.size() == 6) {
        const QString group = stem.mid(5);
        return i == 0
            ? QStringLiteral("Weather/Fips, \"SAME%1 name:\"").arg(group)
            : QStringLiteral("Weather/Fips, SAME group %1, FIPS code %2").arg(group).arg(i);
    }
    if (stem == QLatin1String("Text15"))
        return QStringLiteral("Close Call, \"NumberTag:\"");
    if (stem == QLatin1String("Text16"))
        return QStringLiteral("BandScope/GPS, \"Center:\"");
    return box;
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
