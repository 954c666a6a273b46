// The editing cycle: for each sequence of clicks and steps, the exact editor calls and the
// loaded numbers afterwards.
#include "browser_fixture.h"

#include "model/node_ops.h"

using test::BrowserTest;

namespace {

// Steps: a node key is a click; "commit_editors" and "reset_browser" run those steps, "skip" stands
// for a scanner read that replaced the tree, "closed" for every system closed.
struct ClickCase
{
    const char *name;
    std::vector<const char *> warm_up; // steps whose calls are not checked
    std::vector<const char *> steps;
    // The whole log joined with "; ", so the order of the calls counts as much as the calls
    // themselves. An empty text means the steps may make no call. A fill of a panel without a name
    // leaves a blank after "sys.fill", as in the view reset case.
    const char *calls;
    // Zero stands for no system or site. Within one system the loaded site trails the current one,
    // because it is the site last committed and not the one on show: clicking 2/1 and then 2/3
    // commits 2/1 and ends with loaded_site 1 and current_site 3, while a first site click leaves
    // loaded_site at 0.
    int loaded_system, loaded_site, current_system, current_site;
};

const ClickCase click_cases[] = {
    {"first click on a system loads and shows it", {}, {"SYS-002"},
        "labels; sys.clear; sys.fill County; grp.fill 2 TID; grid; show 3", 2, 0, 2, 0},
    {"the same system again commits nothing", {"SYS-002"}, {"SYS-002"}, "show 3", 2, 0, 2, 0},
    {"a group of the loaded system only turns the page", {"SYS-002"}, {"GRP-002-01"},
        "grp.page 1; show 7", 2, 0, 2, 0},
    {"the first site of the loaded system commits no site", {"SYS-002"}, {"SIT-002-001"},
        "site.clear; show 1; site.freq 2/1; site.clear; site.fill North", 2, 0, 2, 1},
    {"another site of the loaded system commits the one shown before", {"SYS-002", "SIT-002-001"},
        {"SIT-002-003"},
        "site.commit 2/1; site.clear; show 1; site.freq 2/3; site.clear; site.fill East", 2, 1, 2,
        3},
    {"a site after the loaded system's node commits the site shown before",
        {"SYS-002", "SIT-002-002", "SYS-002"}, {"SIT-002-001"},
        "site.commit 2/2; site.clear; show 1; site.freq 2/1; site.clear; site.fill North", 2, 2, 2,
        1},
    {"a site of another system commits the loaded system in full",
        {"SYS-002", "SIT-002-001", "GRP-002-00"}, {"SIT-003-001"},
        "labels; sys.commit 2; grp.groups 2; site.commit 2/1; grp.rows 2; sys.clear; "
        "sys.fill State; grp.fill 3 TID; grid; show 1; site.freq 3/1; site.clear; "
        "site.fill Capitol",
        3, 1, 3, 1},
    {"a site right after a switch through the system node commits no site",
        {"SYS-002", "SIT-002-001", "SYS-003"}, {"SIT-003-001"},
        "site.clear; show 1; site.freq 3/1; site.clear; site.fill Capitol", 3, 0, 3, 1},
    {"a group of another system switches, then turns the page", {"SYS-003"}, {"GRP-001-01"},
        "labels; sys.commit 3; grp.groups 3; grp.rows 3; sys.clear; sys.fill Town; "
        "grp.fill 1 FRQ; grid; grp.page 1; show 7",
        1, 0, 1, 0},
    {"a level node of another system switches nothing", {"SYS-002"}, {"GRPLVL-003"}, "", 2, 0, 2,
        0},
    {"a level node after the view reset loads the last system without showing it",
        {"SYS-002", "reset_browser"}, {"GRPLVL-001"},
        "labels; sys.clear; sys.fill County; grp.fill 2 TID; grid", 2, 0, 2, 0},
    {"the view reset shows nothing and refills for the last system", {"SYS-002", "SIT-002-001"},
        {"reset_browser"}, "sys.clear; sys.fill ; grp.fill 2 FRQ; hide; sys.refresh; site.refresh",
        0, 0, 0, 0},
    {"after the view reset the site shown before is not committed",
        {"SYS-002", "SIT-002-003", "reset_browser", "GRPLVL-002"}, {"SIT-002-001"},
        "site.clear; show 1; site.freq 2/1; site.clear; site.fill North", 2, 0, 2, 1},
    {"a scanner read leaves the system panel out once", {"SYS-002", "skip"}, {"SYS-003", "SYS-002"},
        "labels; grp.groups 2; grp.rows 2; sys.clear; sys.fill State; grp.fill 3 TID; grid; "
        "show 3; labels; sys.commit 3; grp.groups 3; grp.rows 3; sys.clear; sys.fill County; "
        "grp.fill 2 TID; grid; show 3",
        2, 0, 2, 0},
    {"the commit step with a site on show", {"SYS-002", "SIT-002-002"}, {"commit_editors"},
        "sys.commit 2; grp.groups 2; site.commit 2/2; grp.rows 2", 2, 2, 2, 2},
    {"the commit step commits the site last shown while a group is on show",
        {"SYS-002", "SIT-002-002", "GRP-002-01"}, {"commit_editors"},
        "sys.commit 2; grp.groups 2; site.commit 2/2; grp.rows 2", 2, 2, 2, 2},
    {"the commit step after a scanner read leaves the system panel out", {"SYS-002", "skip"},
        {"commit_editors", "commit_editors"},
        "grp.groups 2; grp.rows 2; sys.commit 2; grp.groups 2; grp.rows 2", 2, 0, 2, 0},
    {"the commit step with nothing loaded commits nothing", {}, {"commit_editors"}, "", 0, 0, 0, 0},
    {"after every system was closed a click commits nothing", {"SYS-002", "SIT-002-001", "closed"},
        {"SYS-003"}, "labels; sys.clear; sys.fill State; grp.fill 3 TID; grid; show 3", 3, 0, 3, 0},
};

} // namespace

