/*
 * Writes the band scope's results as text: one block per history entry, appended to a file, and
 * the full report on a sweep. Both are built with ItemWriter, which gathers items on a current
 * line, pads them to columns and adds each ended line to its bytes. The report goes from the hit
 * list through the lists by frequency to a section for each frequency with hits, and ends with the
 * scan counts. Building it can change counters in the model passed in.
 */
#include "scanner/scope/scope_report.h"

#include "core/text_files.h"

#include "scanner/scope/sweep_model.h"
#include "scanner/scope/sweep_values.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace scanner::scope {

ItemWriter &ItemWriter::text(const QString &item)
{
    current_ += item;
    return *this;
}

ItemWriter &ItemWriter::number(double value)
{
    // A number takes a blank in the place of a minus sign and one blank after it, so 12 becomes "
    // 12 " and lines up with negative values.
    current_ +=
        (value < 0 ? QString() : QStringLiteral(" ")) + locale_number(value) + QLatin1Char(' ');
    return *this;
}

ItemWriter &ItemWriter::tab(int column)
{
    // Columns count from 1. With 6 characters on the line, tab(15) adds 8 blanks and the next item
    // starts at column 15; with 16 characters the column is already passed, so the item goes to
    // column 15 of a new line.
    const int at = int(current_.size()) + 1;
    if (at > column) {
        end_line();
        current_.fill(QLatin1Char(' '), column - 1);
    } else {
        current_ += QString(column - at, QLatin1Char(' '));
    }
    return *this;
}

ItemWriter &ItemWriter::end_line()
{
    // Text reaches bytes_ only here, so a line that is never ended is not part of the output.
    bytes_ += current_.toLatin1() + "\r\n";
    current_.clear();
    return *this;
}

QByteArray history_block(const HistoryEntry &e)
{
    ItemWriter w;
    const auto item = [&w](const QString &box) {
        // A box without a number still ends its line, so every entry has the same number of lines.
        // A box of 145.5 is written as 1455000.
        if (const auto value = box_number(box))
            w.number(*value * 10000);
        w.end_line();
    };
    w.line(QStringLiteral(" "));
    w.line(e.low_text).line(e.high_text).line(e.start).line(e.stop).line(e.center);
    w.number(e.sweep_low).end_line();
    w.number(e.sweep_high).end_line();
    item(e.start);
    item(e.stop);
    item(e.center);
    item(e.span);
    const auto boolean = [](bool on) {
        return on ? QStringLiteral("True") : QStringLiteral("False");
    };
    w.line(QStringLiteral("step: ") + e.step_text);
    w.line(QStringLiteral("opt1:") + boolean(e.start_stop));
    w.line(QStringLiteral("opt2:") + boolean(e.center_span));
    // The value is fixed, so all this line can show is how locale_number writes a decimal
    // fraction.
    w.line(QStringLiteral("4.5:") + locale_number(4.5));
    return w.bytes();
}

bool append_history(const QString &path, const HistoryEntry &entry)
{
    QFile file(path);
    // A true result means that the file could not be opened.
    if (core::open_for_writing(file, QIODevice::Append))
        return false;
    const QByteArray block = history_block(entry);
    // A short write also counts as failure, though part of the block may then be in the file.
    return file.write(block) == block.size();
}

QString report_file_name(int seconds_of_day)
{
    // The name carries the time as a fraction of the day in 100000 parts: 43200 seconds, noon,
    // gives REPORT50000.TXT. Two seconds of one day never share a number, but the same second of
    // another day gives the same name.
    return QStringLiteral("REPORT") + QString::number(round_even(seconds_of_day / 86400.0 * 100000))
        + QStringLiteral(".TXT");
}

std::vector<HitRow> rows_by_frequency(const std::vector<HitRow> &rows)
{
    std::vector<HitRow> sorted = rows;
    // The first column is compared as text, and rows with equal text keep their order from the
    // list.
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const HitRow &a, const HitRow &b) { return a.columns[0] < b.columns[0]; });
    return sorted;
}

namespace {

// Days count from 1 for Sunday to 7 for Saturday; the empty entry fills index 0. The index must
// lie in this range.
const char *const day_names[] = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

QString day(int d)
{
    return QString::fromLatin1(day_names[d]);
}

std::int64_t percent(std::int64_t part, std::int64_t whole)
{
    // The fraction is cut off, not rounded: 2 of 3 gives 66. A whole of 0 gives 0 instead of a
    // division by zero.
    return whole == 0 ? 0 : std::int64_t(std::trunc(double(part) / double(whole) * 100));
}

double one_decimal_percent(std::int64_t part, std::int64_t whole)
{
    // Cut to tenths in the same way: 2 of 3 gives 666 and then 66.6.
    return whole == 0 ? 0 : std::trunc(double(part) / double(whole) * 1000) / 10;
}

QString bar(double p)
{
    // One star for each full 2.5 percent: 66 percent gives 26 stars, 100 percent gives 40.
    return QString(int(std::max(0.0, std::trunc(p / 2.5))), QLatin1Char('*'));
}

QString plain(std::int64_t value)
{
    return QString::number(value);
}

} // namespace

