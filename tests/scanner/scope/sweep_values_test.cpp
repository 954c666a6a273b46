// The sweep set-up: step values, range checks, the MHz texts, the programming lines and the view
// limits.
#include "scanner/scope/sweep_values.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace scanner::scope;

TEST(SweepValues, StepTextsGiveSizeAndCode)
{
    // The size counts in 100 Hz and the code in 10 Hz. For 6.25 kHz the size drops the half, 62
    // instead of 62.5, while the code 625 is exact; 8.33 likewise gives 83 and 833.
    const struct
    {
        const char *text;
        int size, code;
    } cases[] = {{"5.0", 50, 500}, {"6.25", 62, 625}, {"8.33", 83, 833}, {"12.50", 125, 1250},
        {"100.00", 1000, 10000}};
    for (const auto &c : cases) {
        EXPECT_EQ(step_size_of(QString::fromLatin1(c.text)), c.size) << c.text;
        EXPECT_EQ(step_code_of(QString::fromLatin1(c.text)), c.code) << c.text;
    }
    EXPECT_EQ(step_texts().size(), 11);
}

TEST(SweepValues, PlansAndRefusesRanges)
{
    QLocale::setDefault(QLocale::c());
    // The count is the range divided by the step: 40000 units of 100 Hz over 125 give 320. Ten
    // steps are accepted and nine refused. The highest frequency named is the start plus 3200
    // steps: 100 MHz plus 3200 times 5 kHz is 116 MHz. At 6.25 kHz, 360000 units give 5760 steps,
    // where the shortened size 62 would give 5806.
    const struct
    {
        int low, high;
        const char *step;
        // The interval grows with the sweep: 250 ms at 10 steps, 500 at 320 and 750 at 2560.
        int count, interval;
        const char *error;
    } cases[] = {
        {1440000, 1480000, "12.50", 320, 500, ""},
        {1440000, 1450000, "100.00", 10, 250, ""},
        {1440000, 1449000, "100.00", 9, 500,
            "Search range is too small (9), please increase range or select smaller step."},
        {1000000, 2000000, "5.0", 20000, 500,
            "Search range is limited to 3200 steps, please select different range or increase "
            "steps. Max freq is: 116"},
        {1440000, 2200000, "20.00", 3800, 500,
            "Search range is limited to 3200 steps, please select different range or increase "
            "steps. Max freq is: 208"},
        // 6.25 kHz counted in 10 Hz units: no drift.
        {1440000, 1800000, "6.25", 5760, 500,
            "Search range is limited to 3200 steps, please select different range or increase "
            "steps. Max freq is: 164"},
        {1440000, 1600000, "6.25", 2560, 750, ""},
        // The documented texts, and which value is outside which range.
        {1480000, 1440000, "12.50", 0, 500,
            "Error, check frequency range: its end, 144 MHz, lies below its start, 148 MHz."},
        {0, 2000000000, "5.0", 0, 500,
            "Error, check frequency range. 0 MHz to 200000 MHz in steps of 5.0 kHz makes "
            "40000000 steps, outside 10 to 3200."},
        {1440000, 1480000, "", 0, 500,
            "Error, check frequency range. The step \"\" is not a number of kHz above 0."},
    };
    for (const auto &c : cases) {
        const SweepPlan plan = plan_sweep(c.low, c.high, QString::fromLatin1(c.step));
        EXPECT_EQ(plan.error, QString::fromLatin1(c.error)) << c.low << " " << c.step;
        // A refused plan is checked by its message alone; the count and interval in those rows are
        // not compared.
        if (plan.error.isEmpty()) {
            EXPECT_EQ(plan.step_count, c.count);
            EXPECT_EQ(plan.interval_ms, c.interval);
        }
    }
    // From 144 to 148 MHz, in whole MHz.
    EXPECT_EQ(plan_sweep(1440000, 1480000, QStringLiteral("12.50")).span_mhz, 4);
}

