// The scanner's position texts and signed decimal degrees: the conversions both ways, the display
// form of the GPS editor and the clamps of typed degrees. Every number is written and read with
// "." as its decimal point, whatever the user's locale.
#pragma once

#include <QString>

namespace gps {

// What degrees_to_dms writes.
enum class DmsKind {
    LatitudeDisplay, // 0: "-453045.00"
    LongitudeDisplay, // 1
    LatitudeRecord, // 2: "45304500N"
    LongitudeRecord // 3: "122150000W"
};

// Which coordinate a record text holds.
enum class Axis { Latitude, Longitude };

// The text form of signed decimal degrees; "" for zero and for anything that is not a number.
// Seconds that round to 60.00 carry into the minutes.
QString degrees_to_dms(double value, DmsKind kind);
QString degrees_to_dms(const QString &value, DmsKind kind);

// What a record field receives: degrees_to_dms of a record kind, with "00000000N" or "000000000W"
// where that gives nothing.
QString record_position_text(const QString &value, Axis axis);

// Signed decimal degrees of a record text ("45300000N" -> "45.500000"; "000000000W" -> "-0").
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

} // namespace gps
