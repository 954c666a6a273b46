// The find commands of the Edit and Options menus: what each does before it opens its window and
// after the window has closed.
#include "app_fixture.h"
#include "browser/browser.h"
#include "editors/group_editor.h"
#include "model/table_rebuild.h"
#include "support/waits.h"
#include "tools/find_replace_dialog.h"
#include "tools/find_results_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {

// Shares one small data set between the tests, and finds the results window by its visibility,
// since a closed one may still exist as a child.
class FindMenu : public AppTest
{
protected:
    // System 1 (conventional) with 154.4300 in rows 1 and 2 of group 0 and a locked-out row 3;
    // system 2 (conventional) with 154.43 again.
    static void add_systems(app::MainWindow &w)
    {
        // The keys carry the position: FRQ-001-00-0002 is system 1, group 0, row 2. Tests that
        // delete or look for a record rely on these numbers.
        model::DataTree &t = w.workspace().tv_data;
        t.add_top(QStringLiteral("SYS-001"), QStringLiteral("SIN,Conventional,County,5,0,1"));
        t.add_child(QStringLiteral("SYS-001"), QStringLiteral("GRP-001-00"),
            QStringLiteral("GIN,Fire,Fire,.,0"));
        t.add_child(QStringLiteral("GRP-001-00"), QStringLiteral("FRQ-001-00-0001"),
            QStringLiteral("FRQ,154.4300,Dispatch,Off,FM"));
        t.add_child(QStringLiteral("GRP-001-00"), QStringLiteral("FRQ-001-00-0002"),
            QStringLiteral("FRQ,154.4300,Repeat,Off,FM"));
        t.add_child(QStringLiteral("GRP-001-00"), QStringLiteral("FRQ-001-00-0003"),
            QStringLiteral("FRQ,155.0000,Tac,On,FM"));
        t.add_top(QStringLiteral("SYS-002"), QStringLiteral("SIN,Conventional,City,6,0,1"));
        t.add_child(QStringLiteral("SYS-002"), QStringLiteral("GRP-002-00"),
            QStringLiteral("GIN,Ops,Ops,.,0"));
        // Written without the trailing zeros on purpose of the comparison: the duplicate search
        // has to match 154.43 with 154.4300, so it cannot go by the text alone.
        t.add_child(QStringLiteral("GRP-002-00"), QStringLiteral("FRQ-002-00-0001"),
            QStringLiteral("FRQ,154.43,Ops,Off,FM"));
        // The records went straight into the data tree, so the tables and the browser are brought
        // up to date from it before a command runs.
        w.rebuild_tables();
        w.create_browser_tree(QString());
        // With the change marks cleared, a system found changed later was changed by the command
        // under test and not by this setup.
        w.workspace().clear_all_changes();
    }
    static tools::FindResultsWindow *results(app::MainWindow &w)
    {
        // Windows that are closed but not yet deleted are passed over. Null means that no results
        // window is on screen, which some tests expect.
        for (auto *window : w.findChildren<tools::FindResultsWindow *>()) {
            if (window->isVisible())
                return window;
        }
        return nullptr;
    }
    static QTreeWidget *list(tools::FindResultsWindow *window)
    {
        return window->findChild<QTreeWidget *>(QStringLiteral("ListView1"));
    }
};

TEST_F(FindMenu, DuplicatesInAllSystemsDeleteAndTheGroupPageShowsTheGap)
{
    auto w = restart();
    add_systems(*w);
    item(*w, QStringLiteral("mnu_options3(1)"))->trigger();
    tools::FindResultsWindow *window = results(*w);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Find: 12"));
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    // The item only opens the window; the search ends later, in the event loop that wait runs. The
    // list may be counted only after that signal.
    QSignalSpy finished(window, &tools::FindResultsWindow::search_finished);
    ASSERT_TRUE(finished.wait(test::patience_ms));
    // The three rows are the two 154.4300 records of system 1 and the 154.43 of system 2. 155.0000
    // occurs once and is not listed.
    ASSERT_EQ(list(window)->topLevelItemCount(), 3);
    // Item 1 is the second row, which the checks below show to be FRQ-001-00-0002.
    list(window)->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // The answer has to be queued before the click, because the question about deleting is asked
    // and answered while click() is still running.
    dialogs.answers = {core::Answer::Yes};
    window->findChild<QPushButton *>(QStringLiteral("command3"))->click();
    EXPECT_FALSE(w->workspace().tv_data.contains(QStringLiteral("FRQ-001-00-0002")));
    EXPECT_TRUE(w->workspace().system_changed(1));
    // System 2 holds a copy of the same frequency, but its record was not ticked, so it must not
    // be marked as changed.
    EXPECT_FALSE(w->workspace().system_changed(2));
    window->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
    // Lets events posted by the closing window run before the main window is looked at.
    QApplication::processEvents();

    // System 1 is shown in the group editor, its row 2 empty.
    EXPECT_EQ(w->editing().current_system_index, 1);
    EXPECT_TRUE(w->group_editor_frame()->isVisible());
    core::TextGrid *grid = w->group_editor_window()->channel_grid(0);
    const int col = grid->column_of(QStringLiteral("Frequency"));
    EXPECT_EQ(grid->text(1, col), QStringLiteral("154.4300"));
    // Deleting a record leaves its row blank and does not move the later ones up: 155.0000 stays
    // in row 3, as its key says.
    EXPECT_EQ(grid->text(2, col), QString());
    EXPECT_EQ(grid->text(3, col), QStringLiteral("155.0000"));
}

