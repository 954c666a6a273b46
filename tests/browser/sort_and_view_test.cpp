// The sort menu and its persistence, the highlighting, and the view and pane over the browser.
#include "browser_fixture.h"

#include "browser/browser_menus.h"
#include "model/node_ops.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using test::BrowserTest;

namespace {

// The load order, the name order and the quick-key order all differ, so a step that left the wrong
// order standing would show. The mixed case matters too: a case-sensitive sort would put Bravo and
// Charlie before alpha. Only SYS-003 ends in 1, which its label shows as /L, and a quick key of
// "." gives no [Q] part.
const test::Lines unsorted = {
    {"SYS-001", "SIN,Motorola,delta,.,0,0"},
    {"SYS-002", "SIN,Conventional,Bravo,.,0,0"},
    {"SYS-003", "SIN,Conventional,alpha,9,0,1"},
    {"SYS-004", "SIN,LTR,Charlie,2,0,0"},
};

} // namespace

TEST_F(BrowserTest, SortItemsOrderTheSystems)
{
    load(unsorted);
    struct Step
    {
        int item;
        bool rebuild_after; // a rebuild by any other command follows
        std::vector<const char *> texts;
    };
    // The steps run on one browser, so each starts from the order the one before it left. Item 0
    // alone changes nothing on screen: the name order of the first step stays until the rebuild
    // brings back the load order. Item 3 puts quick key 2 before 9 and then the systems without a
    // key, delta before Bravo as loaded, although Bravo stood first just before. Its rebuild drops
    // that order again.
    const Step steps[] = {
        {1, false, {"alpha [Q9] /L", "Bravo", "Charlie [Q2]", "delta"}},
        {0, false, {"alpha [Q9] /L", "Bravo", "Charlie [Q2]", "delta"}},
        {0, true, {"delta", "Bravo", "alpha [Q9] /L", "Charlie [Q2]"}},
        {2, false, {"[C] alpha [Q9] /L", "[C] Bravo", "[L] Charlie [Q2]", "[M] delta"}},
        {2, true, {"[C] alpha [Q9] /L", "[C] Bravo", "[L] Charlie [Q2]", "[M] delta"}},
        {1, false, {"alpha [Q9] /L", "Bravo", "Charlie [Q2]", "delta"}},
        {3, false, {"Charlie [Q2]", "alpha [Q9] /L", "delta", "Bravo"}},
        {3, true, {"delta", "Bravo", "alpha [Q9] /L", "Charlie [Q2]"}},
    };
    for (const Step &step : steps) {
        // Several steps share an item, so a failure trace shows the item but not whether a rebuild
        // followed.
        SCOPED_TRACE(step.item);
        browser.sort_click(step.item);
        if (step.rebuild_after)
            browser.create_browser_tree();
        QStringList expected;
        for (const char *text : step.texts)
            expected.append(QString::fromLatin1(text));
        EXPECT_EQ(test::system_texts(browser.nodes()), expected);
        // Exactly one item is checked at a time. The check outlives the order: after the rebuild
        // of item 3 the systems are back in load order, yet item 3 is still the checked one.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(browser.sort_checked(i), i == step.item);
    }
    // Neither sorting nor rebuilding may reach the editor windows, so the log that records their
    // calls stays empty through all the steps.
    EXPECT_TRUE(windows.log.isEmpty());
}

TEST_F(BrowserTest, RestoredSortChecksDecideTheOrder)
{
    load(unsorted);
    struct Case
    {
        std::array<bool, 4> checks;
        bool sorted;
        const char *first;
    };
    // The first label is enough to tell the outcomes apart: delta is first only in load order,
    // alpha only when sorted, and the [C] prefix appears only with the type sort.
    const Case cases[] = {
        {{false, false, false, false}, false, "delta"},
        {{false, true, false, false}, true, "alpha [Q9] /L"},
        {{false, false, true, false}, true, "[C] alpha [Q9] /L"},
        // The quick-key order lasts only until the next rebuild.
        {{false, false, false, true}, false, "delta"},
    };
    for (const Case &c : cases) {
        browser.set_sort_checks(c.checks);
        // Read before the rebuild, because setting the checks must itself decide whether the root
        // is sorted. The quick-key check leaves it unsorted.
        EXPECT_EQ(browser.root_sorted(), c.sorted);
        browser.create_browser_tree();
        EXPECT_EQ(test::system_texts(browser.nodes()).first(), QString::fromLatin1(c.first));
    }
}

