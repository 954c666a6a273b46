// The numbers of the configuration's boxes kept as their own digits: the number a box's text
// begins with, read the way the boxes have always read it, and written back from those digits,
// so what the send writes is the user's number and never the digits of a double.
#pragma once

#include <QString>

namespace scanner::config {

// A decimal as digits: its sign, the digits before the point without leading zeros and those
// after it without trailing zeros ("-007.50" gives "-", "7", "5"; zero has neither).
struct DecimalDigits
{
    bool found = false; // the text begins with a number
    bool negative = false;
    QString whole;
    QString fraction;

    bool zero() const { return whole.isEmpty() && fraction.isEmpty(); }
    bool whole_number() const { return fraction.isEmpty(); }
    // -1, 0 or 1 as the value is below, at or above the limit (0 or more).
    int compare(qint64 limit) const;
};

// The number the text begins with: blanks, tabs and line feeds anywhere are passed over, a sign,
// one point and an exponent ("e" or "d") are read, and reading stops at the first character that
// cannot continue the number ("12abc" is 12, "abc" none). The exponent moves the point.
DecimalDigits leading_decimal(const QString &text);

// The number in its shortest form: "0" for none or zero, no point for a whole number.
QString shortest_text(const DecimalDigits &number);
// The shortest form of the number a text begins with ("007" gives "7", "abc" "0").
QString number_text(const QString &text);
// The number a text begins with held within low..high, in its shortest form; an empty text gives
// the default and one without a number the low end.
QString number_within(const QString &text, qint64 low, qint64 high, qint64 default_value);

} // namespace scanner::config
