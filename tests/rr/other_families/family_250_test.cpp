/*
 * Checks how ticked list rows become cells in a scanner's bank tables. A test fills a Bank250 with
 * list rows, options and sometimes cells already in use, calls a converter through fx.import, and
 * then reads the target's cells, its write log or the shared state. List 1 holds talkgroups for
 * create_data250, list 2 site frequencies for create_site250, and list 3 conventional channels for
 * import_conventional_250 and import_conventional_433. The bank is the third index in the settings
 * and option tables but the first in the others. The log shows write order and empty writes, which
 * cells cannot.
 */
#include "family_fixture.h"
#include "rr/import/other_families/converters.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace rr::import::other;

namespace {

// Log entries carry these names spelled out, as in bank_enable_table[2,0,0]=4, so a renamed table
// has to be changed in the expected logs as well as here.
const QString enable = QStringLiteral("bank_enable_table");
const QString channel = QStringLiteral("bank_channel_table");
const QString talkgroups = QStringLiteral("bank_talkgroup_table");
const QString band_plan = QStringLiteral("bank_band_plan_table");
const QString settings = QStringLiteral("bank_settings_table");
const QString options = QStringLiteral("bank_option_table");

// A bank-table target with the extents of the family's tables and bank 2 chosen.
struct Bank250 : test::FamilyFixture
{
    // The extents passed to add_table are highest indexes, not counts: the option table added with
    // 12 takes writes to field 12, and a talkgroup can be stored at entry 150.
    explicit Bank250(int software_code = 0)
    {
        model.model_code = 250;
        model.software_code = software_code;
        inputs.bank_index = 2;
        target.add_table(enable, {100, 0, 0});
        target.add_table(channel, {500, 20, 0});
        target.add_table(talkgroups, {20, 150, 4});
        target.add_table(band_plan, {20, 16, 7});
        target.add_table(settings, {6, 60, 20});
        target.add_table(options, {12, 60, 20});
    }

    // A ListView2 row: frequency, LCN and use.
    void site(
        const QString &freq, const QString &lcn = {}, const QString &use = {}, bool ticked = true)
    {
        add_row(2, {"0", "Site 1", freq, lcn, use}, ticked);
    }
    // A filled field 1 is enough for the converters to treat the row as taken, so no other field
    // has to be set to block it.
    void occupy(int row, const QString &freq) { target.set_cell(settings, {1, row, 2}, freq); }
    // The frequencies of the bank's channel rows 0..60 as "row:freq".
    QStringList channel_rows() const
    {
        QStringList out;
        // Row 0 is read as well, although imported rows start at 1, so that a write one row too
        // low would show up in the comparison.
        for (int row = 0; row <= 60; ++row) {
            const QString freq = target.cell(settings, {1, row, 2});
            if (!freq.isEmpty())
                out << QStringLiteral("%1:%2").arg(row).arg(freq);
        }
        return out;
    }
};

// Gives consecutive rows in the form channel_rows() returns: numbered(1, 2, "f") is "1:f1",
// "2:f2".
QStringList numbered(int first, int last, const QString &prefix)
{
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << QStringLiteral("%1:%2%3").arg(n).arg(prefix).arg(n);
    return out;
}

} // namespace

