/*
 * Checks how free record numbers are found and how tree nodes are edited, added, emptied, copied
 * and created. The tests fill a DataTree, alone or inside a Workspace, from pairs of key and
 * record line, call model functions on it and compare node texts, change marks and dialogs. The
 * digits in a key tie the parts together, since they say which system, group and row a record
 * belongs to. Tests that expect or rule out messages create a ScriptedDialogs before the calls
 * they check.
 */
#include "model/field_text.h"
#include "model/node_ops.h"
#include "model/records.h"
#include "support/scripted_dialogs.h"
#include "tree_fixture.h"

#include "core/model_constants.h"

#include <gtest/gtest.h>

using model::DataTree;
using model::free_number;
using model::FreeKind;

constexpr FreeKind all_kinds[] = {
    FreeKind::System, FreeKind::Group, FreeKind::Site, FreeKind::Channel};
using model::Workspace;
using test::dump;
using test::list;

namespace {

// Systems 1, 2 and 4, with number 3 left free, and groups 0, 1 and 3 in system 1. Tests compare
// against the order of these lines as well as their texts.
test::Lines two_systems()
{
    return {{"SYS-001", "SIN,Motorola,One"}, {"SYS-002", "SIN,Conventional,Two"},
        {"SYS-004", "SIN,Motorola,Four"}, {"SIT-001-001", "SIF,type,A"},
        {"SIT-001-002", "SIF,type,B"}, {"SIT-004-001", "SIF,type,C"}, {"GRP-001-00", "GIN,type,G0"},
        {"GRP-001-01", "GIN,type,G1"}, {"GRP-001-03", "GIN,type,G3"}, {"GRP-004-00", "GIN,type,H0"},
        {"TID-001-00-0001", "TID:1,100"}, {"TID-001-00-0002", "TID:2,101"},
        {"TID-001-03-0003", "TID:3,102"}, {"GRP-002-00", "GIN,type,C0"},
        {"FRQ-002-00-0004", "FRQ:4,146.52"}, {"TID-004-00-0001", "TID:1,200"}};
}

} // namespace

