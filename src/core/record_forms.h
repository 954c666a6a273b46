// The forms of their own that a record keeps in the fields the table of record fields converts by
// a rule of its own: frequencies, tones and codes, NACs, positions, ranges, colour codes, RANs
// talkgroup IDs and the rows of a Motorola band plan. For each, whether a record keeps a text as it
// stands, and the text a record keeps of another ("" where it keeps nothing of it): the entry rule
// of every road in is made from these, so a value goes out to the scanner as the record holds it,
// or is named where it enters.
#pragma once

#include <QString>
#include <QStringView>

namespace core {

// A frequency in MHz with a point and four decimals (three from 10000 MHz), as the cells write it
// ("145.5000", "030.1000", "1300.0000") and the scanner read and the imports write it with a
// leading zero ("0851.0125"), of 25 MHz or more. Another text is what the frequency cells make of
// it ("154.12345" is "154.1234", "2000" is "2000.0000"); "" for a text that holds no frequency
// ("Foo", "0") or that the cells would turn into another number ("1e3").
bool is_record_frequency(QStringView text);
QString record_frequency(const QString &text);

// A channel's PL/DPL: "Search", a CTCSS tone as the tone list writes it ("67.0"), a DCS code
// ("023"), a colour code as its number ("0" to "15") or a P2 model's DCS code past the list's
// ("232" to "239"), or a digital code "CC 0" to "CC 15", "RAN 0" to "RAN 63", "IDAS 0" or
// "IDAS 1". Another text is held to the word it is in another case ("search" is "Search", "cc 5"
// is "CC 5") or to the DCS code of its number ("23" is "023"); "" for anything else ("67",
// "127", "69.4", "xyz", "CC 16").
bool is_record_tone(QStringView text);
QString record_tone(const QString &text);

// A channel's P25NAC: "Search", "SRCH", a hexadecimal NAC in upper case from 0 to 1000
// (hexadecimal: "1000" is the DMR code the P2 models read as colour code 0), or a digital code
// as in the PL/DPL ("CC 5"). Another text is held to the word ("srch" is "SRCH") or to its
// hexadecimal digits in upper case ("fff" is "FFF", "2g5" is "25"); "" past 1000 hexadecimal.
bool is_record_channel_nac(QStringView text);
QString record_channel_nac(const QString &text);

// The trunk settings' P25 NAC: "SRCH" or one to three hexadecimal digits in upper case; another
// text is the word or those digits in upper case ("fff" is "FFF"), or "".
bool is_record_trunk_nac(QStringView text);
QString record_trunk_nac(const QString &text);

// A latitude as the records keep it: up to eight digits of degrees, minutes, seconds and
// hundredths ("45300000", a latitude below 10 degrees with seven: "5300000"), or the same with a
// point before two digits of hundredths ("401234.50", as older files hold it), and "N" or "S"
// (alone where older files hold no position); a
// longitude: up to nine digits and "E" or "W". Degrees at most 90 and 180, minutes and seconds
// below 60. Another text is held to that form where it names the same place: a hemisphere letter
// in lower case, one digit of hundredths after a point ("401234.5N" is "401234.50N"), 60 minutes
// or seconds carried ("45600000N" is "46000000N"); "" where it names none (a latitude past 90).
bool is_record_latitude(QStringView text);
QString record_latitude(const QString &text);
bool is_record_longitude(QStringView text);
QString record_longitude(const QString &text);
// A position a record keeps as the scanner's field takes it: eight (nine) digits, zero-padded in
// front, without a point, and the hemisphere ("401234.50N" is "40123450N", "5300000N" is
// "05300000N"); "" for a text the record does not keep.
QString scanner_latitude_field(const QString &record);
QString scanner_longitude_field(const QString &record);

// The range a position goes with, in miles as a decimal: 0 to 125 in steps of a half (the scanner
// takes 1 to 250 half miles). Another number is held to that ("12.3" is "12", "200" is "125");
// "" for a text that holds no number.
inline constexpr double highest_record_range = 125;
bool is_record_range(QStringView text);
QString record_range(const QString &text);

// The colour code of a site frequency: "Search" (the list's word), "Srch" (the key's), a whole
// number from 0 to 15, or a code a read writes where the scanner answers another ("RAN=0" to
// "RAN=107", "Area=0", "Area=1"). Another text is held to the word in its case ("srch" is "Srch")
// or its number held to 0..15 ("20" is "15", "3.5" is "3"); "" for a text that holds neither.
bool is_record_colour_code(QStringView text);
QString record_colour_code(const QString &text);

// A limit (lower or upper frequency) of a band-plan row: "" or "0" for an unused row, a frequency
// as the cells write it ("851.0125", "0851.0125" as the read writes it), or one in MHz with at
// most five decimals as the band plan dialog works an upper out, a preset writes it or the web
// import gives it ("851.025", "854.000", "856", "851.00625"), of 25 MHz or more. Another text is
// "" where it is zero ("0000.0000", as an unused row) and otherwise what the frequency cells make
// of it ("851.031255" is "851.0312", " 851.0125 " is "851.0125"); "" for a text that holds no
// frequency.
bool is_record_band_plan_limit(QStringView text);
QString record_band_plan_limit(const QString &text);

// A band-plan row's step in kHz: "" or one of band_plan_steps() ("25.0"). Another text is the
// listed step of its number ("25" is "25.0", "6.250" is "6.25"), "" where it names none ("2.5",
// "7.5", "x").
bool is_record_band_plan_step(QStringView text);
QString record_band_plan_step(const QString &text);

// A band-plan row's offset, the channel its row begins at: "" or a whole number -1023..1023 as
// the scanner writes it. Another text is that number where it reads as one ("+5" and "05" are
// "5"), "" where it does not ("5000", "1.5", "x").
bool is_record_band_plan_offset(QStringView text);
QString record_band_plan_offset(const QString &text);

// A talkgroup ID as the grids keep it: the talkgroup characters (digits, "-", "*" and a leading
// "i"). Another text keeps those characters ("I1234" is "i1234", "12,345" is "12345").
bool is_record_talkgroup_id(QStringView text);
QString record_talkgroup_id(const QString &text);

} // namespace core
