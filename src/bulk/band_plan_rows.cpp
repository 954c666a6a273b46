#include "bulk/band_plan_rows.h"

#include "core/frequency.h"
#include "core/number_kinds.h"
#include "core/number_text.h"

namespace bulk {

BandPlanRows read_band_plan(const core::BandPlanTarget &target)
{
    BandPlanRows rows;
    for (int r = 0; r < core::BandPlanTarget::row_count; ++r) {
        core::BandPlanRowTexts row = target.band_plan_row(r);
        if (!core::band_plan_steps().contains(row.step))
            row.step.clear();
        if (row.lower.isEmpty() || row.lower == QLatin1String("0")) {
            row.upper.clear();
            row.offset.clear();
            row.step.clear();
        }
        rows[size_t(r)] = row;
    }
    return rows;
}

namespace {

struct PresetRow
{
    const char *lower;
    const char *upper;
    const char *offset;
};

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
    clear_band_plan(rows);
    size_t r = 0;
    for (const PresetRow &p : preset_rows(preset)) {
        rows[r] = {QString::fromLatin1(p.lower), QString::fromLatin1(p.upper),
            QStringLiteral("25.0"), QString::fromLatin1(p.offset)};
        ++r;
    }
}

QStringList calculate_upper(BandPlanRows &rows)
{
    QStringList refused;
    const QString last = QString::number(last_offset);
    for (size_t r = 0; r < rows.size(); ++r) {
        core::BandPlanRowTexts &row = rows[r];
        if (row.lower.isEmpty())
            row.offset = last;
        if (!row.upper.isEmpty())
            continue;
        QString next = last;
        if (r + 1 < rows.size()) {
            if (rows[r + 1].offset.isEmpty())
                rows[r + 1].offset = last;
            next = rows[r + 1].offset;
        }
        if (row.lower.isEmpty() || core::leading_number(row.lower) == 0)
            continue;
        // Only a frequency the scanner takes gives an upper, and only within its limits.
        const QString prefix = QStringLiteral("Row %1: ").arg(r + 1);
        const core::NumberReading<qint64> lower = core::read_frequency(row.lower);
        if (!lower) {
            refused << prefix
                    + core::number_fault_message(QStringLiteral("the lower frequency"), row.lower,
                        lower.fault, core::frequency_limits());
            continue;
        }
        const double step = core::leading_number(row.step);
        const double channels = core::leading_number(next) - 1 - core::leading_number(row.offset);
        const double upper = double(*lower) / core::units_per_mhz + step * channels / 1000;
        const QString upper_text = core::shortest_number_text(upper);
        if (!core::read_frequency(upper_text)) {
            refused << prefix
                    + QStringLiteral("The upper frequency works out at %1 MHz, outside %2 to "
                                     "%3%4; it stays empty.")
                          .arg(QString::number(upper, 'g', 10))
                          .arg(core::frequency_limits().low, core::frequency_limits().high,
                              core::frequency_limits().unit);
            continue;
        }
        row.upper = upper_text;
    }
    for (core::BandPlanRowTexts &row : rows) {
        if (row.lower.isEmpty())
            row.offset.clear();
    }
    return refused;
}

QStringList normalise_band_plan(BandPlanRows &rows)
{
    for (core::BandPlanRowTexts &row : rows) {
        if (!row.lower.isEmpty())
            row.lower = core::check_frequency(row.lower);
        if (!row.upper.isEmpty())
            row.upper = core::check_frequency(row.upper);
    }
    return calculate_upper(rows);
}

void write_band_plan(const BandPlanRows &rows, core::BandPlanTarget &target)
{
    for (int r = 0; r < core::BandPlanTarget::row_count; ++r)
        target.set_band_plan_row(r, rows[size_t(r)]);
}

bool frequency_key_accepted(int code)
{
    return code != 13 && !(code >= 24 && code <= 44) && code != 47 && code < 58;
}

bool offset_key_accepted(int code)
{
    return frequency_key_accepted(code) && code != 46;
}

} // namespace bulk
