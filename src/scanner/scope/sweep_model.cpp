/*
 * Turns the scanner's byte stream into the scope's level table, hit tables and hit list. receive
 * collects bytes, cuts them at each CR and passes the lines to handle_line, which checks a line,
 * updates the levels of its step and calls hit when the level passes the threshold. A frequency
 * that falls back below the highest one seen makes it call end_sweep first, which renews the
 * occupancy figures and opens the next sweep. The tables are flat vectors laid out by the current
 * step count, so reset must size them before lines can count.
 */
#include "scanner/scope/sweep_model.h"

#include <QStringView>
#include <algorithm>
#include <cmath>
#include <optional>

namespace scanner::scope {

void ScopeStatistics::resize(int step_count)
{
    // Steps run from 0 to step_count inclusive, hence one more cell than the count; a negative
    // count still leaves step 0.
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

// The column must be 0 to 3: unlike at and set, this does not check it.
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
    // 99 gives class 1 and 250 class 3; 900 to 999 reach class 10 by the division, higher levels
    // by the cap.
    return level >= 1000 ? 10 : int(level / 100) + 1;
}

// A fractional step index gets a key, and so a list row, of its own, although its hits are counted
// at the rounded step. Below 1e15 a whole double converts to an integer exactly.
QString hit_key(double x)
{
    // A whole step index, the usual case, reads the same in every locale.
    if (x == std::floor(x) && std::fabs(x) < 1e15)
        return QStringLiteral("A") + QString::number(std::int64_t(x));
    return QStringLiteral("A") + locale_number(x);
}

namespace {

QString number(std::int64_t value)
{
    return QString::number(value);
}

// Truncates, so 2 of 3 gives 66; an empty whole gives 0 instead of a division by zero.
std::int64_t percent(std::int64_t part, std::int64_t whole)
{
    return whole == 0 ? 0 : std::int64_t(std::trunc(double(part) / double(whole) * 100));
}

} // namespace

// The hit list is not touched here; clear_list empties it. Rows of an earlier plan can therefore
// outlive the tables they were counted in, which end_sweep allows for.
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
    // steps() is computed from step_count, so the plan's count has to be stored before this line.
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
    // A tail received under the old plan must not be completed and counted under the new one.
    pending_.clear();
}

// The step varies fastest, then the weekday, then the hour. With 11 steps, h 2, d 3 and step 4 lie
// at (2 * 8 + 3) * 11 + 4 = 213. Nothing is checked: a step past step_count would land in the next
// weekday's cells.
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

// The index and the changed list hold row numbers, so they have to be emptied together with the
// rows.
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

// Compares with the last entry only, which folds a run of hits on one row. Rows 3, 3, 5, 3 are
// kept as 3, 5, 3, so a reader must accept repeats.
void SweepModel::mark_changed(int row)
{
    if (changed_rows.empty() || changed_rows.back() != row)
        changed_rows.push_back(row);
}

namespace {

// The comma-separated fields of a line; false for more than `N`.
template<size_t N>
bool split_fields(QByteArrayView line, std::array<QByteArrayView, N> &fields, size_t &count)
{
    count = 0;
    qsizetype from = 0;
    for (;;) {
        // The first N fields are already filled when this returns false, and receive and
        // level_field rely on that. An empty line gives one empty field.
        if (count == N)
            return false;
        const qsizetype comma = line.indexOf(',', from);
        fields[count++] = line.sliced(from, (comma < 0 ? line.size() : comma) - from);
        if (comma < 0)
            return true;
        from = comma + 1;
    }
}

// A field as a whole number: plain digits at once, anything else the way text converts.
bool whole_number(QByteArrayView field, std::int64_t &value)
{
    // 18 digits always fit 64 bits, so the loop needs no overflow test. Longer, signed or padded
    // fields take the slower conversion below.
    if (!field.isEmpty() && field.size() <= 18) {
        std::int64_t v = 0;
        bool digits = true;
        for (const char c : field) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            v = v * 10 + (c - '0');
        }
        if (digits) {
            value = v;
            return true;
        }
    }
    bool ok = false;
    value = QString::fromLatin1(field).trimmed().toLongLong(&ok);
    return ok;
}

int code_unit(char c)
{
    // Without the cast, a byte above 127 could turn negative where char is signed.
    return uchar(c);
}

int code_unit(QChar c)
{
    return c.unicode();
}

