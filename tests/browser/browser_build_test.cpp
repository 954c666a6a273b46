// Building the browser's nodes: labels, keys, images, order and what a rebuild keeps.
#include "browser_fixture.h"

#include "browser/browser_build.h"
#include "model/node_ops.h"

using test::BrowserTest;

using test::list;

TEST_F(BrowserTest, BuildsSystemsWithTheirSitesAndNamedGroups)
{
    // Records that must give no node are mixed in: the group with an empty name, the site under a
    // conventional system, the TRN and MCP records, and system 3 with its group, whose type
    // "conventional" differs from the known name in case. "." and "None" both stand for no quick
    // key, and a lockout of 2, as on Capitol, adds no /L.
    load({
        {"SYS-001", "SIN,Conventional,Town,5,0,1"},
        {"GRP-001-10", "GIN,type,Fire,.,0"},
        {"GRP-001-02", "GIN,type,Police,.,0"},
        {"GRP-001-03", "GIN,type,,.,0"},
        {"SIT-001-001", "SIF,type,Hidden,.,0,0"},
        {"SYS-002", "SIN,Motorola,County,12,0,0"},
        {"TRN-002", "TRN,type,False"},
        {"SIT-002-002", "SIF,type,South,.,0,1"},
        {"SIT-002-001", "SIF,type,North,7,0,0"},
        {"MCP-002-001", "MCP,type,851.0250"},
        {"GRP-002-00", "GIN,type,Dispatch,.,0"},
        {"SYS-003", "SIN,conventional,Lower,.,0,0"},
        {"GRP-003-00", "GIN,type,Gone,.,0"},
        {"SYS-004", "SIN,P25 Standard,State,None,0,0"},
        {"SIT-004-001", "SIF,type,Capitol,None,0,2"},
        {"GRP-004-00", "GIN,type,Ops,.,0"},
    });
    // A stale type code in the system table hides nothing: the record says what the system is.
    ws.system_table.set(2, model::SystemTable::type_col, QStringLiteral("0"));
    browser.create_browser_tree();
    // Each line is key=label|image,selected image, indented by depth. Systems keep the order of
    // their records, but sites and groups are ordered by label under their level node: North
    // precedes South although its record comes later, and Fire precedes Police although 10 is the
    // higher group number.
    EXPECT_EQ(nodes(),
        list({
            "SYS-001=Town [Q5] /L|1,2",
            "  GRPLVL-001=Groups:|1,2",
            "    GRP-001-10=Fire|11,12",
            "    GRP-001-02=Police|11,12",
            "SYS-002=County [Q12]|7,8",
            "  SITELVL-002=Sites:|1,2",
            "    SIT-002-001=North [Q7]|16,16",
            "    SIT-002-002=South /L|16,16",
            "  GRPLVL-002=Groups:|1,2",
            "    GRP-002-00=Dispatch|11,12",
            "SYS-004=State|32,33",
            "  SITELVL-004=Sites:|1,2",
            "    SIT-004-001=Capitol|16,16",
            "  GRPLVL-004=Groups:|1,2",
            "    GRP-004-00=Ops|11,12",
        }));
    EXPECT_TRUE(browser.nodes().node(QStringLiteral("GRPLVL-001"))->sorted());
    EXPECT_TRUE(browser.nodes().node(QStringLiteral("SITELVL-002"))->sorted());
    EXPECT_TRUE(windows.log.isEmpty()) << "a rebuild commits and shows nothing";
}

