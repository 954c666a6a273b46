#include "model/record_grids.h"

#include "core/dialogs.h"
#include "core/fields.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "core/model_constants.h"
#include "model/node_keys.h"

#include <QStringView>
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
        grid.copy_column(col, exchange, record_col);
    grid.set_redraw(true);
}

namespace {

// Empties the exchange grid, the titles' row included, and fills it from the grid: column k of a
// taken row holds the grid's cell of column source[k] where that is above 0. Each cell is written
// once, and only when its text changes, into the room its own text has: the exchange grid is
// filled for every group of every system saved, and the group's texts are only read. `taken`
// holds a flag a row, or is empty for every row.
void fill_exchange(TextGrid &exchange, const TextGrid &grid, const std::vector<int> &source,
    const std::vector<bool> &taken)
{
    for (int r = 0; r < exchange.rows(); ++r) {
        const bool row_taken = r > 0 && r < grid.rows() && (taken.empty() || taken[size_t(r)]);
        for (int k = 0; k < exchange.cols(); ++k) {
            const int col = row_taken && k < int(source.size()) ? source[size_t(k)] : 0;
            exchange.set_text_view(r, k, col > 0 ? QStringView(grid.text(r, col)) : QStringView());
        }
    }
}

} // namespace

bool save_grid_to_savegrid(const TextGrid *grid, TextGrid &savegrid)
{
    if (!grid)
        return false;
    // The rows with a key are found once, not once per column: a grid holds thousands of rows
    // of which a few are used.
    std::vector<bool> keyed(size_t(grid->rows()), false);
    bool any_keyed = false;
    for (int r = 1; r < grid->rows(); ++r) {
        keyed[size_t(r)] = row_has_key(*grid, r);
        any_keyed = any_keyed || keyed[size_t(r)];
    }
    savegrid.set_redraw(false);
    if (!any_keyed) {
        fill_exchange(savegrid, *grid, {}, keyed);
        savegrid.set_redraw(true);
        return true;
    }
    savegrid.set_rows(grid->rows());
    // The grid column each exchange column takes; of a title that stands twice, the later.
    std::vector<int> source(size_t(savegrid.cols()), 0);
    const std::vector<SaveColumn> table = channel_save_columns();
    for (int c = 1; c < grid->cols(); ++c) {
        const QString &title = grid->title(c);
        const auto found = std::find_if(table.begin(), table.end(),
            [&title](const SaveColumn &column) { return column.title == title; });
        if (found == table.end()) {
            core::dialogs().message(QStringLiteral("grid save error:") + title);
            continue;
        }
        if (found->record_col < savegrid.cols())
            source[size_t(found->record_col)] = c;
    }
    fill_exchange(savegrid, *grid, source, keyed);
    savegrid.set_redraw(true);
    return true;
}

bool save_talkgroups_to_tsavegrid(const TextGrid *grid, TextGrid &tsavegrid)
{
    if (!grid)
        return false;
    tsavegrid.set_redraw(false);
    tsavegrid.set_rows(grid->rows());
    std::vector<int> source(size_t(tsavegrid.cols()), 0);
    for (const SaveColumn &column : talkgroup_save_columns()) {
        const int col = grid->column_of(column.title);
        if (col > 0 && column.record_col < tsavegrid.cols())
            source[size_t(column.record_col)] = col;
    }
    fill_exchange(tsavegrid, *grid, source, {});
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
        grid.set_text_view(row, col, text);
    };
    // Fields 1.. of a record into the columns of its row, field 0 being its tag, in one pass
    // over the record; false, with the row part-filled, at a line end inside those fields.
    const auto set_fields = [&grid, &set](int row, QStringView record) {
        const QChar *at = record.begin();
        const QChar *const end = record.end();
        while (at != end && *at != QLatin1Char(','))
            ++at;
        int c = 1;
        for (; c < grid.cols() && at != end; ++c) {
            const QChar *const start = ++at;
            for (; at != end; ++at) {
                // A comma and both line ends lie below every character a value mostly holds.
                const char16_t ch = at->unicode();
                if (ch <= u',' && (ch == u',' || ch == u'\r' || ch == u'\n'))
                    break;
            }
            if (at != end && *at != QLatin1Char(','))
                return false;
            set(row, c, QStringView(start, at));
        }
        for (; c < grid.cols(); ++c)
            set(row, c, {});
        return true;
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
        // Line ends are left out of the values.
        if (!set_fields(r, record->text()))
            set_fields(r, core::strip_line_ends(record->text()));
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