// Each case runs on a browser and log of its own, so neither a loaded system nor a pending skip
// can reach the next row. The browser and windows of the fixture stay idle here.
TEST_F(BrowserTest, ClickSequencesCommitAndShowTheEditors)
{
    for (const ClickCase &c : click_cases) {
        SCOPED_TRACE(c.name);
        test::FreshBrowser fresh(test::three_systems());
        test::RecordingWindows &calls = fresh.windows;
        browser::Browser &under_test = fresh.browser;
        // The four step words are compared first and everything else goes to node_click, so a
        // mistyped word would be taken for a node key. "skip" only sets the flag on the session
        // and "closed" only unloads it; neither touches the nodes, which is why later clicks still
        // find their systems.
        const auto run = [&under_test](const char *step) {
            const QString text = QString::fromLatin1(step);
            if (text == QLatin1String("commit_editors"))
                under_test.commit_editors();
            else if (text == QLatin1String("reset_browser"))
                under_test.reset_browser();
            else if (text == QLatin1String("skip"))
                under_test.session().set_skip_system_commit();
            else if (text == QLatin1String("closed"))
                under_test.session().unload(-1);
            else
                under_test.node_click(text);
        };
        for (const char *step : c.warm_up)
            run(step);
        // Taking the log also empties it. Without this the calls of the warm-up would stand in
        // front of the expected ones.
        calls.take();
        for (const char *step : c.steps)
            run(step);
        EXPECT_EQ(calls.take(), QString::fromLatin1(c.calls));
        // The numbers are read after the last step only, so a row says nothing about the values in
        // between.
        const browser::EditingSession &session = under_test.session();
        EXPECT_EQ(session.loaded_system_index(), c.loaded_system);
        EXPECT_EQ(session.loaded_site_index(), c.loaded_site);
        EXPECT_EQ(session.current_system_index(), c.current_system);
        EXPECT_EQ(session.current_site_index(), c.current_site);
    }
}

TEST_F(BrowserTest, SelectionFollowsTheClickedKey)
{
    load(test::three_systems());
    browser.create_browser_tree();
    browser.node_click(QStringLiteral("GRP-002-01"));
    // The reference is taken once and read again after the second click, so the session has to
    // update the same selection object and not replace it with another.
    const browser::Selection &selected = browser.session().selection();
    EXPECT_EQ(selected.kind, browser::SelectionKind::Group);
    EXPECT_EQ(selected.system, 2);
    // Group numbers start at 0, so key GRP-002-01 is group 1, the second group of system 2.
    EXPECT_EQ(selected.group, 1);
    EXPECT_EQ(browser.nodes().selected()->key(), QStringLiteral("GRP-002-01"));

    // A level node is a heading and no item that can be copied or deleted: the kind falls back to
    // None while the system number remains usable for commands that need only a system.
    browser.node_click(QStringLiteral("SITELVL-002"));
    EXPECT_EQ(selected.kind, browser::SelectionKind::None);
    EXPECT_EQ(selected.system, 2);
}

