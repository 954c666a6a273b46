/*
 * Takes one frequency search window through its life: opened by a menu command, filled from the
 * current grid by the popup's "Search RR", and gone once the main window has closed.
 */
#include "app_fixture.h"
#include "editors/group_editor.h"
#include "rr/search/frequency_search_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>

TEST_F(AppTest, FrequencySearchOpensFromToolsAndFromTheGridPopup)
{
    auto w = restart();
    ASSERT_TRUE(item(*w, QStringLiteral("mnu_tools1(5)"))->isEnabled());
    EXPECT_TRUE(w->run_command(QStringLiteral("mnu_tools1(5)")));
    auto *window =
        w->findChild<rr::search::FrequencySearchWindow *>(QStringLiteral("frm_rr_search"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    // Without a stored account the window points to the import window.
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral(
        "Please open Radioreference Import window and enter your username and password.")));

    // "Search RR" hands the frequency of the current row over.
    core::save_rr_setting(QStringLiteral("user"), QStringLiteral("tester"));
    core::TextGrid grid(3, 4);
    grid.set_text(2, 1, QStringLiteral("154.7912"));
    grid.set_cursor(2, 1);
    w->grid_context().current_grid = &grid;
    QAction *search_rr = nullptr;
    for (QAction *action : w->group_editor_window()->grid_popup()->actions()) {
        if (action->text() == QLatin1String("Search RR"))
            search_rr = action;
    }
    ASSERT_NE(search_rr, nullptr);
    ASSERT_TRUE(search_rr->isEnabled());
    search_rr->trigger();
    // Still one window: the action reuses the one opened above, so its text box takes the 154.7912
    // of row 2.
    EXPECT_EQ(w->findChildren<rr::search::FrequencySearchWindow *>().size(), 1);
    EXPECT_EQ(window->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), "154.7912");
    EXPECT_NE(w->frequency_search(), nullptr);
    // The local grid is destroyed before w, which is declared earlier, so the pointer is cleared
    // to keep w from outliving what it points to.
    w->grid_context().current_grid = nullptr;

    // Closing the main window closes the search window.
    w->close();
    // No event loop runs here, so deletions put off with deleteLater are carried out by hand
    // before the children are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->findChildren<rr::search::FrequencySearchWindow *>().isEmpty());
}