TEST_F(BrowserTest, SortSitesByNameOrdersEverySitesLevel)
{
    // With nothing loaded the command must cope with an empty tree and add no nodes to it.
    browser.sort_sites_by_name();
    EXPECT_TRUE(browser.nodes().empty());
    load(test::three_systems());
    browser.create_browser_tree();
    model::DataTree &nodes = browser.nodes();
    // Sorting is switched off on this level before the rename, so the order read below has to come
    // from the command itself. The renamed first site must end up behind East and South.
    nodes.set_sorted(nodes.node(QStringLiteral("SITELVL-002")), false);
    nodes.set_text(nodes.node(QStringLiteral("SIT-002-001")), QStringLiteral("Zulu"));
    browser.sort_sites_by_name();
    QStringList sites;
    for (const model::DataNode *site : nodes.node(QStringLiteral("SITELVL-002"))->children())
        sites.append(site->text());
    EXPECT_EQ(sites, (QStringList {"East", "South", "Zulu"}));
}

TEST_F(BrowserTest, HighlightColoursSystemsUntilTheNextClickOrRebuild)
{
    load(test::three_systems());
    // The last field is set to 1, which locks the system out, and this is done before the build so
    // that the browser nodes start from it.
    ws.tv_data.set_text(
        ws.tv_data.node(QStringLiteral("SYS-003")), QStringLiteral("SIN,P25 Standard,State,.,0,1"));
    browser.create_browser_tree();
    // A system has to be current for the highlight to have something to commit. The calls made by
    // the click itself are then taken out of the log.
    browser.node_click(QStringLiteral("SYS-002"));
    windows.take();
    // Looks through every node and not just the systems, so a site or group coloured by mistake
    // would also appear in the list.
    const auto green = [this] {
        QStringList keys;
        for (const model::DataNode *node : browser.nodes().nodes()) {
            if (node->back_color() == QColor(0, 255, 0))
                keys.append(node->key());
        }
        return keys;
    };

    // No system is marked as changed yet, so nothing turns green, but the command still commits
    // system 2, refreshes the group window and drops the selection.
    browser.highlight(QStringLiteral("Changed Systems"));
    EXPECT_EQ(windows.take(), QStringLiteral("sys.commit 2; grp.groups 2; grp.rows 2"));
    EXPECT_TRUE(green().isEmpty());
    EXPECT_EQ(browser.nodes().selected(), nullptr);

    ws.mark_changed(1);
    browser.highlight(QStringLiteral("Changed Systems"));
    // The second highlight adds to the first: SYS-001 is green as changed and SYS-003 as locked
    // out.
    browser.highlight(QStringLiteral("LockOut Systems"));
    EXPECT_EQ(green(), (QStringList {"SYS-001", "SYS-003"}));

    // A click on any kind of node ends the colouring, here a group of a system that is itself
    // green.
    browser.node_click(QStringLiteral("GRP-001-00"));
    EXPECT_TRUE(green().isEmpty());
    browser.highlight(QStringLiteral("LockOut Systems"));
    browser.create_browser_tree();
    EXPECT_TRUE(green().isEmpty());
}

TEST_F(BrowserTest, ViewFollowsTheNodesAndReportsClicks)
{
    load(test::three_systems());
    QWidget holder;
    auto *view = new browser::BrowserView(&holder);
    view->resize(300, 500);
    QMenu popup_menu;
    browser::attach_view(browser, *view, &popup_menu);
    holder.show();
    browser.create_browser_tree();
    QAbstractItemModel *shown = view->model();
    EXPECT_EQ(view->objectName(), QStringLiteral("TreeView2"));
    ASSERT_EQ(shown->rowCount(), 3);
    // Row 1 is the second system; its first child is the sites level, whose third row is South.
    const QModelIndex county = shown->index(1, 0);
    EXPECT_EQ(county.data().toString(), QStringLiteral("County"));
    EXPECT_EQ(
        shown->index(2, 0, shown->index(0, 0, county)).data().toString(), QStringLiteral("South"));
    EXPECT_FALSE(county.data(Qt::DecorationRole).value<QIcon>().isNull());

    // The "E" button expands every node, and a rebuild keeps them expanded.
    browser.expand_or_collapse_all(0);
    browser.create_browser_tree();
    EXPECT_TRUE(view->isExpanded(view->index_for(QStringLiteral("SITELVL-002"))));
    // Expansion also runs the other way: collapsing a row in the view is written back to the
    // browser's node.
    view->setExpanded(view->index_for(QStringLiteral("SYS-001")), false);
    EXPECT_FALSE(browser.nodes().node(QStringLiteral("SYS-001"))->expanded());

    const QModelIndex site = view->index_for(QStringLiteral("SIT-002-002"));
    // The click goes to a pixel, so the site's row must be laid out, which needs its parents
    // expanded as they were above. An item under a collapsed parent has no visual rectangle.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(site).center());
    EXPECT_EQ(browser.session().selection().kind, browser::SelectionKind::Site);
    EXPECT_EQ(browser.session().current_site_index(), 2);
    EXPECT_EQ(view->currentIndex(), site);

    // A right click asks for the pop-up and selects nothing.
    QSignalSpy popup(view, &browser::BrowserView::popup_requested);
    const QPoint other = view->visualRect(view->index_for(QStringLiteral("SYS-003"))).center();
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, other);
    EXPECT_EQ(popup.count(), 1);
    EXPECT_EQ(view->currentIndex(), site);
    // The right click landed on SYS-003, yet system 2 is still the current one.
    EXPECT_EQ(browser.session().current_system_index(), 2);

    // A highlight colours the row; the selection goes.
    ws.mark_changed(3);
    browser.highlight(QStringLiteral("Changed Systems"));
    EXPECT_EQ(view->index_for(QStringLiteral("SYS-003")).data(Qt::BackgroundRole).value<QBrush>(),
        QBrush(QColor(0, 255, 0)));
    EXPECT_FALSE(view->currentIndex().isValid());
}

