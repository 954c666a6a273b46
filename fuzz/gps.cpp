// The geocoder's answer reader and the position conversions on any input. An answer gives a
// position only as two numbers within their ranges, written with six decimals; the first byte
// picks what the rest of the input is read as. Degrees turned into a record text and back stay
// within the rounding of the text form (a hundredth of a second, then six decimals).
#include "core/positions.h"
#include "gps/geocode.h"
#include "support/fuzz_support.h"

#include <cmath>
#include <cstring>

namespace {

void check_answer(const QByteArray &bytes)
{
    const gps::GeocodeAnswer answer = gps::parse_geocode_answer(bytes);
    if (answer.status != gps::GeocodeAnswer::Found) {
        fuzz::require(answer.latitude.isEmpty() && answer.longitude.isEmpty(),
            "no position without a result");
        return;
    }
    fuzz::require(core::is_decimal_degrees(answer.latitude) && answer.latitude.toDouble() >= -90
            && answer.latitude.toDouble() <= 90,
        "a latitude is a number within -90..90", answer.latitude);
    fuzz::require(core::is_decimal_degrees(answer.longitude) && answer.longitude.toDouble() >= -180
            && answer.longitude.toDouble() <= 180,
        "a longitude is a number within -180..180", answer.longitude);
}

void check_round_trip(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > 180)
        return;
    const bool latitude = std::fabs(value) <= 90;
    const core::Axis axis = latitude ? core::Axis::Latitude : core::Axis::Longitude;
    const QString record = core::degrees_to_dms(
        value, latitude ? core::DmsKind::LatitudeRecord : core::DmsKind::LongitudeRecord);
    if (value == 0) {
        fuzz::require(record.isEmpty(), "zero has no text");
        return;
    }
    const double back = core::dms_to_degrees(record, axis).toDouble();
    // Half a hundredth of a second, plus half the sixth decimal.
    fuzz::require(std::fabs(back - value) <= 0.005 / 3600 + 0.5e-6 + 1e-9,
        "dms_to_degrees(degrees_to_dms(x)) stays within the rounding", record);
    const QString display = core::degrees_to_dms(
        value, latitude ? core::DmsKind::LatitudeDisplay : core::DmsKind::LongitudeDisplay);
    fuzz::require(
        std::fabs(core::format_degrees(display).toDouble() - value) <= 0.005 / 3600 + 0.5e-6 + 1e-9,
        "format_degrees reads the display form back", display);
}

void check_texts(const QString &text)
{
    for (core::Axis axis : {core::Axis::Latitude, core::Axis::Longitude}) {
        const QString degrees = core::dms_to_degrees(text, axis);
        fuzz::require(!degrees.contains(QLatin1Char(',')), "degrees are written with a point");
        core::record_position_text(text, axis);
    }
    fuzz::require(
        !core::format_degrees(text).contains(QLatin1Char(',')), "degrees are written with a point");
    const QString clamped = core::clamp_latitude(text);
    fuzz::require(
        clamped == text || clamped == QLatin1String("90") || clamped == QLatin1String("-90"),
        "the clamp changes nothing but the out-of-range value");
    core::clamp_longitude(text);
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok)
        check_round_trip(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        check_answer(rest);
        break;
    case 1:
        check_texts(QString::fromLatin1(rest));
        break;
    default:
        if (rest.size() >= qsizetype(sizeof(double))) {
            double value;
            std::memcpy(&value, rest.constData(), sizeof value);
            check_round_trip(value);
        }
        break;
    }
    return 0;
}
