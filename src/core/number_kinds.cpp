/*
 * Turns text into numbers in two ways and applies each kind's own limits to the result. The strict
 * way splits the whole text into views of its digits, from which `read_decimal` builds a double
 * and `read_whole_number` an integer. The lenient way, `read_leading_number`, cuts out the number
 * a text begins with and hands it to the strict reader when its own shortcut does not apply. The
 * readers of single kinds sit on top and mostly pass a fault from below on unchanged, so a caller
 * can give it to `number_fault_message`. Nothing here keeps state between calls.
 */
#include "core/number_kinds.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace core {

namespace {

bool is_blank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
        || c == QLatin1Char('\r');
}

bool is_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool is_sign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

bool is_exponent_mark(QChar c)
{
    return c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d')
        || c == QLatin1Char('D');
}

// Gives the index of the first character at or after `i` that is no digit. A result equal to `i`
// means there was no digit, which is how `read_leading_number` tells.
qsizetype skip_digits(QStringView text, qsizetype i)
{
    while (i < text.size() && is_digit(text.at(i)))
        ++i;
    return i;
}

// Moves only the ends of the view and copies nothing, so the result, and any parts split from it,
// still point into the caller's text.
QStringView without_blanks(QStringView text)
{
    while (!text.isEmpty() && is_blank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && is_blank(text.back()))
        text.chop(1);
    return text;
}

// Splits the text (blanks already gone) into the parts of one number; none when the text is
// anything else: two points, a lone point or sign, a letter, an exponent without digits.
std::optional<DecimalParts> split_number(QStringView text, bool comma_point)
{
    DecimalParts parts;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        parts.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype whole_start = i;
    while (i < text.size() && is_digit(text[i]))
        ++i;
    parts.whole = text.mid(whole_start, i - whole_start);
    if (i < text.size()
        && (text[i] == QLatin1Char('.') || (comma_point && text[i] == QLatin1Char(',')))) {
        const qsizetype fraction_start = ++i;
        while (i < text.size() && is_digit(text[i]))
            ++i;
        parts.fraction = text.mid(fraction_start, i - fraction_start);
    }
    // One side of the point is enough: ".5" and "5." are numbers, while "." and "-" are not.
    if (parts.whole.isEmpty() && parts.fraction.isEmpty())
        return std::nullopt;
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        parts.has_exponent = true;
        // The start is taken before the sign so that the sign stays in the exponent: "2.5E-1"
        // gives "-1". The second start, after the sign, is what finds "1e" and "1e+" to be without
        // digits.
        const qsizetype exponent_start = ++i;
        if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        const qsizetype digits_start = i;
        while (i < text.size() && is_digit(text[i]))
            ++i;
        if (i == digits_start)
            return std::nullopt;
        parts.exponent = text.mid(exponent_start, i - exponent_start);
    }
    // Leftover characters refuse the whole text, so "12 5" or "12a" does not pass as 12.
    if (i != text.size())
        return std::nullopt;
    return parts;
}

QStringView without_leading_zeros(QStringView digits)
{
    while (!digits.isEmpty() && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    return digits;
}

// True for no digits at all, which lets `read_whole_number` take "12" and "12." as whole.
bool all_zeros(QStringView digits)
{
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == QLatin1Char('0'); });
}

// The value of at most 18 digits.
qint64 digits_value(QStringView digits)
{
    qint64 value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - '0');
    return value;
}

// Both limits belong to the range.
NumberReading<qint64> whole_within(qint64 value, qint64 low, qint64 high)
{
    if (value < low)
        return NumberReading<qint64>::refused(NumberFault::TooLow);
    if (value > high)
        return NumberReading<qint64>::refused(NumberFault::TooHigh);
    return {value};
}

// The steps the band plans take, in hundredths of a kHz: the scanner's step codes.
constexpr std::array<int, 32> band_plan_steps = {500, 625, 1000, 1250, 1500, 1875, 2000, 2500, 3000,
    3125, 3500, 3750, 4000, 4375, 4500, 5000, 5500, 5625, 6000, 6250, 6500, 6875, 7000, 7500, 8000,
    8125, 8500, 8750, 9000, 9375, 9500, 10000};

