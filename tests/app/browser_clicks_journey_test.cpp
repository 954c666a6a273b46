// Clicks on the browser as a hand makes them, through the main window: the button held while the
// program runs what the press set going, let go a few pixels lower or higher, or taken by a
// message box that came up meanwhile. Each click shows the node the button went down on, after a
// file came in, after branches were opened by their arrows and after a cell was left.
#include "journey_fixture.h"

#include "core/dialogs.h"
#include "support/hand_mouse.h"
#include "ui/qt_dialogs.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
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

    save_close_reopen();
    EXPECT_EQ(field(model::system_key(1), 2), "County Fire 2");
    const QString kept = records().join(QLatin1Char('\n'));
    EXPECT_TRUE(kept.contains(QLatin1String("155.5000"))) << kept.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BrowserClicks, ::testing::Values(QSize(1024, 768), QSize(1280, 800)));
