#include "grid/grid_growth.h"

#include "grid_ops_support.h"

using namespace gridtest;

namespace {

class GridGrowth : public GridOps
{
};

} // namespace

// Every road that gives a grid rows passes here: up to the grid's data-row limit it grows; past
// it the grid grows to the limit, keeps every text and a message names the limit.
TEST_F(GridGrowth, GrowsUpToTheLimitAndNamesItPastThat)
{
    struct Case
    {
        const char *name;
        int limit, data_rows, asked; // asked: rows with the title row
        QString left_out;
        int rows_after;
        bool whole;
        const char *message;
    };
    const Case cases[] = {
        {"within the limit", 12, 10, 12, {}, 12, true, nullptr},
        {"up to the limit", 12, 10, 13, {}, 13, true, nullptr},
        {"one past the limit", 12, 12, 14, {}, 13, false,
            "The grid holds at most 12 rows: row 13 was not added."},
        {"several past, with what was left out", 12, 10, 20, "the last 7 lines were not pasted.",
            13, false, "The grid holds at most 12 rows: the last 7 lines were not pasted."},
        {"fewer than it has", 12, 10, 5, {}, 11, true, nullptr},
        {"a grid past its limit keeps its rows", 5, 10, 12, {}, 11, false,
            "The grid holds at most 10 rows: row 11 was not added."},
        {"the record rows", TextGrid::record_row_limit, 9999, 10001, {}, 10000, false,
            "The grid holds at most 9999 rows: row 10000 was not added."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid g = lettered_grid(c.data_rows, 3);
        g.set_data_row_limit(c.limit);
        const QStringList last = data_row(g, c.data_rows);
        dialogs.clear();
        EXPECT_EQ(grid::grow_grid(g, c.asked, c.left_out), c.whole);
        EXPECT_EQ(g.rows(), c.rows_after);
        EXPECT_EQ(data_row(g, c.data_rows), last);
        EXPECT_EQ(dialogs.messages(),
            c.message ? QStringList {QString::fromLatin1(c.message)} : QStringList {});
    }
}