// In miles, while the next limit is in the scanner's half miles. The 150 miles a record may hold
// would be 300 units, so `scanner_range_field` has to cap at 250 even for a valid range.
constexpr double highest_range = 150;
constexpr double highest_scanner_range = 250;

} // namespace

QString quoted_for_message(const QString &text)
{
    const QString trimmed = without_blanks(text).toString();
    constexpr qsizetype longest = 40;
    // The cut leaves 40 characters before the dots, so a quoted text is at most 45 characters
    // long, quotes included.
    return QLatin1Char('"')
        + (trimmed.size() > longest ? trimmed.left(longest) + QStringLiteral("...") : trimmed)
        + QLatin1Char('"');
}

QString number_fault_message(
    const QString &what, const QString &text, NumberFault fault, const NumberLimits &limits)
{
    QString subject = what;
    // An empty text has no first character to change.
    if (!subject.isEmpty())
        subject[0] = subject[0].toUpper();
    // The unit follows the number directly, so it must bring its own leading blank, as in " MHz".
    const QString span = limits.low + QStringLiteral(" to ") + limits.high + limits.unit;
    switch (fault) {
    case NumberFault::None:
        return {};
    case NumberFault::Empty:
        return subject + QStringLiteral(" is empty: enter a number from ") + span
            + QLatin1Char('.');
    case NumberFault::NotANumber:
        return subject + QLatin1Char(' ') + quoted_for_message(text)
            + QStringLiteral(" is not a number from ") + span + QLatin1Char('.');
    case NumberFault::NotWhole:
        return subject + QLatin1Char(' ') + quoted_for_message(text)
            + QStringLiteral(" is not a whole number from ") + span + QLatin1Char('.');
    case NumberFault::TooLow:
    case NumberFault::TooHigh:
        return subject + QLatin1Char(' ') + quoted_for_message(text)
            + QStringLiteral(" is outside ") + span + QLatin1Char('.');
    case NumberFault::NotListed:
        return subject + QLatin1Char(' ') + quoted_for_message(text)
            + QStringLiteral(" is not one the scanner takes (") + span + QStringLiteral(").");
    }
    return {};
}

NumberReading<DecimalParts> read_decimal_parts(QStringView text, DecimalForm form)
{
    text = without_blanks(text);
    if (text.isEmpty())
        return NumberReading<DecimalParts>::refused(NumberFault::Empty);
    const std::optional<DecimalParts> parts = split_number(text, form.comma_point);
    // `split_number` takes an exponent in any case, and the form's ban on it is applied here:
    // "1e3" is then not a number at all, not a number out of range.
    if (!parts || (parts->has_exponent && !form.exponent))
        return NumberReading<DecimalParts>::refused(NumberFault::NotANumber);
    return {parts};
}

