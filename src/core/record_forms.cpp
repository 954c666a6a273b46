#include "core/record_forms.h"

#include "core/band_plan_target.h"
#include "core/code_tables.h"
#include "core/frequency.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/record_fields.h"
#include "core/text_filters.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace core {

namespace {

bool is_digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool all_digits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), is_digit);
}

bool is_upper_hex(QChar c)
{
    return is_digit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

int digits_value(QStringView text)
{
    int value = 0;
    for (const QChar c : text)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// A whole number least..largest written as plain digits without a leading zero.
bool is_plain_whole(QStringView text, int least, int largest)
{
    if (!all_digits(text) || text.size() > 4
        || (text.size() > 1 && text.front() == QLatin1Char('0')))
        return false;
    const int value = digits_value(text);
    return value >= least && value <= largest;
}

bool same_word(QStringView text, QLatin1StringView word)
{
    return text.compare(word, Qt::CaseInsensitive) == 0;
}

// ---- digital codes ---------------------------------------------------------------------------

struct CodeWord
{
    QLatin1StringView word; // with its blank
    DigitalCode kind;
    int largest;
};
const CodeWord code_words[] = {{QLatin1StringView("CC "), DigitalCode::ColourCode, 15},
    {QLatin1StringView("RAN "), DigitalCode::Ran, 63},
    {QLatin1StringView("IDAS "), DigitalCode::IdasArea, 1}};

bool is_code_text(QStringView text)
{
    for (const CodeWord &code : code_words) {
        if (text.startsWith(code.word))
            return is_plain_whole(text.sliced(code.word.size()), 0, code.largest);
    }
    return false;
}

// "cc 5", "CC5", "Ran  12" as the code they name; none for a text that names none, or a number
// the code has not.
std::optional<QString> code_text(QStringView text)
{
    for (const CodeWord &code : code_words) {
        const QLatin1StringView word = code.word.chopped(1);
        if (!text.startsWith(word, Qt::CaseInsensitive))
            continue;
        const QStringView number = text.sliced(word.size()).trimmed();
        const NumberReading<int> value = read_digital_code(number, code.kind);
        if (value && all_digits(number))
            return code.word + QString::number(*value);
        return QString();
    }
    return std::nullopt;
}

// ---- tones -----------------------------------------------------------------------------------

// A tone as the tone list writes it, "67.0" to "254.1": two or three digits without a leading
// zero, a point and one digit; its value in tenths of a hertz, none for another form.
std::optional<int> tone_tenths(QStringView text)
{
    if ((text.size() != 4 && text.size() != 5) || text.front() == QLatin1Char('0')
        || text[text.size() - 2] != QLatin1Char('.'))
        return std::nullopt;
    const QStringView whole = text.first(text.size() - 2);
    const QChar tenth = text.back();
    if (!all_digits(whole) || !is_digit(tenth))
        return std::nullopt;
    return digits_value(whole) * 10 + (tenth.unicode() - u'0');
}

// The list's tones by their tenths, and its DCS codes by their number: every channel a file
// holds asks, so each is one look rather than a walk of the list.
constexpr int tone_limit = 10000;
constexpr int dcs_limit = 10000;

bool is_listed_tone(QStringView text)
{
    static const std::vector<bool> listed = [] {
        std::vector<bool> tenths(tone_limit, false);
        const QStringList &tones = ctcss_list();
        for (int i = 1; i <= ctcss_count() && i < tones.size(); ++i) {
            const std::optional<int> value = tone_tenths(tones.at(i));
            Q_ASSERT(value && *value < tone_limit);
            if (value && *value < tone_limit)
                tenths[size_t(*value)] = true;
        }
        return tenths;
    }();
    const std::optional<int> value = tone_tenths(text);
    return value && *value < tone_limit && listed[size_t(*value)];
}

// The DCS code of the list whose number the text is ("23" and "023" are "023").
QString dcs_code_of(QStringView text)
{
    // By number, the place of the first code of the list that has it (0: none).
    static const std::vector<int> places = [] {
        std::vector<int> out(dcs_limit, 0);
        const QStringList &codes = dcs_list();
        for (int i = 0; i < codes.size(); ++i) {
            const QString &code = codes.at(i);
            if (code.isEmpty() || !all_digits(code) || code.size() > 4)
                continue;
            int &place = out[size_t(digits_value(code))];
            if (place == 0)
                place = i + 1;
        }
        return out;
    }();
    if (!all_digits(text) || text.size() > 4)
        return {};
    const int place = places[size_t(digits_value(text))];
    return place ? dcs_list().at(place - 1) : QString();
}

bool is_listed_dcs(QStringView text)
{
    return text.size() == 3 && dcs_code_of(text) == text;
}

// ---- positions -------------------------------------------------------------------------------

struct PositionAxis
{
    int digits; // of the scanner's field
    int largest_degrees;
    QChar plus; // the hemisphere letters
    QChar minus;
};
constexpr PositionAxis latitude_axis {8, 90, QLatin1Char('N'), QLatin1Char('S')};
constexpr PositionAxis longitude_axis {9, 180, QLatin1Char('E'), QLatin1Char('W')};

// Degrees, minutes, seconds and hundredths of the digits, as the zero-padded field reads them.
struct Dms
{
    int degrees, minutes, seconds, hundredths;
};
Dms dms_of(QStringView digits)
{
    const int n = int(digits.size());
    const auto part = [&](int from_end, int count) {
        const int start = std::max(0, n - from_end);
        const int end = std::max(0, n - from_end + count);
        return end > start ? digits_value(digits.sliced(start, end - start)) : 0;
    };
    return {part(n, n - 6), part(6, 2), part(4, 2), part(2, 2)};
}

// The digits of a position text without its hemisphere letter: "DDMMSSss", or "DDMMSS.ss" with
// the point before the hundredths (as the display form writes them, which older files hold);
// none for another text.
std::optional<QString> position_digits(QStringView text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return all_digits(text) ? std::optional<QString>(text.toString()) : std::nullopt;
    const QStringView whole = text.first(point);
    const QStringView hundredths = text.sliced(point + 1);
    if (!all_digits(whole) || !all_digits(hundredths) || hundredths.size() != 2)
        return std::nullopt;
    return whole.toString() + hundredths.toString();
}

bool is_position(QStringView text, const PositionAxis &axis)
{
    if (text.isEmpty())
        return false;
    const QChar hemisphere = text.back();
    if (hemisphere != axis.plus && hemisphere != axis.minus)
        return false;
    // A hemisphere alone, as older files hold a position never set: the place of no digits.
    if (text.size() == 1)
        return true;
    // The digits as position_digits gives them, read in place: every group and site of a file
    // read asks.
    const QStringView value = text.chopped(1);
    const qsizetype point = value.indexOf(QLatin1Char('.'));
    const qsizetype count = point < 0 ? value.size() : value.size() - 1;
    if (count > axis.digits || (point >= 0 && (point == 0 || point != value.size() - 3)))
        return false;
    char digits[16];
    int n = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (i == point)
            continue;
        if (!is_digit(value[i]))
            return false;
        digits[n++] = char(value[i].unicode());
    }
    if (n == 0)
        return false;
    const auto part = [&](int from_end, int length) {
        int result = 0;
        for (int i = std::max(0, n - from_end); i < std::max(0, n - from_end + length); ++i)
            result = result * 10 + (digits[i] - '0');
        return result;
    };
    return part(n, n - 6) <= axis.largest_degrees && part(6, 2) < 60 && part(4, 2) < 60;
}

QString position(const QString &text, const PositionAxis &axis)
{
    QString value = trim_blanks(text);
    value.remove(QLatin1Char(' '));
    if (value.isEmpty())
        return {};
    QChar hemisphere = axis.digits == 8 ? axis.plus : axis.minus;
    const QChar last = value.back().toUpper();
    if (!is_digit(value.back())) {
        if (last != axis.plus && last != axis.minus)
            return {};
        hemisphere = last;
        value.chop(1);
        if (value.isEmpty())
            return hemisphere;
    }
    // With a point, the hundredths are two digits after it.
    const qsizetype point = value.indexOf(QLatin1Char('.'));
    if (point >= 0)
        value = value.left(point) + QString(value.mid(point + 1) + QStringLiteral("00")).left(2);
    if (!all_digits(value) || value.size() > axis.digits)
        return {};
    // Minutes and seconds of 60 or more carried, as a reading of the text adds them up.
    Dms dms = dms_of(value);
    dms.minutes += dms.seconds / 60;
    dms.seconds %= 60;
    dms.degrees += dms.minutes / 60;
    dms.minutes %= 60;
    if (dms.degrees > axis.largest_degrees)
        return {};
    QString digits = QString::number(
        qint64(dms.degrees) * 1000000 + dms.minutes * 10000 + dms.seconds * 100 + dms.hundredths);
    // As many digits as the text gave, where they hold the place: a padded field stays padded,
    // and a text with a point keeps it.
    digits =
        digits.rightJustified(std::min<qsizetype>(value.size(), axis.digits), QLatin1Char('0'));
    if (point >= 0)
        digits.insert(digits.size() - 2, QLatin1Char('.'));
    return digits + hemisphere;
}

QString scanner_position(const QString &record, const PositionAxis &axis)
{
    if (record.size() < 2 || !is_position(record, axis))
        return {};
    return position_digits(QStringView(record).chopped(1))
               ->rightJustified(axis.digits, QLatin1Char('0'))
        + record.back();
}

} // namespace

