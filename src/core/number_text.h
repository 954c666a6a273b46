// Numbers kept as text: reading the number a text begins with, writing numbers in their shortest
// form, fixed-width padding, and the normalisation of step, offset and numeric box values.
// Numbers are always written and read with "." as the decimal separator.
#pragma once

#include "core/number_kinds.h"

#include <QString>
#include <optional>

namespace core {

// The value of the decimal number the text begins with; blanks, tabs and line feeds anywhere are
// ignored, a sign, one point and an exponent are read, reading stops at the first character that
// cannot continue the number, and a text that does not begin with a number is 0 ("12abc" is 12).
double leading_number(const QString &text);
double leading_number(QStringView text);
// The same, with no value for a text that does not begin with a number (the number sort ranks
// such texts below every number).
std::optional<double> leading_number_if_any(const QString &text);
std::optional<double> leading_number_if_any(QStringView text);
// (read_leading_number, in core/number_kinds.h, is the same reading telling what it refuses.)

// The leading number as a whole number (the fraction cut off), held within int's range: a code or
// count read from outside can be any size ("1e12" is INT_MAX, not an overflow).
int leading_int(const QString &text);

// The number as decimal text of at most 15 significant digits, without trailing zeros, without a
// point when whole and never in exponent form (2.5 -> "2.5", 100 -> "100", -0.001 -> "-0.001").
QString shortest_number_text(double value);

// A number text of width + 1 characters whose point stands at point_position (from 1) when the
// whole part is short enough: leading blanks and zeros go, a point is added, zeros are put in
// front and appended. The caller's text keeps the padded text; the result is cut to width + 1
// characters (extra decimals are cut, not rounded). (w 6, p 4): "12.5" -> "012.500".
QString zero_pad_number(QString &text, int width, int point_position);

// A step or channel spacing in kHz as the step cells show it ("5.000", "12.500", "100.000");
// values off the 2.5 and 3.125 kHz rasters are moved to a usable step. "" for an empty value.
// The caller's value becomes its filtered text.
QString format_step_text(QString &value);

// An offset frequency in MHz, at most 159, as the offset cells show it ("5.000", "0.600").
// "" for an empty value. The caller's value becomes its filtered text.
QString check_offset_frequency(QString &value);

// A numeric box's text held within minimum..maximum: the number the text begins with, written
// back in its shortest form into the caller's text. An empty text gives the default (the caller's
// text stays empty).
QString clamp_number_text(QString &text, int minimum, qint64 maximum, int default_value);

// The value of a hexadecimal text (either case, the last character the lowest digit).
struct HexNumber
{
    enum Status {
        Number, // `value` holds the number
        Empty, // an empty text, "SRCH" or "NONEERR": no value, reads as 0 or ""
        NotHex // a character that is no hexadecimal digit: the conversion failed
    };
    Status status = Empty;
    double value = 0;
};
HexNumber hex_to_number(const QString &text);

// True when the user's locale writes decimals with a comma.
bool decimal_comma_in_use();

} // namespace core
