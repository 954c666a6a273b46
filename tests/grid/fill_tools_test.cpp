/*
 * Checks the tools that rewrite cells in bulk: fill down, fill series, naming empty alpha tags,
 * alignment, case changes and pasting. Most tests build a small grid, select cells, run one tool
 * and compare whole columns or rows, including cells the tool must leave alone. The tools receive
 * the mark callback, and the marks counter shows which calls reported a change. Fill series also
 * needs ctx.current_grid to be set, and tells the user through dialogs when a value is adjusted.
 * The last test runs the selection tools from all four corners.
 */
#include "grid/fill_tools.h"

#include "core/grid_columns.h"
#include "grid/clipboard.h"
#include "grid_ops_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <functional>

using namespace gridtest;

namespace {

class FillTools : public GridOps
{
};

} // namespace

TEST_F(FillTools, FillDownCopiesTheFirstVisibleRow)
{
    struct Case
    {
        const char *name;
        Selection selection;
        QList<int> hidden;
        QList<QStringList> rows; // rows 1..4 after the fill
    };
    // The source is the topmost visible row of the selection, wherever the cursor stands. With
    // rows 1 and 3 hidden in a selection of rows 1 to 4, row 2 is the source and only row 4 is
    // written, so it becomes b2. A column titled "index" is skipped even when selected, which is
    // why c3 survives in the third case.
    const Case cases[] = {
        {"two columns", {1, 1, 3, 2}, {},
            {{"a1", "b1", "c1"}, {"a1", "b1", "c2"}, {"a1", "b1", "c3"}, {"a4", "b4", "c4"}}},
        {"hidden rows are neither read nor written", {1, 2, 4, 2}, {1, 3},
            {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}, {"a4", "b2", "c4"}}},
        {"the index column stays", {2, 2, 3, 3}, {},
            {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b2", "c3"}, {"a4", "b4", "c4"}}},
        {"drawn upwards: the same rows", {3, 1, 1, 1}, {},
            {{"a1", "b1", "c1"}, {"a1", "b2", "c2"}, {"a1", "b3", "c3"}, {"a4", "b4", "c4"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid g = lettered_grid(4, 3);
        g.set_title(3, QStringLiteral("index"));
        for (int r : c.hidden)
            g.set_row_height(r, 0);
        const Selection &s = c.selection;
        g.select(s.row, s.col, s.row_sel, s.col_sel);
        grid::fill_down(ctx, &g, mark);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(data_row(g, r + 1), c.rows[r]) << r + 1;
    }
    grid::fill_down(ctx, nullptr, mark);
    EXPECT_EQ(trace_labels(), QStringList({"g_r_elines no_invoer"}));
}

TEST_F(FillTools, FillSeriesCountsOnFromTheCursorCell)
{
    struct Case
    {
        QString first, second;
        QStringList filled; // rows 1..4 after filling rows 1..4
    };
    // The step is the difference of the first two cells when both hold numbers and it is positive:
    // 10 and 20 go on to 30. Otherwise it is 1 and the second cell is overwritten, so 20 and 10
    // give 20, 21, 22. The first cell keeps its text, but the numbers counted from it lose leading
    // zeros: "Unit 007" is followed by "Unit 8". An empty start counts from 1, and text without a
    // number fills nothing.
    const Case cases[] = {
        {"Fire 1", "Fire 2", {"Fire 1", "Fire 2", "Fire 3", "Fire 4"}},
        {"10", "20", {"10", "20", "30", "40"}},
        {"20", "10", {"20", "21", "22", "23"}},
        {"Unit 007", "", {"Unit 007", "Unit 8", "Unit 9", "Unit 10"}},
        {"", "", {"1", "2", "3", "4"}},
        {"Fire 1 ", "x", {"Fire 1 ", "Fire 2", "Fire 3", "Fire 4"}},
        {"12345678", "", {"12345678", "12345679", "12345680", "12345681"}},
        {"Fire A", "x", {"Fire A", "x", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        TextGrid g = make_grid({"Frequency", "Alpha Tag"},
            {{"", c.first}, {"", c.second}, {"", ""}, {"", ""}, {"", "end"}});
        // Without a focused grid fill_series does nothing, so this must be set before the call.
        ctx.current_grid = &g;
        g.select(1, 2, 4, 2);
        grid::fill_series(ctx, &g, mark);
        // Row 5 lies just below the selection; its "end" shows that the fill stops at the last
        // selected row.
        EXPECT_EQ(column(g, 2), c.filled + QStringList {"end"});
        const bool filled = c.filled[3] != "";
        // A completed fill leaves the cursor on the last filled cell, while a refused one keeps
        // the selection as it was.
        const Selection after = filled ? Selection {4, 2, 4, 2} : Selection {1, 2, 4, 2};
        EXPECT_EQ(selection_of(g), after);
        EXPECT_TRUE(g.visible());
        EXPECT_TRUE(g.redraw());
    }
}

// A series counted past what its column keeps is held to it, and the message names each value.
TEST_F(FillTools, FillSeriesHoldsEachValueToItsColumn)
{
    TextGrid g =
        make_grid({"Frequency", "NumberTag"}, {{"", "997"}, {"", "998"}, {"", ""}, {"", ""}});
    // The step is 1, so rows 3 and 4 would get 999 and 1000. Only the second is over the limit of
    // this column and is written as 999.
    ctx.current_grid = &g;
    g.select(1, 2, 4, 2);
    grid::fill_series(ctx, &g, mark);
    EXPECT_EQ(column(g, 2), QStringList({"997", "998", "999", "999"}));
    EXPECT_EQ(dialogs.messages(),
        QStringList {"These texts were written otherwise than given: a field of a list or a range "
                     "holds only a value of it.\n"
                     "Row 4, NumberTag: \"1000\" is written as \"999\" (it takes none or 0 to "
                     "999)."});
}

TEST_F(FillTools, FillSeriesRefusals)
{
    TextGrid g = make_grid({"Frequency", "Alpha Tag"}, {{"1", "Fire 1"}, {"", ""}, {"", ""}});
    g.select(1, 1, 3, 2);
    grid::fill_series(ctx, &g, mark); // no focused grid
    ctx.current_grid = &g;
    grid::fill_series(ctx, &g, mark); // two columns
    EXPECT_EQ(column(g, 2), QStringList({"Fire 1", "", ""}));
    // Refused calls must not report a change.
    EXPECT_EQ(marks, 0);

    // The command only works in the series columns.
    const std::pair<int, bool> cases[] = {{1, false}, {2, true}};
    for (const auto &[col, works] : cases) {
        // Messages pile up over calls, so they are cleared to let each case see just its own.
        dialogs.clear();
        g.select(1, col, 3, col);
        grid::fill_series_command(ctx, mark);
        EXPECT_EQ(dialogs.messages(),
            works ? QStringList() : QStringList({"Fill series only works in Alpha Tag Columns"}));
    }
    EXPECT_EQ(column(g, 2), QStringList({"Fire 1", "Fire 2", "Fire 3"}));
    EXPECT_EQ(column(g, 1), QStringList({"1", "", ""}));
    // Only the run in the Alpha Tag column counts; the one stopped by the message doesn't.
    EXPECT_EQ(marks, 1);
}

TEST_F(FillTools, CopyToAlphaTagNamesEmptyTags)
{
    struct Case
    {
        QStringList titles;
        QList<QStringList> rows; // alpha tag in column 1
        QStringList tags;
    };
    // Only empty tags are filled, so "FIRE" stays. A unit ID goes before a frequency, which is
    // used when the ID is empty. Range limits are cut to one decimal, not rounded: 869.98750
    // becomes 869.9, where rounding would give 870.0. A row with no usable source keeps its empty
    // tag.
    const Case cases[] = {
        {{"Alpha Tag", "Frequency"}, {{"", "154.4300"}, {"FIRE", "155.0000"}, {"", ""}},
            {"154.4300 MHz", "FIRE", ""}},
        {{"Alpha Tag", "Talkgroup"}, {{"", "1234"}}, {"ID:1234"}},
        {{"Alpha Tag", "Start Frequency", "Stop Frequency"},
            {{"", "851.00625", "869.98750"}, {"", "25.0", ""}}, {"851.0-869.9", "25.0-"}},
        {{"Alpha Tag", "Frequency", "Unit ID"}, {{"", "154.4300", "55"}, {"", "154.4300", ""}},
            {"UID:55", "154.4300 MHz"}},
        {{"Alpha Tag", "Mode"}, {{"", "FM"}}, {""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.titles.join(',').toStdString());
        TextGrid g = make_grid(c.titles, c.rows);
        grid::copy_id_to_alpha_tag(ctx, &g, mark);
        EXPECT_EQ(column(g, 1), c.tags);
    }
    // One mark for each grid that got a new tag, however many rows changed; the Mode grid has no
    // source column and adds none.
    EXPECT_EQ(marks, 4);

    TextGrid no_tags = make_grid({"Frequency"}, {{"154.4300"}});
    grid::copy_id_to_alpha_tag(ctx, &no_tags, mark);
    EXPECT_EQ(column(no_tags, 1), QStringList({"154.4300"}));
    grid::copy_id_to_alpha_tag(ctx, nullptr, mark);
    EXPECT_EQ(trace_labels(), QStringList({"g_copy_alpha no_invoer"}));
}

TEST_F(FillTools, AlignmentOfAlphaTags)
{
    struct Case
    {
        int mode;
        QStringList tags;
    };
    const QStringList before {"  ENGINE 1  ", "AB", ""};
    // Modes that are not one of the alignments, such as 3 and -1, leave the text as it is, outer
    // spaces included.
    QList<Case> cases = {{grid::align_left, {"ENGINE 1", "AB", ""}}, {3, before}, {-1, before}};
    // The text is trimmed first and then placed in a field of 16 characters, with no padding added
    // after it. "ENGINE 1" has 8, so it gets (16 - 8) / 2 = 4 spaces in front when centred and 8
    // when aligned right. Empty tags are padded too, with 8 and 16 spaces.
    cases.append({grid::align_center, {"    ENGINE 1", "       AB", "        "}});
    cases.append({grid::align_right, {"        ENGINE 1", "              AB", "                "}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        TextGrid g = make_grid({"Frequency", "Alpha Tag"}, {{"1", before[0]}, {"2", before[1]}});
        // One title row and three data rows, the last of them left empty to cover blank tags.
        g.set_rows(4);
        g.set_row_height(2, 0); // hidden rows too
        // With no title given, align_text picks the Alpha Tag column and hands its name back
        // through this argument, even for a mode that changes nothing.
        QString title;
        grid::align_text(ctx, &g, title, c.mode, mark);
        EXPECT_EQ(title, QStringLiteral("Alpha Tag"));
        EXPECT_EQ(column(g, 2), c.tags);
        EXPECT_EQ(column(g, 1), QStringList({"1", "2", ""}));
    }

    TextGrid g = make_grid({"Alpha Tag", "Mode"}, {{" A ", " FM "}});
    // A title that is already set chooses the column, so the alpha tag " A " keeps its spaces.
    QString title = QStringLiteral("Mode");
    grid::align_text(ctx, &g, title, grid::align_left, mark);
    EXPECT_EQ(data_row(g, 1), QStringList({" A ", "FM"}));
    // No column has this title, so nothing is aligned. This call and the one without a grid leave
    // a single trace label between them.
    title = QStringLiteral("Record");
    grid::align_text(ctx, &g, title, grid::align_left, mark);
    grid::align_text(ctx, nullptr, title, grid::align_left, mark);
    EXPECT_EQ(trace_labels(), QStringList({"g_align_text no_invoer"}));
}

TEST_F(FillTools, CaseChanges)
{
    using grid::AlphaCase;
    // Mixed goes by position in the whole string, spaces and digits included: even positions from
    // 0 are upper case, odd ones lower. The d of "dISP" is at 5 and so stays small, while the last
    // d is at 12 and becomes D. Proper doesn't start a new word after a digit, hence "2nd". The
    // value 3 returns the text unchanged.
    const std::pair<AlphaCase, QString> cases[] = {
        {AlphaCase::Upper, "FIRE DISP 2ND"},
        {AlphaCase::Lower, "fire disp 2nd"},
        {AlphaCase::Proper, "Fire Disp 2nd"},
        {AlphaCase(3), "fIRE dISP 2nd"},
        {AlphaCase::Mixed, "FiRe dIsP 2nD"},
    };
    for (const auto &[mode, expected] : cases) {
        SCOPED_TRACE(int(mode));
        EXPECT_EQ(grid::alpha_case_text(QStringLiteral("fIRE dISP 2nd"), mode), expected);
    }
    // A slash, a full stop and a hyphen start a new word, but an apostrophe does not.
    EXPECT_EQ(grid::alpha_case_text(QStringLiteral("o'brien/st.john-ems"), AlphaCase::Proper),
        QStringLiteral("O'brien/St.John-Ems"));
    // Letters whose other case lies outside Latin-1 (or is two letters) stay as they are.
    const std::pair<AlphaCase, QString> latin1_cases[] = {
        {AlphaCase::Upper, QStringLiteral("STRAßE µW ÿ ÉTÉ")},
        {AlphaCase::Lower, QStringLiteral("straße µw ÿ été")},
        {AlphaCase::Proper, QStringLiteral("Straße µw ÿ Été")},
    };
    for (const auto &[mode, expected] : latin1_cases)
        EXPECT_EQ(grid::alpha_case_text(QStringLiteral("Straße µW ÿ éTÉ"), mode), expected)
            << int(mode);

    // The whole alpha-tag column, or only a selection inside it.
    TextGrid g = make_grid({"Frequency", "Alpha Tag"}, {{"a", "fire"}, {"b", "ems"}, {"c", "pd"}});
    grid::change_alpha_case(ctx, &g, AlphaCase::Upper, mark);
    EXPECT_EQ(column(g, 2), QStringList({"FIRE", "EMS", "PD"}));
    EXPECT_EQ(column(g, 1), QStringList({"a", "b", "c"}));

    const std::pair<Selection, QStringList> selections[] = {
        {{2, 2, 3, 2}, {"FIRE", "ems", "pd"}},
        {{3, 2, 2, 2}, {"FIRE", "ems", "pd"}}, // drawn upwards: the same rows
        {{2, 1, 3, 2}, {"FIRE", "EMS", "PD"}}, // two columns: nothing
        {{2, 1, 3, 1}, {"FIRE", "EMS", "PD"}}, // another column: nothing
    };
    for (const auto &[s, tags] : selections) {
        // Each case works on a copy, so all of them start from the upper-case tags left by the
        // call above.
        TextGrid h = g;
        h.select(s.row, s.col, s.row_sel, s.col_sel);
        grid::change_selection_case(ctx, &h, AlphaCase::Lower, mark);
        EXPECT_EQ(column(h, 2), tags) << s;
        EXPECT_EQ(column(h, 1), QStringList({"a", "b", "c"}));
    }
    // One for the whole column and one for each of the two selections that lie within the
    // alpha-tag column; the refused ones add none.
    EXPECT_EQ(marks, 3);
}

// A selection is drawn from any of its corners: every tool that works through the selected cells
// changes the same cells whichever corner the cursor stands on.
TEST_F(FillTools, EveryFillTakesTheSameCellsWhicheverWayTheSelectionWasDrawn)
{
    // Holds the corners in a fixed order, so that each case can be drawn in all four directions
    // from the same numbers.
    struct Rect
    {
        int top, left, bottom, right;
    };
    struct Case
    {
        const char *name;
        Rect rect;
        QString clipboard;
        std::function<void(TextGrid &)> fill;
    };
    const Case cases[] = {
        {"Fill Down", {2, 1, 4, 2}, {}, [this](TextGrid &g) { grid::fill_down(ctx, &g, mark); }},
        {"Fill Series", {2, 2, 4, 2}, {},
            [this](TextGrid &g) { grid::fill_series(ctx, &g, mark); }},
        {"Upper Case", {2, 2, 4, 2}, {},
            [this](TextGrid &g) {
                grid::change_selection_case(ctx, &g, grid::AlphaCase::Upper, mark);
            }},
        {"Paste of one value", {2, 1, 4, 2}, "x",
            [this](TextGrid &g) { grid::paste_selection(ctx, &g, mark); }},
        {"Paste of one line of values", {2, 1, 4, 2}, "p\tq",
            [this](TextGrid &g) { grid::paste_selection(ctx, &g, mark); }},
        {"Paste of two lines", {2, 2, 4, 3}, "p\tq\r\ns\tt",
            [this](TextGrid &g) { grid::paste_selection(ctx, &g, mark); }},
    };
    // Starts at row 1 to leave out the titles, which no fill here is meant to touch.
    const auto cells = [](const TextGrid &g) {
        QList<QStringList> rows;
        for (int r = 1; r < g.rows(); ++r)
            rows << data_row(g, r);
        return rows;
    };
    // The tag in row 2 carries a number, so Fill Series has something to count from: rows 3 and 4
    // become "unit 8" and "unit 9".
    const auto fresh_grid = [] {
        return make_grid({"Frequency", "Alpha Tag", "PL/DPL"},
            {{"f1", "a 1", "c1"}, {"f2", "unit 7", "c2"}, {"f3", "b", "c3"}, {"f4", "c", "c4"},
                {"f5", "d", "c5"}});
    };
    for (const Case &c : cases) {
        // Every run gets a new grid and sets the clipboard again, so no direction can see the
        // result of another. The first pair is the corner where the cursor stands, the second the
        // opposite one.
        const auto filled = [&](int row, int col, int row_sel, int col_sel) {
            TextGrid g = fresh_grid();
            ctx.current_grid = &g;
            QGuiApplication::clipboard()->setText(c.clipboard);
            g.select(row, col, row_sel, col_sel);
            c.fill(g);
            // The grid is local to this lambda, so the context must not keep pointing at it after
            // the return.
            ctx.current_grid = nullptr;
            return cells(g);
        };
        const Rect &s = c.rect;
        const QList<QStringList> drawn_down_right = filled(s.top, s.left, s.bottom, s.right);
        // Guards the comparisons below: a tool that did nothing would give the same cells in all
        // four directions and pass them.
        EXPECT_NE(drawn_down_right, cells(fresh_grid())) << c.name;
        const std::pair<const char *, QList<QStringList>> other_ways[] = {
            {"down and left", filled(s.top, s.right, s.bottom, s.left)},
            {"up and right", filled(s.bottom, s.left, s.top, s.right)},
            {"up and left", filled(s.bottom, s.right, s.top, s.left)},
        };
        for (const auto &[way, result] : other_ways)
            EXPECT_EQ(result, drawn_down_right) << c.name << ", drawn " << way;
    }
}
