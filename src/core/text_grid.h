// TextGrid: the table type of the program. Rows x columns of text; row 0 holds the column titles
// and column 0 the row numbers. Hidden rows and columns have height / width 0. It carries the
// cursor cell, the selection, cell and grid colours, a free Tag text and a redraw switch, and
// tells an attached view what changed; it has no widget of its own.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace core {

class TextGrid;

// A view attached to a grid (one at a time). While the grid's redraw switch is off, changes are
// collected and reported as one reset when it goes on again.
class TextGridObserver
{
public:
    virtual ~TextGridObserver() = default;
    // Text of the rectangle of cells changed.
    virtual void grid_cells_changed(int top, int left, int bottom, int right) = 0;
    // Rows or columns were added, removed or reordered, or many cells changed.
    virtual void grid_reset() = 0;
    // Row heights, column widths, cursor, selection, visibility or grid colours changed.
    virtual void grid_layout_changed() { }
    // The grid is being destroyed; the observer must forget it.
    virtual void grid_destroyed() { }
};

// A colour as QDataStream writes it: its form, alpha and components as given. Two colours that
// stream alike are one colour in every way; QColor's == also takes cyan given as extended
// RGB for plain cyan.
QByteArray streamed_color(const QColor &color);

// The colours of the whole grid: data cells without a colour of their own use `back` and
// `fore`; the fixed title row and number column use the `fixed` ones.
struct GridColors
{
    QColor back = QColor(255, 255, 255);
    QColor fore = QColor(0, 0, 0);
    QColor back_fixed = QColor(240, 240, 240);
    QColor fore_fixed = QColor(0, 0, 0);
    QColor grid_line = QColor(192, 192, 192);
    QColor grid_line_fixed = QColor(0, 0, 0);

    bool operator==(const GridColors &) const = default;
};

class TextGrid
{
public:
    static constexpr int default_row_height = 16;
    static constexpr int default_col_width = 64;

    TextGrid() = default;
    TextGrid(int rows, int cols);
    TextGrid(const TextGrid &other);
    TextGrid &operator=(const TextGrid &other);
    ~TextGrid();

    // Size, the fixed title row and number column included. Growing appends empty rows or
    // columns; shrinking drops the last ones with their text.
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void set_rows(int rows);
    void set_cols(int cols);
    void set_size(int rows, int cols);

    // The most data rows an operation that grows the grid (a paste) may give it. Record rows are
    // numbered 1..9999, so no grid holds more; a grid of another kind sets its own limit.
    static constexpr int record_row_limit = 9999;
    int data_row_limit() const { return data_row_limit_; }
    void set_data_row_limit(int rows) { data_row_limit_ = std::max(rows, 1); }

    // A cell outside the grid reads as "" and ignores writes.
    const QString &text(int row, int col) const
    {
        const Cell *c = cell(row, col);
        return c ? c->text : empty_text_;
    }
    void set_text(int row, int col, const QString &text);
    // The same from a view of a text: a cell that holds that text already is left alone, and
    // one that differs keeps its room for the new text where it is large enough.
    void set_text_view(int row, int col, QStringView text)
    {
        Cell *c = cell(row, col);
        if (c && !same_text(c->text, text))
            write_text(row, col, *c, text);
    }
    // Sets the texts of column `col` from row `first_row` on, one a row for `count` rows (those
    // inside the grid); one change report for the rows whose text changed.
    void set_column_texts(int col, int first_row, const QString *texts, int count);
    // Column `col` takes the texts of column `from_col` of `from` in rows 1 up to the last row
    // both grids have; one change report for the rows whose text changed.
    void copy_column(int col, const TextGrid &from, int from_col);
    QString title(int col) const { return text(0, col); }
    void set_title(int col, const QString &title) { set_text(0, col, title); }
    QStringList row_texts(int row) const;
    void set_row_texts(int row, const QStringList &texts, int first_col = 0);

