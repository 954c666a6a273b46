// The duplicate search's results window through the main window, clicked as a hand clicks: after
// "Done" the main window is the active window again, and its File menu opens on the very next
// click, round after round.
#include "journey_fixture.h"

#include "support/hand_mouse.h"
#include "tools/find_results_window.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>

namespace {

class FindWindowJourney : public Journey
{
protected:
    test::HandMouse mouse;

    // A hand's click on the menu's title in the menu bar.
    void click_menu_title(QMenu *menu)
    {
        QMenuBar *bar = w->menuBar();
        mouse.click(bar, bar->actionGeometry(menu->menuAction()).center());
    }
};

} // namespace

TEST_P(FindWindowJourney, FileMenuTakesTheFirstClickAfterDone)
{
    start_program();
    open_fire_system();
    auto *file = w->menuBar()->findChild<QMenu *>(QStringLiteral("mnu_file"));
    ASSERT_NE(file, nullptr);
    for (const char *search : {"mnu_options2(0)", "mnu_options2(1)", "mnu_options3(0)"}) {
        SCOPED_TRACE(search);
        // The search of the current system asks for a system chosen; each end shows the view
        // afresh.
        click_node(model::system_key(1));
        menu(search);
        const QPointer<tools::FindResultsWindow> results =
            w->findChild<tools::FindResultsWindow *>();
        ASSERT_FALSE(results.isNull());
        QSignalSpy finished(results.data(), &tools::FindResultsWindow::search_finished);
        ASSERT_TRUE(finished.wait(test::patience_ms));
        auto *done = results->findChild<QPushButton *>(QStringLiteral("Command4"));
        ASSERT_NE(done, nullptr);
        mouse.click(done, done->rect().center());
        ASSERT_TRUE(results.isNull() || !results->isVisible());

        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get(), test::patience_ms));
        click_menu_title(file);
        EXPECT_TRUE(file->isVisible());
        EXPECT_EQ(QApplication::activePopupWidget(), file);
        file->close();
    }

    save_close_reopen();
    EXPECT_EQ(field(model::system_key(1), 2), "County Fire");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FindWindowJourney, ::testing::Values(QSize(1024, 768)));
