// The scanner's position texts and signed decimal degrees: the conversions both ways, the display
// form of the GPS editor and the clamps of typed degrees. Every number is written and read with
// "." as its decimal point, whatever the user's locale.
#pragma once

#include "core/number_kinds.h"

#include <QString>

namespace core {

// What degrees_to_dms writes.
enum class DmsKind {
    LatitudeDisplay, // 0: "-453045.00"
    LongitudeDisplay, // 1
    LatitudeRecord, // 2: "45304500N"
    LongitudeRecord // 3: "122150000W"
};

// Which coordinate a record text holds.
enum class Axis { Latitude, Longitude };

// Signed decimal degrees as people type them ("-33.8688", "45,5"), within -90..90 for a latitude
// and -180..180 for a longitude.
NumberReading<double> read_degrees(QStringView text, Axis axis);
NumberLimits degrees_limits(Axis axis);
// The number boxes of the GPS editor and of GPS Bulk Edit.
enum class PositionBox { Latitude, Longitude, Range };
// What such a box holds, read the same way in both windows: a decimal with "." or "," for its
// point, an exponent allowed, held within the box's limits (latitude -90..90, longitude
// -180..180, range 0..150: "95" is a latitude of 90). A text that is no number, or a number beyond
// a double ("9e99999"), has no reading; neither has an empty box (Empty), which each window fills
// in its own way.
NumberReading<double> read_position_box(QStringView text, PositionBox box);
NumberLimits position_box_limits(PositionBox box);
// The number held within the box's limits.
double within_position_box(double value, PositionBox box);

// Decimal degrees as the system writes them: six decimals with "." ("45.500000"); "0" for zero
// and for whatever rounds to it, never "-0".
QString decimal_degrees_text(double degrees);

// The text form of signed decimal degrees; "" for zero and for anything that is not a number.
// A record text holds a latitude beyond 90 degrees as 90, a longitude beyond 180 as 180; the
// display form shows the value as it is. Seconds that round to 60.00 carry into the minutes.
QString degrees_to_dms(double value, DmsKind kind);
QString degrees_to_dms(const QString &value, DmsKind kind);

// What a record field receives: degrees_to_dms of a record kind, with "00000000N" or "000000000W"
// where that gives nothing.
QString record_position_text(const QString &value, Axis axis);

// Signed decimal degrees of a record text ("45300000N" -> "45.500000"; "000000000W" -> "0").
QString dms_to_degrees(const QString &position, Axis axis);

// Signed decimal degrees of a display-form text ("-457590" -> "-46.275000"); "0" without digits.
QString format_degrees(const QString &packed);
QString format_degrees(double packed);

// Typed degrees held within -90..90 and -180..180: "95" -> "90"; a text within the range, or
// without a number, comes back unchanged; "" stays "".
QString clamp_latitude(const QString &text);
QString clamp_longitude(const QString &text);

// True when the text is a plain decimal number ("-74.006", "40"): what a map may be given.
bool is_decimal_degrees(const QString &text);

} // namespace core