NumberReading<double> read_decimal(QStringView text, DecimalForm form)
{
    const NumberReading<DecimalParts> parts = read_decimal_parts(text, form);
    if (!parts)
        return NumberReading<double>::refused(parts.fault);
    // The number again in the form the conversion reads: "." for the point, "e" for the exponent.
    QVarLengthArray<char, 64> latin;
    // A "+" is dropped, because `std::from_chars` does not accept one in front of a number.
    if (parts->negative)
        latin.append('-');
    // The digit test let only "0" to "9" through, so narrowing to `char` loses nothing.
    for (const QChar c : parts->whole)
        latin.append(char(c.unicode()));
    if (!parts->fraction.isEmpty()) {
        latin.append('.');
        for (const QChar c : parts->fraction)
            latin.append(char(c.unicode()));
    }
    if (parts->has_exponent) {
        latin.append('e');
        for (const QChar c : parts->exponent)
            latin.append(char(c.unicode()));
    }
    double value = 0;
    const char *end = latin.constData() + latin.size();
    const auto [stop, error] = std::from_chars(latin.constData(), end, value);
    // The conversion leaves `value` untouched on this error and does not say which end was passed.
    // "1e400" has one digit before the point, and 1 + 400 is above 0, so it is too large; "1e-400"
    // gives 1 - 400 = -399 and becomes 0.
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: the digits before the point and the exponent
        // tell which.
        const QStringView significant = without_leading_zeros(parts->whole);
        bool exponent_read = false;
        const qint64 exponent =
            parts->exponent.isEmpty() ? 0 : parts->exponent.toString().toLongLong(&exponent_read);
        // An exponent too long for a qint64 can't be added up, so its sign alone decides.
        const bool huge = !parts->exponent.isEmpty() && !exponent_read
            ? !parts->exponent.startsWith(QLatin1Char('-'))
            : significant.size() + exponent > 0;
        if (!huge)
            return {parts->negative ? -0.0 : 0.0};
        return NumberReading<double>::refused(
            parts->negative ? NumberFault::TooLow : NumberFault::TooHigh);
    }
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return NumberReading<double>::refused(NumberFault::NotANumber);
    return {value};
}

NumberReading<qint64> read_whole_number(QStringView text, qint64 low, qint64 high)
{
    const NumberReading<DecimalParts> parts =
        read_decimal_parts(text, {.comma_point = false, .exponent = false});
    if (!parts)
        return NumberReading<qint64>::refused(parts.fault);
    // Tested before the range, so "5000.5" is reported as not whole even where 5000 would be too
    // high.
    if (!all_zeros(parts->fraction))
        return NumberReading<qint64>::refused(NumberFault::NotWhole);
    const QStringView digits = without_leading_zeros(parts->whole);
    // Eighteen digits always fit a qint64, so `digits_value` can't overflow. Leading zeros are
    // gone by now and do not count towards the length. A longer number is refused without being
    // computed, which holds for any limits of at most 18 digits.
    if (digits.size() > 18)
        return NumberReading<qint64>::refused(
            parts->negative ? NumberFault::TooLow : NumberFault::TooHigh);
    const qint64 magnitude = digits_value(digits);
    return whole_within(parts->negative ? -magnitude : magnitude, low, high);
}

NumberLimits whole_number_limits(qint64 low, qint64 high, const QString &unit)
{
    return {QString::number(low), QString::number(high), unit};
}

NumberReading<int> read_band_plan_step(QStringView text)
{
    const NumberReading<double> khz = read_decimal(text, {.comma_point = true, .exponent = false});
    if (!khz)
        return NumberReading<int>::refused(khz.fault);
    const double hundredths = *khz * 100;
    const double whole = std::round(hundredths);
    // Compares with a small tolerance, as the product is a double. "6.25" gives 625 and is found
    // in the list, whereas "6.251" gives 625.1 and never reaches it.
    if (std::fabs(hundredths - whole) < 1e-6) {
        for (const int step : band_plan_steps) {
            if (whole == step)
                return {step};
        }
    }
    // The ends of the list serve as the limits, so `band_plan_steps` must stay in ascending order.
    // "7.5" gives 750, which lies between the ends without being listed, hence `NotListed`.
    if (*khz < band_plan_steps.front() / 100.0)
        return NumberReading<int>::refused(NumberFault::TooLow);
    if (*khz > band_plan_steps.back() / 100.0)
        return NumberReading<int>::refused(NumberFault::TooHigh);
    return NumberReading<int>::refused(NumberFault::NotListed);
}

NumberReading<qint64> read_band_plan_offset(QStringView text)
{
    return read_whole_number(text, -band_plan_channel_limit, band_plan_channel_limit);
}

NumberLimits band_plan_offset_limits()
{
    return whole_number_limits(-band_plan_channel_limit, band_plan_channel_limit);
}

