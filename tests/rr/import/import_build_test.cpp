// The builders of imported systems on hand-made import lists: the text rules, the trunk type
// and tone tables, and the records of talkgroups, sites, conventional channels and DMR systems.
#include "core/number_text.h"
#include "import_rows.h"
#include "model/records.h"
#include "rr/client/text_helpers.h"
#include "rr/import/import_build_conv.h"
#include "rr/import/import_build_site.h"
#include "rr/import/import_build_trunk.h"
#include "rr/import/import_dmr.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace rr::import;
using namespace rrimport_test;
using rr::BandPlanEntry;

namespace {

// The location fields handed to the builders as a fallback. Where they appear in an expected line,
// no usable location was found for that site or group.
const QString gps = QStringLiteral("00000000N,000000000W,1,0");

// A fresh tree with its staging state and no system number in use, so the first system built
// becomes SYS-001. The tree has to be declared before the staging, which is constructed from it.
// The vector has 501 places so that numbers 1 to 500 can serve as indexes.
struct Built
{
    model::DataTree tree;
    Staging staging {tree, std::vector<bool>(501)};
    QStringList lines() const { return dump(tree); }
};

} // namespace

TEST(ImportText, FilterSpKeepsPrintableTextForARecordField)
{
    const struct
    {
        QString in, out;
    } cases[] = {
        {"Fire &amp; Rescue, North", "Fire & Rescue; North"},
        {"&amp;quot;A&quot;B\"C", "'A'B'C"},
        {QStringLiteral("Caf\u00e9\tLine\nTwo\rX") + QChar(0) + "Y", "CafLineTwoXY"},
        {"", ""},
    };
    // The two functions must agree: keeps_record_field_text answers true exactly where
    // record_field_text would return its input unchanged. The second sample is escaped twice, and
    // both layers have to be resolved before the quote is replaced.
    for (const auto &c : cases) {
        EXPECT_EQ(record_field_text(c.in), c.out) << c.in.toStdString();
        EXPECT_EQ(keeps_record_field_text(c.in), c.in == c.out) << c.in.toStdString();
    }
    for (const char *kept : {"Fire Dispatch 1", "~!@#$%^*()_+{}|:<>?", ""})
        EXPECT_TRUE(keeps_record_field_text(QString::fromUtf8(kept))) << kept;
    // One character is enough for a false answer: a comma, a quote, an ampersand, a tab or a
    // letter outside ASCII. The ampersand counts because it may start an entity.
    for (const char *changed : {"A,B", "Say \"hi\"", "R&D", "Tab\there", "Caf\u00e9"})
        EXPECT_FALSE(keeps_record_field_text(QString::fromUtf8(changed))) << changed;
}

TEST(ImportText, SystemNameFollowsTheNameOption)
{
    const struct
    {
        SystemNameOption option;
        QString source_name, custom_name, name, source_name_after, custom_name_after;
    } cases[] = {
        {SystemNameOption::Default, "Palm Beach", "x", "", "Palm Beach", "x"},
        {SystemNameOption::AgencyOrCounty, "Palm Beach", "", "PalmBeach", "PalmBeach", ""},
        {SystemNameOption::AgencyOrCounty, "San Luis Obispo County", "", "SanLuisObispoCou",
            "SanLuisObispoCou", ""},
        {SystemNameOption::Custom, "A,B", "My [Net], West", "My Net; West", "A;B", "My Net; West"},
        {SystemNameOption::Custom, "", "Twenty characters ab", "Twenty character", "",
            "Twenty character"},
    };
    // The function also rewrites the option fields, so both are compared after the call. The
    // default option returns an empty name and touches neither. The county name loses its blanks
    // and is cut to 16 characters, giving "SanLuisObispoCou"; a custom name keeps its blanks but
    // is cut at the same length.
    for (const auto &c : cases) {
        ImportOptions o;
        o.name_option = c.option;
        o.source_name = c.source_name;
        o.custom_name = c.custom_name;
        EXPECT_EQ(system_name_by_option(o), c.name) << c.custom_name.toStdString();
        EXPECT_EQ(o.source_name, c.source_name_after);
        EXPECT_EQ(o.custom_name, c.custom_name_after);
    }
}

TEST(ImportText, SyncListviewsCopiesTreeTicksByKey)
{
    ImportLists lists;
    // The lists are told apart by index: 4 holds sites, 2 site frequencies, 1 talkgroups and 5
    // categories. Rows start out ticked, so the sync has to clear ticks as well as set them.
    lists.list_view[4] = {site_row(0, "North"), site_row(1, "South")};
    lists.list_view[2] = {freq_row(0, "North", "851.0125", "1"), freq_row(1, "South", "852", "2")};
    lists.list_view[1] = {tg_row("100", "", "", "Fire"), tg_row("200", "", "", "Fire")};
    lists.list_view[5] = {rr::import::make_row("c2s1", "Fire", 3)};
    // A frequency ticked under an unticked site; a category ticked without its talkgroups.
    sync_lists_with_tree(lists, {"cc1", "cc1s2d852"}, {"c2s1", "tgr-c2s1d200"}, true, false);
    // Ticks are copied key by key and do not spread. The second site stays unticked although its
    // frequency is ticked, and the ticked category leaves talkgroup 100 alone.
    EXPECT_FALSE(lists.list_view[4][0].ticked);
    EXPECT_FALSE(lists.list_view[4][1].ticked);
    EXPECT_FALSE(lists.list_view[2][0].ticked);
    EXPECT_TRUE(lists.list_view[2][1].ticked);
    EXPECT_TRUE(lists.list_view[5][0].ticked);
    EXPECT_FALSE(lists.list_view[1][0].ticked);
    EXPECT_TRUE(lists.list_view[1][1].ticked);

    // Conventional: a DMR channel goes to ListView7 alone when one-frequency systems are made.
    for (const bool one_freq : {false, true}) {
        ImportLists conv;
        // List 3 has the conventional channels and list 7 the DMR rows. The second channel is mode
        // 6 and stands in both lists under one frequency.
        conv.list_view[3] = {
            conv_row("154.28000", "", "", "", "A"), conv_row("453.12500", "", "", "", "A", "6")};
        conv.list_view[7] = {dmr_row("cvfr-c1s1d453.12500", "453.12500", "", "1", "1", "", 0)};
        sync_lists_with_tree(conv, {"cvfr-c1s1d453.12500"}, {}, false, one_freq);
        EXPECT_FALSE(conv.list_view[3][0].ticked);
        // With one-frequency systems the DMR channel is ticked in list 7 and must be off here, or
        // it would be imported twice. Without them it is ticked in both lists.
        EXPECT_EQ(conv.list_view[3][1].ticked, !one_freq);
        EXPECT_TRUE(conv.list_view[7][0].ticked);
    }
}