// A frequency field: plain digits, units of 100 Hz. Anything else (a sign, blanks, a fraction,
// an exponent such as "0144d0083") is no frequency the scanner sends.
template<class Text>
std::optional<std::int64_t> frequency_of(Text field)
{
    // The limit of 18 digits rules out overflow. "01440000" gives 1440000, which is 144 MHz.
    if (field.isEmpty() || field.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (const auto c : field) {
        const int digit = code_unit(c) - '0';
        if (digit < 0 || digit > 9)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Copies Latin-1 text into `to`, reusing its buffer when it owns one.
void assign_latin1(QString &to, QByteArrayView from)
{
    to.resize(from.size());
    QChar *out = to.data();
    for (const char c : from)
        *out++ = QChar(uchar(c));
}

} // namespace

void SweepModel::receive(const QByteArray &bytes, const ScopeClock &clock)
{
    pending_ += bytes;
    const qsizetype last_cr = pending_.lastIndexOf('\r');
    if (last_cr >= 0) {
        // This view and those cut from it point into pending_, so pending_ must stay unchanged
        // until the lines are done and the last level is read.
        const QByteArrayView complete(pending_.constData(), last_cr);
        QByteArray without_lf; // a line with line feeds in it, without them
        // The view returned for a line with line feeds points into without_lf and holds only until
        // the next such line.
        const auto line_at = [&](qsizetype from, qsizetype to, bool &copied) {
            const QByteArrayView line = complete.sliced(from, to - from);
            copied = line.contains('\n');
            if (!copied)
                return line;
            without_lf = line.toByteArray();
            without_lf.replace("\n", "");
            return QByteArrayView(without_lf);
        };
        bool copied = false;
        // The first line of the read names the active frequency, whatever it is.
        const qsizetype first_end = complete.indexOf('\r');
        std::array<QByteArrayView, 3> head;
        size_t head_count = 0;
        // The result is ignored on purpose: a four-field line overfills head and returns false,
        // but its third field is in place by then.
        split_fields(
            line_at(0, first_end < 0 ? complete.size() : first_end, copied), head, head_count);
        const QString first_active = head_count > 2 ? QString::fromLatin1(head[2]) : QString();
        // The last hit's line while it lies in the pending buffer: its level is read once.
        QByteArrayView last_hit_line;
        qsizetype from = 0;
        for (;;) {
            const qsizetype cr = complete.indexOf('\r', from);
            const QByteArrayView line = line_at(from, cr < 0 ? complete.size() : cr, copied);
            if (handle_line(line, clock, first_active)) {
                // A copied line will be overwritten, so its level is read at once. Clearing the
                // view also keeps an earlier hit's level from replacing it after the loop.
                last_hit_line = copied ? QByteArrayView() : line;
                if (copied)
                    last_level = level_field(line);
            }
            if (cr < 0)
                break;
            from = cr + 1;
        }
        if (!last_hit_line.isNull())
            last_level = level_field(last_hit_line);
        pending_.remove(0, last_cr + 1);
    }
    // A level line is some twenty characters: an unfinished line far longer is noise, and kept
    // it would grow with every read while no CR comes.
    if (pending_.size() > longest_pending_line)
        pending_.clear();
    // Steps the scanner advanced per second; an active frequency that is none counts as 0.
    const std::int64_t active = frequency_of(QStringView(active_frequency)).value_or(0);
    // An advance of 100 with step_code 500 is 100 * 10 / 500 = 2 steps; at an interval of 500 ms
    // that makes 4 per second. The figure is negative when the sweep jumped back.
    const double steps_moved =
        step_code > 0 ? double(active - previous_active_frequency) * 10 / step_code : 0;
    sweep_speed = number(std::int64_t(std::trunc(steps_moved * (1000.0 / interval_ms))));
    previous_active_frequency = active;
}

// Meant for lines handle_line has accepted: those have four fields, so the second one is there.
QString SweepModel::level_field(QByteArrayView line)
{
    std::array<QByteArrayView, 4> f;
    size_t count = 0;
    split_fields(line, f, count);
    return QString::fromLatin1(f[1]);
}

bool SweepModel::handle_line(
    QByteArrayView line, const ScopeClock &clock, const QString &first_active)
{
    if (!tables_made || !line.startsWith("CSC,"))
        return false;
    std::array<QByteArrayView, 4> f;
    size_t count = 0;
    if (!split_fields(line, f, count) || count != 4)
        return false;
    std::int64_t level = 0;
    const std::optional<std::int64_t> frequency = frequency_of(f[2]);
    // Both fields are converted before anything is stored, so a garbled line leaves the model as
    // it was.
    if (!whole_number(f[1], level) || !frequency)
        return false;
    const QLatin1StringView frequency_field(f[2]);

    // Compared as text, which follows the numeric order only while the fields have equal width.
    // The initial "Label3" sorts after every digit, so the first frequency above sweep_low ends a
    // sweep and sets a real top.
    if (sweep_top_text.compare(frequency_field) < 0)
        assign_latin1(sweep_top_text, f[2]);
    // After "01480000", a line "01440050" with sweep_low 1440000 ends the sweep; a line exactly at
    // sweep_low does not. This runs before the line's own levels are stored, so they belong to the
    // new sweep.
    if (*frequency > sweep_low && sweep_top_text.compare(frequency_field) > 0)
        end_sweep(clock, QString(frequency_field));

    active_frequency = first_active;

    const double x = step_index_of(double(*frequency), sweep_low, step_code);
    // Keeps far-off frequencies away from the rounding; the test after it settles an index half a
    // step past the end.
    if (x > step_count + 0.5)
        return false; // beyond the tables: only the sweep end counted
    const std::int64_t rounded = round_even(x);
    if (rounded > step_count)
        return false;
    const int n = int(rounded);
    if (x > 0)
        marker_step = n;

    // Levels of the step.
    bool flag = f[3] == "1";
    // The field may hold up to 64 bits while the table holds int, hence the clamp.
    if (flag)
        statistics.set(0, n, int(std::clamp<std::int64_t>(level, INT32_MIN, INT32_MAX)));
    statistics.set(2, n, int(std::clamp<std::int64_t>(level, INT32_MIN, INT32_MAX)));
    const int current = statistics.at(0, n);
    if (current > statistics.at(1, n))
        statistics.set(1, n, current);
    // 0 in column 3 stands for no low yet. Current levels 120, 80, 0, 95 leave the peak at 120 and
    // the low at 80.
    if (statistics.at(3, n) == 0)
        statistics.set(3, n, current);
    if (current > 0 && current < statistics.at(3, n))
        statistics.set(3, n, current);

    // The hit test.
    std::int64_t threshold = 0;
    // The flag is overridden only now, after column 0 was filled by the line's real flag. With a
    // log_threshold of 200, level 200 is no hit and 201 is one.
    if (!use_squelch_flag) {
        flag = true;
        threshold = log_threshold;
    }
    if (!flag || level <= threshold)
        return false;
    hit(n, x, QString(frequency_field), level, clock);
    return true;
}

void SweepModel::hit(
    int n, double x, const QString &frequency, std::int64_t level, const ScopeClock &clock)
{
    // Keeps the indexes inside the 25 by 8 tables whatever the clock holds.
    const int h = std::clamp(clock.hour, 0, 24);
    const int d = std::clamp(clock.weekday, 0, 7);
    ++total_hits;
    levels(level_class_of(level), n) += 1;
    // Must be tested before the increment, so that each step is counted once, at its first hit.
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
        // The new hit is already counted: a first hit with sweep_count 4 shows "25". With no sweep
        // counted the column stays blank instead of showing 0.
        if (sweep_count > 0)
            added.columns[2] = number(percent(step_hits[size_t(n)], sweep_count));
        if (hour_sweeps(h, d) > 0)
            added.columns[3] = number(percent(hours(h, d, n), hour_sweeps(h, d)));
        hit_rows.push_back(std::move(added));
        hit_index.insert(key, row);
    }
    // Taken after the push_back, which may move the rows and would leave an earlier reference
    // dangling.
    HitRow &r = hit_rows[size_t(row)];
    r.columns[1] = number(step_hits[size_t(n)]);
    r.columns[5] = number(statistics.at(3, n));
    r.columns[6] = number(statistics.at(1, n));
    r.columns[7] = clock.date;
    r.columns[8] = clock.time;
    mark_changed(row);
    last_hit = frequency;
}

void SweepModel::end_sweep(const ScopeClock &clock, const QString &frequency)
{
    // Has to come first: the callback draws the ended sweep's levels, and column 0 is cleared
    // below.
    if (sweep_ended)
        sweep_ended();
    // sweep_count was raised when the ending sweep began, so it already includes it, and the
    // shares are taken before the next increase: hits in 2 of 3 sweeps show "66". At 0 no full
    // sweep has been seen and there is nothing to divide by.
    if (sweep_count > 0) {
        for (size_t i = 0; i < hit_rows.size(); ++i) {
            HitRow &row = hit_rows[i];
            // step_hits is sized for the current plan, so this row's step would be read past its
            // end.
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
    // The top restarts at the new sweep's first frequency; left at the old one, the next line
    // would end a sweep again.
    sweep_top_text = frequency;
}

} // namespace scanner::scope
