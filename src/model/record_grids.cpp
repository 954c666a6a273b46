#include "model/record_grids.h"

#include "core/dialogs.h"
#include "core/fields.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "core/model_constants.h"
#include "model/node_keys.h"

#include <algorithm>
#include <vector>

namespace model {

using core::TextGrid;

std::vector<SaveColumn> channel_save_columns()
{
    return {{QStringLiteral("Frequency"), 1}, {core::alpha_tag_header, 2},
        {QStringLiteral("Mode"), 3}, {core::tone_header, 4}, {QStringLiteral("Attenuator"), 6},
        {core::lockout_header, 8}, {QStringLiteral("Priority"), 10},
        {QStringLiteral("Tone L/Out"), 16}, {QStringLiteral("P25NAC"), 17},
        {QStringLiteral("AudioType"), 18}, {QStringLiteral("NumberTag"), 19},
        {QStringLiteral("Volume Offset"), 20}, {QStringLiteral("Alert Light"), 21},
        {QStringLiteral("Alert Pattern"), 22}, {QStringLiteral("Alert Tone"), 23},
        {QStringLiteral("Alert Level"), 24}, {QStringLiteral("Record"), 25}};
}

std::vector<SaveColumn> talkgroup_save_columns()
{
    return {{QStringLiteral("Talkgroup"), 1}, {core::alpha_tag_header, 2},
        {QStringLiteral("LockOut"), 3}, {QStringLiteral("Priority"), 6},
        {QStringLiteral("Alert Light"), 8}, {QStringLiteral("Alert Pattern"), 9},
        {QStringLiteral("Alert Tone"), 10}, {QStringLiteral("Alert Level"), 11},
        {QStringLiteral("AudioType"), 12}, {QStringLiteral("NumberTag"), 13},
        {QStringLiteral("Volume Offset"), 14}, {QStringLiteral("Record"), 15},
        {QStringLiteral("DMR Tslot"), 16}};
}

RecordGrids::RecordGrids()
{
    savegrid.set_name(QStringLiteral("savegrid"));
    tsavegrid.set_name(QStringLiteral("tsavegrid"));
    opengrid.set_name(QStringLiteral("opengrid"));
    topengrid.set_name(QStringLiteral("topengrid"));
    for (int g = 0; g < group_grid_count; ++g) {
        channel_layout_grids[g].set_name(QStringLiteral("tempgridc"));
        talkgroup_layout_grids[g].set_name(QStringLiteral("tempgridt"));
    }
}

void RecordGrids::setup(const core::ModelConstants &constants, int first_channel_number)
{
    core::setup_channel_exchange_grid(constants.channels_per_group, &savegrid);
    core::setup_channel_exchange_grid(constants.channels_per_group, &opengrid);
    const int talkgroup_rows = constants.talkgroup_rows * constants.talkgroup_lists;
    core::setup_talkgroup_exchange_grid(talkgroup_rows, &tsavegrid);
    core::setup_talkgroup_exchange_grid(talkgroup_rows, &topengrid);
    // Every page gets the same layout: the first of each kind is laid out (which reads the
    // stored column widths) and copied into the others.
    core::setup_grid(&channel_layout_grids[0], constants, first_channel_number);
    core::setup_talkgroup_grid(&talkgroup_layout_grids[0], constants);
    for (int g = 1; g < group_grid_count; ++g) {
        channel_layout_grids[g] = channel_layout_grids[0];
        talkgroup_layout_grids[g] = talkgroup_layout_grids[0];
    }
}

namespace {

bool row_has_key(const TextGrid &grid, int row)
{
    return !grid.text(row, 1).isEmpty();
}

// Copies rows 1..rows-1 of one column between grids.
void copy_column(const TextGrid &from, int from_col, TextGrid &to, int to_col)
{
    for (int r = 1; r < to.rows(); ++r)
        to.set_text(r, to_col, from.text(r, from_col));
}

// Copies the given rows of one column between grids.
void copy_column_rows(
    const TextGrid &from, int from_col, TextGrid &to, int to_col, const std::vector<int> &rows)
{
    for (const int r : rows)
        to.set_text(r, to_col, from.text(r, from_col));
}

} // namespace

ColumnPairs exchange_column_pairs(const TextGrid &grid, const std::vector<SaveColumn> &table)
{
    ColumnPairs pairs;
    for (const SaveColumn &column : table) {
        const int col = grid.column_of(column.title);
        if (col > 0)
            pairs.emplace_back(col, column.record_col);
    }
    return pairs;
}

void load_exchange_rows(TextGrid &grid, const TextGrid &exchange, const ColumnPairs &pairs)
{
    for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 1; c < grid.cols(); ++c)
            grid.set_text(r, c, QString());
    }
    grid.set_redraw(false);
    for (const auto &[col, record_col] : pairs)
        copy_column(exchange, record_col, grid, col);
    grid.set_redraw(true);
}

bool save_grid_to_savegrid(const TextGrid *grid, TextGrid &savegrid)
{
    if (!grid)
        return false;
    savegrid.clear();
    // The rows with a key are found once, not once per column: a grid holds thousands of rows
    // of which a few are used.
    std::vector<int> keyed_rows;
    for (int r = 1; r < grid->rows(); ++r) {
        if (row_has_key(*grid, r))
            keyed_rows.push_back(r);
    }
    if (keyed_rows.empty())
        return true;
    savegrid.set_redraw(false);
    savegrid.set_rows(grid->rows());
    const std::vector<SaveColumn> table = channel_save_columns();
    for (int c = 1; c < grid->cols(); ++c) {
        const QString &title = grid->title(c);
        const auto found = std::find_if(table.begin(), table.end(),
            [&title](const SaveColumn &column) { return column.title == title; });
        if (found == table.end()) {
            core::dialogs().message(QStringLiteral("grid save error:") + title);
            continue;
        }
        copy_column_rows(*grid, c, savegrid, found->record_col, keyed_rows);
    }
    savegrid.set_redraw(true);
    return true;
}

