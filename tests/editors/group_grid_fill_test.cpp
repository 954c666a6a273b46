// Filling a group page's grid as its view sees it: whatever the grid held before and however many
// rows the group has, the view is told once, by one reset, and then shows the group's rows only.
#include "editors/group_records.h"
#include "grid/text_grid_model.h"
#include "model/tree_fixture.h"

#include <QSignalSpy>

namespace {

// System 2 with group 0: talkgroups on rows 1..1999 (in reverse order) and on row 2000, and a
// channel record that a talkgroup grid leaves out.
void add_big_group(model::DataTree &tree)
{
    test::add_lines(
        tree, {{"SYS-002", "SIN,Motorola"}, {"GRP-002-00", "GIN,type,Big,None,0,,,0,1"}});
    tree.add_child(QStringLiteral("GRP-002-00"), QStringLiteral("TID-002-00-2000"),
        QStringLiteral("TID:2000,4000,Last,On"));
    for (int row = 1999; row >= 1; --row)
        tree.add_child(QStringLiteral("GRP-002-00"),
            QStringLiteral("TID-002-00-%1").arg(row, 4, 10, QLatin1Char('0')),
            QStringLiteral("TID:%1,%2,Unit %1").arg(row).arg(100 + row));
    tree.add_child(QStringLiteral("GRP-002-00"), QStringLiteral("FRQ-002-00-2500"),
        QStringLiteral("FRQ:2500,851.0000"));
}

// A grid of four columns left as an earlier group and the user left it: 3000 rows, texts in
// every column, own colours and a hidden row.
core::TextGrid used_grid()
{
    core::TextGrid grid(3001, 4);
    grid.set_row_texts(0, {"#", "Talkgroup", "Alpha Tag", "LockOut"});
    for (int row = 1; row <= 3000; ++row)
        grid.set_row_texts(row, {"9", "77", "Old", "Off"});
    grid.set_cell_back_color(5, 2, Qt::red);
    grid.set_row_height(7, 0);
    return grid;
}

struct Fill
{
    int system; // 2 holds the big group, 3 nothing
    int rows;
};

class GroupGridFill : public ::testing::TestWithParam<Fill>
{
};

TEST_P(GroupGridFill, TheViewIsToldOnceAndShowsTheGroupOnly)
{
    model::DataTree tree;
    add_big_group(tree);
    core::TextGrid grid = used_grid();
    grid::TextGridModel model;
    model.set_grid(&grid);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy states(&model, &grid::TextGridModel::grid_state_changed);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy titles(&model, &QAbstractItemModel::headerDataChanged);

    editors::fill_group_grid(tree, GetParam().system, 0, grid, editors::talkgroup_tag);

    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(states.count(), 1);
    EXPECT_EQ(inserted.count() + removed.count() + cells.count() + titles.count(), 0);
    ASSERT_EQ(grid.rows(), GetParam().rows + 1);
    EXPECT_EQ(model.rowCount(), GetParam().rows);
    EXPECT_EQ(grid.row_texts(0), QStringList({"#", "Talkgroup", "Alpha Tag", "LockOut"}));
    // Nothing of what the grid held before stays: texts, own colours, hidden rows.
    EXPECT_EQ(grid.cell_back_color(5, 2), QColor(255, 255, 255));
    EXPECT_FALSE(grid.row_hidden(7));
    for (int row = 1; row <= GetParam().rows; ++row) {
        ASSERT_EQ(grid.text(row, 0), QString::number(row)) << row;
        if (GetParam().system != 2) {
            ASSERT_EQ(grid.row_texts(row).mid(1), QStringList(3)) << row;
        }
    }
    if (GetParam().system == 2) {
        EXPECT_EQ(grid.row_texts(1).mid(1), QStringList({"101", "Unit 1", ""}));
        EXPECT_EQ(grid.row_texts(1999).mid(1), QStringList({"2099", "Unit 1999", ""}));
        EXPECT_EQ(grid.row_texts(2000).mid(1), QStringList({"4000", "Last", "On"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupGridFill, ::testing::Values(Fill {2, 2000}, Fill {3, 10}),
    [](const ::testing::TestParamInfo<Fill> &info) {
        return info.param.system == 2 ? std::string("TwoThousandRows") : std::string("NoGroup");
    });

} // namespace
