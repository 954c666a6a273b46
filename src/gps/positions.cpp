#include "gps/positions.h"

#include "core/number_text.h"
#include "core/padded_digits.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace gps {

namespace {

// The value of a plain decimal ("-40.5125", "12"; at most 17 digits), read without the locale
// machinery; none for any other form, which the general reader takes. Both round to the nearest
// double, so the two agree on every text this reads.
std::optional<double> plain_decimal(QStringView text)
{
    char latin[24];
    if (text.isEmpty() || text.size() > qsizetype(sizeof latin))
        return std::nullopt;
    int digits = 0;
    int points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.' && i > 0 && text[i - 1].isDigit() && i + 1 < text.size())
            ++points;
        else if (c != u'-' || i != 0)
            return std::nullopt;
        latin[i] = char(c);
    }
    if (digits == 0 || digits > 17 || points > 1)
        return std::nullopt;
    double value = 0;
    const char *end = latin + text.size();
    const auto [stop, error] = std::from_chars(latin, end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

QString clamp_degrees(const QString &text, int limit)
{
    if (text.isEmpty())
        return text;
    const double value = core::leading_number(text);
    if (value > limit)
        return QString::number(limit);
    if (value < -limit)
        return QString::number(-limit);
    return text;
}

} // namespace

QString degrees_to_dms(double value, DmsKind kind)
{
    const double a = std::fabs(value);
    // Past 2^53 a number has no fraction left to split, and whole degrees would not fit the
    // integers below: such a value is no position.
    if (value == 0 || !std::isfinite(value) || a >= 9007199254740992.0)
        return {};
    qint64 d = qint64(std::floor(a));
    const double fraction = a - double(d);
    qint64 m = qint64(std::floor(fraction * 60));
    const double s = (fraction - double(m) / 60) * 3600;
    qint64 hundredths = std::llround(s * 100);
    // A remainder just under a full minute rounds to 60.00: carry it.
    if (hundredths >= 6000) {
        hundredths -= 6000;
        ++m;
    }
    if (m >= 60) {
        m -= 60;
        ++d;
    }
    // Laid out in one buffer: an import writes two of these for every site.
    char16_t text[40];
    char16_t *out = text;
    const bool record = kind == DmsKind::LatitudeRecord || kind == DmsKind::LongitudeRecord;
    if (!record && value < 0)
        *out++ = u'-';
    out = core::put_padded_digits(out, quint64(d), kind == DmsKind::LongitudeRecord ? 3 : 1);
    out = core::put_padded_digits(out, quint64(m), 2);
    out = core::put_padded_digits(out, quint64(hundredths / 100), 2);
    if (!record)
        *out++ = u'.';
    out = core::put_padded_digits(out, quint64(hundredths % 100), 2);
    if (kind == DmsKind::LatitudeRecord)
        *out++ = value < 0 ? u'S' : u'N';
    else if (kind == DmsKind::LongitudeRecord)
        *out++ = value < 0 ? u'W' : u'E';
    return QString(reinterpret_cast<const QChar *>(text), out - text);
}

QString degrees_to_dms(const QString &value, DmsKind kind)
{
    const QStringView text = QStringView(value).trimmed();
    if (const std::optional<double> number = plain_decimal(text))
        return degrees_to_dms(*number, kind);
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? degrees_to_dms(number, kind) : QString();
}

QString record_position_text(const QString &value, Axis axis)
{
    const QString text = degrees_to_dms(
        value, axis == Axis::Latitude ? DmsKind::LatitudeRecord : DmsKind::LongitudeRecord);
    if (!text.isEmpty())
        return text;
    return axis == Axis::Latitude ? QStringLiteral("00000000N") : QStringLiteral("000000000W");
}

QString format_degrees(double packed)
{
    const bool negative = packed < 0;
    double x = std::fabs(packed);
    if (!std::isfinite(x) || x > 1800000)
        x = 1800000;
    if (x == 0)
        return QStringLiteral("0");
    const double whole = std::floor(x);
    const double fraction = x - whole;
    // DDDMMSS: the last two digits are seconds, the two before them minutes, the rest degrees.
    const qint64 w = qint64(whole);
    const double seconds = double(w % 100);
    const double minutes = double(w / 100 % 100);
    const double degrees = double(w / 10000);
    // Six decimals, halves away from zero, written from the whole millionths.
    const qint64 millionths =
        qint64(std::round((degrees + minutes / 60 + (seconds + fraction) / 3600) * 1e6));
    char text[40];
    const int n = std::snprintf(text, sizeof text, "%s%lld.%06lld", negative ? "-" : "",
        static_cast<long long>(millionths / 1000000), static_cast<long long>(millionths % 1000000));
    return QString::fromLatin1(text, n);
}

QString format_degrees(const QString &packed)
{
    return format_degrees(core::leading_number(packed));
}

QString dms_to_degrees(const QString &position, Axis axis)
{
    const bool latitude = axis == Axis::Latitude;
    const bool negative = position.endsWith(QLatin1Char(latitude ? 'S' : 'W'));
    const double x = core::leading_number(QStringView(position).left(latitude ? 8 : 9)) / 100;
    const QString degrees = format_degrees(x);
    return negative ? QLatin1Char('-') + degrees : degrees;
}

QString clamp_latitude(const QString &text)
{
    return clamp_degrees(text, 90);
}

QString clamp_longitude(const QString &text)
{
    return clamp_degrees(text, 180);
}

bool is_decimal_degrees(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]+)?$"));
    return number.match(text).hasMatch();
}

} // namespace gps