bool save_talkgroups_to_tsavegrid(const TextGrid *grid, TextGrid &tsavegrid)
{
    if (!grid)
        return false;
    tsavegrid.clear();
    tsavegrid.set_redraw(false);
    tsavegrid.set_rows(grid->rows());
    for (const SaveColumn &column : talkgroup_save_columns()) {
        const int col = grid->column_of(column.title);
        if (col > 0)
            copy_column(*grid, col, tsavegrid, column.record_col);
    }
    tsavegrid.set_redraw(true);
    return true;
}

bool load_opengrid_into_grid(TextGrid *grid, const TextGrid &opengrid)
{
    if (!grid)
        return false;
    load_exchange_rows(*grid, opengrid, exchange_column_pairs(*grid, channel_save_columns()));
    return true;
}

bool copy_topengrid_to_talkgroups(TextGrid *grid, const TextGrid &topengrid)
{
    if (!grid)
        return false;
    load_exchange_rows(*grid, topengrid, exchange_column_pairs(*grid, talkgroup_save_columns()));
    return true;
}

namespace {

// The texts of fill_record_rows, the grid's redraw switch left as it is.
void fill_record_texts(
    const DataTree &tree, int system, int group, TextGrid &grid, const QString &kind)
{
    constexpr int empty_rows = 10;
    const DataNode *group_node = tree.node(group_key(system, group));
    // The record of each row; of two records that name one row, the later.
    std::vector<const DataNode *> records(size_t(empty_rows) + 1, nullptr);
    if (group_node) {
        for (const DataNode *child : group_node->children()) {
            const int row = key_row(child->key());
            if (row < first_record_row || !child->text().startsWith(kind))
                continue;
            if (size_t(row) >= records.size())
                records.resize(size_t(row) + 1, nullptr);
            records[size_t(row)] = child;
        }
    }
    // Sized once for the rows it will hold, every row below the titles as new: a long group
    // does not grow its grid row by row, and no text of what the grid held before stays.
    const int rows = int(records.size());
    const int kept = std::min(grid.rows(), rows);
    grid.set_rows(rows);
    // Each cell is written once, and only with a text it does not hold yet: a cell that keeps
    // the value of the group the grid held before (an "Off", an "Auto") costs no new text.
    const auto set = [&grid](int row, int col, QStringView text) {
        if (grid.text(row, col) != text)
            grid.set_text(row, col, text.toString());
    };
    // Each row carries the record it was filled from, by the number of its key.
    grid.clear_row_records();
    for (int r = 1; r < rows; ++r) {
        if (r < kept) {
            grid.set_row_height(r, TextGrid::default_row_height);
            set(r, 0, {});
        }
        const DataNode *record = records[size_t(r)];
        if (!record) {
            for (int c = 1; c < grid.cols() && r < kept; ++c)
                set(r, c, {});
            continue;
        }
        grid.set_row_record(r, r);
        // Fields 1.. of the record, line ends left out; field 0 is its tag.
        const QString &stored = record->text();
        const bool line_ends =
            stored.contains(QLatin1Char('\r')) || stored.contains(QLatin1Char('\n'));
        const QString text = line_ends ? core::strip_line_ends(stored) : QString();
        const QStringView fields(line_ends ? text : stored);
        qsizetype at = fields.indexOf(QLatin1Char(','));
        for (int c = 1; c < grid.cols(); ++c) {
            if (at < 0) {
                set(r, c, {});
                continue;
            }
            const qsizetype end = fields.indexOf(QLatin1Char(','), at + 1);
            set(r, c, fields.sliced(at + 1, (end < 0 ? fields.size() : end) - at - 1));
            at = end;
        }
    }
}

} // namespace

void fill_record_rows(
    const DataTree &tree, int system, int group, TextGrid &grid, const QString &kind)
{
    grid.set_redraw(false);
    fill_record_texts(tree, system, group, grid, kind);
    grid.set_redraw(true);
}

void fill_data_grid(
    const DataTree &tree, int system, int group, TextGrid &grid, const QString &kind)
{
    grid.set_redraw(false);
    fill_record_texts(tree, system, group, grid, kind);
    // The common look colours every data cell again; the numbers' column keeps no colour of
    // what the grid showed before.
    for (int r = 1; r < grid.rows(); ++r) {
        grid.set_cell_back_color(r, 0, QColor());
        grid.set_cell_fore_color(r, 0, QColor());
    }
    core::apply_grid_colors(&grid, true, false);
}

QChar *write_stored_value(QChar *at, const QString &value)
{
    for (const QChar ch : value) {
        if (ch == QLatin1Char(','))
            *at++ = QLatin1Char(';');
        else if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            *at++ = ch;
    }
    return at;
}

QString grid_row_record(const TextGrid &grid, int row, const QString &tag)
{
    QString line;
    line.reserve(tag.size() + 6 + 12 * grid.cols());
    line += tag + QLatin1Char(':') + QString::number(row);
    for (int c = 1; c < grid.cols(); ++c) {
        line += QLatin1Char(',');
        const QString &value = grid.text(row, c);
        const qsizetype at = line.size();
        line.resize(at + value.size());
        line.truncate(write_stored_value(line.data() + at, value) - line.constData());
    }
    return line;
}

void remove_sort_column(TextGrid &grid)
{
    if (grid.cols() > 1
        && grid.title(grid.cols() - 1).compare(QLatin1String("lastsort"), Qt::CaseInsensitive) == 0)
        grid.set_cols(grid.cols() - 1);
}

} // namespace model
