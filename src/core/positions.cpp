#include "core/positions.h"

#include "core/number_text.h"
#include "core/padded_digits.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace core {

namespace {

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

NumberReading<double> read_degrees(QStringView text, Axis axis)
{
    const NumberReading<double> degrees = read_decimal(text);
    if (!degrees)
        return degrees;
    const double limit = axis == Axis::Latitude ? 90 : 180;
    if (*degrees < -limit)
        return NumberReading<double>::refused(NumberFault::TooLow);
    if (*degrees > limit)
        return NumberReading<double>::refused(NumberFault::TooHigh);
    return {*degrees + 0.0}; // never "-0"
}

NumberLimits degrees_limits(Axis axis)
{
    return axis == Axis::Latitude
        ? NumberLimits {QStringLiteral("-90"), QStringLiteral("90"), {}}
        : NumberLimits {QStringLiteral("-180"), QStringLiteral("180"), {}};
}

NumberReading<double> read_position_box(QStringView text, PositionBox box)
{
    const NumberReading<double> number = read_decimal(text);
    if (!number)
        return number;
    return {within_position_box(*number, box)};
}

double within_position_box(double value, PositionBox box)
{
    const double limit =
        box == PositionBox::Latitude ? 90 : (box == PositionBox::Longitude ? 180 : 150);
    return std::clamp(value, box == PositionBox::Range ? 0 : -limit, limit) + 0.0; // never "-0"
}

NumberLimits position_box_limits(PositionBox box)
{
    switch (box) {
    case PositionBox::Latitude:
        return degrees_limits(Axis::Latitude);
    case PositionBox::Longitude:
        return degrees_limits(Axis::Longitude);
    case PositionBox::Range:
        break;
    }
    return {QStringLiteral("0"), QStringLiteral("150"), {}};
}

QString decimal_degrees_text(double degrees)
{
    if (!std::isfinite(degrees))
        return QStringLiteral("0");
    // Six decimals, halves away from zero, written from the whole millionths.
    const qint64 millionths = qint64(std::round(std::min(std::fabs(degrees), 1e12) * 1e6));
    if (millionths == 0)
        return QStringLiteral("0");
    char text[40];
    const int n = std::snprintf(text, sizeof text, "%s%lld.%06lld", degrees < 0 ? "-" : "",
        static_cast<long long>(millionths / 1000000), static_cast<long long>(millionths % 1000000));
    return QString::fromLatin1(text, n);
}

QString degrees_to_dms(double value, DmsKind kind)
{
    // A record holds a latitude within 90 degrees of the equator, a longitude within 180 of the
    // meridian; the display form shows what was typed.
    const bool record = kind == DmsKind::LatitudeRecord || kind == DmsKind::LongitudeRecord;
    if (record && std::isfinite(value)) {
        const double limit = kind == DmsKind::LatitudeRecord ? 90 : 180;
        value = std::clamp(value, -limit, limit);
    }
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
    if (!record && value < 0)
        *out++ = u'-';
    // A record holds its degrees in a field of fixed width (two digits of latitude, three of
    // longitude); the display form writes them plainly.
    const int degree_digits =
        kind == DmsKind::LongitudeRecord ? 3 : (kind == DmsKind::LatitudeRecord ? 2 : 1);
    out = core::put_padded_digits(out, quint64(d), degree_digits);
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
    const NumberReading<double> number = read_decimal(value, {.comma_point = false});
    return number ? degrees_to_dms(*number, kind) : QString();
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
    const double value = degrees + minutes / 60 + (seconds + fraction) / 3600;
    return decimal_degrees_text(negative ? -value : value);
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
    return format_degrees(negative ? -x : x);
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

} // namespace core
