// The scanner's answers to the virtual control's poll commands, read into plain values: the
// status answer "STS" (the scanner's display: lines, attributes, indicator glyphs, levels), the
// reception answer "GLG", and the short answers "VOL", "SQL", "MDL", "PWR" and "WIN". Every
// reader takes one CR-less answer line as received (one byte, one Latin-1 character) and refuses
// (no value) a line that is not the answer it reads.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace scanner::vc {

// The scanner shows at most six display lines; an answer holds at most 31 fields.
inline constexpr int max_display_lines = 6;
inline constexpr int max_status_fields = 31;
// Volume and squelch levels run 0..15.
inline constexpr int max_level = 15;

struct DisplayLine
{
    bool visible = false; // its character of the display form is not a blank
    bool underline = false; // attribute of 16 "_"
    bool inverted = false; // attribute of 16 "*"
    QString text; // the characters with the glyph words replaced (the graphic view's text)
    QString filtered; // text without any character above "z" (the text view's and mini view's)
};

// The indicators drawn from glyphs in the display lines.
struct Indicators
{
    int smeter_segments = 0; // 0..6; only while the scanner receives
    bool function = false; // "F": code 139 in line 1
    bool image = false; // 135 136 or 181 182 in line 4
    bool scroll_up = false; // 129 in line 3
    bool scroll_down = false; // 130 in line 3
    bool hold = false; // the HOLD glyphs in line 1
    bool data_skip = false;
    bool lockout = false;
    bool attenuator = false;
    bool priority = false;
    bool p25 = false;
    bool link = false;
    bool encrypted = false;
    bool data = false;
    bool weather = false;
    QString modulation; // "NFM", "WFM", "FM", "AM", "FMB" or ""
};

// The display rebuilt from one status answer.
struct StatusDisplay
{
    QString form; // field 1 as received
    int line_count = 0; // the number of display lines the form gives (its length, at most 6)
    bool text_view = false; // the form is exactly "1111" (the scanner shows a menu)
    std::array<DisplayLine, max_display_lines> lines;
    std::array<QString, max_display_lines> graphic; // the graphic view's six lines
    bool group_line = false; // line 6 is a "GRP" line
    Indicators indicators;
    bool squelch_open = false; // the squelch field after the last line pair is "1"
    bool cc_found = false; // line 2 shows "CC Found!": the scanner wants an ENTER
    std::optional<QString> unit_id; // from "UID:" in line 3, or in line 4
    // The tone-out lines: set while line 2 begins "Tone-Out Hold", emptied otherwise, left alone
    // (no value) while line 6 is a group line.
    std::optional<QString> tone_a;
    std::optional<QString> tone_b;
    bool broadcast_screen = false; // " SCR " in the text view's line 5
    bool repeater_find = false; // " REP " there
    std::optional<int> volume; // "VOLUME LEVEL nn" there
    std::optional<int> squelch; // "SQUELCH LEVEL nn" there
    QString last_four; // the last four characters of line 1
    int field_count = 0; // the fields taken (at most 31)
};

// show_status: the display of a status answer; `busy` is whether the last reception answer said
// the scanner receives (the S-meter shows only then). No value for a line that is no "STS" answer.
std::optional<StatusDisplay> read_status(const QString &line, bool busy);

// filtert: the text without every character whose code is above 122.
QString without_high_characters(const QString &text);
// The glyph words of a display line replaced ("HOLD", "DSKP", "NFM ", ...; 17 becomes "D" and
// the other glyphs 166..255 a blank).
QString replace_glyph_words(const QString &text);

// The reception answer "GLG".
struct Reception
{
    QString talkgroup; // field 1 when it is no frequency
    QString frequency; // field 1 as MHz: with a point, or eight digits without one
    QString mode;
    QString subtone;
    QString system_name;
    QString group_name;
    QString channel_name;
    QString nac;
    bool busy = false; // field 8 (squelch) is "1"
    bool nothing = false; // the scanner reports nothing at all ("GLG,,,,,,,,,")
};
std::optional<Reception> read_reception(const QString &line);

// A frequency of eight digits in units of 100 Hz as MHz text: "08551250" -> "855.1250",
// "12400000" -> "1240.0000". No value for anything else.
std::optional<QString> eight_digit_frequency(const QString &digits);

// "VOL,n" and "SQL,n": the level, 0..15. No value for another answer or a level below 0.
std::optional<int> read_level(const QString &line, const QString &command);
// "MDL,name": the model name (its first 8 characters).
std::optional<QString> read_model(const QString &line);
// "PWR,rssi,freq": the signal strength.
std::optional<int> read_signal(const QString &line);
// "WIN,x,freq": the frequency shown on the display.
std::optional<QString> read_window_frequency(const QString &line);

} // namespace scanner::vc

namespace scanner::vc {

// The window caption of the custom header: the texts of the ticked boxes ("Tagline 1",
// "Tagline 2", "Channel", "Frequency", "Talkgroup", "Subtone"), trimmed, joined by " / " when
// more than one box is ticked. "Channel" counts for the separator but adds no text.
QString custom_caption(const std::array<bool, 6> &ticked, const QString &tagline1,
    const QString &tagline2, const QString &frequency, const QString &talkgroup,
    const QString &subtone);

} // namespace scanner::vc