// The numbers in use are those of the top-level "SYS-" keys, read from their three digits.
TEST(ImportText, UsedSystemNumbersOfTopLevelSystems)
{
    // The keys cover the ways a number can fail to count: too few digits, another prefix, a letter
    // among the digits, zero, and 600, which is above the limit. "SYS-1234" does count, as 123,
    // because three digits are read.
    model::DataTree tree;
    for (const char *key : {"SYS-001", "SYS-007", "SYS-1234", "SYS-01", "SYX-002", "SYS-00a",
             "SYS-000", "SYS-600", "GRP-003-01"})
        tree.add_top(QString::fromLatin1(key), QString());
    tree.add_top(QStringLiteral("SYS-0\u00e94"), QString());
    // A matching key below the top level does not take up a number, so 5 is missing from the
    // result.
    tree.add_child(QStringLiteral("SYS-001"), QStringLiteral("SYS-005"), QString());
    // The result has one place more than the highest number, so a system number is its own index
    // and place 0 goes unused.
    const std::vector<bool> used = used_system_numbers(tree, 500);
    ASSERT_EQ(used.size(), 501u);
    QList<int> numbers;
    for (size_t n = 0; n < used.size(); ++n) {
        if (used[n])
            numbers << int(n);
    }
    EXPECT_EQ(numbers, (QList<int> {1, 7, 123}));
}

TEST(ImportTrunk, TrunkTypeRules)
{
    // The flavor decides between the DMR and NXDN variants, and a known band label turns an LTR
    // system into Motorola. Types the rules do not know also end as Motorola with code 1, so no
    // system is left without a type.
    const struct
    {
        int type_id;
        const char *flavor;
        int flavor_id;
        const char *band;
        const char *type_text;
        const char *code;
        bool tag_filters;
    } cases[] = {
        {rr_type::motorola, "Type II", 2, "", "Motorola", "1", true},
        {rr_type::motorola, "Type II", 2, "UHF", "Motorola", "1", true},
        {rr_type::ltr, "Standard", 5, "", "LTR", "4", false},
        {rr_type::ltr, "Standard", 5, "VHF", "Motorola", "1", false},
        {rr_type::edacs, "Standard", 3, "", "Edacs Narrow/Wide", "2", false},
        {rr_type::edacs, "Narrowband", 10, "", "Edacs Narrow/Wide", "2", false},
        {rr_type::project25, "Phase I", 6, "UHF", "P25 Standard", "5", true},
        {rr_type::dmr, "Tier 3 Standard", 7, "", "Mototrbo", "7", false},
        {rr_type::dmr, "Conventional Networked", 9, "", "DMR One Freq Trunk", "8", false},
        {rr_type::nxdn, "NEXEDGE", 8, "", "NXDN", "9", false},
        {rr_type::nxdn, "Conventional Networked", 9, "", "NXDN One Freq Trunk", "10", false},
        {5, "", 0, "", "Motorola", "1", true}, // TETRA and the other types
        {0, "", 0, "", "Motorola", "1", true}, // no type known
    };
    for (const auto &c : cases) {
        ShownTrunk t;
        t.type_id = c.type_id;
        t.flavor_name = QLatin1String(c.flavor);
        t.flavor_id = c.flavor_id;
        t.band_label = QLatin1String(c.band);
        // The choice is made in two steps: the rules pick a type from what is shown, and
        // system_type_of then gives the text and code written to the record.
        const TrunkTypeChoice choice = trunk_type_rules(t);
        const SystemTypeOfTrunk type = system_type_of(choice.type);
        EXPECT_EQ(type.type_text, c.type_text) << c.type_id << " " << c.flavor;
        EXPECT_EQ(type.code, c.code) << c.type_id << " " << c.flavor;
        EXPECT_EQ(choice.tag_filters, c.tag_filters) << c.type_id << " " << c.flavor;
    }
    // The flavor name is left empty, so the id 11 alone must lead to the narrow type. Flavor 10 in
    // the table above still gives the combined one.
    ShownTrunk narrow;
    narrow.type_id = rr_type::edacs;
    narrow.flavor_id = 11;
    EXPECT_EQ(trunk_type_rules(narrow).type, TrunkType::EdacsNarrow);
}

TEST(ImportTrunk, FleetMapOfTypeIAndHybridOnly)
{
    ShownTrunk t;
    // Each of the eight sizes becomes one hexadecimal digit, with an empty size as 0: 12 is
    // written as C and 14 as E, which gives "44C00E20".
    t.fleet_map = {"4", "4", "12", "", "0", "14", "2", ""};
    t.flavor_name = QStringLiteral("Type I");
    EXPECT_EQ(fleet_map_field(t), "44C00E20");
    t.flavor_name = QStringLiteral("Type III Hybrid");
    EXPECT_EQ(fleet_map_field(t), "44C00E20");
    // The same sizes are ignored for Type II, and the field is filled with zeros.
    t.flavor_name = QStringLiteral("Type II");
    EXPECT_EQ(fleet_map_field(t), "00000000");
}

