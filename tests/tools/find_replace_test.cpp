// Find and replace over the group pages: which grids a scope reaches, which cells are marked,
// what a replace writes and what the column rules refuse.
#include "find_fixture.h"
#include "grid/grid_find.h"
#include "tools/find_replace.h"

#include <set>

namespace {

using test::cell;
using test::FindTest;
using test::set_cells;

class FindReplace : public FindTest
{
protected:
    FindReplace() { reset(); }
    // Page 0 with frequencies and alpha tags, page 2 with one row, page 5 with an alpha tag but
    // no frequency (passed over by "All Banks"), a talkgroup on page 0; no marks anywhere.
    void reset()
    {
        for (int i = 0; i < core::GroupPages::page_count; ++i) {
            test::clear_data(channels(i));
            test::clear_data(talkgroups(i));
        }
        pages.talkgroups = false;
        set_cells(channels(0), 1, {{"Frequency", "154.4150"}, {"Alpha Tag", "ABC"}});
        set_cells(channels(0), 2, {{"Frequency", "453.1540"}, {"Alpha Tag", "xabcx"}});
        set_cells(channels(0), 3, {{"Frequency", "155.0000"}, {"Alpha Tag", "15"}});
        set_cells(channels(0), 4, {{"Alpha Tag", "   "}});
        set_cells(channels(2), 1, {{"Frequency", "154.0000"}, {"Alpha Tag", "abc"}});
        set_cells(channels(5), 1, {{"Alpha Tag", "abc"}});
        set_cells(talkgroups(0), 1, {{"Talkgroup", "1234"}});
    }
    // The rows of a grid whose cell in the column carries the mark.
    static std::set<int> marked(const core::TextGrid &grid, const char *title)
    {
        std::set<int> rows;
        const int col = grid.column_of(QLatin1String(title));
        for (int r = 1; r < grid.rows(); ++r) {
            if (grid.cell_back_color(r, col) == grid::found_cell_color)
                rows.insert(r);
        }
        return rows;
    }
    static tools::PagesOnShow on_show(int freq, int tg = -1) { return {freq, tg, 20, true}; }

