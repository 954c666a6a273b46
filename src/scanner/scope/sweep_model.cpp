#include "scanner/scope/sweep_model.h"

#include "core/number_text.h"

#include <QStringView>
#include <algorithm>
#include <cmath>

namespace scanner::scope {

void ScopeStatistics::resize(int step_count)
{
    levels_.assign(size_t(std::max(step_count, 0) + 1), std::array<int, 4> {});
}

int ScopeStatistics::at(int column, int step) const
{
    if (!has(step) || column < 0 || column > 3)
        return 0;
    return levels_[size_t(step)][size_t(column)];
}

void ScopeStatistics::set(int column, int step, int value)
{
    if (has(step) && column >= 0 && column <= 3)
        levels_[size_t(step)][size_t(column)] = value;
}

void ScopeStatistics::clear_column(int column)
{
    for (auto &step : levels_)
        step[size_t(column)] = 0;
}

const QStringList &hit_list_titles()
{
    static const QStringList titles {QStringLiteral("Frequency:"), QStringLiteral("Hits:"),
        QStringLiteral("Occupancy (%):"), QStringLiteral("Occ. (%) this hour:"),
        QStringLiteral("Occ. (%) this day:"), QStringLiteral("Low:"), QStringLiteral("High:"),
        QStringLiteral("Last Hit Date:"), QStringLiteral("Last Hit Time:"), QStringLiteral("sort")};
    return titles;
}

int level_class_of(std::int64_t level)
{
    if (level < 0)
        return 0;
    return level >= 1000 ? 10 : int(level / 100) + 1;
}

QString hit_key(double x)
{
    return QStringLiteral("A") + locale_number(x);
}

namespace {

QString number(std::int64_t value)
{
    return QString::number(value);
}

std::int64_t percent(std::int64_t part, std::int64_t whole)
{
    return whole == 0 ? 0 : std::int64_t(std::trunc(double(part) / double(whole) * 100));
}

bool whole_number(QStringView text, std::int64_t &value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

void SweepModel::reset(const SweepPlan &plan, const QString &text)
{
    sweep_low = plan.sweep_low;
    sweep_high = plan.sweep_high;
    step_size = plan.step_size;
    step_code = plan.step_code;
    step_count = plan.step_count;
    span_mhz = plan.span_mhz;
    interval_ms = plan.interval_ms;
    step_text = text;
    sweep_count = 0;
    total_hits = 0;
    hit_frequency_count = 0;
    const size_t n = size_t(steps());
    step_hits.assign(n, 0);
    step_max_level.assign(n, 0);
    step_frequency_text.assign(n, QString());
    step_hour_hits.assign(25 * 8 * n, 0);
    step_day_hits.assign(8 * n, 0);
    step_level_counts.assign(11 * n, 0);
    hour_sweep_counts.fill(0);
    day_sweep_counts.fill(0);
    statistics.resize(step_count);
    tables_made = true;
    pending_.clear();
}

std::int64_t SweepModel::hours(int h, int d, int step) const
{
    return step_hour_hits[(size_t(h) * 8 + size_t(d)) * size_t(steps()) + size_t(step)];
}

std::int64_t SweepModel::days(int d, int step) const
{
    return step_day_hits[size_t(d) * size_t(steps()) + size_t(step)];
}

std::int64_t SweepModel::levels(int level_class, int step) const
{
    return step_level_counts[size_t(level_class) * size_t(steps()) + size_t(step)];
}

std::int64_t &SweepModel::hours(int h, int d, int step)
{
    return step_hour_hits[(size_t(h) * 8 + size_t(d)) * size_t(steps()) + size_t(step)];
}

std::int64_t &SweepModel::days(int d, int step)
{
    return step_day_hits[size_t(d) * size_t(steps()) + size_t(step)];
}

std::int64_t &SweepModel::levels(int level_class, int step)
{
    return step_level_counts[size_t(level_class) * size_t(steps()) + size_t(step)];
}

void SweepModel::clear_list()
{
    hit_rows.clear();
    hit_index.clear();
    changed_rows.clear();
    rows_reset = true;
}

QString SweepModel::status_line(bool with_span) const
{
    QString line = QStringLiteral("Resolution: ") + step_text + QStringLiteral(" kHz")
        + QStringLiteral(" Steps: ") + number(step_count) + QStringLiteral(" Sweepcount: ")
        + number(sweep_count);
    if (with_span)
        line += QStringLiteral(" Span: ") + number(span_mhz);
    return line;
}

void SweepModel::mark_changed(int row)
{
    if (changed_rows.empty() || changed_rows.back() != row)
        changed_rows.push_back(row);
}

void SweepModel::receive(const QByteArray &bytes, const ScopeClock &clock)
{
    pending_ += bytes;
    const int last_cr = int(pending_.lastIndexOf('\r'));
    QStringList lines;
    if (last_cr >= 0) {
        lines = QString::fromLatin1(pending_.constData(), last_cr).split(QLatin1Char('\r'));
        pending_.remove(0, last_cr + 1);
    }
    // The first line of the read names the active frequency, whatever it is.
    QString first = lines.isEmpty() ? QString() : lines.constFirst();
    first.remove(QLatin1Char('\n'));
    for (QString &line : lines) {
        line.remove(QLatin1Char('\n'));
        handle_line(line, clock, first);
    }
    // Steps the scanner advanced per second.
    const std::int64_t active = std::int64_t(core::leading_number(active_frequency));
    const double steps_moved =
        step_code > 0 ? double(active - previous_active_frequency) * 10 / step_code : 0;
    sweep_speed = number(std::int64_t(std::trunc(steps_moved * (1000.0 / interval_ms))));
    previous_active_frequency = active;
}

void SweepModel::handle_line(const QString &line, const ScopeClock &clock, const QString &first)
{
    if (!tables_made || !line.startsWith(QLatin1String("CSC,")))
        return;
    const QList<QStringView> f = QStringView(line).split(QLatin1Char(','));
    if (f.size() != 4)
        return;
    std::int64_t level = 0, frequency = 0;
    if (!whole_number(f[1], level) || !whole_number(f[2], frequency))
        return;
    const QString level_text = f[1].toString();
    const QString frequency_text = f[2].toString();
    QString flag = f[3].toString();

    if (frequency_text > sweep_top_text)
        sweep_top_text = frequency_text;
    if (frequency > sweep_low && frequency_text < sweep_top_text)
        end_sweep(clock, frequency_text);

    const QList<QStringView> first_fields = QStringView(first).split(QLatin1Char(','));
    active_frequency = first_fields.size() > 2 ? first_fields[2].toString() : QString();

    const double x = step_index_of(double(frequency), sweep_low, step_code);
    if (x > step_count + 0.5)
        return; // beyond the tables: only the sweep end counted
    const std::int64_t rounded = round_even(x);
    if (rounded > step_count)
        return;
    const int n = int(rounded);
    if (x > 0)
        marker_step = n;

    // Levels of the step.
    if (flag == QLatin1String("1"))
        statistics.set(0, n, int(std::clamp<std::int64_t>(level, INT32_MIN, INT32_MAX)));
    statistics.set(2, n, int(std::clamp<std::int64_t>(level, INT32_MIN, INT32_MAX)));
    const int current = statistics.at(0, n);
    if (current > statistics.at(1, n))
        statistics.set(1, n, current);
    if (statistics.at(3, n) == 0)
        statistics.set(3, n, current);
    if (current > 0 && current < statistics.at(3, n))
        statistics.set(3, n, current);

    // The hit test.
    std::int64_t threshold = 0;
    if (!use_squelch_flag) {
        flag = QStringLiteral("1");
        threshold = log_threshold;
    }
    if (flag != QLatin1String("1") || level <= threshold)
        return;
    hit(n, x, level_text, frequency_text, level, clock);
}

void SweepModel::hit(int n, double x, const QString &level_text, const QString &frequency,
    std::int64_t level, const ScopeClock &clock)
{
    const int h = std::clamp(clock.hour, 0, 24);
    const int d = std::clamp(clock.weekday, 0, 7);
    ++total_hits;
    levels(level_class_of(level), n) += 1;
    if (step_hits[size_t(n)] == 0)
        ++hit_frequency_count;
    ++step_hits[size_t(n)];
    step_frequency_text[size_t(n)] = frequency;
    hours(h, d, n) += 1;
    days(d, n) += 1;
    if (level > step_max_level[size_t(n)])
        step_max_level[size_t(n)] = level;

    const QString key = hit_key(x);
    int row = check_in_list(key);
    if (row < 0) {
        row = int(hit_rows.size());
        HitRow added;
        added.key = key;
        added.step = n;
        added.columns[0] = frequency;
        if (sweep_count > 0)
            added.columns[2] = number(percent(step_hits[size_t(n)], sweep_count));
        if (hour_sweeps(h, d) > 0)
            added.columns[3] = number(percent(hours(h, d, n), hour_sweeps(h, d)));
        hit_rows.push_back(added);
        hit_index.insert(key, row);
    }
    HitRow &r = hit_rows[size_t(row)];
    r.columns[1] = number(step_hits[size_t(n)]);
    r.columns[5] = number(statistics.at(3, n));
    r.columns[6] = number(statistics.at(1, n));
    r.columns[7] = clock.date;
    r.columns[8] = clock.time;
    mark_changed(row);
    last_hit = frequency;
    last_level = level_text;
}

void SweepModel::end_sweep(const ScopeClock &clock, const QString &frequency)
{
    if (sweep_ended)
        sweep_ended();
    if (sweep_count > 0) {
        for (size_t i = 0; i < hit_rows.size(); ++i) {
            HitRow &row = hit_rows[i];
            if (row.step > step_count)
                continue; // a row of an earlier, wider sweep
            row.columns[2] = number(percent(step_hits[size_t(row.step)], sweep_count));
            mark_changed(int(i));
        }
    }
    ++sweep_count;
    statistics.clear_column(0);
    const int h = std::clamp(clock.hour, 0, 24);
    const int d = std::clamp(clock.weekday, 0, 7);
    ++hour_sweep_counts[size_t(h * 8 + d)];
    ++day_sweep_counts[size_t(d)];
    sweep_top_text = frequency;
}

} // namespace scanner::scope