namespace {

// `base` is added to the number to make the tone code, and `highest` is the largest number
// accepted. The ranges must not overlap: colour codes end at 4096 + 15 = 4111, below the 8192
// where RAN begins.
struct DigitalCodeRange
{
    int base;
    int highest;
};

DigitalCodeRange digital_code_range(DigitalCode kind)
{
    switch (kind) {
    case DigitalCode::ColourCode:
        return {4096, 15};
    case DigitalCode::Ran:
        return {8192, 63};
    case DigitalCode::IdasArea:
        return {12288, 1};
    }
    return {0, 0};
}

} // namespace

NumberReading<int> read_digital_code(QStringView number, DigitalCode kind)
{
    const NumberReading<qint64> code =
        read_whole_number(number, 0, digital_code_range(kind).highest);
    return code ? NumberReading<int> {int(*code)} : NumberReading<int>::refused(code.fault);
}

// Does not check the number, so pass one that `read_digital_code` accepted for the same kind. RAN
// 12 gives 8192 + 12 = 8204.
int scanner_tone_code(DigitalCode kind, int number)
{
    return digital_code_range(kind).base + number;
}

NumberReading<double> read_range(QStringView text)
{
    const NumberReading<double> miles = read_decimal(text);
    if (!miles)
        return miles;
    // A negative zero is not below 0 and gets past this test, which is why the return adds 0.0.
    if (*miles < 0)
        return NumberReading<double>::refused(NumberFault::TooLow);
    if (*miles > highest_range)
        return NumberReading<double>::refused(NumberFault::TooHigh);
    return {*miles + 0.0}; // never "-0"
}

QString scanner_range_field(QStringView record_range)
{
    const NumberReading<double> miles = read_range(record_range);
    double units = 0;
    // "12.3" gives 24.6 and so 24 units, and "130" gives 260, which the return cuts to 250. A text
    // above 150 miles goes straight to the cap, while a negative or unreadable one leaves 0 and
    // ends as the empty field.
    if (miles)
        units = std::floor(2 * *miles);
    else if (miles.fault == NumberFault::TooHigh)
        units = highest_scanner_range;
    if (units < 1)
        return {};
    return QString::number(int(std::min(units, highest_scanner_range)));
}

NumberReading<double> read_scanner_range(QStringView text)
{
    const NumberReading<double> units = read_decimal(text, {.comma_point = false});
    if (!units)
        return units;
    if (*units < 0)
        return NumberReading<double>::refused(NumberFault::TooLow);
    if (*units > highest_scanner_range)
        return NumberReading<double>::refused(NumberFault::TooHigh);
    // Adding 0.0 turns a "-0" answer into plain 0. The highest answer, 250, becomes 125 miles.
    return {*units / 2 + 0.0};
}

NumberReading<int> read_reply_timeout(QStringView text)
{
    const NumberReading<double> seconds = read_decimal(text);
    if (!seconds)
        return NumberReading<int>::refused(seconds.fault);
    // The limits are tested before rounding and are themselves refused: "2" is too low, but "2.1"
    // passes, rounds to 2 and is lifted to 3 by the clamp.
    if (!(*seconds > 2))
        return NumberReading<int>::refused(NumberFault::TooLow);
    if (!(*seconds < 20))
        return NumberReading<int>::refused(NumberFault::TooHigh);
    return {int(std::clamp(std::round(*seconds), 3.0, 19.0))};
}