// A refused range's message names a box of the chosen mode that holds no number, with what was
// typed there, and the value the sweep kept in its place.
TEST(SweepValues, TheKeptEndIsNamedWithItsEmptyBox)
{
    QLocale::setDefault(QLocale::c());
    // Fills the two boxes that belong to the mode and leaves the other pair empty.
    const auto boxes = [](RangeMode mode, const char *a, const char *b) {
        return mode == RangeMode::StartStop
            ? RangeBoxes {mode, QLatin1String(a), QLatin1String(b), {}, {}}
            : RangeBoxes {mode, {}, {}, QLatin1String(a), QLatin1String(b)};
    };
    const struct
    {
        // The note needs both texts. The normalised one shows that a box holds no number, and the
        // typed one says what stood there: "0" turns into an empty box, and the note still quotes
        // the "0". An "x" stays as it is and is called no number.
        RangeBoxes typed, normalised;
        const char *note;
    } cases[] = {
        {boxes(RangeMode::StartStop, "144", "148"),
            boxes(RangeMode::StartStop, "144.0000", "148.0000"), ""},
        {boxes(RangeMode::StartStop, "0", "99999"), boxes(RangeMode::StartStop, "", "99999"),
            "The Start box is empty (\"0\" is no frequency), so the sweep keeps the start it "
            "had: 144 MHz."},
        {boxes(RangeMode::StartStop, "", ""), boxes(RangeMode::StartStop, "", ""),
            "The Start box is empty, so the sweep keeps the start it had: 144 MHz. The Stop box "
            "is empty, so the sweep keeps the end it had: 148 MHz."},
        {boxes(RangeMode::CenterSpan, "146", "x"), boxes(RangeMode::CenterSpan, "146.0000", "x"),
            "The Span box holds \"x\", which is no number, so the sweep keeps the range it had: "
            "144 MHz to 148 MHz."},
    };
    // The last two arguments are the ends the sweep kept, which the notes give as 144 and 148 MHz.
    for (const auto &c : cases)
        EXPECT_EQ(kept_range_note(c.typed, c.normalised, 1440000, 1480000).toStdString(), c.note);
}

TEST(SweepValues, RangeModesGiveTheEnds)
{
    // Odd starting values, so an end that was not written would be noticed.
    std::int32_t low = 7, high = 8;
    // Half the span goes to each side: 146 less 2 and 146 plus 2 MHz.
    compute_sweep_range(
        {RangeMode::CenterSpan, {}, {}, QStringLiteral("146.0000"), QStringLiteral("4.0")}, low,
        high);
    EXPECT_EQ(low, 1440000);
    EXPECT_EQ(high, 1480000);
    // The ends are both input and output. The high end still holds 1480000 from the call above, so
    // these calls depend on their order.
    compute_sweep_range(
        {RangeMode::StartStop, QStringLiteral("144.00625"), QStringLiteral("x"), {}, {}}, low,
        high);
    EXPECT_EQ(low, 1440062); // 1440062.5 to the even neighbour
    EXPECT_EQ(high, 1480000); // no number: unchanged
    // Both boxes hold numbers here, but without a mode they are not read.
    compute_sweep_range(
        {RangeMode::None, QStringLiteral("1"), QStringLiteral("2"), {}, {}}, low, high);
    EXPECT_EQ(low, 1440062);
}

TEST(SweepValues, MhzTextsByLength)
{
    // The point goes before the last four digits. Values of six to eight digits are shown; five or
    // nine digits give an empty text instead of a misleading one.
    EXPECT_EQ(mhz_text(1460000), QStringLiteral("146.0000"));
    EXPECT_EQ(mhz_text(250000), QStringLiteral("25.0000"));
    EXPECT_EQ(mhz_text(12000000), QStringLiteral("1200.0000"));
    EXPECT_EQ(mhz_text(99999), QString());
    EXPECT_EQ(mhz_text(123456789), QString());
    // Here the point goes before the last five digits, so the value counts in 10 Hz, and six
    // digits are already too few.
    EXPECT_EQ(fine_mhz_text(14600000), QStringLiteral("146.00000"));
    EXPECT_EQ(fine_mhz_text(1460000), QStringLiteral("14.60000"));
    EXPECT_EQ(fine_mhz_text(146000), QString());
    // The stream's frequency fields as the read-outs show them.
    EXPECT_EQ(frequency_read_out(QStringLiteral("01462600")), QStringLiteral("146.2600"));
    EXPECT_EQ(frequency_read_out(QStringLiteral("00250000")), QStringLiteral("25.0000"));
    EXPECT_EQ(frequency_read_out(QStringLiteral("Label3")), QStringLiteral("Label3"));
    EXPECT_EQ(frequency_read_out(QString()), QString());
}