// ---- frequencies -----------------------------------------------------------------------------

bool is_record_frequency(QStringView text)
{
    // One walk of the characters: every channel and site frequency of a file read asks.
    const qsizetype size = text.size();
    qsizetype point = 0;
    int whole = 0;
    for (; point < size && point < 6 && is_digit(text[point]); ++point)
        whole = whole * 10 + (text[point].unicode() - u'0');
    if (point < 1 || point > 5 || point == size || text[point] != QLatin1Char('.'))
        return false;
    // The decimals the cells write; zeros past them, as the web import writes some ("153.83000"),
    // name the same frequency.
    const qsizetype decimals = point == 5 ? 3 : 4;
    if (size - point - 1 < decimals)
        return false;
    for (qsizetype i = point + 1; i < size; ++i) {
        if (!is_digit(text[i]) || (i > point + decimals && text[i] != QLatin1Char('0')))
            return false;
    }
    // At least 25 MHz.
    return whole >= 25;
}

QString record_frequency(const QString &text)
{
    if (is_record_frequency(text))
        return text;
    const NumberReading<QString> frequency = entered_frequency_text(text);
    return frequency ? *frequency : QString();
}

// ---- tones and codes -------------------------------------------------------------------------

bool is_record_tone(QStringView text)
{
    if (text == QLatin1String("Search") || is_listed_tone(text) || is_listed_dcs(text)
        || is_code_text(text))
        return true;
    return is_plain_whole(text, 0, 15) || is_plain_whole(text, 232, 239);
}

