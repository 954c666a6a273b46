/*
 * Checks copying, moving and adding records inside the data tree, where a record's key carries its
 * system, its site or group and its row. A copy must therefore rewrite the keys of a whole branch,
 * while the record text stays the same. The tests share one small tree, call a model function and
 * compare a dump of the tree, whose entries read parent>key=text, with the parent left empty at
 * the top level. Refused operations are checked as closely as successful ones: the tree must stay
 * as it was, and the scripted dialogs show whether the user was told.
 */
#include "model/node_ops.h"
#include "model/records.h"
#include "model/tree_copy.h"
#include "support/scripted_dialogs.h"
#include "tree_fixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using model::Workspace;
using test::dump;
using test::list;

namespace {

class TreeCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The gaps in this tree decide the expected numbers: systems 5 and 6 are free, system 2
        // lacks groups 1 and 2, and system 7 holds groups 0 to 2. Site 3 of system 2 has neither
        // frequencies nor a band plan, and systems 3 and 4 are single records. Changing a line
        // here can shift results in several tests.
        test::add_lines(ws.tv_data,
            {{"SYS-001", "SIN,Conventional,One"}, {"SYS-002", "SIN,Motorola,Two,5"},
                {"TRN-002", "TRN,type,True"}, {"QGL-002", "QGL,type,1111111111"},
                {"SIT-002-001", "SIF,type,North"}, {"TFQ-002-001-001", "TFQ,type,851.0125"},
                {"TFQ-002-001-002", "TFQ,type,851.5125"}, {"MCP-002-001", "MCP,type,851.0250"},
                {"SIT-002-002", "SIF,type,South"}, {"TFQ-002-002-007", "TFQ,type,852.0125"},
                {"MCP-002-002", "MCP,type,852.0000"}, {"SIT-002-003", "SIF,type,East"},
                {"GRP-002-00", "GIN,type,Police"}, {"TID-002-00-0001", "TID:1,100,Dispatch"},
                {"TID-002-00-0002", "TID:2,200,Tac"}, {"GRP-002-03", "GIN,type,Fire"},
                {"TID-002-03-0005", "TID:5,300,Fireground"}, {"ABP-002", "ABP,type,"},
                {"SYS-003", "SIN,Motorola,Three"}, {"SYS-004", "SIN,LTR,Four"},
                {"SYS-007", "SIN,Motorola,Seven"}, {"GRP-007-00", "GIN,type,A"},
                {"GRP-007-01", "GIN,type,B"}, {"GRP-007-02", "GIN,type,C"}});
    }

    test::ScriptedDialogs dialogs;
    Workspace ws;
};

} // namespace

TEST_F(TreeCopy, SystemCopyGetsTheNextNumberAndEveryRecord)
{
    // A leftover record in the scratch tree must not end up in the copy, and the scratch tree must
    // be empty afterwards.
    ws.scratch_tree.add_top("TID-001", "stale");
    // The copy takes the lowest free number, 5, although system 7 exists. Only the system part of
    // a key changes: TFQ-002-002-007 becomes TFQ-005-002-007, with site and row kept.
    EXPECT_EQ(model::copy_system(ws, 2), 5);
    EXPECT_EQ(dump(ws.tv_data).filter("-005"),
        list({">SYS-005=SIN,Motorola,Two,5", "SYS-005>TRN-005=TRN,type,True",
            "SYS-005>QGL-005=QGL,type,1111111111", "SYS-005>SIT-005-001=SIF,type,North",
            "SIT-005-001>TFQ-005-001-001=TFQ,type,851.0125",
            "SIT-005-001>TFQ-005-001-002=TFQ,type,851.5125",
            "SYS-005>MCP-005-001=MCP,type,851.0250", "SYS-005>SIT-005-002=SIF,type,South",
            "SIT-005-002>TFQ-005-002-007=TFQ,type,852.0125",
            "SYS-005>MCP-005-002=MCP,type,852.0000", "SYS-005>SIT-005-003=SIF,type,East",
            "SYS-005>GRP-005-00=GIN,type,Police", "GRP-005-00>TID-005-00-0001=TID:1,100,Dispatch",
            "GRP-005-00>TID-005-00-0002=TID:2,200,Tac", "SYS-005>GRP-005-03=GIN,type,Fire",
            "GRP-005-03>TID-005-03-0005=TID:5,300,Fireground", "SYS-005>ABP-005=ABP,type,"}));
    EXPECT_EQ(ws.system_table.at(5, model::SystemTable::used_col), QStringLiteral("1"));
    EXPECT_EQ(ws.scratch_tree.count(), 0);
    EXPECT_TRUE(ws.system_changed(5));
    EXPECT_FALSE(ws.system_changed(2));
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(TreeCopy, SystemPasteRefusals)
{
    const QStringList before = dump(ws.tv_data);
    EXPECT_EQ(model::copy_system(ws, 0), -1);
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 1);

    // A copied system that was removed since is refused; no number is taken.
    EXPECT_EQ(model::copy_system(ws, 9), -1);
    EXPECT_EQ(dialogs.messages(), QStringList {"The copied system no longer exists."});
    EXPECT_EQ(ws.system_table.at(5, model::SystemTable::used_col), QString());
    EXPECT_EQ(dump(ws.tv_data), before);
    EXPECT_FALSE(ws.data_changed());

    // A copy that would pass the node limit is refused whole.
    test::fill_nodes(ws.tv_data, model::DataTree::node_limit - 10);
    dialogs.clear();
    const int count = ws.tv_data.count();
    // System 2 is 17 records and the tree has room for 10, so not even a part of it may be added.
    // System 3 is a single record and still fits.
    EXPECT_EQ(model::copy_system(ws, 2), -1);
    EXPECT_EQ(dialogs.messages(), QStringList {"ERROR: Out of storage space"});
    EXPECT_EQ(ws.tv_data.count(), count);
    EXPECT_EQ(model::copy_system(ws, 3), 5);
    EXPECT_EQ(ws.tv_data.count(), count + 1);
}