TEST_F(FindMenu, TheCurrentSystemSearchNeedsASystemAndTheSubtoneItemsOpenNothing)
{
    auto w = restart();
    add_systems(*w);
    // Systems count from 1, so index 0 stands for no system chosen. The search then gives a
    // message and opens no window.
    w->editing().current_system_index = 0;
    item(*w, QStringLiteral("mnu_options2(0)"))->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList {"Please click on a system first."});
    EXPECT_FALSE(results(*w));
    for (const char *name : {"mnu_options2(3)", "mnu_options2(4)", "mnu_options3(4)"}) {
        item(*w, QLatin1String(name))->trigger();
        EXPECT_FALSE(results(*w)) << name;
    }
    // The user clicks the system: the editors hold its records when the search commits them.
    w->browser().node_click(QStringLiteral("SYS-002"));
    item(*w, QStringLiteral("mnu_options2(0)"))->trigger();
    tools::FindResultsWindow *window = results(*w);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Find: 10"));
    EXPECT_EQ(w->workspace().scratch_tree.count(), 1) << "the records of system 2";
    // The next search replaces the open window.
    item(*w, QStringLiteral("mnu_options2(2)"))->trigger();
    // The replaced window lives on as a child until its deferred delete is delivered. Without this
    // step the count below could find two windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(results(*w)->windowTitle(), QStringLiteral("Find: 13"));
    EXPECT_EQ(w->findChildren<tools::FindResultsWindow *>().size(), 1);
}

TEST_F(FindMenu, TheReviewIsModelessAndFindAndReplaceOpenOneDialog)
{
    auto w = restart();
    // No system has been added here, so the review window opens without any records from this
    // test.
    item(*w, QStringLiteral("mnu_options1(7)"))->trigger();
    tools::FindResultsWindow *review = results(*w);
    ASSERT_TRUE(review);
    EXPECT_EQ(review->windowModality(), Qt::NonModal);
    EXPECT_EQ(review->find_mode(), 8);

    w->show_editor(core::EditorWindow::Group);
    item(*w, QStringLiteral("mnu_edit(19)"))->trigger();
    item(*w, QStringLiteral("mnu_edit(20)"))->trigger();
    const auto dialogs_open = w->findChildren<tools::FindReplaceDialog *>();
    // Both items must lead to the same dialog. Deferred deletes are not forced here, so a first
    // dialog merely waiting for deletion would be counted too.
    ASSERT_EQ(dialogs_open.size(), 1);
    EXPECT_TRUE(dialogs_open.front()->isVisible());
    EXPECT_EQ(dialogs_open.front()->windowModality(), Qt::NonModal);
}

} // namespace

namespace {

// "All Banks" in the real window: the group editor turns to the page with the match, and the
// status bar says how many cells were marked.
TEST_F(FindMenu, FindInAllBanksTurnsToTheMatchAndCountsIt)
{
    auto w = restart();
    add_systems(*w);
    model::DataTree &t = w->workspace().tv_data;
    // A second group in system 1 gives the editor a second page. Its 460.5000 is the only
    // frequency in the data that contains 460.
    t.add_child(QStringLiteral("SYS-001"), QStringLiteral("GRP-001-01"),
        QStringLiteral("GIN,type,Air,None,0,,,0,1"));
    t.add_child(QStringLiteral("GRP-001-01"), QStringLiteral("FRQ-001-01-0001"),
        QStringLiteral("FRQ:1,460.5000,Air 1"));
    // Builds the browser again so that it knows the group added after add_systems.
    w->create_browser_tree(QString());
    w->browser().node_click(QStringLiteral("GRP-001-00"));
    // The search starts from the grid of group 0, which holds only 154 and 155 MHz channels. A
    // match therefore has to come from another page.
    w->grid_context().current_grid = w->group_editor_window()->channel_grid(0);
    item(*w, QStringLiteral("mnu_edit(19)"))->trigger();
    auto *dialog = w->findChild<tools::FindReplaceDialog *>();
    ASSERT_NE(dialog, nullptr);
    // Part of a frequency is enough: 460 is expected to match 460.5000.
    dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("460"));
    dialog->findChild<QRadioButton *>(QStringLiteral("Option3D1(1)"))->setChecked(true);
    dialog->find_in_column();
    // The page number follows the group number, so the match in GRP-001-01 turns the editor from
    // page 0 to page 1.
    EXPECT_EQ(w->group_editor_window()->shown_page(), 1);
    const auto *status = w->findChild<QLabel *>(QStringLiteral("StatusBar1_panel1"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("1 cell marked."));
}

} // namespace
