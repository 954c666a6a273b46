// The Add commands: the nodes and default records they create, the numbers they take and where
// they refuse.
#include "browser_fixture.h"

#include "model/node_ops.h"
#include "support/scripted_dialogs.h"

using test::BrowserTest;

namespace {

// The text is four comma-separated fields, so one placeholder or one append puts four fields into
// a record.
const QString gps = QStringLiteral("12345678N,123456789W,5,1");

QString node_text(const model::Workspace &ws, const char *key)
{
    return model::get_node_text(QString::fromLatin1(key), ws.tv_data);
}

// The keys come in the order the tree lists its nodes, so comparing them with a list fails on a
// wrong order as well as on a missing or extra record.
QStringList keys_of(const model::DataTree &tree)
{
    QStringList keys;
    for (const model::DataNode *node : tree.nodes())
        keys.append(node->key());
    return keys;
}

} // namespace

TEST_F(BrowserTest, EveryNewSystemCommandCreatesItsDefaultRecords)
{
    struct Case
    {
        // `code` is the type as the system table holds it, apart from the type's name in the SIN
        // record. A null `site_name` marks the system without sites: no SIT record is expected and
        // the group grid is FRQ instead of TID. `band_plan` is read only when `site_name` is set.
        const char *caption, *type, *code, *site_name, *band_plan;
    };
    const Case cases[] = {
        {"New Conventional System", "Conventional", "0", nullptr, nullptr},
        {"New Trunk System", "Motorola", "1", "Site", "800/900 Standard"},
        {"New Rebanded Trunk System", "Motorola", "1", "Rebanded Site", "Custom"},
        {"New Motorola Trunk System", "Motorola", "1", "Site", "800/900 Standard"},
        {"New Edacs Trunk System", "Edacs Narrow/Wide", "2", "Site", "800/900 Standard"},
        {"New LT Trunk System", "LTR", "4", "Site", "800/900 Standard"},
        {"New MotoTRBO System", "Mototrbo", "7", "Site", "800/900 Standard"},
        {"New DMR One Frequency System", "DMR One Freq Trunk", "8", "Site", "800/900 Standard"},
        {"New NXDN System", "NXDN", "9", "Site", "800/900 Standard"},
        {"New NXDN One Frequency System", "NXDN One Freq Trunk", "10", "Site", "800/900 Standard"},
        {"New P25 Trunk System", "P25 Standard", "5", "Site", "800/900 Standard"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // Each caption gets its own workspace and browser, so that the new system is number 1 each
        // time and the change flags checked below can't be left over from the case before.
        model::Workspace data;
        data.gps_settings_text = gps;
        test::RecordingWindows calls;
        browser::Browser under_test(data, calls.editors(), calls.host);
        under_test.add_command(QString::fromLatin1(c.caption));

        // The site record, when there is one, stands between QGL-001 and MCP-001-001. The MCP and
        // ABP records are expected for the conventional system too, although it has no site.
        QStringList expected_keys = {QStringLiteral("SYS-001"), QStringLiteral("GRP-001-00"),
            QStringLiteral("TRN-001"), QStringLiteral("QGL-001")};
        if (c.site_name)
            expected_keys.append(QStringLiteral("SIT-001-001"));
        expected_keys << QStringLiteral("MCP-001-001") << QStringLiteral("ABP-001");
        EXPECT_EQ(keys_of(data.tv_data), expected_keys);
        EXPECT_EQ(node_text(data, "SYS-001"),
            QStringLiteral("SIN,%1,New System: 1,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400")
                .arg(QLatin1String(c.type)));
        // Groups count from 0 while systems and sites count from 1, so the first group is
        // GRP-001-00 and its name ends in 0.
        EXPECT_EQ(node_text(data, "GRP-001-00"), QStringLiteral("GIN,type,Group: 0,.,0,") + gps);
        EXPECT_EQ(node_text(data, "TRN-001"),
            QStringLiteral("TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,"
                           "3,4,5,6,7,8,9,10,False,Off,On,,0"));
        EXPECT_EQ(node_text(data, "QGL-001"), QStringLiteral("QGL,type,1111111111"));
        EXPECT_EQ(node_text(data, "MCP-001-001"),
            QStringLiteral("MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,"
                           ",,,,,,,,"));
        EXPECT_EQ(node_text(data, "ABP-001"), QStringLiteral("ABP,type,"));
        if (c.site_name) {
            // One arg() call with three strings fills the placeholders in a single pass, %2
            // spreading over four fields. The rebanded system gives SIF,type,Rebanded
            // Site,.,0,0,AUTO,0,1,rsv,rsv,None,12345678N,123456789W,5,1,rsv,Custom,Wide(standard),400,
            // with an empty last field.
            EXPECT_EQ(node_text(data, "SIT-001-001"),
                QStringLiteral("SIF,type,%1,.,0,0,AUTO,0,1,rsv,rsv,None,%2,rsv,%3,"
                               "Wide(standard),400,")
                    .arg(QLatin1String(c.site_name), gps, QLatin1String(c.band_plan)));
        }
        EXPECT_EQ(data.system_table.at(1, model::SystemTable::type_col), QLatin1String(c.code));
        EXPECT_TRUE(data.system_changed(1));
        EXPECT_TRUE(data.data_changed());
        // The label is the bare name: the default record has "." for the quick key and 0 for the
        // lockout, and neither adds a mark.
        EXPECT_EQ(test::system_texts(under_test.nodes()), QStringList {"New System: 1"});
        // The new system is selected and shown in the system editor.
        EXPECT_EQ(under_test.nodes().selected()->key(), QStringLiteral("SYS-001"));
        EXPECT_EQ(under_test.session().current_system_index(), 1);
        // The log runs from the browser's construction, and no node was clicked before the
        // command, so unlike the site and group tests below it has no commit step.
        EXPECT_EQ(calls.take(),
            QStringLiteral("labels; sys.clear; sys.fill New System: 1; grp.fill 1 %1; grid; show 3")
                .arg(QLatin1String(c.site_name ? "TID" : "FRQ")));
    }
}

TEST_F(BrowserTest, NewSystemTakesTheLowestFreeNumber)
{
    // Number 3 is the only gap below the highest number, so a command that counted the systems or
    // went one past the last would give 4 or 5.
    load({{"SYS-001", "SIN,Conventional,A"}, {"SYS-002", "SIN,Conventional,B"},
        {"SYS-004", "SIN,Conventional,D"}});
    browser.add_button(QStringLiteral("System"));
    EXPECT_EQ(node_text(ws, "SYS-003"),
        QStringLiteral("SIN,Conventional,New System: 3,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,"
                       "400"));
    // The number fills the gap but the place does not: the record goes to the end of the tree, and
    // the browser lists it after system 4.
    EXPECT_EQ(ws.tv_data.top_level().back()->key(), QStringLiteral("SYS-003"));
    EXPECT_EQ(test::system_texts(browser.nodes()), (QStringList {"A", "B", "D", "New System: 3"}));
}

TEST_F(BrowserTest, GpsDefaultsAreTakenAtTheClick)
{
    load({{"SYS-001", "SIN,Motorola,A"}, {"SIT-001-001", "SIF,type,S"}});
    browser.create_browser_tree();
    browser.node_click(QStringLiteral("SYS-001"));
    // The GPS text is set after the system is clicked and changed between the two commands. The
    // group must keep the first text and the site must get the second, which fails if the browser
    // reads the setting once and holds on to it.
    ws.gps_settings_text = gps;
    browser.add_command(QStringLiteral("New Group"));
    ws.gps_settings_text = QStringLiteral("00000000N,000000000W,1,0");
    browser.add_command(QStringLiteral("New Site"));
    EXPECT_EQ(node_text(ws, "GRP-001-00"), QStringLiteral("GIN,type,Group: 0,.,0,") + gps);
    // Matching from the ",None," before it ties the text to the GPS fields of the record.
    EXPECT_TRUE(node_text(ws, "SIT-001-002").contains(QLatin1String(",None,00000000N,")));
}

TEST_F(BrowserTest, NewSiteFillsTheGapAndIsShown)
{
    // Sites 1 and 3 leave 2 as the lowest free number. The MCP record for site 2 is already there
    // without its site, to show that adding the site leaves an existing one as it is.
    load({
        {"SYS-002", "SIN,Motorola,County"},
        {"SIT-002-001", "SIF,type,One"},
        {"SIT-002-003", "SIF,type,Three"},
        {"MCP-002-002", "MCP,type,kept"},
    });
    browser.create_browser_tree();
    browser.node_click(QStringLiteral("SYS-002"));
    // Drops the calls the click made, so that the log checked below holds only those of the Add
    // command.
    windows.take();
    browser.add_button(QStringLiteral("Site"));
    EXPECT_EQ(node_text(ws, "SIT-002-002"),
        QStringLiteral("SIF,type,Site,.,0,0,AUTO,0,1,rsv,rsv,None,00000000N,000000000W,1,0,rsv,"
                       "800/900 Standard,Wide(standard),400,"));
    EXPECT_EQ(node_text(ws, "MCP-002-002"), QStringLiteral("MCP,type,kept"));
    EXPECT_EQ(browser.nodes().selected()->key(), QStringLiteral("SIT-002-002"));
    EXPECT_EQ(browser.session().selection().kind, browser::SelectionKind::Site);
    // The commit step first, then the new site in the site editor.
    EXPECT_EQ(windows.take(),
        QStringLiteral("sys.commit 2; grp.groups 2; grp.rows 2; site.clear; show 1; site.freq 2/2; "
                       "site.clear; site.fill Site"));
    EXPECT_TRUE(ws.system_changed(2));
}

TEST_F(BrowserTest, AddCommandsRefuseWithTheirMessages)
{
    struct Case
    {
        const char *name;
        const char *click; // nullptr: no system selected
        const char *caption;
        const char *message; // nullptr: silent
        const char *calls; // the commit step runs first
    };
    const Case cases[] = {
        {"a site on a conventional system", "SYS-001", "New Site", "error, not a trunk system.",
            "sys.commit 1; grp.groups 1; grp.rows 1"},
        {"a site without a system", nullptr, "New Site", "error: set sys index!", ""},
        {"a group without a system", nullptr, "New Group", "error: please click on a system first",
            ""},
        {"a twenty-first group", "SYS-002", "New Group", nullptr,
            "sys.commit 2; grp.groups 2; grp.rows 2"},
        {"a channel without a group selected", "SYS-002", "New Channel", nullptr, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model::Workspace data;
        test::add_lines(data.tv_data,
            {{"SYS-001", "SIN,Conventional,Town"}, {"SYS-002", "SIN,Motorola,County"}});
        // Groups 0 to 19 take up all twenty places of system 2, so the next New Group finds no
        // free number and must add nothing, without a message.
        for (int g = 0; g < 20; ++g)
            data.tv_data.add_child(QStringLiteral("SYS-002"), model::group_key(2, g),
                QStringLiteral("GIN,type,G%1").arg(g));
        test::RecordingWindows calls;
        // A channel page is on show, so the channel case is refused for its selection, a system
        // and not a group, and not for want of a page.
        calls.group.shown_channel_page = 0;
        browser::Browser under_test(data, calls.editors(), calls.host);
        under_test.create_browser_tree();
        if (c.click)
            under_test.node_click(QString::fromLatin1(c.click));
        calls.take();
        const int before = data.tv_data.count();
        // The dialogs are put in place after the click, so the messages compared below are the
        // command's own.
        test::ScriptedDialogs dialogs;
        under_test.add_command(QString::fromLatin1(c.caption));
        EXPECT_EQ(data.tv_data.count(), before);
        EXPECT_EQ(dialogs.messages(),
            c.message ? QStringList {QString::fromLatin1(c.message)} : QStringList {});
        // A refusal doesn't undo the commit step: with a system selected, New Site and New Group
        // commit first and refuse afterwards, while New Channel refuses without it.
        EXPECT_EQ(calls.take(), QString::fromLatin1(c.calls));
        EXPECT_FALSE(data.data_changed());
    }
}

TEST_F(BrowserTest, NewGroupFillsTheGapAndRefillsThePanels)
{
    load({
        {"SYS-002", "SIN,Motorola,County"},
        {"GRP-002-00", "GIN,type,A"},
        {"GRP-002-02", "GIN,type,C"},
    });
    browser.create_browser_tree();
    browser.node_click(QStringLiteral("SYS-002"));
    windows.take();
    browser.add_button(QStringLiteral("Group"));
    EXPECT_EQ(node_text(ws, "GRP-002-01"),
        QStringLiteral("GIN,type,Group: 1,.,0,00000000N,000000000W,1,0"));
    // Group 1 fills the gap between 0 and 2 in number only; its record becomes the system's last
    // child, after GRP-002-02.
    EXPECT_EQ(ws.tv_data.node(QStringLiteral("SYS-002"))->children().back()->key(),
        QStringLiteral("GRP-002-01"));
    // The commit step first; the new group's page is then shown.
    EXPECT_EQ(windows.take(),
        QStringLiteral("sys.commit 2; grp.groups 2; grp.rows 2; grp.name 1 Group: 1; grp.panels 2; "
                       "grp.page 1; show 7"));
    // The new node is in the browser without the test asking for a rebuild.
    EXPECT_TRUE(browser.nodes().contains(QStringLiteral("GRP-002-01")));
    EXPECT_TRUE(ws.system_changed(2));
}

TEST_F(BrowserTest, NewChannelAddsARowToTheGridOnShow)
{
    load(test::three_systems());
    browser.create_browser_tree();
    browser.node_click(QStringLiteral("GRP-001-01"));
    // The page is set after the click and picks the grid: a channel page gets an FRQ row.
    windows.group.shown_channel_page = 1;
    windows.take();
    browser.add_command(QStringLiteral("New Channel"));
    EXPECT_EQ(windows.take(), QStringLiteral("grp.append FRQ 1"));
    EXPECT_FALSE(ws.data_changed()) << "an empty row is not saved";

    // With -1 no channel page is on show, so the same command, with the same group still selected,
    // adds a TID row to talkgroup page 4 instead.
    windows.group.shown_channel_page = -1;
    windows.group.shown_talkgroup_page = 4;
    browser.add_command(QStringLiteral("New Channel"));
    EXPECT_EQ(windows.take(), QStringLiteral("grp.append TID 4"));
}
