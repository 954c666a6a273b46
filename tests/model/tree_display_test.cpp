/*
 * Exercises the functions that change how a data tree is shown and those that rewrite or read
 * single comma-separated fields of its nodes. Highlighting needs two trees: the workspace holds
 * the full records, and a browser tree with the same keys receives the colours. Field edits come
 * in two forms: one takes the bare tree, the other takes the workspace and also marks the owning
 * system as changed.
 */
#include "model/tree_display.h"
#include "tree_fixture.h"

#include <gtest/gtest.h>

using model::DataTree;
using model::Workspace;
using test::list;

namespace {

QStringList coloured(const DataTree &tree)
{
    QStringList keys;
    for (const model::DataNode *node : tree.nodes()) {
        if (node->back_color() == QColor(0, 255, 0) && node->fore_color() == QColor(0, 0, 0))
            keys.append(node->key());
    }
    return keys;
}

QStringList expanded(const DataTree &tree)
{
    QStringList keys;
    for (const model::DataNode *node : tree.nodes()) {
        if (node->expanded())
            keys.append(node->key());
    }
    return keys;
}

// A parent has to stand before its children, because add_lines places each line under a parent
// already in the tree. The first four lines hold both systems but only system 1's children.
const test::Lines browser_lines = {
    {"SYS-001", "One"},
    {"SYS-002", "Two"},
    {"SIT-001-001", "Site"},
    {"GRP-001-02", "Group 2"},
    {"GRP-002-00", "Group 0"},
    {"GRP-002-01", "Group 1"},
};

} // namespace

TEST(TreeDisplay, ExpandedBranchesSurviveARebuild)
{
    DataTree browser;
    std::optional<QStringList> remembered;
    model::restore_expanded_state(browser, remembered); // nothing remembered: nothing happens
    EXPECT_FALSE(remembered);

    test::add_lines(browser, browser_lines);
    browser.set_expanded(browser.node("SYS-001"), true);
    browser.set_expanded(browser.node("GRP-001-02"), true);
    browser.set_expanded(browser.node("GRP-002-00"), true);
    model::save_expanded_state(browser, remembered);

    // The rebuild loses SYS-002's branch and creates every node collapsed.
    browser.clear();
    model::save_expanded_state(browser, remembered); // an empty tree keeps the list
    test::add_lines(browser, {browser_lines.begin(), browser_lines.begin() + 4});
    // Expanding everything first shows that restoring also collapses: SYS-002 and SIT-001-001 are
    // open here but were not remembered, so they close. GRP-002-00 was remembered but is gone, and
    // its key is passed over.
    model::expand_all(browser);
    model::restore_expanded_state(browser, remembered);
    EXPECT_EQ(expanded(browser), list({"SYS-001", "GRP-001-02"}));

    model::collapse_all(browser);
    EXPECT_TRUE(expanded(browser).isEmpty());
}

