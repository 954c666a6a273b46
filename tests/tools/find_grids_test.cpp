// The searches over the group editor's grids: duplicate frequencies and talkgroups, the tone and
// text searches, and the review of locked-out rows with its unlock.
#include "find_fixture.h"
#include "grid/grid_context.h"

namespace {

using test::FindTest;
using test::set_cells;

// Fills the group editor's grids with a few rows, runs a search over them and compares the rows it
// returns, flattened to text by test::rows_text. A Cell stands for one grid row, and load turns a
// list of them into freshly cleared pages, so that a test starts from exactly the rows it names.
// The pages belong to the fixture and are shared by the cases of a test; load also sets their
// system and kind. The lockout tests write their rows straight into the grids, as a Cell has no
// lockout value, and the unlock test changes the grid between listing the rows and handing them
// back.
struct Cell
{
    int page;
    int row;
    const char *value;
    const char *tone = "";
    const char *tag = "";
};

class FindGrids : public FindTest
{
protected:
    // Fresh pages holding the cells: channel rows, or talkgroup rows when the pages show
    // talkgroups.
    void load(std::initializer_list<Cell> cells, bool talkgroup_pages = false)
    {
        // Both grids of a page are cleared, whichever kind is filled next. The cases of a loop
        // share one fixture, so a row left by an earlier case would pair with the new ones.
        for (int i = 0; i < core::GroupPages::page_count; ++i) {
            test::clear_data(channels(i));
            test::clear_data(talkgroups(i));
        }
        // Listed rows are tied to the system in the editor; the unlock test changes this number
        // later to have its rows passed over.
        pages.system = 1;
        pages.talkgroups = talkgroup_pages;
        for (const Cell &c : cells) {
            if (talkgroup_pages)
                set_cells(
                    talkgroups(c.page), c.row, {{"Talkgroup", c.value}, {"Alpha Tag", c.tag}});
            else
                set_cells(channels(c.page), c.row,
                    {{"Frequency", c.value}, {"PL/DPL", c.tone}, {"Alpha Tag", c.tag}});
        }
    }
};

TEST_F(FindGrids, FrequencyAndTalkgroupDuplicatesListEachSetOnce)
{
    const struct
    {
        const char *name;
        std::initializer_list<Cell> cells;
        bool talkgroups; // the pages show talkgroups
        bool talkgroup_search;
        // How values are compared. For frequencies 0 goes by number (146.5200 equals 146.52), 1 by
        // exact text, and 2 by number together with an equal, usable tone. For talkgroups 1 goes
        // by text, so 01234 does not pair with 1234, and 2 lists nothing.
        int kind;
        // True searches the pages of all groups, false the group on show, which is page 0 in these
        // cases.
        bool all;
        // A row's key gives the grid (c or t), the row in five digits, * for the first of a set or
        // b for a later one, and the page: row 4 of page 3 as a later member is c00004-b003. The
        // field after the bank name counts from zero, so that row shows 3; talkgroups split it by
        // tens, and row 12 becomes index 11, shown as 1-01.
        QStringList rows;
    } cases[] = {
        {"numeric over all groups", {{0, 1, "146.5200"}, {3, 4, "146.52"}}, false, false, 0, true,
            {"c00001-*000|0|146.5200|||0 / Bank 0|0||", "c00004-b003|1|146.52|||3 / Bank 3|3||"}},
        {"only the group on show", {{0, 1, "146.5200"}, {3, 4, "146.52"}}, false, false, 0, false,
            {}},
        {"tones empty", {{0, 1, "146.5200"}, {3, 4, "146.52"}}, false, false, 2, true, {}},
        {"no number", {{0, 1, "0"}, {0, 2, "0"}, {0, 3, "abc"}, {0, 4, "abc"}}, false, false, 0,
            false, {}},
        {"comma ends the number", {{0, 1, "146,52"}, {0, 2, "146,99"}}, false, false, 0, false,
            {"c00001-*000|0|146,52|||0 / Bank 0|0||", "c00002-b000|1|146,99|||0 / Bank 0|1||"}},
        {"exact text", {{0, 1, "146,52", "", "A"}, {0, 2, "146,99"}, {0, 3, "146,52", "", "C"}},
            false, false, 1, false,
            {"c00001-*000||146,52||A/ori|0 / Bank 0|0||",
                "c00003-b000||146,52||C/dupi|0 / Bank 0|2||"}},
        {"equal tones",
            {{0, 1, "155.1", "100.0"}, {0, 2, "155.1000", "100.0"}, {0, 3, "155.1", "110.9"}},
            false, false, 2, false,
            {"c00001-*000||155.1|100.0||0 / Bank 0|0||",
                "c00002-b000||155.1000|100.0||0 / Bank 0|1||"}},
        {"an empty tone or Search",
            {{0, 1, "155.1", "100.0"}, {0, 2, "155.1", ""}, {0, 3, "156.1", "Search"},
                {0, 4, "156.1", "Search"}},
            false, false, 2, false, {}},
        {"a set of three", {{0, 1, "460.1000"}, {0, 3, "460.100"}, {0, 5, "460.1000"}}, false,
            false, 0, false,
            {"c00001-*000|0|460.1000|||0 / Bank 0|0||", "c00003-b000|1|460.100|||0 / Bank 0|2||",
                "c00005-b000|2|460.1000|||0 / Bank 0|4||"}},
        {"talkgroups", {{0, 3, "1234", "", "Fire"}, {0, 12, "1234", "", "Ems"}, {0, 4, "01234"}},
            true, true, 1, false,
            {"t00003-*000||1234||Fire|0 / Bank 0|0-02||",
                "t00012-b000||1234||Ems|0 / Bank 0|1-01||"}},
        {"talkgroups by number", {{0, 3, "1234"}, {0, 12, "1234"}}, true, true, 2, false, {}},
        // A trunked system's channel grids hold no records of it.
        {"channel grids of talkgroup pages", {{0, 1, "1234"}, {0, 2, "1234"}}, true, false, 0, true,
            {}},
    };
    for (const auto &c : cases) {
        load(c.cells, c.talkgroups);
        // The talkgroups flag sets what the pages show, while talkgroup_search picks the function.
        // They are separate so that a frequency search can be run on talkgroup pages.
        const tools::FindRows rows = c.talkgroup_search
            ? tools::find_talkgroup_duplicates(pages, search(), c.kind, c.all)
            : tools::find_frequency_duplicates(pages, search(), c.kind, c.all);
        EXPECT_EQ(test::rows_text(rows), c.rows) << c.name;
    }
}

TEST_F(FindGrids, ToneDuplicatesComeSortedByFrequencyGroupAndRow)
{
    // The rows are given out of order on purpose: page 3 before page 1 for 154.415, and 460.1
    // before both. The single 155.5 has no partner and must not be listed.
    load({{3, 2, "154.4150", "67.0", "Late"}, {1, 5, "154.415", "67.0", "Early"},
        {0, 1, "460.1", "71.9"}, {0, 2, "460.1000", "100.0"}, {0, 3, "460.100", ""},
        {2, 1, "155.5", ""}});
    // The last field is the sort key: the frequency padded to 0154.4150, a 9, then page and row in
    // three digits each. Row 5 of page 1 gives 0154.41509001005 and so comes before row 2 of page
    // 3 with 0154.41509003002.
    EXPECT_EQ(test::rows_text(tools::find_tone_duplicates(pages, search(), true, false)),
        (QStringList {"c00005-*001||0154.4150|67.0|Early|1 / Bank 1|4|0154.41509001005|",
            "c00002-*003||0154.4150|67.0|Late|3 / Bank 3|1|0154.41509003002|",
            "c00001-*000||0460.1000|71.9||0 / Bank 0|0|0460.10009000001|",
            "c00002-*000||0460.1000|100.0||0 / Bank 0|1|0460.10009000002|",
            "c00003-*000||0460.1000|||0 / Bank 0|2|0460.10009000003|"}));
    // With tones: different tones never pair, an empty tone takes no part.
    EXPECT_EQ(tools::find_tone_duplicates(pages, search(), true, true).size(), 2u);
    // The group on show alone.
    EXPECT_EQ(tools::find_tone_duplicates(pages, search(0), false, false).size(), 3u);
    // Page 2 holds the lone 155.5 and nothing else, so a search of that group finds no pair.
    EXPECT_TRUE(tools::find_tone_duplicates(pages, search(2), false, false).empty());
}

TEST_F(FindGrids, TextSearchLooksInTheFrequencyColumnOnly)
{
    // The match may start anywhere in the cell: 154 is also found inside 453.1540, whose
    // surrounding blanks are listed as they stand.
    load({{0, 1, "154.4150", "", "154 tag"}, {4, 2, " 453.1540 "}, {4, 3, "155.0"}});
    EXPECT_EQ(test::rows_text(tools::find_text_in_banks(pages, search(), QStringLiteral("154"))),
        (QStringList {"||154.4150||154 tag|0 / Bank 0|0||", "|| 453.1540 |||4 / Bank 4|1||"}));
    // An empty text lists nothing, although it is contained in every cell.
    EXPECT_TRUE(tools::find_text_in_banks(pages, search(), QString()).empty());
}

TEST_F(FindGrids, ReviewListsExactlyTheRowsLockedOut)
{
    // Clears the pages and selects system 1; the rows follow by set_cells, which can fill the
    // LockOut column.
    load({});
    set_cells(channels(0), 1,
        {{"Frequency", "154.4150"}, {"LockOut", "On"}, {"PL/DPL", "67.0"}, {"Alpha Tag", "Fire"}});
    set_cells(channels(0), 2, {{"Frequency", "155.0000"}, {"LockOut", "Off"}});
    // The lockout value is matched with its case: "on" counts as little as "Off".
    set_cells(channels(0), 3, {{"Frequency", "156.0000"}, {"LockOut", "on"}});
    // A locked row is listed even when it has no frequency.
    set_cells(channels(2), 4, {{"LockOut", "On"}});
    EXPECT_EQ(test::rows_text(tools::list_locked_out_channels(
                  pages, search(), tools::LockoutGrids::Both, true)),
        (QStringList {
            "c00001-*000||154.4150|67.0|Fire|0 / Bank 0|0||", "c00004-*002|||||2 / Bank 2|3||"}));
    EXPECT_EQ(
        tools::list_locked_out_channels(pages, search(0), tools::LockoutGrids::Both, false).size(),
        1u);

    load({}, true);
    // Rows 1, 10 and 11 straddle a block of ten: their zero-based indexes 0, 9 and 10 are shown as
    // 0-00, 0-09 and 1-00.
    for (int row : {1, 10, 11})
        set_cells(talkgroups(1), row, {{"Talkgroup", "100"}, {"LockOut", "On"}});
    EXPECT_EQ(test::rows_text(tools::list_locked_out_channels(
                  pages, search(), tools::LockoutGrids::Both, true)),
        (QStringList {"t00001-*001||ID:100|||1 / Bank 1|0-00||",
            "t00010-*001||ID:100|||1 / Bank 1|0-09||", "t00011-*001||ID:100|||1 / Bank 1|1-00||"}));
    // Restricted to channel grids, the review must not fall back on the locked talkgroups.
    EXPECT_TRUE(
        tools::list_locked_out_channels(pages, search(), tools::LockoutGrids::Channels, true)
            .empty());
}

TEST_F(FindGrids, UnlockEmptiesTheTickedRowsThatStillShowWhatWasListed)
{
    load({});
    for (int row : {1, 2, 3})
        set_cells(channels(1), row,
            {{"Frequency", "154.4150"}, {"LockOut", "On"}, {"Alpha Tag", "Fire"}});
    const tools::FindRows listed =
        tools::list_locked_out_channels(pages, search(), tools::LockoutGrids::Both, true);
    // An assertion that ends the test, because listed is indexed up to 2 below.
    ASSERT_EQ(listed.size(), 3u);
    grid::GridContext ctx;
    int marks = 0;
    const grid::ChangeMark mark = [&marks] { ++marks; };

    // Row 3 was renamed behind the review: it is passed over.
    set_cells(channels(1), 3, {{"Alpha Tag", "Renamed"}});
    // The result counts the rows passed over, not those unlocked: listed[0] is emptied and
    // listed[2] no longer matches its tag, which gives 1.
    EXPECT_EQ(tools::unlock_listed_rows(pages, ctx, {listed[0], listed[2]}, mark), 1);
    EXPECT_EQ(test::cell(channels(1), 1, "LockOut"), QString());
    EXPECT_EQ(test::cell(channels(1), 2, "LockOut"), QStringLiteral("On"));
    EXPECT_EQ(test::cell(channels(1), 3, "LockOut"), QStringLiteral("On"));
    // The mark reports a real change to the grid, so calls that alter nothing must leave this
    // count alone.
    EXPECT_EQ(marks, 1);
    // A second press finds the same row and changes nothing more.
    EXPECT_EQ(tools::unlock_listed_rows(pages, ctx, {listed[0]}, mark), 0);
    EXPECT_EQ(marks, 1);
    // Another system in the editor: every row is passed over.
    pages.system = 2;
    EXPECT_EQ(tools::unlock_listed_rows(pages, ctx, listed, mark), 3);
    EXPECT_EQ(test::cell(channels(1), 2, "LockOut"), QStringLiteral("On"));
    EXPECT_TRUE(tools::unlock_listed_rows(pages, ctx, {}, mark) == 0);
}

} // namespace
