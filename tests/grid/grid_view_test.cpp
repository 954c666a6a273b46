/*
 * Exercises the table view of a grid in both directions: the tests write to the grid and read the
 * view and its model, or send mouse, key and header events and read the grid. The model leaves out
 * the title row and column 0, which feed the headers, so model and view indexes are one lower than
 * grid rows and columns. The fixture fills and shows one channel grid; the last test covers either
 * side being destroyed first.
 */
#include "grid/grid_view.h"

#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "support/test_environment.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using core::TextGrid;

namespace {

// Members are destroyed in reverse order, so the window deletes its child view while the grid the
// view shows still exists.
class GridViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::setup_grid(&channels, core::xt_constants(), 0);
        const QStringList rows[] = {
            {"151.2500", "FIRE DISP", "Off", "Off", "Off", "Off", "FM"},
            {"153.9500", "EMS 1", "Off", "136.5", "Off", "Off", "FM"},
            {"154.4300", "EMS 2", "On", "DCS 023", "Off", "On", "NFM"},
            {"460.2250", "POLICE", "Off", "Off", "Off", "Off", "AUTO"},
        };
        // The texts go in from column 1, which leaves the row numbers in column 0 alone. Only rows
        // 1 to 4 of the ten are filled here.
        for (int r = 0; r < 4; ++r)
            channels.set_row_texts(r + 1, rows[r], 1);
        view = new grid::GridView(&window);
        view->setObjectName(QStringLiteral("convgrid"));
        window.resize(760, 300);
        view->setGeometry(0, 0, 760, 300);
        view->set_grid(&channels);
        window.show();
        QCoreApplication::processEvents();
    }

    QModelIndex cell(int row, int col) const { return view->model()->index(row - 1, col - 1); }
    // The colour in the middle of a grid cell as drawn.
    QColor drawn(const QImage &image, int row, int col) const
    {
        const QRect r = view->visualRect(cell(row, col));
        // The sample lies a third of the width right of the centre, clear of a text that ends
        // before it. It is mapped to the window because the image is a grab of the whole window.
        const QPoint at = view->viewport()->mapTo(&window, r.center() + QPoint(r.width() / 3, 0));
        return image.pixelColor(at);
    }

    test::TempEnvironment env;
    TextGrid channels;
    QWidget window;
    grid::GridView *view = nullptr;
};

} // namespace

