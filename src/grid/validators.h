// Cell value validators: is a cell's text one of the values its column allows? Each takes the
// caller's text, trims its blanks in place and compares it, ignoring case, with a fixed value set;
// the empty text is never accepted. The "in place" ones also leave the caller's text in upper
// case. The whole-grid check passes copies, so cells keep what the user typed.
#pragma once

#include <QString>

namespace grid {

// "ON", "OFF": "LockOut", "Tone L/Out", "Priority", "Attenuator", "Record".
bool is_valid_on_off(QString &text);
// "BLUE", "RED", "MAGENTA", "GREEN", "CYAN", "YELLOW", "WHITE" (not "OFF"); in place.
bool is_valid_alert_color(QString &text);
// "OFF", "ON", "SLOW", "FAST".
bool is_valid_alert_pattern(QString &text);
// "1" .. "9", written without leading zeros; in place.
bool is_valid_range_1_9(QString &text);
// "1" .. "15"; in place.
bool is_valid_range_1_15(QString &text);
// "0" .. "15": a DMR colour code; in place.
bool is_valid_range_0_15(QString &text);
// "ALL", "ANALOG", "DIGITAL"; in place.
bool is_valid_audio_type(QString &text);
// "-3", "-2", "-1", "1", "2", "3" (not "0").
bool is_valid_volume_offset(QString &text);
// "AM", "FM", "AUTO", "NFM", "WFM", "FMB".
bool is_valid_mode(QString &text);

// A P25 network access code: exactly "Search", or a text made only of hexadecimal digits
// (either case, left in upper case) whose value lies within 0..1000 hexadecimal (4096). The
// digital code a P2 model keeps in the same field beside a tone passes as the read writes it
// ("CC 5", "RAN 63", "IDAS 1").
bool is_valid_nac(QString &text);

// What a squelch-code text of the "PL/DPL" column is. The caller's text is trimmed in place.
enum ToneCodeKind : short {
    NoToneCode = -1,
    ToneSearchOrCtcss = 1, // "Search", a text holding "RAN", "IDAS" or "CC", a CTCSS tone
    DcsCode = 2, // a text whose number is that of a DCS code ("23", "023")
    HexCode = 3, // a hexadecimal code 0..1000 hexadecimal
    ColorCodeNumber = 4, // "0" .. "15" exactly
};
ToneCodeKind tone_code_kind(QString &text);

} // namespace grid
