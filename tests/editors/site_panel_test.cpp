#include "editors/site_panel.h"

#include "browser/panel_values.h"
#include "grid/record_room.h"
#include "model/node_ops.h"
#include "model/records.h"
#include "model/tree_fixture.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace editors;

namespace {

// A Motorola system 4 with sites 1 and 2 and a group after them.
struct SiteTree
{
    model::Workspace ws;
    core::TextGrid grid;
    SiteTree()
    {
        ws.tv_data.add_top("SYS-004", "SIN,Motorola,Metro");
        ws.tv_data.add_child("SYS-004", "SIT-004-001", "SIF,type,North,None");
        ws.tv_data.add_child("SYS-004", "SIT-004-002", "SIF,type,South,None");
        ws.tv_data.add_child("SYS-004", "GRP-004-00", "GIN,type,G");
        setup_site_grid(grid, core::xt_constants());
    }
    QStringList children(const QString &key) const
    {
        QStringList keys;
        for (const model::DataNode *n : ws.tv_data.node(key)->children())
            keys << n->key();
        return keys;
    }
};

} // namespace

TEST(SitePanel, DefaultsGiveTheStandardPlanAndKeepLaterSteps)
{
    SiteValues v;
    v.band_plan_rows[3] = {"406.0", "420.0", "12.5", "5"};
    load_site_defaults(v);
    EXPECT_EQ(band_plan_line(v),
        "MCP,type,851.025,854.000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,12.5,,,,,,,,,,");
    EXPECT_EQ(site_line(v),
        "SIF,type,,None,0,0,AUTO,0,0,rsv,rsv,None,,,,1,rsv,800/900 Standard,Wide(standard),400,");
}

TEST(SitePanel, FrequencyRowsCommitAndFillBackInPlace)
{
    test::ScriptedDialogs dialogs;
    SiteTree t;
    t.grid.set_text(1, 1, "851.0125");
    t.grid.set_text(1, 2, "12");
    t.grid.set_text(2, 2, "7"); // no frequency: no record, and named
    t.grid.set_text(3, 1, "852.5000");
    t.grid.set_text(3, 7, "3");
    SiteValues v;
    load_site_defaults(v);
    v.name = "North";
    commit_site(t.ws, 4, 1, v, t.grid, SiteCommitTarget::Loaded);
    EXPECT_EQ(t.children("SIT-004-001"), QStringList({"TFQ-004-001-001", "TFQ-004-001-003"}));
    EXPECT_EQ(model::get_node_text("TFQ-004-001-001", t.ws.tv_data), "TFQ,type,851.0125,12,,,,,,");
    EXPECT_EQ(model::get_node_text("TFQ-004-001-003", t.ws.tv_data), "TFQ,type,852.5000,,,,,,3,");
    EXPECT_EQ(dialogs.messages(),
        QStringList {"A row without a frequency is not written, whatever else it holds. These "
                     "rows hold no frequency and were not written: site 1 of system 4, row 2."});
    // The site keeps its place before its sibling and the group; the new plan hangs last.
    EXPECT_EQ(t.children("SYS-004"),
        QStringList({"SIT-004-001", "SIT-004-002", "GRP-004-00", "MCP-004-001"}));
    // The empty range of the main commit is written as 0.
    EXPECT_EQ(model::get_node_text("SIT-004-001", t.ws.tv_data).split(',').value(14), "0");

    core::TextGrid shown;
    setup_site_grid(shown, core::xt_constants());
    shown.set_text(2, 2, "stale");
    fill_site_frequencies(t.ws, shown, 4, 1);
    EXPECT_EQ(shown.text(1, 1), "851.0125");
    EXPECT_EQ(shown.text(2, 2), "");
    EXPECT_EQ(shown.text(3, 7), "3");

    // A second commit replaces the rows and leaves the plan where it is. A row whose frequency
    // was taken out is named too, and so is one filled from a record without a frequency, as the
    // scanner answers a protected system's.
    t.grid.set_text(2, 2, "");
    t.grid.set_text(3, 1, "");
    t.grid.set_text(3, 7, "");
    t.grid.set_row_record(4, 4);
    dialogs.clear();
    commit_site(t.ws, 4, 1, v, t.grid, SiteCommitTarget::Current);
    EXPECT_EQ(t.children("SIT-004-001"), QStringList({"TFQ-004-001-001"}));
    EXPECT_EQ(dialogs.messages(),
        QStringList {"A row without a frequency is not written, whatever else it holds. These "
                     "rows hold no frequency and were not written: site 1 of system 4, rows 3 "
                     "to 4."});
    EXPECT_EQ(t.children("SYS-004").last(), "MCP-004-001");
}

