/*
 * Pins the fixed lookup tables and the conversions around them: tone and DCS lists, scanner tone
 * codes, system type names, step codes, AFS talkgroup ids and tab captions. The tests compare
 * literal values at both ends of each range and just outside it, so a shifted index shows up at
 * once. The tone names by code follow the same order as the two lists, so a change to a list has
 * to be matched there.
 */
#include "core/code_tables.h"
#include "core/model_constants.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

TEST(CodeTables, ToneAndDcsListsHaveTheirFixedEntries)
{
    const QStringList &ctcss = core::ctcss_list();
    const QStringList &dcs = core::dcs_list();
    // The sizes are asserted first because at() must not be called with an index past the end.
    ASSERT_EQ(ctcss.size(), 100);
    ASSERT_EQ(dcs.size(), 113);
    // The count covers the real tones at 1 to 50 only. "Search" at 0 and the empty entries from 51
    // up are not in it, so it can't serve as the size of the list.
    EXPECT_EQ(core::ctcss_count(), 50);
    EXPECT_EQ(ctcss.at(0), QStringLiteral("Search"));
    EXPECT_EQ(ctcss.at(1), QStringLiteral("67.0"));
    EXPECT_EQ(ctcss.at(13), QStringLiteral("100.0"));
    EXPECT_EQ(ctcss.at(50), QStringLiteral("254.1"));
    EXPECT_EQ(dcs.at(1), QStringLiteral("023"));
    EXPECT_EQ(dcs.at(104), QStringLiteral("754"));
    for (int i = 51; i < 100; ++i)
        EXPECT_TRUE(ctcss.at(i).isEmpty()) << i;
    EXPECT_TRUE(dcs.at(0).isEmpty());
    for (int i = 105; i < 113; ++i)
        EXPECT_TRUE(dcs.at(i).isEmpty()) << i;
    // Ascending, one decimal for tones, three octal digits for codes.
    for (int i = 2; i <= 50; ++i) {
        EXPECT_LT(ctcss.at(i - 1).toDouble(), ctcss.at(i).toDouble()) << i;
        // One decimal means the point is the last character but one: "67.0" has size 4 and its
        // point at index 2.
        EXPECT_EQ(ctcss.at(i).indexOf(QLatin1Char('.')), ctcss.at(i).size() - 2) << i;
    }
    for (int i = 1; i <= 104; ++i) {
        EXPECT_TRUE(dcs.at(i).size() == 3 && !dcs.at(i).contains(QLatin1Char('8'))
            && !dcs.at(i).contains(QLatin1Char('9')))
            << i;
        if (i > 1) {
            EXPECT_LT(dcs.at(i - 1).toInt(), dcs.at(i).toInt()) << i;
        }
    }
}

TEST(CodeTables, ToneNamesByScannerCode)
{
    // A CTCSS code is 63 plus the index in the tone list, so 76 is entry 13, "100.0". A DCS code
    // is 127 plus the index, so 231 is entry 104, "754". From 4096 to 4159 the RAN number is the
    // code less 4096. Codes in the gaps between these ranges have an empty name.
    const struct
    {
        int code;
        const char *name;
    } cases[] = {
        {64, "67.0"},
        {76, "100.0"},
        {113, "254.1"},
        {128, "023"},
        {231, "754"},
        {4096, "RAN 0"},
        {4159, "RAN 63"},
        {0, ""},
        {63, ""},
        {114, ""},
        {127, ""},
        {232, ""},
        {240, ""},
        {4095, ""},
        {4160, ""},
        {8100, ""},
        {8101, ""},
        {-1, ""},
    };
    // The last index is 8100, so the cases 8101 and -1 lie outside the list and must still give an
    // empty name.
    EXPECT_EQ(core::tone_names().size(), 8101);
    for (const auto &c : cases)
        EXPECT_EQ(core::tone_name(c.code), QString::fromLatin1(c.name)) << c.code;
}

