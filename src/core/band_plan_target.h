// A window whose six-row Motorola custom band plan the band plan dialog edits (the site editor):
// the dialog reads the rows when it opens and writes them back on Ok.
#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The 33 step entries of every band plan row, "2.5" to "100.0" kHz; the step lists of the site
// editor and of the band plan dialog hold these.
const QStringList &band_plan_steps();

// One row of the plan as its boxes show it: lower (or base) and upper frequency in MHz, the
// step in kHz (an entry of the step list, "" when none is chosen) and the offset channel.
struct BandPlanRowTexts
{
    QString lower;
    QString upper;
    QString step;
    QString offset;

    bool operator==(const BandPlanRowTexts &) const = default;
};

class BandPlanTarget
{
public:
    static constexpr int row_count = 6;

    virtual ~BandPlanTarget() = default;

    // Row 0..5 as shown.
    virtual BandPlanRowTexts band_plan_row(int row) const = 0;
    // Shows the row; a step text the step list lacks ("" included) keeps the step shown.
    virtual void set_band_plan_row(int row, const BandPlanRowTexts &texts) = 0;
};

} // namespace core