// A commit writes no site frequency past the data tree's limit, and says how many it left out.
TEST(SitePanel, CommitWritesNoFrequencyPastTheLimit)
{
    test::ScriptedDialogs dialogs;
    SiteTree t;
    t.ws.tv_data.add_child("SYS-004", "MCP-004-001", "MCP,type");
    t.ws.tv_data.add_child("SIT-004-001", "TFQ-004-001-001", "TFQ,type,851.0125");
    test::fill_tree_to(t.ws.tv_data, model::DataTree::node_limit);
    for (int r = 1; r <= 3; ++r)
        t.grid.set_text(r, 1, QStringLiteral("85%1.0125").arg(r));
    SiteValues v;
    commit_site(t.ws, 4, 1, v, t.grid, SiteCommitTarget::Current);
    EXPECT_EQ(t.children("SIT-004-001"), QStringList({"TFQ-004-001-001"}));
    EXPECT_EQ(model::get_node_text("TFQ-004-001-001", t.ws.tv_data), "TFQ,type,851.0125,,,,,,,");
    EXPECT_EQ(t.ws.tv_data.count(), model::DataTree::node_limit);
    EXPECT_EQ(dialogs.messages(),
        QStringList {"ERROR: Out of storage space\nThe data tree holds at most 30000 records: 2 "
                     "rows or groups the editors show found no room in it and were not written."
                     "\nThey will not be saved."});
}

