// Clicks on the browser as a hand makes them, through the main window: the button held while the
// program runs what the press set going, let go a few pixels lower or higher, or taken by a
// message box that came up meanwhile. Each click shows the node the button went down on, after a
// file came in, after branches were opened by their arrows and after a cell was left.
#include "journey_fixture.h"

#include "core/dialogs.h"
#include "support/hand_mouse.h"
#include "ui/qt_dialogs.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <string>

namespace {

class BrowserClicks : public Journey
{
protected:
    test::HandMouse mouse;

    QWidget *viewport() const { return tree()->viewport(); }
    QPoint on_row(const QString &key, int edge = 0) const
    {
        return test::row_point(*tree(), tree()->index_for(key), edge);
    }
    // A click near an edge of the node's row, let go `drift` pixels lower (or higher).
    void hand_click(const QString &key, int edge, int drift)
    {
        const QPoint at = on_row(key, edge);
        ASSERT_EQ(tree()->indexAt(at), tree()->index_for(key)) << key.toStdString();
        mouse.click(viewport(), at, QPoint(0, drift));
    }
    void open_by_arrow(const QString &key)
    {
        mouse.click(viewport(), test::branch_arrow(*tree(), tree()->index_for(key)));
        ASSERT_TRUE(tree()->isExpanded(tree()->index_for(key))) << key.toStdString();
    }
    std::string chosen() const
    {
        return browser::BrowserView::key_of(tree()->currentIndex()).toStdString();
    }
    void expect_group_shown(int page)
    {
        EXPECT_TRUE(w->group_editor_frame()->isVisible());
        EXPECT_EQ(groups()->shown_page(), page);
        EXPECT_EQ(chosen(), model::group_key(1, page).toStdString());
    }
    grid::GridView *channels(int page) { return groups()->view_of(groups()->channel_grid(page)); }
};

} // namespace

TEST_P(BrowserClicks, EachClickShowsTheNodeTheButtonWentDownOn)
{
    start_program();
    open_fire_system();
    // The first click after the file came in and its node was opened by its arrow, on the node
    // itself, let go on the row below it.
    open_by_arrow(model::system_key(1));
    hand_click(model::system_key(1), 1, 3);
    EXPECT_TRUE(w->system_editor_frame()->isVisible());
    EXPECT_EQ(w->editing().loaded_system_index, 1);
    EXPECT_EQ(chosen(), "SYS-001");

    // The system's name typed, its box keeping the focus; "Groups:" opened by its arrow, the
    // groups stand Dispatch, Spare, Tactical: a click on Dispatch let go on Spare.
    type_into(system_editor(), QStringLiteral("txt_sysname"), QStringLiteral("County Fire 2"));
    open_by_arrow(QStringLiteral("GRPLVL-001"));
    hand_click(model::group_key(1, 0), 1, 3);
    expect_group_shown(0);

    // A frequency typed, its cell's editor open: a click on Tactical let go on Spare.
    click_cell(channels(0), 3, "Frequency");
    type(QStringLiteral("155.5"));
    hand_click(model::group_key(1, 1), -1, -3);
    expect_group_shown(1);

    // A pasted frequency that is no number, told in the program's own message box as the cell is
    // left: the box comes up while the button is held, and the release goes to it.
    click_cell(channels(1), 2, "Frequency");
    type(QStringLiteral("1"));
    auto *cell_editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(cell_editor, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("1e308"));
    cell_editor->selectAll();
    cell_editor->paste();
    core::set_dialogs(&ui::qt_dialogs());
    const QPoint at = on_row(model::group_key(1, 0));
    QString told;
    test::when_modal<QMessageBox>([&](QMessageBox *box) {
        told = box->text();
        mouse.release(viewport(), at);
        box->accept();
    });
    mouse.move(viewport(), at);
    mouse.press(viewport(), at);
    core::set_dialogs(&dialogs);
    EXPECT_TRUE(told.startsWith(QLatin1String("Row 2: The frequency \"1e308\"")))
        << told.toStdString();
    expect_group_shown(0);

    // The text that is no frequency stays in its cell, marked; the save's commit writes no record
    // of it and names it, and the open after it has nothing more to say of it.
    dialogs.clear();
    save_close_open();
    const QString told_at_save = dialogs.messages().join(QLatin1Char('\n'));
    EXPECT_TRUE(told_at_save.contains(
        QLatin1String("The frequency \"1e308\" is no frequency a record keeps: row 2 of group 1")))
        << told_at_save.toStdString();
    EXPECT_FALSE(told_at_save.contains(QLatin1String("holds nothing a record keeps")))
        << told_at_save.toStdString();
    EXPECT_EQ(field(model::system_key(1), 2), "County Fire 2");
    const QString kept = records().join(QLatin1Char('\n'));
    EXPECT_TRUE(kept.contains(QLatin1String("155.5000"))) << kept.toStdString();
    EXPECT_FALSE(kept.contains(QLatin1String("1e308"))) << kept.toStdString();
}

