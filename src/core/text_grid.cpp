/*
 * Holds a grid of text cells in one row-major vector, with a height and a record number for each
 * row and a width for each column, and tells an observer what changed. A cell stores its colours
 * as numbers into a list shared by the whole grid. Changes to texts, colours, sizes and cursor end
 * in notify_cells, notify_reset or notify_layout, which call the observer at once or, while redraw
 * is off, leave a mark that set_redraw turns into one reset. The cursor and selection are clamped
 * to the grid's size, so code working on the selection need only rule out a grid without rows or
 * columns.
 */
#include "core/text_grid.h"

#include "core/text_parts.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <type_traits>

namespace core {

QByteArray streamed_color(const QColor &color)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << color;
    return bytes;
}

TextGrid::TextGrid(int rows, int cols)
{
    set_size(rows, cols);
}

// The observer is not handed over, and redraw starts on even when the other grid has it off. The
// cells' colour numbers mean something only together with cell_colors_, so both must be copied. A
// new field of the grid's content belongs both here and in operator=.
TextGrid::TextGrid(const TextGrid &other)
    : rows_(other.rows_)
    , cols_(other.cols_)
    , cells_(other.cells_)
    , cell_colors_(other.cell_colors_)
    , row_heights_(other.row_heights_)
    , col_widths_(other.col_widths_)
    , row_(other.row_)
    , col_(other.col_)
    , row_sel_(other.row_sel_)
    , col_sel_(other.col_sel_)
    , tag_(other.tag_)
    , name_(other.name_)
    , visible_(other.visible_)
    , redraw_(true)
    , highlight_(other.highlight_)
    , data_row_limit_(other.data_row_limit_)
    , row_records_(other.row_records_)
    , carried_lines_(other.carried_lines_)
    , record_stamp_(other.record_stamp_)
    , colors_(other.colors_)
{ }

// The target keeps its own observer and its own redraw state; the observer hears of the new
// content as a reset. Assigning a grid to itself changes nothing and sends no notice.
TextGrid &TextGrid::operator=(const TextGrid &other)
{
    if (this == &other)
        return *this;
    rows_ = other.rows_;
    cols_ = other.cols_;
    cells_ = other.cells_;
    cell_colors_ = other.cell_colors_;
    row_heights_ = other.row_heights_;
    col_widths_ = other.col_widths_;
    row_ = other.row_;
    col_ = other.col_;
    row_sel_ = other.row_sel_;
    col_sel_ = other.col_sel_;
    tag_ = other.tag_;
    name_ = other.name_;
    visible_ = other.visible_;
    highlight_ = other.highlight_;
    data_row_limit_ = other.data_row_limit_;
    row_records_ = other.row_records_;
    carried_lines_ = other.carried_lines_;
    record_stamp_ = other.record_stamp_;
    colors_ = other.colors_;
    notify_reset();
    return *this;
}

// The observer is told while the grid's members still exist, since they are destroyed only after
// this body has run.
TextGrid::~TextGrid()
{
    if (observer_)
        observer_->grid_destroyed();
}

// Texts, colours, heights, widths and records that fit both sizes are kept; what is new starts
// with the defaults. Negative sizes count as 0, and an unchanged size sends no notice.
void TextGrid::set_size(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == rows_ && cols == cols_)
        return;
    if (cols == cols_) {
        // Rows only: the cells are row-major, so the vector grows or shrinks at its end (and
        // grows geometrically when a grid gains one row at a time). New cells are copies of an
        // empty one: made each on its own, a cell is zeroed by a call of its own first.
        cells_.resize(size_t(rows) * size_t(cols), Cell());
    } else {
        // Another column count moves nearly every cell to another index: going from 3 to 4
        // columns, the first cell of row 1 moves from index 3 to index 4. So the cells are moved
        // one by one into a new vector.
        std::vector<Cell> cells(size_t(rows) * size_t(cols));
        const int keep_rows = std::min(rows, rows_);
        const int keep_cols = std::min(cols, cols_);
        for (int r = 0; r < keep_rows; ++r) {
            for (int c = 0; c < keep_cols; ++c)
                cells[size_t(r) * cols + c] = std::move(cells_[size_t(r) * cols_ + c]);
        }
        cells_ = std::move(cells);
    }
    row_heights_.resize(rows, default_row_height);
    row_records_.resize(size_t(rows), 0);
    col_widths_.resize(cols, default_col_width);
    rows_ = rows;
    cols_ = cols;
    // The cursor is clamped against the new rows_ and cols_, and the observer is called last, so
    // that it finds sizes, cells and cursor in agreement.
    clamp_cursor();
    notify_reset();
}