// A sort moves the site's frequencies to other rows: a commit with room for none of the new rows
// knows the records the site held by themselves, not by their rows, and writes them all back.
TEST(SitePanel, CommitKnowsTheFrequenciesItHeldWhereverASortMovedThem)
{
    test::ScriptedDialogs dialogs;
    SiteTree t;
    t.ws.tv_data.add_child("SYS-004", "MCP-004-001", "MCP,type");
    for (int r = 1; r <= 3; ++r)
        t.ws.tv_data.add_child("SIT-004-001", QStringLiteral("TFQ-004-001-00%1").arg(r),
            QStringLiteral("TFQ,type,85%1.0125").arg(r));
    // Descending by frequency: the new 860.0000 on row 1, the three held on rows 2 to 4.
    const QStringList sorted {"860.0000", "853.0125", "852.0125", "851.0125"};
    for (int r = 1; r <= 4; ++r)
        t.grid.set_text(r, 1, sorted[r - 1]);
    SiteValues v;
    commit_site(t.ws, 4, 1, v, t.grid, SiteCommitTarget::Current, 0);
    QStringList written;
    for (const model::DataNode *record : t.ws.tv_data.node("SIT-004-001")->children())
        written << record->key() + " " + record->text();
    EXPECT_EQ(written,
        QStringList(
            {"TFQ-004-001-002 TFQ,type,853.0125,,,,,,,", "TFQ-004-001-003 TFQ,type,852.0125,,,,,,,",
                "TFQ-004-001-004 TFQ,type,851.0125,,,,,,,"}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains("1 rows or groups"))
        << dialogs.last_message().toStdString();
}

// The grid shows every frequency the site holds, up to row 999, and takes again the size of a new
// site's grid for a site of fewer; a commit writes what it shows and keeps a record it could not
// show (a key of no row).
TEST(SitePanel, TheGridShowsEveryFrequencyAndTheCommitKeepsWhatItDidNotShow)
{
    SiteTree t;
    t.ws.tv_data.add_child("SIT-004-001", "TFQ-004-001-000", "TFQ,type,851.5000");
    t.ws.tv_data.add_child("SIT-004-001", "TFQ-004-001-001", "TFQ,type,851.0125");
    t.ws.tv_data.add_child("SIT-004-001", "TFQ-004-001-999", "TFQ,type,869.9875,,,,,,,");
    fill_site_frequencies(t.ws, t.grid, 4, 1);
    ASSERT_EQ(t.grid.rows(), 1000);
    EXPECT_EQ(t.grid.text(999, 1), "869.9875");
    EXPECT_EQ(t.grid.text(999, 0), "999");
    t.grid.set_text(1, 2, "12");
    SiteValues v;
    commit_site(t.ws, 4, 1, v, t.grid, SiteCommitTarget::Loaded);
    EXPECT_EQ(t.children("SIT-004-001"),
        QStringList({"TFQ-004-001-000", "TFQ-004-001-001", "TFQ-004-001-999"}));
    EXPECT_EQ(model::get_node_text("TFQ-004-001-000", t.ws.tv_data), "TFQ,type,851.5000");
    EXPECT_EQ(model::get_node_text("TFQ-004-001-001", t.ws.tv_data), "TFQ,type,851.0125,12,,,,,,");
    EXPECT_EQ(model::get_node_text("TFQ-004-001-999", t.ws.tv_data), "TFQ,type,869.9875,,,,,,,");

    fill_site_frequencies(t.ws, t.grid, 4, 2);
    EXPECT_EQ(t.grid.rows(), core::xt_constants().trunk_frequency_rows + 1);
    EXPECT_EQ(grid::record_rows(t.grid), 0);
}

TEST(SitePanel, CommitTargets)
{
    SiteTree t;
    SiteValues v;
    commit_site(t.ws, 4, 0, v, t.grid, SiteCommitTarget::Loaded);
    EXPECT_EQ(model::get_node_text("SIT-004-001", t.ws.tv_data), "SIF,type,North,None");
    // The commit of the window's commands writes an empty range as it stands.
    commit_site(t.ws, 4, 2, v, t.grid, SiteCommitTarget::Current);
    EXPECT_EQ(model::get_node_text("SIT-004-002", t.ws.tv_data).split(',').value(14), "");
    // A site that names no node writes neither its line nor a band plan.
    commit_site(t.ws, 4, 9, v, t.grid, SiteCommitTarget::Current);
    EXPECT_FALSE(t.ws.tv_data.contains("MCP-004-009"));
    EXPECT_FALSE(t.ws.system_changed(4));
}

TEST(SitePanel, StoredTextsReadBackAndUnknownTextsSurvive)
{
    test::ScriptedDialogs dialogs;
    SiteTree t;
    const QString sif = "SIF,type,North,7,12,1,WFM,1,0,rsv,rsv,2,40.5,-74.25,3.5,0,rsv,Custom,"
                        "Narrow,300,";
    const QString mcp = "MCP,type,806.0,824.0,12.5,380,851.0,869.0,99.9,0,,,,,,,,,,,,,,,,,";
    t.ws.tv_data.set_text(t.ws.tv_data.node("SIT-004-001"), sif);
    t.ws.tv_data.add_child("SYS-004", "MCP-004-001", mcp);
    SiteValues v;
    load_site_defaults(v);
    apply_site_panel(v, browser::read_site_panel(t.ws, 4, 1));
    EXPECT_FALSE(site_list_items("cmb_mode").contains(v.modulation));
    commit_site(t.ws, 4, 1, v, t.grid, SiteCommitTarget::Loaded);
    EXPECT_EQ(model::get_node_text("SIT-004-001", t.ws.tv_data), sif);
    // A band-plan row keeps the scanner's steps alone: another is named and not written.
    const QString kept_mcp = QString(mcp).replace("99.9", "");
    EXPECT_EQ(model::get_node_text("MCP-004-001", t.ws.tv_data), kept_mcp);
    EXPECT_EQ(v.band_plan_rows[1].step, QString());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().contains(
        "System 4, site 1, band plan, step of range 2: \"99.9\" is written as \"\""));

    // The P25 band plan a read keeps behind the rows outlives the editor's commit.
    const QString p25 = mcp + ",851006250,6250" + QString(",0,0").repeated(15);
    t.ws.tv_data.set_text(t.ws.tv_data.node("MCP-004-001"), p25);
    apply_site_panel(v, browser::read_site_panel(t.ws, 4, 1));
    v.band_plan_rows[0].lower = "806.5";
    commit_site(t.ws, 4, 1, v, t.grid, SiteCommitTarget::Loaded);
    EXPECT_EQ(model::get_node_text("MCP-004-001", t.ws.tv_data),
        QString(p25).replace("806.0", "806.5").replace("99.9", ""));
}