// A press on the node already chosen, let go on the next row: the highlight stays on the node the
// editors show, for a system and for a group.
TEST_P(BrowserClicks, HighlightStaysOnTheNodeTheEditorsShow)
{
    start_program();
    open_fire_system();
    open_by_arrow(model::system_key(1));
    hand_click(model::system_key(1), 0, 0);
    const auto highlighted = [this] {
        std::string keys;
        for (const QModelIndex &index : tree()->selectionModel()->selectedIndexes())
            keys += browser::BrowserView::key_of(index).toStdString() + ' ';
        return keys;
    };
    EXPECT_EQ(highlighted(), "SYS-001 ");
    hand_click(model::system_key(1), 1, 3);
    EXPECT_TRUE(w->system_editor_frame()->isVisible());
    EXPECT_EQ(chosen(), "SYS-001");
    EXPECT_EQ(highlighted(), "SYS-001 ");

    open_by_arrow(QStringLiteral("GRPLVL-001"));
    hand_click(model::group_key(1, 1), 0, 0);
    hand_click(model::group_key(1, 1), -1, -3);
    expect_group_shown(1);
    EXPECT_EQ(highlighted(), "GRP-001-01 ");
    type_into(groups(), QStringLiteral("grp_text(1)"), QStringLiteral("Tac"));

    save_close_reopen();
    EXPECT_EQ(field(model::group_key(1, 1), 2), "Tac");
}

// A double-click on a node of another system, as a hand makes it: the browser keeps its nodes
// while the editors fill (no rebuild), and the double-click opens or closes a branch as it does
// within the loaded system.
TEST_P(BrowserClicks, DoubleClickOnAnotherSystemLeavesTheBrowserAlone)
{
    start_program();
    open_fire_system();
    const QString metro = env.path(QStringLiteral("metro.rsf"));
    ASSERT_TRUE(QFile::copy(test::fixture(QStringLiteral("metro.rsf")), metro));
    dialogs.file_names.push_back(metro);
    menu("mnu_system(0)");
    open_by_arrow(model::system_key(1));
    hand_click(model::system_key(1), 0, 0);
    ASSERT_EQ(w->editing().loaded_system_index, 1);

    QSignalSpy rebuilt(tree()->model(), &QAbstractItemModel::modelReset);
    const QModelIndex metro_node = tree()->index_for(model::system_key(2));
    ASSERT_FALSE(tree()->isExpanded(metro_node));
    mouse.double_click(viewport(), on_row(model::system_key(2)));
    EXPECT_EQ(rebuilt.count(), 0);
    EXPECT_EQ(w->editing().loaded_system_index, 2);
    EXPECT_TRUE(w->system_editor_frame()->isVisible());
    EXPECT_TRUE(tree()->isExpanded(tree()->index_for(model::system_key(2))));

    // A group of the first system again, from the second.
    open_by_arrow(QStringLiteral("GRPLVL-001"));
    rebuilt.clear();
    mouse.double_click(viewport(), on_row(model::group_key(1, 2)));
    EXPECT_EQ(rebuilt.count(), 0);
    EXPECT_EQ(w->editing().loaded_system_index, 1);
    expect_group_shown(2);
    EXPECT_EQ(tree()->index_for(model::group_key(1, 2)).data().toString(), "Spare");
    EXPECT_EQ(tree()->index_for(model::group_key(2, 1)).data().toString(), "Fire");

    save_close_reopen();
    EXPECT_EQ(field(model::group_key(1, 2), 2), "Spare");
    EXPECT_EQ(field(model::group_key(2, 1), 2), "Fire");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BrowserClicks, ::testing::Values(QSize(1024, 768), QSize(1280, 800)));