QByteArray band_scope_report(SweepModel &m, const std::vector<HitRow> &rows,
    const QString &end_time, const QString &end_date)
{
    // This is written back to the model, so a report made before the first sweep counts as one
    // scan there too.
    if (m.sweep_count == 0)
        m.sweep_count = 1;
    ItemWriter w;
    if (!rows.empty()) {
        w.line(hit_list_titles().mid(0, 9).join(QLatin1Char(',')));
        for (const HitRow &row : rows_by_frequency(rows)) {
            QStringList cells;
            for (int c = 0; c < 9; ++c)
                cells << row.columns[size_t(c)];
            w.line(cells.join(QLatin1Char(',')));
        }
    }
    const std::int64_t scans = m.sweep_count;
    w.line(QStringLiteral("End Time: ") + end_time);
    w.line(QStringLiteral("End Date: ") + end_date);
    w.line(QStringLiteral(" "));
    w.line(QStringLiteral("Total number of scans: ") + plain(scans));
    for (const char *text :
        {" ", "This report contains following data:", "- maximal signal per frequency",
            "- hitcount per frequency", "- frequencies without traffic",
            "Statistical Data:", "- S-meter data", "- frequency occupancy per hour",
            "- frequency occupancy per day", " ", "Maximum signal per frequency:"})
        w.line(QString::fromLatin1(text));

    const int steps = m.step_count;
    // The loops over steps include step_count itself, so the tables per step need step_count + 1
    // entries. With sweep_low 1455000 and step_code 1250, step 3 is printed as 1455375.
    for (int i = 0; i <= steps; ++i) {
        if (m.step_max_level[size_t(i)] < 1)
            continue;
        // The step's frequency in 100 Hz units, the step counted in 10 Hz units.
        const double frequency = double(round_even(m.sweep_low + double(m.step_code) * i / 10));
        w.tab(1).number(frequency).text(QStringLiteral(" : ")).tab(15);
        w.number(double(m.step_max_level[size_t(i)])).end_line();
    }

    // Prints one step's hits, their share of all scans and a bar; both hit lists below use it, so
    // their columns agree.
    const auto hit_line = [&](int i) {
        const std::int64_t hits = m.step_hits[size_t(i)];
        w.tab(1).text(m.step_frequency_text[size_t(i)]).text(QStringLiteral(" : ")).tab(15);
        w.number(double(hits)).text(QStringLiteral(" ")).tab(25);
        w.number(one_decimal_percent(hits, scans)).text(QStringLiteral(" % ")).tab(40);
        w.text(bar(double(percent(hits, scans)))).end_line();
    };
    const QString scans_text =
        QStringLiteral("(") + plain(scans) + QStringLiteral(" scans") + QStringLiteral(") :");
    w.line(QStringLiteral(" "));
    w.line(QStringLiteral("Hitcount per frequency sorted by frequency: ") + scans_text);
    std::vector<int> hit_steps;
    for (int i = 0; i <= steps; ++i)
        if (m.step_hits[size_t(i)] >= 1) {
            hit_line(i);
            hit_steps.push_back(i);
        }
    w.line(QStringLiteral(" "));
    w.line(QStringLiteral("Hitcount per frequency sorted by hit-ratio: ") + scans_text);
    // Steps with equal hits stay in step order: hits of 3, 7 and 3 at steps 4, 5 and 6 are listed
    // as 5, 4, 6.
    std::stable_sort(hit_steps.begin(), hit_steps.end(),
        [&m](int a, int b) { return m.step_hits[size_t(a)] > m.step_hits[size_t(b)]; });
    for (int i : hit_steps)
        hit_line(i);

    w.line(QStringLiteral(" "));
    w.line(QStringLiteral("Frequencies with low traffic occupancy ( < 5 % ):"));
    for (int i = 0; i <= steps; ++i) {
        const std::int64_t p = percent(m.step_hits[size_t(i)], scans);
        // The percentage is already cut to a whole number, so 4.9 counts as 4 and is listed, while
        // a step with 1 hit in 300 scans gives 0 and is left out like one without hits.
        if (p > 0 && p < 5)
            w.line(m.step_frequency_text[size_t(i)]);
    }
    w.line(QStringLiteral(" "));
    w.line(QStringLiteral("Frequencies with high occupancy ( >= 95 % ):"));
    for (int i = 0; i <= steps; ++i) {
        const std::int64_t p = percent(m.step_hits[size_t(i)], scans);
        if (p > 0 && p >= 95)
            w.line(m.step_frequency_text[size_t(i)]);
    }

    w.line(QStringLiteral(" ")).line(QStringLiteral("Statistical data:")).line(QStringLiteral(" "));
    const auto heading = [&w](const char *title) {
        w.line(QStringLiteral(" ")).line(QString::fromLatin1(title)).line(QStringLiteral(" "));
    };
    // The caller passes the percentage, because the two hourly tables divide the same hits by
    // different totals.
    const auto hour_line = [&w](int d, int h, std::int64_t hits, std::int64_t sweeps,
                               std::int64_t p) {
        w.text(day(d) + QStringLiteral(" : "))
            .tab(7)
            .text(plain(h) + QStringLiteral(" : "))
            .tab(14);
        w.number(double(hits)).tab(20).number(double(sweeps)).tab(27);
        w.text(plain(p) + QStringLiteral(" %")).tab(40).text(bar(double(p))).end_line();
    };
    const auto weekday_line = [&w](int d, std::int64_t count, std::int64_t p) {
        w.text(day(d) + QStringLiteral(" : ")).tab(7).number(double(count)).tab(20);
        w.text(plain(p) + QStringLiteral(" %")).tab(40).text(bar(double(p))).end_line();
    };
    for (int i = 0; i <= steps; ++i) {
        // A reference, so the cap changes the model itself. It keeps a step's share of the scans
        // at 100 percent or less in this section, and the tables below divide by the capped count.
        std::int64_t &hits = m.step_hits[size_t(i)];
        if (hits > scans)
            hits = scans;
        if (hits < 1)
            continue;
        w.line(QStringLiteral(" "));
        w.line(QString(112, QLatin1Char('+')));
        w.line(QStringLiteral("Frequency: ") + m.step_frequency_text[size_t(i)]);
        w.line(QStringLiteral("Total hits: ") + plain(hits) + QStringLiteral(" / ") + plain(scans)
            + QStringLiteral(" / ") + locale_number(one_decimal_percent(hits, scans))
            + QStringLiteral(" %"));
        w.line(QStringLiteral("Maximum signal: ") + plain(m.step_max_level[size_t(i)]));
        heading("Relative Frequency occupancy per hour:");
        // Shares of this frequency's own hits: 4 of its 10 hits in one hour give 40 percent. Hours
        // without a hit are left out.
        for (int d = 1; d <= 7; ++d)
            for (int h = 0; h <= 23; ++h)
                if (m.hours(h, d, i) >= 1)
                    hour_line(d, h, m.hours(h, d, i), m.hour_sweeps(h, d),
                        percent(m.hours(h, d, i), hits));
        heading("Frequency occupancy per hour:");
        // Shares of the sweeps made in that hour: 4 hits in 8 sweeps give 50 percent. An hour that
        // was swept without a hit is listed with 0.
        for (int d = 1; d <= 7; ++d)
            for (int h = 0; h <= 23; ++h)
                if (m.hour_sweeps(h, d) >= 1)
                    hour_line(d, h, m.hours(h, d, i), m.hour_sweeps(h, d),
                        percent(m.hours(h, d, i), m.hour_sweeps(h, d)));
        heading("S-meter data:");
        // Each band is 100 levels wide, so k 3 is printed as 200 - 300. The percentages are shares
        // of this frequency's hits.
        for (int k = 1; k <= 10; ++k) {
            const std::int64_t p = percent(m.levels(k, i), hits);
            w.text(plain(100 * (k - 1)) + QStringLiteral(" - ") + plain(100 * k)
                + QStringLiteral(" : "));
            w.tab(13).number(double(m.levels(k, i))).tab(20).text(plain(p) + QStringLiteral(" %"));
            w.tab(40).text(bar(double(p))).end_line();
        }
        heading("Relative Frequency occupancy per weekday:");
        // All seven days are listed here, even those with 0; the table after it keeps to days with
        // sweeps.
        for (int d = 1; d <= 7; ++d)
            weekday_line(d, m.days(d, i), percent(m.days(d, i), hits));
        heading("Frequency occupancy per weekday:");
        for (int d = 1; d <= 7; ++d)
            if (m.day_sweep_counts[size_t(d)] >= 1)
                weekday_line(d, m.days(d, i), percent(m.days(d, i), m.day_sweep_counts[size_t(d)]));
    }

    w.line(QStringLiteral(" ")).line(QStringLiteral("Hourly scancount:")).line(QStringLiteral(" "));
    // These are the sweeps made in each hour, the same counts the hourly occupancy divides by.
    for (int d = 1; d <= 7; ++d)
        for (int h = 0; h <= 23; ++h)
            if (m.hour_sweeps(h, d) >= 1) {
                w.text(QStringLiteral("Hits:")).tab(7).text(day(d)).tab(30).number(h).tab(40);
                w.number(double(m.hour_sweeps(h, d))).end_line();
            }
    for (int d = 1; d <= 7; ++d)
        if (m.day_sweep_counts[size_t(d)] >= 1) {
            w.text(QStringLiteral("Daily Hits:")).tab(20).text(day(d)).tab(40);
            w.number(double(m.day_sweep_counts[size_t(d)])).end_line();
        }
    return w.bytes();
}

} // namespace scanner::scope