TEST_F(GridViewTest, ShowsTitlesNumbersAndCells)
{
    QAbstractItemModel *m = view->model();
    EXPECT_EQ(m->rowCount(), 10);
    EXPECT_EQ(m->columnCount(), 17);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Alpha Tag"));
    // Section 9 is grid row 10, whose number reads one lower than its row.
    EXPECT_EQ(m->headerData(9, Qt::Vertical).toString(), QStringLiteral("9"));
    EXPECT_EQ(m->data(cell(3, 4)).toString(), QStringLiteral("DCS 023"));
    EXPECT_EQ(view->horizontalHeader()->height(), channels.row_height(0));
    EXPECT_EQ(view->verticalHeader()->width(), channels.col_width(0));
    EXPECT_EQ(view->columnWidth(0), channels.col_width(1));

    // Text the program writes shows at once, titles and numbers included.
    channels.set_text(2, 2, QStringLiteral("EMS ONE"));
    channels.set_title(3, QStringLiteral("L/O"));
    EXPECT_EQ(m->data(cell(2, 2)).toString(), QStringLiteral("EMS ONE"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("L/O"));
    // Typed text reaches the grid.
    m->setData(cell(5, 1), QStringLiteral("162.4000"));
    EXPECT_EQ(channels.text(5, 1), QStringLiteral("162.4000"));
}

TEST_F(GridViewTest, EverySecondRowShowsTheBandColour)
{
    channels.set_cursor(8, 1); // the cursor cell has a focus frame of its own
    const QImage image = window.grab().toImage();
    image.save(QStringLiteral("/tmp/gridcore_channel_grid.png"));
    const QColor white(255, 255, 255);
    for (int row = 1; row <= 7; ++row) {
        for (int col : {1, 2, 7}) {
            EXPECT_EQ(drawn(image, row, col), row % 2 ? white : core::grid_band_color())
                << row << "," << col;
        }
    }
    // A search mark shows, and goes when the colours are applied again.
    channels.set_cell_back_color(3, 2, QColor(0, 255, 255));
    EXPECT_EQ(drawn(window.grab().toImage(), 3, 2), QColor(0, 255, 255));
    core::apply_grid_colors(&channels, false, false);
    // Row 3 is odd, so its own colour is white, not the band.
    EXPECT_EQ(drawn(window.grab().toImage(), 3, 2), white);
}

TEST_F(GridViewTest, SizesAndHiddenRowsAndColumnsFollowTheGrid)
{
    // A size of 0 hides: grid column 3 is view column 2, grid row 4 is view row 3. A width above 0
    // brings the column back at that width.
    channels.set_col_width(3, 0);
    channels.set_row_height(4, 0);
    channels.set_col_width(2, 150);
    EXPECT_TRUE(view->isColumnHidden(2));
    EXPECT_TRUE(view->isRowHidden(3));
    EXPECT_EQ(view->columnWidth(1), 150);
    channels.set_col_width(3, 40);
    EXPECT_FALSE(view->isColumnHidden(2));
    EXPECT_EQ(view->columnWidth(2), 40);

    // The user widens a column: the grid holds the new width.
    view->horizontalHeader()->resizeSection(4, 123);
    EXPECT_EQ(channels.col_width(5), 123);
}

TEST_F(GridViewTest, CursorAndSelectionStayInStep)
{
    QItemSelectionModel *selection = view->selectionModel();

    // The cursor is at (2, 3) and the far corner at (4, 1). The view's current index is the far
    // corner, since that is the end the shift and arrow keys move. The selected block spans both
    // corners whichever way it was drawn.
    channels.select(2, 3, 4, 1);
    EXPECT_EQ(view->currentIndex(), cell(4, 1));
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 4; ++c) {
            const bool inside = r >= 2 && r <= 4 && c >= 1 && c <= 3;
            EXPECT_EQ(selection->isSelected(cell(r, c)), inside) << r << "," << c;
        }
    }

    // A click puts the cursor on the cell; shift and arrow keys move the far corner.
    view->setFocus();
    const QRect target = view->visualRect(cell(5, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, target.center());
    EXPECT_EQ(
        std::make_tuple(channels.row(), channels.col(), channels.row_sel(), channels.col_sel()),
        std::make_tuple(5, 2, 5, 2));
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(
        std::make_tuple(channels.row(), channels.col(), channels.row_sel(), channels.col_sel()),
        std::make_tuple(5, 2, 6, 3));
    // Two steps up take the far corner from row 6 past the cursor to row 4, while the cursor stays
    // on row 5. The clip then starts at the upper row: two cells of row 4, a carriage return, and
    // the two blank cells of row 5 with their tab.
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(std::make_tuple(channels.row(), channels.row_sel()), std::make_tuple(5, 4));
    EXPECT_EQ(channels.clip(), QStringLiteral("POLICE\tOff\r\t"));

    // A click on a title selects the column from the first row down.
    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
        QPoint(view->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    // Section 1 is grid column 2, and row 10 is the grid's last.
    EXPECT_EQ(
        std::make_tuple(channels.row(), channels.col(), channels.row_sel(), channels.col_sel()),
        std::make_tuple(1, 2, 10, 2));
}

// A fresh grid's cursor stands on the title row, where the view frames the first cell instead: a
// click on any cell puts the cursor there, that first cell included.
TEST_F(GridViewTest, AClickPutsTheCursorOnTheCellWhereverItStood)
{
    view->setFocus();
    // The first cell comes twice, before and after another. After the reset it is already the
    // framed cell, so a click there has to reach the grid without a change of the view's current
    // cell.
    for (const auto &[row, col] : {std::pair {1, 1}, std::pair {3, 2}, std::pair {1, 1}}) {
        channels.set_cursor(0, 0);
        QTest::mouseClick(
            view->viewport(), Qt::LeftButton, {}, view->visualRect(cell(row, col)).center());
        EXPECT_EQ(
            std::make_tuple(channels.row(), channels.col(), channels.row_sel(), channels.col_sel()),
            std::make_tuple(row, col, row, col));
    }
}

TEST_F(GridViewTest, RedrawOffHoldsTheViewUntilItIsOnAgain)
{
    // While redraw is off the model keeps its old count of 10. Turning it on brings rows, texts
    // and heights over together: 30 grid rows less the title row give 29, and view row 28 is the
    // last.
    channels.set_redraw(false);
    channels.set_rows(30);
    channels.set_text(25, 1, QStringLiteral("855.0125"));
    EXPECT_EQ(view->model()->rowCount(), 10);
    channels.set_redraw(true);
    EXPECT_EQ(view->model()->rowCount(), 29);
    EXPECT_EQ(view->model()->data(cell(25, 1)).toString(), QStringLiteral("855.0125"));
    EXPECT_EQ(view->rowHeight(28), channels.row_height(29));

    // A grid that is hidden and shown again by the program ends shown.
    channels.set_visible(false);
    EXPECT_TRUE(view->isHidden());
    channels.set_visible(true);
    EXPECT_FALSE(view->isHidden());
}

TEST(GridViewLifetime, AGridGoneLeavesAnEmptyView)
{
    grid::GridView view;
    {
        // The grid goes first: its end has to clear the view's pointer and leave the model without
        // rows.
        TextGrid g(3, 3);
        view.set_grid(&g);
        EXPECT_EQ(view.model()->rowCount(), 2);
    }
    EXPECT_EQ(view.grid(), nullptr);
    EXPECT_EQ(view.model()->rowCount(), 0);

    // The view goes first: the grid has to drop its observer, or the next text set would call into
    // a view that is gone.
    TextGrid kept(2, 2);
    {
        grid::GridView short_lived;
        short_lived.set_grid(&kept);
    }
    EXPECT_EQ(kept.observer(), nullptr);
    kept.set_text(1, 1, QStringLiteral("still fine"));
}
