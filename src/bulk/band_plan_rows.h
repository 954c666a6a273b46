// The rows of the Motorola custom band plan dialog apart from its window: what it takes from the
// site editor, the preset plans, Clear, the worked-out uppers of a VHF/UHF plan, Ok's
// normalisation and the key filters of its boxes.
#pragma once

#include "core/band_plan_target.h"

#include <QStringList>
#include <array>
#include <vector>

namespace bulk {

using BandPlanRows = std::array<core::BandPlanRowTexts, core::BandPlanTarget::row_count>;

// The offset that follows row 6: channel 759 is the last channel of a plan.
inline constexpr int last_offset = 760;

// A box of a row that holds no number of its kind, or an upper that cannot be worked out: the
// row (from 0), the box and why ("Row 2: ...").
enum class BandPlanColumn { Lower, Upper, Offset, Step };
struct BandPlanRefusal
{
    int row = 0;
    BandPlanColumn column = BandPlanColumn::Lower;
    QString message;
};
using BandPlanRefusals = std::vector<BandPlanRefusal>;

// The rows as the dialog opens on the target: a row whose lower is empty or "0" shows no upper,
// offset or step, and a step the scanner does not take (the list lacks it) shows none; such a
// step of a used row is named in `refused`.
BandPlanRows read_band_plan(
    const core::BandPlanTarget &target, BandPlanRefusals *refused = nullptr);

enum class BandPlanPreset { Rebanded, Standard800, Splinter800 };
// Empties lower, upper and offset of every row and fills the preset's rows with step "25.0";
// the steps of the other rows stay.
void load_preset(BandPlanRows &rows, BandPlanPreset preset);
// "Clear": lower, upper and offset emptied; the steps stay.
void clear_band_plan(BandPlanRows &rows);

// "Calculate Upper for VHF/UHF systems": each empty upper of a row with a lower becomes
// lower + step x (next offset - 1 - offset) / 1000; an unused row (no lower, or a zero one)
// ends the row above at 759 and is left without an offset. A lower that is no frequency the
// scanner takes, an offset that is no channel number, or an upper that works out beyond its
// limits, leaves the upper empty; the result says why.
BandPlanRefusals calculate_upper(BandPlanRows &rows);
// Ok before the rows go back: every lower and upper through the frequency check (a zero one
// becomes empty) and every offset written as its channel number; an upper given below its
// lower is refused; then the uppers worked out, with what calculate_upper tells.
BandPlanRefusals normalise_band_plan(BandPlanRows &rows);

// What Ok checks before anything is written: every lower and upper is empty, zero (an unused
// row) or a frequency the scanner takes, every offset empty or a channel number of a plan.
BandPlanRefusals check_band_plan(const BandPlanRows &rows);
// Writes the six rows into the target.
void write_band_plan(const BandPlanRows &rows, core::BandPlanTarget &target);

// text_keypress_freq / text_keypress_num: true when the typed character code is taken.
bool frequency_key_accepted(int code);
bool offset_key_accepted(int code);

} // namespace bulk
