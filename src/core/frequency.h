// Frequencies: how a frequency text is read (the scanner's frequencies, and what a user types or
// pastes into a frequency cell), the one normalisation every typed, pasted or edited frequency
// goes through, the texts a frequency is written as, and the reading of frequencies from
// clipboard text.
#pragma once

#include "core/number_kinds.h"

#include <QString>
#include <QStringList>

namespace core {

// ---- reading ------------------------------------------------------------------------------------

// Frequencies are held in units of 100 Hz (MHz x 10000), the scanner's resolution.
inline constexpr qint64 units_per_mhz = 10000;
// What the scanner takes: 25 to 1300 MHz.
inline constexpr qint64 lowest_scanner_frequency = 25 * units_per_mhz;
inline constexpr qint64 highest_scanner_frequency = 1300 * units_per_mhz;

// A frequency in MHz as people write it: blanks around it, digits with at most one "." or ","
// for the decimal point; digits past the fourth decimal are cut. No exponent. Within the limits,
// 25..1300 MHz unless the caller names others; a negative frequency is too low.
NumberReading<qint64> read_frequency(QStringView text, qint64 lowest = lowest_scanner_frequency,
    qint64 highest = highest_scanner_frequency);
NumberLimits frequency_limits();
// Why the scanner takes no frequency of this text (read_frequency's fault, with its limits), in
// the words the upload and the whole-grid check both give; `what` names the field ("the channel
// frequency"). "" for a frequency the scanner takes.
QString frequency_refusal(const QString &what, const QString &mhz);

// The largest frequency whose text check_frequency writes with every digit before the point
// (999999999 MHz and a fraction): beyond it the text would name another number.
inline constexpr qint64 highest_frequency_text = 1000000000 * units_per_mhz - 1;

// A frequency as a user types or pastes it into a frequency cell, before check_frequency brings
// it into form: read_frequency's reading, "MHz" after it if the user likes, from 0 (which
// check_frequency empties) to highest_frequency_text. Texts whose digits check_frequency would
// turn into another number have none: an exponent ("1e3" would be 13 MHz), a minus sign
// ("-154.43"), a hexadecimal or other letter, more digits than a frequency text shows.
NumberReading<qint64> read_entered_frequency(QStringView text);

// ---- normalisation ------------------------------------------------------------------------------

// The canonical frequency text in MHz with "." and four decimals ("145.5000"; below 100 MHz one
// leading zero stays, "030.1000"; from 1000 MHz four digits before the point, "1300.0000").
// Frequencies below 25 MHz are raised to 25 MHz, those inside 54-108 and 512-764 MHz set to the
// gap's lower edge, and those on no channel raster moved down to a multiple of 5 kHz (never
// within 150.81-154.63 MHz). "" when nothing usable is left after filtering; "" after a beep
// when the value is zero or not a number. Normalising a result again leaves it unchanged.
// The caller's value becomes its filtered text.
QString check_frequency(QString &value);

// What a frequency cell keeps of an entered text: check_frequency's result, beep and all, for
// every text read_entered_frequency reads ("145,5" stays 1455.0000, as the filter has it) and
// every text check_frequency leaves nothing of ("abc", "12..5" give ""). Any other text
// ("1e3", "-154.43", "0x10") check_frequency would turn into another number: it has no value,
// with the reading's fault, and the cell keeps it as it stands.
NumberReading<QString> check_entered_frequency(const QString &text);
// The same without the beep: what a record's entry rule makes of a text it reads.
NumberReading<QString> entered_frequency_text(const QString &text);
// True when check_entered_frequency keeps the text as it stands; never a beep.
bool entered_frequency_kept(const QString &text);

// ---- writing ------------------------------------------------------------------------------------

// The scanner's eight digits, four of MHz and four decimals: 154.5 MHz -> "01545000".
QString frequency_field(qint64 units);
// The frequency as the data tree and the grids write it: a point and four decimals, below
// 100 MHz one leading zero ("030.1000", "145.5000", "1300.0000"). Below 10000 MHz.
QString frequency_text(qint64 units);

// ---- lists --------------------------------------------------------------------------------------

// Refills the list with the frequencies found in the text: every number with a point, normalised,
// above 25 MHz, each value once, in the order of the text. Numbers equal to a CTCSS tone are
// taken for subtones and left out. One beep when any number was malformed.
void paste_frequencies_to_list(QStringList &list, const QString &text);
// The same with the clipboard's text.
void paste_frequencies_to_list(QStringList &list);

} // namespace core