TEST(ImportTrunk, TalkgroupRecordsAndGroups)
{
    test::ScriptedDialogs dialogs;
    // Each entry sets the options it needs on a fresh selection and gives the one record line
    // expected. Mode letters count in either case. Ids of four or five digits are padded to six
    // for LTR, while three digits stay as they are.
    const struct
    {
        const char *name;
        int type_id;
        std::function<void(ImportOptions &)> options;
        Row row;
        const char *line;
    } cases[] = {
        {"alpha tag", rr_type::motorola, [](ImportOptions &o) { o.short_alpha = true; },
            tg_row("100", "Fire Dispatch", "FD Disp", "Fire", "A"),
            "TID,100,FD Disp,,,,,,,Analog,,,,Any"},
        {"alpha tag made fit", rr_type::motorola, [](ImportOptions &o) { o.short_alpha = true; },
            tg_row("100", "Fire Dispatch", QStringLiteral("FD,\tDisp\"1\u00e9"), "Fire", "A"),
            "TID,100,FD;Disp'1,,,,,,,Analog,,,,Any"},
        {"description wins", rr_type::motorola, [](ImportOptions &) {},
            tg_row("100", "Fire Dispatch", "FD Disp", "Fire", "t"),
            "TID,100,Fire Dispatch,,,,,,,Digital,,,,Any"},
        {"empty alpha", rr_type::motorola, [](ImportOptions &o) { o.short_alpha = true; },
            tg_row("100", "Fire &amp; EMS, &quot;1\"", "", "Fire", "M"),
            "TID,100,Fire & EMS; 1',,,,,,,All,,,,Any"},
        {"blanks of a long description", rr_type::motorola,
            [](ImportOptions &o) {
                // Blanks are removed only from descriptions longer than 16 characters, and before
                // the cut: 25 characters shrink to 22 and are then cut to "FIREDISPATCHNORT". The
                // next entry has exactly 16 and keeps its blanks.
                o.remove_spaces = true;
                o.upper_case = true;
            },
            tg_row("100", "Fire Dispatch North East", "", "Fire", "a"),
            "TID,100,FIREDISPATCHNORT,,,,,,,Analog,,,,Any"},
        {"short description keeps its blanks", rr_type::motorola,
            [](ImportOptions &o) { o.remove_spaces = true; },
            tg_row("100", "Fire Dispatch 16", "", "Fire", "a"),
            "TID,100,Fire Dispatch 16,,,,,,,Analog,,,,Any"},
        {"subfleet for id 0", rr_type::motorola, [](ImportOptions &) {},
            tg_row("0", "X", "", "Fire", "D", "02-101"), "TID,02-101,X,,,,,,,Digital,,,,Any"},
        {"LTR four", rr_type::ltr, [](ImportOptions &) {}, tg_row("1023", "X", "", "Fire"),
            "TID,001023,X,,,,,,,Digital,,,,Any"},
        {"LTR five", rr_type::ltr, [](ImportOptions &) {}, tg_row("10023", "X", "", "Fire"),
            "TID,010023,X,,,,,,,Digital,,,,Any"},
        {"LTR three", rr_type::ltr, [](ImportOptions &) {}, tg_row("123", "X", "", "Fire"),
            "TID,123,X,,,,,,,Digital,,,,Any"},
        {"EDACS", rr_type::edacs, [](ImportOptions &) {}, tg_row("1234", "X", "", "Fire"),
            "TID,1234,X,,,,,,,Digital"},
        {"EDACS AFS", rr_type::edacs, [](ImportOptions &o) { o.edacs_afs = true; },
            tg_row("1234", "X", "", "Fire"), "TID,09-102,X,,,,,,,Digital"},
    };
    for (const auto &c : cases) {
        ImportSelection s;
        s.trunk.type_id = c.type_id;
        c.options(s.options);
        s.lists.list_view[1] = {c.row};
        // A new tree for each entry, so that the system and talkgroup numbers start at 1 and the
        // expected key stays the same.
        Built b;
        TrunkBuildEffects effects;
        ASSERT_EQ(create_data396(s, "Name", gps, b.staging, effects), 1);
        EXPECT_EQ(b.lines().value(4), QStringLiteral("    TID-001-00-0001 ") + c.line) << c.name;
    }

    // Groups by category in the order met; names that differ in case are two groups.
    ImportSelection s;
    s.trunk.type_id = rr_type::motorola;
    s.lists.list_view[1] = {tg_row("1", "A", "", "Fire"), tg_row("2", "B", "", "Police"),
        ticked(tg_row("3", "C", "", "Police"), false), tg_row("4", "D", "", "Fire"),
        tg_row("5", "E", "", "fire")};
    Built b;
    TrunkBuildEffects effects;
    create_data396(s, "Metro", gps, b.staging, effects);
    // Group numbers start at 00 and follow the first ticked row of each category. Fire's second
    // talkgroup joins group 00 although Police came between them. The unticked row uses up no
    // number, and "fire" opens a group of its own.
    EXPECT_EQ(b.lines(),
        (QStringList {"SYS-001 SIN,Motorola,Metro,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400",
            "  TRN-001 TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,3,4,5,"
            "6,7,8,9,10,False,Off,On,,0",
            "  QGL-001 QGL,type,1111111111", "  GRP-001-00 GIN,type,Fire,.,0," + gps,
            "    TID-001-00-0001 TID,1,A,,,,,,,Digital,,,,Any",
            "    TID-001-00-0002 TID,4,D,,,,,,,Digital,,,,Any",
            "  GRP-001-01 GIN,type,Police,.,0," + gps,
            "    TID-001-01-0001 TID,2,B,,,,,,,Digital,,,,Any",
            "  GRP-001-02 GIN,type,fire,.,0," + gps,
            "    TID-001-02-0001 TID,5,E,,,,,,,Digital,,,,Any"}));
    EXPECT_EQ(b.staging.systems.value(0).type_code, "1");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(ImportTrunk, LimitsOfTalkgroupsAndGroups)
{
    // Runs the limit from both sides: 500 talkgroups fit without a word, and the 501st is left out
    // with one message.
    for (const int n : {500, 501}) {
        test::ScriptedDialogs dialogs;
        ImportSelection s;
        for (int i = 0; i < n; ++i)
            s.lists.list_view[1] << tg_row(QString::number(i + 1), "T", "", "Fire");
        Built b;
        TrunkBuildEffects effects;
        create_data396(s, "", gps, b.staging, effects);
        // Four nodes besides the talkgroups: the system, its trunk line, the quick keys and the
        // single group.
        EXPECT_EQ(b.tree.count(), 4 + 500);
        EXPECT_EQ(dialogs.messages(), n == 500 ? QStringList() : QStringList {"TG Limit reached"});
    }
    // A 21st category joins group 19, which keeps the 20th's name.
    ImportSelection s;
    // The categories run from Cat0 to Cat21. Groups 00 to 18 take one each, and Cat19, Cat20 and
    // Cat21 share the last group, which therefore has three talkgroups.
    for (int i = 0; i < 22; ++i)
        s.lists.list_view[1] << tg_row(QString::number(i + 1), "T", "", "Cat" + QString::number(i));
    Built b;
    TrunkBuildEffects effects;
    create_data396(s, "", gps, b.staging, effects);
    EXPECT_EQ(b.tree.node("GRP-001-19")->text(), "GIN,type,Cat19,.,0," + gps);
    EXPECT_EQ(b.tree.node("GRP-001-19")->child_count(), 3);
    EXPECT_FALSE(b.tree.contains("GRP-001-20"));
}

TEST(ImportSite, BandPlanLines)
{
    // The last range runs up to channel 759: 851.0125 + 759 x 0.00625 = 855.75625.
    EXPECT_EQ(band_plan_line({{"851.0125", "6.25", "0"}}), "MCP,type,851.0125,855.75625,6.25,0");
    // A range ends one channel before the offset of the next entry: 379 x 25 kHz above 851.0125 is
    // 860.4875. The second entry starts at 380 and has 379 steps left up to 759, which gives
    // 853.375.
    EXPECT_EQ(band_plan_line({{"851.0125", "25", "0"}, {"851.00625", "6.25", "380"}}),
        "MCP,type,851.0125,860.4875,25.0,0,851.00625,853.375,6.25,380");
    // An entry without numbers is left out, never written as its texts; the entry before it runs
    // on to the next one kept.
    EXPECT_EQ(band_plan_line({{"", "", ""}}), "");
    EXPECT_EQ(band_plan_line({{"abc", "x", "0"}}), "");
    // With the second entry dropped, the first runs to channel 759 again, 851.0125 + 759 x 0.025 =
    // 869.9875, and does not stop before the offset 380 of an entry that is not written.
    EXPECT_EQ(band_plan_line({{"851.0125", "25", "0"}, {"abc", "x", "380"}}),
        "MCP,type,851.0125,869.9875,25.0,0");
    // Exponent forms and negative bases do not count as numbers here, in the base, the spacing or
    // the offset.
    EXPECT_EQ(
        band_plan_line({{"851.0125", "1e3", "0"}, {"-851", "25", "0"}, {"851", "25", "1e3"}}), "");
}

TEST(ImportSite, SiteLineTailAndBandPlanByFlags)
{
    const QList<BandPlanEntry> own {{"851.0125", "6.25", "0"}};
    // The standard plan as the service lists it. It must give the same line as having no plan at
    // all, not one computed from these entries.
    const QList<BandPlanEntry> standard {{"851.025", "25", "0"}, {"851.0125", "12.5", "440"}};
    const QString standard_tail = ",rsv,800/900 Standard,Wide(standard),400,";
    const QString computed = "MCP,type,851.0125,855.75625,6.25,0";
    const QString default_plan =
        "MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,,,,,,,,,";
    // The line tail and the band plan are decided separately, so both are listed. An unusable site
    // plan still reads Custom in the tail while the default plan is written, and a P25 site's own
    // plan is written although the tail says Standard.
    const struct
    {
        const char *name;
        int type_id, flavor_id;
        QList<BandPlanEntry> system_plan, site_plan;
        bool rebanded, splinter;
        QString tail, plan;
    } cases[] = {
        // A site without a plan of its own has the standard one, as a read of its file gives it.
        {"plain", rr_type::motorola, 2, {}, {}, false, false, standard_tail, default_plan},
        {"flavor 10", rr_type::edacs, 10, {}, {}, true, true, ",rsv,800/900 Standard,Narrow,400,",
            default_plan},
        {"splinter", rr_type::motorola, 2, {}, {}, false, true,
            ",rsv,800 Splinter,Wide(standard),400,", default_plan},
        {"rebanded and splinter", rr_type::motorola, 2, {}, own, true, true,
            ",rsv,Custom,Wide(standard),400,", default_plan},
        {"P25 own plan", rr_type::project25, 6, {}, own, false, false, standard_tail, computed},
        {"system plan", rr_type::motorola, 2, own, {}, false, false,
            ",rsv,Custom,Wide(standard),400,", computed},
        {"standard system plan", rr_type::motorola, 2, standard, {}, false, false,
            ",rsv,Custom,Wide(standard),400,", default_plan},
        {"own plan without numbers", rr_type::motorola, 2, {}, {{"abc", "x", "0"}, {"", "", ""}},
            false, false, ",rsv,Custom,Wide(standard),400,", default_plan},
    };
    for (const auto &c : cases) {
        ImportSelection s;
        s.trunk.type_id = c.type_id;
        s.trunk.type_name = c.type_id == rr_type::project25 ? "Project 25" : "Motorola";
        s.trunk.flavor_id = c.flavor_id;
        s.trunk.band_plan = c.system_plan;
        // Site band plans are matched to sites by position, so the one site in the list needs the
        // one entry here, even if it is empty.
        s.trunk.site_band_plans = {c.site_plan};
        s.lists.list_view[4] = {site_row(0, "North")};
        Built b;
        // The site is added below its system, so the parent node must exist before the call.
        // System 5 also shows that the number passed in goes into the keys.
        b.tree.add_top("SYS-005", "SIN");
        create_site396(s, 1, "North", c.rebanded, c.splinter, 5, gps, b.staging);
        EXPECT_EQ(b.tree.node("SIT-005-001")->text(),
            "SIF,type,North,None,0,0,AUTO,0,1,rsv,rsv,None," + gps + c.tail)
            << c.name;
        // A missing plan node is compared as an empty text, so the entry fails by name and not by
        // a null pointer.
        const model::DataNode *plan = b.tree.node("MCP-005-001");
        EXPECT_EQ(plan ? plan->text() : QString(), c.plan) << c.name;
    }
}

TEST(ImportSite, LocationNameAndFrequencyRows)
{
    ImportSelection s;
    s.trunk.type_id = rr_type::motorola;
    s.options.import_gps = true;
    s.options.quick_key = "7";
    // The first site is usable except for its zero range, which becomes 25. The others have a zero
    // latitude, a text instead of a number, a latitude beyond 90 and a range too large for a
    // number.
    s.lists.list_view[4] = {site_row(0, "A very long [site] name", "45.5", "-122.25", "0"),
        site_row(1, "Same", "0", "-122.25", "10"), site_row(2, "Junk", "abc", "", "1e400"),
        site_row(3, "Pole", "95.5", "10", "10"), site_row(4, "Far", "45.5", "10", "1e400")};
    // The row at frequency 0 gets no record. RAN=99 is written as Srch, and a missing RAN leaves
    // "RAN=" with nothing behind it.
    s.lists.list_view[2] = {freq_row(0, "x", "851.00625", "1", "", "3", "", "RAN=99"),
        freq_row(0, "x", "0", "2"), freq_row(1, "y", "45.5", "3")};
    Built b;
    b.tree.add_top("SYS-001", "SIN");
    // The brackets are removed from the name before it is cut to 16 characters, which leaves "A
    // very long site".
    create_site396(s, 1, "A very long [site] name", false, false, 1, gps, b.staging);
    create_site396(s, 2, "Same", false, false, 1, gps, b.staging);
    // A service value that is no number, or out of range, is never written as its text.
    for (int position : {3, 4, 5})
        create_site396(s, position, "X", false, false, 1, gps, b.staging);
    const QString tail = ",rsv,800/900 Standard,Wide(standard),400,";
    EXPECT_EQ(
        b.tree.node("SIT-001-003")->text(), "SIF,type,X,7,0,0,AUTO,0,1,rsv,rsv,None," + gps + tail);
    EXPECT_EQ(
        b.tree.node("SIT-001-004")->text(), "SIF,type,X,7,0,0,AUTO,0,1,rsv,rsv,None," + gps + tail);
    // The position is good, so it is written, and just the unusable range falls back to 25. Half a
    // degree becomes 30 minutes: 45.5 is written as 45300000N.
    EXPECT_EQ(b.tree.node("SIT-001-005")->text(),
        "SIF,type,X,7,0,0,AUTO,0,1,rsv,rsv,None,45300000N,010000000E,25,1" + tail);
    // The sites already checked are taken out again, so that the full listing below holds the
    // first two alone.
    for (const char *key :
        {"SIT-001-003", "SIT-001-004", "SIT-001-005", "MCP-001-003", "MCP-001-004", "MCP-001-005"})
        b.tree.remove(b.tree.node(QLatin1String(key)));
    // The frequency is cut to four decimals and not rounded: 851.00625 becomes 0851.0062. The
    // channel number of the second site is 3 as given in its row, while its record number starts
    // again at 001.
    EXPECT_EQ(b.lines(),
        (QStringList {"SYS-001 SIN",
            "  SIT-001-001 SIF,type,A very long site,7,0,0,AUTO,0,1,rsv,rsv,None,45300000N,"
            "122150000W,25,1,rsv,800/900 Standard,Wide(standard),400,",
            "    TFQ-001-001-001 TFQ,type2,0851.0062,1,,,,,3,Srch",
            "  MCP-001-001 " + model::default_band_plan_line(),
            "  SIT-001-002 SIF,type,Same,7,0,0,AUTO,0,1,rsv,rsv,None," + gps
                + ",rsv,800/900 Standard,Wide(standard),400,",
            "    TFQ-001-002-001 TFQ,type2,0045.5000,3,,,,,,RAN=",
            "  MCP-001-002 " + model::default_band_plan_line()}));
}

TEST(ImportSite, ControlChannelModeAndRowLimits)
{
    // Builds the first of two sites and returns just its frequency lines. The system and site
    // lines are taken off the front, and the band plan is checked and taken off the end. Rows of
    // site B are there to show their influence on site A.
    const auto build = [](int type_id, const QString &flavor,
                           std::function<void(ImportOptions &)> set, const Rows &freqs) {
        ImportSelection s;
        s.trunk.type_id = type_id;
        s.trunk.flavor_name = flavor;
        set(s.options);
        s.lists.list_view[4] = {site_row(0, "A"), site_row(1, "B")};
        s.lists.list_view[2] = freqs;
        auto b = std::make_unique<Built>();
        b->tree.add_top("SYS-001", "SIN");
        create_site396(s, 1, "A", false, false, 1, gps, b->staging);
        QStringList lines = b->lines();
        lines.removeFirst();
        lines.removeFirst();
        // The site's band plan stands behind its frequencies.
        EXPECT_EQ(lines.takeLast(), "  MCP-001-001 " + model::default_band_plan_line());
        return lines;
    };
    const auto primary = [](ImportOptions &o) { o.primary_cc = true; };
    // A control channel ticked at another site switches the mode on for this one.
    const Rows mixed {freq_row(0, "A", "851.0125", "1", "d"),
        freq_row(0, "A", "852.0125", "2", "a"), freq_row(0, "A", "853.0125", "3", "", "1"),
        freq_row(1, "B", "854.0125", "4", "d")};
    // With the primary option, just the channel marked "d" is written, as type3 with the frequency
    // and no further fields.
    EXPECT_EQ(build(rr_type::motorola, "Type II", primary, mixed),
        QStringList {"    TFQ-001-001-001 TFQ,type3,0851.0125"});
    // With all control channels chosen, the three rows of the site are kept as type4, including
    // the one without a use mark. The row of site B does not appear.
    EXPECT_EQ(build(
                  rr_type::motorola, "Type II", [](ImportOptions &o) { o.all_cc = true; }, mixed),
        (QStringList {"    TFQ-001-001-001 TFQ,type4,0851.0125,1,,,,,",
            "    TFQ-001-001-002 TFQ,type4,0852.0125,2,,,,,",
            "    TFQ-001-001-003 TFQ,type4,0853.0125,3,,,,,1"}));
    const Rows alternates {freq_row(0, "A", "852.0125", "2", "a")};
    // The alternate channel is enough to switch the mode on, but with no primary channel at the
    // site there is nothing to write.
    EXPECT_TRUE(build(rr_type::motorola, "Type II", primary, alternates).isEmpty());
    // Types without the mode keep every frequency, with the channel id as LCN where it counts.
    const Rows dmr {freq_row(0, "A", "453.5", "1", "d", "2", "7", "RAN=1")};
    // The channel id 7 takes the place of the channel number 1, and the line stays type1 although
    // the primary option is set.
    EXPECT_EQ(build(rr_type::dmr, "Tier 3 Standard", primary, dmr),
        QStringList {"    TFQ-001-001-001 TFQ,type1,0453.5000,7,,,,,2,RAN=1"});
    // For this flavor the service's RAN value is written as an Area. Its channel number is left
    // out, as the row has no channel id.
    EXPECT_EQ(build(rr_type::nxdn, "Icom IDAS Type C", primary,
                  {freq_row(0, "A", "453.5", "1", "", "", "", "RAN=4")}),
        QStringList {"    TFQ-001-001-001 TFQ,type1,0453.5000,,,,,,,Area=4"});

    Rows many;
    // The frequencies are 12.5 kHz apart and all marked as primary, so neither zero values nor the
    // control channel filter can explain a shorter result. What remains is the row limit, 99 for
    // EDACS and 100 for Motorola.
    for (int i = 0; i < 150; ++i)
        many << freq_row(0, "A", QString::number(851 + i * 0.0125, 'f', 4), "1", "d");
    EXPECT_EQ(build(rr_type::edacs, "", primary, many).size(), 99);
    EXPECT_EQ(build(rr_type::motorola, "", primary, many).size(), 100);
    EXPECT_EQ(build(
                  rr_type::motorola, "", [](ImportOptions &o) { o.all_cc = true; }, many)
                  .size(),
        100);
}

TEST(ImportSite, FrequencyTextsAndTheSiteOfEachRow)
{
    // The text is read as a leading number, so blanks in front and a unit behind do no harm. More
    // than four decimals are cut, except that 851.99999999999999 has already become 852 as a
    // number. Five whole digits leave room for three decimals, and a zero or unreadable value
    // gives no row.
    const struct
    {
        QString freq, text; // "": no row
    } cases[] = {
        {"851.0125", "0851.0125"},
        {"  851.01259 ", "0851.0125"},
        {"45", "0045.0000"},
        {".5", "0000.5000"},
        {"0851.", "0851.0000"},
        {"1234.5678901234", "1234.5678"},
        {"12345.5", "12345.500"},
        {"851.0125 MHz", "0851.0125"},
        {"851.99999999999999", "0852.0000"},
        {"\r851.0", ""},
        {"0.0", ""},
    };
    ImportSelection s;
    s.trunk.type_id = rr_type::motorola;
    s.lists.list_view[4] = {site_row(0, "A"), site_row(1, "B")};
    QStringList expected {"SYS-001 SIN",
        "  SIT-001-001 SIF,type,A,None,0,0,AUTO,0,1,rsv,rsv,None," + gps
            + ",rsv,800/900 Standard,Wide(standard),400,"};
    int row = 0;
    for (const auto &c : cases) {
        s.lists.list_view[2] << freq_row(0, "A", c.freq, QString::number(row));
        // The two lines already in the expected list make its size minus 1 the next record number.
        // A row that gives no record leaves no gap in the numbering, while the row counter in the
        // channel number still moves on and shows which entry a line came from.
        if (!c.text.isEmpty())
            expected << QStringLiteral("    TFQ-001-001-%1 TFQ,type2,%2,%3,,,,,,RAN=")
                            .arg(expected.size() - 1, 3, 10, QLatin1Char('0'))
                            .arg(c.text)
                            .arg(row);
        ++row;
    }
    // A row goes to the site whose position its column 6 holds as the number's own text.
    s.lists.list_view[2] << ticked(freq_row(0, "A", "852.5", "unticked"), false)
                         << freq_row(1, "B", "853.5", "second")
                         << freq_row(1, "B", "854.5", "none");
    // The text "01" has the value 1 but is not the text "1", so the row is attached to neither
    // site.
    s.lists.list_view[2].last().cells[6] = "01";
    expected << "  MCP-001-001 " + model::default_band_plan_line()
             << "  SIT-001-002 SIF,type,B,None,0,0,AUTO,0,1,rsv,rsv,None," + gps
            + ",rsv,800/900 Standard,Wide(standard),400,"
             << "    TFQ-001-002-001 TFQ,type2,0853.5000,second,,,,,,RAN="
             << "  MCP-001-002 " + model::default_band_plan_line();

    // Plain decimals of every length give what their number gives.
    QStringList generated;
    // Makes 400 decimals with 0 to 5 digits before the point and 0 to 12 behind it, including a
    // bare point. The multipliers just spread the digits, and the same values come up on every
    // run.
    for (int i = 0; i < 400; ++i) {
        const QString whole = QString::number(i * 7919 % 100000).left(i % 6);
        const QString fraction = QString::number(i * 104729 % 1000000007).left(i % 13);
        generated << whole + QLatin1Char('.') + fraction;
    }
    for (const QString &freq : generated) {
        // The expected text is worked out the long way, through the number and its zero padding.
        // Whatever way create_site396 takes for plain decimals has to give the same characters.
        QString number = rr::rr_number_text(core::leading_number(freq));
        const QString text = core::zero_pad_number(number, 8, 5);
        ImportSelection one = s;
        one.lists.list_view[2] = {freq_row(0, "A", freq, "1")};
        Built b;
        b.tree.add_top("SYS-001", "SIN");
        create_site396(one, 1, "A", false, false, 1, gps, b.staging);
        const model::DataNode *row = b.tree.node("TFQ-001-001-001");
        // A frequency that comes to zero has no record, so its absence is compared as "0000.0000",
        // the text that the padding gives for zero.
        EXPECT_EQ(
            row ? row->text().section(QLatin1Char(','), 2, 2) : QStringLiteral("0000.0000"), text)
            << freq.toStdString();
    }

    const SiteFrequencies shared = site_frequencies(s);
    // The frequencies can be gathered once and shared between sites, or left to the call with a
    // null pointer. Both ways must build the same tree.
    for (const SiteFrequencies *given : {&shared, static_cast<const SiteFrequencies *>(nullptr)}) {
        Built b;
        b.tree.add_top("SYS-001", "SIN");
        create_site396(s, 1, "A", false, false, 1, gps, b.staging, given);
        create_site396(s, 2, "B", false, false, 1, gps, b.staging, given);
        EXPECT_EQ(b.lines(), expected) << (given ? "shared" : "alone");
    }
}

TEST(ImportConv, ToneKindsAndAudioTypes)
{
    // The word behind the tone decides the kind. A NAC leaves the tone field empty and goes to
    // field 14 with its hexadecimal digits kept, and a DMR colour code wins over a tone, as "131.8
    // PL" with colour 3 gives "CC 3". A RAN of 0 is written without its number.
    const struct
    {
        const char *tone, *mode, *colour;
        const char *field4, *field13, *field14;
    } cases[] = {
        {"131.8 PL", "1", "", "131.8", "Analog", ""},
        {"67 PL", "1", "", "", "Analog", ""},
        {"023 DPL", "1", "", "023", "Analog", ""},
        {"CSQ", "1", "", "Search", "Analog", ""},
        {"293 NAC", "2", "", "", "Digital", "293"},
        {"F7E NAC", "2", "", "", "Digital", "F7E"},
        {"0 NAC", "2", "", "", "Digital", "0"},
        {"", "6", "1", "CC 1", "Digital", ""},
        {"", "6", "", "Search", "Digital", ""},
        {"131.8 PL", "6", "3", "CC 3", "Digital", ""},
        {"1 RAN", "1", "", "RAN 1", "Digital", ""},
        {"0 RAN", "7", "", "RAN ", "Digital", ""},
        {"", "7", "", "RAN ", "Digital", ""},
        {"", "1", "", "", "All", ""},
        {"100.0", "1", "", "100.0", "All", ""},
        {"99.9", "1", "", "", "All", ""},
    };
    for (const auto &c : cases) {
        const QStringList f =
            channel_line("154.28000", "TAG", c.tone, c.mode, c.colour).split(QLatin1Char(','));
        // Stops the test here if the line has another number of fields, since the checks below
        // index up to 17.
        ASSERT_EQ(f.size(), 18) << c.tone;
        EXPECT_EQ(f[4], c.field4) << c.tone << "/" << c.mode;
        EXPECT_EQ(f[13], c.field13) << c.tone << "/" << c.mode;
        EXPECT_EQ(f[14], c.field14) << c.tone << "/" << c.mode;
        EXPECT_EQ(f[7], "Auto");
        EXPECT_EQ(f[16], "0");
        EXPECT_EQ(f[17], "On");
    }
}

TEST(ImportConv, GroupsChannelsAndNames)
{
    // The two Fire rows are kept apart by Police and by an unticked row, and one Fire row has a
    // location of its own. One row has an alpha tag, the others do not.
    const Rows rows {
        conv_row("154.10000", "Fire Dispatch", "FD", "", "Fire", "1", "45.5,-122.25,10"),
        conv_row("155.10000", "Police Main", "", "", "Police"),
        ticked(conv_row("156.10000", "Skipped", "", "", "Other"), false),
        conv_row("157.10000", "Fire Tac Channel Two", "", "", "Fire")};
    const QString fire_location = "45300000N,122150000W,10,1";

    ImportSelection s;
    s.lists.list_view[3] = rows;
    s.options.conv_groups = true;
    s.options.quick_key = "12";
    s.options.remove_spaces = true;
    s.options.upper_case = true;
    // The county's location is the second choice. Fire has its own and keeps it; Police has none
    // and gets 39.5 and -121.5 as 39300000N and 121300000W.
    s.county_location = {"39.5", "-121.5", "25"};
    Built b;
    EXPECT_EQ(build_conventional_system(s, gps, b.staging), 1);
    const QString channel_tail = ",,,,,Auto,,,,,,All,,,0,On";
    // Without a name option the system is called "New System: 1" after its number. "FIRE DISPATCH"
    // fits into 16 characters and keeps its blank, while the longer name loses its blanks first
    // and is then cut to "FIRETACCHANNELTW".
    EXPECT_EQ(b.lines(),
        (QStringList {"SYS-001 SIN,Conventional,New System: 1,12,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,"
                      "NONE,0,0,400",
            "  TRN-001 TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,3,4,5,"
            "6,7,8,9,10,False,Off,On,,0",
            "  QGL-001 QGL,type,1111111111", "  GRP-001-00 GIN,type,Fire,1,0," + fire_location,
            "    FRQ-001-00-0001 FRQ,154.10000,FIRE DISPATCH" + channel_tail,
            "    FRQ-001-00-0002 FRQ,157.10000,FIRETACCHANNELTW" + channel_tail,
            "  GRP-001-01 GIN,type,Police,1,0,39300000N,121300000W,25,1",
            "    FRQ-001-01-0001 FRQ,155.10000,POLICE MAIN" + channel_tail}));
    EXPECT_EQ(b.staging.systems.value(0).type_code, "");

    // One group, named after the name box, numbered by ticked position; no county location.
    ImportSelection single;
    single.lists.list_view[3] = rows;
    single.options.name_option = SystemNameOption::AgencyOrCounty;
    single.options.source_name = "Butte County";
    // The alpha tag is used where there is one, so the first channel is named FD. The other rows
    // have none and fall back to the description.
    single.options.short_alpha = true;
    Built one;
    build_conventional_system(single, gps, one.staging);
    EXPECT_EQ(single.options.source_name, "ButteCounty");
    EXPECT_EQ(one.lines().mid(0, 1).value(0).section(',', 2, 2), "ButteCounty");
    // The single group takes its location from the first channel. Numbers count ticked rows, so
    // the row at 157.1 is the third although it stands fourth in the list.
    EXPECT_EQ(one.lines().mid(3),
        (QStringList {"  GRP-001-00 GIN,type,ButteCounty,1,0," + fire_location,
            "    FRQ-001-00-0001 FRQ,154.10000,FD" + channel_tail,
            "    FRQ-001-00-0002 FRQ,155.10000,Police Main" + channel_tail,
            "    FRQ-001-00-0003 FRQ,157.10000,Fire Tac Channel" + channel_tail}));

    // A subcategory without a location and no county: the default fields.
    EXPECT_EQ(conv_group_location("0,0,0", {}, gps), gps);
    // A location made of blank fields counts as none, just like one of zeros, and the county's is
    // used.
    EXPECT_EQ(
        conv_group_location(",,", {"39.5", "-121.5", "25"}, gps), "39300000N,121300000W,25,1");
}

TEST(ImportConv, TwentyGroupsAtMost)
{
    ImportSelection s;
    s.options.conv_groups = true;
    for (int i = 0; i < 22; ++i)
        s.lists.list_view[3] << conv_row(
            QString::number(150 + i), "D", "", "", "Sub" + QString::number(i));
    Built b;
    build_conventional_system(s, gps, b.staging);
    EXPECT_EQ(b.tree.node("GRP-001-19")->text(), "GIN,type,Sub19,1,0," + gps);
    // Sub19, Sub20 and Sub21 share the last group, whose name stays that of the first of them.
    EXPECT_EQ(b.tree.node("GRP-001-19")->child_count(), 3);
    EXPECT_TRUE(b.tree.contains("FRQ-001-19-0003"));
}

// A group's rows are numbered 1 to 9999 in their keys: the import numbers no row past that, which
// would read back as another row, and says how many it left out.
TEST(ImportConv, NoRowPastTheLastNumber)
{
    test::ScriptedDialogs dialogs;
    ImportSelection s;
    // Two rows more than a group can number, so that the message has to give a count and not just
    // say that the limit was reached.
    for (int i = 0; i < 10001; ++i)
        s.lists.list_view[3] << conv_row("154.10000", "D", "", "", "");
    Built b;
    build_conventional_system(s, gps, b.staging);
    const model::DataNode *group = b.tree.node("GRP-001-00");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->child_count(), 9999);
    // The last row kept has the highest number with four digits, so the rows left out are those at
    // the end of the list.
    EXPECT_EQ(group->children().back()->key(), "FRQ-001-00-9999");
    EXPECT_EQ(dialogs.messages(),
        QStringList {"A group holds rows 1 to 9999: 2 frequencies past row 9999 were not "
                     "imported."});
}