// Works in three steps: it collects the characters a number may hold, finds where the number ends
// among them, then converts. A comma ends the number, so "154,79" reads as 154, and a blank inside
// does not, so "1 54" reads as 154 too.
NumberReading<double> read_leading_number(QStringView text)
{
    // The text without blanks, up to the first character no number holds: the number ends there,
    // so a long text costs no more than its leading number. Kept on the stack: this runs for every
    // record a search or sort reads.
    QVarLengthArray<QChar, 64> kept;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        if (!is_digit(c) && !is_sign(c) && c != QLatin1Char('.') && !is_exponent_mark(c))
            break;
        // The collected text may run past the number, as with "12-5", so the scan below sets the
        // real end.
        kept.append(c);
    }
    const QStringView clean(kept.constData(), kept.size());
    qsizetype i = 0;
    if (i < clean.size() && is_sign(clean.at(i)))
        ++i;
    const qsizetype whole_start = i;
    i = skip_digits(clean, i);
    bool digits = i > whole_start;
    const bool whole_only = !(i < clean.size() && clean.at(i) == QLatin1Char('.'));
    if (!whole_only) {
        const qsizetype fraction_start = ++i;
        i = skip_digits(clean, i);
        digits = digits || i > fraction_start;
    }
    // An empty text ends here as well, so this reader never reports `Empty`.
    if (!digits)
        return NumberReading<double>::refused(NumberFault::NotANumber);
    // Up to 15 digits without exponent need no conversion (positions and frequencies are read by
    // the thousand): the digits as a whole number are exact as a double, and so is a power of
    // ten up to 10^22, so the one division is the correctly rounded value of the text.
    const bool exponent = i < clean.size() && is_exponent_mark(clean.at(i));
    // The length counts the point, hence 16 where there is one. "154.7912" becomes 1547912 with 4
    // fraction digits, and 1547912 / 10000 is the value. At most 15 fraction digits can occur,
    // which is the last index of the table, so a higher limit here needs a longer table.
    if (!exponent && i - whole_start <= (whole_only ? 15 : 16)) {
        static constexpr double powers_of_ten[] = {
            1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        qint64 digits_value = 0;
        int fraction_digits = 0;
        bool in_fraction = false;
        for (qsizetype k = whole_start; k < i; ++k) {
            const QChar c = clean.at(k);
            if (c == QLatin1Char('.')) {
                in_fraction = true;
                continue;
            }
            digits_value = digits_value * 10 + (c.unicode() - '0');
            fraction_digits += in_fraction ? 1 : 0;
        }
        const double value = double(digits_value) / powers_of_ten[fraction_digits];
        return {whole_start > 0 && clean.at(0) == QLatin1Char('-') ? -value : value};
    }
    // Starts with the sign and digits up to the exponent mark. The mark is written anew as "e",
    // since `split_number` does not know "d": "1d3" is passed on as "1e3" and gives 1000.
    QVarLengthArray<QChar, 64> number(clean.begin(), clean.begin() + i);
    if (exponent) {
        qsizetype j = i + 1;
        if (j < clean.size() && is_sign(clean.at(j)))
            ++j;
        const qsizetype exponent_end = skip_digits(clean, j);
        // A mark with no digits after it is left out instead of refusing the number, so "5e" and
        // "5e+" read as 5.
        if (exponent_end > j) {
            number.append(QLatin1Char('e'));
            number.append(clean.begin() + i + 1, exponent_end - i - 1);
        }
    }
    return read_decimal(QStringView(number.constData(), number.size()), {.comma_point = false});
}

NumberReading<qint64> read_hold_time(QStringView text)
{
    NumberReading<double> seconds = read_leading_number(text);
    // A box without a number means no hold time. Other faults stay, so the caller can tell a
    // number beyond a double from 0.
    if (seconds.fault == NumberFault::NotANumber)
        seconds = {0.0};
    if (!seconds)
        return NumberReading<qint64>::refused(seconds.fault);
    // The clamp comes before the cast, because a double such as 1e300 does not fit a qint64. "2.9"
    // gives 2, "-3" gives 0 and "300" gives 255.
    return {qint64(std::clamp(std::trunc(*seconds), 0.0, double(longest_hold_time)))};
}

QString hold_time_field(QStringView text)
{
    const NumberReading<qint64> seconds = read_hold_time(text);
    if (seconds)
        return QString::number(*seconds);
    // `read_hold_time` has already held ordinary numbers within the limits, so just those beyond a
    // double arrive here.
    return seconds.fault == NumberFault::TooHigh ? QString::number(longest_hold_time)
                                                 : QStringLiteral("0");
}

} // namespace core
