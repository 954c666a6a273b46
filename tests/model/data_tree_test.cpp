#include "core/address_sanitizer.h"
#include "model/data_tree.h"
#include "tree_fixture.h"

#include <QSet>
#include <gtest/gtest.h>

using model::DataNode;
using model::DataTree;
using model::Relation;
using test::dump;
using test::keys_by_index;
using test::list;

namespace {

class CountingObserver : public model::DataTreeObserver
{
public:
    int resets = 0;
    int changes = 0;
    void tree_reset() override { ++resets; }
    void node_changed(const DataNode &) override { ++changes; }
};

test::Lines sample()
{
    return {{"SYS-007", "SIN,Motorola,Seven"}, {"SIT-007-002", "SIF,type,Site"},
        {"MCP-007-002", "MCP,type,"}, {"TFQ-007-002-001", "TFQ,type,851.0125"},
        {"GRP-007-03", "GIN,type,Group: 3"}, {"TID-007-03-0012", "TID:12,100,Fire"},
        {"TID-007-03-0013", "TID:13,200,EMS"}};
}

// The packed key starts the free-number scan reads stay in step with the nodes.
bool heads_in_step(const DataTree &tree)
{
    if (tree.key_heads().size() != tree.nodes().size())
        return false;
    for (size_t i = 0; i < tree.nodes().size(); ++i) {
        if (tree.key_heads()[i] != model::key_head_of(tree.nodes()[i]->key()))
            return false;
    }
    return true;
}

} // namespace

// The packed start of a key: its first seven characters a byte each, a character beyond ASCII
// (or one past the key's end) as 0, whatever the key's length and wherever such a character
// stands.
TEST(DataTree, KeyHeadPacksTheFirstSevenAsciiCharacters)
{
    const auto expected = [](QStringView key) {
        quint64 head = 0;
        for (qsizetype i = 0; i < 7; ++i) {
            const char16_t c = i < key.size() ? key[i].unicode() : 0;
            head = head << 8 | (c < 128 ? c : 0);
        }
        return head;
    };
    EXPECT_EQ(model::key_head_of(u"TID-007-03-0012"), 0x5449442d303037ull); // "TID-007"
    EXPECT_EQ(model::key_head_of(u"SYS"), 0x5359530000000000ull >> 8);
    const char16_t odd[] = {u'\u00e9', u'\u0100', u'\u7fff', u'\u8000', u'\uffff', 0x7f, 0x80};
    for (int length = 0; length <= 12; ++length) {
        const QString plain = QStringLiteral("FRQ-001-02-0003").left(length);
        EXPECT_EQ(model::key_head_of(plain), expected(plain)) << length;
        for (int at = 0; at < length; ++at) {
            for (const char16_t c : odd) {
                QString key = plain;
                key[at] = QChar(c);
                EXPECT_EQ(model::key_head_of(key), expected(key))
                    << length << " " << at << " " << int(c);
            }
        }
    }
}

TEST(DataTree, KeepsInsertionIndexesAndRenumbersAfterRemoval)
{
    DataTree tree;
    test::add_lines(tree, sample());
    EXPECT_EQ(tree.count(), 7);
    EXPECT_EQ(tree.node("GRP-007-03")->index(), 5);
    EXPECT_EQ(tree.node_at(4)->key(), QStringLiteral("TFQ-007-002-001"));

    // Removing a site takes its frequencies but not its band plan, which hangs under the system.
    tree.remove(tree.node("SIT-007-002"));
    EXPECT_EQ(keys_by_index(tree),
        list({"SYS-007", "MCP-007-002", "GRP-007-03", "TID-007-03-0012", "TID-007-03-0013"}));
    EXPECT_EQ(tree.node("GRP-007-03")->index(), 3);
    EXPECT_EQ(tree.node("TID-007-03-0013")->index(), 5);
    EXPECT_FALSE(tree.contains("TFQ-007-002-001"));
    EXPECT_EQ(tree.node_at(6), nullptr);
    EXPECT_TRUE(heads_in_step(tree));

    // Removing a group removes its talkgroups with it.
    tree.remove(tree.node("GRP-007-03"));
    EXPECT_EQ(keys_by_index(tree), list({"SYS-007", "MCP-007-002"}));
    EXPECT_TRUE(heads_in_step(tree));
    tree.clear();
    EXPECT_TRUE(heads_in_step(tree));
}

TEST(DataTree, RefusesDuplicateKeysAndAbsentRelativesSilently)
{
    DataTree tree;
    test::add_lines(tree, sample());
    const QStringList before = dump(tree);
    EXPECT_EQ(tree.add_child("SYS-007", "GRP-007-03", "GIN,type,Other"), nullptr);
    EXPECT_EQ(tree.add_child("SIT-007-009", "TFQ-007-009-001", "TFQ,type,1"), nullptr);
    EXPECT_EQ(tree.add_top("SYS-007", "SIN,x"), nullptr);
    EXPECT_EQ(dump(tree), before);
}