// The search goes by the digits in the keys, not by the parent: the records of system 2 hang under
// SYS-001 here and still count for system 2.
TEST(FreeNumbers, LowestFreeNumberPerKind)
{
    test::ScriptedDialogs dialogs;
    DataTree tree;
    tree.add_top("SYS-001", "SIN");
    tree.add_top("SYS-002", "SIN");
    tree.add_top("SYS-004", "SIN");
    // A group of system 7 without its system node still counts for system 7 only.
    tree.add_top("GRP-007-00", "GIN");
    // System numbers have three digits: system 1000 has no groups, not those of system 100.
    tree.add_top("GRP-100-00", "GIN");
    for (const char *key : {"GRP-001-00", "GRP-001-01", "GRP-001-03", "SIT-001-001", "SIT-001-002",
             "SIT-002-001", "TID-001-00-0001", "TID-001-00-0002", "TID-001-05-0003",
             "FRQ-001-00-0004", "TID-002-00-0004"})
        tree.add_child("SYS-001", key, "x");

    // Worked from the keys above: groups 0, 1 and 3 of system 1 are taken, so 2 is free. Channel
    // rows are shared by the groups of a system, so 1 and 2 in group 0 and 3 in group 5 lead to 4,
    // which the FRQ record of row 4 does not occupy.
    struct Case
    {
        FreeKind kind;
        int system;
        int expected;
    } cases[] = {
        {FreeKind::System, 0, 3},
        {FreeKind::System, 9, 3},
        {FreeKind::Group, 1, 2},
        {FreeKind::Group, 7, 1},
        {FreeKind::Group, 2, 0},
        {FreeKind::Group, 100, 1},
        {FreeKind::Group, 1000, 0},
        {FreeKind::Site, 1, 3},
        {FreeKind::Site, 2, 2},
        {FreeKind::Site, 5, 1},
        {FreeKind::Channel, 1, 4},
        {FreeKind::Channel, 2, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(free_number(c.kind, tree, c.system), c.expected)
            << int(c.kind) << " " << c.system;
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST(FreeNumbers, RefusesWithTheirMessages)
{
    test::ScriptedDialogs dialogs;
    DataTree tree;
    // One node is enough to make system 0 an error; in an empty tree the same calls return a first
    // number, as the next test shows.
    tree.add_top("SYS-001", "SIN");
    struct Case
    {
        FreeKind kind;
        const char *message;
    } cases[] = {
        {FreeKind::Group, "error: please click on a system first"},
        {FreeKind::Site, "error: set sys index!"},
        {FreeKind::Channel, "error: set sys index!"},
    };
    for (const Case &c : cases) {
        dialogs.clear();
        EXPECT_EQ(free_number(c.kind, tree, 0), -1) << int(c.kind);
        EXPECT_EQ(dialogs.messages(), QStringList {QString::fromLatin1(c.message)}) << int(c.kind);
        EXPECT_EQ(dialogs.calls.front().buttons, core::Buttons::Ok);
        EXPECT_TRUE(dialogs.calls.front().title.isEmpty());
    }
}

TEST(FreeNumbers, EmptyTreeGivesTheFirstNumberAndMarksSystemOne)
{
    test::ScriptedDialogs dialogs;
    Workspace ws;
    EXPECT_EQ(free_number(FreeKind::Group, ws, 0), 0);
    EXPECT_EQ(free_number(FreeKind::Site, ws, 0), 1);
    EXPECT_EQ(free_number(FreeKind::Channel, ws, 0), 1);
    // The FreeKind::System call has to come after this check, because it is the one that marks row
    // 1 of the table as used. A null QString equals an empty one, so an unset cell passes too.
    EXPECT_EQ(ws.system_table.at(1, model::SystemTable::used_col), QString());
    EXPECT_EQ(free_number(FreeKind::System, ws, 0), 1);
    EXPECT_EQ(ws.system_table.at(1, model::SystemTable::used_col), QStringLiteral("1"));
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST(FreeNumbers, FullRangesGiveMinusOneWithoutMessage)
{
    test::ScriptedDialogs dialogs;
    DataTree tree;
    // The test makes 500 + 20 + 999 + 999 = 2518 nodes, far below the node limit, so -1 comes from
    // the full ranges and not from the storage check, which would raise a message.
    for (int s = 1; s <= 500; ++s)
        tree.add_top(model::system_key(s), "SIN");
    for (int g = 0; g <= 19; ++g)
        tree.add_child("SYS-003", model::group_key(3, g), "GIN");
    for (int s = 1; s <= 999; ++s)
        tree.add_child("SYS-003", model::site_key(3, s), "SIF");
    // The rows fill group 0 alone, yet no channel number is left for the whole system. The group
    // loop must run first, since it creates this parent node.
    for (int row = 1; row <= 999; ++row)
        tree.add_child("GRP-003-00", model::make_key(model::KeyKind::Talkgroup, 3, 0, row), "TID");
    // No number that would not fit its key: no group 20, no site 1000.
    for (FreeKind kind : all_kinds)
        EXPECT_EQ(free_number(kind, tree, 3), -1) << int(kind);
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST(FreeNumbers, NodeLimitPassesAtThirtyThousandAndRefusesBeyond)
{
    test::ScriptedDialogs dialogs;
    DataTree tree;
    test::fill_nodes(tree, DataTree::node_limit);
    // Hidden so that the check at the end means something: the calls in between must have shown
    // the tree again.
    tree.set_visible(false);
    for (FreeKind kind : all_kinds)
        EXPECT_GT(free_number(kind, tree, 1), 0) << int(kind);
    EXPECT_TRUE(dialogs.calls.empty());

    tree.add_top("SYS-499", "SIN");
    for (FreeKind kind : all_kinds) {
        dialogs.clear();
        EXPECT_EQ(free_number(kind, tree, 1), -1) << int(kind);
        EXPECT_EQ(dialogs.messages(), QStringList {"ERROR: Out of storage space"}) << int(kind);
    }
    EXPECT_TRUE(tree.visible());
}

TEST(NodeOps, SetNodeFieldReplacesOneTrimmedField)
{
    Workspace ws;
    test::add_lines(ws.tv_data, two_systems());
    // The cases share one tree and run in order, so the later rows for SIT-001-001 expect the X
    // written by the first.
    struct Case
    {
        const char *key;
        const char *text;
        // Counts from 0 at the record name: in SIF,type,A field 2 is A. Indexes 5 and -1 name no
        // field, and the line is neither extended nor changed.
        int n;
        const char *line;
    } cases[] = {
        {"SIT-001-001", " X ", 2, "SIF,type,X"},
        {"SIT-001-001", "Y", 5, "SIF,type,X"},
        {"SIT-001-001", "Z", -1, "SIF,type,X"},
        {"SIT-001-001", "\tT", 0, "SIF,type,X"}, // a tab is no blank: refused, not trimmed
        {"SIT-009-001", "X", 2, ""},
    };
    for (const Case &c : cases) {
        model::set_node_field(ws.tv_data, c.key, c.text, c.n);
        EXPECT_EQ(model::get_node_text(c.key, ws.tv_data), QString::fromLatin1(c.line));
    }
    EXPECT_FALSE(ws.data_changed());

    // Through the workspace a change marks its system; an unchanged line marks nothing.
    EXPECT_FALSE(model::set_node_field(ws, "GRP-004-00", "H0", 2));
    EXPECT_FALSE(ws.data_changed());
    // The system to mark comes from the key: GRP-004-00 marks system 4. The cases above passed the
    // bare tree, which is why they left the workspace unmarked.
    EXPECT_TRUE(model::set_node_field(ws, "GRP-004-00", "Fire", 2));
    EXPECT_TRUE(ws.system_changed(4));
    EXPECT_TRUE(ws.data_changed());
}

// The last guard of every road into a record: a comma would split the field and move every later
// field one to the right, a CR or LF would end the line, and no file, name or command carries a
// tab or another control character. The line stays as it was, and says why.
TEST(NodeOps, SetNodeFieldRefusesATextThatWouldSplitTheRecord)
{
    test::ScriptedDialogs dialogs;
    Workspace ws;
    test::add_lines(ws.tv_data, two_systems());
    for (const char *text :
        {"Name,With,Commas", "145,5", "a\rb", "a\tb", "a\x01z", "a\x7f", "a\nb"}) {
        dialogs.clear();
        EXPECT_FALSE(model::set_node_field(ws, "SIT-001-001", QString::fromLatin1(text), 2));
        EXPECT_EQ(model::get_node_text("SIT-001-001", ws.tv_data), "SIF,type,A") << text;
        EXPECT_EQ(dialogs.messages().size(), 1) << text;
    }
    // Compares the full wording for the last text of the loop, so a\nb has to stay last in the
    // list.
    EXPECT_EQ(dialogs.last_message(),
        "The text \"a\nb\" holds a comma or a line break, which no field of a record may hold: "
        "the field was not written.");
    EXPECT_FALSE(ws.data_changed());
    EXPECT_EQ(model::record_line({"FRQ:1", "145.5000", "A;B"}), "FRQ:1,145.5000,A;B");
    // Two fields, FRQ:1 and 145,5, would give this same line if a comma were let through, and no
    // reader could tell them apart; the next call shows that it is refused.
    EXPECT_EQ(model::record_line({"FRQ:1", "145", "5"}).value_or("none"), "FRQ:1,145,5");
    EXPECT_FALSE(model::record_line({"FRQ:1", "145,5", "Name"}));
    EXPECT_EQ(model::field_text(QStringLiteral("Name,With\r\nCommas")), "NameWithCommas");
    // The literal is split because C is a hex digit and would be swallowed by the escape before
    // it.
    EXPECT_EQ(model::field_text(QStringLiteral("Tab\tand\x01"
                                               "Code")),
        "TabandCode");
    // Every other printable ASCII character stays, the blank among them; none past ASCII does,
    // which the scanner refuses in a name as in any other field.
    EXPECT_TRUE(model::is_field_text(QStringLiteral(" ~!\"=[]")));
    for (const char16_t past : {u'\u00e9', u'\u0085', u'\u00a0', u'\u00ad', u'\u00ff'})
        EXPECT_FALSE(model::is_field_text(QString(QStringLiteral("a") + QChar(past)))) << int(past);
    EXPECT_EQ(model::field_text(QStringLiteral("Caf\u00e9")), "Caf");
}

TEST(NodeOps, AddTrnNodeWritesOrAddsOnlyTrunkRecords)
{
    Workspace ws;
    test::add_lines(ws.tv_data, two_systems());
    EXPECT_TRUE(model::add_trn_node(ws, "TRN-004", "TRN,type,True"));
    EXPECT_EQ(ws.tv_data.node("TRN-004")->parent()->key(), QStringLiteral("SYS-004"));
    EXPECT_TRUE(ws.system_changed(4));
    EXPECT_TRUE(model::add_trn_node("GRP-001-00", "GIN,type,New", ws.tv_data));
    EXPECT_EQ(model::get_node_text("GRP-001-00", ws.tv_data), QStringLiteral("GIN,type,New"));
    // Group 9 does not exist and is not added: this call can replace the text of a group but not
    // create a group.
    EXPECT_FALSE(model::add_trn_node("GRP-001-09", "GIN,type,x", ws.tv_data));
    EXPECT_FALSE(model::add_trn_node("TRN-009", "TRN,type", ws.tv_data));
    EXPECT_FALSE(ws.tv_data.contains("GRP-001-09"));
}

TEST(NodeOps, RemoveChildrenMovesTheNodeToTheEndOfItsParent)
{
    DataTree tree;
    test::add_lines(tree, two_systems());
    model::remove_children("GRP-001-00", tree);
    // Dump lines read parent>key=text, so this filter takes the direct children of system 1. The
    // emptied group now stands behind group 3.
    EXPECT_EQ(dump(tree).filter("SYS-001>"),
        list({"SYS-001>SIT-001-001=SIF,type,A", "SYS-001>SIT-001-002=SIF,type,B",
            "SYS-001>GRP-001-01=GIN,type,G1", "SYS-001>GRP-001-03=GIN,type,G3",
            "SYS-001>GRP-001-00=GIN,type,G0"}));
    EXPECT_FALSE(tree.contains("TID-001-00-0001"));
    EXPECT_TRUE(tree.visible());

    // A node without children, a missing node and a short key are left alone.
    const QStringList before = dump(tree);
    model::remove_children("GRP-001-01", tree);
    model::remove_children("GRP-009-00", tree);
    tree.add_top("AB", "short");
    model::remove_node(tree, "AB");
    EXPECT_TRUE(tree.contains("AB"));
    EXPECT_EQ(dump(tree).mid(0, before.size()), before);
}

TEST(NodeOps, SelectClearAndCopyTrees)
{
    DataTree source;
    test::add_lines(source, two_systems());
    model::select_node(source, "GRP-001-03");
    EXPECT_EQ(source.selected()->key(), QStringLiteral("GRP-001-03"));
    model::select_node(source, "GRP-001-09");
    EXPECT_EQ(source.selected()->key(), QStringLiteral("GRP-001-03"));
    EXPECT_TRUE(model::node_exists(source, "TID-001-03-0003"));
    EXPECT_FALSE(model::node_exists(source, "TID-001-03-0004"));

    DataTree target;
    // A node already in the target shows that copy_tree appends and does not clear first.
    target.add_top("SYS-009", "kept");
    model::copy_tree(source, target);
    EXPECT_EQ(dump(target), QStringList {">SYS-009=kept"} + dump(source));

    model::clear_tree(source);
    EXPECT_EQ(source.count(), 0);
    EXPECT_EQ(source.selected(), nullptr);
}

TEST(NodeOps, NewSystemSiteAndGroup)
{
    test::ScriptedDialogs dialogs;
    Workspace ws;
    ws.gps_settings_text = QStringLiteral("00000000N,000000000W,1,1");
    // Gaps to be filled: system 3, and site 2 and group 1 of system 4. MCP-004-002 is there
    // without its site, so adding site 2 meets an existing record and must keep it.
    test::add_lines(ws.tv_data,
        {{"SYS-001", "SIN,Motorola,A"}, {"SYS-002", "SIN,Motorola,B"},
            {"SYS-004", "SIN,Motorola,C"}, {"SIT-004-001", "SIF"}, {"SIT-004-003", "SIF"},
            {"MCP-004-002", "MCP,kept"}, {"GRP-004-00", "GIN"}, {"GRP-004-02", "GIN"}});

    // The lowest free number is taken, but the new node is appended, so system 3 stands after
    // system 4.
    EXPECT_EQ(model::add_new_system(ws, "New Edacs Trunk System"), 3);
    EXPECT_EQ(ws.tv_data.top_level().back()->key(), QStringLiteral("SYS-003"));
    EXPECT_EQ(ws.tv_data.node("SYS-003")->child_count(), 6);
    EXPECT_EQ(ws.system_table.at(3, model::SystemTable::type_col), QStringLiteral("2"));
    EXPECT_TRUE(ws.system_changed(3));
    EXPECT_EQ(model::add_new_system(ws, "New Channel"), -1);

    EXPECT_EQ(model::add_new_site(ws, 4), 2);
    EXPECT_EQ(model::get_node_text("SIT-004-002", ws.tv_data),
        model::default_site_line(ws.gps_settings_text));
    EXPECT_EQ(model::get_node_text("MCP-004-002", ws.tv_data), QStringLiteral("MCP,kept"));

    EXPECT_EQ(model::add_new_group(ws, 4), 1);
    EXPECT_EQ(model::get_node_text("GRP-004-01", ws.tv_data),
        QStringLiteral("GIN,type,Group: 1,.,0,00000000N,000000000W,1,1"));
    EXPECT_TRUE(dialogs.calls.empty());

    EXPECT_EQ(model::add_new_system(ws, "New Conventional System"), 5);
    const int before = ws.tv_data.count();
    EXPECT_EQ(model::add_new_site(ws, 5), -1);
    EXPECT_EQ(dialogs.messages(), QStringList {"error, not a trunk system."});
    EXPECT_EQ(ws.tv_data.count(), before);

    // Here g just counts calls. Groups 0, 1 and 2 exist already, so seventeen calls take 3 to 19
    // and the eighteenth returns -1.
    for (int g = 2; g <= 19; ++g)
        model::add_new_group(ws, 4);
    EXPECT_EQ(model::add_new_group(ws, 4), -1);
    EXPECT_FALSE(ws.tv_data.contains("GRP-004-20"));
}
