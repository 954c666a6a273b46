// The display builders of the import window, from records to nodes and rows.
#include "rr/client/name_tables.h"
#include "rr/import/band_plan.h"
#include "rr/import/conv_display.h"
#include "rr/import/import_session.h"
#include "rr/import/lookup.h"
#include "rr/import/text_layout.h"
#include "rr/import/trs_display.h"

#include <gtest/gtest.h>

using namespace rr;
using namespace rr::import;

namespace {

// The displays are built against this fixed day instead of the clock, so ages, band colours and
// the expected date texts stay the same whenever the tests run.
const QDate today(2024, 6, 15);

// Writes the day that lies days_back before the fixed day in year-month-day form, so day_text(1)
// is "2024-06-14" and day_text(100) is "2024-03-07". Ages in the test records are thus given as
// plain day counts.
QString day_text(int days_back)
{
    return today.addDays(-days_back).toString(QStringLiteral("yyyy-MM-dd"));
}

// Scans from the front and returns the first node with the key, or nullptr when there is none. The
// pointer leads into the caller's list, so that list must stay alive and unchanged while it is
// used.
const Node *find(const QList<Node> &nodes, const QString &key)
{
    // The loop variable has to be a reference. With a copy, the returned address would be that of
    // a local that ends with the loop pass.
    for (const Node &n : nodes) {
        if (n.key == key)
            return &n;
    }
    return nullptr;
}

// The same search over rows. A node and its row carry the same key, so "tgr-c2s1d0" looks up one
// talkgroup in the tree or in the row lists, depending on the list passed.
const Row *find(const Rows &rows, const QString &key)
{
    for (const Row &r : rows) {
        if (r.key == key)
            return &r;
    }
    return nullptr;
}

// Makes a talkgroup record with a fixed description and subfleet; the arguments are the parts that
// decide filtering, colour and counting. The mode and encryption state are passed as the service's
// texts, so an empty text can stand for a missing value.
Talkgroup talkgroup(qint32 dec, qint32 cid, const char *mode, const char *enc, int tag,
    int days_back, const char *alpha = "Alpha")
{
    Talkgroup t;
    t.tgDec = dec;
    t.tgCid = cid;
    t.tgMode = QLatin1String(mode);
    t.enc = QLatin1String(enc);
    // A negative tag leaves the tag list empty. The tag's own name stays blank, so a name such as
    // "Fire Dispatch" in a display must come from the tag table handed to the builder.
    if (tag >= 0)
        t.tags << TagRef {tag, {}};
    t.tgDate = day_text(days_back);
    t.tgAlpha = QLatin1String(alpha);
    t.tgDescr = QStringLiteral("Dispatch");
    t.tgSubfleet = QStringLiteral("3");
    return t;
}

} // namespace

TEST(TextLayout, PaddingFleetMapCodesAndDates)
{
    // Padding fills up to the width and never cuts: "12345" at width 3 comes back whole, and a
    // width of zero or below returns the text as it is.
    EXPECT_EQ(pad_left("7", 3), "  7");
    EXPECT_EQ(pad_right("AB", 4), "AB  ");
    EXPECT_EQ(pad_left("12345", 3), "12345");
    EXPECT_EQ(pad_left("7", 0), "7");
    EXPECT_EQ(pad_right("7", -2), "7");
    // Sizes follow the capital letters from A as 1 to K as 11, after which M, O and Q give 12, 13
    // and 14. The letters between them, digits other than 2, lower case and an empty code have no
    // size and must give an empty text, not "0".
    const struct
    {
        const char *code;
        const char *size;
    } codes[] = {{"2", "0"}, {"A", "1"}, {"K", "11"}, {"M", "12"}, {"O", "13"}, {"Q", "14"},
        {"L", ""}, {"N", ""}, {"P", ""}, {"0", ""}, {"1", ""}, {"a", ""}, {"", ""}};
    for (const auto &c : codes)
        EXPECT_EQ(fleet_map_size_code(c.code), c.size) << c.code;

    EXPECT_EQ(month_day_year(QDate(2013, 2, 5)), "Feb/05/2013");
    EXPECT_EQ(sort_date(QDate(2013, 2, 5)), "20130205");
    // The service writes dates year first or month first, with or without a time behind them and
    // blanks around them. These three forms must all reduce to the plain day.
    EXPECT_EQ(service_date("2013-02-05 10:11:12"), QDate(2013, 2, 5));
    EXPECT_EQ(service_date("12-31-2027"), QDate(2027, 12, 31));
    EXPECT_EQ(service_date(" 2024-06-15T08:00:00 "), QDate(2024, 6, 15));
    // The text has the right shape but names no real day, so the result is empty and is not rolled
    // over into March.
    EXPECT_FALSE(service_date("2013-02-30").has_value());
    // Years are padded to four digits. Sort dates are compared as texts, and "08121203" stands
    // before "20130205" just because both have eight characters.
    EXPECT_EQ(month_day_year(QDate(812, 12, 3)), "Dec/03/0812");
    EXPECT_EQ(sort_date(QDate(812, 12, 3)), "08121203");
    EXPECT_FALSE(service_date("soon").has_value());
    EXPECT_FALSE(service_date("").has_value());
}

