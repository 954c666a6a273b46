/*
 * Exercises the search in a column, the replacement in a column and the unlocking of one channel
 * row, all on the same five-row channel grid. A search leaves its result in the grid itself, as a
 * back colour on each found cell and as the place of the cursor, so both are read back. Replace
 * and unlock report through the change mark, which the fixture counts.
 */
#include "grid/grid_find.h"

#include "core/grid_look.h"
#include "grid_ops_support.h"

using namespace gridtest;

namespace {

class GridFind : public GridOps
{
};

// The rows whose cell in the column carries the search colour.
QList<int> marked_rows(const TextGrid &g, int col)
{
    // The title row and every column are scanned, so a colour in the wrong place fails here too.
    // With column -1 any coloured cell fails, which is how a missing title is shown to mark
    // nothing.
    QList<int> rows;
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) {
            if (g.cell_back_color(r, c) == grid::found_cell_color) {
                EXPECT_EQ(c, col) << "row " << r;
                rows << r;
            }
        }
    }
    return rows;
}

TextGrid channels()
{
    return make_grid({"Frequency", "Alpha Tag", "LockOut"},
        {{"154.4300", "  FIRE DISP  ", "L/O"}, {"155.1000", "FIR E", "L/O"}, {"", "fire", ""},
            {"460.0250", "   ", "L/O"}, {"453.1000", "Fire Fire FIRE", "L/O"}});
}

} // namespace

TEST_F(GridFind, FindMarksTheMatchingCells)
{
    struct Case
    {
        QString title, search;
        int col;
        QList<int> rows;
    };
    // Outer blanks of a cell do not count, which is why "fire disp " misses row 1 although the raw
    // text holds it. Case is ignored: "fire" finds rows 1, 3 and 5, but not "FIR E" with its inner
    // blank.
    const Case cases[] = {
        {"Alpha Tag", "fire", 2, {1, 3, 5}},
        {"alpha tag", "DISP", 2, {1}},
        {"Alpha Tag", "fire disp ", 2, {}}, // the search is not trimmed
        {"Alpha Tag", "", 2, {1, 2, 3, 5}}, // every cell that is not blank
        {"", "155", 1, {2}}, // no title: "Frequency"
        {"Talkgroup", "1", -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.title + "/" + c.search).toStdString());
        TextGrid g = channels();
        // Starts hidden with the cursor at (4, 3): a known title shows the grid even when nothing
        // matches, an unknown one leaves both alone.
        g.set_visible(false);
        g.set_cursor(4, 3);
        grid::find_text_in_column(ctx, &g, c.title, c.search);
        EXPECT_EQ(marked_rows(g, c.col), c.rows);
        // The cursor ends on the last match, so "fire" leaves it at (5, 2).
        const Selection at = c.rows.isEmpty()
            ? Selection {4, 3, 4, 3}
            : Selection {int(c.rows.last()), c.col, int(c.rows.last()), c.col};
        EXPECT_EQ(selection_of(g), at);
        EXPECT_EQ(g.visible(), c.col > 0);
        EXPECT_EQ(data_row(g, 1), QStringList({"154.4300", "  FIRE DISP  ", "L/O"}));
    }
}

TEST_F(GridFind, MarksStayUntilTheGridIsRecoloured)
{
    TextGrid g = channels();
    grid::find_text_in_column(ctx, &g, QStringLiteral("Alpha Tag"), QStringLiteral("disp"));
    // The second search does not clear the mark of the first, so rows 1 and 2 both carry the
    // colour.
    grid::find_text_in_column(ctx, &g, QStringLiteral("Alpha Tag"), QStringLiteral("fir e"));
    EXPECT_EQ(marked_rows(g, 2), QList<int>({1, 2}));
    core::apply_grid_colors(&g, false, false);
    EXPECT_EQ(marked_rows(g, 2), QList<int>());
}

TEST_F(GridFind, ReplaceIsExactAndEveryOccurrence)
{
    struct Case
    {
        QString title, find, replacement;
        QStringList tags;
        int marks;
    };
    const QStringList before {"  FIRE DISP  ", "FIR E", "fire", "   ", "Fire Fire FIRE"};
    // Unlike the search, the replacement heeds case in the cells, though not in the title. A
    // column counts as one change however many texts are replaced in it.
    const Case cases[] = {
        {"Alpha Tag", "Fire", "FD", {"  FIRE DISP  ", "FIR E", "fire", "   ", "FD FD FIRE"}, 1},
        {"ALPHA TAG", " ", "", {"FIREDISP", "FIRE", "fire", "", "FireFireFIRE"}, 1},
        {"Alpha Tag", "", "x", before, 0},
        {"Alpha Tag", "none", "x", before, 0},
        {"Talkgroup", "Fire", "FD", before, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.title + "/" + c.find).toStdString());
        TextGrid g = channels();
        marks = 0;
        grid::replace_text_in_column(ctx, &g, c.title, c.find, c.replacement, mark);
        EXPECT_EQ(column(g, 2), c.tags);
        EXPECT_EQ(column(g, 1), column(channels(), 1));
        EXPECT_EQ(marks, c.marks);
    }
}

TEST_F(GridFind, UnlockEmptiesOneLockoutCell)
{
    TextGrid g = channels();
    grid::unlock_channel_row(ctx, &g, 4, mark);
    EXPECT_EQ(column(g, 3), QStringList({"L/O", "L/O", "", "", "L/O"}));
    EXPECT_EQ(selection_of(g), (Selection {4, 3, 4, 3}));
    EXPECT_EQ(marks, 1);

    // The title row, the row after the last and a negative row are all refused without a mark.
    for (int row : {0, 6, -1})
        grid::unlock_channel_row(ctx, &g, row, mark);
    // No LockOut column here, so row 1 keeps its texts.
    TextGrid talkgroups = make_grid({"Talkgroup", "Alpha Tag"}, {{"1", "A"}, {"2", "B"}});
    grid::unlock_channel_row(ctx, &talkgroups, 1, mark);
    EXPECT_EQ(data_row(talkgroups, 1), QStringList({"1", "A"}));
    EXPECT_EQ(column(g, 3), QStringList({"L/O", "L/O", "", "", "L/O"}));
    EXPECT_EQ(g.title(3), QStringLiteral("LockOut"));
    EXPECT_EQ(marks, 1);
}

TEST_F(GridFind, MissingGridsLeaveATrace)
{
    grid::find_text_in_column(ctx, nullptr, QString(), QStringLiteral("x"));
    grid::replace_text_in_column(ctx, nullptr, QString(), QStringLiteral("x"), QString(), mark);
    grid::unlock_channel_row(ctx, nullptr, 1, mark);
    EXPECT_EQ(trace_labels(), QStringList(3, QStringLiteral("g_r_elines no_invoer")));
    EXPECT_EQ(marks, 0);
}