TEST(SystemPanel, DecodesTheRecordsAsTheEditorShowsThem)
{
    model::Workspace ws;
    // Fields count from 0 at the record tag. In SYS-001 field 12 is the startup key 10, field 19
    // the number tag 77, fields 20 and 21 the two AGC states "0" and "x", and field 22 the wait
    // 500. The r fields only hold places and are not expected in any panel value, so a reader that
    // slips by one field fails here.
    test::add_lines(ws.tv_data,
        {
            {"SYS-001", "SIN,Motorola,County,4,2,1,3,1,r,r,r,r,10,2,r,r,r,r,r,77,0,x,500"},
            {"QGL-001", "QGL,type,0121012x01"},
            {"TRN-001",
                "TRN,type,True,1,Analog,1,RSV1,RSV2,Tone3,Lvl2,Fleet,1A000000,1,2,3,4,"
                "5,6,7,8,9,10,True,Red,Slow,ABC,1"},
            {"SYS-002", "SIN,Conventional,Town,.,0,0"},
            {"QGL-002", "QGL,type,010"},
            {"TRN-002", "TRN,type,True"},
        });
    // The path is kept by system number beside the tree, not in the record, so the panel has to
    // collect it from the workspace.
    ws.system_file_paths[1] = QStringLiteral("/data/County.rsf");
    const browser::SystemPanel panel = browser::read_system_panel(ws, 1);
    EXPECT_EQ(panel.type, QStringLiteral("Motorola"));
    EXPECT_EQ(panel.name, QStringLiteral("County"));
    EXPECT_EQ(panel.quick_key, QStringLiteral("4"));
    EXPECT_EQ(panel.lockout, true);
    EXPECT_EQ(panel.protect, true);
    EXPECT_EQ(panel.startup_key, QStringLiteral("10"));
    EXPECT_EQ(panel.number_tag, QStringLiteral("77"));
    EXPECT_EQ(panel.analog_agc, false);
    EXPECT_EQ(panel.digital_agc, std::nullopt) << "not a number: the reset state stays";
    EXPECT_EQ(panel.p25_wait, QStringLiteral("500"));
    EXPECT_EQ(panel.file_path, QStringLiteral("/data/County.rsf"));
    // One character per quick key, in order: 1 gives true, 0 and 2 both give false, and anything
    // else gives no value. In "0121012x01" the x at position 7 therefore becomes nullopt, and the
    // keys after it keep their places.
    const std::array<std::optional<bool>, 10> keys = {
        false, true, false, true, false, true, false, std::nullopt, false, true};
    EXPECT_EQ(panel.group_quick_keys, keys);
    // An assertion and not an expectation, because the lines below dereference the optional.
    ASSERT_TRUE(panel.trunk.has_value());
    EXPECT_TRUE(panel.trunk->id_search);
    // Flags appear in the record both as True and as 1, and the panel has to read both as true.
    EXPECT_TRUE(panel.trunk->status_bit);
    EXPECT_EQ(panel.trunk->end_code, 1);
    EXPECT_TRUE(panel.trunk->afs_format);
    EXPECT_EQ(panel.trunk->fleet_map, QStringLiteral("Fleet"));
    // The text "1A000000" is read as one hexadecimal digit per block, so A becomes 10 and the
    // eight characters fill the eight entries.
    EXPECT_EQ(panel.trunk->custom_fleet_map, (std::array<int, 8> {1, 10, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(panel.trunk->p25_hex_format);
    EXPECT_EQ(panel.trunk->p25_nac, QStringLiteral("ABC"));
    EXPECT_EQ(panel.trunk->priority_id_scan, true);

    // System 2 has a TRN record too, yet the panel carries no trunk part: the system type decides,
    // not the presence of the record.
    const browser::SystemPanel conventional = browser::read_system_panel(ws, 2);
    EXPECT_FALSE(conventional.trunk.has_value());
    // The three characters "010" are dropped as a whole and not applied to the first three keys,
    // so all ten entries are nullopt.
    EXPECT_EQ(conventional.group_quick_keys, (std::array<std::optional<bool>, 10> {}))
        << "a state shorter than ten leaves every box ticked";
}

TEST(SystemPanel, TrunkFieldsInTheirOtherForms)
{
    struct Case
    {
        const char *end_code, *fleet_map;
        // The expected end code, with nullopt where the text has no matching entry.
        std::optional<int> entry;
        std::array<int, 8> fleet;
    };
    // The end code may be a number or a caption: "2" and "Analog and Digital" both give 2. The
    // custom fleet map counts only with exactly eight characters, so seven or nine leave it all
    // zero. In "FfG00001" both cases of F give 15, G is no hexadecimal digit and gives 0, and the
    // final 1 lands in the last entry.
    const Case cases[] = {
        {"2", "", 2, {}},
        {"Analog and Digital", "1234567", 2, {}},
        {"Ignore", "123456789", std::nullopt, {}},
        {"Analog", "FfG00001", 1, {15, 15, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fleet_map);
        model::Workspace ws;
        // The type has to be a trunked one, or the panel would have no trunk part to look at. The
        // record ends after the name, so the reader also has to cope with missing fields.
        ws.tv_data.add_top(QStringLiteral("SYS-001"), QStringLiteral("SIN,LTR,L"));
        // The empty fields keep the positions: the end code stays field 4 and the custom fleet map
        // field 11, as in the longer record of the test above.
        ws.tv_data.add_child(QStringLiteral("SYS-001"), QStringLiteral("TRN-001"),
            QStringLiteral("TRN,type,0,0,%1,0,,,,,,%2").arg(c.end_code, c.fleet_map));
        const browser::SystemPanel panel = browser::read_system_panel(ws, 1);
        ASSERT_TRUE(panel.trunk.has_value());
        EXPECT_FALSE(panel.trunk->id_search);
        EXPECT_EQ(panel.trunk->end_code, c.entry);
        EXPECT_EQ(panel.trunk->custom_fleet_map, c.fleet);
    }
}

TEST(SitePanel, DecodesTheSiteAndItsBandPlan)
{
    model::Workspace ws;
    test::add_lines(ws.tv_data,
        {
            {"SYS-004", "SIN,Motorola,C"},
            {"SIT-004-002",
                "SIF,type,Hill,9,3,1,FM,0,1,rsv,rsv,6,12345678N,123456789W,5,1,rsv,"
                "Custom,Wide,800,"},
            {"MCP-004-002", "MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,12.5,0"},
        });
    // System 4 and site 2 select both SIT-004-002 and MCP-004-002; the panel is put together from
    // the two records.
    const browser::SitePanel site = browser::read_site_panel(ws, 4, 2);
    EXPECT_EQ(site.name, QStringLiteral("Hill"));
    EXPECT_EQ(site.quick_key, QStringLiteral("9"));
    EXPECT_EQ(site.lockout, true);
    EXPECT_EQ(site.modulation, QStringLiteral("FM"));
    EXPECT_EQ(site.attenuator, false);
    EXPECT_EQ(site.control_only, true);
    EXPECT_EQ(site.startup_key, QStringLiteral("6"));
    EXPECT_EQ(site.latitude, QStringLiteral("12345678N"));
    EXPECT_EQ(site.range, QStringLiteral("5"));
    EXPECT_EQ(site.gps_enable, true);
    EXPECT_EQ(site.band_plan, QStringLiteral("Custom"));
    EXPECT_EQ(site.edacs_type, QStringLiteral("Wide"));
    EXPECT_EQ(site.p25_wait, QStringLiteral("800"));
    // The band plan runs in fours of lower, upper, step and offset from field 2 on, so row n
    // starts at field 2 + 4n. Row 1 starts at field 6, which puts its upper limit 868.9875 in
    // field 7 and its step 12.5 in field 8.
    EXPECT_EQ(site.band_plan_rows[0].lower, QStringLiteral("851.0250"));
    EXPECT_EQ(site.band_plan_rows[0].offset, QStringLiteral("440"));
    EXPECT_EQ(site.band_plan_rows[1].upper, QStringLiteral("868.9875"));
    EXPECT_EQ(site.band_plan_rows[1].step, QStringLiteral("12.5"));
    // Row 2 would start at field 10, past the end of the record, and stays empty.
    EXPECT_EQ(site.band_plan_rows[2].lower, QString());

    // A site that does not exist gives an untouched panel, with empty texts and flags without a
    // value, and not an error.
    const browser::SitePanel missing = browser::read_site_panel(ws, 4, 9);
    EXPECT_EQ(missing.name, QString());
    EXPECT_EQ(missing.lockout, std::nullopt);
}