TEST_F(TreeCopy, GroupPasteIntoAnotherSystem)
{
    std::vector<int> pages;
    // The page callback is expected only for a group number above max_loaded_group: group 3 passes
    // 2, loads a page and raises the limit to 3, so the later copy to group 1 loads nothing.
    ws.max_loaded_group = 2;
    ws.load_group_controls = [&pages](int group) { pages.push_back(group); };

    // The arguments are source system, target system and source group. The result is the first
    // free group of the target, here 3 only because system 7 holds 0 to 2.
    EXPECT_EQ(model::copy_group(ws, 2, 7, 3), 3);
    EXPECT_EQ(dump(ws.tv_data).filter("GRP-007-03"),
        list({"SYS-007>GRP-007-03=GIN,type,Fire",
            "GRP-007-03>TID-007-03-0005=TID:5,300,Fireground"}));
    EXPECT_EQ(pages, std::vector<int> {3});
    EXPECT_EQ(ws.max_loaded_group, 3);
    EXPECT_TRUE(ws.system_changed(7));

    // Within its own system the group is duplicated under the next free number.
    EXPECT_EQ(model::copy_group(ws, 2, 2, 0), 1);
    EXPECT_EQ(dump(ws.tv_data).filter("GRP-002-01"),
        list({"SYS-002>GRP-002-01=GIN,type,Police", "GRP-002-01>TID-002-01-0001=TID:1,100,Dispatch",
            "GRP-002-01>TID-002-01-0002=TID:2,200,Tac"}));
    EXPECT_EQ(pages, std::vector<int> {3});
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(TreeCopy, GroupPasteRefusals)
{
    // Groups 0 to 2 and 4 to 19 leave 3 as the single gap, so the next copy fills the system's 20
    // groups.
    for (int g = 4; g <= 19; ++g)
        ws.tv_data.add_child("SYS-007", model::group_key(7, g), "GIN");
    model::copy_group(ws, 2, 7, 3); // takes group 3, the last free one
    const QStringList before = dump(ws.tv_data);
    ws.clear_all_changes();

    EXPECT_EQ(model::copy_group(ws, 2, 7, 0), -1); // no free group left
    EXPECT_EQ(model::copy_group(ws, 0, 7, 0), -1); // nothing copied
    EXPECT_EQ(model::copy_group(ws, 2, 7, 20), -1);
    EXPECT_TRUE(dialogs.calls.empty());
    // System 3 has free groups, so this refusal can come only from the missing source. Unlike the
    // refusals above, it tells the user.
    EXPECT_EQ(model::copy_group(ws, 2, 3, 5), -1); // the copied group is gone
    EXPECT_EQ(dialogs.messages(), QStringList {"The copied group no longer exists."});
    EXPECT_EQ(dump(ws.tv_data), before);
    EXPECT_FALSE(ws.data_changed());
}

TEST_F(TreeCopy, SitePasteCopiesFrequenciesAndTheBandPlan)
{
    // The band plan record hangs under the system, not under the site, so copying the site's
    // branch alone would miss it; it must follow under the new site number 4.
    EXPECT_EQ(model::copy_site(ws, 2, 2, 2), 4);
    EXPECT_EQ(dump(ws.tv_data).filter("-002-004"),
        list({"SYS-002>SIT-002-004=SIF,type,South", "SIT-002-004>TFQ-002-004-007=TFQ,type,852.0125",
            "SYS-002>MCP-002-004=MCP,type,852.0000"}));
    EXPECT_TRUE(ws.system_changed(2));

    EXPECT_EQ(model::copy_site(ws, 2, 3, 1), 1);
    EXPECT_EQ(ws.tv_data.node("SIT-003-001")->child_count(), 2);
    EXPECT_EQ(model::get_node_text("MCP-003-001", ws.tv_data), "MCP,type,851.0250");
    // A site without a plan gives its copy the plan a new site starts with.
    EXPECT_EQ(model::copy_site(ws, 2, 3, 3), 2);
    EXPECT_EQ(model::get_node_text("MCP-003-002", ws.tv_data), model::default_band_plan_line());

    const QStringList before = dump(ws.tv_data);
    EXPECT_EQ(model::copy_site(ws, 2, 3, 0), -1);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(model::copy_site(ws, 2, 3, 9), -1);
    EXPECT_EQ(dialogs.messages(), QStringList {"The copied site no longer exists."});
    EXPECT_EQ(dump(ws.tv_data), before);

    // The plan counts towards the node limit: a site of one frequency needs room for three.
    test::fill_nodes(ws.tv_data, model::DataTree::node_limit - 2);
    const int count = ws.tv_data.count();
    dialogs.clear();
    EXPECT_EQ(model::copy_site(ws, 2, 3, 2), -1);
    EXPECT_EQ(dialogs.messages(), QStringList {"ERROR: Out of storage space"});
    EXPECT_EQ(ws.tv_data.count(), count);
}

TEST_F(TreeCopy, MoveGroupSwapsNumbersWithTheirChildren)
{
    ws.tv_data.add_child("SYS-002", "GRP-002-04", "GIN,type,EMS");
    // Both groups hold a row 0005, so each child's new key is still held by the other group's
    // child when the swap starts.
    ws.tv_data.add_child("GRP-002-04", "TID-002-04-0005", "TID:5,400,Medic");

    EXPECT_TRUE(model::move_group(ws, 2, 3, true));
    // The records keep their places in the tree and only the keys change, so Fire, now group 4, is
    // still listed before EMS, now group 3.
    EXPECT_EQ(dump(ws.tv_data).filter(QRegularExpression("GRP-002-0[34]")),
        list({"SYS-002>GRP-002-04=GIN,type,Fire", "GRP-002-04>TID-002-04-0005=TID:5,300,Fireground",
            "SYS-002>GRP-002-03=GIN,type,EMS", "GRP-002-03>TID-002-03-0005=TID:5,400,Medic"}));
    EXPECT_TRUE(ws.system_changed(2));

    // Without a neighbour the group just takes the number.
    EXPECT_TRUE(model::move_group(ws, 2, 0, true));
    EXPECT_EQ(ws.tv_data.node("GRP-002-01")->text(), QStringLiteral("GIN,type,Police"));
    EXPECT_EQ(ws.tv_data.node("TID-002-01-0002")->parent()->key(), QStringLiteral("GRP-002-01"));
    EXPECT_FALSE(ws.tv_data.contains("GRP-002-00"));

    // Never past the group range, and never onto a key held elsewhere.
    const QStringList before = dump(ws.tv_data);
    EXPECT_FALSE(model::move_group(ws, 2, 0, false));
    EXPECT_FALSE(model::move_group(ws, 7, 19, true));
    // Moving group 1 to 2 would give its first talkgroup this key, so the whole move must be
    // refused before a record is renamed.
    ws.tv_data.add_top("TID-002-02-0001", "stray");
    EXPECT_FALSE(model::move_group(ws, 2, 1, true));
    // The stray record was added after the snapshot and comes last in the dump, so only the
    // earlier part is compared.
    EXPECT_EQ(dump(ws.tv_data).mid(0, before.size()), before);
}

TEST_F(TreeCopy, IcallTalkgroupGoesToTheFirstGroupOfTrunkedSystems)
{
    ws.tv_data.add_child("SYS-001", "GRP-001-00", "GIN,type,Conv");
    // Systems 2 and 7 get the record. System 1 is conventional, and systems 3 and 4 are trunked
    // but have no group to put it in.
    EXPECT_EQ(model::add_icall_talkgroups(ws), 2);
    EXPECT_EQ(ws.tv_data.node("TID-002-00-0999")->text(), QStringLiteral("TID:999,i0"));
    EXPECT_EQ(ws.tv_data.node("TID-007-00-0999")->parent()->key(), QStringLiteral("GRP-007-00"));
    EXPECT_FALSE(ws.tv_data.contains("TID-001-00-0999"));
    EXPECT_FALSE(ws.tv_data.contains("TID-007-01-0999"));
    EXPECT_EQ(model::key_row("TID-002-00-0999"), 999);
    EXPECT_TRUE(ws.system_changed(7));
    EXPECT_FALSE(ws.system_changed(1));

    // The records from the first call are found again, so a repeat adds none.
    EXPECT_EQ(model::add_icall_talkgroups(ws), 0);
}

TEST_F(TreeCopy, NodesByPrefixBecomeAFlatList)
{
    ws.scratch_tree.add_top("old", "x");
    // The target is emptied first, and the matches lose their groups as parents but keep their
    // tree order.
    model::copy_nodes_by_prefix(ws.tv_data, ws.scratch_tree, "TID-002");
    EXPECT_EQ(dump(ws.scratch_tree),
        list({">TID-002-00-0001=TID:1,100,Dispatch", ">TID-002-00-0002=TID:2,200,Tac",
            ">TID-002-03-0005=TID:5,300,Fireground"}));
}
