// The band scope's sweep set-up as values: the three lists that choose a sweep, the numbers a step
// text gives, the range the boxes describe, the checks a range must pass, the MHz texts of the
// scale labels, and the lines that program the scanner's custom search.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace scanner::scope {

// Nearest integer, halves to the even neighbour: every rounding of the band scope.
std::int64_t round_even(double value);

// The step list `Combo2` (kHz), the mode list `Combo1` and the custom-search list `Combo3`.
const QStringList &step_texts();
const QStringList &mode_texts();
const QStringList &custom_search_texts();

// The step in 100 Hz units (`step_size`, "8.33" gives 83) and in 10 Hz units (`step_code`, 833)
// of a step text in kHz; 0 for a text that is no number.
int step_size_of(const QString &step_text);
int step_code_of(const QString &step_text);

// The custom-search line's fields by list index: the step in 10 Hz units ("1250" for no entry),
// the modulation ("" for no entry), and the slot of a custom-search entry ("10" is slot 0).
QString step_field(int step_index);
QString modulation_field(int mode_index);
int custom_search_slot(int list_index);

// The two range modes and their boxes, as texts in MHz.
enum class RangeMode { None, StartStop, CenterSpan };
struct RangeBoxes
{
    RangeMode mode = RangeMode::StartStop;
    QString start, stop, center, span;
};

// The number a range box holds, point as the decimal separator; none for a text that is no number.
std::optional<double> box_number(const QString &text);

// compute_sweep_range: the ends of the sweep in 100 Hz units from the selected mode's boxes. A
// box that is no number, or no mode selected, leaves that end as it was.
void compute_sweep_range(
    const RangeBoxes &boxes, std::int32_t &sweep_low, std::int32_t &sweep_high);

// The sweep a range and a step give, after the checks Start/Update makes. Steps are counted in
// 10 Hz units so that 6.25 and 8.33 kHz steps do not drift.
struct SweepPlan
{
    std::int32_t sweep_low = 0;
    std::int32_t sweep_high = 0;
    int step_size = 0; // 100 Hz units
    int step_code = 0; // 10 Hz units
    int step_count = 0;
    std::int32_t span_mhz = 0;
    int interval_ms = 500; // the reception timer's interval
    QString error; // the message of a refused range; "" when the plan is good
};
SweepPlan plan_sweep(std::int32_t sweep_low, std::int32_t sweep_high, const QString &step_text);
// What a refused range's message adds when a box of the selected mode holds no number: the box,
// what was typed into it before it was normalised, and the end (for Center/Span the range) the
// sweep kept from before in its place, as the message names that value. "" when every box of the
// mode holds a number.
QString kept_range_note(const RangeBoxes &typed, const RangeBoxes &boxes, std::int32_t sweep_low,
    std::int32_t sweep_high);

// The step count of a range at a step in 10 Hz units.
int step_count_of(std::int32_t sweep_low, std::int32_t sweep_high, int step_code);
// The step index of a frequency (100 Hz units), unrounded; below the start it is 0.
double step_index_of(double frequency, std::int32_t sweep_low, int step_code);

// mhz_text: 100 Hz units as MHz with four decimals (1460000 gives "146.0000"); "" for a value of
// fewer than 6 or more than 8 digits. fine_mhz_text: 10 Hz units with five decimals.
QString mhz_text(std::int64_t value);
QString fine_mhz_text(std::int64_t value);
// A frequency field of the scanner's stream (100 Hz units, "01462600") as the read-outs show it,
// in MHz as display gives it ("146.2600"); a field that is no such number is shown as it came.
QString frequency_read_out(const QString &field);

// A number in its shortest decimal form with the user's decimal separator.
QString locale_number(double value);

// The lines that program the sweep into custom search `list_index` of `Combo3`.
struct SearchSettings
{
    std::int32_t sweep_low = 0;
    std::int32_t sweep_high = 0;
    int step_index = 7;
    int mode_index = 0;
    int custom_search_index = 9;
    bool attenuator = false;
};
// The full custom-search set line of the configuration transfer, with the band scope's values
// ("BANDSCOPE", limits in eight digits) and every other field empty, "." or 0.
QString custom_search_line(const SearchSettings &search);
// "CSG," and ten digits, "0" only for the chosen search.
QString custom_search_group_line(int list_index);
// "QSC," and the frequency in 100 Hz units, then twelve empty fields.
QString tune_line(double marker_mhz);

// The models whose answer to "MDL" the band scope accepts.
const QStringList &scope_models();
bool names_scope_model(const QString &text);

// Gain and shift as the view buttons change them, within their limits.
double gain_up(double gain);
double gain_down(double gain);
int shift_up(int shift);
int shift_down(int shift);
double clamp_gain(double gain);

// The level-scale captions `scalie` writes: top, middle, bottom and the gain read-out.
struct ScaleCaptions
{
    QString top, middle, bottom, gain;
};
ScaleCaptions show_level_scale(double gain, int shift);

// "Max": the Stop text of a 3200-step range from the start (100 Hz units) at the step.
QString max_stop_text(std::int32_t sweep_low, const QString &step_text);

} // namespace scanner::scope
