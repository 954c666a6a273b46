// The in-cell editors live in the viewport of the grid they stand over; a grid view that goes
// while they stand there must not take them with it.
#include "core/grid_columns.h"
#include "editors/grid_cell_editors.h"
#include "grid/grid_view.h"
#include "model/workspace.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

core::TextGrid channel_grid()
{
    core::TextGrid grid(4, 18);
    for (int c = 1; c <= 17; ++c)
        grid.set_title(c, core::channel_grid_columns[size_t(c)]);
    for (int r = 1; r <= 3; ++r)
        grid.set_text(r, grid.column_of(QStringLiteral("Frequency")), QStringLiteral("154.2800"));
    grid.set_cursor(1, grid.column_of(QStringLiteral("Frequency")));
    return grid;
}

} // namespace

TEST(CellEditorLifetime, AGridViewThatGoesLeavesTheEditorsToTheOtherGrids)
{
    model::Workspace ws;
    QWidget owner;
    owner.resize(800, 600);
    auto *cells = new editors::GridCellEditors(&owner, ws, nullptr, {});
    core::TextGrid first = channel_grid();
    core::TextGrid second = channel_grid();
    auto *first_view = new grid::GridView(&owner);
    first_view->set_grid(&first);
    first_view->setGeometry(0, 0, 800, 300);
    auto *second_view = new grid::GridView(&owner);
    second_view->set_grid(&second);
    second_view->setGeometry(0, 300, 800, 300);
    cells->attach(first_view, &first);
    cells->attach(second_view, &second);
    owner.show();

    // A typed key opens the text editor over the first grid's cell, in that grid's viewport;
    // then the first grid's view goes while the editor stands there.
    first_view->setFocus();
    QTest::keyClick(first_view, Qt::Key_1);
    QLineEdit *editor = cells->text_editor();
    ASSERT_TRUE(editor->isVisible());
    ASSERT_EQ(editor->parentWidget(), first_view->viewport());
    delete first_view;

    // The editors are still there for the other grid, and typing into it still works.
    ASSERT_EQ(cells->text_editor(), editor);
    EXPECT_EQ(editor->parentWidget(), &owner);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(cells->view_of(&first), nullptr);
    second_view->setFocus();
    QTest::keyClick(second_view, Qt::Key_1);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->parentWidget(), second_view->viewport());
    EXPECT_EQ(editor->text(), QStringLiteral("1"));
}