TEST_F(BrowserTest, MenusCarryTheCommands)
{
    load(test::three_systems());
    QWidget pane;
    auto *popup = new QMenu(QStringLiteral("popup_tree"), &pane);
    popup->setObjectName(QStringLiteral("mnu_pop_tree"));
    // The menus fill a pop-up that already exists, and its object name and title must come through
    // unchanged.
    browser::BrowserMenus menus(browser, popup, &pane);
    auto *view = new browser::BrowserView(&pane);
    browser::attach_view(browser, *view, popup);
    browser.create_browser_tree();
    EXPECT_EQ(popup->objectName(), QStringLiteral("mnu_pop_tree"));
    EXPECT_EQ(popup->title(), QStringLiteral("popup_tree"));
    const auto captions = [](const QMenu *menu) {
        QStringList out;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                out.append(action->text());
        }
        return out;
    };
    EXPECT_EQ(captions(popup),
        (QStringList {"Copy Group", "Paste Group", "Delete Group", "Edit Groups", "Copy Site",
            "Paste Site", "Delete Site", "Copy System", "Paste System", "Delete System", "Collapse",
            "Expand", "HighLight", "Sort"}));
    // A "-" caption is a separator line; a separator with a text would be drawn as a titled item.
    int separators = 0;
    for (const QMenu *menu : {popup, menus.add_menu()}) {
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator()) {
                ++separators;
                EXPECT_EQ(action->text(), QString()) << action->objectName().toStdString();
            }
        }
    }
    // The count covers the pop-up and the add menu together.
    EXPECT_EQ(separators, 11);
    EXPECT_EQ(captions(pane.findChild<QMenu *>(QStringLiteral("mnu_sort"))),
        (QStringList {"No Sort", "Sort By Name", "Sort By SystemType", "Sort By QuickKey",
            "Sort Sites By Name"}));

    // The number in the object name is the item that sort_click takes, so 2 sorts by system type.
    auto *by_type = pane.findChild<QAction *>(QStringLiteral("mnu_tree_sort(2)"));
    ASSERT_NE(by_type, nullptr);
    by_type->trigger();
    EXPECT_TRUE(by_type->isChecked());
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("[C] Town [Q5]"));
    pane.findChild<QAction *>(QStringLiteral("mnu_tree_sort(0)"))->trigger();
    EXPECT_FALSE(by_type->isChecked());

    QStringList high;
    for (const QAction *action :
        pane.findChild<QMenu *>(QStringLiteral("mnu_high_menu"))->actions())
        high.append(action->objectName() + QLatin1Char('=') + action->text());
    // The numbers in the names have a gap: there is no mnu_high(1), so an entry's position is not
    // its number.
    EXPECT_EQ(high, (QStringList {"mnu_high(0)=Changed Systems", "mnu_high(2)=LockOut Systems"}));

    QMenu *add = menus.add_menu();
    EXPECT_EQ(add->objectName(), QStringLiteral("mnu_add"));
    auto *conventional = add->findChild<QAction *>(QStringLiteral("mnu_add1(0)"));
    ASSERT_EQ(pane.findChild<QAction *>(QStringLiteral("mnu_add1(17)"))->text(),
        QStringLiteral("New Group"));
    conventional->trigger();
    EXPECT_EQ(view->model()->rowCount(), 4);
    browser.add_button(QStringLiteral("System"));
    EXPECT_EQ(view->model()->rowCount(), 5);
    // Three systems were loaded, the menu added the fourth and the button the fifth, which matches
    // the number in the name. It stands last because No Sort was chosen above.
    EXPECT_EQ(test::system_texts(browser.nodes()).last(), QStringLiteral("New System: 5"));
}
