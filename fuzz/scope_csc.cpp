// The band scope's reader of the scanner's "CSC" level lines. The first byte picks the step and
// the size of the reads the stream is cut into; the rest is the stream. Whatever arrives, the
// levels and hit tables keep to the sweep's steps, and the rows name steps of the sweep.
#include "scanner/scope/sweep_model.h"
#include "support/fuzz_support.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    if (size < 1)
        return 0;
    using namespace scanner::scope;
    const int step = data[0] % 11;
    const int cut = 1 + (data[0] >> 4) * 7;
    // One model for every input, as the window keeps one: set back to a fresh model's state (its
    // tables keep their room) and laid out for the sweep.
    static const SweepModel fresh;
    static SweepModel model;
    model = fresh;
    model.use_squelch_flag = data[0] & 0x08;
    model.log_threshold = 100;
    model.reset(plan_sweep(1440000, 1480000, step_texts()[step]), step_texts()[step]);
    const int steps = model.step_count;
    const size_t cells = size_t(steps) + 1;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const ScopeClock clock {23, 7, QStringLiteral("12-31-2026"), QStringLiteral("23:59:59")};
    for (qsizetype at = 0; at < stream.size(); at += cut)
        model.receive(stream.mid(at, cut), clock);
    model.receive(QByteArray("\r"), clock);

    fuzz::require(model.statistics.step_count() == steps, "the level table keeps its steps");
    fuzz::require(model.step_hits.size() == cells && model.step_max_level.size() == cells
            && model.step_frequency_text.size() == cells
            && model.step_hour_hits.size() == 25 * 8 * cells
            && model.step_day_hits.size() == 8 * cells
            && model.step_level_counts.size() == 11 * cells,
        "the hit tables keep their steps");
    std::int64_t hits = 0;
    for (std::int64_t h : model.step_hits) {
        fuzz::require(h >= 0, "hit counts are not negative");
        hits += h;
    }
    fuzz::require(hits <= model.total_hits, "the steps' hits are among the total");
    for (const HitRow &row : model.hit_rows)
        fuzz::require(row.step >= 0 && row.step <= steps && model.step_hits[size_t(row.step)] > 0,
            "a hit-list row names a step with hits", row.key);
    fuzz::require(model.marker_step <= steps, "the marker stays on the sweep");
    return 0;
}
