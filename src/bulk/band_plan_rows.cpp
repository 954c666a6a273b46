/*
 * Edits a custom band plan as a set of row texts, apart from the site editor it belongs to.
 * read_band_plan copies the rows out of the target, the presets, clearing, calculation and
 * normalisation change only that copy, and write_band_plan hands it back, so the target keeps its
 * old plan until then. Steps that can fail collect refusals instead of stopping at the first, each
 * with a row counted from 0 and a message counting from 1. normalise_band_plan runs
 * calculate_upper itself, after tidying the texts and comparing the limits that were given.
 */
#include "bulk/band_plan_rows.h"

#include "core/frequency.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/text_filters.h"
#include "model/field_rules.h"
#include "model/records.h"

#include <optional>

namespace bulk {

BandPlanRows read_band_plan(const core::BandPlanTarget &target, BandPlanRefusals *refused)
{
    BandPlanRows rows;
    for (int r = 0; r < core::BandPlanTarget::row_count; ++r) {
        core::BandPlanRowTexts row = target.band_plan_row(r);
        const bool used = !row.lower.isEmpty() && row.lower != QLatin1String("0");
        // A step missing from the list is cleared in every row, but it is reported only for a used
        // row, when the step is not blank and the caller passed a list for refusals.
        if (!core::band_plan_steps().contains(row.step)) {
            // The list holds the steps the scanner takes; another step of a used row is named,
            // not changed without a word.
            if (refused && used && !core::trim_blanks(row.step).isEmpty())
                refused->push_back({r, BandPlanColumn::Step,
                    QStringLiteral("Row %1: the step %2 kHz is not one the scanner takes; choose "
                                   "one of the list.")
                        .arg(r + 1)
                        .arg(row.step)});
            row.step.clear();
        }
        // The lower text itself is kept, so a row that came with "0" still shows it beside three
        // empty boxes.
        if (!used) {
            row.upper.clear();
            row.offset.clear();
            row.step.clear();
        }
        rows[size_t(r)] = row;
    }
    return rows;
}

namespace {

// One preset row without its step, since load_preset gives the same step to each row it fills.
struct PresetRow
{
    const char *lower;
    const char *upper;
    const char *offset;
};

// The lists hold two, five and six rows. load_preset stores them by index without a bounds check,
// so a preset must never have more rows than BandPlanTarget::row_count.
std::vector<PresetRow> preset_rows(BandPlanPreset preset)
{
    switch (preset) {
    case BandPlanPreset::Rebanded:
        return {{"851.025", "854.000", "440"}, {"851.0125", "868.9875", "0"}};
    case BandPlanPreset::Standard800:
        return {{"851.0125", "868.9875", "0"}, {"866.0000", "866.9750", "720"},
            {"867.0000", "867.4000", "815"}, {"867.4250", "868.9500", "961"},
            {"868.9750", "868.9750", "958"}};
    case BandPlanPreset::Splinter800:
        return {{"851.0000", "865.9750", "0"}, {"866.0125", "868.9875", "600"},
            {"866.0000", "866.9750", "720"}, {"867.0000", "867.4000", "815"},
            {"867.4250", "868.9500", "961"}, {"868.9750", "868.9750", "958"}};
    }
    // Reached only for a value outside the enum; load_preset then does no more than clear the
    // rows.
    return {};
}

} // namespace

void clear_band_plan(BandPlanRows &rows)
{
    for (core::BandPlanRowTexts &row : rows) {
        row.lower.clear();
        row.upper.clear();
        row.offset.clear();
    }
}

void load_preset(BandPlanRows &rows, BandPlanPreset preset)
{
    // Clearing comes first because a preset may fill fewer rows than the one before: Rebanded
    // after Splinter800 would otherwise leave old frequencies in rows 3 to 6.
    clear_band_plan(rows);
    size_t r = 0;
    for (const PresetRow &p : preset_rows(preset)) {
        // The braces fill the members by position, with the step third and the offset last, so the
        // order here must follow BandPlanRowTexts.
        rows[r] = {QString::fromLatin1(p.lower), QString::fromLatin1(p.upper),
            QStringLiteral("25.0"), QString::fromLatin1(p.offset)};
        ++r;
    }
}

namespace {

QString row_prefix(size_t row)
{
    return QStringLiteral("Row %1: ").arg(row + 1);
}

// A lower or upper of 0 marks a row without frequencies: Ok empties it (with a beep).
bool zero_frequency(const QString &text)
{
    // Text that cannot be read as a number counts as not zero, so the callers go on to report it
    // instead of skipping the row as unused.
    const core::NumberReading<double> value =
        core::read_decimal(text, {.comma_point = true, .exponent = false});
    return value && *value == 0;
}

} // namespace

// Works from the top row down, since the end of a row depends on the offset of the row below. For
// example, lower 851, step 25.0, offset 0 and a next offset of 440 give 439 steps of 25 kHz, which
// is 10.975 MHz, and so an upper of 861.975.
BandPlanRefusals calculate_upper(BandPlanRows &rows)
{
    BandPlanRefusals refused;
    const QString last = QString::number(last_offset);
    // The channel number of an offset box (an empty one is 0); one that holds none is told once
    // and gives no upper.
    std::array<bool, core::BandPlanTarget::row_count + 1> told {};
    const auto channel = [&](size_t r, const QString &text) -> std::optional<qint64> {
        if (core::trim_blanks(text).isEmpty())
            return 0;
        const core::NumberReading<qint64> offset = core::read_band_plan_offset(text);
        if (offset)
            return *offset;
        // The same offset box can be read twice, first as the end of the row above and then as the
        // start of its own row; the mark keeps the second reading from repeating the message.
        if (!told[r]) {
            told[r] = true;
            refused.push_back({int(r), BandPlanColumn::Offset,
                row_prefix(r)
                    + core::number_fault_message(QStringLiteral("the offset"), text, offset.fault,
                        core::band_plan_offset_limits())});
        }
        return std::nullopt;
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        core::BandPlanRowTexts &row = rows[r];
        if (row.lower.isEmpty())
            row.offset = last;
        // An upper that is already there is never recalculated or checked here.
        if (!row.upper.isEmpty())
            continue;
        QString next = last;
        // The bottom row has no row below it, so it keeps the default and ends at channel 759.
        if (r + 1 < rows.size()) {
            if (rows[r + 1].offset.isEmpty())
                rows[r + 1].offset = last;
            next = rows[r + 1].offset;
        }
        // A row without a lower, or with a zero one, is unused; any other lower is told when it
        // gives no upper.
        if (core::trim_blanks(row.lower).isEmpty() || zero_frequency(row.lower))
            continue;
        // Only a frequency the scanner takes gives an upper, and only within its limits.
        const core::NumberReading<qint64> lower = core::read_frequency(row.lower);
        if (!lower) {
            refused.push_back({int(r), BandPlanColumn::Lower,
                row_prefix(r)
                    + core::number_fault_message(QStringLiteral("the lower frequency"), row.lower,
                        lower.fault, core::frequency_limits())});
            continue;
        }
        // Both offsets are read before either is tested, so that faults in both are reported in
        // one pass.
        const std::optional<qint64> first = channel(r, row.offset);
        const std::optional<qint64> following = channel(r + 1, next);
        if (!first || !following)
            continue;
        const double step = core::leading_number(row.step);
        // The row's last channel is the one just before the next offset, hence the minus one.
        const double channels = double(*following - 1 - *first);
        // The lower is converted from the reader's whole units to MHz, and the division by 1000
        // brings the step from kHz to MHz.
        const double upper = double(*lower) / core::units_per_mhz + step * channels / 1000;
        const QString upper_text = core::shortest_number_text(upper);
        // The test reads the very text that would be stored, so an upper set here is one that
        // read_frequency accepts.
        if (!core::read_frequency(upper_text)) {
            refused.push_back({int(r), BandPlanColumn::Upper,
                row_prefix(r)
                    + QStringLiteral("The upper frequency works out at %1 MHz, outside %2 to "
                                     "%3%4; it stays empty.")
                          .arg(QString::number(upper, 'g', 10))
                          .arg(core::frequency_limits().low, core::frequency_limits().high,
                              core::frequency_limits().unit)});
            continue;
        }
        row.upper = upper_text;
    }
    // The 760 placed in rows without a lower was only a working value for the loop above. It is
    // removed last, and an offset the caller had left in such a row goes with it.
    for (core::BandPlanRowTexts &row : rows) {
        if (row.lower.isEmpty())
            row.offset.clear();
    }
    return refused;
}

// Changes nothing and goes through all rows, so one row can give up to three refusals: lower,
// upper and offset. The step is not examined here.
BandPlanRefusals check_band_plan(const BandPlanRows &rows)
{
    BandPlanRefusals refused;
    for (size_t r = 0; r < rows.size(); ++r) {
        const core::BandPlanRowTexts &row = rows[r];
        const std::pair<BandPlanColumn, const QString *> frequencies[] = {
            {BandPlanColumn::Lower, &row.lower}, {BandPlanColumn::Upper, &row.upper}};
        for (const auto &[column, text] : frequencies) {
            if (core::trim_blanks(*text).isEmpty() || zero_frequency(*text))
                continue;
            const core::NumberReading<qint64> frequency = core::read_frequency(*text);
            if (!frequency)
                refused.push_back({int(r), column,
                    row_prefix(r)
                        + core::number_fault_message(column == BandPlanColumn::Lower
                                ? QStringLiteral("the lower frequency")
                                : QStringLiteral("the upper frequency"),
                            *text, frequency.fault, core::frequency_limits())});
        }
        if (core::trim_blanks(row.offset).isEmpty())
            continue;
        const core::NumberReading<qint64> offset = core::read_band_plan_offset(row.offset);
        if (!offset)
            refused.push_back({int(r), BandPlanColumn::Offset,
                row_prefix(r)
                    + core::number_fault_message(QStringLiteral("the offset"), row.offset,
                        offset.fault, core::band_plan_offset_limits())});
    }
    return refused;
}

BandPlanRefusals normalise_band_plan(BandPlanRows &rows)
{
    for (core::BandPlanRowTexts &row : rows) {
        // A comma may stand for the point; the frequency check keeps digits and points only.
        for (QString *text : {&row.lower, &row.upper}) {
            // Empty boxes skip the frequency check and stay empty, which lets calculate_upper
            // recognise an upper it has to fill.
            if (!text->isEmpty()) {
                QString frequency = QString(*text).replace(QLatin1Char(','), QLatin1Char('.'));
                *text = core::check_frequency(frequency);
            }
        }
        // An offset is written as the channel number it reads as ("+154", " 154.0 " -> "154").
        if (const core::NumberReading<qint64> offset = core::read_band_plan_offset(row.offset))
            row.offset = QString::number(*offset);
    }
    // A row runs upwards from its lower frequency: an upper given below it is no plan.
    BandPlanRefusals refused;
    for (size_t r = 0; r < rows.size(); ++r) {
        const core::NumberReading<qint64> lower = core::read_frequency(rows[r].lower);
        const core::NumberReading<qint64> upper = core::read_frequency(rows[r].upper);
        // Rows are compared only when both texts read as frequencies. Equal limits pass, which the
        // last row of Standard800 needs, with 868.9750 as both lower and upper.
        if (lower && upper && *upper < *lower)
            refused.push_back({int(r), BandPlanColumn::Upper,
                row_prefix(r)
                    + QStringLiteral("The upper frequency %1 MHz is below the lower frequency "
                                     "%2 MHz.")
                          .arg(rows[r].upper, rows[r].lower)});
    }
    // On this return the texts above are already rewritten, but no upper has been worked out, so
    // the caller must look at the refusals before using the rows.
    if (!refused.empty())
        return refused;
    // Runs after the comparison above, so that comparison judges only uppers that were given.
    // Refusals from this call do not stop the step below.
    refused = calculate_upper(rows);
    // What goes back is what the band-plan record keeps: an upper worked out past five decimals
    // is written as the frequency cells write it.
    for (size_t r = 0; r < rows.size(); ++r) {
        core::BandPlanRowTexts &row = rows[r];
        // The order must match the fields of the record, as the index picks the rule: the offset
        // of the third row (r = 2, column = 3) uses field first_row + 11.
        QString *const texts[] = {&row.lower, &row.upper, &row.step, &row.offset};
        for (int column = 0; column < 4; ++column) {
            const int field = model::band_plan_field::first_row + 4 * int(r) + column;
            *texts[column] = model::kept_text(
                model::field_rule(model::KeyKind::BandPlan, field), *texts[column]);
        }
    }
    return refused;
}

// Passes on every row, including empty ones, and checks nothing itself.
void write_band_plan(const BandPlanRows &rows, core::BandPlanTarget &target)
{
    for (int r = 0; r < core::BandPlanTarget::row_count; ++r)
        target.set_band_plan_row(r, rows[size_t(r)]);
}

bool frequency_key_accepted(int code)
{
    // Of the printable ASCII characters only the minus (45), the point (46) and the digits (48 to
    // 57) pass. Codes below 24 other than 13 pass too, so control keys such as backspace (8) keep
    // working.
    return code != 13 && !(code >= 24 && code <= 44) && code != 47 && code < 58;
}

bool offset_key_accepted(int code)
{
    // An offset is a whole channel number, so the point (46) is refused as well.
    return frequency_key_accepted(code) && code != 46;
}

} // namespace bulk