TEST(ImportDmr, OneSystemPerChannelOrGroup)
{
    ImportSelection s;
    // The last number of a row is its group: 0 stands alone, and the three rows of group 2 belong
    // to one system. Just the middle one of them is ticked. The final row has no frequency and
    // must give no system.
    s.lists.list_view[7] = {dmr_row("k1", "453.12500", "Alpha Channel Twenty", "1", "1", "*", 0),
        dmr_row("k2", "453.50000", "Beta", "3", "2", "", 0),
        ticked(dmr_row("k3", "460.00000", "G1", "1", "1", "10", 2), false),
        dmr_row("k4", "460.00000", "G2", "1", "2", "20", 2),
        ticked(dmr_row("k5", "460.00000", "G3", "1", "x", "30", 2), false),
        dmr_row("k6", "", "Empty", "1", "1", "5", 0)};
    Built b;
    QString name;
    ASSERT_TRUE(add_dmr_one_freq(s, gps, b.staging, name));
    // The name handed back is that of the last system made, not of the last row in the list.
    EXPECT_EQ(name, "G2");
    // Two single channels and one group make three systems; the group counts once however many
    // rows it has.
    ASSERT_EQ(b.staging.systems.size(), 3);
    EXPECT_EQ(b.staging.systems[2].type_code, "8");
    const QStringList lines = b.lines();
    // The first system in full. A talkgroup of "*" is written as "i0", an empty one in the second
    // system likewise, and the slot is the last field of the talkgroup line.
    EXPECT_EQ(lines.mid(0, 10),
        (QStringList {"SYS-001 SIN,DMR One Freq Trunk,Alpha Channel Tw,.,0,0,2,r,r,r,r,r,.,r,"
                      "r,r,r,r,r,NONE,0,0,400",
            "  TRN-001 TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,3,4,5,"
            "6,7,8,9,10,False,Off,On,,0",
            "  QGL-001 QGL,type,1111111111",
            "  SIT-001-001 SIF,type,Alpha Channel Tw,.,0,0,AUTO,0,1,rsv,rsv,None," + gps
                + ",rsv,800/900 Standard,Wide(standard),400,",
            "    TFQ-001-001-001 TFQ,Name,453.12500,,,,,,1",
            "  MCP-001-001 MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,,,,"
            ",,,,,",
            "  ABP-001 ABP,type,", "  GRP-001-00 GIN,type,Talkgroup,.,0," + gps,
            "    TID-001-00-0001 TID,i0,Alpha Channel Tw,,,,,,,Digital,,,On,1",
            "SYS-002 SIN,DMR One Freq Trunk,Beta,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400"}));
    EXPECT_TRUE(lines.contains("    TID-002-00-0001 TID,i0,Beta,,,,,,,Digital,,,On,2"));
    // The group's rows in list order, all named after the ticked one, and unticked.
    EXPECT_EQ(lines.mid(lines.indexOf("  GRP-003-00 GIN,type,Talkgroup,.,0," + gps) + 1),
        (QStringList {"    TID-003-00-0001 TID,10,G2,,,,,,,Digital,,,On,1",
            "    TID-003-00-0002 TID,20,G2,,,,,,,Digital,,,On,2",
            "    TID-003-00-0003 TID,30,G2,,,,,,,Digital,,,On,Any"}));
    // The tick is cleared once the system is made, so a following import does not build it a
    // second time.
    EXPECT_FALSE(s.lists.list_view[7][3].ticked);
    EXPECT_FALSE(b.tree.contains("SYS-004"));
}