    // The column whose title equals the text ignoring case (columns from 1; the leftmost
    // match), or -1.
    int column_of(const QString &title) const;

    // Empties the text and the colours of every cell; size, cursor and sizes stay.
    void clear();

    // A cell's own colours; an invalid colour means the grid's colour. Outside the grid: invalid.
    QColor cell_back_color(int row, int col) const;
    void set_cell_back_color(int row, int col, const QColor &color);
    QColor cell_fore_color(int row, int col) const;
    void set_cell_fore_color(int row, int col, const QColor &color);
    // Both colours of every cell of a row from `first_col` on: one change of the row's cells.
    void set_row_colors(int row, int first_col, const QColor &back, const QColor &fore);
    // The same for every row from `first_row` on, the back colour `back` in odd rows and
    // `band_back` in even ones: one change of the rows whose cells it changes.
    void set_banded_colors(int first_row, int first_col, const QColor &back,
        const QColor &band_back, const QColor &fore);

    const GridColors &colors() const { return colors_; }
    void set_colors(const GridColors &colors);

    // Display sizes in pixels; 0 hides a row or column.
    int row_height(int row) const;
    void set_row_height(int row, int height);
    int col_width(int col) const;
    void set_col_width(int col, int width);
    bool row_hidden(int row) const { return row_height(row) == 0; }
    bool col_hidden(int col) const { return col_width(col) == 0; }

    // The cursor cell and the far corner of the selection; the selection is the rectangle
    // between them. Setting the cursor also collapses the selection onto it, as a click does.
    int row() const { return row_; }
    int col() const { return col_; }
    int row_sel() const { return row_sel_; }
    int col_sel() const { return col_sel_; }
    void set_cursor(int row, int col);
    void set_row(int row);
    void set_col(int col);
    void set_row_sel(int row);
    void set_col_sel(int col);
    void select(int row, int col, int row_sel, int col_sel);
    int sel_top() const { return std::min(row_, row_sel_); }
    int sel_bottom() const { return std::max(row_, row_sel_); }
    int sel_left() const { return std::min(col_, col_sel_); }
    int sel_right() const { return std::max(col_, col_sel_); }

    // The selection as text: cells joined by TAB, rows by CR, nothing after the last cell.
    QString clip() const;
    // Distributes the text (TAB-separated cells, CR-separated rows) over the selection from its
    // top-left cell; what falls outside is dropped, selected cells without text stay.
    void set_clip(const QString &text);
    // Every selected cell gets the text.
    void fill_selection(const QString &text);

    // Sorts data rows 1..rows-1 on one column, each row moving whole. `less` compares two
    // cell texts of the column; the order of equal rows is kept.
    void sort_rows(int col, const std::function<bool(const QString &, const QString &)> &less,
        bool descending);

    // Moves the texts of row `from` to row `to` in columns first_col..last_col, the rows between
    // shifting by one, each row's record with its texts; cell colours stay with their rows. One
    // change report for the rows touched.
    void move_row_texts(int from, int to, int first_col, int last_col);

    // The record a data row was filled from, by the number it had then (0: none, a new row; below
    // 0: a record the row brought from another grid, see carried_record). It moves with the row
    // wherever a sort or a row command puts the row's texts, so a commit knows a row by its record
    // and not by where it stands. A number, not the record: a grid of thousands of rows carries
    // one int a row.
    int row_record(int row) const;
    void set_row_record(int row, int record);
    // Forgets every row's record and every carried record, as a fill does; the record stamp
    // changes, so what remembered rows of the grid by their records knows they went.
    void clear_row_records();
    quint64 record_stamp() const { return record_stamp_; }

    // A row brought from another grid (a bank the memory manager copied or moved, a row Cut Line
    // lifted out and Paste Line put back, wherever) keeps the record it was filled from as the
    // record's stored line, since the numbers of that grid are not this grid's, or are gone with
    // a fill: a number of its own, below 0, that names the line.
    int carried_record(QString line);
    const QString *carried_line(int number) const;

