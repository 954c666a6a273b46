// The kinds of number that come in from outside (a box, a file, a service answer, a scanner
// answer) and go out to the scanner: for each one reading, text to value or the reason there is
// none, and one writing, value to the text of its field. Every reading takes "." as the decimal
// point whatever the user's locale, never takes "inf" or "nan", and never goes past the range of
// the value it gives; a number beyond its kind's limits is refused, not changed, except where the
// kind's own rule holds it within them (hold times, the scanner's range field).
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace core {

// Why a text gives no number of its kind.
enum class NumberFault {
    None, // the text holds a number of the kind
    Empty, // nothing but blanks
    NotANumber, // letters, two points, a lone sign or point, an exponent where the kind has none
    NotWhole, // a fraction where the kind takes whole numbers
    TooLow, // below the kind's lowest value
    TooHigh, // above the kind's highest value
    NotListed, // a number the kind's list of values does not hold (a band-plan step of 7.5 kHz)
};

// What a reading gives: the value, or the fault that left the text without one.
template<typename T>
struct NumberReading
{
    std::optional<T> value;
    NumberFault fault = NumberFault::None;

    static NumberReading refused(NumberFault why) { return {std::nullopt, why}; }
    explicit operator bool() const { return value.has_value(); }
    const T &operator*() const { return *value; }
    const T *operator->() const { return &*value; }
};

// The limits of a kind as a message names them: "25", "1300", " MHz".
struct NumberLimits
{
    QString low;
    QString high;
    QString unit;
};

// The text as a message quotes it: blanks around it gone, a long text cut short.
QString quoted_for_message(const QString &text);

// The sentence that tells the user why a text was refused: what it was meant to be, the text
// itself and the limits ("The frequency "1e30" is not a number from 25 to 1300 MHz.").
QString number_fault_message(
    const QString &what, const QString &text, NumberFault fault, const NumberLimits &limits);

// ---- plain numbers ----------------------------------------------------------------------------

// How a decimal may be written besides its digits.
struct DecimalForm
{
    bool comma_point = true; // "," may stand for the decimal point ("154,7912")
    bool exponent = true; // "1e3", "2.5E-1"
};

// A decimal written out as the whole text: blanks around it, an optional sign, digits with at most
// one decimal point, an optional exponent. A value beyond a double is too high (or too low); one
// too small for a double is 0.
NumberReading<double> read_decimal(QStringView text, DecimalForm form = {});

// The parts of such a decimal: its sign, the digits before and after the point, the digits of the
// exponent with their sign. The views point into the caller's text, which must outlive them.
struct DecimalParts
{
    bool negative = false;
    QStringView whole;
    QStringView fraction;
    QStringView exponent;
    bool has_exponent = false;
};
NumberReading<DecimalParts> read_decimal_parts(QStringView text, DecimalForm form = {});

// A whole number written as the whole text: blanks around it, an optional sign, digits; a fraction
// of zeros ("12.0") is whole. Read digit by digit, so a number of any length is judged exactly
// ("99999999999999999999" is too high, never rounded). No exponent.
NumberReading<qint64> read_whole_number(QStringView text, qint64 low, qint64 high);
NumberLimits whole_number_limits(qint64 low, qint64 high, const QString &unit = {});

// ---- band-plan steps --------------------------------------------------------------------------

// A channel step in kHz, one of the steps the scanner's band plans take (2.5 to 100 kHz), in
// hundredths of a kHz: "6.25" -> 625, "25.0" -> 2500.
NumberReading<int> read_band_plan_step(QStringView text);

// A band-plan row's offset: the channel number where the row begins, a whole number of either
// sign as the scanner takes it (-1023..1023).
inline constexpr qint64 band_plan_channel_limit = 1023;
NumberReading<qint64> read_band_plan_offset(QStringView text);
NumberLimits band_plan_offset_limits();

// ---- tone codes -------------------------------------------------------------------------------

// The digital codes a channel's tone cell names after a word ("CC 5", "RAN 12", "IDAS 1"): a DMR
// colour code 0..15, an NXDN RAN 0..63, an IDAS area 0..1.
enum class DigitalCode { ColourCode, Ran, IdasArea };
NumberReading<int> read_digital_code(QStringView number, DigitalCode kind);
// The scanner's tone code of a digital code: 4096, 8192 or 12288 plus the number.
int scanner_tone_code(DigitalCode kind, int number);

// ---- ranges -----------------------------------------------------------------------------------

// A range in miles as the records and the position boxes hold it (half the scanner's units):
// a decimal from 0 to 150.
NumberReading<double> read_range(QStringView text);
// The scanner's range field of a record's range: twice the range cut to a whole number, at most
// 250; "" below one unit and for a text that is no range (the scanner keeps its value).
QString scanner_range_field(QStringView record_range);
// A range the scanner answers (its units of half a mile, 0 to 250), halved as the records hold
// it: "3" -> 1.5.
NumberReading<double> read_scanner_range(QStringView text);

// The number a text begins with, read as the cells read it (blanks, tabs and line feeds anywhere
// ignored, reading stops at the first character that cannot continue the number), for the boxes
// that must tell what they refuse: a number beyond a double ("1e400") is too high or too low,
// where leading_number (core/number_text.h) reads it as 0; a text that does not begin with a
// number is not a number.
NumberReading<double> read_leading_number(QStringView text);

// ---- settings ---------------------------------------------------------------------------------

// The seconds the transfer waits for an answer: a number above 2 and below 20, rounded to the
// whole seconds 3..19 the setting takes ("2.5" -> 3, "19.6" -> 19).
NumberReading<int> read_reply_timeout(QStringView text);

// Hold times of sites, searches and close call, read from a box by the cells' convention (the
// number the text begins with; 0 for none), cut to whole seconds and held within 0..255. A number
// beyond a double has no reading.
inline constexpr int longest_hold_time = 255;
NumberReading<qint64> read_hold_time(QStringView text);
// The hold time as the scanner's field and the configuration file write it: "255" for a number
// beyond a double, "0" for one below.
QString hold_time_field(QStringView text);

} // namespace core
