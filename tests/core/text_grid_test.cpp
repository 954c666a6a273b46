#include "core/text_grid.h"

#include <algorithm>
#include <gtest/gtest.h>

using core::TextGrid;

namespace {

// Records what a grid tells its view.
struct Recorder : core::TextGridObserver
{
    int cells = 0;
    int resets = 0;
    int layouts = 0;
    int destroyed = 0;
    void grid_cells_changed(int, int, int, int) override { ++cells; }
    void grid_reset() override { ++resets; }
    void grid_layout_changed() override { ++layouts; }
    void grid_destroyed() override { ++destroyed; }
};

// A grid whose cell (r, c) reads "rc".
TextGrid numbered_grid(int rows, int cols)
{
    TextGrid g(rows, cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            g.set_text(r, c, QString::number(r) + QString::number(c));
    }
    return g;
}

} // namespace

TEST(TextGrid, ResizingKeepsWhatStaysAndDropsWhatGoes)
{
    TextGrid g = numbered_grid(4, 4);
    g.set_cell_back_color(1, 1, Qt::cyan);
    g.set_size(6, 5);
    EXPECT_EQ(g.text(3, 3), QStringLiteral("33"));
    EXPECT_EQ(g.text(5, 4), QString());
    EXPECT_EQ(g.cell_back_color(1, 1), QColor(Qt::cyan));
    g.set_cols(2); // drops columns 2.. with their text
    g.set_cols(4);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("11"));
    EXPECT_EQ(g.text(1, 2), QString());
    // Outside the grid: reads "", writes ignored.
    g.set_text(9, 9, QStringLiteral("x"));
    EXPECT_EQ(g.text(9, 9), QString());
    EXPECT_FALSE(g.cell_back_color(9, 9).isValid());
}

TEST(TextGrid, ClipReadsTheSelectionWhicheverCornerIsTheCursor)
{
    TextGrid g = numbered_grid(4, 4);
    g.select(2, 2, 1, 1); // far corner above and left of the cursor
    EXPECT_EQ(g.clip(), QStringLiteral("11\t12\r21\t22"));
    EXPECT_EQ(g.sel_top(), 1);
    EXPECT_EQ(g.sel_right(), 2);
}

