/*
 * Turns stored setting texts into serial-link numbers and joins the GPS defaults into one
 * comma-separated text; unusable input yields a fallback value, not an error.
 */
#include "core/shared_settings.h"

#include <QStringList>
#include <cmath>

namespace core {

namespace {
// The whole number of a text that holds nothing but a number; 0 otherwise.
int whole_number(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // Clamping comes before the cast because converting a double outside int's range is undefined;
    // "1e12" gives 1000000000.
    return int(std::clamp(std::nearbyint(value), -1e9, 1e9));
}
} // namespace

int com_port_from_text(const QString &text)
{
    // Text that is no number arrives as 0, which the lower bound lifts to 1.
    return std::clamp(whole_number(text), 1, 99);
}

int baud_rate_from_text(const QString &text)
{
    const int speed = whole_number(text);
    for (const int known : {9600, 19200, 38400, 57600, 115200}) {
        if (speed == known)
            return speed;
    }
    return 57600;
}

QString build_gps_settings_text(const GpsDefaults &defaults)
{
    // Only a flag of exactly 1 applies a value; blanks alone count as no value.
    const auto part = [](int apply, const QString &value, const QString &fallback) {
        return apply == 1 && !value.trimmed().isEmpty() ? value.trimmed() : fallback;
    };
    return QStringList {
        part(defaults.apply_latitude, defaults.latitude, QStringLiteral("00000000N")),
        part(defaults.apply_longitude, defaults.longitude, QStringLiteral("000000000W")),
        part(defaults.apply_range, defaults.range, QStringLiteral("1")),
        defaults.gps_enabled == 1 ? QStringLiteral("1") : QStringLiteral("0")}
        .join(QLatin1Char(','));
}

} // namespace core
