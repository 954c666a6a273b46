/*
 * Checks the text keys that name the data tree's nodes, in both directions: make_key turns a kind
 * and its numbers into a key, and parse_key, key_kind and parent_key read it back. Tables drive
 * the round trip and the limits of each number, and a small tree shows what a refused key means
 * for adding a node. The last tests cover the readers of single numbers and the texts that are no
 * key.
 */
#include "model/node_keys.h"
#include "tree_fixture.h"

#include <gtest/gtest.h>

using model::KeyKind;

TEST(NodeKeys, BuildAndParseEveryKind)
{
    struct Case
    {
        KeyKind kind;
        int system, second, third;
        const char *key;
        const char *parent;
    } cases[] = {
        {KeyKind::System, 7, 0, 0, "SYS-007", ""},
        {KeyKind::Trunk, 7, 0, 0, "TRN-007", "SYS-007"},
        {KeyKind::QuickGroup, 12, 0, 0, "QGL-012", "SYS-012"},
        {KeyKind::Abp, 500, 0, 0, "ABP-500", "SYS-500"},
        {KeyKind::Site, 7, 2, 0, "SIT-007-002", "SYS-007"},
        {KeyKind::BandPlan, 7, 2, 0, "MCP-007-002", "SYS-007"},
        {KeyKind::SiteFrequency, 7, 2, 15, "TFQ-007-002-015", "SIT-007-002"},
        {KeyKind::Group, 7, 3, 0, "GRP-007-03", "SYS-007"},
        {KeyKind::Channel, 7, 3, 12, "FRQ-007-03-0012", "GRP-007-03"},
        {KeyKind::Talkgroup, 1, 19, 999, "TID-001-19-0999", "GRP-001-19"},
    };
    for (const Case &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(model::make_key(c.kind, c.system, c.second, c.third), key);
        EXPECT_EQ(model::key_kind(key), c.kind) << c.key;
        // A band plan carries a site number yet hangs under the system: "MCP-007-002" has the
        // parent "SYS-007", not "SIT-007-002". A system has the empty parent.
        EXPECT_EQ(model::parent_key(key), QString::fromLatin1(c.parent));
        const auto parsed = model::parse_key(key);
        ASSERT_TRUE(parsed) << c.key;
        EXPECT_EQ(parsed->system, c.system) << c.key;
        // The second number is read from group or site by kind; kinds without one, such as a
        // trunk, must parse with site 0.
        const int second =
            c.kind == KeyKind::Group || c.kind == KeyKind::Channel || c.kind == KeyKind::Talkgroup
            ? parsed->group
            : parsed->site;
        EXPECT_EQ(second, c.second) << c.key;
        EXPECT_EQ(c.kind == KeyKind::SiteFrequency ? parsed->frequency : parsed->row, c.third)
            << c.key;
    }
}

// A number its digits cannot hold gives no key: "FRQ-001-00-10000" would read back as row 1000.
// The tree adds no node under the empty key.
TEST(NodeKeys, NumbersTheirDigitsCannotHoldGiveNoKey)
{
    struct Case
    {
        // The limit follows the digits of each part: 100 is too large for a two-digit group, while
        // a three-digit site fails only from 1000. Negative numbers and the kind None also give
        // "".
        KeyKind kind;
        int system, second, third;
        const char *key;
    } cases[] = {
        {KeyKind::System, 0, 0, 0, "SYS-000"},
        {KeyKind::System, 999, 0, 0, "SYS-999"},
        {KeyKind::System, 1000, 0, 0, ""},
        {KeyKind::Channel, 1, 0, 9999, "FRQ-001-00-9999"},
        {KeyKind::Channel, 1, 0, 10000, ""},
        {KeyKind::Talkgroup, 1, 19, 10000, ""},
        {KeyKind::Channel, 1, 100, 1, ""},
        {KeyKind::Channel, 1234, 1, 1, ""},
        {KeyKind::Group, 1, 100, 0, ""},
        {KeyKind::Site, 1, 1000, 0, ""},
        {KeyKind::SiteFrequency, 1, 1, 999, "TFQ-001-001-999"},
        {KeyKind::SiteFrequency, 1, 1, 1000, ""},
        {KeyKind::SiteFrequency, 7, -2, 1, ""},
        {KeyKind::Channel, 1, 0, -1, ""},
        {KeyKind::None, 7, 2, 1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(model::make_key(c.kind, c.system, c.second, c.third), QLatin1String(c.key))
            << c.key << ' ' << c.second << ' ' << c.third;

    // The group is added first so that the channel's parent exists and only the empty key can be
    // the reason for the refusal.
    model::DataTree tree;
    ASSERT_TRUE(tree.add_top("SYS-001", "SIN"));
    ASSERT_TRUE(tree.add_child("SYS-001", "GRP-001-00", "GIN"));
    EXPECT_EQ(tree.add_child("GRP-001-00", model::make_key(KeyKind::Channel, 1, 0, 10000), "FRQ"),
        nullptr);
    EXPECT_EQ(tree.count(), 2);
}

TEST(NodeKeys, ReadsNumbersAtFixedPositions)
{
    EXPECT_EQ(model::key_system("FRQ-007-03-0012"), 7);
    EXPECT_EQ(model::key_group("FRQ-007-03-0012"), 3);
    EXPECT_EQ(model::key_row("FRQ-007-03-0012"), 12);
    EXPECT_EQ(model::key_site("TFQ-010-123-045"), 123);
    EXPECT_EQ(model::key_frequency("TFQ-010-123-045"), 45);
    // Group 0 and row 0 are valid numbers, so an unreadable or absent part gives -1.
    EXPECT_EQ(model::key_group("GRP-001-XX"), -1);
    EXPECT_EQ(model::key_row("TID-001-00"), -1);
}

TEST(NodeKeys, RejectsTextsOutsideTheGrammar)
{
    // Digit counts, hyphens, upper case and the known prefixes must all match.
    for (const char *key : {"", "SYS-7", "SYS-0071", "SITELVL-001", "GRPLVL-001", "GRP-001-1",
             "FRQ-001-01-12", "TFQ-001-001001", "sys-001", "GRP-001_01"}) {
        EXPECT_FALSE(model::parse_key(QString::fromLatin1(key))) << key;
        EXPECT_TRUE(model::parent_key(QString::fromLatin1(key)).isEmpty()) << key;
    }
}
