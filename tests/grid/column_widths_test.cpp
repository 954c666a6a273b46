/*
 * Checks how column widths pass between a TextGrid, the slots of ctx.column_widths and the saved
 * settings. The slot tests set widths on a grid, save them into a slot and read either the table
 * or a grid restored from one. The table and the settings hold 15 times the grid's width, and
 * column 0 takes no part in saving or restoring a slot. The last test goes through the settings
 * instead, by setting up a second grid after the first one's widths are saved.
 */
#include "grid/column_widths.h"

#include "core/grid_columns.h"
#include "core/settings.h"
#include "grid/grid_access.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

using core::TextGrid;

namespace {

// GoogleTest builds a new fixture for each test, so widths saved by one test can't reach the next
// through ctx.
class ColumnWidths : public ::testing::Test
{
protected:
    grid::GridContext ctx;

    static TextGrid with_widths(const QList<int> &widths)
    {
        TextGrid g(3, int(widths.size()));
        for (int c = 0; c < widths.size(); ++c)
            g.set_col_width(c, widths[c]);
        return g;
    }
    static QList<int> widths(const TextGrid &g)
    {
        QList<int> out;
        for (int c = 0; c < g.cols(); ++c)
            out << g.col_width(c);
        return out;
    }
};

} // namespace

TEST_F(ColumnWidths, SlotZeroSharesWidthsBetweenGrids)
{
    TextGrid shown = with_widths({47, 120, 80, 0});
    TextGrid other = with_widths({30, 80, 80, 80});
    grid::save_column_widths(ctx, &shown, 0);
    grid::restore_column_widths(ctx, &other, 0);
    // Column 0 keeps its own 30, while the 0 of the last column is carried over like any other
    // width and hides it.
    EXPECT_EQ(widths(other), QList<int>({30, 120, 80, 0}));
    EXPECT_EQ(ctx.column_widths[0][1], 1800);
    EXPECT_EQ(ctx.column_widths[0][0], 0);
}

TEST_F(ColumnWidths, OtherSlotsAlsoFeedSlotZeroWithVisibleWidths)
{
    // Preset to a value no save here would produce, so an overwrite by the hidden column 2 would
    // show.
    ctx.column_widths[0][2] = 999;
    TextGrid g = with_widths({47, 20, 0});
    grid::save_column_widths(ctx, &g, 3);
    EXPECT_EQ(ctx.column_widths[3][1], 300);
    EXPECT_EQ(ctx.column_widths[3][2], 0);
    EXPECT_EQ(ctx.column_widths[0][1], 300);
    EXPECT_EQ(ctx.column_widths[0][2], 999); // a hidden column leaves slot 0 alone
}

TEST_F(ColumnWidths, SlotsOutsideTheTableChangeNothing)
{
    TextGrid g = with_widths({47, 20, 30});
    for (int slot : {6, -1}) {
        grid::save_column_widths(ctx, &g, slot);
        EXPECT_EQ(ctx.column_widths, core::ColumnWidthTable {}) << slot;
        grid::restore_column_widths(ctx, &g, slot);
        EXPECT_EQ(widths(g), QList<int>({47, 20, 30})) << slot;
    }
}

TEST_F(ColumnWidths, ASlotNeverSavedHidesTheColumns)
{
    TextGrid g = with_widths({47, 20, 30});
    // An unsaved slot holds zeros, and restoring writes them as widths; just column 0 keeps its
    // 47.
    grid::restore_column_widths(ctx, &g, 4);
    EXPECT_EQ(widths(g), QList<int>({47, 0, 0}));
}

TEST_F(ColumnWidths, GridsWiderThanTheTableKeepTheirExtraColumns)
{
    TextGrid g(2, 40);
    // Column 35 lies past the end of the table and column 30 within it, so restoring the unsaved
    // slot 2 zeroes only the latter.
    g.set_col_width(35, 99);
    grid::save_column_widths(ctx, &g, 1);
    grid::restore_column_widths(ctx, &g, 2);
    EXPECT_EQ(g.col_width(30), 0);
    EXPECT_EQ(g.col_width(35), 99);
}

TEST_F(ColumnWidths, NoGridLeavesATraceLine)
{
    grid::save_column_widths(ctx, nullptr, 0);
    grid::restore_column_widths(ctx, nullptr, 0);
    ASSERT_EQ(ctx.trace.size(), 2);
    for (const QString &line : ctx.trace)
        EXPECT_TRUE(line.endsWith(grid::trace_row_operation)) << line.toStdString();
}

TEST_F(ColumnWidths, WidthsLastBetweenRuns)
{
    test::TempEnvironment env;
    TextGrid channels;
    core::setup_grid(&channels, core::xt_constants(), 0);
    channels.set_col_width(2, 150);
    grid::save_column_width_settings(channels, core::channel_width_prefix);

    // The width of 150 is stored as 150 * 15 = 2250; the untouched column 17 gives 1200, a width
    // of 80.
    EXPECT_EQ(core::get_setting(
                  QStringLiteral("ccol_width2"), QStringLiteral("x"), QStringLiteral("colwidth")),
        QStringLiteral("2250"));
    EXPECT_EQ(core::get_setting(
                  QStringLiteral("ccol_width17"), QStringLiteral("x"), QStringLiteral("colwidth")),
        QStringLiteral("1200"));

    TextGrid next_run;
    core::setup_grid(&next_run, core::xt_constants(), 0);
    EXPECT_EQ(widths(next_run), widths(channels));
}
