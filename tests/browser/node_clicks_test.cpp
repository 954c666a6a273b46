// Clicks on the browser's nodes as a hand makes them: the button held while the program runs, let
// go a few pixels away or after the nodes were built again. The node the button went down on is
// the one clicked and the one the tree shows chosen.
#include "browser_fixture.h"

#include "browser/browser_menus.h"
#include "browser/browser_view.h"
#include "support/hand_mouse.h"
#include "support/waits.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <string>

namespace {

class NodeClicks : public test::BrowserTest
{
protected:
    QWidget window;
    browser::BrowserView *view = new browser::BrowserView(&window);
    QMenu popup;
    test::HandMouse mouse;

    void SetUp() override
    {
        load(test::three_systems());
        view->resize(300, 500);
        browser::attach_view(browser, *view, &popup);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, test::patience_ms));
        browser.create_browser_tree();
        browser.expand_or_collapse_all(0);
        mouse.click(view->viewport(), on_row("SYS-001"));
    }
    QModelIndex node(const char *key) const { return view->index_for(QString::fromLatin1(key)); }
    QPoint on_row(const char *key, int edge = 0) const
    {
        return test::row_point(*view, node(key), edge);
    }
    std::string chosen() const
    {
        return browser::BrowserView::key_of(view->currentIndex()).toStdString();
    }
};

} // namespace

TEST_F(NodeClicks, TheNodePressedIsClickedWhereverAndWhenTheButtonGoesUp)
{
    struct Case
    {
        const char *what;
        int edge; // a press near an edge of the row, where a drift changes rows
        QPoint drift;
        std::function<void(browser::Browser &)> meanwhile;
    };
    const Case cases[] = {
        {"let go on the row below", 1, {0, 3}, {}},
        {"let go on the row above", -1, {0, -3}, {}},
        {"let go outside the tree", 0, {-400, 0}, {}},
        {"the nodes built again before the release", 0, {},
            [](browser::Browser &b) { b.create_browser_tree(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        mouse.click(view->viewport(), on_row("SYS-001"));
        QSignalSpy clicks(view, &browser::BrowserView::node_clicked);
        const QPoint at = on_row("SIT-002-002", c.edge);
        ASSERT_EQ(view->indexAt(at), node("SIT-002-002"));
        mouse.move(view->viewport(), at);
        mouse.press(view->viewport(), at);
        if (c.meanwhile)
            c.meanwhile(browser);
        if (!c.drift.isNull())
            mouse.move(view->viewport(), at + c.drift);
        mouse.release(view->viewport(), at + c.drift);
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_EQ(browser.session().selection().kind, browser::SelectionKind::Site);
        EXPECT_EQ(browser.session().current_system_index(), 2);
        EXPECT_EQ(browser.session().current_site_index(), 2);
        EXPECT_EQ(chosen(), "SIT-002-002");
    }
}

// The branch arrow opens and closes a node and chooses none, wherever the button goes up; a double
// click on a node clicks it once and opens or closes it.
TEST_F(NodeClicks, TheArrowChoosesNothingAndADoubleClickTogglesTheNode)
{
    QSignalSpy clicks(view, &browser::BrowserView::node_clicked);
    const QPoint at(test::branch_arrow(*view, node("SYS-003")).x(), on_row("SYS-003", -1).y());
    mouse.press(view->viewport(), at);
    mouse.move(view->viewport(), at + QPoint(0, -3));
    mouse.release(view->viewport(), at + QPoint(0, -3));
    EXPECT_FALSE(view->isExpanded(node("SYS-003")));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(chosen(), "SYS-001");
    EXPECT_EQ(browser.session().current_system_index(), 1);

    mouse.double_click(view->viewport(), on_row("SYS-002"));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(browser.session().current_system_index(), 2);
    EXPECT_EQ(chosen(), "SYS-002");
    EXPECT_FALSE(view->isExpanded(node("SYS-002")));
    mouse.double_click(view->viewport(), on_row("SYS-002"));
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(view->isExpanded(node("SYS-002")));
}
