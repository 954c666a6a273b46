// Frequency texts: the one normalisation every typed, pasted or edited frequency goes through,
// and the reading of frequencies from clipboard text.
#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The canonical frequency text in MHz with "." and four decimals ("145.5000"; below 100 MHz one
// leading zero stays, "030.1000"; from 1000 MHz four digits before the point, "1300.0000").
// Frequencies below 25 MHz are raised to 25 MHz, those inside 54-108 and 512-764 MHz set to the
// gap's lower edge, and those on no channel raster moved down to a multiple of 5 kHz (never
// within 150.81-154.63 MHz). "" when nothing usable is left after filtering; "" after a beep
// when the value is zero or not a number. Normalising a result again leaves it unchanged.
// The caller's value becomes its filtered text.
QString check_frequency(QString &value);

// Refills the list with the frequencies found in the text: every number with a point, normalised,
// above 25 MHz, each value once, in the order of the text. Numbers equal to a CTCSS tone are
// taken for subtones and left out. One beep when any number was malformed.
void paste_frequencies_to_list(QStringList &list, const QString &text);
// The same with the clipboard's text.
void paste_frequencies_to_list(QStringList &list);

} // namespace core
