/*
 * Checks the rules behind the frequency search on plain values, with no window, server or login.
 * They follow a search from end to end: the typed frequency is judged and padded into the text to
 * send, and the chosen states are reduced to a list of ids. Each match is then held against the
 * subtone and turned into a row of text cells, while county names are remembered to save requests.
 * The remaining tests cover what is restored from saved settings and the addresses of the web
 * pages.
 */
#include "rr/search/search_rules.h"
#include "support/qt_print.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace rr::search;

// Two functions share the work: frequency_given tells whether there is anything to search for, and
// normalise_frequency returns the text to send, or an empty one if the input is no usable
// frequency. In that second case frequency_refusal supplies the reason.
TEST(SearchRules, FrequencyIsNormalisedAndRefusedAsTheUserTypedIt)
{
    const struct
    {
        // The text sent has nine characters, with at least four digits before the point: 851
        // becomes 0851.0000. Longer numbers take their room from the decimals, so 12345.6 gives
        // 12345.600 and 12345678.9 keeps only its point. Where the fourth decimal is 2 or 7 a
        // closing 5 is added as a tenth character: 155.1687 becomes 0155.16875.
        const char *typed;
        const char *sent;
    } cases[] = {
        {"154.7912", "0154.79125"},
        {"154.4537", "0154.45375"},
        {"462.5625", "0462.5625"},
        {"851", "0851.0000"},
        {"851.0125", "0851.0125"},
        {"1296.12345", "1296.1234"},
        {"154,7912", "0154.79125"}, // a comma for the point
        {"  0146.52", "0146.5200"},
        {"155.16", "0155.1600"},
        {"155.1687", "0155.16875"},
        // The database is asked, not the scanner: any frequency it may hold.
        {"12345.6", "12345.600"},
        {"10", "0010.0000"},
        {"+7.5", "0007.5000"},
        {"12345678.9", "12345678."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(normalise_frequency(QString::fromLatin1(c.typed)), QLatin1String(c.sent))
            << c.typed;
        EXPECT_TRUE(frequency_given(QString::fromLatin1(c.typed))) << c.typed;
    }
    // None of these begins with a number other than zero, so they count as nothing entered and get
    // the plain request for a frequency instead of a reason that quotes them.
    for (const char *refused : {"", "abc", "0", "0.000", "-", ".", "x154.28"})
        EXPECT_FALSE(frequency_given(QString::fromLatin1(refused))) << refused;
    // Given, but no frequency: nothing to search, and the reason.
    const std::pair<const char *, const char *> outside[] = {
        {"1e3", "The frequency \"1e3\" is not a number from 0 to 99999999 MHz."},
        {"-154.7912", "The frequency \"-154.7912\" is outside 0 to 99999999 MHz."},
        {"154.7.9", "The frequency \"154.7.9\" is not a number from 0 to 99999999 MHz."},
        {"154abc", "The frequency \"154abc\" is not a number from 0 to 99999999 MHz."},
        // Nine whole digits would leave the point no place in the text sent.
        {"123456789", "The frequency \"123456789\" is outside 0 to 99999999 MHz."}};
    // The reason has two wordings: text that does not read as a plain number "is not a number
    // from", while a proper number beyond the limits, such as a negative one, "is outside".
    for (const auto &[typed, reason] : outside) {
        EXPECT_EQ(normalise_frequency(QLatin1String(typed)), QString()) << typed;
        EXPECT_EQ(frequency_refusal(QLatin1String(typed)), QLatin1String(reason)) << typed;
    }
}

// The indexes pin the borders between the groups: entry 0 is "None", 1 to 50 are the 50 tones and
// 51 to 154 the 104 codes, 155 in all. An entry added or lost in either group shifts a border.
TEST(SearchRules, SubtoneChoicesAreNoneThenTonesThenCodes)
{
    const QStringList entries = subtone_entries();
    ASSERT_EQ(entries.size(), 155);
    EXPECT_EQ(entries[0], "None");
    EXPECT_EQ(entries[1], "67.0 PL");
    EXPECT_EQ(entries[50], "254.1 PL");
    EXPECT_EQ(entries[51], "023 DPL");
    EXPECT_EQ(entries[154], "754 DPL");
}

// Duplicates are recognised by id and not by text, and the first occurrence decides the place in
// the order.
TEST(SearchRules, EachChosenStateIsSearchedOnceInListOrder)
{
    const StateChoice ca {"CA / California", 6};
    const StateChoice nv {"NV / Nevada", 32};
    const StateChoice uk1 {"UK - Engeland", 601};
    const StateChoice uk3 {"UK - Engeland", 603};
    const auto ids = [](const QList<StateChoice> &states) {
        QList<qint32> out;
        for (const StateChoice &s : states)
            out << s.stid;
        return out;
    };
    EXPECT_EQ(ids(states_to_search({ca, std::nullopt, std::nullopt})), QList<qint32>({6}));
    EXPECT_EQ(ids(states_to_search({ca, ca, nv})), QList<qint32>({6, 32}));
    // A third choice equal to the second is not searched twice.
    EXPECT_EQ(ids(states_to_search({ca, nv, nv})), QList<qint32>({6, 32}));
    // An empty choice is skipped and does not end the list, so the third box counts even when the
    // second is unused.
    EXPECT_EQ(ids(states_to_search({ca, std::nullopt, nv})), QList<qint32>({6, 32}));
    // Regions that share a text are different regions.
    EXPECT_EQ(ids(states_to_search({uk1, uk3, std::nullopt})), QList<qint32>({601, 603}));
}

// The arguments after the text are the saved position and the saved id. The position is used only
// if the entry there carries that id; otherwise the first entry with the text wins. That is why
// "UK - Engeland" gives 56 for the pair 56 and 603, but 54 for 56 and 601.
TEST(SearchRules, TheFirstStateComesBackByPositionAndIdElseByText)
{
    const QList<rr::RegionEntry> entries = rr::region_entries();
    ASSERT_EQ(entries.size(), 61);
    const QString uk = QStringLiteral("UK - Engeland");
    EXPECT_EQ(restored_first_choice(entries, uk, "56", "603"), 56);
    // A position and id that do not agree with an entry fall back to the text.
    EXPECT_EQ(restored_first_choice(entries, uk, "56", "601"), 54);
    EXPECT_EQ(restored_first_choice(entries, uk, "", ""), 54);
    // Position 99 lies past the 61 entries and must not be used as an index.
    EXPECT_EQ(restored_first_choice(entries, uk, "99", "603"), 54);
    EXPECT_EQ(restored_first_choice(entries, "WY / Wyoming", "53", "56"), 53);
    EXPECT_EQ(restored_first_choice(entries, ">> Select State <<", "", ""), 0);
    // With no entry of that text the result is -1, although position 3 is within the list.
    EXPECT_EQ(restored_first_choice(entries, "Atlantis", "3", "4"), -1);
    EXPECT_EQ(entry_with_text(entries, ""), -1);
}

TEST(SearchRules, AMatchBecomesARowOfFourteenCells)
{
    const NameTables names = search_name_tables();
    rr::FreqSearchItem hit;
    hit.out = 154.79125;
    hit.descr = "County Fire";
    hit.alpha = "CO FIRE";
    hit.callsign = "KMA123";
    hit.tone = "100.0 PL";
    hit.mode = "8";
    hit.klass = "BM";
    // Only the first tag is named in the row: 3 gives "Fire Dispatch", and tag 2 leaves no mark.
    hit.tags = {rr::TagRef {3, {}}, rr::TagRef {2, {}}};
    hit.scid = 901;
    hit.sid = 517;
    hit.ctid = 201;
    // The ninth cell, the county, stays empty here although ctid is set, because a match carries
    // only the id; the name takes a request of its own.
    EXPECT_EQ(result_row(hit, "CA / California", names),
        QStringList({"154.79125", "County Fire", "CO FIRE", "KMA123", "100.0 PL", "D-STAR", "BM",
            "Fire Dispatch", "", "CA / California", "901", "517", "0", "201"}));

    // Mode and tag cells stay empty for what the tables do not name; the row is kept.
    const struct
    {
        const char *mode;
        QList<rr::TagRef> tags;
        const char *mode_cell;
        const char *tag_cell;
    } cases[] = {
        {"1", {}, "FM", ""},
        {"abc", {rr::TagRef {5, {}}}, "", ""},
        {"5", {rr::TagRef {-2, {}}}, "", ""},
        {"11", {rr::TagRef {9999, {}}}, "", ""},
        {"", {rr::TagRef {2, {}}}, "", "Law Dispatch"},
    };
    for (const auto &c : cases) {
        // The same hit is reused, so only mode and tags differ between the cases.
        hit.mode = QString::fromLatin1(c.mode);
        hit.tags = c.tags;
        const QStringList row = result_row(hit, "NV / Nevada", names);
        ASSERT_EQ(row.size(), column_count);
        EXPECT_EQ(row[col_mode], QLatin1String(c.mode_cell)) << c.mode;
        EXPECT_EQ(row[col_service_tag], QLatin1String(c.tag_cell)) << c.mode;
    }
}

TEST(SearchRules, FrequencyCellUsesAPointInEveryLocale)
{
    // The default locale belongs to the whole process, so it is put back at the end; tests that
    // run later would otherwise format numbers the German way, with a comma.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(frequency_cell(154.79125), "154.79125");
    EXPECT_EQ(frequency_cell(851.0125), "851.0125");
    EXPECT_EQ(frequency_cell(460), "460");
    QLocale::setDefault(before);
}

// An empty filter lets everything through. With a tone chosen, a match that has no tone is
// dropped, and case counts.
TEST(SearchRules, SubtoneFilterIsExact)
{
    rr::FreqSearchItem hit;
    hit.tone = "100.0 PL";
    EXPECT_TRUE(tone_matches(hit, ""));
    EXPECT_TRUE(tone_matches(hit, "100.0 PL"));
    EXPECT_FALSE(tone_matches(hit, "100.0 pl"));
    EXPECT_FALSE(tone_matches(hit, "103.5 PL"));
    hit.tone.clear();
    EXPECT_FALSE(tone_matches(hit, "100.0 PL"));
}

// An empty name is not taken as an answer, so a failed lookup can be repeated. Ids of zero or
// below stand for no county and are never asked for.
TEST(SearchRules, CountyNamesAreAskedForUntilOneIsKnown)
{
    CountyNames names;
    EXPECT_TRUE(names.needs_lookup(201));
    EXPECT_FALSE(names.needs_lookup(0));
    EXPECT_FALSE(names.needs_lookup(-4));
    names.remember(201, "");
    EXPECT_TRUE(names.needs_lookup(201));
    names.remember(201, "Los Angeles");
    EXPECT_FALSE(names.needs_lookup(201));
    EXPECT_EQ(names.name(201), "Los Angeles");
    EXPECT_EQ(names.name(0), "");
}

// Unreadable, zero and negative widths fall back to 1500, larger ones are cut to 10000, and
// fractions are dropped: 900.7 gives 900.
TEST(SearchRules, SavedColumnWidthsAreHeldWithinLimits)
{
    const struct
    {
        const char *saved;
        int twips;
    } cases[] = {{"", 1500}, {"0", 1500}, {"-30", 1500}, {"abc", 1500}, {"2250", 2250},
        {"12000", 10000}, {"10000", 10000}, {"900.7", 900}};
    for (const auto &c : cases)
        EXPECT_EQ(column_width_twips(QString::fromLatin1(c.saved)), c.twips) << c.saved;
}

TEST(SearchRules, PagesOpenOverHttpsOnTheWebHost)
{
    const QString host = QStringLiteral("https://www.radioreference.com");
    EXPECT_EQ(page_address(host, Page::County, "201"),
        "https://www.radioreference.com/modules.php?name=RR&ctid=201");
    EXPECT_EQ(
        page_address(host, Page::System, "517"), "https://www.radioreference.com/apps/db/?sid=517");
    EXPECT_EQ(page_address(host, Page::Agency, "77"),
        "https://www.radioreference.com/modules.php?name=RR&aid=77");
    // The scheme is replaced and a closing slash removed; a bare host name, as below, gets https
    // put in front.
    EXPECT_EQ(page_address("http://www.radioreference.com/", Page::County, "3"),
        "https://www.radioreference.com/modules.php?name=RR&ctid=3");
    EXPECT_EQ(
        page_address("rr.example.org", Page::System, "9"), "https://rr.example.org/apps/db/?sid=9");
}
