/*
 * Decides which grid rows cannot become record lines, finds the earlier records they keep through
 * a commit, and words the message about rows left unwritten. The link is each row's record number:
 * above 0 it names a stored record, and otherwise the grid is asked for a line it carries.
 * row_lines picks what to write; number_written_rows then replaces the numbers, so whatever needs
 * the old ones has to run before it. The loops over a grid start at row 1.
 */
#include "editors/refused_rows.h"

#include "core/record_forms.h"
#include "model/field_text.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace editors {

// An empty cell is not refused here, and neither is a text in a grid whose column 1 has another
// title.
bool refused_frequency(const core::TextGrid &grid, int row)
{
    const QString &text = grid.text(row, 1);
    return !text.isEmpty() && grid.title(1) == QLatin1String("Frequency")
        && !core::is_record_frequency(text);
}

std::optional<QString> refused_cell(const core::TextGrid &grid, int row)
{
    // The frequency is tested first because it can be valid field text and still be no frequency,
    // which the loop below would let through.
    if (refused_frequency(grid, row))
        return grid.text(row, 1);
    for (int c = 1; c < grid.cols(); ++c) {
        if (!model::is_field_text(grid.text(row, c)))
            return grid.text(row, c);
    }
    return std::nullopt;
}

KeptRecords records_kept(
    const core::TextGrid &grid, const std::function<const model::DataNode *(int record)> &stored)
{
    KeptRecords kept;
    const auto keep = [&](int record) {
        if (record <= 0 || kept.contains(record))
            return;
        // The map holds its own copy of the text, so it outlives the node; a number that finds no
        // node leaves no entry.
        if (const model::DataNode *node = stored(record))
            kept.insert(record, node->text());
    };
    for (int r = 1; r < grid.rows(); ++r) {
        const int record = grid.row_record(r);
        if (record > 0 && !kept.contains(record) && !grid.text(r, 1).isEmpty()
            && refused_cell(grid, r))
            keep(record);
    }
    return kept;
}

namespace {

// The stored line of the record a row carries by its number: the record's (`stored_line`), or the
// line it brought from another grid.
std::optional<QString> own_record_line(const core::TextGrid &grid, int record,
    const std::function<std::optional<QString>(int record)> &stored_line)
{
    if (record > 0)
        return stored_line(record);
    if (const QString *line = grid.carried_line(record))
        return *line;
    return std::nullopt;
}

} // namespace

std::optional<QString> refused_row_record(const core::TextGrid &grid, int row,
    const std::function<std::optional<QString>(int record)> &stored_line)
{
    const int record = grid.row_record(row);
    if (record == 0 || grid.text(row, 1).isEmpty() || !refused_cell(grid, row))
        return std::nullopt;
    return own_record_line(grid, record, stored_line);
}

CarriedRecords refused_row_records(const core::TextGrid &grid,
    const std::function<std::optional<QString>(int record)> &stored_line)
{
    CarriedRecords carried(size_t(std::max(grid.rows(), 0)));
    QSet<int> taken;
    for (int r = 1; r < grid.rows(); ++r) {
        const int record = grid.row_record(r);
        if (taken.contains(record))
            continue;
        carried[size_t(r)] = refused_row_record(grid, r, stored_line);
        // Only a carried line marks its record as taken. If row 2 is writable and row 6 refused,
        // both with record 5, row 6 still carries it.
        if (carried[size_t(r)])
            taken.insert(record);
    }
    return carried;
}

void carry_row_records(core::TextGrid &grid, const CarriedRecords &carried)
{
    for (int r = 1; r < grid.rows(); ++r) {
        const std::optional<QString> *line =
            size_t(r) < carried.size() ? &carried[size_t(r)] : nullptr;
        // Rows past the end of the list get 0 too, since an old number would name a record of the
        // former group.
        grid.set_row_record(r, line && *line ? grid.carried_record(**line) : 0);
    }
}

RowLines row_lines(const core::TextGrid &grid,
    const std::function<std::optional<QString>(int row)> &line_of,
    const std::function<std::optional<QString>(int record)> &stored_line,
    const std::function<QString(int row)> &place, const std::vector<bool> &left_out,
    const std::function<QString(const QString &record, int row)> &for_row)
{
    RowLines out;
    out.lines.resize(size_t(std::max(grid.rows(), 1)));
    QSet<int> taken;
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.text(r, 1).isEmpty() || (size_t(r) < left_out.size() && left_out[size_t(r)]))
            continue;
        std::optional<QString> &line = out.lines[size_t(r)];
        // The row's own line wins; the stored record is looked up only when line_of gives none.
        line = line_of(r);
        if (line)
            continue;
        // Known by the record it was filled from, not by the row it stands on now.
        const int record = grid.row_record(r);
        // If refused rows 2 and 5 both carry stored record 7, row 2 gets its line and row 5 gets
        // none, with kept false.
        const std::optional<QString> stored =
            taken.contains(record) ? std::nullopt : own_record_line(grid, record, stored_line);
        const bool keeps = stored.has_value();
        if (keeps) {
            taken.insert(record);
            line = for_row ? for_row(*stored, r) : *stored;
        }
        // Added whether or not the old record was kept; the text is empty if refused_cell finds no
        // cell to name.
        out.refused.append({place(r), refused_cell(grid, r).value_or(QString()), keeps});
    }
    return out;
}