TEST_F(BrowserTest, EachSystemTypeHasItsTagAndImages)
{
    struct Case
    {
        // The two pairs of images are for the standard and the quick-key order. They differ only
        // for Mototrbo and the two DMR types, which change from 7,8 to 32,33.
        const char *type;
        const char *tagged; // the text with tags on, in the standard order
        int image, selected, qk_image, qk_selected;
        bool sites;
    };
    const Case cases[] = {
        {"Conventional", "[C] X", 1, 2, 1, 2, false},
        {"Motorola", "[M] X", 7, 8, 7, 8, true},
        {"Edacs Narrow/Wide", "[E] X", 9, 10, 9, 10, true},
        {"Edacs Scat", "[E] X", 9, 10, 9, 10, true},
        {"LTR", "[L] X", 5, 6, 5, 6, true},
        {"P25 Standard", "[P] X", 32, 33, 32, 33, true},
        {"P25 One Freq Trunk", "[P] X", 32, 33, 32, 33, true},
        {"Mototrbo", "[T] X", 7, 8, 32, 33, true},
        {"DMR", "[D] X", 7, 8, 32, 33, true},
        {"DMR One Freq Trunk", "[D] X", 7, 8, 32, 33, true},
        {"NXDN", "[N] X", 34, 35, 34, 35, true},
        {"NXDN One Freq Trunk", "[N] X", 34, 35, 34, 35, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        model::Workspace data;
        data.tv_data.add_top(
            QStringLiteral("SYS-007"), QStringLiteral("SIN,%1,X,.,0,0").arg(QLatin1String(c.type)));
        // The conventional system gets a site record as well, so its `sites` value of false checks
        // that the build leaves the site out, not that there was none.
        data.tv_data.add_child(QStringLiteral("SYS-007"), QStringLiteral("SIT-007-001"),
            QStringLiteral("SIF,type,Site,.,0,0"));
        for (const browser::BrowserMode mode :
            {browser::BrowserMode::Standard, browser::BrowserMode::QuickKey}) {
            model::DataTree built;
            // The tags are switched on for both orders, yet the quick-key order is expected to
            // show the plain "X".
            browser::build_browser_nodes(data, built, {mode, true, false});
            const model::DataNode *system = built.node(QStringLiteral("SYS-007"));
            // The lines below read through the pointer, so a missing node has to end the test
            // here.
            ASSERT_NE(system, nullptr);
            const bool qk = mode == browser::BrowserMode::QuickKey;
            EXPECT_EQ(system->text(), qk ? QStringLiteral("X") : QString::fromLatin1(c.tagged));
            EXPECT_EQ(system->image(), qk ? c.qk_image : c.image);
            EXPECT_EQ(system->selected_image(), qk ? c.qk_selected : c.selected);
            EXPECT_EQ(built.contains(QStringLiteral("SITELVL-007")), c.sites);
            EXPECT_EQ(built.contains(QStringLiteral("SIT-007-001")), c.sites);
            // The groups level is built even though the system has no group record, whereas the
            // sites level depends on the type.
            EXPECT_TRUE(built.contains(QStringLiteral("GRPLVL-007")));
        }
    }
}

TEST(BrowserLabels, QuickKeyAndLockoutMarks)
{
    struct Case
    {
        const char *quick_key, *lockout, *label;
    };
    // Only a lockout of "1" gives /L, so "2" leaves it off. "None", "." and an empty quick key all
    // leave out the [Q] part, and empty fields give the bare name.
    const Case cases[] = {
        {"5", "1", "County [Q5] /L"},
        {"None", "1", "County /L"},
        {".", "0", "County"},
        {"", "", "County"},
        {"12", "2", "County [Q12]"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(browser::node_label(QStringLiteral("County"), QString::fromLatin1(c.quick_key),
                      QString::fromLatin1(c.lockout)),
            QString::fromLatin1(c.label));
    }
}

TEST_F(BrowserTest, QuickKeyOrderListsKeyedSystemsFirstAndChangesNoRecord)
{
    // System 5 has its own key 40 but sites with 12 and 7, so it is placed and labelled by 7.
    // System 6 has its own key 1, but its one site has none, so it counts as a system without a
    // key. "03" ranks equal to 3, keeps its spelling in the label and follows system 3 in record
    // order.
    load({
        {"SYS-001", "SIN,Conventional,Twelve,12,0,0"},
        {"SYS-002", "SIN,Conventional,Dot,.,0,0"},
        {"SYS-003", "SIN,Conventional,Three,3,0,0"},
        {"SYS-004", "SIN,Conventional,Wide,150,0,0"},
        {"SYS-005", "SIN,Motorola,Trunk,40,0,0"},
        {"SIT-005-001", "SIF,type,A,12,0,0"},
        {"SIT-005-002", "SIF,type,B,7,0,0"},
        {"SYS-006", "SIN,LTR,Bare,1,0,0"},
        {"SIT-006-001", "SIF,type,C,None,0,0"},
        {"SYS-007", "SIN,Conventional,AlsoThree,03,0,1"},
    });
    // The label will show Q7 while the record holds 40; the line is kept to prove that the sort
    // wrote nothing back.
    const QString trunk_line = model::get_node_text(QStringLiteral("SYS-005"), ws.tv_data);
    browser.sort_click(3);
    // A trunked system is listed under the lowest key of its sites, as a number; a key outside
    // 0..99 is listed with the systems without one.
    EXPECT_EQ(test::system_texts(browser.nodes()),
        list({"Three [Q3]", "AlsoThree [Q03] /L", "Trunk [Q7]", "Twelve [Q12]", "Dot",
            "Wide [Q150]", "Bare"}));
    EXPECT_EQ(model::get_node_text(QStringLiteral("SYS-005"), ws.tv_data), trunk_line);
    EXPECT_FALSE(ws.data_changed());

    // A plain rebuild goes back to record order and to each system's own key, so Trunk shows Q40
    // again and Bare gets back its Q1.
    browser.create_browser_tree();
    EXPECT_EQ(test::system_texts(browser.nodes()),
        list({"Twelve [Q12]", "Dot", "Three [Q3]", "Wide [Q150]", "Trunk [Q40]", "Bare [Q1]",
            "AlsoThree [Q03] /L"}));
}

TEST_F(BrowserTest, RebuildKeepsTheSelectedAndExpandedNodesThatStillExist)
{
    load(test::three_systems());
    browser.create_browser_tree();
    // The reference outlives the rebuilds because they refill the same tree; the nodes themselves
    // are looked up again by key each time.
    model::DataTree &nodes = browser.nodes();
    for (const char *key : {"SYS-002", "GRPLVL-002", "SYS-003"})
        nodes.set_expanded(nodes.node(QString::fromLatin1(key)), true);
    model::select_node(nodes, QStringLiteral("GRP-002-01"));

    // System 3 was expanded, so its removal shows that a remembered key without a node is dropped
    // while the others are restored.
    model::remove_node(ws.tv_data, QStringLiteral("SYS-003"));
    browser.create_browser_tree();
    QStringList expanded;
    for (const model::DataNode *node : nodes.nodes()) {
        if (node->expanded())
            expanded.append(node->key());
    }
    EXPECT_EQ(expanded, list({"SYS-002", "GRPLVL-002"}));
    ASSERT_NE(nodes.selected(), nullptr);
    EXPECT_EQ(nodes.selected()->key(), QStringLiteral("GRP-002-01"));

    // Now the selected node itself goes. The selection must end up empty and not move to a
    // neighbour or to the level above.
    model::remove_node(ws.tv_data, QStringLiteral("GRP-002-01"));
    browser.create_browser_tree();
    EXPECT_EQ(nodes.selected(), nullptr);
}

TEST_F(BrowserTest, EmptyDataTreeEmptiesTheBrowserAndUnloadsTheEditors)
{
    load(test::three_systems());
    browser.create_browser_tree();
    // The click makes system 2 the current one, so the zeros expected below come from the rebuild
    // and not from the starting state.
    browser.node_click(QStringLiteral("SYS-002"));
    windows.take();

    // Only the data is cleared here; the browser still has its old nodes and system until the
    // rebuild finds the tree empty.
    model::clear_tree(ws.tv_data);
    browser.create_browser_tree();
    EXPECT_TRUE(browser.nodes().empty());
    // Systems count from 1, so 0 stands for no system.
    EXPECT_EQ(browser.session().current_system_index(), 0);
    EXPECT_EQ(browser.session().loaded_system_index(), 0);
    // The group pages let go of system 2's rows before the editors hide.
    EXPECT_EQ(windows.take(), QStringLiteral("grp.empty; hide; lbl_sys"));
}
