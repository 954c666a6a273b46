// The band scope's text files: the history block "bandscope.txt" gets at every Start/Update and
// the statistics report `band_scope_report`. Both are written item by item: texts as they are,
// numbers with a blank (or "-") before and a blank after, tabs padding to a column.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace scanner::scope {

class SweepModel;
struct HitRow;

// Lines of items, each line ended by CR LF; columns counted from 1.
class ItemWriter
{
public:
    ItemWriter &text(const QString &item);
    ItemWriter &number(double value);
    // Pads with blanks so that the next character falls in the column; past it, the line ends
    // and the next one is padded.
    ItemWriter &tab(int column);
    ItemWriter &end_line();
    // A line of one text.
    ItemWriter &line(const QString &item) { return text(item).end_line(); }
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    QString current_;
};

// One Start/Update as "bandscope.txt" keeps it.
struct HistoryEntry
{
    QString low_text, high_text; // Text1(0), Text1(1)
    QString start, stop, center, span; // Text1(2) .. Text1(5)
    std::int32_t sweep_low = 0, sweep_high = 0;
    QString step_text;
    bool start_stop = true, center_span = false;
};
// The 16 lines of one block.
QByteArray history_block(const HistoryEntry &entry);
// Appends the block to the file (made when missing); false when it cannot be written.
bool append_history(const QString &path, const HistoryEntry &entry);

// The report's name for the time of day (seconds since midnight): "REPORT50000.TXT" at noon.
QString report_file_name(int seconds_of_day);

// The report, as Save Report writes it. Lowers `sweep_count` 0 to 1 and every step's hits to
// at most `sweep_count`, as the report does. `rows` is the hit list.
QByteArray band_scope_report(SweepModel &model, const std::vector<HitRow> &rows,
    const QString &end_time, const QString &end_date);

// The hit list's rows ordered by their frequency text, ties kept in list order.
std::vector<HitRow> rows_by_frequency(const std::vector<HitRow> &rows);

} // namespace scanner::scope