void TextGrid::set_rows(int rows)
{
    set_size(rows, cols_);
}

void TextGrid::set_cols(int cols)
{
    set_size(rows_, cols);
}

void TextGrid::set_text(int row, int col, const QString &text)
{
    Cell *c = cell(row, col);
    if (!c || c->text == text)
        return;
    c->text = text;
    notify_cells(row, col, row, col);
}

// The row and column serve only the notice, so they must be those of the cell passed in. Unlike
// set_text, this does not compare first: writing the same text again still notifies.
void TextGrid::write_text(int row, int col, Cell &cell, QStringView text)
{
    // A text the cell holds alone is written over, in its room where that is large enough; a text
    // another holder shares, or one the view reads from, gives way to a new one.
    const QChar *held = cell.text.constData();
    const bool reads_held = text.data() >= held && text.data() < held + cell.text.size();
    if (reads_held || !cell.text.isDetached()) {
        cell.text = text.toString();
    } else {
        cell.text.resize(text.size());
        std::copy(text.begin(), text.end(), cell.text.data());
    }
    notify_cells(row, col, row, col);
}

// Row 0 is left alone, and only rows both grids have are copied. One notice covers the first to
// the last changed row: when rows 3 and 7 differ, it names 3 to 7.
void TextGrid::copy_column(int col, const TextGrid &from, int from_col)
{
    if (col < 0 || col >= cols_ || from_col < 0 || from_col >= from.cols_)
        return;
    int top = -1;
    int bottom = -1;
    for (int row = 1; row < std::min(rows_, from.rows_); ++row) {
        QString &to = cells_[size_t(row) * size_t(cols_) + size_t(col)].text;
        const QString &text = from.cells_[size_t(row) * size_t(from.cols_) + size_t(from_col)].text;
        if (to == text)
            continue;
        to = text;
        top = top < 0 ? row : top;
        bottom = row;
    }
    if (top >= 0)
        notify_cells(top, col, bottom, col);
}

// The caller's array must hold at least `count` texts. A row for which cell() gives nothing is
// skipped together with its text, so the later texts still land in their own rows.
void TextGrid::set_column_texts(int col, int first_row, const QString *texts, int count)
{
    if (col < 0 || col >= cols_)
        return;
    int top = -1;
    int bottom = -1;
    for (int i = 0; i < count; ++i) {
        Cell *c = cell(first_row + i, col);
        if (!c || c->text == texts[i])
            continue;
        c->text = texts[i];
        if (top < 0)
            top = first_row + i;
        bottom = first_row + i;
    }
    if (top >= 0)
        notify_cells(top, col, bottom, col);
}

// Moves one row's texts by swapping neighbours, so the rows between shift by one place. From 4 to
// 1 the swaps are 4 with 3, 3 with 2 and 2 with 1: the old row 4 ends in row 1 and the old rows 1
// to 3 in rows 2 to 4. Colours and heights stay where they are.
void TextGrid::move_row_texts(int from, int to, int first_col, int last_col)
{
    first_col = std::max(first_col, 0);
    last_col = std::min(last_col, cols_ - 1);
    if (from == to || from < 0 || to < 0 || from >= rows_ || to >= rows_ || first_col > last_col)
        return;
    // Row by row, each row's cells side by side in memory: a log tick moves a row this way.
    const int step = from > to ? -1 : 1;
    Cell *const first = cells_.data() + first_col;
    for (int row = from; row != to; row += step) {
        Cell *here = first + size_t(row) * size_t(cols_);
        Cell *next = first + size_t(row + step) * size_t(cols_);
        for (int col = first_col; col <= last_col; ++col)
            (here++)->text.swap((next++)->text);
        // The record belongs to the whole row and moves along even when only some of the columns
        // do.
        std::swap(row_records_[size_t(row)], row_records_[size_t(row + step)]);
    }
    notify_cells(std::min(from, to), first_col, std::max(from, to), last_col);
}

// 0 stands both for a row without a record and for a row outside the grid. Negative values are
// numbers given out by carried_record.
int TextGrid::row_record(int row) const
{
    return row >= 0 && row < rows_ ? row_records_[size_t(row)] : 0;
}