QString record_tone(const QString &text)
{
    const QString tone = trim_blanks(text);
    if (is_record_tone(tone))
        return tone;
    if (same_word(tone, QLatin1StringView("Search")) || same_word(tone, QLatin1StringView("SRCH")))
        return QStringLiteral("Search");
    if (const std::optional<QString> code = code_text(tone))
        return *code;
    return dcs_code_of(tone);
}

bool is_record_channel_nac(QStringView text)
{
    if (text == QLatin1String("Search") || text == QLatin1String("SRCH") || is_code_text(text))
        return true;
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), is_upper_hex))
        return false;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 16);
    return ok && value <= 0x1000;
}

QString record_channel_nac(const QString &text)
{
    QString nac = trim_blanks(text);
    if (is_record_channel_nac(nac))
        return nac;
    if (same_word(nac, QLatin1StringView("Search")))
        return QStringLiteral("Search");
    if (same_word(nac, QLatin1StringView("SRCH")))
        return QStringLiteral("SRCH");
    if (const std::optional<QString> code = code_text(nac))
        return *code;
    nac = filter_hex_text(nac).remove(QLatin1Char('.'));
    return is_record_channel_nac(nac) ? nac : QString();
}

bool is_record_trunk_nac(QStringView text)
{
    return text == QLatin1String("SRCH")
        || (!text.isEmpty() && text.size() <= 3
            && std::all_of(text.begin(), text.end(), is_upper_hex));
}

QString record_trunk_nac(const QString &text)
{
    QString nac = trim_blanks(text);
    if (same_word(nac, QLatin1StringView("SRCH")) || same_word(nac, QLatin1StringView("Search")))
        return QStringLiteral("SRCH");
    nac = nac.toUpper();
    return is_record_trunk_nac(nac) ? nac : QString();
}

// ---- positions and ranges --------------------------------------------------------------------

bool is_record_latitude(QStringView text)
{
    return is_position(text, latitude_axis);
}

QString record_latitude(const QString &text)
{
    return position(text, latitude_axis);
}

bool is_record_longitude(QStringView text)
{
    return is_position(text, longitude_axis);
}

QString record_longitude(const QString &text)
{
    return position(text, longitude_axis);
}

QString scanner_latitude_field(const QString &record)
{
    return scanner_position(record, latitude_axis);
}

QString scanner_longitude_field(const QString &record)
{
    return scanner_position(record, longitude_axis);
}