TEST(DataTree, PlacesNodesByRelation)
{
    DataTree tree;
    tree.add_top("B", "b");
    tree.add("", Relation::First, "A", "a");
    tree.add_top("D", "d");
    tree.add("D", Relation::Previous, "C", "c");
    tree.add("D", Relation::Next, "E", "e");
    tree.add_child("C", "C2", "c2");
    tree.add("C2", Relation::First, "C1", "c1");
    tree.add("C1", Relation::Last, "C3", "c3");
    EXPECT_EQ(dump(tree),
        list({">A=a", ">B=b", ">C=c", "C>C1=c1", "C>C2=c2", "C>C3=c3", ">D=d", ">E=e"}));
    EXPECT_EQ(tree.next_sibling(tree.node("C1"))->key(), QStringLiteral("C2"));
    EXPECT_EQ(tree.next_sibling(tree.node("E")), nullptr);
    EXPECT_EQ(tree.last_sibling(tree.node("A"))->key(), QStringLiteral("E"));
    EXPECT_EQ(tree.root_of(tree.node("C3"))->key(), QStringLiteral("C"));
}

TEST(DataTree, SortedParentKeepsChildrenInTextOrder)
{
    DataTree tree;
    tree.add_top("S", "sites");
    tree.add_child("S", "1", "north");
    tree.add_child("S", "2", "Central");
    tree.set_sorted(tree.node("S"), true);
    tree.add_child("S", "3", "east");
    tree.set_text(tree.node("1"), "Airport");
    EXPECT_EQ(dump(tree), list({">S=sites", "S>1=Airport", "S>2=Central", "S>3=east"}));
}

TEST(DataTree, KeyChangesKeepKeysUnique)
{
    DataTree tree;
    test::add_lines(tree, sample());
    EXPECT_FALSE(tree.set_key(tree.node("GRP-007-03"), "SYS-007"));
    EXPECT_TRUE(tree.set_key(tree.node("GRP-007-03"), "GRP-007-04"));
    EXPECT_FALSE(tree.contains("GRP-007-03"));
    EXPECT_EQ(tree.node("GRP-007-04")->child_count(), 2);
    tree.add_child(tree.node("GRP-007-04"), "TID-007-04-0014", "TID:14,300,Police");
    EXPECT_TRUE(tree.set_key(tree.node("SIT-007-002"), "SIT-007-005"));
    EXPECT_TRUE(heads_in_step(tree));
}

// Many keys added, removed and renamed in turns: every key the tree holds is found, no other.
TEST(DataTree, FindsEveryKeyThroughAdditionsRemovalsAndRenames)
{
    DataTree tree;
    QSet<QString> held;
    const auto key = [](int n) { return QStringLiteral("SYS-%1").arg(n, 5, 10, QLatin1Char('0')); };
    for (int round = 0; round < 3; ++round) {
        // Every other key comes prepared ahead of its node, as a builder gives them.
        for (int n = round * 1000; n < round * 1000 + 3000; ++n) {
            const bool added = n % 2
                ? tree.add_child(nullptr, key(n), QString()) != nullptr
                : tree.add_child(nullptr, tree.prepare_key(key(n)), QString()) != nullptr;
            if (added)
                held.insert(key(n));
        }
        for (int n = round; n < 4000; n += 3) {
            if (DataNode *node = tree.node(key(n)))
                tree.remove(node);
            held.remove(key(n));
        }
        for (int n = round + 1; n < 4000; n += 7) {
            DataNode *node = tree.node(key(n));
            if (node && tree.set_key(node, key(n) + QStringLiteral("-R"))) {
                held.remove(key(n));
                held.insert(key(n) + QStringLiteral("-R"));
            }
        }
        ASSERT_EQ(tree.count(), held.size());
        for (const DataNode *node : tree.nodes())
            ASSERT_EQ(tree.node(node->key()), node) << node->key().toStdString();
        for (int n = 0; n < 6000; ++n)
            ASSERT_EQ(tree.contains(key(n)), held.contains(key(n))) << n;
    }
    tree.clear();
    EXPECT_FALSE(tree.contains(key(1)));
    EXPECT_NE(tree.add_top(key(1), QString()), nullptr);
}

