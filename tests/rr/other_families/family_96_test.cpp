/*
 * Google Test cases that pin down how create_data96, create_site96 and load_reband fill one bank
 * of a scanner editor from a trunked system selection. Each case builds a Bank96 fixture, ticks
 * talkgroup or site rows, sets options and runs a converter on fx.import. Results are then read
 * from the recording target: its ordered log, named members, model_table cells and the bank's two
 * grids. Some checks compare the whole log, so both the order of the writes and the absence of
 * others matter. Settings must be in place before the converter call, and cases take a fresh
 * fixture because a run changes inputs, state and target.
 */
#include "family_fixture.h"
#include "rr/import/other_families/converters.h"
#include "rr/import/other_families/family_96.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace rr::import::other;

namespace {

// Cells are addressed as bank, entry, field. In the band plan tests, fields 1 to 5 hold the lowest
// channel, highest channel, offset, base frequency and spacing.
const QString model_table = QStringLiteral("model_table");

// A bank editor with the talkgroup and channel grids of banks 0..3, bank 1 chosen.
struct Bank96 : test::FamilyFixture
{
    explicit Bank96(int model_code = 96)
    {
        model.model_code = model_code;
        model.group_count = 4;
        // Per-bank members use this index directly, as in cmb_type(1), while per-entry ones use
        // bank * 10 plus a zero-based entry, so bank 1 starts at txt_fr(10) and bank 2 at
        // txt_fr(20).
        inputs.bank_index = 1;
        // The sizes act as highest usable indexes, not counts: load_reband still writes bank 20
        // and refuses 21.
        target.add_table(model_table, {20, 16, 6});
        target.add_table(QStringLiteral("bank_names"), {100, 0, 0});
        // Both grids are larger than the converters' limits (150 talkgroups, 49 or 50
        // frequencies), so a test that sees writing stop there sees the limit and not the end of
        // the grid.
        for (int b = 0; b < 4; ++b) {
            target.add_grid(QStringLiteral("trunkgrid"), b, 181, 3);
            target.add_grid(QStringLiteral("convgrid"), b, 61, 4);
        }
        // Motorola Type II is the default because it brings in neither a fleet map nor EDACS or
        // LTR handling; tests override it when they need those.
        selection.trunk.type_name = QStringLiteral("Motorola");
        selection.trunk.flavor_name = QStringLiteral("Type II");
    }

    core::TextGrid &trunkgrid() { return *target.grid(QStringLiteral("trunkgrid"), 1); }
    core::TextGrid &convgrid() { return *target.grid(QStringLiteral("convgrid"), 1); }

    void talkgroup(const QString &id, const QString &description, const QString &tag = {},
        const QString &subfleet = {}, bool ticked = true)
    {
        // The position of each text matters: id, description, short tag and subfleet sit in
        // columns 1, 2, 3 and 5, and column 4 stays blank.
        add_row(1, {"", id, description, tag, "", subfleet}, ticked);
    }
    void site(
        const QString &freq, const QString &lcn = {}, const QString &use = {}, bool ticked = true)
    {
        // Frequency, LCN and use code sit in columns 2, 3 and 4. The use code is "d" or "a" for
        // control channels and empty otherwise.
        add_row(2, {"0", "Site", freq, lcn, use}, ticked);
    }
    // The log without the table cells a test has not asked about.
    QStringList member_log() const
    {
        QStringList out;
        for (const QString &line : target.log)
            if (!line.startsWith(model_table))
                out << line;
        return out;
    }
    // Grid rows with text as "row:col1|col2|col3".
    static QStringList rows_of(const core::TextGrid &grid, int last_col)
    {
        QStringList out;
        // Starts at row 1, so row 0 is never reported. Rows without text are left out but the row
        // number is kept, which lets a test see gaps and stray writes in one comparison.
        for (int r = 1; r < grid.rows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= last_col; ++c)
                cells << grid.text(r, c);
            if (!cells.join(QString()).isEmpty())
                out << QStringLiteral("%1:%2").arg(r).arg(cells.join(QLatin1Char('|')));
        }
        return out;
    }
};

} // namespace

