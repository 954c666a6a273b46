#include "core/frequency.h"

#include "core/code_tables.h"
#include "core/dialogs.h"
#include "core/number_text.h"
#include "core/text_filters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QStringTokenizer>
#include <cmath>
#include <limits>

namespace core {

namespace {

// Frequencies are worked in units of 100 Hz.
constexpr double unit_factor = 10000;
constexpr double lowest_frequency = 250000;
constexpr double first_gap_low = 540000, first_gap_high = 1080000;
constexpr double second_gap_low = 5120000, second_gap_high = 7640000;
constexpr double unsnapped_low = 1508100, unsnapped_high = 1546300;
constexpr double snap_raster = 50;

const char *const endings_833[] = {"083", "166", "333", "416", "583", "666", "833", "916"};
const char *const endings_625[] = {"12", "62", "37", "87"};

double round_15_digits(double value)
{
    return leading_number(shortest_number_text(value));
}

// A plain decimal number with "." as the point; no value for anything else (a colon, two points,
// a lone point, a number too large for a double).
std::optional<double> read_decimal(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The canonical text of a frequency given in units.
QString output_text(double units)
{
    QString mhz = shortest_number_text(units / unit_factor);
    QString text = zero_pad_number(mhz, 8, 5);
    if (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    if (text.startsWith(QLatin1String("00")))
        text.remove(0, 2);
    return text;
}

bool ends_with_any(const QString &text, const char *const *endings, int count)
{
    for (int i = 0; i < count; ++i) {
        if (text.endsWith(QLatin1String(endings[i])))
            return true;
    }
    return false;
}

// An 8.33 kHz channel is recognised by the last three digits of its canonical text without
// trailing zeros, so "118.083" and its result "118.0830" are both kept.
bool is_833_channel(double units)
{
    QString text = output_text(units);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return ends_with_any(text, endings_833, int(std::size(endings_833)));
}

// round(product) mod modulus; 0 when the rounded product does not fit 32 bits.
qint64 residue(double product, int modulus)
{
    const double rounded = std::nearbyint(product);
    if (rounded > std::numeric_limits<qint32>::max()
        || rounded < std::numeric_limits<qint32>::min())
        return 0;
    return qint64(rounded) % modulus;
}

// `ends_625`: the shortest text of the units ends like a 6.25 kHz channel.
bool on_a_raster(double units, bool ends_625)
{
    return residue(units * 100, 3125) == 0 || residue(units, 50) == 0 || ends_625
        || residue(units * 10, 625) == 0 || residue(units * 10, 750) == 0
        || residue(units * 100, 1250) == 0;
}

bool on_a_raster(double units)
{
    return on_a_raster(units,
        ends_with_any(shortest_number_text(units), endings_625, int(std::size(endings_625))));
}

// The values of the CTCSS tones, read once.
const QSet<double> &ctcss_tone_values()
{
    static const QSet<double> values = [] {
        const QStringList &tones = ctcss_list();
        QSet<double> read;
        for (int i = 1; i <= ctcss_count(); ++i)
            read.insert(leading_number(tones.at(i)));
        return read;
    }();
    return values;
}

// The frequency of a plain decimal text of at most four digits before the point and four after
// it (every frequency the scanner holds) in whole units, read without a detour through a double
// and back; none for any other text.
std::optional<qint64> plain_units(QStringView text)
{
    qint64 units = 0;
    int whole_digits = 0;
    int fraction_digits = -1; // -1 before the point
    for (const QChar c : text) {
        if (c == QLatin1Char('.') && fraction_digits < 0) {
            fraction_digits = 0;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            int &digits = fraction_digits < 0 ? whole_digits : fraction_digits;
            if (++digits > 4)
                return std::nullopt;
            units = units * 10 + (c.unicode() - '0');
        } else {
            return std::nullopt;
        }
    }
    if (whole_digits == 0 && fraction_digits <= 0)
        return std::nullopt;
    for (int d = std::max(fraction_digits, 0); d < 4; ++d)
        units *= 10;
    return units;
}

// is_833_channel of whole units below 10000 MHz.
bool plain_is_833_channel(qint64 units)
{
    QString text = frequency_text(units);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return ends_with_any(text, endings_833, int(std::size(endings_833)));
}

// on_a_raster of whole units below 10000 MHz: their shortest text is their decimal digits, so
// its last two are the units modulo 100.
bool plain_on_a_raster(qint64 units)
{
    const qint64 last_two = units % 100;
    return on_a_raster(
        double(units), last_two == 12 || last_two == 62 || last_two == 37 || last_two == 87);
}

// The normalisation of a frequency given exactly in whole units (no digits past the fourth
// decimal): the same steps as below, on integers. Gives the units of the result.
qint64 normalised_plain_units(qint64 units)
{
    const bool snap_allowed = !plain_is_833_channel(units);
    units = std::max(units, qint64(lowest_frequency));
    if (units > qint64(first_gap_low) && units < qint64(first_gap_high))
        units = qint64(first_gap_low);
    if (units > qint64(second_gap_low) && units < qint64(second_gap_high))
        units = qint64(second_gap_low);
    if ((units < qint64(unsnapped_low) || units > qint64(unsnapped_high)) && snap_allowed
        && !plain_on_a_raster(units))
        units -= units % qint64(snap_raster);
    return units;
}

enum class FrequencyText { Usable, Empty, Invalid };

// check_frequency without its beep; `kind` says why the result is "".
QString normalised_frequency(QString &value, FrequencyText &kind)
{
    kind = FrequencyText::Empty;
    value = filter_decimal_text(value);
    if (value.isEmpty())
        return QString();
    // The usual frequency takes the short way; it gives what the steps below give.
    if (const std::optional<qint64> units = plain_units(value)) {
        if (*units == 0) {
            kind = FrequencyText::Invalid;
            return QString();
        }
        kind = FrequencyText::Usable;
        return frequency_text(normalised_plain_units(*units));
    }
    const std::optional<double> mhz = read_decimal(value);
    if (!mhz || *mhz == 0) {
        kind = FrequencyText::Invalid;
        return QString();
    }
    kind = FrequencyText::Usable;
    // The raster test sees the frequency the result will show, in whole units, so a result
    // normalises to itself. Digits past the fourth decimal round (312.824994 is 312.8250), except
    // where the cut value already names a channel: the 6.25 kHz and 8.33 kHz channels are
    // recognised by their cut digits (460.00625 shows as 460.0062, 118.016666 as 118.0166).
    const double exact = round_15_digits(*mhz * unit_factor);
    double units = std::floor(exact);
    if (!on_a_raster(units) && !is_833_channel(units))
        units = std::round(exact);
    const bool snap_allowed = !is_833_channel(units);

    if (units < lowest_frequency)
        units = lowest_frequency;
    if (units > first_gap_low && units < first_gap_high)
        units = first_gap_low;
    if (units > second_gap_low && units < second_gap_high)
        units = second_gap_low;

    if ((units < unsnapped_low || units > unsnapped_high) && snap_allowed && !on_a_raster(units))
        units = std::floor(units / snap_raster) * snap_raster;
    return output_text(units);
}

// The frequency in units of its digits before and after the point (those past the fourth decimal
// cut); none beyond twelve digits of MHz, leading zeros aside, where the units would leave 64 bits.
std::optional<qint64> units_of_digits(const DecimalParts &parts)
{
    QStringView whole = parts.whole;
    while (!whole.isEmpty() && whole.front() == QLatin1Char('0'))
        whole = whole.sliced(1);
    if (whole.size() > 12)
        return std::nullopt;
    qint64 units = 0;
    for (const QChar c : whole)
        units = units * 10 + (c.unicode() - '0');
    for (qsizetype d = 0; d < 4; ++d)
        units = units * 10 + (d < parts.fraction.size() ? parts.fraction[d].unicode() - '0' : 0);
    return units;
}

} // namespace

NumberReading<qint64> read_frequency(QStringView text, qint64 lowest, qint64 highest)
{
    const NumberReading<DecimalParts> parts =
        read_decimal_parts(text, {.comma_point = true, .exponent = false});
    if (!parts)
        return NumberReading<qint64>::refused(parts.fault);
    const std::optional<qint64> units = units_of_digits(*parts);
    if (parts->negative || (units && *units < lowest))
        return NumberReading<qint64>::refused(NumberFault::TooLow);
    if (!units || *units > highest)
        return NumberReading<qint64>::refused(NumberFault::TooHigh);
    return {*units};
}

NumberLimits frequency_limits()
{
    return {QStringLiteral("25"), QStringLiteral("1300"), QStringLiteral(" MHz")};
}

QString frequency_refusal(const QString &what, const QString &mhz)
{
    return number_fault_message(what, mhz, read_frequency(mhz).fault, frequency_limits());
}

NumberReading<qint64> read_entered_frequency(QStringView text)
{
    QStringView number = text.trimmed();
    if (number.endsWith(QLatin1String("MHz"), Qt::CaseInsensitive)) {
        number.chop(3);
        number = number.trimmed();
        // A unit alone is no frequency, where a blank text is none at all.
        if (number.isEmpty())
            return NumberReading<qint64>::refused(NumberFault::NotANumber);
    }
    return read_frequency(number, 0, highest_frequency_text);
}

QString check_frequency(QString &value)
{
    FrequencyText kind;
    QString text = normalised_frequency(value, kind);
    if (kind == FrequencyText::Invalid)
        dialogs().beep();
    return text;
}

namespace {

NumberReading<QString> entered_frequency(const QString &text, FrequencyText &kind)
{
    const NumberReading<qint64> units = read_entered_frequency(text);
    QString value = text;
    const QString normal = normalised_frequency(value, kind);
    if (!units && !normal.isEmpty())
        return NumberReading<QString>::refused(units.fault);
    return {normal};
}

} // namespace

NumberReading<QString> check_entered_frequency(const QString &text)
{
    FrequencyText kind = FrequencyText::Empty;
    const NumberReading<QString> normal = entered_frequency(text, kind);
    if (normal && kind == FrequencyText::Invalid)
        dialogs().beep();
    return normal;
}

NumberReading<QString> entered_frequency_text(const QString &text)
{
    FrequencyText kind = FrequencyText::Empty;
    return entered_frequency(text, kind);
}

bool entered_frequency_kept(const QString &text)
{
    // An empty cell, most cells of a grown grid, reads as no frequency at once.
    if (text.isEmpty() || read_entered_frequency(text))
        return false;
    QString value = text;
    FrequencyText kind;
    return !normalised_frequency(value, kind).isEmpty();
}

QString frequency_field(qint64 units)
{
    return QStringLiteral("%1").arg(units, 8, 10, QLatin1Char('0'));
}

QString frequency_text(qint64 units)
{
    char text[9];
    qint64 whole = units / units_per_mhz;
    qint64 fraction = units % units_per_mhz;
    for (int i = 3; i >= 0; --i, whole /= 10)
        text[i] = char('0' + whole % 10);
    text[4] = '.';
    for (int i = 8; i >= 5; --i, fraction /= 10)
        text[i] = char('0' + fraction % 10);
    // Four digits before the point from 1000 MHz, three below (one leading zero below 100 MHz).
    const int skip = text[0] == '0' ? (text[1] == '0' && text[2] == '0' ? 3 : 1) : 0;
    return QString::fromLatin1(text + skip, int(sizeof text) - skip);
}

void paste_frequencies_to_list(QStringList &list, const QString &text)
{
    QString cleaned(text.size(), Qt::Uninitialized);
    QChar *out = cleaned.data();
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if ((code >= 1 && code <= 31) || (code >= 33 && code <= 45) || code == 47)
            *out++ = QLatin1Char(' ');
        else if (code < 58)
            *out++ = c;
    }
    cleaned.truncate(out - cleaned.constData());

    const QSet<double> &tones = ctcss_tone_values();
    // The values already listed: each number is looked up once, so a long clipboard stays linear.
    QSet<double> listed;
    bool any_invalid = false;
    list.clear();
    for (const QStringView word : QStringTokenizer(cleaned, QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The usual number is read once, in whole units; its value is the same double the text
        // would read to.
        const std::optional<qint64> units = plain_units(word);
        QString frequency = units ? QString() : word.toString();
        const double raw = units ? double(*units) / unit_factor : leading_number(frequency);
        // A number equal to a tone is a subtone ("PL 100.0"): it goes before normalising, which
        // would move the tones below 108 MHz to 54 MHz.
        if (raw <= 0 || !word.contains(QLatin1Char('.')) || tones.contains(raw))
            continue;
        QString normalised;
        double value;
        qint64 result = 0;
        if (units) {
            result = normalised_plain_units(*units);
            value = double(result) / unit_factor;
        } else {
            FrequencyText kind;
            normalised = normalised_frequency(frequency, kind);
            any_invalid = any_invalid || kind == FrequencyText::Invalid;
            value = leading_number(normalised);
        }
        // A frequency that normalises onto a tone's value is left out as well.
        if (value <= 25 || tones.contains(value) || listed.contains(value))
            continue;
        listed.insert(value);
        list.append(units ? frequency_text(result) : normalised);
    }
    // One beep for the paste, however many of its numbers were malformed.
    if (any_invalid)
        dialogs().beep();
}

void paste_frequencies_to_list(QStringList &list)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    paste_frequencies_to_list(list, clipboard ? clipboard->text() : QString());
}

} // namespace core