void TextGrid::set_row_record(int row, int record)
{
    if (row >= 0 && row < rows_)
        row_records_[size_t(row)] = record;
}

// Emptying the carried lines makes every negative number given out before worthless, so the rows'
// records are zeroed with them. The stamp goes up here and in reset, the two places that discard
// the lines.
void TextGrid::clear_row_records()
{
    std::fill(row_records_.begin(), row_records_.end(), 0);
    carried_lines_.clear();
    ++record_stamp_;
}

// The first line gets -1, the second -2, so a carried number never meets 0, the value of a row
// without a record.
int TextGrid::carried_record(QString line)
{
    carried_lines_.push_back(std::move(line));
    return -int(carried_lines_.size());
}

// Undoes the numbering of carried_record: -2 gives index 1, while 0 and positive numbers give a
// negative index and so null. The pointer holds only until the carried lines are next added to,
// discarded or moved to a smaller store.
const QString *TextGrid::carried_line(int number) const
{
    const int index = -number - 1;
    return index >= 0 && index < int(carried_lines_.size()) ? &carried_lines_[size_t(index)]
                                                            : nullptr;
}

QStringList TextGrid::row_texts(int row) const
{
    QStringList texts;
    if (row < 0 || row >= rows_)
        return texts;
    texts.reserve(cols_);
    for (int c = 0; c < cols_; ++c)
        texts << cells_[size_t(row) * cols_ + c].text;
    return texts;
}

// Texts that fall left or right of the grid are dropped: with first_col -1 the second text lands
// in column 0. The notice covers the columns written, whether or not their texts differ from
// before.
void TextGrid::set_row_texts(int row, const QStringList &texts, int first_col)
{
    if (row < 0 || row >= rows_)
        return;
    int left = -1;
    int right = -1;
    int c = first_col;
    for (const QString &t : texts) {
        if (c >= cols_)
            break;
        if (c >= 0) {
            cells_[size_t(row) * cols_ + c].text = t;
            if (left < 0)
                left = c;
            right = c;
        }
        ++c;
    }
    if (left >= 0)
        notify_cells(row, left, row, right);
}