// Compares the complete log, so reordering, dropping or adding a single write fails. The two plan
// entries are written in different orders: entry 1 stores its offset, base and spacing before its
// text boxes, entry 2 after them.
TEST(Data96, MembersAndBandPlanInOrder)
{
    Bank96 fx;
    fx.selection.trunk.type_name = QStringLiteral("Project 25");
    fx.selection.trunk.band_plan = {{"851.00625", "6.25", "0"}, {"852.0", "12.5", "400"}};
    create_data96(fx.import);
    // The first entry ends at 399, one below the second offset of 400, and the last one runs to
    // 759. Spacing 6.25 gives step code 1 and 12.5 gives 3.
    EXPECT_EQ(fx.target.log,
        QStringList({"cmb_type(1)=1", "cm_b0(1)=0", "cm_b1(1)=0", "cm_b2(1)=0", "cm_b3(1)=0",
            "cm_b4(1)=0", "cm_b5(1)=0", "cm_b6(1)=0", "cm_b7(1)=0", "opt_3600(10)=true",
            "opt_9600(10)=true", "opt_splint(10)=true", "opt_3600(10)=true", "opt_9600(10)=true",
            "model_table[1,1,1]=0", "model_table[1,1,2]=399", "opt_3600(12)=true",
            "opt_9600(11)=true", "model_table[1,1,3]=0", "model_table[1,1,4]=851.00625",
            "model_table[1,1,5]=6.25", "txt_fr(10)=851.00625", "txt_off(10)=0", "cm_step(10)=1",
            "opt_3600(13)=true", "opt_9600(12)=true", "model_table[1,2,1]=400",
            "model_table[1,2,2]=759", "txt_fr(11)=852.0", "txt_off(11)=400", "cm_step(11)=3",
            "model_table[1,2,3]=400", "model_table[1,2,4]=852.0", "model_table[1,2,5]=12.5"}));
}