TEST(TextGrid, ClipAssignmentFillsTheSelectionOnly)
{
    struct Case
    {
        const char *name;
        QString text;
        QStringList row1; // cells (1,1), (1,2) afterwards
        QStringList row2; // cells (2,1), (2,2)
        QString outside; // cell (1,3), right of the selection
    };
    const Case cases[] = {
        {"exact", QStringLiteral("a\tb\rc\td"), {"a", "b"}, {"c", "d"}, "13"},
        {"too wide and too long", QStringLiteral("a\tb\tz\rc\td\rz"), {"a", "b"}, {"c", "d"}, "13"},
        {"short text leaves cells", QStringLiteral("a"), {"a", "12"}, {"21", "22"}, "13"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TextGrid g = numbered_grid(4, 4);
        g.select(1, 1, 2, 2);
        g.set_clip(k.text);
        EXPECT_EQ(QStringList({g.text(1, 1), g.text(1, 2)}), k.row1);
        EXPECT_EQ(QStringList({g.text(2, 1), g.text(2, 2)}), k.row2);
        EXPECT_EQ(g.text(1, 3), k.outside);
        EXPECT_EQ(g.text(3, 1), QStringLiteral("31"));
    }
}

TEST(TextGrid, SortMovesWholeRowsWithColoursAndHeights)
{
    TextGrid g(5, 3);
    const QStringList keys {"b", "a", "c", "a"};
    for (int r = 1; r <= 4; ++r) {
        g.set_text(r, 1, keys[r - 1]);
        g.set_text(r, 2, QString::number(r));
    }
    g.set_title(1, QStringLiteral("Key"));
    g.set_cell_back_color(3, 2, Qt::cyan);
    g.set_row_height(3, 0);
    auto less = [](const QString &a, const QString &b) { return a < b; };

    g.sort_rows(1, less, false);
    EXPECT_EQ(g.title(1), QStringLiteral("Key"));
    QStringList order;
    for (int r = 1; r <= 4; ++r)
        order << g.text(r, 1) + g.text(r, 2);
    EXPECT_EQ(order, QStringList({"a2", "a4", "b1", "c3"})); // equal keys keep their order
    EXPECT_EQ(g.cell_back_color(4, 2), QColor(Qt::cyan));
    EXPECT_EQ(g.row_height(4), 0);

    g.sort_rows(1, less, true);
    order.clear();
    for (int r = 1; r <= 4; ++r)
        order << g.text(r, 1) + g.text(r, 2);
    EXPECT_EQ(order, QStringList({"c3", "b1", "a2", "a4"}));
}

// Many rows in long cycles of moves: each row lands where a stable sort of its key puts it, whole,
// with its height and the record it was filled from.
TEST(TextGrid, SortPlacesEveryRowOfALargeGridAsAStableSortDoes)
{
    constexpr int rows = 300;
    TextGrid g(rows + 1, 3);
    std::vector<std::pair<QString, int>> expected;
    for (int r = 1; r <= rows; ++r) {
        const QString key = QString::number((r * 7919) % 37); // ties, far apart
        g.set_text(r, 1, key);
        g.set_text(r, 2, QString::number(r));
        g.set_row_height(r, r % 5);
        g.set_row_record(r, r);
        expected.emplace_back(key, r);
    }
    for (const bool descending : {false, true}) {
        auto by_key = [&](const auto &a, const auto &b) {
            return descending ? b.first < a.first : a.first < b.first;
        };
        std::stable_sort(expected.begin(), expected.end(), by_key);
        g.sort_rows(
            1, [](const QString &a, const QString &b) { return a < b; }, descending);
        for (int r = 1; r <= rows; ++r) {
            const auto &[key, from] = expected[size_t(r - 1)];
            ASSERT_EQ(g.text(r, 1), key) << r;
            ASSERT_EQ(g.text(r, 2), QString::number(from)) << r;
            ASSERT_EQ(g.row_height(r), from % 5) << r;
            ASSERT_EQ(g.row_record(r), from) << r;
        }
    }
}

TEST(TextGrid, MovingRowTextsShiftsTheRowsBetweenAndLeavesColours)
{
    TextGrid g = numbered_grid(5, 3);
    for (int r = 1; r < g.rows(); ++r)
        g.set_row_record(r, r);
    const auto records = [&g] {
        QList<int> numbers;
        for (int r = 1; r < g.rows(); ++r)
            numbers << g.row_record(r);
        return numbers;
    };
    g.set_cell_back_color(1, 1, Qt::cyan);
    Recorder seen;
    g.set_observer(&seen);
    auto column = [&g](int col) {
        QStringList texts;
        for (int r = 0; r < g.rows(); ++r)
            texts << g.text(r, col);
        return texts;
    };
    g.move_row_texts(3, 1, 1, 2); // up: rows 1 and 2 shift down
    EXPECT_EQ(column(1), QStringList({"01", "31", "11", "21", "41"}));
    EXPECT_EQ(records(), QList<int>({3, 1, 2, 4})); // each record with its row's texts
    EXPECT_EQ(column(0), QStringList({"00", "10", "20", "30", "40"})); // outside the columns
    EXPECT_EQ(g.cell_back_color(1, 1), QColor(Qt::cyan));
    EXPECT_EQ(seen.cells, 1);
    g.move_row_texts(1, 4, 0, 9); // down; columns beyond the grid are left out
    EXPECT_EQ(column(2), QStringList({"02", "12", "22", "42", "32"}));
    EXPECT_EQ(records(), QList<int>({1, 2, 4, 3}));
    g.move_row_texts(2, 7, 0, 2); // a row outside the grid: nothing
    EXPECT_EQ(seen.cells, 2);
    g.set_observer(nullptr);
}

TEST(TextGrid, ClearEmptiesTextAndColoursButKeepsTheShape)
{
    TextGrid g = numbered_grid(3, 3);
    g.set_col_width(2, 99);
    g.set_cursor(2, 1);
    g.set_cell_fore_color(2, 2, Qt::red);
    g.set_row_record(2, 2);
    const quint64 stamp = g.record_stamp();
    g.clear();
    EXPECT_EQ(g.row_record(2), 0); // an emptied row holds no record
    EXPECT_NE(g.record_stamp(), stamp);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(g.text(0, 1), QString());
    EXPECT_FALSE(g.cell_fore_color(2, 2).isValid());
    EXPECT_EQ(g.col_width(2), 99);
    EXPECT_EQ(g.row(), 2);
}

// A text given as a view is written only where it differs, over the cell's own room when it has
// one, and never into a text another holder shares.
TEST(TextGrid, ATextFromAViewChangesTheCellAlone)
{
    TextGrid g(2, 2);
    g.set_text(1, 1, QString::fromLatin1("Dispatch"));
    const QString held = g.text(1, 1);
    const TextGrid copy = g;
    Recorder seen;
    g.set_observer(&seen);

    g.set_text_view(1, 1, u"Dispatch");
    EXPECT_EQ(seen.cells, 0);
    const struct
    {
        const char16_t *text;
        const char *expected;
    } writes[] = {{u"Fire", "Fire"}, {u"Fireground north", "Fireground north"},
        {nullptr, "ground"}, // a part of the cell's own text
        {u"", ""}};
    for (const auto &write : writes) {
        const QStringView text =
            write.text ? QStringView(write.text) : QStringView(g.text(1, 1)).sliced(4, 6);
        g.set_text_view(1, 1, text);
        EXPECT_EQ(g.text(1, 1), QLatin1String(write.expected));
    }
    g.set_text_view(2, 1, u"outside");
    EXPECT_EQ(seen.cells, 4);
    EXPECT_EQ(held, QStringLiteral("Dispatch"));
    EXPECT_EQ(copy.text(1, 1), QStringLiteral("Dispatch"));
}

TEST(TextGrid, TellsItsViewAndHoldsChangesWhileRedrawIsOff)
{
    Recorder seen;
    {
        TextGrid g(3, 3);
        g.set_observer(&seen);
        g.set_text(1, 1, QStringLiteral("x"));
        g.set_visible(false);
        g.set_colors({});
        EXPECT_EQ(seen.cells, 1);
        EXPECT_EQ(seen.layouts, 1); // colours equal to the old ones: nothing to tell

        g.set_redraw(false);
        g.set_text(1, 2, QStringLiteral("y"));
        g.set_rows(5);
        g.reset(4, 4);
        g.set_cursor(1, 1);
        EXPECT_EQ(seen.resets, 0);
        EXPECT_EQ(seen.cells, 1);
        g.set_redraw(true);
        EXPECT_EQ(seen.resets, 1);

        // Nothing written, nothing told.
        g.set_row_texts(1, {}, 0);
        g.set_row_texts(1, {QStringLiteral("z")}, 9);
        EXPECT_EQ(seen.cells, 1);
    }
    EXPECT_EQ(seen.destroyed, 1);
}

TEST(TextGrid, CellColoursReadBackAsSetEachCellAndColourOnItsOwn)
{
    // Colours equal to one another in other forms (cyan as extended RGB) keep their form.
    const QColor colours[] = {QColor(Qt::cyan), QColor::fromHsv(200, 40, 90), QColor(1, 2, 3, 4),
        QColor::fromCmyk(10, 20, 30, 40), QColor(Qt::cyan).toExtendedRgb(), QColor()};
    TextGrid g(4, 4);
    Recorder seen;
    g.set_observer(&seen);
    int k = 0;
    for (const QColor &colour : colours) {
        g.set_cell_back_color(1 + k % 3, 1 + k / 3, colour);
        g.set_cell_fore_color(1 + k / 3, 1 + k % 3, colour);
        ++k;
    }
    const TextGrid copy = g;
    for (const TextGrid *grid : {static_cast<const TextGrid *>(&g), &copy}) {
        k = 0;
        for (const QColor &colour : colours) {
            SCOPED_TRACE(k);
            const QColor back = grid->cell_back_color(1 + k % 3, 1 + k / 3);
            EXPECT_EQ(back, colour);
            EXPECT_EQ(core::streamed_color(back), core::streamed_color(colour));
            EXPECT_EQ(grid->cell_fore_color(1 + k / 3, 1 + k % 3), colour);
            ++k;
        }
    }
    // A cell given only a back colour has no text colour of its own, and the other way round.
    EXPECT_EQ(g.cell_back_color(3, 1), QColor(1, 2, 3, 4));
    EXPECT_FALSE(g.cell_fore_color(3, 1).isValid());
    EXPECT_EQ(g.cell_fore_color(1, 3), QColor(1, 2, 3, 4));
    EXPECT_FALSE(g.cell_back_color(1, 3).isValid());
    EXPECT_FALSE(g.cell_back_color(3, 3).isValid());
    EXPECT_FALSE(g.cell_back_color(9, 1).isValid());

    // A row coloured from column 2 on keeps the colours of its first columns; an equal colour
    // again is no change to tell.
    seen.cells = 0;
    g.set_row_colors(1, 2, Qt::yellow, Qt::black);
    EXPECT_EQ(seen.cells, 1);
    EXPECT_EQ(g.cell_back_color(1, 1), QColor(Qt::cyan));
    EXPECT_EQ(g.cell_fore_color(1, 1), QColor(Qt::cyan));
    for (int c = 2; c < 4; ++c) {
        EXPECT_EQ(g.cell_back_color(1, c), QColor(Qt::yellow)) << c;
        EXPECT_EQ(g.cell_fore_color(1, c), QColor(Qt::black)) << c;
    }
    g.set_row_colors(1, 2, QColor(255, 255, 0), QColor(0, 0, 0));
    g.set_cell_back_color(1, 3, Qt::yellow);
    EXPECT_EQ(seen.cells, 1);
    g.set_cell_back_color(1, 3, Qt::red);
    EXPECT_EQ(seen.cells, 2);
    EXPECT_EQ(g.cell_fore_color(1, 3), QColor(Qt::black));
    g.set_observer(nullptr);

    // Colours that QColor's == takes for one another in the same form keep their values too: a
    // hue of 0 and of 360 degrees, and a colour set over one it equals.
    const QColor hue_0 = QColor::fromHsvF(0, 0.5f, 0.5f);
    const QColor hue_360 = QColor::fromHsvF(1, 0.5f, 0.5f);
    ASSERT_EQ(hue_0, hue_360);
    TextGrid hues(2, 3);
    hues.set_cell_back_color(1, 1, hue_0);
    hues.set_cell_back_color(1, 2, hue_360);
    hues.set_cell_fore_color(1, 1, hue_0);
    hues.set_cell_fore_color(1, 1, hue_360);
    EXPECT_EQ(core::streamed_color(hues.cell_back_color(1, 1)), core::streamed_color(hue_0));
    EXPECT_EQ(core::streamed_color(hues.cell_back_color(1, 2)), core::streamed_color(hue_360));
    EXPECT_EQ(core::streamed_color(hues.cell_fore_color(1, 1)), core::streamed_color(hue_360));

    // Banded rows colour as set_row_colors does row by row, told as one change.
    TextGrid banded(5, 3);
    banded.set_cell_back_color(2, 1, Qt::red);
    TextGrid by_rows = banded;
    banded.set_observer(&seen);
    seen.cells = 0;
    banded.set_banded_colors(1, 1, Qt::white, Qt::blue, Qt::black);
    EXPECT_EQ(seen.cells, 1);
    for (int r = 1; r < 5; ++r)
        by_rows.set_row_colors(r, 1, r % 2 == 0 ? QColor(Qt::blue) : QColor(Qt::white), Qt::black);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(banded.cell_back_color(r, c), by_rows.cell_back_color(r, c)) << r << c;
            EXPECT_EQ(banded.cell_fore_color(r, c), by_rows.cell_fore_color(r, c)) << r << c;
        }
    }
    EXPECT_EQ(banded.cell_back_color(2, 1), QColor(Qt::blue));
    EXPECT_FALSE(banded.cell_back_color(1, 0).isValid());
    banded.set_banded_colors(1, 1, QColor(255, 255, 255), Qt::blue, Qt::black);
    EXPECT_EQ(seen.cells, 1);
}
