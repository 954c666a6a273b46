/*
 * Checks the shared look of the grids: unit conversion, row colours, marks on unreadable
 * frequencies and row numbering. Most tests start from data_grid, whose "n1", "n2" labels differ
 * from real row numbers, so a renumbering can be told from labels left alone. The last test
 * concerns a table of search ranges, not a grid.
 */
#include "core/grid_look.h"

#include "core/search_range_table.h"

#include <gtest/gtest.h>

using core::TextGrid;

namespace {

const QColor white(255, 255, 255);
const QColor band(222, 244, 255);

TextGrid data_grid(int data_rows)
{
    // One row more than asked for, since row 0 is the title row.
    TextGrid g(data_rows + 1, 4);
    for (int r = 1; r <= data_rows; ++r)
        g.set_text(r, 0, QStringLiteral("n%1").arg(r));
    return g;
}

} // namespace

TEST(GridLook, TwipsAndPixels)
{
    // A pixel is 15 twips, rounded to the nearest: 400 / 15 = 26.67 gives 27. A positive width
    // never shrinks to nothing, so 1 twip is still 1 pixel, while zero and negative widths give 0.
    const std::pair<int, int> cases[] = {
        {1200, 80}, {400, 27}, {700, 47}, {500, 33}, {101, 7}, {1, 1}, {0, 0}, {-15, 0}};
    for (const auto &[twips, pixels] : cases)
        EXPECT_EQ(core::twips_to_pixels(twips), pixels) << twips;
    EXPECT_EQ(core::pixels_to_twips(80), 1200);
    EXPECT_EQ(core::twips_to_pixels(core::pixels_to_twips(53)), 53);
}

TEST(GridLook, RowsAlternateWhiteAndBand)
{
    TextGrid g = data_grid(10);
    const QColor fixed_before = g.colors().back_fixed;
    // If the fixed colour were the band colour already, the check for it below would prove
    // nothing.
    ASSERT_NE(fixed_before, band);
    g.set_cell_back_color(3, 2, QColor(0, 255, 255)); // a search mark
    // Colouring must leave this selection as it is, from its start cell to its end cell.
    g.select(4, 2, 6, 3);

    core::apply_grid_colors(&g, false, false);
    // Odd rows are white and even rows banded, and the search mark in row 3 is painted over.
    for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c < 4; ++c)
            EXPECT_EQ(g.cell_back_color(r, c), r % 2 ? white : band) << r << "," << c;
    }
    EXPECT_EQ(g.colors().back_fixed, band);
    EXPECT_EQ(g.colors().grid_line, QColor(192, 192, 192));
    EXPECT_EQ(g.colors().fore, QColor(0, 0, 0));
    EXPECT_EQ(g.text(1, 0), QStringLiteral("n1")); // no renumbering asked
    EXPECT_EQ(
        std::make_tuple(g.row(), g.col(), g.row_sel(), g.col_sel()), std::make_tuple(4, 2, 6, 3));
    EXPECT_FALSE(g.cell_events_quiet());
    EXPECT_TRUE(g.visible());
    EXPECT_TRUE(g.redraw());

    core::apply_grid_colors(&g, true, false);
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(g.text(r, 0), QString::number(r));
}

// A frequency that stays as it was given, no frequency reading taking it, keeps its mark through
// every new colouring of its grid; a frequency that reads has its row's colour.
TEST(GridLook, AFrequencyThatIsNoNumberStaysMarked)
{
    TextGrid g = data_grid(4);
    g.set_title(2, QStringLiteral("Frequency"));
    const char *const texts[] = {"1e308", "154.4300", "-154.43", ""};
    for (int r = 1; r <= 4; ++r) {
        g.set_text(r, 2, QString::fromLatin1(texts[r - 1]));
        // The same texts go into a column without the "Frequency" title, which must stay unmarked.
        g.set_text(r, 3, QString::fromLatin1(texts[r - 1]));
    }
    core::apply_grid_colors(&g, true, false);
    for (int r = 1; r <= 4; ++r) {
        // Rows 1 and 3 hold texts that no reading takes; the empty cell in row 4 counts as nothing
        // wrong.
        const bool kept = r == 1 || r == 3;
        EXPECT_EQ(g.cell_back_color(r, 2), kept ? core::wrong_value_color : core::row_back_color(r))
            << r;
        EXPECT_EQ(g.cell_back_color(r, 3), core::row_back_color(r)) << r;
    }
}

TEST(GridLook, OneRecordRowKeepsTheFixedColour)
{
    TextGrid g = data_grid(1);
    const QColor fixed_before = g.colors().back_fixed;
    core::apply_grid_colors(&g, false, false);
    EXPECT_EQ(g.cell_back_color(1, 1), white);
    // With ten rows the fixed colour became the band; a single row leaves it unchanged.
    EXPECT_EQ(g.colors().back_fixed, fixed_before);
}

TEST(GridLook, TitleRowOnlySkipAndNoGrid)
{
    TextGrid titles_only(1, 3);
    // Both are switched off beforehand to show that they come back on even without a record row.
    titles_only.set_redraw(false);
    titles_only.set_visible(false);
    core::apply_grid_colors(&titles_only, true, false);
    EXPECT_TRUE(titles_only.redraw());
    EXPECT_TRUE(titles_only.visible());
    EXPECT_FALSE(titles_only.cell_back_color(0, 1).isValid());

    TextGrid skipped = data_grid(3);
    skipped.set_visible(false);
    core::apply_grid_colors(&skipped, true, true);
    // The skip leaves everything alone: the grid stays hidden and the labels stay, though
    // numbering was asked for.
    EXPECT_FALSE(skipped.visible());
    EXPECT_FALSE(skipped.cell_back_color(2, 1).isValid());
    EXPECT_EQ(skipped.text(2, 0), QStringLiteral("n2"));

    core::apply_grid_colors(nullptr, true, false);
}

TEST(GridLook, NumberingSkipsHiddenRows)
{
    TextGrid g = data_grid(4);
    // A height of 0 hides row 2. It keeps its label and uses up no number, so row 3 follows row 1
    // with 1.
    g.set_row_height(2, 0);
    core::number_visible_rows(g, 0);
    QStringList numbers;
    for (int r = 1; r <= 4; ++r)
        numbers << g.text(r, 0);
    EXPECT_EQ(numbers, QStringList({"0", "n2", "1", "2"}));
}

TEST(SearchRangeTable, StartUpEmptiesTheFirstElevenRanges)
{
    core::SearchRangeTable table;
    // Filling every cell first means that an empty one was emptied by the call: rows 0 to 10,
    // columns 0 to 2.
    for (auto &row : table)
        row.fill(QStringLiteral("x"));
    core::default_scanner_settings(table);
    for (int r = 0; r < core::search_range_rows; ++r) {
        for (int c = 0; c < core::search_range_cols; ++c) {
            const bool emptied = r <= 10 && c <= 2;
            EXPECT_EQ(table[r][c].isEmpty(), emptied) << r << "," << c;
        }
    }
}
