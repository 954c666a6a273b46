// The band scope's statistics: the shared level table the graphs draw, the per-step hit tables,
// the counters and the hit list, and the reception that turns the scanner's "CSC" lines into
// them. The reception takes the bytes as they arrive; only complete CR-ended lines count, an
// unfinished tail waits for the next read.
#pragma once

#include "scanner/scope/sweep_values.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace scanner::scope {

// `scope_statistics`: four levels per step (0 the level of the current sweep from lines with the
// squelch open, 1 its peak, 2 the latest level from every line, 3 the lowest level above 0).
class ScopeStatistics
{
public:
    void resize(int step_count); // steps 0..step_count, all 0
    int step_count() const { return int(levels_.size()) - 1; }
    bool has(int step) const { return step >= 0 && step < int(levels_.size()); }
    // 0 outside the table.
    int at(int column, int step) const;
    void set(int column, int step, int value);
    void clear_column(int column);
    // The four levels of every step, for drawing a whole row at once.
    const std::vector<std::array<int, 4>> &cells() const { return levels_; }

private:
    std::vector<std::array<int, 4>> levels_;
};

// The hour (0..23), the weekday (1 Sunday .. 7 Saturday) and the date and time texts of a tick.
struct ScopeClock
{
    int hour = 0;
    int weekday = 1;
    QString date; // "MM-dd-yyyy"
    QString time; // "HH:mm:ss"
};

// One row of the hit list `ListView1`: its key and its ten column texts.
struct HitRow
{
    QString key; // "A" and the step index
    int step = 0; // the step the key names, rounded
    std::array<QString, 10> columns; // "Frequency:" .. "sort"
};

// The hit list's column titles.
const QStringList &hit_list_titles();

class SweepModel
{
public:
    // Graph work the reception asks for at a sweep end, before the next line is handled: the
    // waterfall's row of the sweep that ended, then its move down.
    std::function<void()> sweep_ended;

    // Sweep values.
    std::int32_t sweep_low = 0;
    std::int32_t sweep_high = 0;
    int step_size = 0;
    int step_code = 0;
    int step_count = 0;
    std::int32_t span_mhz = 0;
    QString step_text; // the step list's text, for the status line
    int interval_ms = 500;
    bool use_squelch_flag = true; // `Check6`
    int log_threshold = 0; // `HScroll1`
    bool tables_made = false; // false until the first Start/Update

    // Counters.
    std::int64_t sweep_count = 0;
    std::int64_t total_hits = 0;
    int hit_frequency_count = 0;
    std::int64_t previous_active_frequency = 0;
    QString sweep_top_text = QStringLiteral("Label3");

    // Per-step tables; h 0..24, d 0..7.
    std::vector<std::int64_t> step_hits;
    std::vector<std::int64_t> step_max_level;
    std::vector<QString> step_frequency_text;
    std::vector<std::int64_t> step_hour_hits; // (h * 8 + d) * steps + step
    std::vector<std::int64_t> step_day_hits; // d * steps + step
    std::vector<std::int64_t> step_level_counts; // class * steps + step
    std::array<std::int64_t, 25 * 8> hour_sweep_counts {};
    std::array<std::int64_t, 8> day_sweep_counts {};

    ScopeStatistics statistics;

    // The hit list, in the order rows were added, and the rows changed since it was last taken.
    std::vector<HitRow> hit_rows;
    QHash<QString, int> hit_index;
    std::vector<int> changed_rows;
    bool rows_reset = false; // the list was emptied: show it anew

    // Read-outs.
    QString last_hit, last_level, active_frequency, sweep_speed;
    int marker_step = -1; // the step the marker moved to last, -1 none

    // Start/Update: the plan's values, counters 0, every table made anew and zeroed.
    void reset(const SweepPlan &plan, const QString &step_text);

    // One tick of the reception: the bytes since the last read, at the clock's time.
    void receive(const QByteArray &bytes, const ScopeClock &clock);
    // The unfinished line kept for the next tick.
    const QByteArray &pending() const { return pending_; }
    void drop_pending() { pending_.clear(); }

    // check_in_list: the row with the key, -1 for none.
    int check_in_list(const QString &key) const { return hit_index.value(key, -1); }
    void clear_list();

    // The status line `Label9`; with the span after a sweep end.
    QString status_line(bool with_span) const;

    std::int64_t hours(int h, int d, int step) const;
    std::int64_t days(int d, int step) const;
    std::int64_t levels(int level_class, int step) const;
    std::int64_t &hours(int h, int d, int step);
    std::int64_t &days(int d, int step);
    std::int64_t &levels(int level_class, int step);
    std::int64_t hour_sweeps(int h, int d) const { return hour_sweep_counts[size_t(h * 8 + d)]; }

private:
    // One complete line; true when it was a hit.
    bool handle_line(QByteArrayView line, const ScopeClock &clock, const QString &first_active);
    static QString level_field(QByteArrayView line);
    void end_sweep(const ScopeClock &clock, const QString &frequency);
    void hit(
        int step, double x, const QString &frequency, std::int64_t level, const ScopeClock &clock);
    void mark_changed(int row);
    int steps() const { return step_count + 1; }

    static constexpr qsizetype longest_pending_line = 256;
    QByteArray pending_;
};

// The level class a hit counts in: 1..10 by hundreds, 1000 and more in 10; 0 for below 0.
int level_class_of(std::int64_t level);
// The hit list's key of a step index.
QString hit_key(double x);

} // namespace scanner::scope