TEST(SweepValues, CustomSearchLineCarriesTheSweep)
{
    const struct
    {
        // The slot index counts from 0 while the line carries the key: index 0 is search 1, index
        // 8 is search 9, and index 9 is search 0. The step index picks a step code, 3 giving 833
        // and 10 giving 10000. With nothing chosen, -1, the step falls back to 1250 and the mode
        // field stays empty.
        int slot_index, step, mode;
        bool attenuator_on;
        const char *line;
    } cases[] = {
        {9, 7, 0, false, "CSP,0,BANDSCOPE,01440000,01480000,2000,AUTO,0,0,0,0,0,0,,,.,.,0,0,0,0,0"},
        {0, 3, 3, true, "CSP,1,BANDSCOPE,01440000,01480000,833,NFM,1,0,0,0,0,0,,,.,.,0,0,0,0,0"},
        {4, 10, 4, false,
            "CSP,5,BANDSCOPE,01440000,01480000,10000,WFM,0,0,0,0,0,0,,,.,.,0,0,0,0,0"},
        {8, -1, -1, false, "CSP,9,BANDSCOPE,01440000,01480000,1250,,0,0,0,0,0,0,,,.,.,0,0,0,0,0"},
    };
    for (const auto &c : cases) {
        SearchSettings s;
        s.sweep_low = 1440000;
        s.sweep_high = 1480000;
        s.custom_search_index = c.slot_index;
        s.step_index = c.step;
        s.mode_index = c.mode;
        s.attenuator = c.attenuator_on;
        const QString line = custom_search_line(s);
        EXPECT_EQ(line, QString::fromLatin1(c.line));
        // Empty fields count too, since a lost comma would shift every setting after it.
        EXPECT_EQ(line.split(QLatin1Char(',')).size(), 22);
    }
    // Each of the ten digits stands for one slot, and the 0 marks the chosen one: index 9 is the
    // last digit and index 0 the first.
    EXPECT_EQ(custom_search_group_line(9), QStringLiteral("CSG,1111111110"));
    EXPECT_EQ(custom_search_group_line(0), QStringLiteral("CSG,0111111111"));
    EXPECT_EQ(tune_line(146.0125), QStringLiteral("QSC,1460125,,,,,,,,,,,,"));
}

TEST(SweepValues, ModelNamesAnywhereInTheAnswer)
{
    // The name may stand anywhere in the answer, with other characters around it, but upper and
    // lower case must match.
    EXPECT_TRUE(names_scope_model(QStringLiteral("MDL,BCT15X")));
    EXPECT_TRUE(names_scope_model(QStringLiteral("MDL,xxBCD160DNyy")));
    EXPECT_FALSE(names_scope_model(QStringLiteral("MDL,BCD536HP")));
    EXPECT_FALSE(names_scope_model(QStringLiteral("mdl,bct15x")));
}

TEST(SweepValues, ViewLimitsAndScale)
{
    // Twenty steps up end at the upper limit of 10, and two steps down from 1 end at the lower
    // limit of 0.5.
    double gain = 1;
    for (int i = 0; i < 20; ++i)
        gain = gain_up(gain);
    EXPECT_EQ(gain, 10);
    EXPECT_EQ(gain_down(gain_down(1)), 0.5);
    // Each step moves the shift by 10, so 19 steps give -190. Of the next two, only the first
    // moves it, because -200 is the limit; upwards the limit is 10.
    int shift = 0;
    for (int i = 0; i < 19; ++i)
        shift = shift_down(shift);
    EXPECT_EQ(shift, -190);
    EXPECT_EQ(shift_down(shift_down(shift)), -200);
    EXPECT_EQ(shift_up(10), 10);
    EXPECT_EQ(shift_up(-5), 5); // off the grid it keeps its remainder
    EXPECT_EQ(clamp_gain(25), 10);
    EXPECT_EQ(clamp_gain(0.2), 0.5);

    QLocale::setDefault(QLocale::c());
    // The shift of -10 puts the bottom caption at 10. At a gain of 2 the middle lies 256 above
    // that and the top 512.
    const ScaleCaptions c = show_level_scale(2, -10);
    EXPECT_EQ(c.top, QStringLiteral("522"));
    EXPECT_EQ(c.middle, QStringLiteral("266"));
    EXPECT_EQ(c.bottom, QStringLiteral("10"));
    EXPECT_EQ(c.gain, QStringLiteral("2 X"));
    // The gain caption follows the default locale, hence the comma. The locale is set back
    // afterwards because it would carry over into later tests.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(show_level_scale(1.5, 0).gain, QStringLiteral("1,5 X"));
    QLocale::setDefault(QLocale::c());
}

TEST(SweepValues, MaxStopIsThreeThousandTwoHundredSteps)
{
    // 3200 steps of 12.5 kHz are 40 MHz and of 6.25 kHz 20 MHz, added to the start of 144 MHz.
    EXPECT_EQ(max_stop_text(1440000, QStringLiteral("12.50")), QStringLiteral("184"));
    EXPECT_EQ(max_stop_text(1440000, QStringLiteral("6.25")), QStringLiteral("164"));
}