TEST(SitePanel, DeleteAndQuickAssign)
{
    SiteTree t;
    t.ws.tv_data.add_child("SIT-004-001", "TFQ-004-001-001", "TFQ,type,851.0");
    t.ws.tv_data.add_child("SYS-004", "MCP-004-001", "MCP,type");
    EXPECT_EQ(number_site_quick_keys(t.ws, {"SIT-004-002", "SIT-004-001"}), 2);
    EXPECT_EQ(model::get_node_text("SIT-004-002", t.ws.tv_data), "SIF,type,South,1");
    EXPECT_EQ(model::get_node_text("SIT-004-001", t.ws.tv_data), "SIF,type,North,2");

    EXPECT_TRUE(model::remove_site(t.ws.tv_data, 4, 1));
    EXPECT_FALSE(t.ws.tv_data.contains("SIT-004-001"));
    EXPECT_FALSE(t.ws.tv_data.contains("TFQ-004-001-001"));
    EXPECT_FALSE(t.ws.tv_data.contains("MCP-004-001"));
    EXPECT_FALSE(model::remove_site(t.ws.tv_data, 4, 1));
}

TEST(SitePanel, BrowserLabel)
{
    EXPECT_EQ(site_label("  North ", "7", true), "North [Q7] /L");
    EXPECT_EQ(site_label("North", "None", false), "North");
}

// A frequency row holding a control character keeps the record it was filled from wherever a sort
// moved it; a new row holding one, or a frequency no record keeps, had no record, and the message
// says so.
TEST(SitePanel, ARefusedRowKeepsTheRecordItWasFilledFrom)
{
    test::ScriptedDialogs dialogs;
    SiteTree t;
    t.ws.tv_data.add_child("SIT-004-001", "TFQ-004-001-001", "TFQ,type,856.0000,,,,7\t,,,");
    t.ws.tv_data.add_child("SIT-004-001", "TFQ-004-001-002", "TFQ,type,851.0000,,,,,,,");
    t.ws.tv_data.add_child("SIT-004-001", "TFQ-004-001-003", "TFQ,type,853.0000,,,,,,,");
    fill_site_frequencies(t.ws, t.grid, 4, 1);
    // The filled rows first, by frequency.
    t.grid.sort_rows(
        1,
        [](const QString &a, const QString &b) { return !a.isEmpty() && (b.isEmpty() || a < b); },
        false);
    t.grid.set_text(4, 1, "857.0000");
    t.grid.set_text(4, 5, "\x01");
    // A frequency typing could not read (it stays marked in its cell) is no record either.
    t.grid.set_text(5, 1, "85x.0");
    SiteValues v;
    load_site_defaults(v);
    v.name = "North";
    commit_site(t.ws, 4, 1, v, t.grid, SiteCommitTarget::Loaded);
    QStringList lines;
    for (const model::DataNode *n : t.ws.tv_data.node("SIT-004-001")->children())
        lines << n->key() + '=' + n->text();
    EXPECT_EQ(lines,
        QStringList(
            {"TFQ-004-001-001=TFQ,type,851.0000,,,,,,,", "TFQ-004-001-002=TFQ,type,853.0000,,,,,,,",
                "TFQ-004-001-003=TFQ,type,856.0000,,,,7\t,,,"}));
    EXPECT_EQ(dialogs.messages(),
        QStringList({"The text \"7\t\" holds a control character (code 9), which no field of a "
                     "record may hold: row 3 of site 1 of system 4 (it keeps the record it had) "
                     "was not written.\n"
                     "The text \"\x01\" holds a control character (code 1), which no field of a "
                     "record may hold: row 4 of site 1 of system 4 (a new row: it had no record "
                     "to keep) was not written.\n"
                     "The frequency \"85x.0\" is no frequency a record keeps: row 5 of site 1 of "
                     "system 4 (a new row: it had no record to keep) was not written; it stays "
                     "marked in its cell."}));
}
