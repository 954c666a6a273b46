// The import window's rules apart from the window: the stored options' table and number rules,
// the filter state, the page addresses, the free quick key and the raw answer texts.
#include "rr/import/filter_state.h"
#include "rr/import/import_settings.h"
#include "rr/import/web_pages.h"

#include <gtest/gtest.h>

using namespace rr::import;

// Checks the import window's rules as plain functions and values, with no window or service behind
// them. Number limits are tested from both sides: a value just inside a range is kept, and one
// just outside falls back. The tests share no state, so they can run in any order. Several of them
// walk a table of cases, where a further rule needs just another row.
TEST(ImportSettings, OneTableOfFortyThreeRowsGivesTheValuesTheCloseWrites)
{
    EXPECT_EQ(import_setting_rows().size(), 43u);
    const QStringList written = written_setting_names();
    // 188 values less the password and its scrambled copy, which stay out of the store.
    EXPECT_EQ(written.size(), 186);
    EXPECT_FALSE(written.contains("pass"));
    EXPECT_FALSE(written.contains("ignore_mode5"));
    for (const char *name : {"service0", "service39", "tfilter5", "namelist_option2",
             "user_opt_qk_2", "ignore_mode1", "ignore_mode4", "ledpattern19", "userscanlist1",
             "userscanlist20", "window_width", "country", "untag_trunk"})
        EXPECT_TRUE(written.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(written.contains("ignore_mode5"));
    EXPECT_FALSE(written.contains("userscanlist0"));
    // ignore_mode2..4 belong to check8(7)..check8(9).
    const SettingRow &modes = import_setting_rows()[34];
    // Index 0 gives ignore_mode2, and index 2 gives check8(9), the box of ignore_mode4; name and
    // control count up together from different first numbers.
    EXPECT_EQ(setting_name(modes, 0), "ignore_mode2");
    EXPECT_EQ(setting_control(modes, 2), "check8(9)");
}

TEST(ImportSettings, PlacementAndCountryFallBackOutsideTheirRanges)
{
    struct Case
    {
        const char *left, *top, *width, *height;
        QRect expected;
    };
    // A screen of 12000 by 9000 twips.
    const Case cases[] = {
        {"150", "300", "11700", "8400", QRect(150, 300, 11700, 8400)},
        {"-32000", "0", "11600", "8000", QRect(100, 100, 11600, 8000)},
        {"11500", "8500", "12000", "9000", QRect(100, 100, 11600, 8000)},
        {"11499", "8499", "11999", "8999", QRect(11499, 8499, 11999, 8999)},
        {"abc", "", "1e9", "x", QRect(100, 100, 11600, 8000)},
    };
    // The place falls back to 100 and the size to 11600 by 8000. On a screen 12000 wide a left of
    // 11499 is kept and 11500 is not; a width of 11999 is kept and 12000 is not. Text that is no
    // number falls back too.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(window_placement(c.left, c.top, c.width, c.height, 12000, 9000), c.expected);
    }
    // 223 is the highest number kept; 0, 224, a negative number and a word give 1.
    EXPECT_EQ(stored_country("223"), 223);
    EXPECT_EQ(stored_country("0"), 1);
    EXPECT_EQ(stored_country("224"), 1);
    EXPECT_EQ(stored_country("-5"), 1);
    EXPECT_EQ(stored_country("USA"), 1);
}

// The first size of 773 x 533 grows to what the controls need as far as the screen lets it.
TEST(ImportSettings, TheWindowGrowsToItsControlsWhereTheScreenHasRoom)
{
    struct Case
    {
        const char *name;
        QRect place;
        QSize needed;
        QRect available;
        QRect expected;
    };
    const QRect wide(0, 0, 1280, 770); // 1280 x 800 less a panel
    const Case cases[] = {
        {"room", QRect(6, 6, 773, 533), QSize(1000, 700), wide, QRect(6, 6, 1000, 700)},
        {"moved back in", QRect(400, 200, 773, 533), QSize(1000, 700), wide,
            QRect(280, 70, 1000, 700)},
        {"no more than the screen", QRect(6, 6, 773, 533), QSize(1400, 900), wide,
            QRect(0, 0, 1280, 770)},
        {"a larger stored size stays", QRect(20, 30, 1100, 720), QSize(1000, 700), wide,
            QRect(20, 30, 1100, 720)},
        {"one side only", QRect(6, 6, 773, 533), QSize(700, 600), wide, QRect(6, 6, 773, 600)},
        {"an area off the origin", QRect(6, 6, 773, 533), QSize(1000, 700),
            QRect(1280, 0, 1024, 740), QRect(1280, 6, 1000, 700)},
    };
    // The size is the larger of the stored and the needed one, cut to the available area, and the
    // place then moves just far enough to fit. From 400 a width of 1000 would end at 1400, past
    // 1280, so the left edge becomes 280.
    for (const Case &c : cases)
        EXPECT_EQ(grown_to_contents(c.place, c.needed, c.available), c.expected) << c.name;
}