TEST(TextLayout, AgeBandsAtTheirLimits)
{
    // Both ends of each band are listed, since an error of one day would show there first. The
    // upper limit belongs to the band: day 7 has the 7-day colour and day 8 the next one, while
    // day 91 has none.
    const struct
    {
        int age;
        std::optional<ColourRef> colour;
    } cases[] = {{0, colour_1_day}, {1, colour_1_day}, {2, colour_7_days}, {7, colour_7_days},
        {8, colour_30_days}, {30, colour_30_days}, {31, colour_90_days}, {90, colour_90_days},
        {91, std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(age_colour(c.age), c.colour) << c.age;
    EXPECT_EQ(age_days(today.addDays(3), today), 3); // a date ahead counts without sign
}

TEST(BandPlan, FleetMapBandPlanAndNames)
{
    // The type names come from the standard table and the flavor name is set by hand at index 2,
    // the position that sFlavor below points to.
    SystemTypeNames names;
    init_rr_system_types(names);
    names.rr_system_flavor_names[2] = QStringLiteral("Type II");
    const QList<TrsVoiceItem> voices {{0, 0, "None"}, {1, 1, "Analog"}, {1, 2, "Digital"}};

    TrsDetails d;
    d.sType = 8;
    d.sFlavor = 2;
    d.sVoice = 2;
    d.fleetmap_present = true;
    // Eight codes with one left blank and one letter without a size. The blank shows as a space
    // between the dashes and has an empty size; L appears in the joined text but its size is empty
    // too.
    d.fleetmap = {"B", "2", "", "M", "A", "L", "Q", "C"};
    d.lat = 40.5;
    d.lon = -89.25;
    d.sysid << SysidEntry {"1A2", "7", "BEE00"};
    // Five entries, more than the three bases shown apart, to check that the rows hold the full
    // plan while plan_bases stops after the third. An entry is given as base, spacing and offset,
    // but its row lists the offset before the spacing.
    for (const char *base : {"851.0125", "136.0000", "72.0", "400", "500"})
        d.bandplan << BandPlanEntry {base, "12.5", "-45"};
    const BandPlanDisplay shown = show_band_plan(d, names, voices);
    EXPECT_EQ(shown.value_texts[0], "Project 25");
    EXPECT_EQ(shown.value_texts[1], "Type II");
    EXPECT_EQ(shown.flavor_tooltip, "Type II");
    EXPECT_EQ(shown.value_texts[2], "Digital");
    EXPECT_EQ(shown.value_texts[3], "B-2- -M-A-L-Q-C");
    EXPECT_EQ(
        shown.fleet_map_sizes, (std::array<QString, 8> {"2", "0", "", "12", "1", "", "14", "3"}));
    // The three parts of the system id go to positions 5, 8 and 9, which are not adjacent.
    // Position 16 further down shows the flavor's number, while position 1 shows its name.
    EXPECT_EQ(shown.value_texts[5], "1A2");
    EXPECT_EQ(shown.value_texts[8], "7");
    EXPECT_EQ(shown.value_texts[9], "BEE00");
    EXPECT_EQ(shown.value_texts[10], "40.5");
    EXPECT_EQ(shown.value_texts[11], "-89.25");
    EXPECT_EQ(shown.value_texts[16], "2");
    EXPECT_EQ(shown.plan_rows.size(), 5);
    EXPECT_EQ(shown.plan_rows[4].cells, (QStringList {"500", "-45", "12.5"}));
    EXPECT_EQ(shown.plan_bases, (std::array<QString, 3> {"851.0125", "136.0000", "72.0"}));
    EXPECT_EQ(shown.band_name, "UHF");

    // The switch between the names lies at 200: 199.99 still reads VHF and 200 reads UHF. A base
    // of 72 lies below both bands and gives an empty name.
    const struct
    {
        const char *base;
        const char *band;
    } bands[] = {{"136.0000", "VHF"}, {"199.99", "VHF"}, {"200", "UHF"}, {"72.0000", ""}};
    for (const auto &b : bands) {
        // A new record for each base, so that no entry from an earlier pass can decide the band.
        TrsDetails one;
        one.bandplan << BandPlanEntry {b.base, "", "0"};
        EXPECT_EQ(show_band_plan(one, names, voices).band_name, b.band) << b.base;
    }

    // No fleet map, no ids, no band plan; ids out of every table.
    TrsDetails bare;
    // Ids beyond the ends of the name tables must give empty texts and no read past the table. The
    // flavor's number is still shown as "150", because it needs no lookup.
    bare.sType = 250;
    bare.sFlavor = 150;
    bare.sVoice = 9;
    const BandPlanDisplay empty = show_band_plan(bare, names, voices);
    // Without a fleet map the text is this fixed pattern with eight dashes, not the seven-dash
    // join of eight empty codes.
    EXPECT_EQ(empty.value_texts[3], " - - - - - - - - ");
    EXPECT_EQ(empty.fleet_map_sizes, (std::array<QString, 8> {}));
    EXPECT_EQ(empty.value_texts[0], "");
    EXPECT_EQ(empty.value_texts[1], "");
    EXPECT_EQ(empty.value_texts[16], "150");
    EXPECT_EQ(empty.value_texts[2], "Analog"); // a voice id above the list reads position 1
    EXPECT_EQ(empty.value_texts[5], "");
    EXPECT_EQ(empty.band_name, "");
    EXPECT_TRUE(empty.plan_rows.isEmpty());
}

TEST(TrsDisplay, SitesKeysTextsAndRows)
{
    // The three sites cover different shapes: one with its optional fields filled in, one without
    // channels, and one with more than nine channels, whose count and keys need two digits.
    QList<Site> sites(3);
    sites[0].siteDescr = QStringLiteral("North, Hill");
    sites[0].rebanded = 1;
    sites[0].lat = 40.5;
    sites[0].lon = -89.25;
    sites[0].siteCtid = QStringLiteral("44");
    sites[0].ran = QStringLiteral("5");
    sites[0].nac = QStringLiteral("293");
    // The use letter is turned into a word in lower case: "d" reads Prim. and "a" reads Alte. The
    // capital "D" of the third channel is not recognised and is shown as it stands.
    sites[0].siteFreqs = {SiteFreq {1, 851.0125, "d", "1", "7"}, SiteFreq {2, 1296.5, "a", "", ""},
        SiteFreq {3, 45.5, "D", "", ""}};
    sites[1].siteDescr = QStringLiteral("Empty");
    // A latitude of zero counts as no position even though the longitude is set, so this site's
    // text has no GPS part.
    sites[1].lat = 0;
    sites[1].lon = -89;
    sites[2].siteDescr = QStringLiteral("Many");
    for (int i = 0; i < 12; ++i)
        sites[2].siteFreqs << SiteFreq {qint16(i), 851.0 + i, "", "", ""};
    QList<TalkgroupCat> cats;
    QList<QList<Talkgroup>> tgs;
    const TrsDisplay d =
        show_county_trs(sites, cats, tgs, 1, rr_service_tag_names().service_tag_names, {}, today);

    EXPECT_EQ(d.frequency_tree[0].key, "cc1");
    EXPECT_EQ(d.frequency_tree[0].text, "Sites: 3");
    EXPECT_TRUE(d.frequency_tree[0].expanded);
    // The channel count is padded to two digits, and the comma of the name has become a semicolon.
    // The Rebanded and GPS parts are missing from the next two sites, which have no such data.
    EXPECT_EQ(find(d.frequency_tree, "cc1s1")->text,
        "North; Hill  Channels: 03  / Rebanded  GPS: 40.5 /-89.25");
    EXPECT_EQ(find(d.frequency_tree, "cc1s2")->text, "Empty  Channels: 00");
    EXPECT_EQ(find(d.frequency_tree, "cc1s3")->text, "Many  Channels: 12");
    // The frequency has five decimals and is padded on the left, so 851.01250 and 1296.50000 end
    // in the same column. The LCN part joins the channel number 1 and the channel id 7.
    EXPECT_EQ(find(d.frequency_tree, "cc1s1d1")->text,
        "Frequency:   851.01250  LCN: 1 7 / Prim. / CC: 1");
    EXPECT_EQ(
        find(d.frequency_tree, "cc1s1d2")->text, "Frequency:  1296.50000  LCN: 2  / Alte. / CC: ");
    EXPECT_EQ(find(d.frequency_tree, "cc1s1d3")->parent, "cc1s1");
    EXPECT_TRUE(find(d.frequency_tree, "cc1s1d3")->text.endsWith(" / D / CC: "));
    // Channel keys count from 1 by position in the list. The twelfth channel carries the number
    // 11, yet its key ends in d12.
    EXPECT_NE(find(d.frequency_tree, "cc1s3d12"), nullptr);
    EXPECT_EQ(find(d.frequency_tree, "cc1s2d1"), nullptr);
    // The builder takes the records by reference and cleans their names in place, so what the user
    // sees and what is imported later are the same text.
    EXPECT_EQ(sites[0].siteDescr, "North; Hill"); // cleaned for the import

    ASSERT_EQ(d.site_rows.size(), 3);
    // Cell 0 is the site's position counted from 0, while the tree key in cell 3 counts from 1.
    // Code that joins the two lists must allow for that difference.
    EXPECT_EQ(d.site_rows[0].cells,
        (QStringList {
            "0", "North; Hill", "0", "cc1s1", "1", "0", "40.5", "-89.25", "0", "44", "", "", "0"}));
    EXPECT_EQ(d.site_rows[2].cell(0), "2");
    ASSERT_EQ(d.site_frequency_rows.size(), 15);
    EXPECT_EQ(d.site_frequency_rows[0].cells,
        (QStringList {"0", "North; Hill", "851.0125", "1", "d", "cc1s1d1", "0", "1", "7", "RAN=5",
            "3", "293"}));
    // Rows are numbered through across the sites: 3 channels from the first, none from the second
    // and 12 from the third make 15 rows, so the last has number 14.
    EXPECT_EQ(d.site_frequency_rows[14].cell(0), "14");
    EXPECT_EQ(d.site_lines, (QStringList {"North; Hill", "Empty", "Many"}));
    EXPECT_EQ(d.site_count, 3);
    EXPECT_TRUE(d.talkgroup_tree.isEmpty());
    EXPECT_EQ(d.talkgroup_total, 0);

    // Project 25 shows no colour codes.
    const TrsDisplay p25 = show_county_trs(
        sites, cats, tgs, project25_type_id, rr_service_tag_names().service_tag_names, {}, today);
    // The first site still has a colour code of 1 in its records, so the missing part comes from
    // the system type and not from empty data.
    for (const Node &n : p25.frequency_tree)
        EXPECT_FALSE(n.text.contains(" / CC: ")) << n.text.toStdString();

    // Without sites there is not even a root node, unlike a tree that says "Sites: 0".
    QList<Site> none;
    EXPECT_TRUE(show_county_trs(none, cats, tgs, 1, {}, {}, today).frequency_tree.isEmpty());
}

TEST(TrsDisplay, TalkgroupsFiltersCountersAndColours)
{
    const QStringList tag_names = rr_service_tag_names().service_tag_names;
    QList<Site> sites;
    QList<TalkgroupCat> cats(3);
    // A talkgroup belongs to a category twice over: by the list it stands in and by its tgCid. The
    // two disagree for the strays below, which must then be left out of nodes and rows.
    cats[0].tgCid = 10;
    cats[0].tgCname = QStringLiteral("Police, City");
    cats[0].lat = 1.5;
    cats[1].tgCid = 11;
    cats[1].tgCname = QStringLiteral("Fire");
    cats[2].tgCid = 12;
    cats[2].tgCname = QStringLiteral("Strays");
    QList<QList<Talkgroup>> tgs(3);
    tgs[0] << talkgroup(100, 10, "A", "0", 3, 1, "Tac, \"1\"") // yesterday: light red
           << talkgroup(1234567, 10, "D", "2", 4, 20) // encrypted: cyan wins
           << talkgroup(7, 99, "A", "0", 3, 0) // another category's
           << talkgroup(200, 10, "A", "0", 3, 100); // old: no colour, no recent row
    tgs[1] << talkgroup(300, 11, "", "1", 45, 5) // no mode; partly encrypted; tag without box
           << talkgroup(301, 11, "X", "0", -1, 5) // unknown mode: never shown
           << talkgroup(302, 11, "T", "", 3, 5); // empty enc: never shown
    tgs[1][0].tgDate = QStringLiteral("soon"); // unreadable date: no age
    // The third category's list holds nothing but a talkgroup of category 10. Its node is made,
    // but without a count behind the name.
    tgs[2] << talkgroup(400, 10, "A", "0", 3, 0);

    const TrsDisplay d = show_county_trs(sites, cats, tgs, 1, tag_names, {}, today);
    EXPECT_EQ(d.talkgroup_tree[0].key, "c2");
    // The total of 8 counts the records in the three lists, 4 + 3 + 1, with the two strays
    // included. The counts at the categories leave the strays out, but include talkgroups that get
    // no node of their own.
    EXPECT_EQ(d.talkgroup_tree[0].text, "TalkGroups: 8");
    EXPECT_EQ(find(d.talkgroup_tree, "c2s1")->text, "Police, City /3 Tgid's");
    EXPECT_EQ(find(d.talkgroup_tree, "c2s2")->text, "Fire /3 Tgid's");
    EXPECT_EQ(find(d.talkgroup_tree, "c2s3")->text, "Strays");

    // Talkgroup keys count categories from 1 but talkgroups from 0, by their place in the list. A
    // skipped record keeps its number, so the one after d2 is still d3.
    const Node *first = find(d.talkgroup_tree, "tgr-c2s1d0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent, "c2s1");
    // The id is padded to 5 places and the alpha tag is centred in 16: "Tac; '1'" has 8 characters
    // and gets 4 blanks on either side.
    EXPECT_EQ(first->text,
        "ID:   100  [    Tac; '1'    ]  Dispatch/3 / Fire Dispatch /Upd1: "
            + month_day_year(today.addDays(-1)));
    EXPECT_EQ(first->back_colour, colour_1_day);
    EXPECT_EQ(tgs[0][0].tgAlpha, "Tac; '1'");
    const Node *encrypted = find(d.talkgroup_tree, "tgr-c2s1d1");
    ASSERT_NE(encrypted, nullptr);
    EXPECT_TRUE(encrypted->text.startsWith("ID: 1234567  ["));
    EXPECT_TRUE(encrypted->text.endsWith(" / Full Encrypted"));
    // At 20 days this talkgroup would have a band colour, but encryption is decided first. Partial
    // encryption gets the same colour further down.
    EXPECT_EQ(encrypted->back_colour, colour_encrypted_talkgroup);
    EXPECT_EQ(find(d.talkgroup_tree, "tgr-c2s1d2"), nullptr);
    EXPECT_FALSE(find(d.talkgroup_tree, "tgr-c2s1d3")->back_colour.has_value());
    const Node *no_mode = find(d.talkgroup_tree, "tgr-c2s2d0");
    ASSERT_NE(no_mode, nullptr);
    EXPECT_TRUE(no_mode->text.endsWith(" /Upd1:  / Partial Encrypted"));
    EXPECT_EQ(no_mode->back_colour, colour_encrypted_talkgroup);
    EXPECT_EQ(find(d.talkgroup_tree, "tgr-c2s2d1"), nullptr);
    EXPECT_EQ(find(d.talkgroup_tree, "tgr-c2s2d2"), nullptr);

    // Every talkgroup of its own category has a row, sorted on "Group:".
    ASSERT_EQ(d.talkgroup_rows.size(), 6);
    // Fire was shown second but comes first here, as the rows are sorted by category name after
    // the numbers in cell 0 were given out.
    EXPECT_EQ(d.talkgroup_rows[0].cell(4), "Fire");
    const Row *row = find(d.talkgroup_rows, "tgr-c2s1d0");
    // The category name is cleaned in the row, while the tree keeps its comma. Cell 9 packs
    // latitude, longitude and range into one field, and the last cell keeps the service's date
    // text unchanged.
    EXPECT_EQ(row->cells,
        (QStringList {"0", "100", "Dispatch", "Tac; '1'", "Police; City", "3", "3", "A", "",
            "1.5,0,0", "", day_text(1)}));
    EXPECT_EQ(find(d.talkgroup_rows, "tgr-c2s2d1")->cell(6), ""); // no tag
    // Recent shown talkgroups only, with their sort date.
    ASSERT_EQ(d.recent_rows.size(), 2);
    // Of the six rows, just those 1 and 20 days old are listed as recent. The one of 100 days is
    // past the last band, the unreadable date has no age, and the other two are never shown.
    const Row *recent = find(d.recent_rows, "tgr-c2s1d0");
    EXPECT_EQ(recent->cells,
        (QStringList {"100", "Tac; '1'", "Dispatch", "NA", "Fire Dispatch",
            month_day_year(today.addDays(-1)), sort_date(today.addDays(-1))}));

    // The first counter is 2 for talkgroups 100 and 200. Talkgroups 7 and 400 are analog as well,
    // but they are strays and are not counted.
    EXPECT_EQ(d.type_counts, (std::array<int, 6> {2, 1, 0, 1, 1, 1}));
    // Three talkgroups of tag 3 are counted: 100, 200 and 302, although 302 has no node. Tag 45
    // has no counter, so the total is 3 + 1.
    EXPECT_EQ(d.tag_counts[3], 3);
    EXPECT_EQ(d.tag_counts[4], 1);
    EXPECT_EQ(d.tag_total, 4);
    EXPECT_EQ(d.talkgroup_total, 8);

    // Filters: analog off hides the analog ones (still rows and counted); only tag 3 passes the
    // service-tag filter, and a tag without a box passes it.
    TalkgroupFilters f;
    f.types[0] = false;
    const TrsDisplay no_analog = show_county_trs(sites, cats, tgs, 1, tag_names, f, today);
    EXPECT_EQ(find(no_analog.talkgroup_tree, "tgr-c2s1d0"), nullptr);
    EXPECT_EQ(no_analog.talkgroup_rows.size(), 6);
    EXPECT_EQ(no_analog.type_counts[0], 2);
    TalkgroupFilters tag;
    tag.tag_filter = true;
    tag.tags[3] = true;
    const TrsDisplay by_tag = show_county_trs(sites, cats, tgs, 1, tag_names, tag, today);
    EXPECT_NE(find(by_tag.talkgroup_tree, "tgr-c2s1d0"), nullptr);
    EXPECT_EQ(find(by_tag.talkgroup_tree, "tgr-c2s1d1"), nullptr);
    EXPECT_NE(find(by_tag.talkgroup_tree, "tgr-c2s2d0"), nullptr);

    // The same records shown again give the same display.
    const TrsDisplay again = show_county_trs(sites, cats, tgs, 1, tag_names, {}, today);
    // The first call has already cleaned the records in place. Cleaning them again must change
    // nothing, since the display is rebuilt on the same records when a filter changes.
    EXPECT_EQ(again.talkgroup_rows.size(), d.talkgroup_rows.size());
    EXPECT_EQ(find(again.talkgroup_tree, "tgr-c2s1d0")->text, first->text);
}

// The talkgroup rows stand in the order of their category's name; rows under one name, of one
// category or of several, keep the order they were shown in.
TEST(TrsDisplay, TalkgroupRowsFollowTheirCategoryNames)
{
    QList<Site> sites;
    // Two categories share the name Police and one has none, so the sort has to deal with equal
    // and empty names.
    const QStringList names {"Police", "Fire", "Police", "", "EMS"};
    QList<TalkgroupCat> cats(names.size());
    QList<QList<Talkgroup>> tgs(names.size());
    for (int n = 0; n < names.size(); ++n) {
        cats[n].tgCid = n + 1;
        cats[n].tgCname = names[n];
        tgs[n] << talkgroup(10 * n, n + 1, "A", "0", 3, 200)
               << talkgroup(10 * n + 1, n + 1, "A", "0", 3, 200);
    }
    tgs[1].clear(); // a category without talkgroups
    const TrsDisplay d = show_county_trs(sites, cats, tgs, 1, {}, {}, today);
    QStringList order;
    for (const Row &row : d.talkgroup_rows)
        order << row.key + QLatin1Char(' ') + row.cell(0);
    // The empty name sorts first, then EMS, then both Police categories in their shown order. The
    // number behind each key was given before sorting: categories 1 and 3 took 0 to 3, so category
    // 4 starts at 4.
    EXPECT_EQ(order,
        (QStringList {"tgr-c2s4d0 4", "tgr-c2s4d1 5", "tgr-c2s5d0 6", "tgr-c2s5d1 7",
            "tgr-c2s1d0 0", "tgr-c2s1d1 1", "tgr-c2s3d0 2", "tgr-c2s3d1 3"}));
}

TEST(TrsDisplay, SuffixesAndCounterCap)
{
    QList<Site> sites;
    QList<TalkgroupCat> cats(2);
    cats[0].tgCid = 1;
    cats[1].tgCid = 2;
    QList<QList<Talkgroup>> tgs(2);
    tgs[0] << talkgroup(1, 1, "A", "0", 5, 200);
    for (int i = 0; i < 1000; ++i)
        tgs[1] << talkgroup(i, 2, "A", "0", 5, 200);
    const TrsDisplay d = show_county_trs(sites, cats, tgs, 1, {}, {}, today);
    // A single talkgroup is counted as "Tgid" and several as "Tgid's". The categories have no
    // name, so the text starts with the blank before the slash.
    EXPECT_EQ(find(d.talkgroup_tree, "c2s1")->text, " /1 Tgid");
    EXPECT_EQ(find(d.talkgroup_tree, "c2s2")->text, " /1000 Tgid's");
    // The records hold 1001 talkgroups with tag 5, but both the tag's counter and the total stop
    // at 999, while the category text above still shows the full 1000.
    EXPECT_EQ(d.tag_counts[5], 999);
    EXPECT_EQ(d.tag_total, 999);
}

TEST(ConvDisplay, NodesRowsColoursAndFilters)
{
    const QStringList tag_names = rr_service_tag_names().service_tag_names;
    const QList<ModeItem> modes {
        {1, "FM"}, {2, "FMN"}, {3, "AM"}, {4, "P25"}, {5, "Telm"}, {6, "DMR"}};
    QList<Category> cats(2);
    cats[0].cName = QStringLiteral("Fire, EMS");
    cats[0].subcats = {Subcategory {11, "Dispatch", 40.5, -89.25, 0},
        Subcategory {12, "Empty", 0, 0, 0}, Subcategory {13, "One", 0, 0, 0}};
    cats[1].cName = QStringLiteral("Police");
    const auto freq = [](double out, const char *mode, int tag, int days_back, qint16 enc = 0) {
        FreqItem f;
        f.out = out;
        f.mode = QLatin1String(mode);
        if (tag >= 0)
            f.tags << TagRef {tag, {}};
        f.lastUpdated = day_text(days_back) + QStringLiteral(" 10:00:00");
        f.enc = enc;
        f.tone = QStringLiteral("CSQ");
        f.alpha = QStringLiteral("FD, 1");
        f.descr = QStringLiteral("Fire\tDispatch \"Main\"");
        return f;
    };
    // The nesting is category, subcategory, frequency. There is an entry for the first category
    // alone; Police has no subcategories, and its node must still appear without reading past the
    // end.
    SubcatFreqs freqs {{{}, {}, {}}};
    // The records cover both sides of the 90-day limit, encryption with and without a mode colour,
    // modes that cannot be looked up, and tags that are missing, without a box or beyond the name
    // table.
    freqs[0][0] << freq(154.28, "1", 3, 0) << freq(460.1, "1", 3, 90) << freq(460.2, "1", 3, 91)
                << freq(460.3, "4", 3, 5, 1) << freq(460.4, "5", 3, 5, 1) << freq(460.5, "x", -1, 5)
                << freq(460.6, "0", 45, 5) << freq(460.7, "9", 250, 5);
    freqs[0][0][7].lastUpdated = QStringLiteral("never");
    freqs[0][2] << freq(453.125, "6", 3, 400);

    const ConvDisplay d = show_conv(ConvSource::County, cats, freqs, modes, tag_names, {}, today);
    EXPECT_EQ(find(d.frequency_tree, "c1")->text, "Fire, EMS");
    EXPECT_EQ(find(d.frequency_tree, "c1s1")->text, "Dispatch / 8 Frequencies");
    EXPECT_EQ(find(d.frequency_tree, "c1s2")->text, "Empty");
    EXPECT_EQ(find(d.frequency_tree, "c1s3")->text, "One / 1 Frequency");
    EXPECT_NE(find(d.frequency_tree, "c2"), nullptr);
    const Node *today_node = find(d.frequency_tree, "cvfr-c1s1d1");
    ASSERT_NE(today_node, nullptr);
    EXPECT_EQ(today_node->parent, "c1s1");
    // The alpha tag is centred in 16 places; "FD; 1" leaves 11 blanks, and the odd one goes to the
    // left. The tab in the description is dropped without a blank in its place, which joins the
    // words to "FireDispatch".
    EXPECT_EQ(today_node->text,
        "  154.28000  FM    CSQ    [      FD; 1     ]   FireDispatch 'Main'"
        "  / Fire Dispatch /Upd: "
            + month_day_year(today));
    EXPECT_EQ(today_node->back_colour, colour_1_day);
    EXPECT_EQ(find(d.frequency_tree, "cvfr-c1s1d2")->back_colour, colour_90_days);
    EXPECT_FALSE(find(d.frequency_tree, "cvfr-c1s1d3")->back_colour.has_value());
    EXPECT_EQ(find(d.frequency_tree, "cvfr-c1s1d4")->back_colour, colour_encrypted_frequency);
    EXPECT_TRUE(find(d.frequency_tree, "cvfr-c1s1d4")->text.endsWith(" / Encrypted"));
    // This frequency is encrypted too, so the colour of mode 5 goes ahead of the encryption
    // colour, which in turn goes ahead of the age.
    EXPECT_EQ(find(d.frequency_tree, "cvfr-c1s1d5")->back_colour, colour_mode_5);
    // A mode that is no number, 0 or above the list shows the first mode; no tags, tags without
    // box or name and an unreadable date break nothing.
    EXPECT_TRUE(find(d.frequency_tree, "cvfr-c1s1d6")->text.contains("  FM  "));
    EXPECT_TRUE(find(d.frequency_tree, "cvfr-c1s1d7")->text.contains("  FM  "));
    const Node *undated = find(d.frequency_tree, "cvfr-c1s1d8");
    EXPECT_TRUE(undated->text.contains(" /Upd: "));
    EXPECT_FALSE(undated->back_colour.has_value());
    EXPECT_EQ(freqs[0][0][0].descr, "FireDispatch 'Main'");

    ASSERT_EQ(d.frequency_rows.size(), 9);
    const Row *row = find(d.frequency_rows, "cvfr-c1s1d1");
    // The row names the subcategory and category in cell 4 with "#/#" between them, and its date
    // cell holds the service text followed by the short form. The agency form checked below
    // differs in both.
    EXPECT_EQ(row->cells,
        (QStringList {"154.28000", "FireDispatch 'Main'", "FD; 1", "CSQ", "Dispatch#/#Fire; EMS",
            "3", "Dispatch", "1", "40.5,-89.25,0", "3/Fire Dispatch", "", "",
            day_text(0) + " 10:00:00 / " + month_day_year(today), "0", ""}));
    EXPECT_EQ(find(d.frequency_rows, "cvfr-c1s1d6")->cell(5), "");
    // A tag beyond the name table keeps its number in front of the slash and has an empty name
    // behind it.
    EXPECT_EQ(find(d.frequency_rows, "cvfr-c1s1d8")->cell(9), "250/");
    // Sorted on "SubCategory:".
    EXPECT_EQ(d.frequency_rows[0].cell(6), "Dispatch");
    EXPECT_EQ(d.frequency_rows[8].cell(6), "One");

    // Recent shown frequencies, oldest first; 91 days back and undated are not listed.
    ASSERT_EQ(d.recent_rows.size(), 6);
    // Six are left from nine: the 91-day, 400-day and undated ones drop out. The oldest, 90 days
    // back, stands first because the list is ordered by the sort date in cell 6.
    EXPECT_EQ(d.recent_rows[0].key, "cvfr-c1s1d2");
    EXPECT_EQ(d.recent_rows[0].cell(6), sort_date(today.addDays(-90)));
    EXPECT_EQ(find(d.recent_rows, "cvfr-c1s1d3"), nullptr);

    ASSERT_EQ(d.dmr_rows.size(), 1);
    EXPECT_EQ(d.dmr_rows[0].cell(11), "0");
    EXPECT_EQ(d.dmr_rows[0].cell(12), "453.12500_");
    // Five of the first subcategory's frequencies and the one in the third have tag 3. A frequency
    // without tags must not be counted under tag 0, which the next line checks.
    EXPECT_EQ(d.tag_counts[3], 6);
    EXPECT_EQ(d.tag_counts[0], 0);

    // The agency form of the columns.
    SubcatFreqs again = freqs;
    const ConvDisplay agency =
        show_conv(ConvSource::Agency, cats, again, modes, tag_names, {}, today);
    const Row *agency_row = find(agency.frequency_rows, "cvfr-c1s1d1");
    EXPECT_EQ(agency_row->cell(4), "Dispatch/Fire; EMS/40.5");
    EXPECT_EQ(agency_row->cell(9), "3/Fire Dispatch");
    EXPECT_EQ(agency_row->cell(11), day_text(0) + " 10:00:00");

    // Service-tag filter with no box ticked: categories and subcategories only, rows and counts
    // all there. Encrypted and telemetry filters hide nodes only.
    FrequencyFilters none;
    none.tag_filter = true;
    const ConvDisplay bare =
        show_conv(ConvSource::County, cats, freqs, modes, tag_names, none, today);
    for (const Node &n : bare.frequency_tree) {
        if (n.key.startsWith("cvfr-")) {
            EXPECT_GE(n.key, "cvfr-c1s1d6") << "only frequencies without a tag box show";
        }
    }
    EXPECT_EQ(bare.frequency_rows.size(), 9);
    EXPECT_EQ(bare.tag_counts[3], 6);
    FrequencyFilters hide;
    hide.no_encrypted = true;
    hide.no_telemetry = true;
    const ConvDisplay hidden =
        show_conv(ConvSource::County, cats, freqs, modes, tag_names, hide, today);
    // A filtered frequency loses its node and its place in the recent list, but keeps its row and
    // its part in the counters.
    EXPECT_EQ(find(hidden.frequency_tree, "cvfr-c1s1d4"), nullptr);
    EXPECT_EQ(find(hidden.frequency_tree, "cvfr-c1s1d5"), nullptr);
    EXPECT_EQ(hidden.frequency_rows.size(), 9);
    EXPECT_EQ(find(hidden.recent_rows, "cvfr-c1s1d4"), nullptr);

    QList<Category> nothing;
    SubcatFreqs no_freqs;
    EXPECT_TRUE(show_conv(ConvSource::County, nothing, no_freqs, {}, tag_names, {}, today)
                    .frequency_tree.isEmpty());
}

TEST(ConvDisplay, FrequencyLineShapes)
{
    FreqItem f;
    f.out = 453.125;
    f.tg = QStringLiteral("1");
    f.colorCode = QStringLiteral("3");
    f.alpha = QStringLiteral("ABCDEFGHIJKLMNOPQ");
    // An alpha tag of 17 characters is longer than the 16 places and is written whole. The missing
    // description leaves just its separating blanks.
    EXPECT_EQ(frequency_line(f, "DMR", "Fire", "Feb/05/2013"),
        "  453.12500  DMR   Talkgroup:1  Colorcode:3  [ABCDEFGHIJKLMNOPQ]     / Fire /Upd: "
        "Feb/05/2013");
    // The colour code may stand alone, but the talkgroup is shown only together with a colour
    // code: with the code cleared, the second check finds neither part.
    f.tg.clear();
    EXPECT_TRUE(frequency_line(f, "DMR", "", "").contains("  Colorcode:3  ["));
    f.colorCode.clear();
    f.tg = QStringLiteral("1");
    EXPECT_TRUE(frequency_line(f, "DMR", "", "").contains("DMR       ["));
}

TEST(ConvDisplay, DmrPairNumbers)
{
    // Builds a row with just the cells that the pairing reads: frequency, subcategory in 4, colour
    // code in 6 and id in 10. Cell 11 receives the number and starts as "0", which means unpaired.
    const auto row = [](const char *freq, const char *id, const char *cc, const char *sub) {
        Row r = make_row(QString(), QLatin1String(freq), 13);
        r.cells[10] = QLatin1String(id);
        r.cells[6] = QLatin1String(cc);
        r.cells[4] = QLatin1String(sub);
        r.cells[11] = QStringLiteral("0");
        return r;
    };
    Rows rows {row("453.12500", "A", "1", "x"), row("453.12500", "A", "1", "y"),
        row("453.12500", "A", "1", "z"), row("453.12500", "A", "2", "z"),
        row("460.00000", "", "1", "North"), row("460.00000", "", "1", "North"),
        row("461.00000", "B", "1", "s"), row("462.00000", "C", "1", "s"),
        row("462.00000", "C", "1", "s")};
    number_dmr_pairs(rows);
    QStringList numbers;
    for (const Row &r : rows)
        numbers << r.cell(11);
    // The first three rows share frequency, id and colour code and form group 1 despite their
    // different subcategories; the fourth has another colour code. Rows without an id pair up
    // within the same subcategory as group 2. The lone row at 461 stays 0 and uses up no number,
    // so the last pair is 3.
    EXPECT_EQ(numbers, (QStringList {"1", "1", "1", "0", "2", "2", "0", "3", "3"}));
}

TEST(ImportSession, ChoiceEntriesKindsAndCentre)
{
    CountryInfo country;
    country.stateList = {StateItem {6, "California", "CA"}, StateItem {1, "Alabama", "AL"}};
    const QList<Entry> states = state_entries(country);
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states[0].text, ">>>  Select State <<<");
    EXPECT_EQ(states[0].data, -1);
    EXPECT_EQ(states[1].text, "AL / Alabama");
    EXPECT_EQ(states[1].data, 1);

    StateRecord state;
    // An entry's data is the county's position in the unsorted record counted from 1, not its id:
    // Statewide is second in the list and has 2, not 202. Sorting the entries must not change that
    // link.
    state.countyList = {CountyItem {201, "Zeta", {}}, CountyItem {202, "Statewide", {}}};
    state.trsList = {TrsItem {1234, "Metro", 8, 2, 0, {}, "2013-02-05"}};
    state.agencyList = {AgencyItem {77, "CHP", 0}};
    const QList<Entry> counties = county_entries(state);
    EXPECT_EQ(counties[1].text, "Statewide");
    EXPECT_EQ(counties[1].data, 2);
    EXPECT_EQ(counties[2].data, 1);

    // The state offers both agencies and trunked systems here, and agencies are the ones chosen in
    // advance. Trunked systems are chosen when they stand alone, and nothing is chosen for an
    // empty state.
    EXPECT_EQ(kinds_after_state(state), (std::array<bool, 5> {true, false, true, false, true}));
    EXPECT_EQ(kind_chosen_after_state(state), Kind::Agencies);
    StateRecord trunks_only;
    trunks_only.trsList = state.trsList;
    EXPECT_EQ(kind_chosen_after_state(trunks_only), Kind::TrunkSystems);
    EXPECT_FALSE(kind_chosen_after_state(StateRecord {}).has_value());

    ImportSession s;
    init_rr_system_types(s.names);
    s.names.rr_system_flavor_names[2] = QStringLiteral("Phase II");
    s.state = state;
    QList<Entry> systems = system_entries(s, Kind::TrunkSystems);
    EXPECT_EQ(systems[0].text, "   >>> Select <<<");
    EXPECT_EQ(systems[1].text, "Metro / Project 25 /Updated: Feb/05/2013");
    EXPECT_EQ(systems[1].list, EntryList::StateTrs);

    CountyRecord county;
    county.trsList = {TrsItem {9, "Local", 250, 2, 0, {}, "2013-02-05"}};
    county.agencyList = {AgencyItem {5, "Sheriff", 0}};
    county.lat = 40.5;
    // Before this call the trunked systems come from the state, afterwards from the county. The
    // list mark on each entry tells which record its data refers to, so the two cannot be mixed
    // up.
    s.choose_county(2, QStringLiteral("Statewide"), county);
    systems = system_entries(s, Kind::TrunkSystems);
    EXPECT_EQ(systems[1].text, "Local /  / Phase II /Updated: Feb/05/2013");
    EXPECT_EQ(systems[1].list, EntryList::CountyTrs);
    // Statewide: the county's agencies and the state's, each with its own list.
    systems = system_entries(s, Kind::Agencies);
    ASSERT_EQ(systems.size(), 3);
    EXPECT_EQ(systems[1].text, "CHP");
    EXPECT_EQ(systems[1].list, EntryList::StateAgencies);
    EXPECT_EQ(systems[2].list, EntryList::CountyAgencies);
    EXPECT_EQ(kinds_after_county(county, state, "Statewide"),
        (std::array<bool, 5> {true, false, true, false, false}));

    // An unset longitude is written as 0, while a range of zero is replaced by 25. A range of its
    // own is kept, as 12.5 shows.
    EXPECT_EQ(county_centre(county), (std::array<QString, 3> {"40.5", "0", "25"}));
    county.range = 12.5;
    EXPECT_EQ(county_centre(county)[2], "12.5");
    EXPECT_EQ(tick_counter_text(3, 40), "3 / 40");
}

TEST(Lookup, NameSearchZipKeysAndGeocodeAnswer)
{
    // The search takes the first text that contains the words and respects case: "South" passes
    // over "police south" at 2 and finds 3. An empty search finds nothing, although it is
    // contained in any text.
    const QStringList texts {"Fire", "Police North", "police south", "Police South"};
    EXPECT_EQ(find_node(texts, "Police"), 1);
    EXPECT_EQ(find_node(texts, "South"), 3);
    EXPECT_EQ(find_node(texts, "south"), 2);
    EXPECT_FALSE(find_node(texts, "EMS").has_value());
    EXPECT_FALSE(find_node(texts, "").has_value());
    EXPECT_FALSE(find_node({}, "x").has_value());

    // The field takes digits, editing keys and the paste shortcut, and Return starts the lookup. V
    // counts as paste only through the control flag; a plain letter such as A is discarded.
    const struct
    {
        int key;
        const char *text;
        bool control;
        ZipKey result;
    } keys[] = {{Qt::Key_5, "5", false, ZipKey::Keep}, {Qt::Key_A, "a", false, ZipKey::Discard},
        {Qt::Key_Left, "", false, ZipKey::Keep}, {Qt::Key_Delete, "", false, ZipKey::Keep},
        {Qt::Key_Backspace, "\b", false, ZipKey::Keep}, {Qt::Key_V, "", true, ZipKey::Keep},
        {Qt::Key_Return, "\r", false, ZipKey::Lookup},
        {Qt::Key_Space, " ", false, ZipKey::Discard}};
    for (const auto &k : keys)
        EXPECT_EQ(zip_key(k.key, k.text, k.control), k.result) << k.key;

    // The entity is decoded, the comma becomes a semicolon, and line breaks, control characters
    // and letters outside ASCII are dropped. Runs of blanks are halved in one pass, four becoming
    // two, and the tags stay for the caller to read.
    EXPECT_EQ(clean_geocode_text("<a>Smith &amp; Co,\r\n  x    y\x01\xe9</a>"),
        "<a>Smith & Co; x  y</a>");
}
