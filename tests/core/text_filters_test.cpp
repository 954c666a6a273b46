#include "core/name_filter.h"
#include "core/settings.h"
#include "core/text_filters.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// "32-33,35,40-45" -> the set of codes.
std::vector<bool> code_set(const char *ranges)
{
    std::vector<bool> set(256, false);
    for (const QString &part :
        QString::fromLatin1(ranges).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList bounds = part.split(QLatin1Char('-'));
        const int first = bounds.first().toInt();
        const int last = bounds.last().toInt();
        for (int code = first; code <= last; ++code)
            set[code] = true;
    }
    return set;
}

struct FilterCase
{
    const char *name;
    std::function<QString(const QString &)> filter;
    const char *kept; // codes that stay as they are
    const char *underscored; // codes that become "_"
    std::map<int, char> changed = {}; // codes that become another character
};

class TextFilters : public ::testing::Test
{
protected:
    test::TempEnvironment env;
};

} // namespace

// Every code 0..255 of every filter, plus two characters above 255 (removed like the top codes).
TEST_F(TextFilters, EachFilterKeepsReplacesAndRemovesItsCodes)
{
    std::map<int, char> lower_case_hex;
    for (char c = 'a'; c <= 'f'; ++c)
        lower_case_hex[c] = char(c - 'a' + 'A');
    const FilterCase cases[] = {
        {"tag", core::filter_tag_text, "32-33,35-60,62-90,94-95,97-122", "34,61,96"},
        {"name", core::filter_name_text, "32,43-57,65-91,93,95,97-122", ""},
        {"file", core::filter_file_name, "0,32-33,35-41,43-45,48-57,59,65-91,93,95,97-122", "46"},
        {"code", core::filter_code_text, "42,48-57,65-90,97-122", ""},
        {"hex",
            [](const QString &text) {
                QString copy = text;
                return core::filter_hex_text(copy);
            },
            "0,46,48-57,65-70", "", lower_case_hex},
        {"pasted", core::filter_pasted_text, "0-13,32-33,35-90,94-95,97-122", "34,96"},
        {"decimal", core::filter_decimal_text, "0,46,48-58", ""},
        {"talkgroup", core::filter_talkgroup_text, "0,42,45,48-57,105", "", {{'I', 'i'}}},
        {"integer", core::filter_integer_text, "0,45,48-57", ""},
    };
    for (const FilterCase &c : cases) {
        const std::vector<bool> kept = code_set(c.kept);
        const std::vector<bool> underscored = code_set(c.underscored);
        for (int code = 0; code <= 255; ++code) {
            const QString input = QString(QChar(char16_t(code)));
            QString expected;
            if (c.changed.count(code))
                expected = QChar::fromLatin1(c.changed.at(code));
            else if (kept[code])
                expected = input;
            else if (underscored[code])
                expected = QStringLiteral("_");
            EXPECT_EQ(c.filter(input), expected) << c.name << " code " << code;
        }
        EXPECT_EQ(c.filter(QStringLiteral("1\u20AC\u01002")), QStringLiteral("12")) << c.name;
    }
}

TEST_F(TextFilters, WorkOnWholeTexts)
{
    const struct
    {
        std::function<QString(const QString &)> filter;
        const char *input;
        const char *expected;
    } cases[] = {
        {core::filter_talkgroup_text, "I 12.34", "i1234"},
        {core::filter_talkgroup_text, "15-157", "15-157"},
        {core::filter_talkgroup_text, "12I", "12"},
        {core::filter_talkgroup_text, " I1+2,3/4", "i1234"},
        {core::filter_file_name, "My.Sys: 1", "My_Sys 1"},
        {core::filter_file_name, "..\\..\\etc/passwd", "____etcpasswd"},
        {core::filter_tag_text, "a\"b=c[d]e`", "a_b_cde_"},
        {core::filter_pasted_text, "A\t\"B\"\r\n[C]", "A\t_B_\r\nC"},
        {core::filter_decimal_text, " 145,5 MHz", "1455"},
        {core::filter_integer_text, "-12.5 dB", "-125"},
        {core::filter_code_text, "FIPS 06-037*", "FIPS06037*"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.filter(QString::fromLatin1(c.input)), QString::fromLatin1(c.expected))
            << c.input;
    }
}

TEST_F(TextFilters, HexFilterUpperCasesTheCallersText)
{
    QString text = QStringLiteral("2f7.x");
    EXPECT_EQ(core::filter_hex_text(text), QStringLiteral("2F7."));
    EXPECT_EQ(text, QStringLiteral("2F7.X"));
    // A capital outside the single-byte range is not taken.
    QString latin = QStringLiteral("\u00ffa");
    EXPECT_EQ(core::filter_hex_text(latin), QStringLiteral("A"));
    EXPECT_EQ(latin, QStringLiteral("\u00ffA"));
}

TEST_F(TextFilters, NameFilterTurnsBlanksIntoUnderscoresOnlyWhenFilterspaceIsOne)
{
    const QString name = QStringLiteral("Fire Dept 2");
    EXPECT_EQ(core::filter_name_text(name), name);
    const struct
    {
        const char *setting;
        const char *expected;
    } cases[] = {{"1", "Fire_Dept_2"}, {"1.0", "Fire_Dept_2"}, {"2", "Fire Dept 2"},
        {"0", "Fire Dept 2"}, {"yes", "Fire Dept 2"}};
    for (const auto &c : cases) {
        core::save_setting(QStringLiteral("filterspace"), QString::fromLatin1(c.setting),
            QStringLiteral("options"));
        EXPECT_EQ(core::filter_name_text(name), QString::fromLatin1(c.expected)) << c.setting;
    }
}
