/*
 * Checks the small text helpers and the fixed name tables of the client. The number helpers run
 * once for each locale of the parameter list, with the locale set as Qt's default around the test.
 * The table tests look at chosen positions, among them gaps and ends, because callers find a name
 * by its index and a shifted entry would give a wrong name.
 */
#include "rr/client/name_tables.h"
#include "rr/client/text_helpers.h"

#include <QComboBox>
#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Each helper must give the same text whatever the user's decimal separator.
class TextHelpers : public ::testing::TestWithParam<QLocale::Language>
{
protected:
    // The default locale is shared by the whole process, so TearDown has to undo it; it sets the C
    // locale, not the one that was active before.
    void SetUp() override { QLocale::setDefault(QLocale(GetParam())); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST_P(TextHelpers, NumbersAreReadAndWrittenWithAPoint)
{
    // The text has at least three digits before the point and normally five after it, so 45.5
    // becomes 045.50000. With five digits before the point four decimals remain, as in 12345.6789.
    // Negative zero loses its sign.
    const std::vector<std::pair<double, QString>> frequencies = {
        {851.0125, "851.01250"},
        {851, "851.00000"},
        {45.5, "045.50000"},
        {0.5, "000.50000"},
        {0, "000.00000"},
        {-0.0, "000.00000"},
        // A value the text cannot hold: nothing rather than "0-1.00000" or a row of digits.
        {-1, ""},
        {std::numeric_limits<double>::infinity(), ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {1e300, ""},
        {1234.5, "1234.50000"},
        {851.012345, "851.01234"},
        {12345.6789, "12345.6789"},
    };
    for (const auto &[value, text] : frequencies)
        EXPECT_EQ(rr::rr_number_text(value), text) << value;

    // Reading stops at the first character that does not fit, so 12.5MHz gives 12.5. Text without
    // a leading number gives 0 and cannot be told from a real zero.
    const std::vector<std::pair<QString, double>> texts = {
        {"851.0125", 851.0125},
        {"", 0},
        {"abc", 0},
        {"12.5MHz", 12.5},
        {"-3", -3},
    };
    for (const auto &[text, value] : texts)
        EXPECT_DOUBLE_EQ(rr::rr_text_to_number(text), value) << text.toStdString();
}

// German writes a decimal comma, so a helper that followed the default locale would pass in
// English and fail here.
INSTANTIATE_TEST_SUITE_P(
    Locales, TextHelpers, ::testing::Values(QLocale::English, QLocale::German));

TEST(TextHelpers, AlphaTagsAreCentredInSixteen)
{
    // Five letters leave eleven spaces, and the odd one goes to the left: six before, five after.
    // Text longer than sixteen is returned uncut.
    EXPECT_EQ(rr::centre_in_16("Metro"), "      Metro     ");
    EXPECT_EQ(rr::centre_in_16(""), QString(16, ' '));
    EXPECT_EQ(rr::centre_in_16("123456789012345"), " 123456789012345");
    EXPECT_EQ(rr::centre_in_16("12345678901234567"), "12345678901234567");
    EXPECT_EQ(rr::centre_in_16("Fire"), "      Fire      ");
}

TEST(TextHelpers, FrequencyTreeKeysSplit)
{
    struct Case
    {
        QString key;
        qint16 c, s, d;
    };
    // A part that is absent ends as -1. Order matters: in d4c1 the d is read as 4, but the c
    // behind it is not picked up.
    const std::vector<Case> cases = {
        {"c3s12d7", 3, 12, 7},
        {"c3s12", 3, 12, -1},
        {"c5", 5, -1, -1},
        {"none", -1, -1, -1},
        {"d4c1", -1, -1, 4},
    };
    for (const Case &k : cases) {
        qint16 c = -1, s = -1, d = -1;
        rr::split_csd_text(k.key, c, s, d);
        EXPECT_EQ(std::tuple(c, s, d), std::tuple(k.c, k.s, k.d)) << k.key.toStdString();
    }
}

TEST(NameTables, FixedNames)
{
    rr::SystemTypeNames names;
    rr::init_rr_system_types(names);
    EXPECT_EQ(names.rr_system_type_names[0], "Motorola");
    EXPECT_EQ(names.rr_system_type_names[12], "DMR");
    EXPECT_EQ(names.rr_system_type_names[13], "");
    EXPECT_EQ(names.rr_system_type_names[91], "Unknown");

    const rr::ServiceTagNames tags = rr::rr_service_tag_names();
    ASSERT_EQ(tags.service_tag_names.size(), 218);
    ASSERT_EQ(tags.service_type_names.size(), 40);
    // Numbers without a name keep an empty entry, so the names behind them stay at their index.
    EXPECT_EQ(tags.service_tag_names[5], "");
    EXPECT_EQ(tags.service_tag_names[100], "");
    EXPECT_EQ(tags.service_tag_names[216], "Racing Officials");
    EXPECT_EQ(tags.service_tag_names[7], "Law Tac");
    EXPECT_EQ(tags.service_type_names[16], "Law TAC");
    EXPECT_EQ(tags.service_type_names[39], "Racing Teams");

    const auto modes = rr::rr_mode_names();
    EXPECT_EQ(modes[0], "");
    EXPECT_EQ(modes[6], "");
    EXPECT_EQ(modes[8], "D-STAR");

    const auto states = rr::rr_state_table();
    EXPECT_EQ(states[39].name, "Puerto Rico");
    EXPECT_EQ(states[47].id, "181");
    EXPECT_EQ(states[52].code, "WY");
    // An entry with an empty name follows the last state, WY at 52.
    EXPECT_EQ(states[53].name, "");
}

TEST(NameTables, RegionListFillsTheBoxOnce)
{
    QComboBox box;
    // Disabled here so that the later check proves the fill enables it. The second fill must leave
    // 61 entries, not 122.
    box.setEnabled(false);
    rr::rr_region_list(box);
    rr::rr_region_list(box);
    ASSERT_EQ(box.count(), 61);
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.itemText(0), ">> Select State <<");
    EXPECT_EQ(box.itemText(40), "PR / Puerto Rico");
    EXPECT_EQ(box.itemData(40).toInt(), 57);
    // These rows share one text and differ only in their data, from 601 at row 54 to 605 at row
    // 58, so a caller must go by the data.
    for (int i = 54; i <= 58; ++i) {
        EXPECT_EQ(box.itemText(i), "UK - Engeland");
        EXPECT_EQ(box.itemData(i).toInt(), 601 + i - 54);
    }
    EXPECT_EQ(box.itemData(59).toInt(), 223);
    EXPECT_EQ(box.itemText(60), "UK - Ireland");
}
