#include "grid/cell_rules.h"
#include "grid/clipboard.h"

#include "core/frequency.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "grid_ops_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <functional>

using namespace gridtest;

namespace {

class Clipboard : public GridOps
{
protected:
    void SetUp() override
    {
        GridOps::SetUp();
        set_clipboard(QString());
    }
    static void set_clipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
};

// A grid of 10 data rows and 4 columns, every cell "." so that written cells stand out; by
// default a channel grid's first columns.
TextGrid dotted_grid(const QStringList &titles = {"Frequency", "Alpha Tag", "PL/DPL", "index"})
{
    TextGrid g = make_grid(titles);
    g.set_rows(11);
    for (int r = 1; r < g.rows(); ++r) {
        g.set_text(r, 0, QString::number(r));
        for (int c = 1; c < g.cols(); ++c)
            g.set_text(r, c, QStringLiteral("."));
    }
    return g;
}

// Columns of no record field, which keep any field text.
const QStringList free_columns {"Notes", "Alpha Tag", "Comment", "index"};

} // namespace

TEST_F(Clipboard, CopyJoinsCellsByTabAndRowsByCrLf)
{
    TextGrid g = make_grid({"A", "B", "C", "D"}, {{"a", "b", "c", "z"}, {"d", "e", "f", "z"}});
    g.select(2, 3, 1, 1); // drawn up and left
    grid::copy_selection(ctx, &g);
    EXPECT_EQ(clipboard(), QStringLiteral("a\tb\tc\r\nd\te\tf"));

    // One empty cell copies nothing: the clipboard keeps its text.
    g.set_text(1, 4, QString());
    g.set_cursor(1, 4);
    grid::copy_selection(ctx, &g);
    EXPECT_EQ(clipboard(), QStringLiteral("a\tb\tc\r\nd\te\tf"));
}

TEST_F(Clipboard, CutCopiesAndEmptiesEveryColumn)
{
    TextGrid g = make_grid({"index", "B"}, {{"1", "x"}, {"2", "y"}});
    g.select(1, 1, 2, 2);
    grid::cut_selection(ctx, &g, mark);
    EXPECT_EQ(clipboard(), QStringLiteral("1\tx\r\n2\ty"));
    EXPECT_EQ(column(g, 1), QStringList({"", ""}));
    EXPECT_EQ(column(g, 2), QStringList({"", ""}));
    EXPECT_EQ(marks, 1);
}