// In plain mode Motorola frequencies fill rows from 1 in list order, while EDACS and LTR
// frequencies go to the row named by their LCN. The primary option picks rows of use "d" and the
// alternate option rows of use "a"; these look for the next free row instead of overwriting. With
// row 1 taken, "d" frequencies 851.1 and 851.4 land in rows 2 and 3.
TEST(Site250, ChannelRowsByModeTypeAndLimit)
{
    struct SiteRow
    {
        QString freq, lcn = {}, use = {};
        bool ticked = true;
    };
    struct Case
    {
        const char *name;
        QString type, band;
        bool primary, alternate;
        QList<SiteRow> rows;
        // Rows filled before the import. They appear in expected too, because channel_rows()
        // cannot tell them from imported ones.
        QList<std::pair<int, QString>> occupied;
        QStringList expected;
        // Expected site_freq_count, which need not equal the rows written. Three EDACS
        // frequencies, two of them on LCN 3, count 3 but fill two rows; in control-channel mode a
        // taken row that is passed over counts as well.
        int count;
    };
    const Case cases[] = {
        {"Motorola in sequence, unticked passed over", "Motorola", "", false, false,
            {{"851.0125"}, {"852.0"}, {"853.0", "", "", false}, {"854.0"}}, {},
            {"1:851.0125", "2:852.0", "3:854.0"}, 3},
        {"EDACS at its LCNs, a shared LCN keeps the later one, primary has no effect", "Edacs", "",
            true, false, {{"851.1", "3", "d"}, {"851.2", "1"}, {"851.3", "3"}}, {},
            {"1:851.2", "3:851.3"}, 3},
        {"LTR at its LCNs", "LTR", "", false, false, {{"451.1", "12"}}, {}, {"12:451.1"}, 1},
        {"alternate alone without a control channel is the plain mode", "Project 25", "", false,
            true, {{"851.1"}, {"851.2"}}, {}, {"1:851.1", "2:851.2"}, 2},
        {"control channels only: voice skipped and not counted, taken rows passed", "Motorola", "",
            true, false, {{"851.1", "", "d"}, {"851.2"}, {"851.3", "", "a"}, {"851.4", "", "d"}},
            {{1, "860.0"}}, {"1:860.0", "2:851.1", "3:851.4"}, 3},
        {"primary and alternate take both kinds", "Motorola", "", true, true,
            {{"851.1", "", "a"}, {"851.2"}, {"851.3", "", "d"}}, {}, {"1:851.1", "2:851.3"}, 2},
        {"a UHF system has no control-channel mode", "Motorola", "UHF", true, false,
            {{"451.1", "", "d"}, {"451.2"}}, {}, {"1:451.1", "2:451.2"}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fixture, since list rows, filled cells and the frequency count
        // would otherwise carry over into the next one.
        Bank250 fx;
        fx.selection.trunk.type_name = c.type;
        fx.selection.trunk.band_label = c.band;
        fx.selection.options.primary_cc = c.primary;
        fx.selection.options.alternate_cc = c.alternate;
        for (const SiteRow &r : c.rows)
            fx.site(r.freq, r.lcn, r.use, r.ticked);
        for (const auto &[row, freq] : c.occupied)
            fx.occupy(row, freq);
        create_site250(fx.import);
        EXPECT_EQ(fx.channel_rows(), c.expected);
        EXPECT_EQ(fx.state.site_freq_count, c.count);
    }
}

// Sixty ticked frequencies fill rows 1 to 49, yet the count runs on to 60. The count is therefore
// no measure of how many rows were stored.
TEST(Site250, AtMost49RowsPlainAndTheSearchStopsPastRow100)
{
    Bank250 plain;
    for (int n = 1; n <= 60; ++n)
        plain.site(QStringLiteral("f%1").arg(n));
    create_site250(plain.import);
    EXPECT_EQ(plain.channel_rows(), numbered(1, 49, "f"));
    EXPECT_EQ(plain.state.site_freq_count, 60);

    // Control channels: a search starts below 50 and ends past row 100 without taking a row.
    Bank250 control;
    // The table is added again with 120 rows so that taken rows reach beyond row 100. The search
    // then has to end by its own limit and not at the edge of the table.
    control.target.add_table(settings, {6, 120, 20});
    control.selection.options.primary_cc = true;
    for (int n = 1; n <= 120; ++n)
        control.occupy(n, QStringLiteral("860"));
    control.site(QStringLiteral("851.1"), {}, QStringLiteral("d"));
    control.site(QStringLiteral("851.2"), {}, QStringLiteral("d"));
    // The preset puts the count just below 50, where a search may still start. With every row up
    // to 120 taken, the count runs to 101 and stays there for the second control channel.
    control.state.site_freq_count = 48;
    // Drops what the setup logged, so that an empty log afterwards means the converter wrote
    // nothing.
    control.target.log.clear();
    create_site250(control.import);
    EXPECT_TRUE(control.target.log.isEmpty());
    EXPECT_EQ(control.state.site_freq_count, 101);
}

// The program variant decides which extra fields follow the three common ones, and the log fixes
// their order. The LCN of 4 is given in all cases but moves only the EDACS and LTR frequencies to
// row 4; Motorola stays in row 1. Field 2, where the conventional import puts the tag, is written
// empty, so a tag from earlier use of the row does not stay.
TEST(Site250, FieldsOfARowByProgramVariant)
{
    struct Case
    {
        int variant;
        const char *type;
        QStringList log;
    };
    const Case cases[] = {
        {0, "Motorola",
            {"bank_settings_table[1,1,2]=851.0125", "bank_settings_table[2,1,2]=",
                "bank_settings_table[3,1,2]=1", "bank_option_table[12,1,2]=7"}},
        {1008, "EDACS",
            {"bank_settings_table[1,4,2]=851.0125",
                "bank_settings_table[2,4,2]=", "bank_settings_table[3,4,2]=1"}},
        {1433, "LTR",
            {"bank_settings_table[1,4,2]=851.0125", "bank_settings_table[2,4,2]=",
                "bank_settings_table[3,4,2]=1", "bank_option_table[12,4,2]=7",
                "bank_settings_table[6,4,2]=1", "bank_option_table[8,4,2]=1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant);
        Bank250 fx(c.variant);
        fx.selection.trunk.type_name = QString::fromLatin1(c.type);
        fx.site(QStringLiteral("851.0125"), QStringLiteral("4"));
        create_site250(fx.import);
        EXPECT_EQ(fx.target.log, c.log);
        EXPECT_EQ(fx.state.import_freq_text, QStringLiteral("851.0125"));
    }
}

// The kind code in bank_enable_table can change while frequencies are imported. 451.0 leaves the 4
// of a UHF bank alone, 851.0125 turns it into 1, and 940.0 then turns it into 3.
TEST(Site250, An800MHzFrequencyTurnsAUhfBankMotorolaAndAbove935MHzIt900)
{
    Bank250 fx;
    fx.target.set_cell(enable, {2, 0, 0}, QStringLiteral("4"));
    fx.site(QStringLiteral("451.0"));
    create_site250(fx.import);
    EXPECT_EQ(fx.target.cell(enable, {2, 0, 0}), QStringLiteral("4"));
    fx.site(QStringLiteral("851.0125"));
    fx.site(QStringLiteral("940.0"));
    // The list still holds 451.0, so this second pass covers all three frequencies, in the order
    // they were added.
    create_site250(fx.import);
    EXPECT_EQ(fx.target.cell(enable, {2, 0, 0}), QStringLiteral("3"));
    // The cell already holds 3 by now; the step through 1 can be seen only in the log.
    EXPECT_TRUE(fx.target.log.contains(QStringLiteral("bank_enable_table[2,0,0]=1")));
}

// The kind code depends on type, flavor, band, rebanding and variant together. A rebanded Motorola
// Type II system gives 10 under variants 1250 and 1008 but stays 1 under variant 0, and LTR moves
// from 7 to 8 under those same variants. A VHF or UHF label changes the code for Motorola, while a
// Project 25 system labelled UHF keeps 1. Type names match in any letter case, as "Ltr" and
// "Edacs" show.
TEST(Data250, KindCodeAndBankSettings)
{
    struct Case
    {
        const char *type, *flavor, *band;
        bool rebanded;
        int variant;
        bool tag_filters;
        QString kind, setting0, setting7;
    };
    const Case cases[] = {
        {"Motorola", "Type II", "", false, 0, false, "1", "0", ""},
        {"Motorola", "Type II", "", false, 0, true, "1", "1", ""},
        {"Motorola", "Type I", "", false, 0, true, "2", "1", "0"},
        {"Motorola", "Type III Hybrid", "", false, 0, false, "2", "1", "0"},
        {"Motorola", "Type II", "", true, 1250, false, "10", "0", ""},
        {"Motorola", "Type II", "", true, 1008, false, "10", "0", ""},
        {"Motorola", "Type II", "", true, 0, false, "1", "0", ""},
        {"LTR", "Standard", "", false, 0, false, "7", "0", ""},
        {"Ltr", "Standard", "", false, 1008, false, "8", "0", ""},
        {"LTR", "Standard", "", false, 1250, false, "8", "0", ""},
        {"Edacs", "Wide", "", false, 0, false, "6", "0", ""},
        {"EDACS", "Narrowband", "", false, 0, false, "7", "0", ""},
        {"Motorola", "Type II", "VHF", false, 0, false, "5", "0", ""},
        {"Motorola", "Type II", "UHF", false, 0, true, "4", "0", ""},
        {"Project 25", "Phase I", "UHF", false, 0, true, "1", "1", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            std::string(c.type) + "/" + c.flavor + "/" + c.band + "/" + std::to_string(c.variant));
        Bank250 fx(c.variant);
        fx.selection.trunk.type_name = QString::fromLatin1(c.type);
        fx.selection.trunk.flavor_name = QString::fromLatin1(c.flavor);
        fx.selection.trunk.band_label = QString::fromLatin1(c.band);
        fx.inputs.site_rebanded = c.rebanded;
        fx.inputs.tag_filters = c.tag_filters;
        create_data250(fx.import);
        EXPECT_EQ(fx.target.cell(enable, {2, 0, 0}), c.kind);
        EXPECT_EQ(fx.target.cell(channel, {2, 0, 0}), c.setting0);
        EXPECT_EQ(fx.target.cell(channel, {2, 7, 0}), c.setting7);
    }
}

// Three band plan rows are written, column by column, whatever the number given. With two rows in
// the selection the third is written empty, which clears values left there by an earlier system.
// The kind code comes before the plan and the bank setting after it.
TEST(Data250, UhfBandPlanRowsFromTheLabels)
{
    Bank250 fx;
    fx.selection.trunk.type_name = QStringLiteral("Motorola");
    fx.selection.trunk.band_label = QStringLiteral("UHF");
    fx.selection.trunk.band_plan = {{"406.0125", "12.5", "380"}, {"407.0", "25", "0"}};
    create_data250(fx.import);
    EXPECT_EQ(fx.target.log,
        QStringList({"bank_enable_table[2,0,0]=4", "bank_band_plan_table[2,0,0]=406.0125",
            "bank_band_plan_table[2,1,0]=407.0", "bank_band_plan_table[2,2,0]=",
            "bank_band_plan_table[2,0,1]=12.5", "bank_band_plan_table[2,1,1]=25",
            "bank_band_plan_table[2,2,1]=", "bank_band_plan_table[2,0,2]=380",
            "bank_band_plan_table[2,1,2]=0",
            "bank_band_plan_table[2,2,2]=", "bank_channel_table[2,0,0]=0"}));

    // The same plan without a UHF band label must not reach the band plan table.
    Bank250 plain;
    plain.selection.trunk.band_plan = fx.selection.trunk.band_plan;
    create_data250(plain.import);
    EXPECT_EQ(plain.target.cell(band_plan, {2, 0, 0}), QString());
}

// Ids and tags are adapted separately. LTR ids are padded with zeros to six digits, so 1234
// becomes 001234, and an id that is empty or 0 is replaced by the subfleet. Tags are cleaned, cut
// to 16 characters, and upper-cased if asked.
TEST(Data250, TalkgroupIdsAndTags)
{
    struct Case
    {
        const char *name;
        const char *type;
        QStringList row; // "", id, description, short tag, "", subfleet
        bool short_alpha, keep_short, remove_spaces, upper;
        QString id, tag;
    };
    // Removing blanks applies to tags over 16 characters: "Fire Dispatch Main" has 18 and becomes
    // "FireDispatchMain", which just fits. In cleaning, the entity &quot; disappears while a plain
    // double quote turns into an apostrophe, and square brackets are dropped.
    const Case cases[] = {
        {"Motorola id stays", "Motorola", {"", "1234", "Fire Dispatch", "FD"}, false, false, false,
            false, "1234", "Fire Dispatch"},
        {"LTR four digits", "LTR", {"", "1234", "A"}, false, false, false, false, "001234", "A"},
        {"LTR five digits", "Ltr", {"", "12345", "A"}, false, false, false, false, "012345", "A"},
        {"LTR six digits", "LTR", {"", "123456", "A"}, false, false, false, false, "123456", "A"},
        {"empty id takes the subfleet", "Motorola", {"", "", "A", "", "", "3"}, false, false, false,
            false, "3", "A"},
        {"id 0 takes the subfleet", "Motorola", {"", "0", "A", "", "", "12"}, false, false, false,
            false, "12", "A"},
        {"short tag used", "Motorola", {"", "1", "Long description", "Short"}, true, false, false,
            false, "1", "Short"},
        {"empty short tag gives the description", "Motorola", {"", "1", "Desc", ""}, true, false,
            false, false, "1", "Desc"},
        {"blanks go from a long tag", "Motorola", {"", "1", "Fire Dispatch Main"}, false, false,
            true, false, "1", "FireDispatchMain"},
        {"\"Do not modify\" does not hold a long tag", "Motorola", {"", "1", "Fire Dispatch Main"},
            false, true, true, false, "1", "FireDispatchMain"},
        {"cleaned and upper", "Motorola", {"", "1", "Ops &quot;A\" &amp; [B]"}, false, false, false,
            true, "1", "OPS A' & B"},
        {"cut to the tag width", "Motorola", {"", "1", "Sheriff Dispatch North"}, false, false,
            false, false, "1", "Sheriff Dispatch"},
        {"commas become semicolons", "Motorola", {"", "1", "North,South"}, false, false, false,
            false, "1", "North;South"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bank250 fx;
        fx.selection.trunk.type_name = QString::fromLatin1(c.type);
        fx.selection.options.short_alpha = c.short_alpha;
        fx.inputs.keep_short_tags = c.keep_short;
        fx.selection.options.remove_spaces = c.remove_spaces;
        fx.selection.options.upper_case = c.upper;
        fx.add_row(1, c.row);
        create_data250(fx.import);
        EXPECT_EQ(fx.target.cell(talkgroups, {2, 1, 0}), c.id);
        EXPECT_EQ(fx.target.cell(talkgroups, {2, 1, 1}), c.tag);
    }
}

// Two limits apply. The 101st ticked talkgroup brings the warning, but storing goes on up to entry
// 150, so 152 ticked rows give one message and 150 entries.
TEST(Data250, WarnsOnceAtThe101stTalkgroupAndStoresUpToEntry150)
{
    const QString warning = QStringLiteral("WARNING: You are importing more than 100 trunk id's "
                                           "but your scanner can only store 100 TG id's per "
                                           "system!");
    for (const int ticked : {100, 101, 152}) {
        SCOPED_TRACE(ticked);
        test::ScriptedDialogs dialogs;
        Bank250 fx;
        // An unticked row placed first must neither use up entry 1 nor count towards the warning;
        // entry 1 still has to hold talkgroup 1.
        fx.add_row(1, {"", "9", "unticked"}, false);
        for (int n = 1; n <= ticked; ++n)
            fx.add_row(1, {"", QString::number(n), QStringLiteral("TG %1").arg(n)});
        create_data250(fx.import);
        EXPECT_EQ(dialogs.messages(), ticked > 100 ? QStringList {warning} : QStringList());
        if (ticked > 100) {
            EXPECT_EQ(dialogs.calls[0].buttons, core::Buttons::Ok);
            EXPECT_EQ(dialogs.calls[0].title, QString());
        }
        EXPECT_EQ(fx.target.cell(talkgroups, {2, 1, 0}), QStringLiteral("1"));
        EXPECT_EQ(fx.target.cell(talkgroups, {2, 1, 1}), QStringLiteral("TG 1"));
        // With 152 ticked rows the entry read after the last one is 151, which lies outside the
        // table and is expected to read as empty.
        const int last = std::min(ticked, 150);
        EXPECT_EQ(fx.target.cell(talkgroups, {2, last, 0}), QString::number(last));
        EXPECT_EQ(fx.target.cell(talkgroups, {2, last + 1, 0}), QString());
    }

    // No bank chosen: nothing is stored, the warning still comes.
    test::ScriptedDialogs dialogs;
    Bank250 none;
    none.inputs.bank_index = -1;
    for (int n = 1; n <= 101; ++n)
        none.add_row(1, {"", QString::number(n), "x"});
    create_data250(none.import);
    EXPECT_EQ(dialogs.messages(), QStringList {warning});
    EXPECT_TRUE(none.target.log.isEmpty());
}

// The name has to be the first write, before the kind code. Its comma becomes a semicolon and the
// blank after it goes, so "Metro, North" is stored as "Metro;North". The same text also renews the
// bank's entry in the inputs.
TEST(Data250, NamesTheBankFirst)
{
    Bank250 fx;
    fx.model.group_count = 4;
    fx.target.add_table(QStringLiteral("bank_names"), {100, 0, 0});
    fx.selection.options.name_option = rr::import::SystemNameOption::AgencyOrCounty;
    fx.selection.options.source_name = QStringLiteral("Metro, North");
    create_data250(fx.import);
    // value() gives an empty string if nothing was logged, so the check then fails instead of
    // reading beyond the list.
    EXPECT_EQ(fx.target.log.value(0), QStringLiteral("bank_names[2,0,0]=Metro;North"));
    EXPECT_EQ(fx.inputs.bank_entries.value(2), QStringLiteral("Bank 2: Metro;North"));
}

namespace {

// A ListView3 row: frequency, description, short tag and subtone.
void conventional(Bank250 &fx, const QString &freq, const QString &description,
    const QString &tag = {}, const QString &subtone = {}, bool ticked = true)
{
    fx.add_row(3, {freq, description, tag, subtone, "Cat"}, ticked);
}

// The family's last channel row of a bank, and "Starting at channel:".
void rows_from(Bank250 &fx, int row_limit, const QString &start)
{
    fx.target.set_member(QStringLiteral("bank_row_limit"), 0, row_limit);
    fx.inputs.start_channel = start;
    // Clearing comes last so that the setup does not show up in tests that compare the whole log.
    fx.target.log.clear();
}

} // namespace

// Both converters search for free rows but begin at different places: with a start of "1" the 250
// import writes its first channel to row 2, the 433 import to row 1. Taken rows are passed over,
// and channels that find no row up to the limit are dropped without a trace in the table. With
// start 3 and rows 5 and 6 taken, f1 goes to row 4, f2 to 7 and f3 to 8.
TEST(Conventional250, FreeRowsAfterTheStartUpToTheLimit)
{
    struct Case
    {
        const char *name;
        bool family433;
        QString start;
        int limit;
        QList<int> occupied;
        QStringList expected;
        QString start_after;
    };
    // An empty start box leads both imports to row 1, but only the 433 import writes "1" back into
    // it.
    const Case cases[] = {
        {"250 starts after the start channel", false, "1", 10, {}, {"2:f1", "3:f2", "4:f3"}, "1"},
        {"433 starts at it", true, "1", 10, {}, {"1:f1", "2:f2", "3:f3"}, "1"},
        {"433 with an empty box starts at 1 and fills the box", true, "", 10, {},
            {"1:f1", "2:f2", "3:f3"}, "1"},
        {"250 with an empty box starts at 1", false, "", 10, {}, {"1:f1", "2:f2", "3:f3"}, ""},
        {"taken rows are passed over", false, "3", 10, {5, 6},
            {"4:f1", "5:160.0", "6:160.0", "7:f2", "8:f3"}, "3"},
        {"past the limit the rest is dropped", true, "4", 5, {5}, {"4:f1", "5:160.0"}, "4"},
        {"no row limit, nothing written", false, "1", 0, {}, {}, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bank250 fx;
        rows_from(fx, c.limit, c.start);
        for (const int row : c.occupied)
            fx.occupy(row, QStringLiteral("160.0"));
        conventional(fx, "f1", "One");
        conventional(fx, "skipped", "Unticked", {}, {}, false);
        conventional(fx, "f2", "Two");
        conventional(fx, "f3", "Three");
        (c.family433 ? import_conventional_433 : import_conventional_250)(fx.import);
        EXPECT_EQ(fx.channel_rows(), c.expected);
        EXPECT_EQ(fx.inputs.start_channel, c.start_after);
    }
}

// The tag is written before the frequency, and the timer is switched on only after the rows. The
// 433 import leaves out the tone in option field 8 and ends by calling apply_bn_Click(). Both
// shorten the source name itself to 16 characters, so the caller's selection is changed.
TEST(Conventional250, RowFieldsAndClosingStepsInOrder)
{
    const std::pair<bool, QStringList> cases[] = {
        {false,
            {"bank_settings_table[2,2,2]=Fire Dispatch", "bank_settings_table[1,2,2]=154.4300",
                "bank_option_table[12,2,2]=7", "bank_option_table[8,2,2]=13", "Timer1(0)=true"}},
        {true,
            {"bank_settings_table[2,1,2]=Fire Dispatch", "bank_settings_table[1,1,2]=154.4300",
                "bank_option_table[12,1,2]=7", "Timer1(0)=true", "call apply_bn_Click()"}},
    };
    for (const auto &[family433, log] : cases) {
        SCOPED_TRACE(family433);
        Bank250 fx;
        rows_from(fx, 10, "1");
        fx.selection.options.source_name = QStringLiteral("Seventeen letters");
        conventional(fx, "154.4300", "Fire Dispatch", {}, "100.0 PL");
        (family433 ? import_conventional_433 : import_conventional_250)(fx.import);
        EXPECT_EQ(fx.target.log, log);
        EXPECT_EQ(fx.selection.options.source_name, QStringLiteral("Seventeen letter"));
    }
}

// Tones are stored as codes, not as text: PL tones take 1 to 38 here and DPL codes go on from 40,
// up to 143 for 754. A tone without a code still causes a write, with an empty value.
TEST(Conventional250, ToneCodes)
{
    const std::pair<QString, QString> cases[] = {
        {"67.0 PL", "1"},
        {"192.8 PL", "38"},
        {"196.6 PL", ""}, // beyond the tones the family stores
        {"023 DPL", "40"},
        {"743 DPL", "142"},
        {"754 DPL", "143"},
        {"293 NAC", ""},
        {"CSQ", ""},
        {"", ""},
        {"0 PL", ""},
    };
    for (const auto &[subtone, code] : cases) {
        SCOPED_TRACE(subtone.toStdString());
        Bank250 fx;
        rows_from(fx, 10, "0");
        conventional(fx, "154.43", "A", {}, subtone);
        import_conventional_250(fx.import);
        // contains() compares whole entries, so with an empty code it demands a write of nothing
        // and does not accept some other code.
        EXPECT_TRUE(fx.target.log.contains(QStringLiteral("bank_option_table[8,1,2]=") + code));
    }
}

TEST(Conventional250, TagsByOption)
{
    struct Case
    {
        bool family433, short_alpha, keep_short, remove_spaces, upper;
        QString description, tag, expected;
    };
    const Case cases[] = {
        // 250: blanks go from a description over 16 characters, whatever "Do not modify" says.
        {false, false, true, true, false, "Fire Dispatch Ops", "", "FireDispatchOps"},
        {false, false, false, true, false, "Fire Dispatch", "", "Fire Dispatch"},
        {false, true, false, false, true, "Fire Dispatch", "fd-1", "FD-1"},
        {false, true, false, false, false, "Fire, Rescue", "", "Fire; Rescue"},
        {false, false, false, false, false, "Sheriff Dispatch North", "SD", "Sheriff Dispatch"},
        // 433: the description only; short tag and upper case do not apply.
        {true, true, false, true, true, "Fire Dispatch Ops", "FD", "FireDispatchOps"},
        {true, false, false, false, false, "Sheriff Dispatch North", "", "Sheriff Dispatch"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        Bank250 fx;
        // The two imports need different start values to reach the same row 1, because the 250
        // import begins one row after its start channel.
        rows_from(fx, 10, c.family433 ? "1" : "0");
        fx.selection.options.short_alpha = c.short_alpha;
        fx.inputs.keep_short_tags = c.keep_short;
        fx.selection.options.remove_spaces = c.remove_spaces;
        fx.selection.options.upper_case = c.upper;
        conventional(fx, "154.43", c.description, c.tag);
        (c.family433 ? import_conventional_433 : import_conventional_250)(fx.import);
        EXPECT_EQ(fx.target.cell(settings, {2, 1, 2}), c.expected);
    }
}