    // Free text kept with the grid.
    QString tag() const { return tag_; }
    void set_tag(const QString &tag) { tag_ = tag; }

    bool visible() const { return visible_; }
    void set_visible(bool visible);

    // Repainting switch: while off, changes are only collected for the view.
    bool redraw() const { return redraw_; }
    void set_redraw(bool on);

    // True while the common look is applied: an editor's cell-entry handling then returns at once.
    bool cell_events_quiet() const { return cell_events_quiet_; }
    void set_cell_events_quiet(bool quiet) { cell_events_quiet_ = quiet; }

    // 0 never highlights the selection, 1 always.
    int highlight() const { return highlight_; }
    void set_highlight(int mode)
    {
        highlight_ = mode;
        notify_layout();
    }

    // Name used in traces and by views ("convgrid", "savegrid", ...).
    QString name() const { return name_; }
    void set_name(const QString &name) { name_ = name; }

    // Empties every cell and sets the size; sizes, cursor and cell colours back to their
    // defaults.
    void reset(int rows, int cols);
    // Gives back the room of the rows the grid no longer holds: it keeps the room of the most
    // rows it held, for the next fill, until then.
    void release_spare_room();

    void set_observer(TextGridObserver *observer) { observer_ = observer; }
    TextGridObserver *observer() const { return observer_; }

private:
    void notify_cells(int top, int left, int bottom, int right);
    void notify_reset();
    void notify_layout();
    void clamp_cursor();

    // A cell's colours are places in the grid's list of the colours its cells use (a grid uses
    // a handful), both in one number: the back colour's place in the low half, the text colour's
    // in the high half. A cell stays small, and colouring a row writes one number a cell.
    using ColorIndex = quint32;
    using CellColors = quint64;
    static constexpr int back_shift = 0;
    static constexpr int fore_shift = 32;
    struct Cell
    {
        QString text;
        CellColors colors = 0;
    };
    Cell *cell(int row, int col)
    {
        return row < 0 || col < 0 || row >= rows_ || col >= cols_
            ? nullptr
            : &cells_[size_t(row) * size_t(cols_) + size_t(col)];
    }
    const Cell *cell(int row, int col) const
    {
        return const_cast<TextGrid *>(this)->cell(row, col);
    }
    // Whether a cell's text is the text, compared in place: most texts of a grid are a few
    // characters long.
    static bool same_text(const QString &held, QStringView text)
    {
        if (held.size() != text.size())
            return false;
        const QChar *a = held.constData();
        const QChar *b = text.data();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }
    void write_text(int row, int col, Cell &cell, QStringView text);
    // The place of the colour in cell_colors_, added when no colour there is equal to it.
    ColorIndex color_index(const QColor &color);
    const QColor &cell_color(int row, int col, int shift) const;
    // Sets the colours of the row's cells from `first_col` on; true when one of them changed.
    bool set_row_cell_colors(int row, int first_col, CellColors colors);
    void set_cell_color(int row, int col, int shift, const QColor &color);

    static inline const QString empty_text_ {};

    int rows_ = 0;
    int cols_ = 0;
    std::vector<Cell> cells_; // row-major, rows_ * cols_
    std::vector<QColor> cell_colors_ {QColor()}; // place 0: no colour of the cell's own
    std::vector<int> row_heights_;
    std::vector<int> col_widths_;
    int row_ = 0;
    int col_ = 0;
    int row_sel_ = 0;
    int col_sel_ = 0;
    QString tag_;
    QString name_;
    bool visible_ = true;
    bool redraw_ = true;
    bool pending_reset_ = false;
    bool cell_events_quiet_ = false;
    int highlight_ = 1;
    int data_row_limit_ = record_row_limit;
    std::vector<int> row_records_; // one a row, 0 for none
    std::vector<QString> carried_lines_; // number -1 is the first
    quint64 record_stamp_ = 0;
    GridColors colors_;
    TextGridObserver *observer_ = nullptr;
};

} // namespace core
