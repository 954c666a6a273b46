#include "core/number_text.h"

#include "core/text_filters.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace core {

namespace {

bool is_ascii_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Drops a leading "00"; then a leading "0": always when single_after_pair is set (step texts),
// else only when no pair was dropped (offset texts, which keep "0.600").
QString drop_leading_zeros(QString text, bool single_after_pair)
{
    if (text.startsWith(QLatin1String("00"))) {
        text.remove(0, 2);
        if (!single_after_pair)
            return text;
    }
    if (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    return text;
}

// Step and offset values: the caller's value becomes its filtered text, whose number is held to
// the limit when its whole part exceeds it; no number when nothing is left.
std::optional<double> filtered_number(QString &value, double limit)
{
    if (value.isEmpty())
        return std::nullopt;
    value = filter_decimal_text(value);
    if (value.isEmpty())
        return std::nullopt;
    const double number = leading_number(value);
    return std::trunc(number) > limit ? limit : number;
}

} // namespace

double leading_number(const QString &text)
{
    return leading_number_if_any(QStringView(text)).value_or(0);
}

double leading_number(QStringView text)
{
    return leading_number_if_any(text).value_or(0);
}

int leading_int(const QString &text)
{
    const double value = leading_number(text);
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp(
        value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

std::optional<double> leading_number_if_any(const QString &text)
{
    return leading_number_if_any(QStringView(text));
}

std::optional<double> leading_number_if_any(QStringView text)
{
    const NumberReading<double> number = read_leading_number(text);
    if (number)
        return number.value;
    // Beyond a double: 0, as the cells have always read it.
    return number.fault == NumberFault::NotANumber ? std::nullopt : std::optional<double>(0.0);
}

QString shortest_number_text(double value)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(QLatin1Char('e')))
        return text;
    // Exponent form: write the same 15 digits out in full.
    const double rounded = text.toDouble();
    const int exponent = int(std::floor(std::log10(std::fabs(rounded))));
    text = QString::number(rounded, 'f', std::max(0, 14 - exponent));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString zero_pad_number(QString &text, int width, int point_position)
{
    qsizetype lead = 0;
    while (lead < text.size()
        && (text.at(lead) == QLatin1Char(' ') || text.at(lead) == QLatin1Char('0')))
        ++lead;
    const QStringView digits = QStringView(text).sliced(lead);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const qsizetype missing =
        point_position - ((point < 0 ? digits.size() : point) + 1); // zeros in front
    const qsizetype length = std::max(0, width + 1);
    // Built in one string: the zeros in front, the digits, a point where there was none, and
    // zeros behind up to the width.
    QString padded;
    padded.reserve(std::max(std::max<qsizetype>(missing, 0) + digits.size() + 1, length));
    if (missing > 0)
        padded.fill(QLatin1Char('0'), missing);
    padded.append(digits);
    if (point < 0)
        padded.append(QLatin1Char('.'));
    if (padded.size() < length)
        padded.resize(length, QLatin1Char('0'));
    text = padded;
    return padded.size() > length ? padded.left(length) : padded;
}

QString format_step_text(QString &value)
{
    const std::optional<double> khz = filtered_number(value, 100);
    if (!khz)
        return QString();
    qint64 hz = qint64(std::nearbyint(leading_number(shortest_number_text(*khz * 1000))));
    if (hz % 2500 != 0 && hz % 3125 != 0)
        hz = hz < 2500 ? 2500 : hz / 5000 * 5000;
    QString text = shortest_number_text(double(hz) / 1000);
    return drop_leading_zeros(zero_pad_number(text, 6, 4), true);
}

QString check_offset_frequency(QString &value)
{
    const std::optional<double> mhz = filtered_number(value, 159);
    if (!mhz)
        return QString();
    QString text = shortest_number_text(*mhz);
    return drop_leading_zeros(zero_pad_number(text, 6, 4), false);
}

QString clamp_number_text(QString &text, int minimum, qint64 maximum, int default_value)
{
    if (text.isEmpty())
        return QString::number(default_value);
    double value = leading_number(text);
    text = shortest_number_text(value);
    if (value < minimum) {
        value = minimum;
        text = QString::number(minimum);
    }
    if (value > double(maximum))
        text = QString::number(maximum);
    return text;
}

HexNumber hex_to_number(const QString &text)
{
    HexNumber result;
    const QString upper = text.toUpper();
    if (text.isEmpty() || upper == QLatin1String("SRCH") || upper == QLatin1String("NONEERR"))
        return result;
    double sum = 0;
    for (const QChar c : text) {
        int digit;
        if (is_ascii_digit(c))
            digit = c.unicode() - '0';
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            digit = c.unicode() - 'A' + 10;
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            digit = c.unicode() - 'a' + 10;
        else
            return {HexNumber::NotHex, 0};
        sum = sum * 16 + digit;
    }
    return {HexNumber::Number, sum};
}

bool decimal_comma_in_use()
{
    return QLocale().toString(2.0 / 3.0).contains(QLatin1Char(','));
}

} // namespace core