TEST_F(Clipboard, LinesAndCellsAreCounted)
{
    struct Case
    {
        const char *text;
        int rows, columns;
        const char *lines; // the text with CR alone between lines
    };
    const Case cases[] = {
        {"", 0, 0, ""},
        {"x", 0, 0, "x"},
        {"x\r\n", 0, 0, "x"},
        {"a\tb\tc", 0, 2, "a\tb\tc"},
        {"a\tb\tc\r\nd\te\tf", 1, 2, "a\tb\tc\rd\te\tf"},
        {"a\r\nb\r\n", 1, 0, "a\rb"},
        {"a\nb\n", 1, 0, "a\rb"},
        {"a\rb\rc", 2, 0, "a\rb\rc"},
        {"a\tb\r\nc\td\r\n\r\n", 2, 1, "a\tb\rc\td\r"},
        {"a\r\nb\tc\td", 1, 2, "a\rb\tc\td"}, // the widest line counts
        {"a\r\r\nb\n\rc", 4, 0, "a\r\rb\r\rc"},
        {"\n\n\n", 2, 0, "\r\r"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(grid::count_clipboard_rows(ctx, text), c.rows) << c.text;
        EXPECT_EQ(grid::count_clipboard_columns(ctx, text), c.columns) << c.text;
        EXPECT_EQ(ctx.clipboard_rows, c.rows);
        EXPECT_EQ(ctx.clipboard_columns, c.columns);
        EXPECT_EQ(grid::clipboard_lines(text), QString::fromUtf8(c.lines)) << c.text;
    }
}

TEST_F(Clipboard, PasteFillsTheGridFromTheCursor)
{
    struct Case
    {
        const char *name;
        QString text;
        Selection before;
        QList<QStringList> rows; // the data rows after the paste, from row 1
        Selection after;
        QString tag;
    };
    const QStringList dots {".", ".", ".", "."};
    QStringList twenty_told_and_three_more;
    for (int r = 1; r <= 20; ++r)
        twenty_told_and_three_more
            << QStringLiteral("Row %1, Alpha Tag: \"A,B\" is written as \"AB\".").arg(r);
    twenty_told_and_three_more << QStringLiteral("and 3 more.");
    const Case cases[] = {
        {"two rows of three cells", "a\tb\tc\r\nd\te\tf", {2, 1, 2, 1},
            {dots, {"a", "b", "c", "."}, {"d", "e", "f", "."}, dots}, {2, 1, 3, 3},
            "a\tb\tc\rd\te\tf"},
        {"one value over selected rows", "x", {2, 1, 5, 4},
            {dots, {"x", ".", ".", "."}, {"x", ".", ".", "."}, {"x", ".", ".", "."},
                {"x", ".", ".", "."}, dots},
            {2, 1, 2, 1}, "x"},
        {"one value, selection drawn upwards", "x", {3, 2, 2, 2},
            {dots, {".", "x", ".", "."}, {".", "x", ".", "."}, dots}, {3, 2, 3, 2}, "x"},
        {"one line of values into every selected row", "p\tq\tr", {2, 2, 3, 2},
            {dots, {".", "p", "q", "r"}, {".", "p", "q", "r"}, dots}, {2, 2, 2, 2}, ""},
        {"values past the last column are dropped", "p\tq\tr", {1, 3, 1, 3},
            {{".", ".", "p", "q"}, dots}, {1, 3, 1, 3}, ""},
        {"lines past the last column, a value cleaned after the cut", "p\tq\tr\r\nA,B\tt\tu",
            {1, 3, 1, 3}, {{".", ".", "p", "q"}, {".", ".", "AB", "t"}, dots}, {1, 3, 2, 4},
            "p\tq\rAB\tt"},
        {"one cell with a line end", "x\r\n", {1, 2, 1, 2}, {{".", "x", ".", "."}, dots},
            {1, 2, 1, 2}, "x"},
        {"spreadsheet lines ended by CR LF", "a\r\nb\r\n", {1, 1, 1, 1},
            {{"a", ".", ".", "."}, {"b", ".", ".", "."}, dots}, {1, 1, 2, 1}, "a\rb"},
        {"lines ended by LF", "a\tb\nc\td\n", {1, 1, 1, 1},
            {{"a", "b", ".", "."}, {"c", "d", ".", "."}, dots}, {1, 1, 2, 2}, "a\tb\rc\td"},
        {"short lines leave cells", "a\tb\r\nc", {1, 2, 1, 2},
            {{".", "a", "b", "."}, {".", "c", ".", "."}, dots}, {1, 2, 2, 3}, "a\tb\rc"},
        {"cleaned values", QString::fromUtf8("Caf\u00e9 [1]\\ \"q\" `b`\tS\u00fc\u00df"),
            {1, 1, 1, 1}, {{"Caf 1 _q_ _b_", "S", ".", "."}, dots}, {1, 1, 1, 1}, ""},
        {"empty clipboard", "", {2, 2, 3, 3}, {dots, dots, dots}, {2, 2, 2, 2}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid g = dotted_grid(free_columns);
        g.select(c.before.row, c.before.col, c.before.row_sel, c.before.col_sel);
        set_clipboard(c.text);
        marks = 0;
        grid::paste_selection(ctx, &g, mark);
        for (int r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(data_row(g, r + 1), c.rows[r]) << r + 1;
        EXPECT_EQ(g.rows(), 11);
        EXPECT_EQ(selection_of(g), c.after);
        EXPECT_EQ(g.tag(), c.tag);
        EXPECT_EQ(marks, 1);
    }
}

// A pasted value takes the characters typing gives its column, never a comma, which would split
// the cell's record; the user is told of every value written otherwise than pasted.
TEST_F(Clipboard, PasteHoldsEachValueToTheCharactersOfItsColumn)
{
    struct Case
    {
        const char *name;
        QString text;
        Selection before;
        QList<QStringList> rows; // the first data rows after the paste
        QStringList told; // the lines of the message after its head
    };
    const QStringList dots {".", ".", ".", "."};
    QStringList twenty_told_and_three_more;
    for (int r = 1; r <= 20; ++r)
        twenty_told_and_three_more
            << QStringLiteral("Row %1, Alpha Tag: \"A,B\" is written as \"AB\".").arg(r);
    twenty_told_and_three_more << QStringLiteral("and 3 more.");
    const Case cases[] = {
        {"a frequency as typing without the comma makes it", "145,5", {1, 1, 1, 1},
            {{"1455.0000", ".", ".", "."}},
            {"Row 1, Frequency: \"145,5\" is written as \"1455.0000\" (it takes a frequency of 25 "
             "MHz or more, as 145.5000)."}},
        {"an alpha tag without its commas", "Name,With,Commas", {2, 2, 2, 2},
            {dots, {".", "NameWithCommas", ".", "."}},
            {"Row 2, Alpha Tag: \"Name,With,Commas\" is written as \"NameWithCommas\"."}},
        {"a quote becomes _ and says so", "Say \"hi\"", {1, 2, 1, 2}, {{".", "Say _hi_", ".", "."}},
            {"Row 1, Alpha Tag: \"Say \"hi\"\" is written as \"Say _hi_\"."}},
        {"one value over selected rows names them", "A,B", {1, 2, 2, 2},
            {{".", "AB", ".", "."}, {".", "AB", ".", "."}},
            {"Rows 1 to 2, Alpha Tag: \"A,B\" is written as \"AB\"."}},
        // A text the frequency rule would read as another number is no frequency.
        {"lines of values, each in its column", "1,2e3\tX,Y\tFM,\r\n154.4300\tZ", {1, 1, 1, 1},
            {{"", "XY", "FM", "."}, {"154.4300", "Z", ".", "."}},
            {"Row 1, Frequency: \"1,2e3\" is written as \"\" (it takes a frequency of 25 MHz or "
             "more, as 145.5000).",
                "Row 1, Alpha Tag: \"X,Y\" is written as \"XY\".",
                "Row 1, Mode: \"FM,\" is written as \"FM\"."}},
        {"values the columns take pass unseen", "154.4300\tFire 1\tNFM", {1, 1, 1, 1},
            {{"154.4300", "Fire 1", "NFM", "."}}, {}},
        {"past twenty values, the others are counted", QStringLiteral("A,B\r\n").repeated(23),
            {1, 2, 1, 2}, {{".", "AB", ".", "."}}, twenty_told_and_three_more},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        TextGrid g = dotted_grid({"Frequency", "Alpha Tag", "Mode", "index"});
        g.select(c.before.row, c.before.col, c.before.row_sel, c.before.col_sel);
        set_clipboard(c.text);
        grid::paste_selection(ctx, &g, mark);
        for (int r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(data_row(g, r + 1), c.rows[r]) << r + 1;
        for (int r = 1; r < g.rows(); ++r) {
            for (int col = 1; col < g.cols(); ++col)
                EXPECT_FALSE(g.text(r, col).contains(QLatin1Char(','))) << r << "," << col;
        }
        if (c.told.isEmpty()) {
            EXPECT_TRUE(dialogs.messages().isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.last_message().split(QLatin1Char('\n')).mid(1), c.told);
    }
}

TEST_F(Clipboard, PastePastTheLastRowGrowsTheGrid)
{
    struct Case
    {
        int row;
        QString text;
        QString last_key;
    };
    const Case cases[] = {
        {10, "a\tb\tc\r\nd\te\tf", "d"}, {9, "a\r\nb\r\nc", "c"}, {9, "a\nb\nc\n", "c"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TextGrid g = dotted_grid(free_columns);
        g.set_cursor(c.row, 1);
        set_clipboard(c.text);
        grid::paste_selection(ctx, &g, mark);
        EXPECT_EQ(g.rows() - 1, 11);
        EXPECT_EQ(g.text(11, 1), c.last_key);
        EXPECT_EQ(g.row_sel(), 11);
        // Recoloured and renumbered, the new row too.
        EXPECT_EQ(g.text(11, 0), QStringLiteral("11"));
        EXPECT_EQ(g.cell_back_color(10, 1), core::grid_band_color());
    }
}

// Every data cell takes its row's colour, a frequency no reading takes the wrong-value colour,
// and every row its number, in the rows a paste adds and in those it found; the titles keep theirs.
void expect_the_grid_look(const TextGrid &g)
{
    for (int r = 1; r < g.rows(); ++r) {
        EXPECT_EQ(g.text(r, 0), QString::number(r));
        EXPECT_FALSE(g.cell_back_color(r, 0).isValid()) << r;
        for (int c = 1; c < g.cols(); ++c) {
            const bool wrong = c == 1 && core::entered_frequency_kept(g.text(r, c));
            EXPECT_EQ(
                g.cell_back_color(r, c), wrong ? core::wrong_value_color : core::row_back_color(r))
                << r << "," << c;
            EXPECT_EQ(g.cell_fore_color(r, c), QColor(Qt::black)) << r << "," << c;
        }
    }
    EXPECT_EQ(g.cell_back_color(0, 1), QColor(Qt::green));
}

TEST_F(Clipboard, PasteThatGrowsTheGridColoursAndNumbersEveryRow)
{
    TextGrid g = dotted_grid();
    g.set_cell_back_color(0, 1, Qt::green);
    g.set_cell_back_color(2, 2, Qt::yellow);
    g.set_cell_fore_color(3, 3, Qt::red);
    g.set_cursor(9, 1);
    set_clipboard(
        QStringLiteral("1e3\tA\r\n\r\n154.4300\tB\r\n1e3") + QStringLiteral("\r\n").repeated(40));
    grid::paste_selection(ctx, &g, mark);
    ASSERT_EQ(g.rows(), 9 + 43);
    // A pasted text that is no frequency is none: never kept to be saved as it stands.
    EXPECT_EQ(g.text(9, 1), QString());
    EXPECT_EQ(g.cell_back_color(9, 1), core::row_back_color(9));
    EXPECT_EQ(g.cell_back_color(12, 1), core::row_back_color(12));
    EXPECT_EQ(g.cell_back_color(10, 1), core::grid_band_color());
    EXPECT_EQ(g.cell_back_color(51, 1), core::row_back_color(51));
    expect_the_grid_look(g);

    // A paste over rows already coloured: a frequency mended loses its mark.
    g.set_text(9, 1, QStringLiteral("1e3"));
    grid::mark_frequency_cell(g, 9, 1);
    ASSERT_EQ(g.cell_back_color(9, 1), core::wrong_value_color);
    g.set_cursor(9, 1);
    set_clipboard(QStringLiteral("154.4300\r\n1e3\r\n\r\n\r\n\r\n\r\n1e3"));
    grid::paste_selection(ctx, &g, mark);
    ASSERT_EQ(g.rows(), 52);
    EXPECT_EQ(g.cell_back_color(9, 1), core::row_back_color(9));
    EXPECT_EQ(g.cell_back_color(15, 1), core::row_back_color(15));
    expect_the_grid_look(g);
}

TEST_F(Clipboard, PasteStopsAtTheRowsTheGridCanHold)
{
    struct Case
    {
        int limit;
        int row;
        QString text;
        int rows_after;
        QString last_text;
        const char *message;
    };
    const Case cases[] = {
        {12, 9, "a\r\nb\r\nc\r\nd\r\ne\r\nf", 13, "d",
            "The grid holds at most 12 rows: the last 2 lines of the clipboard were not pasted."},
        {12, 9, "a\nb\nc\nd\n", 13, "d", nullptr},
        // A grid already past its limit keeps its rows and takes what fits in them.
        {5, 9, "a\nb\nc", 11, "b",
            "The grid holds at most 10 rows: the last line of the clipboard was not pasted."},
        // A clipboard of nothing but line breaks stops at the record rows.
        {core::TextGrid::record_row_limit, 2, QString(200000, QLatin1Char('\n')), 10000, "",
            "The grid holds at most 9999 rows: the last 190002 lines of the clipboard were not "
            "pasted."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.limit);
        TextGrid g = dotted_grid(free_columns);
        g.set_data_row_limit(c.limit);
        g.set_cursor(c.row, 1);
        set_clipboard(c.text);
        dialogs.clear();
        grid::paste_selection(ctx, &g, mark);
        EXPECT_EQ(g.rows(), c.rows_after);
        EXPECT_EQ(g.text(g.rows() - 1, 1), c.last_text);
        EXPECT_EQ(g.row_sel(), g.rows() - 1);
        EXPECT_EQ(dialogs.messages(),
            c.message ? QStringList {QString::fromLatin1(c.message)} : QStringList {});
    }

    // The site-frequency grid's limit travels with its layout and its copies.
    TextGrid site;
    core::setup_site_frequency_grid(&site, core::xt_constants(), 0);
    EXPECT_EQ(TextGrid(site).data_row_limit(), core::site_frequency_row_limit);
    core::setup_grid(&site, core::xt_constants(), 0);
    EXPECT_EQ(site.data_row_limit(), core::TextGrid::record_row_limit);
}

TEST_F(Clipboard, PasteLineStartsInTheFirstColumn)
{
    TextGrid g = dotted_grid(free_columns);
    g.set_cursor(3, 4);
    set_clipboard(QStringLiteral("a\tb\r\nc\td\r\n"));
    grid::paste_line(ctx, &g, mark);
    EXPECT_EQ(data_row(g, 3), QStringList({"a", "b", ".", "."}));
    EXPECT_EQ(data_row(g, 4), QStringList({"c", "d", ".", "."}));

    g.select(2, 3, 3, 4);
    grid::copy_line(ctx, &g);
    EXPECT_EQ(clipboard(), QStringLiteral(".\t.\t.\t.\r\na\tb\t.\t."));
    EXPECT_EQ(selection_of(g), (Selection {2, 1, 3, 4}));
}

TEST_F(Clipboard, DeleteSkipsIndexAndHiddenColumns)
{
    struct Case
    {
        const char *name;
        Selection selection;
        QList<int> hidden;
        QStringList row2; // row 3 is selected alike, rows 1 and 4 never change
        bool changed;
    };
    const Case cases[] = {
        {"columns with a hidden one", {2, 1, 3, 3}, {2}, {"", ".", "", "."}, true},
        {"drawn leftwards", {3, 4, 2, 2}, {}, {".", "", "", "."}, true},
        {"one hidden column", {2, 2, 3, 2}, {2}, {".", "", ".", "."}, true},
        {"the index column", {2, 4, 3, 4}, {}, {".", ".", ".", "."}, false},
        {"row 3 up to row 2", {3, 1, 2, 1}, {}, {"", ".", ".", "."}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid g = dotted_grid();
        for (int col : c.hidden)
            g.set_col_width(col, 0);
        const Selection &s = c.selection;
        g.select(s.row, s.col, s.row_sel, s.col_sel);
        ctx.current_grid = &g;
        marks = 0;
        grid::delete_selection(ctx, &g, mark);
        EXPECT_EQ(data_row(g, 2), c.row2);
        EXPECT_EQ(data_row(g, 3), c.row2);
        EXPECT_EQ(data_row(g, 1), QStringList({".", ".", ".", "."}));
        EXPECT_EQ(data_row(g, 4), QStringList({".", ".", ".", "."}));
        EXPECT_EQ(selection_of(g), s);
        EXPECT_EQ(marks, c.changed ? 1 : 0);
    }

    // Without a focused grid Delete does nothing.
    TextGrid g = dotted_grid();
    ctx.current_grid = nullptr;
    g.set_cursor(1, 1);
    grid::delete_selection(ctx, &g, mark);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("."));
}

TEST_F(Clipboard, TitlesAndRowNumbersTakeNoCursor)
{
    // A grid just filled keeps its cursor on the title row; the view shows cell (1, 1) instead.
    struct Case
    {
        const char *name;
        QString clipboard;
        std::function<void(TextGrid *)> command;
        QStringList column1; // rows 1 to 3
        QString clipboard_after;
    };
    const Case cases[] = {
        {"copy", "kept", [this](TextGrid *g) { grid::copy_selection(ctx, g); }, {".", ".", "."},
            "."},
        {"cut", "kept", [this](TextGrid *g) { grid::cut_selection(ctx, g, mark); }, {"", ".", "."},
            "."},
        {"paste", "x\r\ny", [this](TextGrid *g) { grid::paste_selection(ctx, g, mark); },
            {"x", "y", "."}, "x\r\ny"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid g = dotted_grid(free_columns);
        g.set_cursor(0, 0);
        set_clipboard(c.clipboard);
        c.command(&g);
        EXPECT_EQ(g.row_texts(0), QStringList({"#", "Notes", "Alpha Tag", "Comment", "index"}));
        EXPECT_EQ(column(g, 0).mid(0, 3), QStringList({"1", "2", "3"}));
        EXPECT_EQ(column(g, 1).mid(0, 3), c.column1);
        EXPECT_EQ(clipboard(), c.clipboard_after);
    }

    // A grid of only its title row takes a pasted value in a new data row.
    TextGrid bare = make_grid({"Notes", "Alpha Tag"});
    set_clipboard(QStringLiteral("a\tb"));
    grid::paste_selection(ctx, &bare, mark);
    EXPECT_EQ(bare.row_texts(0), QStringList({"#", "Notes", "Alpha Tag"}));
    EXPECT_EQ(data_row(bare, 1), QStringList({"a", "b"}));
}

TEST_F(Clipboard, SelectionCommands)
{
    TextGrid g = dotted_grid();
    g.set_cursor(4, 3);
    grid::select_all_cells(ctx, &g);
    EXPECT_EQ(selection_of(g), (Selection {1, 1, 10, 4}));
    g.select(5, 3, 2, 2);
    grid::select_whole_rows(&g);
    EXPECT_EQ(selection_of(g), (Selection {5, 1, 2, 4}));
}

TEST_F(Clipboard, MissingGridsLeaveATrace)
{
    set_clipboard(QStringLiteral("kept"));
    ctx.current_grid = nullptr;
    grid::copy_selection(ctx, nullptr);
    grid::cut_selection(ctx, nullptr, mark);
    grid::paste_selection(ctx, nullptr, mark);
    grid::delete_selection(ctx, nullptr, mark);
    grid::select_all_cells(ctx, nullptr);
    grid::select_whole_rows(nullptr);
    EXPECT_EQ(trace_labels(), QStringList(5, QStringLiteral("g_r_elines no_invoer")));
    EXPECT_EQ(clipboard(), QStringLiteral("kept"));
    EXPECT_EQ(marks, 0);
}

// Rows Cut Line or Copy Line put on the clipboard go back whole with Paste Line into any grid,
// even a cell holding a TAB of its own, however often the grids were filled meanwhile; rows cut
// bring, once, the lines of the records they were filled from into a grid of their columns.
TEST_F(Clipboard, PasteLinePutsRowsBackWholeWithTheirRecordsAnywhere)
{
    const QStringList zed {"155.4300", "Zed\tTag", "FM", "1"};
    const QString zed_line = QStringLiteral("FRQ:1,155.4300,Zed\tTag,FM,1");
    // The line a row takes along: its record's, for a row holding a TAB.
    int asked = 0;
    ctx.carried_line = [&asked](const TextGrid &grid, int row) -> std::optional<QString> {
        ++asked;
        if (!grid.text(row, 2).contains(QLatin1Char('\t')) || grid.row_record(row) != 1)
            return std::nullopt;
        return QStringLiteral("FRQ:1,155.4300,Zed\tTag,FM,1");
    };
    enum class Target { SameGrid, SameGridFilledAnew, GridOfSameColumns, GridOfOtherColumns };
    struct Case
    {
        const char *name;
        Target target;
        QStringList pasted; // row 5 of the target
        bool with_record;
        int messages;
    };
    const Case cases[] = {
        {"the same grid", Target::SameGrid, zed, true, 0},
        {"the same grid filled anew", Target::SameGridFilledAnew, zed, true, 0},
        {"another grid of the same columns", Target::GridOfSameColumns, zed, true, 0},
        // Each value goes into the column of its title, never split at its TAB: a name and a
        // mode are no LCN and no lockout, and an index is no record setting.
        {"a grid of other columns", Target::GridOfOtherColumns, {"155.4300", "", "", ""}, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid g = dotted_grid();
        g.set_row_texts(1, zed, 1);
        for (int r = 1; r < g.rows(); ++r)
            g.set_row_record(r, r);
        TextGrid same = dotted_grid();
        TextGrid other = make_grid({"Frequency", "LCN", "LockOut", "Record"});
        other.set_rows(11);
        TextGrid &target = c.target == Target::GridOfSameColumns ? same
            : c.target == Target::GridOfOtherColumns             ? other
                                                                 : g;
        ctx.current_grid = &g;
        dialogs.clear();
        asked = 0;

        g.set_cursor(1, 2);
        grid::cut_line(ctx, &g, mark);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(data_row(g, 1), QStringList({"", "", "", ""}));
        EXPECT_EQ(g.row_record(1), 0);
        if (c.target == Target::SameGridFilledAnew)
            g.clear_row_records();
        target.set_cursor(5, 3);
        grid::paste_line(ctx, &target, mark);
        EXPECT_EQ(data_row(target, 5), c.pasted);
        const QString *line = target.carried_line(target.row_record(5));
        EXPECT_EQ(line ? *line : QString(), c.with_record ? zed_line : QString());
        EXPECT_EQ(selection_of(target), (Selection {5, 1, 5, 4}));
        EXPECT_EQ(dialogs.messages().size(), c.messages);
        // Pasted again, it is a copy: a row of no record.
        target.set_cursor(7, 1);
        grid::paste_line(ctx, &target, mark);
        EXPECT_EQ(data_row(target, 7), c.pasted);
        EXPECT_EQ(target.row_record(7), 0);
    }

    // Copy Line takes no record along: the copy is a new row.
    TextGrid g = dotted_grid();
    g.set_row_texts(1, zed, 1);
    g.set_row_record(1, 1);
    TextGrid same = dotted_grid();
    asked = 0;
    g.set_cursor(1, 1);
    grid::copy_line(ctx, &g);
    EXPECT_EQ(asked, 0);
    same.set_cursor(8, 1);
    grid::paste_line(ctx, &same, mark);
    EXPECT_EQ(data_row(same, 8), zed);
    EXPECT_EQ(same.row_record(8), 0);
    EXPECT_EQ(g.row_record(1), 1);

    // A text the clipboard got elsewhere pastes as text.
    set_clipboard(QStringLiteral("154.4300\tb"));
    g.set_cursor(9, 1);
    grid::paste_line(ctx, &g, mark);
    EXPECT_EQ(data_row(g, 9), QStringList({"154.4300", "b", ".", "."}));
}

namespace {

enum class Kind { Channels, Talkgroups, SiteFrequencies };

// An editing grid of the kind as the editors lay it out.
TextGrid layout_of(Kind kind)
{
    TextGrid g;
    switch (kind) {
    case Kind::Channels:
        core::setup_grid(&g, core::xt_constants(), 1);
        break;
    case Kind::Talkgroups:
        core::setup_talkgroup_grid(&g, core::xt_constants());
        break;
    case Kind::SiteFrequencies:
        core::setup_site_frequency_grid(&g, core::xt_constants(), 1);
        break;
    }
    return g;
}

// The cells of a row by title, "Title=value", the empty ones left out.
using Cells = QStringList;

void put_cells(TextGrid &g, int row, const Cells &cells)
{
    for (const QString &cell : cells) {
        const int col = g.column_of(cell.section(QLatin1Char('='), 0, 0));
        ASSERT_GT(col, 0) << cell.toStdString();
        g.set_text(row, col, cell.section(QLatin1Char('='), 1));
    }
}

Cells cells_of(const TextGrid &g, int row)
{
    Cells cells;
    for (int c = 1; c < g.cols(); ++c) {
        if (!g.text(row, c).isEmpty())
            cells << g.title(c) + QLatin1Char('=') + g.text(row, c);
    }
    return cells;
}

const Cells talkgroup_row {"Talkgroup=1001", "Alpha Tag=Dispatch", "LockOut=Off", "Priority=On",
    "Alert Light=Red", "Alert Pattern=Slow", "Alert Tone=4", "Alert Level=2", "AudioType=Digital",
    "NumberTag=12", "Volume Offset=3", "Record=On", "DMR Tslot=2"};
const Cells channel_row {"Frequency=851.5000", "Alpha Tag=Fire 1", "LockOut=On", "PL/DPL=C100.0",
    "Tone L/Out=Off", "Attenuator=Off", "Mode=NFM", "Priority=Off", "Alert Light=Blue",
    "Alert Pattern=On", "Alert Tone=Off", "Alert Level=Auto", "AudioType=Analog", "P25NAC=293",
    "NumberTag=7", "Volume Offset=-1", "Record=Off"};
const Cells site_frequency_row {"Frequency=851.0125", "LCN=7", "LockOut=On", "Record=On",
    "NumberTag=5", "Volume Offset=2", "ColorCode=1", "RAN=3"};

} // namespace

// Rows cut with Cut Line and pasted with Paste Line into a grid of other columns: each value goes
// into the column of its own title, held to it as a pasted one is, and a value of a title the grid
// lacks is named and goes nowhere, in the paste's one message; the cut rows' records go only into
// a grid of their own kind.
TEST_F(Clipboard, PasteLineIntoOtherColumnsGoesByTitle)
{
    const QString left_out_head = QStringLiteral("These values were not pasted: the grid has no "
                                                 "column of their title, and a value goes only "
                                                 "into the column of its own title.");
    struct Case
    {
        const char *name;
        Kind from, into;
        QList<Cells> rows; // cut from rows 1.. of the source
        QList<Cells> pasted; // rows 2.. of the target
        QStringList told; // the lines of the message
    };
    Cells talkgroup_tagged = talkgroup_row;
    talkgroup_tagged.replace(9, QStringLiteral("NumberTag=1e3"));
    const Case cases[] = {
        // A talkgroup is no frequency; its DMR slot is no audio type.
        {"talkgroups into channels", Kind::Talkgroups, Kind::Channels,
            {talkgroup_tagged, {"Talkgroup=1002", "Alpha Tag=Fire"}},
            {{"Alpha Tag=Dispatch", "LockOut=Off", "Priority=On", "Alert Light=Red",
                 "Alert Pattern=Slow", "Alert Tone=4", "Alert Level=2", "AudioType=Digital",
                 "NumberTag=999", "Volume Offset=3", "Record=On"},
                {"Alpha Tag=Fire"}},
            {left_out_head, "Row 2: Talkgroup \"1001\".", "Row 2: DMR Tslot \"2\".",
                "Row 3: Talkgroup \"1002\".", "",
                "These texts were written otherwise than given: a field of a list or a range "
                "holds only a value of it.",
                "Row 2, NumberTag: \"1e3\" is written as \"999\" (it takes none or 0 to 999)."}},
        {"channels into talkgroups", Kind::Channels, Kind::Talkgroups, {channel_row},
            {{"Alpha Tag=Fire 1", "LockOut=On", "Priority=Off", "Alert Light=Blue",
                "Alert Pattern=On", "Alert Tone=Off", "Alert Level=Auto", "AudioType=Analog",
                "NumberTag=7", "Volume Offset=-1", "Record=Off"}},
            {left_out_head, "Row 2: Frequency \"851.5000\".", "Row 2: PL/DPL \"C100.0\".",
                "Row 2: Tone L/Out \"Off\".", "Row 2: Attenuator \"Off\".", "Row 2: Mode \"NFM\".",
                "Row 2: P25NAC \"293\"."}},
        // The frequency of a site is the frequency of a channel; its LCN is no alpha tag.
        {"site frequencies into channels", Kind::SiteFrequencies, Kind::Channels,
            {site_frequency_row},
            {{"Frequency=851.0125", "LockOut=On", "NumberTag=5", "Volume Offset=2", "Record=On"}},
            {left_out_head, "Row 2: LCN \"7\".", "Row 2: ColorCode \"1\".", "Row 2: RAN \"3\"."}},
        {"channels into site frequencies", Kind::Channels, Kind::SiteFrequencies, {channel_row},
            {{"Frequency=851.5000", "LockOut=On", "Record=Off", "NumberTag=7", "Volume Offset=-1"}},
            {left_out_head, "Row 2: Alpha Tag \"Fire 1\".", "Row 2: PL/DPL \"C100.0\".",
                "Row 2: Tone L/Out \"Off\".", "Row 2: Attenuator \"Off\".", "Row 2: Mode \"NFM\".",
                "Row 2: Priority \"Off\".", "Row 2: Alert Light \"Blue\".",
                "Row 2: Alert Pattern \"On\".", "Row 2: Alert Tone \"Off\".",
                "Row 2: Alert Level \"Auto\".", "Row 2: AudioType \"Analog\".",
                "Row 2: P25NAC \"293\"."}},
        // A grid of its own kind takes the rows as they stood, with their records.
        {"talkgroups into talkgroups", Kind::Talkgroups, Kind::Talkgroups, {talkgroup_tagged},
            {talkgroup_tagged}, {}},
        {"site frequencies into site frequencies", Kind::SiteFrequencies, Kind::SiteFrequencies,
            {site_frequency_row}, {site_frequency_row}, {}},
    };
    ctx.carried_line = [](const TextGrid &grid, int row) -> std::optional<QString> {
        return QStringLiteral("stored line of ") + grid.text(row, 1);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        TextGrid source = layout_of(c.from);
        for (int k = 0; k < c.rows.size(); ++k) {
            put_cells(source, k + 1, c.rows[k]);
            source.set_row_record(k + 1, k + 1);
        }
        TextGrid target = layout_of(c.into);
        // What stood in the target's rows goes: a pasted row is the row.
        for (int col = 1; col < target.cols(); ++col)
            target.set_text(2, col, QStringLiteral("old"));
        source.select(1, 1, int(c.rows.size()), 1);
        grid::cut_line(ctx, &source, mark);
        target.set_cursor(2, 3);
        grid::paste_line(ctx, &target, mark);

        const bool own_kind = c.from == c.into;
        for (int k = 0; k < c.pasted.size(); ++k) {
            EXPECT_EQ(cells_of(target, 2 + k).join(" | ").toStdString(),
                c.pasted[k].join(" | ").toStdString())
                << "row " << 2 + k;
            const QString *line = target.carried_line(target.row_record(2 + k));
            EXPECT_EQ(line ? *line : QString(),
                own_kind ? QStringLiteral("stored line of ") + c.rows[k][0].section('=', 1)
                         : QString());
        }
        EXPECT_EQ(
            dialogs.messages().join("\n---\n").toStdString(), c.told.join('\n').toStdString());
    }
}