TEST(FilterState, ButtonsAndIndicators)
{
    FilterState f;
    // With the tag filter off, having no tag ticked is no error; having no type is an error at
    // once.
    EXPECT_EQ(f.service_indicator(), Indicator::Off);
    EXPECT_EQ(f.type_indicators()[0], Indicator::Error);
    f.tag_filter = true;
    EXPECT_TRUE(f.tag_error());
    EXPECT_EQ(f.service_indicator(), Indicator::Error);

    f.all_tags_on();
    EXPECT_TRUE(f.tags[0]);
    EXPECT_TRUE(f.tags[39]);
    EXPECT_FALSE(f.tags[35]);
    EXPECT_FALSE(f.tags[36]);
    EXPECT_EQ(f.service_indicator(), Indicator::On);
    f.all_tags_off();
    EXPECT_FALSE(f.any_tag());

    // A single type turns its own indicator on and the rest from the error to plain off.
    f.types[2] = true;
    const std::array<Indicator, 6> one = f.type_indicators();
    EXPECT_EQ(one[2], Indicator::On);
    EXPECT_EQ(one[0], Indicator::Off);

    f.reset_all();
    EXPECT_FALSE(f.tag_filter);
    EXPECT_TRUE(f.any_type());
    EXPECT_FALSE(f.tags[36]);
    EXPECT_TRUE(f.tags[37]);
    EXPECT_EQ(indicator_colour(Indicator::Off), QColor(128, 128, 128));
    EXPECT_EQ(indicator_colour(Indicator::On), QColor(0, 255, 0));
    EXPECT_EQ(indicator_colour(Indicator::Error), QColor(255, 0, 0));
}

TEST(WebPages, AddressesAreSecureOnTheWebHost)
{
    const QString host = "https://www.radioreference.com";
    struct Case
    {
        Page page;
        PageId kind;
        const char *expected;
    };
    const Case cases[] = {
        {Page::CountyUpdates, PageId::County, "/db/browse/ctid/2536/updates"},
        {Page::County, PageId::County, "/apps/db/?ctid=2536"},
        {Page::Updates, PageId::System, "/db/sid/2536/updates"},
        {Page::Updates, PageId::Agency, "/db/aid/2536/updates"},
        {Page::Record, PageId::System, "/apps/db/?sid=2536"},
        {Page::Record, PageId::Agency, "/apps/db/?aid=2536"},
        {Page::CountyOld, PageId::County, "/modules.php?name=RR&ctid=2536"},
        {Page::RecordOld, PageId::System, "/modules.php?name=TRSDB&sid=2536"},
        {Page::RecordOld, PageId::Agency, "/modules.php?name=RR&aid=2536"},
    };
    // The host's trailing slash must not double in the address.
    for (const Case &c : cases)
        EXPECT_EQ(page_address(host + "/", c.page, c.kind, 2536), host + c.expected);
    // A page that does not fit the kind of record has no address.
    EXPECT_EQ(page_address(host, Page::County, PageId::System, 1), "");
    EXPECT_EQ(page_address(host, Page::Record, PageId::County, 1), "");
    EXPECT_EQ(user_name_tooltip("abcd"), "abcd #:4");
    EXPECT_EQ(user_name_tooltip(""), " #:0");
}

TEST(FreeQuickKey, TheLowestUnusedKey)
{
    std::array<int, 101> counts {};
    EXPECT_EQ(free_quick_key(counts), 0);
    counts[0] = counts[1] = counts[3] = 1;
    // A key used twice is simply taken, like one used once.
    counts[2] = 2;
    EXPECT_EQ(free_quick_key(counts), 4);
    counts.fill(1);
    // Counter 100 lies past the last key, 99, so a zero there offers nothing.
    counts[100] = 0;
    EXPECT_EQ(free_quick_key(counts), std::nullopt);
}

TEST(RawAnswers, LinesJoinAndLineFeedsComeBackAsLineEnds)
{
    // A carriage return goes, together with a line feed right after it; a lone line feed stays.
    // Saving turns a line feed into CR LF and adds one CR LF at the end, even to an empty text.
    EXPECT_EQ(join_raw_lines("<a>\r\n<b/>\r\n</a>\r\n"), "<a><b/></a>");
    EXPECT_EQ(join_raw_lines("<a>\n<b/>\n"), "<a>\n<b/>\n");
    EXPECT_EQ(join_raw_lines("one\rtwo"), "onetwo");
    EXPECT_EQ(raw_file_bytes(""), "\r\n");
    EXPECT_EQ(raw_file_bytes("<a>\n<b/>"), "<a>\r\n<b/>\r\n");
}
