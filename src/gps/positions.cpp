#include "gps/positions.h"

#include "core/number_text.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace gps {

namespace {

QString two_digits(qint64 n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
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
    QString degrees = QString::number(d);
    if (kind == DmsKind::LongitudeRecord)
        degrees = degrees.rightJustified(3, QLatin1Char('0'));
    const QString seconds =
        two_digits(hundredths / 100) + QLatin1Char('.') + two_digits(hundredths % 100);
    QString text = degrees + two_digits(m) + seconds;
    switch (kind) {
    case DmsKind::LatitudeDisplay:
    case DmsKind::LongitudeDisplay:
        return value < 0 ? QLatin1Char('-') + text : text;
    case DmsKind::LatitudeRecord:
        return text.remove(QLatin1Char('.')) + QLatin1Char(value < 0 ? 'S' : 'N');
    case DmsKind::LongitudeRecord:
        return text.remove(QLatin1Char('.')) + QLatin1Char(value < 0 ? 'W' : 'E');
    }
    return {};
}

QString degrees_to_dms(const QString &value, DmsKind kind)
{
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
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