// An entry starts at its own offset, and the following offset decides where it ends.
TEST(Data96, BandPlanEntriesAndTheLastChannel)
{
    struct Case
    {
        QStringList offsets;
        QStringList entries; // "lo/hi/offset" of entries 1..3
    };
    // Following offsets of 381, 400 and 700 end the entry one channel lower, at 380, 399 and 699.
    // With 380 or 759 next, the entry runs to 759 instead, so {"0", "380"} gives two overlapping
    // ranges. "//" is an entry whose three cells were left empty.
    const Case cases[] = {
        {{"0", "400"}, {"0/399/0", "400/759/400", "//"}},
        {{"0", "380"}, {"0/759/0", "380/759/380", "//"}},
        {{"0", "759"}, {"0/759/0", "759/759/759", "//"}},
        {{"0", "381", "700"}, {"0/380/0", "381/699/381", "700/759/700"}},
        {{"100"}, {"100/759/100", "//", "//"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offsets.join(',').toStdString());
        Bank96 fx;
        for (const QString &offset : c.offsets)
            fx.selection.trunk.band_plan << rr::BandPlanEntry {"851.0", "25", offset};
        create_data96(fx.import);
        for (int e = 1; e <= 3; ++e) {
            QStringList fields;
            for (int field = 1; field <= 3; ++field)
                fields << fx.target.cell(model_table, {1, e, field});
            EXPECT_EQ(fields.join('/'), c.entries[e - 1]) << e;
        }
    }
}

// Bank 2 shows that the box index follows the bank: entries 1 to 3 land on 20, 21 and 22. A
// spacing without a step code, such as 7, gives -1, while 25 gives 7.
TEST(Data96, PlanBoxesForEachEntryAndItsStepCode)
{
    Bank96 fx;
    fx.inputs.bank_index = 2;
    fx.selection.trunk.band_plan = {
        {"406.0", "12.5", "0"}, {"407.0", "7", "100"}, {"408.0", "25", "200"}, {"409", "5", "9"}};
    create_data96(fx.import);
    for (const auto &[member, values] :
        std::initializer_list<std::pair<const char *, QVariantList>> {
            {"txt_fr", {"406.0", "407.0", "408.0"}},
            {"txt_off", {"0", "100", "200"}},
            {"cm_step", {3, -1, 7}},
        }) {
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(fx.target.member(QString::fromLatin1(member), 20 + r), values[r])
                << member << r;
        // The plan has four entries but only three are taken: neither a box at index 23 nor table
        // entry 4 may appear.
        EXPECT_FALSE(fx.target.member(QString::fromLatin1(member), 23).isValid()) << member;
    }
    EXPECT_EQ(fx.target.cell(model_table, {2, 4, 4}), QString());
}

// Type and flavour are matched without regard to case, hence spellings such as "Edacs" and "type
// i". An unset member reads as an empty string, so the cm_afs column also shows that only the
// EDACS cases write it.
TEST(Data96, TypesFleetMapAndEdacsIds)
{
    struct Case
    {
        const char *name;
        int model_code;
        const char *type, *flavor;
        bool afs;
        QStringList ids;
        QStringList members; // cmb_type, cm_afs and cm_b0 of the bank afterwards
        QStringList grid_ids;
    };
    // Plain EDACS ids lose leading zeros. As agency-fleet-subfleet, 2047 is 15 * 128 + 127 and 127
    // is 15 * 8 + 7, giving 15-157; 100.5 counts as 100, which is 12 * 8 + 4 under agency 0,
    // giving 00-124. LTR ids are padded with zeros to six digits.
    const Case cases[] = {
        {"EDACS narrow as numbers", 96, "Edacs", "Narrowband", false, {"0100", "2047"},
            {"2", "0", "0"}, {"100", "2047"}},
        {"EDACS as agency-fleet-subfleet", 96, "EDACS", "Standard", true, {"2047", "100.5"},
            {"2", "1", "0"}, {"15-157", "00-124"}},
        {"LTR for 160, six digits", 160, "Ltr", "", false, {"1234", "12345", "123456"},
            {"3", "", "0"}, {"001234", "012345", "123456"}},
        {"Type I fleet map", 96, "Motorola", "type i", false, {"1"}, {"1", "", "4"}, {"1"}},
        {"Type III hybrid fleet map", 300, "Motorola", "Type III Hybrid", false, {"1"},
            {"1", "", "4"}, {"1"}},
        {"other flavour keeps 0", 96, "Motorola", "Type II", false, {"1"}, {"1", "", "0"}, {"1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bank96 fx(c.model_code);
        fx.selection.trunk.type_name = QString::fromLatin1(c.type);
        fx.selection.trunk.flavor_name = QString::fromLatin1(c.flavor);
        // The first block is 4, so cm_b0 tells the cases apart: 4 where the flavour uses the fleet
        // map, 0 where it does not.
        fx.selection.trunk.fleet_map = {"4", "", "14", "x", "1", "2", "3", "0"};
        fx.selection.options.edacs_afs = c.afs;
        for (const QString &id : c.ids)
            fx.talkgroup(id, QStringLiteral("D"));
        create_data96(fx.import);
        QStringList members;
        for (const char *m : {"cmb_type", "cm_afs", "cm_b0"})
            members << fx.target.member(QString::fromLatin1(m), 1).toString();
        EXPECT_EQ(members, c.members);
        QStringList grid_ids;
        for (int r = 1; r <= c.ids.size(); ++r)
            grid_ids << fx.trunkgrid().text(r, 1);
        EXPECT_EQ(grid_ids, c.grid_ids);
    }

    Bank96 fleet;
    fleet.selection.trunk.flavor_name = QStringLiteral("Type I");
    fleet.selection.trunk.fleet_map = {"4", "", "14", "x", "1", "2", "3", "0"};
    create_data96(fleet.import);
    QStringList blocks;
    for (int n = 0; n < 8; ++n)
        blocks << fleet.target.member(QStringLiteral("cm_b%1").arg(n), 1).toString();
    // All eight blocks are written in order. An empty or non-numeric entry becomes 0 and does not
    // shift those after it.
    EXPECT_EQ(blocks, QStringList({"4", "0", "14", "0", "1", "2", "3", "0"}));
}

// The check for LTR has to come before any write. A talkgroup and a bank name are prepared so that
// a late refusal would show up in the log or in a changed source_name.
TEST(Data96, LtrOnModel96IsRefusedBeforeAnythingChanges)
{
    test::ScriptedDialogs dialogs;
    Bank96 fx;
    fx.selection.trunk.type_name = QStringLiteral("Ltr");
    fx.selection.options.name_option = rr::import::SystemNameOption::AgencyOrCounty;
    fx.selection.options.source_name = QStringLiteral("A B");
    fx.talkgroup(QStringLiteral("1234"), QStringLiteral("D"));
    create_data96(fx.import);
    EXPECT_EQ(dialogs.messages(), QStringList {"Scanner does not support this system type"});
    EXPECT_EQ(dialogs.calls[0].buttons, core::Buttons::Ok);
    EXPECT_TRUE(fx.target.log.isEmpty());
    EXPECT_EQ(fx.selection.options.source_name, QStringLiteral("A B"));
}

TEST(Data96, RebandedMotorolaPlan)
{
    // Each text is one entry as lowest/highest/offset/base/spacing, in entry order.
    const QStringList rebanded {"440/559/440/851.025/25.0", "0/719/0/851.0125/25.0",
        "720/759/0/848.000/25.0", "815/831/0/846.625/25.0", "958/958/958/868.975/25.0",
        "961/1022/0/843.4/25.0"};
    const auto entries = [](const test::RecordingTarget &t, int bank) {
        QStringList out;
        for (int e = 1; e <= 6; ++e) {
            QStringList fields;
            for (int field = 1; field <= 5; ++field)
                fields << t.cell(model_table, {bank, e, field});
            out << fields.join('/');
        }
        return out;
    };
    for (const bool with_plan : {false, true}) {
        SCOPED_TRACE(with_plan);
        Bank96 fx;
        fx.inputs.site_rebanded = true;
        // A marker in a bank that is not being imported shows whether the whole table was emptied
        // or only bank 1 overwritten.
        fx.target.set_cell(model_table, {3, 1, 1}, QStringLiteral("other bank"));
        if (with_plan)
            fx.selection.trunk.band_plan = {{"851.0", "25", "0"}};
        create_data96(fx.import);
        // The rebanded entries win in both passes: with a plan of its own, entry 1 would otherwise
        // start at 0 with base 851.0, not at 440 with 851.025.
        EXPECT_EQ(entries(fx.target, 1), rebanded);
        // Without a plan of its own the table is not emptied first.
        EXPECT_EQ(fx.target.cell(model_table, {3, 1, 1}),
            with_plan ? QString() : QStringLiteral("other bank"));
        EXPECT_EQ(fx.target.member(QStringLiteral("opt_3600"), 13), QVariant(true));
        EXPECT_EQ(fx.target.member(QStringLiteral("opt_splint"), 12), QVariant(true));
    }

    // Only Motorola sites are rebanded; load_reband alone writes field by field.
    Bank96 p25;
    // The flag alone is not enough. This Project 25 system has no plan either, so its first cell
    // stays empty.
    p25.inputs.site_rebanded = true;
    p25.selection.trunk.type_name = QStringLiteral("Project 25");
    create_data96(p25.import);
    EXPECT_EQ(p25.target.cell(model_table, {1, 1, 1}), QString());

    test::RecordingTarget t;
    t.add_table(model_table, {20, 16, 6});
    // Banks outside the table must be ignored without a single write; 20 is the last one accepted.
    load_reband(t, 21);
    load_reband(t, -1);
    EXPECT_TRUE(t.log.isEmpty());
    load_reband(t, 20);
    // Six entries of five fields make 30 writes. Field 1 goes to all six entries before field 2
    // starts, so log index 6 is entry 1, field 2.
    ASSERT_EQ(t.log.size(), 30);
    EXPECT_EQ(t.log.mid(0, 2), QStringList({"model_table[20,1,1]=440", "model_table[20,2,1]=0"}));
    EXPECT_EQ(t.log.value(6), QStringLiteral("model_table[20,1,2]=559"));
    EXPECT_EQ(entries(t, 20), rebanded);
}

// One ticked row per case, checked for its grid row, id, cleaned tag and the row offset left
// behind for a later import.
TEST(Data96, TalkgroupRowsTagsAndTheLimit)
{
    struct Case
    {
        const char *name;
        int model_code, row_offset;
        bool short_alpha, keep_short, remove_spaces, upper;
        QStringList row; // id, description, short tag, subfleet
        int grid_row;
        QString id, tag;
        int offset_after;
    };
    // With offset 30 the row lands on 31 for model 96, while 160 resets the offset to 0 and uses
    // row 1. Tags hold 16 characters: "Fire Dispatch Main" has 18, so it is either squeezed to
    // "FireDispatchMain" or cut to "Fire Dispatch Ma". A short tag keeps its blank even with
    // remove_spaces on. In the last case a comma becomes a semicolon, a plain quote an apostrophe,
    // and the &quot; entity disappears.
    const Case cases[] = {
        {"offset kept on 96", 96, 30, false, false, false, false, {"7", "D"}, 31, "7", "D", 30},
        {"offset dropped otherwise", 160, 30, false, false, false, false, {"7", "D"}, 1, "7", "D",
            0},
        {"id 0 takes the subfleet", 96, 0, false, false, false, false, {"0", "D", "", "12"}, 1,
            "12", "D", 0},
        {"blanks removed from a long description", 96, 0, false, true, true, false,
            {"1", "Fire Dispatch Main"}, 1, "1", "FireDispatchMain", 0},
        {"or cut", 96, 0, false, true, false, false, {"1", "Fire Dispatch Main"}, 1, "1",
            "Fire Dispatch Ma", 0},
        {"short tag as it is", 96, 0, true, false, true, true, {"1", "Long Description X", "Fd 1"},
            1, "1", "FD 1", 0},
        {"empty short tag gives the description", 96, 0, true, false, true, false,
            {"1", "Fire Dispatch Main Ch", ""}, 1, "1", "Fire Dispatch Ma", 0},
        {"description decoded and cleaned", 96, 0, false, false, false, false,
            {"1", "A &amp; B, &quot;C\""}, 1, "1", "A & B; C'", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bank96 fx(c.model_code);
        fx.inputs.tg_row_offset = c.row_offset;
        fx.selection.options.short_alpha = c.short_alpha;
        fx.inputs.keep_short_tags = c.keep_short;
        fx.selection.options.remove_spaces = c.remove_spaces;
        fx.selection.options.upper_case = c.upper;
        // The unticked row comes first to show that it takes no grid row: the ticked one still
        // lands directly after the offset.
        fx.talkgroup(QStringLiteral("99"), QStringLiteral("unticked"), {}, {}, false);
        fx.talkgroup(c.row.value(0), c.row.value(1), c.row.value(2), c.row.value(3));
        create_data96(fx.import);
        EXPECT_EQ(Bank96::rows_of(fx.trunkgrid(), 2),
            QStringList {QStringLiteral("%1:%2|%3").arg(c.grid_row).arg(c.id, c.tag)});
        EXPECT_EQ(fx.inputs.tg_row_offset, c.offset_after);
    }
}

// Reaching the limit ends only the talkgroup rows. The steps after them still run, so the bank
// gets its name, with the blank removed, and apply_bnames is the last call.
TEST(Data96, StopsAtThe151stTalkgroupAndStillNamesTheBank)
{
    test::ScriptedDialogs dialogs;
    Bank96 fx;
    fx.selection.options.name_option = rr::import::SystemNameOption::AgencyOrCounty;
    fx.selection.options.source_name = QStringLiteral("Metro Fire");
    // Two rows over the limit, so a message repeated for each extra row would be caught.
    for (int n = 1; n <= 152; ++n)
        fx.talkgroup(QString::number(n), QStringLiteral("TG"));
    create_data96(fx.import);
    EXPECT_EQ(dialogs.messages(), QStringList {"TG Limit reached"});
    EXPECT_EQ(fx.trunkgrid().text(150, 1), QStringLiteral("150"));
    EXPECT_EQ(fx.trunkgrid().text(151, 1), QString());
    EXPECT_EQ(fx.target.cell(QStringLiteral("bank_names"), {1, 0, 0}), QStringLiteral("MetroFire"));
    EXPECT_EQ(fx.target.log.last(), QStringLiteral("call apply_bnames()"));
}

// With bank -1 the band plan still causes the table to be emptied and the talkgroups are still
// counted up to the limit message, but no member, plan entry or grid cell is written.
TEST(Data96, NoBankChosenWritesNoMemberButEmptiesTheTable)
{
    test::ScriptedDialogs dialogs;
    Bank96 fx;
    fx.inputs.bank_index = -1;
    fx.selection.trunk.type_name = QStringLiteral("EDACS");
    fx.selection.trunk.band_plan = {{"851.0", "25", "0"}};
    fx.target.set_cell(model_table, {0, 1, 1}, QStringLiteral("old"));
    // Drops the log line of the setup write above, leaving only what the converter does. The one
    // line expected afterwards is the clearing of that filled cell.
    fx.target.log.clear();
    for (int n = 1; n <= 151; ++n)
        fx.talkgroup(QString::number(n), QStringLiteral("TG"));
    create_data96(fx.import);
    EXPECT_EQ(fx.target.log, QStringList {"model_table[0,1,1]="});
    EXPECT_EQ(dialogs.messages(), QStringList {"TG Limit reached"});
    for (int b = 0; b < 4; ++b)
        EXPECT_TRUE(Bank96::rows_of(*fx.target.grid(QStringLiteral("trunkgrid"), b), 2).isEmpty());
}

// Covers which ticked sites are taken, the row each one gets and whether it counts. The closing
// leeg_status call is expected even when there is nothing to import.
TEST(Site96, RowsByModeTypeAndDuplicates)
{
    struct SiteRow
    {
        QString freq, lcn = {}, use = {};
    };
    struct Case
    {
        const char *name;
        int model_code;
        const char *type;
        bool primary, alternate, all, no_duplicate_check;
        QList<SiteRow> rows;
        QStringList expected; // "row:freq|name|kind" of rows 1..9
        int count;
        bool control_box;
    };
    // The system box text "Metro County Public Safety" cut to 16 characters. EDACS, LTR and the
    // all-control-channels mode leave the name column empty instead.
    const QString name = QStringLiteral("Metro County Pub");
    // EDACS and LTR use LCN + 1 as the row, so LCN 5 goes to row 6 and the unreadable "x" counts
    // as 0 and goes to row 1. A plain Motorola duplicate leaves its row blank and is counted, so
    // 851.2 lands on row 3. In control channel mode a duplicate is neither counted nor given a
    // row, so 851.1 moves up to row 1. Only model 96 obeys no_duplicate_check.
    const Case cases[] = {
        {"Motorola in sequence", 96, "Motorola", false, false, false, false,
            {{"851.1"}, {"851.2"}, {"851.3"}},
            {"1:851.1|" + name + "|MOT", "2:851.2|" + name + "|MOT", "3:851.3|" + name + "|MOT"}, 3,
            false},
        {"EDACS at LCN + 1, primary has no effect", 96, "Edacs", true, false, false, false,
            {{"851.1", "1", "d"}, {"851.5", "5"}, {"851.9", "x"}},
            {"1:851.9||EDACS", "2:851.1||EDACS", "6:851.5||EDACS"}, 3, false},
        {"LTR at LCN + 1", 160, "LTR", false, false, false, false, {{"451.1", "3"}},
            {"4:451.1||LTR"}, 1, false},
        {"a frequency already there is passed over but counted", 96, "Motorola", false, false,
            false, false, {{"851.1"}, {"855.0"}, {"851.2"}},
            {"1:851.1|" + name + "|MOT", "3:851.2|" + name + "|MOT"}, 3, false},
        {"96 with the check off writes it again", 96, "Motorola", false, false, false, true,
            {{"855.0"}}, {"1:855.0|" + name + "|MOT"}, 1, false},
        {"160 searches whatever the box says", 160, "Motorola", false, false, false, true,
            {{"855.0"}}, {}, 1, false},
        {"primary only: the d row", 96, "Motorola", true, false, false, false,
            {{"851.1", "", "d"}, {"851.2"}, {"851.3", "", "a"}, {"851.4"}},
            {"1:851.1|" + name + "|MOT"}, 1, true},
        {"primary and alternate: d then a", 96, "Motorola", true, true, false, false,
            {{"851.1", "", "d"}, {"851.2"}, {"851.3", "", "a"}, {"851.4"}},
            {"1:851.1|" + name + "|MOT", "2:851.3|" + name + "|MOT"}, 2, true},
        {"all control channels: every row", 96, "Motorola", true, false, true, false,
            {{"851.1", "", "d"}, {"851.2"}, {"851.3", "", "a"}, {"851.4"}},
            {"1:851.1||MOT", "2:851.2||MOT", "3:851.3||MOT", "4:851.4||MOT"}, 4, true},
        {"control channel already there: not counted", 96, "Motorola", true, false, false, false,
            {{"855.0", "", "d"}, {"851.1", "", "d"}}, {"1:851.1|" + name + "|MOT"}, 1, true},
        {"alternate alone, no control channel: plain", 96, "Motorola", false, true, false, false,
            {{"851.1"}}, {"1:851.1|" + name + "|MOT"}, 1, false},
        {"nothing ticked", 96, "Motorola", true, true, false, false, {}, {}, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bank96 fx(c.model_code);
        fx.selection.trunk.type_name = QString::fromLatin1(c.type);
        fx.selection.system_box_text = QStringLiteral("Metro County Public Safety");
        fx.selection.options.primary_cc = c.primary;
        fx.selection.options.alternate_cc = c.alternate;
        fx.selection.options.all_cc = c.all;
        fx.inputs.no_duplicate_check = c.no_duplicate_check;
        // 855.0 is the duplicate that the cases run into. Row 10 is out of reach of the rows they
        // write, so it must come through unchanged.
        fx.convgrid().set_row_texts(10, {"855.0", "old", "MOT"}, 1);
        // An unticked control channel with a valid LCN; if ticks were ignored it would show up in
        // the rows or the count.
        fx.site(QStringLiteral("860.0"), QStringLiteral("2"), QStringLiteral("d"), false);
        for (const SiteRow &r : c.rows)
            fx.site(r.freq, r.lcn, r.use);
        create_site96(fx.import);
        // Row 10 holds a frequency from before and keeps it.
        EXPECT_EQ(Bank96::rows_of(fx.convgrid(), 3), c.expected + QStringList {"10:855.0|old|MOT"});
        EXPECT_EQ(fx.state.site_freq_count, c.count);
        // The box is set only when control channels were actually imported. With nothing ticked it
        // stays unset even though primary and alternate are both on.
        EXPECT_EQ(fx.target.member(QStringLiteral("chk_cc"), 1),
            c.control_box ? QVariant(1) : QVariant());
        EXPECT_EQ(fx.target.log.last(), QStringLiteral("call leeg_status()"));
    }
}

// The two modes stop at different rows and count differently: plain mode writes 49 rows but counts
// all 60, while control channel mode writes 50 and its count stops there too.
TEST(Site96, At49RowsPlainAnd50WithControlChannels)
{
    for (const bool control : {false, true}) {
        SCOPED_TRACE(control);
        Bank96 fx;
        fx.selection.options.primary_cc = control;
        fx.selection.options.all_cc = control;
        for (int n = 1; n <= 60; ++n)
            fx.site(QStringLiteral("f%1").arg(n));
        create_site96(fx.import);
        const QStringList rows = Bank96::rows_of(fx.convgrid(), 1);
        const int last = control ? 50 : 49;
        ASSERT_EQ(rows.size(), last);
        EXPECT_EQ(rows.last(), QStringLiteral("%1:f%1").arg(last));
        EXPECT_EQ(fx.state.site_freq_count, control ? 50 : 60);
        // The last frequency text is f60 in both modes, so the rows past the limit are still read,
        // just not written.
        EXPECT_EQ(fx.state.import_freq_text, QStringLiteral("f60"));
    }

    // No bank chosen: only the closing call.
    Bank96 none;
    none.inputs.bank_index = -1;
    none.site(QStringLiteral("851.1"));
    create_site96(none.import);
    EXPECT_EQ(none.target.log, QStringList {"call leeg_status()"});
}
