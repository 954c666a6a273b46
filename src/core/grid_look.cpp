#include "core/grid_look.h"

#include "core/frequency.h"

#include <limits>
#include <vector>

namespace core {

namespace {
const QColor white(255, 255, 255);
const QColor black(0, 0, 0);
const QColor silver(192, 192, 192);

// The text of row number `row`, made once: a grid numbers its rows again after every change.
const QString &row_number_text(int row)
{
    thread_local std::vector<QString> texts;
    if (size_t(row) >= texts.size()) {
        const size_t first = texts.size();
        texts.resize(size_t(row) + 1);
        for (size_t r = first; r < texts.size(); ++r)
            texts[r] = QString::number(r);
    }
    return texts[size_t(row)];
}

} // namespace

int twips_to_pixels(int twips)
{
    if (twips <= 0)
        return 0;
    return std::max(1, (twips + 7) / 15);
}

int pixels_to_twips(int pixels)
{
    return std::max(pixels, 0) * 15;
}

qint16 column_width_entry(int twips)
{
    return qint16(std::clamp(
        twips, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max())));
}

void apply_grid_colors(TextGrid *grid, bool number_rows, bool skip)
{
    if (skip || !grid)
        return;
    if (grid->rows() <= 1) {
        grid->set_redraw(true);
        grid->set_visible(true);
        return;
    }
    grid->set_cell_events_quiet(true);
    const int row = grid->row();
    const int col = grid->col();
    const int row_sel = grid->row_sel();
    const int col_sel = grid->col_sel();
    grid->set_redraw(false);
    grid->set_visible(false);

    GridColors colors = grid->colors();
    colors.grid_line = silver;
    colors.grid_line_fixed = black;
    colors.fore = black;
    colors.fore_fixed = black;
    const QColor band = grid_band_color();
    // A frequency cell that keeps a text no frequency reading takes stays marked.
    int frequency_col = 0;
    for (int c = 1; c < grid->cols() && frequency_col == 0; ++c) {
        if (grid->title(c) == QLatin1String("Frequency"))
            frequency_col = c;
    }
    // The rows as row_back_color gives them, all at once.
    grid->set_banded_colors(1, 1, white, band, black);
    for (int r = 1; r < grid->rows(); ++r) {
        if (frequency_col > 0 && entered_frequency_kept(grid->text(r, frequency_col)))
            grid->set_cell_back_color(r, frequency_col, wrong_value_color);
        if (r % 2 == 0)
            colors.back_fixed = band;
        if (number_rows)
            grid->set_text(r, 0, row_number_text(r));
    }
    grid->set_colors(colors);

    grid->set_visible(true);
    // The cursor goes back before the redraw comes on: a view then hears of the whole change once.
    grid->select(row, col, row_sel, col_sel);
    grid->set_redraw(true);
    grid->set_cell_events_quiet(false);
}

QColor row_back_color(int row)
{
    return row % 2 == 0 ? grid_band_color() : white;
}

void mark_wrong_value(TextGrid &grid, int row, int col, bool wrong)
{
    if (wrong)
        grid.set_cell_back_color(row, col, wrong_value_color);
    else if (grid.cell_back_color(row, col) == wrong_value_color)
        grid.set_cell_back_color(row, col, row_back_color(row));
}

void number_visible_rows(TextGrid &grid, int first)
{
    int k = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.row_height(r) != 0)
            grid.set_text(r, 0, QString::number(first + k++));
    }
}

} // namespace core