TEST(TreeDisplay, HighlightsByKind)
{
    Workspace ws;
    test::add_lines(ws.tv_data,
        {{"SYS-001", "SIN,Motorola,One,.,0,1"}, {"SYS-002", "SIN,Conventional,Two,.,0,0"},
            {"SIT-001-001", "SIF,type,Site"}, {"GRP-001-02", "GIN,type,G,.,1"},
            {"GRP-002-00", "GIN,type,G,.,0"}, {"GRP-002-01", "GIN,type,G,.,1"}});
    // System 2 becomes the only changed one, which cSystem selects. LGroup goes by the records'
    // last field: GRP-001-02 and GRP-002-01 end in 1, GRP-002-00 in 0.
    ws.mark_changed(2);
    struct Case
    {
        const char *kind;
        QStringList keys;
    } cases[] = {
        {"lsystem", list({"SYS-001"})},
        {"LGroup", list({"GRP-001-02", "GRP-002-01"})},
        {"cSystem", list({"SYS-002"})},
        {"Sites", list({"SIT-001-001"})},
        {"GROUPS", list({"GRP-001-02", "GRP-002-00", "GRP-002-01"})},
        {"System", list({"SYS-001", "SYS-002"})},
        {"other", {}},
    };
    for (const Case &c : cases) {
        DataTree browser;
        test::add_lines(browser, browser_lines);
        browser.set_selected(browser.node("SYS-001"));
        model::highlight_nodes(browser, ws, c.kind);
        EXPECT_EQ(coloured(browser), c.keys) << c.kind;
        EXPECT_EQ(browser.selected(), nullptr) << c.kind;
    }

    DataTree browser;
    test::add_lines(browser, browser_lines);
    // The colour travels as decimal text, here 16744512. Its lowest byte 0x40 is red, then come
    // 0x80 for green and 0xFF for blue.
    model::color_node(browser, "GRP-002-00", QString::number(0x00FF8040)); // blue, green, red
    EXPECT_EQ(browser.node("GRP-002-00")->back_color(), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(browser.node("GRP-002-00")->fore_color(), QColor(0, 0, 0));
}

TEST(TreeDisplay, SortCheckAndTickEveryNode)
{
    DataTree browser;
    test::add_lines(browser, browser_lines);
    browser.add_top("SITELVL-001", "Sites");
    browser.add_child("SITELVL-001", "a", "West");
    browser.add_child("SITELVL-001", "b", "East");
    model::sort_node_children(browser, "SITELVL");
    // Order follows the text, East before West; by key, a would still be first.
    EXPECT_EQ(browser.node("SITELVL-001")->first_child()->key(), QStringLiteral("b"));
    EXPECT_FALSE(browser.node("SYS-001")->sorted());

    model::check_all_nodes(browser, true);
    for (const model::DataNode *node : browser.nodes())
        EXPECT_TRUE(node->checked()) << node->key().toStdString();
}

// Justifying trims the field, then pads it on the left within 16 characters. New Site has 8, so
// mode 1 puts (16 - 8) / 2 = 4 spaces before it and mode 2 puts 8. A field number past the
// record's end or an unknown mode leaves the line as it was.
TEST(TreeDisplay, JustifyAndCaseRewriteOneField)
{
    Workspace ws;
    ws.tv_data.add_top("SYS-003", "SIN,Motorola,ab");
    ws.tv_data.add_child("SYS-003", "SIT-003-001", "SIF,type, New Site ,x");
    struct Case
    {
        bool justify;
        int field, mode;
        const char *line;
    } cases[] = {
        {true, 2, 0, "SIF,type,New Site,x"},
        {true, 2, 1, "SIF,type,    New Site,x"},
        {true, 2, 2, "SIF,type,        New Site,x"},
        {true, 10, 0, "SIF,type, New Site ,x"},
        {true, 2, 3, "SIF,type, New Site ,x"},
        {false, 2, 1, "SIF,type, NEW SITE ,x"},
        {false, 2, 0, "SIF,type, new site ,x"},
        {false, 2, 9, "SIF,type, New Site ,x"},
    };
    for (const Case &c : cases) {
        ws.tv_data.set_text(ws.tv_data.node("SIT-003-001"), "SIF,type, New Site ,x");
        if (c.justify)
            model::justify_node_field(ws.tv_data, "SIT-003-001", c.field, c.mode);
        else
            model::change_node_field_case(ws.tv_data, "SIT-003-001", c.field, c.mode);
        EXPECT_EQ(ws.tv_data.node("SIT-003-001")->text(), QString::fromLatin1(c.line))
            << c.field << " " << c.mode;
    }
    EXPECT_FALSE(ws.data_changed());

    ws.tv_data.set_text(ws.tv_data.node("SIT-003-001"), "SIF,type,NORTH COUNTY  PD,x");
    EXPECT_TRUE(model::change_node_field_case(ws, "SIT-003-001", 2, 2));
    EXPECT_EQ(
        ws.tv_data.node("SIT-003-001")->text(), QStringLiteral("SIF,type,North County  Pd,x"));
    // The single-byte case pairs only: "ß", "µ" and "ÿ" have none there.
    const std::pair<int, QString> latin1_cases[] = {
        {1, QStringLiteral("SIF,type,STRAßE µW ÿ ÉTÉ,x")},
        {0, QStringLiteral("SIF,type,straße µw ÿ été,x")},
        {2, QStringLiteral("SIF,type,Straße µw ÿ Été,x")},
    };
    // In mode 2 a first letter without a capital stays and the rest is still lowered: µW becomes
    // µw. Full Unicode upper-casing would turn ß into SS and lengthen the field.
    for (const auto &[mode, expected] : latin1_cases) {
        ws.tv_data.set_text(
            ws.tv_data.node("SIT-003-001"), QStringLiteral("SIF,type,Straße µW ÿ éTÉ,x"));
        model::change_node_field_case(ws.tv_data, "SIT-003-001", 2, mode);
        EXPECT_EQ(ws.tv_data.node("SIT-003-001")->text(), expected) << mode;
    }
    // The mark comes from the workspace call on SIT-003-001, which belongs to system 3. It is
    // cleared next so that the following check depends on justify_node_field alone.
    EXPECT_TRUE(ws.system_changed(3));
    ws.clear_all_changes();
    EXPECT_TRUE(model::justify_node_field(ws, "SYS-003", 2, 2));
    EXPECT_EQ(ws.tv_data.node("SYS-003")->text(), QStringLiteral("SIN,Motorola,              ab"));
    EXPECT_TRUE(ws.system_changed(3));
    EXPECT_FALSE(model::justify_node_field(ws, "SYS-009", 2, 2));
}

// SYS-001 takes the lowest number among its sites, compared as numbers: 12 and 5 give 5, while
// text order would pick 12. Values such as . and None are skipped, so SYS-002 ends up empty rather
// than with its own 7. The conventional system and the LTR one without sites give their own field,
// 3 and 8.
TEST(TreeDisplay, QuickKeySortKeyIsComputedWithoutRewriting)
{
    DataTree tree;
    test::add_lines(tree,
        {{"SYS-001", "SIN,Motorola,A,9"}, {"SIT-001-001", "SIF,type,S,12"},
            {"SIT-001-002", "SIF,type,S,."}, {"SIT-001-003", "SIF,type,S,5"},
            {"SIT-001-004", "SIF,type,S,None"}, {"SYS-002", "SIN,P25 Standard,B,7"},
            {"SIT-002-001", "SIF,type,S,."}, {"SYS-003", "SIN,Conventional,C,3"},
            {"GRP-003-00", "GIN,type,G,1"}, {"SYS-004", "SIN,LTR,D,8"}});
    const QStringList before = test::dump(tree);
    struct Case
    {
        const char *system;
        const char *key;
    } cases[] = {{"SYS-001", "5"}, {"SYS-002", ""}, {"SYS-003", "3"}, {"SYS-004", "8"}};
    for (const Case &c : cases)
        EXPECT_EQ(model::sort_quick_key(*tree.node(c.system)), QString::fromLatin1(c.key))
            << c.system;
    EXPECT_EQ(test::dump(tree), before);
}