// Row 0 holds the titles and comes first in the row-major vector, so cells_[c] is the title of
// column c. Column 0 is never found, and of equal titles the leftmost wins.
int TextGrid::column_of(const QString &title) const
{
    for (int c = 1; c < cols_; ++c) {
        if (cells_[c].text.compare(title, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void TextGrid::clear()
{
    // Only the cells that hold something are reset: most cells of a long grid are empty.
    for (Cell &c : cells_) {
        // isNull rather than isEmpty, so that a text that is empty but not null is reset as well.
        // Sizes, cursor and the list of colours are left as they are.
        if (!c.text.isNull() || c.colors != 0)
            c = Cell();
    }
    clear_row_records();
    notify_reset();
}

namespace {

// The form a colour keeps its values in (QColor::Rgb, Hsv, Cmyk, Hsl, ExtendedRgb or Invalid):
// QColor's first member, read where a class of its standard layout keeps it.
static_assert(std::is_standard_layout_v<QColor> && sizeof(QColor) == 16,
    "QColor keeps its form in its first four bytes");
int color_form(const QColor &color)
{
    int form = 0;
    // The bytes are copied because reading the colour through an int pointer would break the
    // language's aliasing rules.
    std::memcpy(&form, &color, sizeof form);
    return form;
}

// Whether two colours hold the same values in the same form, as they would stream alike. QColor's
// == takes its form into account but compares extended RGB within a margin (and, in either
// form, with plain RGB) and a hue of 360 degrees as 0: those are told apart by their components.
bool same_color(const QColor &a, const QColor &b)
{
    if (color_form(a) != color_form(b) || a != b)
        return false;
    switch (color_form(a)) {
    case QColor::ExtendedRgb:
        return a.redF() == b.redF() && a.greenF() == b.greenF() && a.blueF() == b.blueF()
            && a.alphaF() == b.alphaF();
    // A hue of 1.0 and one of 0.0 are the same angle, and == takes them as equal; their components
    // still differ.
    case QColor::Hsv:
        return a.hsvHueF() == b.hsvHueF();
    case QColor::Hsl:
        return a.hslHueF() == b.hslHueF();
    default:
        return true;
    }
}

} // namespace

// Colours are only ever added at the end, so a number stored in a cell keeps its meaning; clear
// and reset leave the list alone too. The search is linear, which is why callers that colour many
// cells look a colour up once.
TextGrid::ColorIndex TextGrid::color_index(const QColor &color)
{
    for (size_t i = 0; i < cell_colors_.size(); ++i) {
        if (same_color(cell_colors_[i], color))
            return ColorIndex(i);
    }
    cell_colors_.push_back(color);
    return ColorIndex(cell_colors_.size() - 1);
}

// The shift picks the back or the fore colour out of the packed value. A place without a cell gets
// entry 0, so the list must never be empty. The reference can dangle once color_index adds a
// colour, so the public getters return copies.
const QColor &TextGrid::cell_color(int row, int col, int shift) const
{
    const Cell *c = cell(row, col);
    return cell_colors_[c ? ColorIndex(c->colors >> shift) : 0];
}

QColor TextGrid::cell_back_color(int row, int col) const
{
    return cell_color(row, col, back_shift);
}

void TextGrid::set_cell_back_color(int row, int col, const QColor &color)
{
    set_cell_color(row, col, back_shift, color);
}

QColor TextGrid::cell_fore_color(int row, int col) const
{
    return cell_color(row, col, fore_shift);
}

void TextGrid::set_cell_fore_color(int row, int col, const QColor &color)
{
    set_cell_color(row, col, fore_shift, color);
}

void TextGrid::set_cell_color(int row, int col, int shift, const QColor &color)
{
    Cell *c = cell(row, col);
    if (!c || same_color(cell_colors_[ColorIndex(c->colors >> shift)], color))
        return;
    const CellColors other = c->colors & ~(CellColors(~ColorIndex(0)) << shift);
    c->colors = other | CellColors(color_index(color)) << shift;
    notify_cells(row, col, row, col);
}

// The caller must have checked the row and raised first_col to at least 0. A first_col past the
// last column is cut to the row's end, so nothing is written and the result is false, which spares
// the callers a notice with a reversed range.
bool TextGrid::set_row_cell_colors(int row, int first_col, CellColors colors)
{
    bool changed = false;
    Cell *const start = cells_.data() + size_t(row) * size_t(cols_);
    Cell *const end = start + cols_;
    for (Cell *cell = start + std::min(first_col, cols_); cell < end; ++cell) {
        changed = changed || cell->colors != colors;
        cell->colors = colors;
    }
    return changed;
}

void TextGrid::set_row_colors(int row, int first_col, const QColor &back, const QColor &fore)
{
    if (row < 0 || row >= rows_)
        return;
    first_col = std::max(first_col, 0);
    const CellColors colors =
        CellColors(color_index(back)) << back_shift | CellColors(color_index(fore)) << fore_shift;
    if (set_row_cell_colors(row, first_col, colors))
        notify_cells(row, first_col, row, cols_ - 1);
}

// The band follows the row's own number, not its distance from first_row: even rows get band_back
// and odd rows get back. Starting at row 1, row 1 gets back and row 2 band_back, and a later call
// from another row keeps the same pattern.
void TextGrid::set_banded_colors(
    int first_row, int first_col, const QColor &back, const QColor &band_back, const QColor &fore)
{
    first_row = std::max(first_row, 0);
    first_col = std::max(first_col, 0);
    // The colours are looked up once, not once a row.
    const CellColors fore_colors = CellColors(color_index(fore)) << fore_shift;
    const CellColors odd = CellColors(color_index(back)) << back_shift | fore_colors;
    const CellColors even = CellColors(color_index(band_back)) << back_shift | fore_colors;
    int top = -1;
    int bottom = -1;
    for (int row = first_row; row < rows_; ++row) {
        if (set_row_cell_colors(row, first_col, row % 2 == 0 ? even : odd)) {
            top = top < 0 ? row : top;
            bottom = row;
        }
    }
    if (top >= 0)
        notify_cells(top, first_col, bottom, cols_ - 1);
}

void TextGrid::set_colors(const GridColors &colors)
{
    if (colors_ == colors)
        return;
    colors_ = colors;
    notify_layout();
}

int TextGrid::row_height(int row) const
{
    return row >= 0 && row < rows_ ? row_heights_[row] : 0;
}

void TextGrid::set_row_height(int row, int height)
{
    height = std::max(height, 0);
    if (row < 0 || row >= rows_ || row_heights_[row] == height)
        return;
    row_heights_[row] = height;
    notify_layout();
}

int TextGrid::col_width(int col) const
{
    return col >= 0 && col < cols_ ? col_widths_[col] : 0;
}

void TextGrid::set_col_width(int col, int width)
{
    width = std::max(width, 0);
    if (col < 0 || col >= cols_ || col_widths_[col] == width)
        return;
    col_widths_[col] = width;
    notify_layout();
}

// std::clamp needs a low bound no higher than the high one, so a grid without rows or columns is
// handled apart and gives 0. That 0 names no cell then, which is why the selection methods test
// for an empty grid first.
void TextGrid::clamp_cursor()
{
    auto clamp = [](int v, int n) { return n <= 0 ? 0 : std::clamp(v, 0, n - 1); };
    row_ = clamp(row_, rows_);
    row_sel_ = clamp(row_sel_, rows_);
    col_ = clamp(col_, cols_);
    col_sel_ = clamp(col_sel_, cols_);
}

// Moving the cursor also drops the selection to that one cell. Places outside the grid are pulled
// in: in a grid of 5 rows, row 9 becomes row 4.
void TextGrid::set_cursor(int row, int col)
{
    row_ = row_sel_ = row;
    col_ = col_sel_ = col;
    clamp_cursor();
    notify_layout();
}

// Only the row part of the selection collapses; the selected columns stay. set_col does the same
// the other way round.
void TextGrid::set_row(int row)
{
    row_ = row_sel_ = row;
    clamp_cursor();
    notify_layout();
}

void TextGrid::set_col(int col)
{
    col_ = col_sel_ = col;
    clamp_cursor();
    notify_layout();
}

// Moves only the far end of the selection and leaves the cursor row where it is.
void TextGrid::set_row_sel(int row)
{
    row_sel_ = row;
    clamp_cursor();
    notify_layout();
}

void TextGrid::set_col_sel(int col)
{
    col_sel_ = col;
    clamp_cursor();
    notify_layout();
}

// All four values are set before the one clamp and the one notice, so the observer never sees a
// selection that is half old and half new.
void TextGrid::select(int row, int col, int row_sel, int col_sel)
{
    row_ = row;
    col_ = col;
    row_sel_ = row_sel;
    col_sel_ = col_sel;
    clamp_cursor();
    notify_layout();
}

// Rows are joined by CR and cells by a tab, with nothing behind the last one: a 2 by 2 selection
// gives a, tab, b, CR, c, tab, d. set_clip splits at the same two characters.
QString TextGrid::clip() const
{
    if (rows_ == 0 || cols_ == 0)
        return QString();
    QString out;
    for (int r = sel_top(); r <= sel_bottom(); ++r) {
        if (r > sel_top())
            out += QLatin1Char('\r');
        for (int c = sel_left(); c <= sel_right(); ++c) {
            if (c > sel_left())
                out += QLatin1Char('\t');
            out += text(r, c);
        }
    }
    return out;
}

// Lines and values beyond the selection are dropped, and cells the text does not reach keep what
// they had. LF is no separator here and stays part of a cell's text.
void TextGrid::set_clip(const QString &text)
{
    if (rows_ == 0 || cols_ == 0)
        return;
    const int top = sel_top();
    const int left = sel_left();
    // Only the lines and values inside the selection are split out, however long the text.
    int r = top;
    TextParts lines(text, QLatin1Char('\r'));
    for (QStringView line; lines.next(line);) {
        if (r > sel_bottom())
            break;
        int c = left;
        TextParts cells(line, QLatin1Char('\t'));
        for (QStringView cell; cells.next(cell);) {
            if (c > sel_right())
                break;
            cells_[size_t(r) * cols_ + c].text = cell.toString();
            ++c;
        }
        ++r;
    }
    notify_cells(top, left, sel_bottom(), sel_right());
}

void TextGrid::fill_selection(const QString &text)
{
    if (rows_ == 0 || cols_ == 0)
        return;
    for (int r = sel_top(); r <= sel_bottom(); ++r) {
        for (int c = sel_left(); c <= sel_right(); ++c)
            cells_[size_t(r) * cols_ + c].text = text;
    }
    notify_cells(sel_top(), sel_left(), sel_bottom(), sel_right());
}

// Row 0 stays in place, so with two rows or fewer there is nothing to sort. Heights, records and
// cell colours travel with their rows, so bands set by set_banded_colors may no longer alternate.
// `less` must be a strict order, as std::stable_sort requires.
void TextGrid::sort_rows(
    int col, const std::function<bool(const QString &, const QString &)> &less, bool descending)
{
    if (col < 0 || col >= cols_ || rows_ <= 2)
        return;
    std::vector<int> order(rows_ - 1);
    std::iota(order.begin(), order.end(), 1);
    auto key = [&](int r) -> const QString & { return cells_[size_t(r) * cols_ + col].text; };
    // Descending swaps the arguments instead of reversing the result, so rows with equal keys keep
    // their order both ways. The keys are read from the cells themselves, so no row may move
    // before the sort is done.
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return descending ? less(key(b), key(a)) : less(key(a), key(b)); });
    // The rows move in place, cycle by cycle, each once: no second copy of the cells.
    std::vector<bool> placed(size_t(rows_), false);
    std::vector<Cell> held(static_cast<size_t>(cols_));
    const auto row_at = [&](int r) { return cells_.begin() + qsizetype(r) * cols_; };
    // order[i - 1] names the old row that belongs in row i. With order 3, 1, 2 the row 1 is held,
    // row 3 moves to 1, row 2 moves to 3, and the held row goes to 2, which closes the cycle. Rows
    // already in place or already moved are passed over.
    for (int start = 1; start < rows_; ++start) {
        if (placed[size_t(start)] || order[size_t(start - 1)] == start)
            continue;
        std::move(row_at(start), row_at(start + 1), held.begin());
        const int held_height = row_heights_[size_t(start)];
        const int held_record = row_records_[size_t(start)];
        int to = start;
        for (int from = order[size_t(to - 1)]; from != start; from = order[size_t(to - 1)]) {
            std::move(row_at(from), row_at(from + 1), row_at(to));
            row_heights_[size_t(to)] = row_heights_[size_t(from)];
            row_records_[size_t(to)] = row_records_[size_t(from)];
            placed[size_t(to)] = true;
            to = from;
        }
        std::move(held.begin(), held.end(), row_at(to));
        row_heights_[size_t(to)] = held_height;
        row_records_[size_t(to)] = held_record;
        placed[size_t(to)] = true;
    }
    notify_reset();
}

void TextGrid::set_visible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    notify_layout();
}

// However many changes came while redraw was off, the observer gets one reset. The mark is cleared
// and redraw is on before the call, so changes the observer makes in answer are reported normally.
void TextGrid::set_redraw(bool on)
{
    if (redraw_ == on)
        return;
    redraw_ = on;
    if (on && pending_reset_) {
        pending_reset_ = false;
        if (observer_)
            observer_->grid_reset();
    }
}

void TextGrid::reset(int rows, int cols)
{
    const bool was = redraw_;
    // Redraw is off meanwhile so that set_size cannot call the observer before the cursor is back
    // at 0.
    redraw_ = false;
    cells_.clear();
    row_heights_.clear();
    row_records_.clear();
    carried_lines_.clear();
    ++record_stamp_;
    col_widths_.clear();
    // With the old size forgotten, set_size cannot return early for an equal size and fills every
    // row and column with defaults.
    rows_ = cols_ = 0;
    set_size(rows, cols);
    row_ = col_ = row_sel_ = col_sel_ = 0;
    redraw_ = was;
    // Drops the mark set_size may have left. The notify_reset that follows calls the observer, or
    // sets the mark again if redraw was off before.
    pending_reset_ = false;
    notify_reset();
}

// The standard library may ignore these requests. Where it follows them the contents move, so
// pointers to cells or carried lines no longer hold.
void TextGrid::release_spare_room()
{
    cells_.shrink_to_fit();
    row_heights_.shrink_to_fit();
    row_records_.shrink_to_fit();
    carried_lines_.shrink_to_fit();
}

// While redraw is off the range itself is not kept, only that something changed, which is why
// set_redraw can answer with nothing finer than a full reset. Without an observer no mark is left.
void TextGrid::notify_cells(int top, int left, int bottom, int right)
{
    if (!observer_)
        return;
    if (!redraw_) {
        pending_reset_ = true;
        return;
    }
    observer_->grid_cells_changed(top, left, bottom, right);
}

void TextGrid::notify_reset()
{
    if (!observer_)
        return;
    if (!redraw_) {
        pending_reset_ = true;
        return;
    }
    observer_->grid_reset();
}

void TextGrid::notify_layout()
{
    if (!observer_)
        return;
    if (!redraw_) {
        pending_reset_ = true;
        return;
    }
    observer_->grid_layout_changed();
}

} // namespace core
