/*
 * Checks the rules behind the window's input boxes without making a window. key_kept decides about
 * one character, apply_leave_rule tidies a finished text, box_rule finds the rules and length
 * limit that belong to a box name, and ticked_boxes gives the check boxes a button or heading
 * ticks. The tests are tables of input and expected result, and a failure prints the row's rule or
 * name.
 */
#include "scanner/config/input_rules.h"

#include <gtest/gtest.h>

using namespace scanner::config;

namespace {

struct KeyCase
{
    KeyRule rule;
    const char *kept; // characters the rule keeps
    const char *dropped; // characters it drops
    // Control codes and characters beyond ASCII are given as numbers because they are hard to read
    // in a string, and 0x20ac does not fit in a char.
    std::vector<int> kept_codes;
    std::vector<int> dropped_codes;
};

} // namespace

TEST(InputRules, KeyRules)
{
    // Digits and SharedDigits agree on the characters listed and part at code 25, which only the
    // first keeps; Number and SharedNumber differ there too. NoEnter drops just 13, and Any keeps
    // that as well.
    const KeyCase cases[] = {
        {KeyRule::Digits, "0189", "-. a,/:", {8, 1, 22, 24, 25}, {13, 26, 27, 200}},
        {KeyRule::Number, "09-.", " ,/a:", {8, 3, 25}, {13, 26, 31}},
        {KeyRule::Text, "aZ 9~-.'", ",\"", {8, 22}, {13, 26, 31, 127, 0xe9, 0x20ac}},
        {KeyRule::NoEnter, "a,\" ", "", {8, 26, 27, 0xe9}, {13}},
        {KeyRule::Any, "a,", "", {13, 26, 0xe9}, {}},
        {KeyRule::SharedDigits, "05", "-.a", {8, 24}, {13, 25, 26}},
        {KeyRule::SharedNumber, "5-.", "/ ,", {8, 24}, {13, 25}},
    };
    for (const KeyCase &c : cases) {
        for (const char *k = c.kept; *k; ++k)
            EXPECT_TRUE(key_kept(c.rule, *k)) << int(c.rule) << " keeps " << *k;
        for (const char *k = c.dropped; *k; ++k)
            EXPECT_FALSE(key_kept(c.rule, *k)) << int(c.rule) << " drops " << *k;
        for (int code : c.kept_codes)
            EXPECT_TRUE(key_kept(c.rule, code)) << int(c.rule) << " keeps " << code;
        for (int code : c.dropped_codes)
            EXPECT_FALSE(key_kept(c.rule, code)) << int(c.rule) << " drops " << code;
    }
}

// HoldTime removes what is not a digit and steps in only above 255, so "0000000" stays as typed
// and "-1.5" becomes "15". The other two rewrite the number, "007" to "7", and keep it within 1 to
// 256 or 1 to 100. The 24-digit case is too long for a 64-bit integer and must still give 255.
TEST(InputRules, LeaveRules)
{
    const struct
    {
        LeaveRule rule;
        const char *text;
        const char *left;
    } cases[] = {
        {LeaveRule::HoldTime, "12a", "12"},
        {LeaveRule::HoldTime, "0300", "255"},
        {LeaveRule::HoldTime, "255", "255"},
        {LeaveRule::HoldTime, "256", "255"},
        {LeaveRule::HoldTime, "007", "007"},
        {LeaveRule::HoldTime, "0000000", "0000000"},
        {LeaveRule::HoldTime, "", ""},
        {LeaveRule::HoldTime, "99999", "255"},
        {LeaveRule::HoldTime, "-1.5", "15"},
        {LeaveRule::HoldTime, "123456789012345678901234", "255"},
        {LeaveRule::MaxAutoStore, "", "100"},
        {LeaveRule::MaxAutoStore, "0", "1"},
        {LeaveRule::MaxAutoStore, "999", "256"},
        {LeaveRule::MaxAutoStore, "007", "7"},
        {LeaveRule::MaxAutoStore, "abc", "1"},
        {LeaveRule::ChannelCount, "", "10"},
        {LeaveRule::ChannelCount, "150", "100"},
        {LeaveRule::ChannelCount, "0", "1"},
        {LeaveRule::ChannelCount, "42", "42"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(apply_leave_rule(c.rule, QLatin1String(c.text)), QLatin1String(c.left))
            << int(c.rule) << " " << c.text;
}

// A max of 0 means no length limit. The index is part of the name, so boxes of one group can
// differ.
TEST(InputRules, BoxTable)
{
    const struct
    {
        const char *box;
        KeyRule key;
        int max;
        LeaveRule leave;
    } cases[] = {
        {"Text1(10)", KeyRule::Number, 9, LeaveRule::None},
        {"holt(1)", KeyRule::Digits, 4, LeaveRule::HoldTime},
        {"ssholt(14)", KeyRule::Digits, 0, LeaveRule::HoldTime},
        {"samel5(0)", KeyRule::Any, 0, LeaveRule::None},
        {"samel1(8)", KeyRule::Digits, 6, LeaveRule::None},
        {"Text4", KeyRule::SharedDigits, 0, LeaveRule::MaxAutoStore},
        {"Text6", KeyRule::SharedDigits, 4, LeaveRule::ChannelCount},
        {"cchold", KeyRule::NoEnter, 0, LeaveRule::None},
        {"Text16", KeyRule::SharedNumber, 0, LeaveRule::None},
        {"opentext(3)", KeyRule::Text, 16, LeaveRule::None},
    };
    for (const auto &c : cases) {
        const std::optional<BoxRule> rule = box_rule(QLatin1String(c.box));
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(rule) << c.box;
        EXPECT_EQ(rule->key, c.key) << c.box;
        EXPECT_EQ(rule->max_length, c.max) << c.box;
        EXPECT_EQ(rule->leave, c.leave) << c.box;
    }
    // Names just outside a group, such as holt(0) and holt(11), have no rule, and neither do names
    // with an index too many or one missing.
    for (const char *none : {"athres(1)", "Text14", "Text12(0)", "holt(0)", "holt(11)", "samel6(1)",
             "Text4(1)", "Text1"})
        EXPECT_FALSE(box_rule(QLatin1String(none))) << none;
}

// The lists are compared in order. Label1(9) covers 0 to 14 without 9, 12 and 13, which makes
// twelve boxes. A name without a group gives an empty list.
TEST(InputRules, TickGroups)
{
    EXPECT_EQ(ticked_boxes(QStringLiteral("Command11(0)")),
        QStringList(
            {"Check13(0)", "Check13(1)", "Check13(2)", "Check13(3)", "Check13(4)", "Check13(5)"}));
    EXPECT_EQ(ticked_boxes(QStringLiteral("Label1(9)")),
        QStringList({"sslock(0)", "sslock(1)", "sslock(2)", "sslock(3)", "sslock(4)", "sslock(5)",
            "sslock(6)", "sslock(7)", "sslock(8)", "sslock(10)", "sslock(11)", "sslock(14)"}));
    EXPECT_EQ(ticked_boxes(QStringLiteral("Label8(3)")).size(), 10);
    for (const char *nothing : {"Label1(24)", "Label1(20)", "Label8(1)", "Check3(0)"})
        EXPECT_TRUE(ticked_boxes(QLatin1String(nothing)).isEmpty()) << nothing;
}