void number_written_rows(core::TextGrid &grid, const std::vector<std::optional<QString>> &lines)
{
    // With rows 1 to 4 and no line for row 3, the numbers become 1, 2, 0, 4: the gap is not closed
    // up.
    for (int r = 1; r < grid.rows(); ++r)
        grid.set_row_record(r, size_t(r) < lines.size() && lines[size_t(r)] ? r : 0);
}

QString refused_rows_message(const QList<RefusedRow> &rows)
{
    constexpr int listed = 20;
    QStringList sentences;
    for (qsizetype i = 0; i < rows.size() && i < listed; ++i) {
        const RefusedRow &row = rows[i];
        const QString what = row.place
            + (row.kept ? QStringLiteral(" (it keeps the record it had)")
                        : QStringLiteral(" (a new row: it had no record to keep)"));
        // A text every field may hold is refused as a frequency.
        sentences << (model::is_field_text(row.text)
                ? QStringLiteral("The frequency %1 is no frequency a record keeps: %2 was not "
                                 "written; it stays marked in its cell.")
                      .arg(model::quoted_text(row.text), what)
                : model::refused_field_message(row.text, what));
    }
    // For 23 rows there are 20 sentences and a closing one that counts the other 3.
    if (rows.size() > listed)
        sentences << QStringLiteral("And %1 more rows were not written.").arg(rows.size() - listed);
    return sentences.join(QLatin1Char('\n'));
}

void note_rows_without_first_cell(const core::TextGrid &grid, const QString &place,
    RowsNotWritten &rows, const QList<int> &columns)
{
    // A given column list is filtered: column 1 and numbers outside the grid count for nothing.
    const auto holds_value = [&](int r) {
        if (columns.isEmpty()) {
            for (int c = 2; c < grid.cols(); ++c) {
                if (!grid.text(r, c).isEmpty())
                    return true;
            }
            return false;
        }
        return std::any_of(columns.begin(), columns.end(),
            [&](int c) { return c > 1 && c < grid.cols() && !grid.text(r, c).isEmpty(); });
    };
    QList<int> found;
    for (int r = 1; r < grid.rows(); ++r) {
        // A record number alone is enough to name the row; a blank row without one is passed over.
        if (grid.text(r, 1).isEmpty() && (grid.row_record(r) != 0 || holds_value(r)))
            found << r;
    }
    if (!found.isEmpty())
        rows.without_first_cell.append({place, found});
}

namespace {

// "row 3", "rows 3 to 5, 8".
QString row_list(const QList<int> &rows)
{
    // Expects ascending numbers, as a run grows only while the next number is one higher. For 3,
    // 4, 5, 8 the first run ends at 5 and 8 stands alone.
    QStringList runs;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        runs << (j == i ? QString::number(rows[i])
                        : QStringLiteral("%1 to %2").arg(rows[i]).arg(rows[j]));
        i = j + 1;
    }
    // The singular goes by the number of rows, not of runs: 3 and 4 form one run but still read
    // "rows 3 to 4".
    return (rows.size() == 1 ? QStringLiteral("row ") : QStringLiteral("rows "))
        + runs.join(QStringLiteral(", "));
}

} // namespace

QString rows_not_written_message(const RowsNotWritten &rows, const QString &first_cell)
{
    QStringList parts;
    if (!rows.refused.isEmpty())
        parts << refused_rows_message(rows.refused);
    if (!rows.without_first_cell.isEmpty()) {
        QStringList places;
        for (const auto &[place, numbers] : rows.without_first_cell)
            places << place + QStringLiteral(", ") + row_list(numbers);
        // Both texts go into one arg call, so a percent sign and digit inside a place are not
        // taken for a placeholder.
        parts << QStringLiteral("A row without a %1 is not written, whatever else it holds. These "
                                "rows hold no %1 and were not written: %2.")
                     .arg(first_cell, places.join(QStringLiteral("; ")));
    }
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace editors