bool is_record_range(QStringView text)
{
    // Up to three digits of whole miles, and where a point follows, digits that leave the range
    // on a half mile: ".5", ".0", ".50".
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? text : text.first(point);
    const QStringView fraction = point < 0 ? QStringView() : text.sliced(point + 1);
    if (!all_digits(whole) || whole.size() > 3 || (point >= 0 && !all_digits(fraction)))
        return false;
    const bool half = !fraction.isEmpty() && fraction.front() == QLatin1Char('5');
    if (!std::all_of(fraction.begin() + (half ? 1 : 0), fraction.end(),
            [](QChar c) { return c == QLatin1Char('0'); }))
        return false;
    return digits_value(whole) * 2 + (half ? 1 : 0) <= int(highest_record_range * 2);
}

QString record_range(const QString &text)
{
    const QString range = trim_blanks(text);
    if (is_record_range(range))
        return range;
    const NumberReading<double> miles = read_leading_number(range);
    if (!miles || std::isnan(*miles))
        return {};
    const double held = std::clamp(std::floor(*miles * 2) / 2, 0.0, highest_record_range);
    return shortest_number_text(held);
}

// ---- site frequencies and talkgroups ---------------------------------------------------------

bool is_record_colour_code(QStringView text)
{
    // Past the colour code, the codes a read writes where the scanner answers another ("RAN=5",
    // "Area=1"): the documents give none for these models.
    if (text.startsWith(QLatin1String("RAN=")))
        return is_plain_whole(text.sliced(4), 0, 107);
    return text == QLatin1String("Search") || text == QLatin1String("Srch")
        || text == QLatin1String("Area=0") || text == QLatin1String("Area=1")
        || is_plain_whole(text, 0, 15);
}

QString record_colour_code(const QString &text)
{
    const QString code = trim_blanks(text);
    if (is_record_colour_code(code))
        return code;
    for (const char *word : {"Search", "Srch", "Area=0", "Area=1"}) {
        if (same_word(code, QLatin1StringView(word)))
            return QString::fromLatin1(word);
    }
    const NumberReading<double> number = read_leading_number(code);
    if (!number || std::isnan(*number))
        return {};
    return QString::number(int(std::clamp(std::trunc(*number), 0.0, 15.0)));
}

bool is_record_talkgroup_id(QStringView text)
{
    // The characters of filter_talkgroup_text, looked at in place: a load asks for every row.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!is_digit(c) && c != QLatin1Char('-') && c != QLatin1Char('*') && c != QLatin1Char('i'))
            return false;
    }
    return true;
}

QString record_talkgroup_id(const QString &text)
{
    return is_record_talkgroup_id(text) ? text : filter_talkgroup_text(text);
}

// ---- band-plan rows -------------------------------------------------------------------------

bool is_record_band_plan_limit(QStringView text)
{
    if (text.isEmpty() || text == QLatin1String("0") || is_record_frequency(text))
        return true;
    // The dialog's worked-out uppers, the presets and the web import's plans: MHz with at most
    // five decimals, as a 6.25 kHz raster gives them ("851.00625").
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? text : text.first(point);
    const QStringView fraction = point < 0 ? QStringView() : text.sliced(point + 1);
    if (!all_digits(whole) || whole.size() > 5 || (point >= 0 && !all_digits(fraction))
        || fraction.size() > 5)
        return false;
    return digits_value(whole) >= 25;
}

QString record_band_plan_limit(const QString &text)
{
    if (is_record_band_plan_limit(text))
        return text;
    // A zero limit marks an unused row, which the read writes empty.
    const NumberReading<double> value =
        read_decimal(text, {.comma_point = false, .exponent = false});
    if (value && *value == 0)
        return QString();
    return record_frequency(text);
}

bool is_record_band_plan_step(QStringView text)
{
    return text.isEmpty() || band_plan_steps().contains(text);
}

QString record_band_plan_step(const QString &text)
{
    if (is_record_band_plan_step(text))
        return text;
    const NumberReading<int> step = read_band_plan_step(text);
    if (!step)
        return QString();
    for (const QString &listed : band_plan_steps()) {
        if (read_band_plan_step(listed).value == step.value)
            return listed;
    }
    return QString();
}

bool is_record_band_plan_offset(QStringView text)
{
    return text.isEmpty()
        || is_scanner_whole_number(
            text, -int(band_plan_channel_limit), int(band_plan_channel_limit));
}

QString record_band_plan_offset(const QString &text)
{
    if (is_record_band_plan_offset(text))
        return text;
    const NumberReading<qint64> offset = read_band_plan_offset(text);
    return offset ? QString::number(*offset) : QString();
}

} // namespace core