    grid::GridContext ctx;
};

TEST_F(FindReplace, FindMarksTheCellsThatContainTheTextAfterTakingOffOldMarks)
{
    const struct
    {
        const char *title;
        const char *text;
        std::set<int> rows;
    } cases[] = {
        {"Alpha Tag", "abc", {1, 2}},
        {"Alpha Tag", " 15", {}}, // cells are trimmed, the search text is not
        {"Alpha Tag", "", {1, 2, 3}}, // every cell holding more than blanks
        {"", "154", {1, 2}}, // no title: the frequency column
    };
    for (const auto &c : cases) {
        tools::find_in_pages(pages, ctx, on_show(0), tools::FindScope::CurrentBank,
            QLatin1String(c.title), QLatin1String(c.text));
        const char *title = *c.title ? c.title : "Frequency";
        EXPECT_EQ(marked(channels(0), title), c.rows) << c.title << c.text;
        if (!c.rows.empty()) {
            EXPECT_EQ(channels(0).row(), *c.rows.rbegin()) << "the cursor stands on the last match";
        }
    }
}

TEST_F(FindReplace, TheScopeDecidesWhichGridsAreSearched)
{
    set_cells(talkgroups(3), 1, {{"Talkgroup", "100"}, {"Alpha Tag", "abc"}});
    const struct
    {
        const char *name;
        tools::PagesOnShow show;
        tools::FindScope scope;
        const char *title;
        std::set<int> page0, page2, page5;
    } cases[] = {
        {"current bank", on_show(2), tools::FindScope::CurrentBank, "Alpha Tag", {}, {1}, {}},
        {"all banks", on_show(2), tools::FindScope::AllBanks, "Alpha Tag", {1, 2}, {1}, {}},
        {"nothing on show", on_show(-1), tools::FindScope::CurrentBank, "", {}, {}, {}},
        {"nothing on show, all banks", on_show(-1), tools::FindScope::AllBanks, "", {1, 2}, {1},
            {}},
    };
    for (const auto &c : cases) {
        tools::repaint_pages(pages, on_show(-1));
        const QString text = QLatin1String(*c.title ? "abc" : "154");
        tools::find_in_pages(pages, ctx, c.show, c.scope, QLatin1String(c.title), text);
        const char *title = *c.title ? c.title : "Frequency";
        EXPECT_EQ(marked(channels(0), title), c.page0) << c.name;
        EXPECT_EQ(marked(channels(2), title), c.page2) << c.name;
        EXPECT_EQ(marked(channels(5), title), c.page5) << c.name;
    }
    // A talkgroup page on show: its grid is searched, and the list offers its columns.
    pages.talkgroups = true;
    tools::find_in_pages(pages, ctx, on_show(-1, 3), tools::FindScope::AllBanks,
        QStringLiteral("Alpha Tag"), QStringLiteral("abc"));
    EXPECT_EQ(marked(talkgroups(3), "Alpha Tag"), std::set<int> {1});
    EXPECT_EQ(tools::column_choices(on_show(-1, 3)), (QStringList {"Talkgroup", "Alpha Tag"}));
    EXPECT_EQ(tools::column_choices(on_show(4)), (QStringList {"Frequency", "Alpha Tag"}));
    EXPECT_TRUE(tools::column_choices(on_show(-1)).isEmpty());
    // Closing repaints: no mark is left on the grids on show.
    tools::repaint_pages(pages, on_show(-1, 3));
    EXPECT_TRUE(marked(talkgroups(3), "Alpha Tag").empty());
}

TEST_F(FindReplace, ReplaceWritesWhatTheColumnRuleKeepsAndCountsWhatItRefuses)
{
    const struct
    {
        const char *name;
        bool talkgroups;
        const char *title;
        const char *find;
        const char *replacement;
        int replaced;
        int refused;
        int marks;
        QStringList column; // rows 1..3 of page 0 afterwards
    } cases[] = {
        {"case counts", false, "Alpha Tag", "abc", "z", 1, 0, 1, {"ABC", "xzx", "15"}},
        {"empty find text", false, "Alpha Tag", "", "z", 0, 0, 0, {"ABC", "xabcx", "15"}},
        {"empty replacement", false, "Alpha Tag", "b", "", 1, 0, 1, {"ABC", "xacx", "15"}},
        {"replaced by itself", false, "Alpha Tag", "abc", "abc", 1, 0, 0, {"ABC", "xabcx", "15"}},
        // A tag longer than a name holds is refused, and the cell keeps its text.
        {"past the tag width", false, "Alpha Tag", "abc", "abcdefghijklmnopqrstuvwxyz", 0, 1, 0,
            {"ABC", "xabcx", "15"}},
        {"no title", false, "", "1", "2", 0, 0, 0, {"154.4150", "453.1540", "155.0000"}},
        {"a frequency the rule refuses", false, "Frequency", "154.4150", "abc", 0, 1, 0,
            {"154.4150", "453.1540", "155.0000"}},
        {"a frequency normalised", false, "Frequency", "155.0000", "146.52", 1, 0, 1,
            {"154.4150", "453.1540", "146.5200"}},
        // The upload refuses what the scanner does not take (25 to 1300 MHz): so does Replace.
        {"a frequency above the scanner's", false, "Frequency", "154.4150", "99999.000", 0, 1, 0,
            {"154.4150", "453.1540", "155.0000"}},
        {"frequencies above the scanner's", false, "Frequency", ".", "0.", 0, 3, 0,
            {"154.4150", "453.1540", "155.0000"}},
        {"the scanner's highest frequency", false, "Frequency", "155.0000", "1300", 1, 0, 1,
            {"154.4150", "453.1540", "1300.0000"}},
        {"a talkgroup the rule refuses", true, "Talkgroup", "1234", "x", 0, 1, 0, {"1234", "", ""}},
        // A character typing never gives the column is refused, never dropped unseen.
        {"a comma in an alpha tag", false, "Alpha Tag", "abc", "a,c", 0, 1, 0,
            {"ABC", "xabcx", "15"}},
        {"a quote in an alpha tag", false, "Alpha Tag", "b", "\"", 0, 1, 0, {"ABC", "xabcx", "15"}},
        {"a comma in a talkgroup", true, "Talkgroup", "23", "2,3", 0, 1, 0, {"1234", "", ""}},
    };
    for (const auto &c : cases) {
        reset();
        pages.talkgroups = c.talkgroups;
        int marks = 0;
        const tools::ReplaceOutcome outcome =
            tools::replace_in_pages(pages, ctx, c.talkgroups ? on_show(-1, 0) : on_show(0),
                tools::FindScope::CurrentBank, QLatin1String(c.title), QLatin1String(c.find),
                QLatin1String(c.replacement), [&marks] { ++marks; });
        const int refused = int(outcome.refused.size());
        EXPECT_EQ(outcome.replaced, c.replaced) << c.name;
        const core::TextGrid &grid = c.talkgroups ? talkgroups(0) : channels(0);
        const char *column = *c.title ? c.title : "Frequency";
        QStringList texts;
        for (int r = 1; r <= 3; ++r)
            texts << cell(grid, r, column);
        EXPECT_EQ(texts, c.column) << c.name;
        EXPECT_EQ(refused, c.refused) << c.name;
        EXPECT_EQ(marks, c.marks) << c.name;
    }
}

TEST_F(FindReplace, ReplaceInAllBanksTouchesChannelGridsWithValuesOnly)
{
    set_cells(talkgroups(2), 1, {{"Talkgroup", "100"}, {"Alpha Tag", "abc"}});
    channels(2).set_cell_back_color(1, 2, grid::found_cell_color);
    tools::replace_in_pages(pages, ctx, on_show(0), tools::FindScope::AllBanks,
        QStringLiteral("Alpha Tag"), QStringLiteral("abc"), QStringLiteral("Q"), {});
    EXPECT_EQ(cell(channels(0), 2, "Alpha Tag"), QStringLiteral("xQx"));
    EXPECT_EQ(cell(channels(2), 1, "Alpha Tag"), QStringLiteral("Q"));
    EXPECT_EQ(cell(channels(5), 1, "Alpha Tag"), QStringLiteral("abc"));
    EXPECT_EQ(cell(talkgroups(2), 1, "Alpha Tag"), QStringLiteral("abc"));
    EXPECT_TRUE(marked(channels(2), "Alpha Tag").empty()) << "the repaint took the mark off";
}

} // namespace