TEST(CodeTables, SystemTypeNames)
{
    // A code has to match as a whole and in upper case: "MP2", "X2P" and "cnv" get the "---" of an
    // unknown code, although longer, shorter or capital forms of them are known.
    const struct
    {
        const char *code;
        const char *name;
    } cases[] = {
        {"CNV", "Conventional"},
        {"CNVX", "Conventional"},
        {"MOT", "Motorola"},
        {"EDC", "Edacs"},
        {"EDS", "Edacs - Sct"},
        {"P25S", "P25 Standard"},
        {"P25F", "P25 One Freq Trunk"},
        {"X2", "P25 X2 TDMA"},
        {"X2P", "---"},
        {"TRBO", "Mototrbo"},
        {"NXDN", "NXDN"},
        {"NOFT", "NXDN One Freq Trunk"},
        {"M81S", "Mot. Type1"},
        {"M82S", "Mot. Type2 - 800"},
        {"M82C", "Mot. Type2 - 800 Custom"},
        {"M81P", "Mot. Type1 S"},
        {"M82P", "Mot. Type2 S - 800"},
        {"M92", "Mot. Type2 - 900"},
        {"MV2", "Mot. Type2 - VHF"},
        {"MU2", "Mot. Type2 - UHF"},
        {"EDN", "Edacs - Narrow"},
        {"EDW", "Edacs - Wide"},
        {"LTR", "LTR"},
        {"DMR", "DMR One Frequency Trunk"},
        {"MP25", "Mot. Apco25"},
        {"MP2", "---"},
        {"P25", "---"},
        {"cnv", "---"},
        {"", "---"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::system_type_name(QString::fromLatin1(c.code)), QString::fromLatin1(c.name))
            << c.code;
}

TEST(CodeTables, StepCodes)
{
    // The step is compared as a number, so "12.50" equals "12.5" and the unit in "5 kHz" does no
    // harm. A decimal comma is not accepted, and a step outside the table gives "-1".
    const struct
    {
        const char *step;
        const char *code;
    } cases[] = {
        {"5", "0"},
        {"6.25", "1"},
        {"10", "2"},
        {"12.5", "3"},
        {"12.50", "3"},
        {"15", "4"},
        {"18.75", "5"},
        {"20", "6"},
        {"25", "7"},
        {"30", "8"},
        {"31.25", "9"},
        {"35", "10"},
        {"37.5", "11"},
        {"40", "12"},
        {"43.75", "13"},
        {"50", "14"},
        {"5 kHz", "0"},
        {"8.33", "-1"},
        {"100", "-1"},
        {"12,5", "-1"},
        {"", "-1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::get_step_code(QString::fromLatin1(c.step)), QString::fromLatin1(c.code))
            << c.step;
}

TEST(CodeTables, AfsIdsBothWays)
{
    // An id splits into id / 128, then the rest / 8 as two decimal digits, then the rest of that
    // as one digit. For 1000 that is 7 with 104 left, and 104 is 13 * 8 + 0, giving "07-130". Ids
    // outside 0 to 2047 are held at the nearer end.
    const struct
    {
        int id;
        const char *text;
    } to_text[] = {
        {1, "00-001"},
        {8, "00-010"},
        {127, "00-157"},
        {128, "01-000"},
        {255, "01-157"},
        {1000, "07-130"},
        {2046, "15-156"},
        {2047, "15-157"},
        {3000, "15-157"},
        {0, "00-000"},
        {-5, "00-000"},
    };
    for (const auto &c : to_text)
        EXPECT_EQ(core::format_afs_id(c.id), QString::fromLatin1(c.text)) << c.id;

    // The way back also pads the caller's text: "1-157" becomes "01-157" and gives 128 + 127 =
    // 255. Without a dash "157" is filled up to six characters, while "12" stays as it is and
    // counts as 12 * 128 = 1536. Results stay within 0 to 2047 and are written with at least four
    // digits.
    const struct
    {
        const char *text;
        const char *decimal;
        const char *padded;
    } to_decimal[] = {
        {"07-130", "1000", "07-130"},
        {"15-157", "2047", "15-157"},
        {"00-001", "0001", "00-001"},
        {"1-157", "0255", "01-157"},
        {"157", "0127", "000157"},
        {"99-999", "2047", "99-999"},
        {"", "0000", ""},
        {"12", "1536", "12"},
        {"-1-000", "0000", "-1-000"},
    };
    for (const auto &c : to_decimal) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(core::afs_to_decimal(text), QString::fromLatin1(c.decimal)) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.padded)) << c.text;
    }

    // Each id in the range must survive the trip to text and back. The assert ends the test at the
    // first id that does not.
    for (int id = 0; id <= 2047; ++id) {
        QString text = core::format_afs_id(id);
        ASSERT_EQ(core::afs_to_decimal(text).toInt(), id) << id;
    }
}

TEST(CodeTables, TabCaptions)
{
    const QStringList &captions = core::tab_captions();
    ASSERT_EQ(captions.size(), 11);
    EXPECT_EQ(captions.at(0), QStringLiteral("Frequencies"));
    for (int i = 1; i < 11; ++i)
        EXPECT_TRUE(captions.at(i).isEmpty()) << i;
}