// A batch built apart joins the tree as if its nodes had been added there one by one, less any
// node whose key the tree holds and all below it.
TEST(DataTree, AdoptsAnotherTreesNodesLeavingOutKeysItHolds)
{
    DataTree tree;
    test::add_lines(tree, {{"SYS-001", "SIN,One"}, {"GRP-001-01", "GIN,type,A"}});
    tree.add_child("SYS-001", "GRP-007-03", "GIN,type,Held");
    DataTree batch;
    test::add_lines(batch, sample());
    batch.add_child(batch.node("SYS-007"), QString(), "no key");
    batch.add_top("SYS-008", "SIN,Eight");
    batch.set_images(batch.node("SYS-008"), 3, 4);

    tree.adopt(batch);
    EXPECT_EQ(keys_by_index(tree),
        list({"SYS-001", "GRP-001-01", "GRP-007-03", "SYS-007", "SIT-007-002", "MCP-007-002",
            "TFQ-007-002-001", "", "SYS-008"}));
    EXPECT_EQ(dump(tree),
        list({">SYS-001=SIN,One", "SYS-001>GRP-001-01=GIN,type,A",
            "SYS-001>GRP-007-03=GIN,type,Held", ">SYS-007=SIN,Motorola,Seven",
            "SYS-007>SIT-007-002=SIF,type,Site", "SIT-007-002>TFQ-007-002-001=TFQ,type,851.0125",
            "SYS-007>MCP-007-002=MCP,type,", "SYS-007>=no key", ">SYS-008=SIN,Eight"}));
    for (int i = 1; i <= tree.count(); ++i)
        EXPECT_EQ(tree.node_at(i)->index(), i);
    for (const DataNode *node : tree.nodes()) {
        if (!node->key().isEmpty()) {
            EXPECT_EQ(tree.node(node->key()), node);
        }
    }
    EXPECT_FALSE(tree.contains("TID-007-03-0012"));
    EXPECT_EQ(tree.node("GRP-007-03")->text(), QStringLiteral("GIN,type,Held"));
    EXPECT_EQ(tree.node("SYS-008")->selected_image(), 4);
    EXPECT_TRUE(heads_in_step(tree));
    EXPECT_TRUE(batch.empty());
    EXPECT_FALSE(batch.contains("SYS-007"));
    EXPECT_TRUE(batch.top_level().empty());

    // The tree goes on taking keys and removing nodes as before.
    EXPECT_EQ(tree.add_child("SYS-007", "SIT-007-002", "again"), nullptr);
    EXPECT_NE(tree.add_child("SYS-008", "SIT-008-001", "SIF,type,New"), nullptr);
    tree.remove(tree.node("SYS-007"));
    EXPECT_EQ(keys_by_index(tree),
        list({"SYS-001", "GRP-001-01", "GRP-007-03", "SYS-008", "SIT-008-001"}));
    EXPECT_TRUE(heads_in_step(tree));
}

TEST(DataTree, HiddenTreeReportsOneResetWhenShown)
{
    DataTree tree;
    CountingObserver view;
    tree.set_observer(&view);
    tree.add_top("A", "a");
    tree.set_text(tree.node("A"), "x");
    EXPECT_EQ(view.resets, 1);
    EXPECT_EQ(view.changes, 1);

    tree.set_visible(false);
    tree.add_top("B", "b");
    tree.set_expanded(tree.node("B"), true);
    tree.remove(tree.node("A"));
    EXPECT_EQ(view.resets, 1);
    tree.set_visible(true);
    EXPECT_EQ(view.resets, 2);
    EXPECT_EQ(view.changes, 1);
}

// Nodes live in blocks of their tree: adopted nodes keep theirs when the batch they were built in
// is gone, and the room of removed nodes takes new ones.
TEST(DataTree, NodesOutliveTheBatchTheyWereBuiltInAndRemovedRoomTakesNewNodes)
{
    const auto key = [](int n) { return QStringLiteral("SYS-%1").arg(n, 3, 10, QLatin1Char('0')); };
    DataTree tree;
    tree.add_top(key(0), QStringLiteral("first"));
    {
        DataTree batch;
        batch.reserve(500);
        for (int n = 1; n <= 300; ++n)
            batch.add_top(key(n), QStringLiteral("text %1").arg(n));
        tree.adopt(batch);
    }
    for (int n = 1; n <= 300; n += 2)
        tree.remove(tree.node(key(n)));
    for (int n = 301; n <= 700; ++n)
        tree.add_top(key(n), QStringLiteral("text %1").arg(n));
    ASSERT_EQ(tree.count(), 1 + 150 + 400);
    for (int n = 2; n <= 700; n += n < 300 ? 2 : 1)
        ASSERT_EQ(tree.node(key(n))->text(), QStringLiteral("text %1").arg(n)) << n;
    tree.clear();
    tree.add_top(key(1), QStringLiteral("again"));
    EXPECT_EQ(tree.node(key(1))->text(), QStringLiteral("again"));
}

// Under the address sanitizer a pointer kept to a removed node is reported at its first use, as
// long as no new node has taken its room; other builds have nothing to watch it.
TEST(DataTreeDeathTest, AKeptPointerToARemovedNodeIsReportedUnderTheAddressSanitizer)
{
#if defined(ZOR_ADDRESS_SANITIZER)
    DataTree tree;
    test::add_lines(tree, sample());
    const DataNode *kept = tree.node("TID-007-03-0012");
    tree.remove(tree.node("GRP-007-03"));
    EXPECT_DEATH(
        {
            volatile int index = kept->index();
            static_cast<void>(index);
        },
        "use-after-poison");
    // A node added since takes the room again and is whole.
    EXPECT_EQ(tree.add_top("SYS-008", "SIN,LTR,Eight")->text(), "SIN,LTR,Eight");
#else
    GTEST_SKIP() << "only a build with the address sanitizer watches the removed nodes' room";
#endif
}
