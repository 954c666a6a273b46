/*
 * Checks how a text is centred, right aligned, justified by mode and given alternating case. The
 * cases sit in tables that pair an input with the exact result, blanks included. Centring and
 * justifying also write their result back into the text they are given, so the loops hand them a
 * fresh copy each round and check both the returned value and the copy.
 */
#include "core/alpha_tag_text.h"

#include <gtest/gtest.h>

namespace {

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

TEST(AlphaTagText, CentresAndRightAlignsInTheTagWidth)
{
    // The padding comes from the 16 places less the trimmed text: "abc" leaves 13, all put in
    // front to right align it, and 13 / 2 = 6 to centre it. No blanks are added behind the text,
    // and an empty input still gives 8 or 16 blanks.
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    const struct
    {
        QString input;
        QString centred;
        QString right;
    } cases[] = {
        {"abc", blanks(6) + "abc", blanks(13) + "abc"},
        {"ABCDEFGHIJKLMN", blanks(1) + "ABCDEFGHIJKLMN", blanks(2) + "ABCDEFGHIJKLMN"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", blanks(1) + "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {"", blanks(8), blanks(16)},
        {twenty, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        // The blank at position 16 is cut with the rest, then trimmed away.
        {"ABCDEFGHIJKLMNO XYZ", "ABCDEFGHIJKLMNO", blanks(1) + "ABCDEFGHIJKLMNO"},
        {"  AB  ", blanks(7) + "AB", blanks(14) + "AB"},
        // Only blanks are trimmed.
        {"\tAB", blanks(6) + "\tAB", blanks(13) + "\tAB"},
    };
    for (const auto &c : cases) {
        QString text = c.input;
        EXPECT_EQ(core::center_in_tag(text), c.centred) << c.input.toStdString();
        EXPECT_EQ(text, c.centred) << c.input.toStdString();
        EXPECT_EQ(core::right_align_in_tag(c.input), c.right) << c.input.toStdString();
    }
}

TEST(AlphaTagText, JustifiesByMode)
{
    const QString input = QStringLiteral("  AB  ");
    // Mode 0 returns the trimmed text but leaves the variable as it was. Modes 1 and 2 change
    // both, and a mode outside 0 to 2 returns nothing and changes nothing.
    const struct
    {
        int mode;
        QString result;
        QString text_after;
    } cases[] = {
        {0, "AB", input},
        {1, blanks(7) + "AB", blanks(7) + "AB"},
        {2, blanks(14) + "AB", blanks(14) + "AB"},
        {3, "", input},
        {-1, "", input},
    };
    for (const auto &c : cases) {
        QString text = input;
        EXPECT_EQ(core::justify_text(text, c.mode), c.result) << c.mode;
        EXPECT_EQ(text, c.text_after) << c.mode;
    }
}

TEST(AlphaTagText, AlternatesCaseByPosition)
{
    // Even positions, counted from 0, go to upper case and odd ones to lower. Digits and signs use
    // up a position too: in "ab-cd" the dash is number 2, so c at 3 is small and d at 4 is large.
    const std::pair<QString, QString> cases[] = {
        {"mixed case", "MiXeD CaSe"},
        {"MIXED CASE", "MiXeD CaSe"},
        {"a1b2c3", "A1B2C3"},
        {"ab-cd", "Ab-cD"},
        // A letter whose other case lies above the single-byte range keeps its case.
        {"\u00ff\u00b5a", "\u00ff\u00b5A"},
        {"\u00b5\u00c9\u00e9", "\u00b5\u00e9\u00c9"},
        {"", ""},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(core::alternate_case(input), expected) << input.toStdString();
}
