// The settings of the virtual control, section "vc": how the start-up reads each option of the
// window's tabs and in which form the close writes it back. The values are read with get_setting
// (the filler stripped) and written with save_setting.
#pragma once

#include <QString>
#include <vector>

namespace scanner::vc {

inline const QString vc_section = QStringLiteral("vc");

// How a stored text is applied to its control.
enum class ReadRule {
    Box, // N: checked when the number is 1, unchecked otherwise
    BoxIfOne, // N+: checked when the number is 1, left alone otherwise
    Choice, // T: selected when the text is exactly "True", left alone otherwise
    ChoiceIfOne, // selected when the number is 1, left alone otherwise
    Index, // I: the number becomes the selected index (one beyond the list changes nothing)
    Caption, // X: the text becomes the caption
};

// How the close writes a control's state.
enum class WriteForm {
    Box, // "0" / "1"
    Choice, // "True" / "False"
    Index, // the selected index, "-1" for none
    Text, // the caption
};

struct OptionSetting
{
    QString value; // the value's name in section "vc"
    QString default_text; // as passed to get_setting, with the filler
    ReadRule rule;
    QString control; // the control's object name
    WriteForm form;
};

// init_settings: the options in the order the start-up restores them (after the header boxes,
// the "Custom:" choice and the filling of the save-delay list). `recordings_folder` is the
// default of the recordings path.
std::vector<OptionSetting> restored_options(const QString &recordings_folder);
// The options in the order the close writes them (including "VC396option26", written only, and
// "VC396option20", which the start-up reads itself).
std::vector<OptionSetting> written_options();
// The index of the first option restored after the file-name boxes were cleared.
inline constexpr int file_name_boxes_first = 9;

// The number a stored text begins with, as the read rules take it (0 for no number).
int setting_number(const QString &text);

// Limits the start-up applies.
int poll_interval_from(const QString &text); // 5..500, no number counts as below
double window_measure_from(const QString &text, double screen); // 2000..screen (twips)
int audio_channels_from(const QString &text); // 1 or 2, anything else 1
// The written form of a number with a leading blank for 0 and above (" 1").
QString padded_number(int value);
// A twips measure written as a decimal number (a fraction is possible).
QString twips_text(double twips);

// The sound formats of "Sample Frequency:" and what each sets.
const std::vector<QString> &sample_formats();
int sample_rate_of(int index); // 8000, 11025, 22050 or 44100; 0 for no entry
int sample_bits_of(int index); // 16 or 8; 0 for no entry
// The save delays of "Save Delay (Sec.):" and the recorder's save timer interval of each.
const std::vector<QString> &save_delays();
int save_delay_ms(int index); // 250, 500, 1000, 2000; 0 for no entry

} // namespace scanner::vc
