// Text helpers of the web-service side: the service's decimal texts, the import's frequency
// text, the centred alpha tag and the keys of the import's frequency tree.
#pragma once

#include <QString>

namespace rr {

// The number the text begins with, a point being the decimal separator in every locale; 0 when
// the text does not begin with a number.
double rr_text_to_number(const QString &text);
// The frequency as the import writes it: five digits after the point, cut, not rounded, and at
// least three before it ("851.01250", "045.50000", "000.00000"); "" for a value the text cannot
// hold (below 0, beyond five digits of MHz, nan).
QString rr_number_text(double value);
// The text centred in 16 characters, the odd blank on the left; 16 or more characters unchanged.
QString centre_in_16(const QString &text);
// Reads "c<n>s<n>d<n>" (each part optional); an output is written only when its part is there.
void split_csd_text(const QString &key, qint16 &c, qint16 &s, qint16 &d);

} // namespace rr
