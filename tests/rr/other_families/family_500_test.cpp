// Family 500 (model code 0): the trunk editor's system and talkgroup rows, the band plans in
// model_table, the trunk frequency slots, and the conventional channel grid, against a recording
// family target with the family's real extents.
#include "family_fixture.h"
#include "rr/import/other_families/converters.h"
#include "rr/import/other_families/family_500.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <iterator>

using namespace rr::import;
using namespace rr::import::other;

namespace {

Row row(bool ticked, const QStringList &cells)
{
    // Cells are positional, so each builder below has to put its values at the index the import
    // reads. A row with ticked set to false is there to show that the import passes it over.
    Row r;
    r.ticked = ticked;
    r.cells = cells;
    return r;
}

// ListView1: decimal id, description, alpha tag, category, subfleet id.
Row talkgroup(const QString &id, const QString &description, const QString &alpha = {},
    const QString &category = {}, const QString &subfleet = {}, bool ticked = true)
{
    // Cell 0 holds a fixed "0", which puts the decimal id in cell 1 and the subfleet id in cell 5.
    // An EDACS or Motorola case with a blank or "0" decimal id relies on cell 5 for its result.
    return row(ticked, {"0", id, description, alpha, category, subfleet});
}

// ListView2: frequency, LCN, use.
Row site_frequency(const QString &mhz, const QString &lcn, const QString &use, bool ticked = true)
{
    // Two fixed cells come first, so the frequency is in cell 2, the LCN in cell 3 and the use in
    // cell 4. The tests use "d" for a primary control channel, "a" for an alternate one and "" for
    // neither.
    return row(ticked, {"0", "Site", mhz, lcn, use});
}

// ListView3: frequency, description, display, subtone, category, mode code.
Row channel(const QString &mhz, const QString &description, const QString &display = {},
    const QString &subtone = {}, const QString &category = {}, const QString &mode = {},
    bool ticked = true)
{
    // The frequency is in cell 0 here, unlike in the two trunk lists. Two blank cells keep the
    // mode code in cell 7.
    return row(ticked, {mhz, description, display, subtone, category, "", "", mode});
}

// The five fields of a band plan entry as the recorder logs them.
QStringList plan_lines(int system, int entry, const QStringList &fields)
{
    // The fields go to columns 1 to 5, hence k + 1. From the cases below they are first channel,
    // last channel, offset, base frequency and step, all compared as text, so "25" and "25.0" are
    // different results.
    QStringList lines;
    for (int k = 0; k < fields.size(); ++k)
        lines << QStringLiteral("model_table[%1,%2,%3]=%4")
                     .arg(system)
                     .arg(entry)
                     .arg(k + 1)
                     .arg(fields[k]);
    return lines;
}

QStringList rebanded_plan(int system)
{
    // Six fixed entries that depend on nothing but the system number. Their order matters, because
    // the tests compare the log as an ordered list.
    return plan_lines(system, 1, {"440", "559", "440", "851.025", "25.0"})
        + plan_lines(system, 2, {"0", "719", "0", "851.0125", "25.0"})
        + plan_lines(system, 3, {"720", "759", "0", "848.000", "25.0"})
        + plan_lines(system, 4, {"815", "831", "0", "846.625", "25.0"})
        + plan_lines(system, 5, {"958", "958", "958", "868.975", "25.0"})
        + plan_lines(system, 6, {"961", "1022", "0", "843.400", "25.0"});
}

QStringList slot_lines(int system, int first_slot, const QStringList &frequencies)
{
    // The slot is the first index and the system the second, the reverse of model_table, where the
    // system comes first. The frequencies must already be in the padded form, as they go into the
    // expected line unchanged.
    QStringList lines;
    for (int k = 0; k < frequencies.size(); ++k)
        lines << QStringLiteral("site_frequency_table[%1,%2,0]=%3")
                     .arg(first_slot + k)
                     .arg(system)
                     .arg(frequencies[k]);
    return lines;
}

// n distinct control-channel frequencies 851.0125, 851.0375, ... in the NNNN.NNNN form.
QStringList distinct_frequencies(int n)
{
    // The literal "0" in front gives four digits before the point as long as the value stays
    // between 100 and 1000 MHz. The largest list used here, 205 entries, ends at 0856.1125, and a
    // step of 0.025 keeps the entries distinct at four decimals.
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("0%1").arg(851.0125 + 0.025 * i, 0, 'f', 4);
    return list;
}

QStringList column(const core::TextGrid &grid, int col, int first_row = 1)
{
    // Starting at row 1 leaves out the title row. Tests that also want to leave out the row
    // already in the grid pass 2.
    QStringList texts;
    for (int r = first_row; r < grid.rows(); ++r)
        texts << grid.text(r, col);
    return texts;
}

// Joins the recording target and import data of FamilyFixture with the family's three grids and
// two tables. The constructor sets up a Motorola system named METRO that will get number 3, and
// each test changes just what it is about before it calls the import functions.
class Family500 : public ::testing::Test, public test::FamilyFixture
{
protected:
    Family500()
    {
        model.model_code = 0;
        // The extents are highest indexes, not sizes: the tests expect writes to system 20 and
        // slot 32, and none to system 21. Slot 0 exists too and is where the backup variant
        // starts.
        target.add_table("model_table", {20, 16, 6});
        target.add_table("site_frequency_table", {32, 20, 0});
        systems.set_row_texts(0,
            {"", "System Type", "Alpha Tag", "Frequencies", "Digital AGC", "SuperTrack", "Dwell",
                "Multi-Site", "T-Tables", "Edit TTables", "index", "Threshold High",
                "Threshold Low", "Notes"});
        // An older system in row 1. A new system has to be appended as row 2 and leave this row as
        // it is.
        systems.set_row_texts(1, {"1", "LTR", "OLD"});
        talkgroups.set_text(0, 1, "ID");
        channels.set_text(0, 1, "Frequency");
        // The import calls new_trunk_system() and then takes the number of the new system from
        // this member, so setting it beforehand plays the part of the programmer's software.
        target.set_member("new_trunk_system", 0, "3");
        // set_member adds a line to the log as well. Without this clear, the tests that compare
        // the whole log would find the setup in it.
        target.log.clear();
        state.new_system_name = "METRO";
        selection.trunk.type_name = "Motorola";
    }

    // The log lines of one table or member.
    QStringList logged(const QString &prefix) const
    {
        // The prefix becomes part of a regular expression, so brackets or parentheses in it would
        // act as pattern characters; the callers pass plain table names. The filter keeps the
        // order of the log, which lets the tests check the order of writes.
        return target.log.filter(QRegularExpression(QLatin1Char('^') + prefix));
    }

    void make_system(const QString &number, bool rebanded = false)
    {
        // The number must be in place before create_data500 runs. This leaves a
        // "new_trunk_system(0)=..." line in the log, so tests that use this helper either filter
        // the log or expect that line.
        target.set_member("new_trunk_system", 0, number);
        create_data500(f, rebanded);
    }

    // The tests change selection, inputs, model and state between calls and pass this same import
    // again, so anything one case leaves behind is seen by the next unless it is reset.
    FamilyImport &f = import;
    test::ScriptedDialogs dialogs;
    // The three grids start with a title row and one more row. FamilyFixture is a base class, so
    // target is already constructed when these initializers add the grids to it.
    core::TextGrid &systems = target.add_grid("tsgrid", 0, 2, 14);
    core::TextGrid &talkgroups = target.add_grid("tgrid1", 0, 2, 23);
    core::TextGrid &channels = target.add_grid("grid1", 0, 2, 16);
};

// ---- the system row and its band plans

TEST_F(Family500, SystemRowTakesTheTypeOfTheSystemBandAndModel)
{
    // Type names are matched without regard to case, as "Edacs" and "EDACS" show. A Project 25
    // system gets "P25 AUTO", but a UHF label makes it "MOT VHF/UHF" and model variant 310 makes
    // it "MOT 800/900". The DMR case stays on 800/900 with default tables although it has a band
    // label.
    struct Case
    {
        const char *type, *flavor, *band;
        int variant;
        bool rebanded;
        const char *type_text, *tables;
        bool tag_filters_after;
    };
    const Case cases[] = {
        {"Motorola", "Type II", "", 0, false, "MOT 800/900", "Default", true},
        {"Motorola", "Type II", "", 0, true, "MOT 800/900", "Custom", true},
        {"Edacs", "Narrowband", "", 0, false, "EDACS NARROW", "Default", false},
        {"EDACS", "Standard/Networked", "", 0, false, "EDACS STANDARD", "Default", false},
        {"Ltr", "Standard", "", 0, false, "LTR", "Default", false},
        {"Project 25", "Phase I", "", 0, false, "P25 AUTO", "Default", true},
        {"Project 25", "Phase I", "UHF", 0, false, "MOT VHF/UHF", "Custom", true},
        {"Project 25", "Phase I", "", 310, false, "MOT 800/900", "Default", true},
        {"DMR", "Tier III", "vhf", 0, false, "MOT 800/900", "Default", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.band + " " + std::to_string(c.rebanded));
        // Cuts off the system added by the previous case, so that the new one lands in row 2
        // again.
        systems.set_rows(2);
        selection.trunk.type_name = c.type;
        selection.trunk.flavor_name = c.flavor;
        selection.trunk.band_label = c.band;
        // Each case gets a band plan, including those that expect "Default". That shows a plan
        // alone does not switch the tables to "Custom".
        selection.trunk.band_plan = {{"406.0125", "12.5", "0"}};
        model.model_variant = c.variant;
        // Set again for each case because create_data500 turns the flag off for EDACS and LTR
        // systems. Without this the Motorola and P25 cases after them would see false.
        inputs.tag_filters = true;
        create_data500(f, c.rebanded);
        EXPECT_EQ(systems.row_texts(1),
            QStringList({"1", "LTR", "OLD", "", "", "", "", "", "", "", "", "", "", ""}));
        // Column 0 is the running row number, 2, while column 10 is the system number that came
        // from the target, 3. The two are independent, and the table writes go by the second.
        EXPECT_EQ(systems.row_texts(2),
            QStringList({"2", c.type_text, "METRO", "double click", "On", "On", "0", "Roam",
                c.tables, "double click", "3", "95", "75", ""}));
        EXPECT_EQ(inputs.tag_filters, c.tag_filters_after);
        EXPECT_EQ(state.target_system_number, 3);
    }
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(Family500, BandPlansGoToModelTableUnderTheNewSystem)
{
    // A plan entry holds base, step and offset; the table wants first, last, offset, base and
    // step. First equals the offset. In the three-entry UHF plan the offsets 0, 400 and 600 give
    // 0-399, 400-599 and 600-759, the last entry running to 759. With a second offset of 380, the
    // first entry is expected to end at 759.
    struct Case
    {
        const char *name;
        bool rebanded;
        const char *band;
        QList<rr::BandPlanEntry> plan;
        const char *number;
        QStringList lines;
        const char *tables;
    };
    // In the rebanded VHF case the six rebanded entries are written first and the band's own
    // entries 1 and 2 after them, so those two replace the rebanded ones and entries 3 to 6
    // remain. System 21 lies past the table's extent of 20: no line is logged, yet the grid still
    // says "Custom".
    const Case cases[] = {
        {"plain 800", false, "", {{"851.0125", "25", "0"}}, "3", {}, "Default"},
        {"rebanded", true, "", {}, "3", rebanded_plan(3), "Custom"},
        {"vhf 0/400", false, "VHF", {{"150.0", "5", "0"}, {"160.0", "12.5", "400"}}, "4",
            plan_lines(4, 1, {"0", "399", "0", "150.0", "5"})
                + plan_lines(4, 2, {"400", "759", "400", "160.0", "12.5"}),
            "Custom"},
        {"vhf 0/380", false, "VHF", {{"150.0", "5", "0"}, {"160.0", "12.5", "380"}}, "4",
            plan_lines(4, 1, {"0", "759", "0", "150.0", "5"})
                + plan_lines(4, 2, {"380", "759", "380", "160.0", "12.5"}),
            "Custom"},
        {"uhf three entries", false, "UHF",
            {{"406.0", "12.5", "0"}, {"410.0", "12.5", "400"}, {"420.0", "25", "600"}}, "20",
            plan_lines(20, 1, {"0", "399", "0", "406.0", "12.5"})
                + plan_lines(20, 2, {"400", "599", "400", "410.0", "12.5"})
                + plan_lines(20, 3, {"600", "759", "600", "420.0", "25"}),
            "Custom"},
        {"rebanded vhf", true, "VHF", {{"150.0", "5", "0"}, {"160.0", "12.5", "400"}}, "3",
            rebanded_plan(3) + plan_lines(3, 1, {"0", "399", "0", "150.0", "5"})
                + plan_lines(3, 2, {"400", "759", "400", "160.0", "12.5"}),
            "Custom"},
        {"system past the table", true, "VHF", {{"150.0", "5", "0"}}, "21", {}, "Custom"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both the log and the grid have to start afresh, since the expected lines are the
        // complete model_table output of one case and the checks below read row 2.
        target.log.clear();
        systems.set_rows(2);
        selection.trunk.band_label = c.band;
        selection.trunk.band_plan = c.plan;
        make_system(c.number, c.rebanded);
        EXPECT_EQ(logged("model_table"), c.lines);
        EXPECT_EQ(systems.text(2, 8), c.tables);
        EXPECT_EQ(systems.text(2, 10), c.number);
    }
}

TEST_F(Family500, NoNewSystemStopsBeforeAnyGridOrTable)
{
    // Ticked rows, a band label and rebanding are all supplied, so if a step failed to stop it
    // would have something to write and would show up in the log or the grids.
    selection.lists.list_view[1] = {talkgroup("100", "Dispatch")};
    selection.lists.list_view[2] = {site_frequency("851.0125", "1", "d")};
    selection.trunk.band_label = "VHF";
    // Zero, a negative number, an empty text and a text that is no number all count as no system.
    for (const char *number : {"0", "-1", "", "none"}) {
        SCOPED_TRACE(number);
        dialogs.clear();
        target.log.clear();
        make_system(number, true);
        // These are called although the system failed, since the import's later steps may still
        // run. They have to stay silent: no second dialog and no log line.
        count_cc_500(f);
        create_site500(f, 0, 0, "0");
        create_site500_backup(f, 0, 0, "0");
        // ASSERT rather than EXPECT, because the lines below index the first call and must not run
        // on an empty list.
        ASSERT_EQ(dialogs.calls.size(), 1u);
        EXPECT_EQ(dialogs.calls[0].text, "Failed to create new trunk system");
        EXPECT_EQ(dialogs.calls[0].buttons, core::Buttons::Ok);
        EXPECT_TRUE(dialogs.calls[0].title.isEmpty());
        EXPECT_EQ(systems.rows(), 2);
        EXPECT_EQ(talkgroups.rows(), 2);
        EXPECT_EQ(target.log,
            QStringList(
                {QStringLiteral("new_trunk_system(0)=%1").arg(number), "call new_trunk_system()"}));
    }
}

// ---- the talkgroup rows

TEST_F(Family500, TalkgroupIdsTakeTheFormOfTheSystemType)
{
    // LTR ids of four and five digits are padded to six ("1234" to "001234"), while three digits
    // stay as they are. EDACS ids are split into agency, fleet and subfleet: 2047 = 15 * 128 + 15
    // * 8 + 7 gives "15-157". With a decimal id of 0 the subfleet cell is used, and 129 = 1 * 128
    // + 0 * 8 + 1 gives "01-001". Motorola takes the subfleet text unchanged when the decimal id
    // is blank or 0.
    struct Case
    {
        const char *type;
        QList<Row> rows;
        QStringList ids;
    };
    const Case cases[] = {
        {"LTR",
            {talkgroup("1234", "a"), talkgroup("12345", "b"), talkgroup("123456", "c"),
                talkgroup("123", "d")},
            {"001234", "012345", "123456", "123"}},
        {"Edacs", {talkgroup("2047", "a"), talkgroup("0", "b", {}, {}, "129")},
            {"15-157", "01-001"}},
        {"Motorola",
            {talkgroup("", "a", {}, {}, "100-5"), talkgroup("0", "b", {}, {}, "77"),
                talkgroup("4501", "c"), talkgroup("4502", "unticked", {}, {}, {}, false)},
            {"100-5", "77", "4501"}},
    };
    // Raises the row limit well above what the cases need, so that the limit plays no part in the
    // result.
    model.talkgroup_rows = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // When the grid has just the title and one blank row, that row stays and the imported rows
        // begin at row 2. That is why the ids are read from row 2 on.
        talkgroups.set_rows(2);
        talkgroups.set_row_texts(1, QStringList(23, QString()));
        selection.trunk.type_name = c.type;
        selection.lists.list_view[1] = c.rows;
        create_data500(f, false);
        EXPECT_EQ(column(talkgroups, 1, 2), c.ids);
    }
}

TEST_F(Family500, TalkgroupTagsFollowTheTagOptions)
{
    // Tags hold 16 characters. The alpha tag is used when short_alpha is set and it is not blank;
    // otherwise the description is. With keep_short and remove_spaces, "Northern Fires Ops" (18)
    // is squeezed to "NorthernFiresOps" (16), but "Say Hi" fits and keeps its space. An
    // "&amp;quot;" entity is dropped, while a plain double quote becomes an apostrophe and a comma
    // a semicolon.
    struct Case
    {
        bool short_alpha, keep_short, remove_spaces, upper;
        const char *description, *alpha, *tag;
    };
    const Case cases[] = {
        {true, false, false, false, "Police Dispatch", "PD Disp", "PD Disp"},
        {true, false, true, false, "Fire &amp; Rescue Main Channel", "", "Fire & Rescue Ma"},
        {false, true, true, false, "Northern Fires Ops", "NFO", "NorthernFiresOps"},
        {false, true, false, false, "Northern Fires Ops", "NFO", "Northern Fires O"},
        {false, false, true, false, "County Fire Main", "CFM", "County Fire Main"},
        {false, true, true, false, "Say &quot;Hi&quot;", "", "Say Hi"},
        {false, false, false, true, "Fire \"Main\", North", "", "FIRE 'MAIN'; NOR"},
        {true, false, false, false, "", "", ""},
    };
    model.talkgroup_rows = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        talkgroups.set_rows(2);
        talkgroups.set_text(1, 1, "");
        selection.options.short_alpha = c.short_alpha;
        inputs.keep_short_tags = c.keep_short;
        selection.options.remove_spaces = c.remove_spaces;
        selection.options.upper_case = c.upper;
        selection.lists.list_view[1] = {talkgroup("100", c.description, c.alpha)};
        create_data500(f, false);
        EXPECT_EQ(talkgroups.text(2, 2), c.tag);
    }
}

TEST_F(Family500, TalkgroupRowsFollowTheKeptRowsUpToTheGridLimit)
{
    // Row 4 is left blank. A row counts as kept by its id in column 1, so row 2 is dropped despite
    // its text, and so is row 4. The title, two old rows and one new row make the four rows
    // expected below.
    talkgroups.set_rows(5);
    talkgroups.set_row_texts(1, {"", "5001", "OLD A"});
    talkgroups.set_row_texts(2, {"", "", "stray text"});
    talkgroups.set_row_texts(3, {"", "5003", "OLD C"});
    selection.lists.list_view[1] = {talkgroup("100", "Dispatch", "DISP", "Police")};
    create_data500(f, false);

    ASSERT_EQ(talkgroups.rows(), 4);
    EXPECT_EQ(column(talkgroups, 2), QStringList({"OLD A", "OLD C", "Dispatch"}));
    EXPECT_EQ(column(talkgroups, 0), QStringList({"1", "2", "3"}));
    QStringList expected(23, QString());
    expected[0] = "3";
    expected[1] = "100";
    // The description is the tag here, not "DISP", because short_alpha is not set.
    expected[2] = "Dispatch";
    expected[4] = "METRO";
    expected[5] = "Group";
    expected[15] = "On";
    expected[16] = "20";
    expected[21] = "3";
    expected[22] = "3";
    EXPECT_EQ(talkgroups.row_texts(3), expected);
    EXPECT_TRUE(talkgroups.redraw());

    // The grid never grows past talkgroup_grid_rows rows, title row included.
    struct Limit
    {
        // The ticked count is the same in all three cases, so the difference comes from the room
        // left. With a limit of 10, a grid of 10 rows takes none, one of 9 takes one, and one of 2
        // takes all three and ends at 5.
        int rows_before, ticked, rows_after;
    };
    for (const Limit &l : {Limit {10, 3, 10}, Limit {9, 3, 10}, Limit {2, 3, 5}}) {
        SCOPED_TRACE(l.rows_before);
        talkgroups.set_rows(l.rows_before);
        for (int r = 1; r < l.rows_before; ++r)
            talkgroups.set_text(r, 1, QString::number(6000 + r));
        selection.lists.list_view[1].clear();
        for (int k = 0; k < l.ticked; ++k)
            selection.lists.list_view[1] << talkgroup(QString::number(100 + k), "Dispatch");
        create_data500(f, false);
        EXPECT_EQ(talkgroups.rows(), l.rows_after);
    }
}

TEST_F(Family500, TalkgroupScanListsFollowTheScanListChoice)
{
    // The position in this list is the scan list number: Police at 2 becomes "-2". EMS is not in
    // the list, so its talkgroup gets a blank scan list and causes no rename.
    state.checked_category_names[1] = "Fire";
    state.checked_category_names[2] = "Police";
    selection.lists.list_view[1] = {talkgroup("100", "a", {}, "Police"),
        talkgroup("101", "b", {}, "EMS"), talkgroup("102", "c", {}, "Police")};
    // The controls are numbered from the scan list: list 2 goes to qtext(11) and Check2(1), just
    // as list 1 goes to qtext(10) and Check2(0).
    const QStringList renamed = {"qtext(11)=Police", "Check2(1)=1", "call Command11_Click(4)"};
    struct Case
    {
        int option;
        bool rename;
        int bank;
        QStringList texts;
        QStringList log;
    };
    // Option 0 copies the typed text, option 1 goes by category, and option 2 puts all rows in one
    // bank, written as bank_index + 1: 4 gives "-5" and -1 gives "-0". The rename sequence runs
    // once per matching talkgroup, not once per category, so the two Police rows log it twice.
    const Case cases[] = {
        {0, false, 0, {"-1-3", "-1-3", "-1-3"}, {}},
        {1, false, 0, {"-2", "", "-2"}, {}},
        {1, true, 0, {"-2", "", "-2"}, renamed + renamed},
        {2, false, -1, {"-0", "-0", "-0"}, {}},
        {2, false, 4, {"-5", "-5", "-5"}, {}},
    };
    inputs.scanlist_text = "-1-3";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option * 10 + c.rename);
        talkgroups.set_rows(2);
        target.log.clear();
        inputs.scanlist_option = c.option;
        inputs.rename_scanlists = c.rename;
        inputs.bank_index = c.bank;
        create_data500(f, false);
        EXPECT_EQ(column(talkgroups, 3, 2), c.texts);
        EXPECT_EQ(target.log,
            QStringList({"call new_trunk_system()"}) + c.log
                + QStringList({"call maak_tscombo()"}));
    }
}

TEST_F(Family500, OneSystemWritesItsStepsInOrder)
{
    // Rebanding and a UHF band plan are both active, so both kinds of model_table writes appear in
    // a single log.
    selection.trunk.band_label = "UHF";
    selection.trunk.band_plan = {{"406.0", "12.5", "0"}};
    state.checked_category_names[1] = "Fire";
    inputs.scanlist_option = 1;
    inputs.rename_scanlists = true;
    selection.lists.list_view[1] = {talkgroup("100", "a", {}, "Fire")};
    create_data500(f, true);
    // The order carries meaning. The rebanded plan comes right after the new system, the scan list
    // renames come before maak_tscombo(), and the band's own plan comes last, so its entry 1
    // replaces the rebanded entry 1. A single plan entry runs from 0 to 759.
    EXPECT_EQ(target.log,
        QStringList({"call new_trunk_system()"}) + rebanded_plan(3)
            + QStringList(
                {"qtext(10)=Fire", "Check2(0)=1", "call Command11_Click(4)", "call maak_tscombo()"})
            + plan_lines(3, 1, {"0", "759", "0", "406.0", "12.5"}));
}

// ---- trunk frequencies

TEST_F(Family500, ControlChannelListKeepsEachFrequencyOnce)
{
    // Ticked rows with use "d" or "a" count; the unticked 853 and the 854 without a use do not.
    // The second 851.0125 is skipped, but the blank and the "0" frequency each take an entry as
    // 0000.0000.
    selection.lists.list_view[2] = {site_frequency("851.0125", "1", "d"),
        site_frequency("851.0125", "2", "a"), site_frequency("852.5", "3", "a"),
        site_frequency("853", "4", "d", false), site_frequency("854", "5", ""),
        site_frequency("", "6", "d"), site_frequency("0", "7", "d"),
        site_frequency("1240", "8", "a")};
    count_cc_500(f);
    // This is the zero-based index of the last entry, not a count: five entries give 4.
    EXPECT_EQ(state.cc_last_index, 4);
    EXPECT_EQ(state.cc_frequency_list.mid(0, 6),
        QStringList({"0851.0125", "0852.5000", "0000.0000", "0000.0000", "1240.0000", ""}));
    EXPECT_EQ(state.cc_frequency_list.size(), 201);

    // Every count starts from an empty list; past entry 200 only the index counts on.
    selection.lists.list_view[2].clear();
    // Five more than the list's 201 entries can hold plus one would be 206; with 205 the index
    // reaches 204 while entries 0 to 200 are all that is stored.
    const QStringList many = distinct_frequencies(205);
    for (const QString &mhz : many)
        selection.lists.list_view[2] << site_frequency(mhz, "1", "a");
    count_cc_500(f);
    EXPECT_EQ(state.cc_last_index, 204);
    EXPECT_EQ(state.cc_frequency_list, many.mid(0, 201));
}

TEST_F(Family500, EachCopyTakesItsOwnBlockOfControlChannels)
{
    // Forty frequencies are more than the 32 slots of one system, so a second copy of the system
    // is needed for the last eight.
    const QStringList forty = distinct_frequencies(40);
    for (const QString &mhz : forty)
        selection.lists.list_view[2] << site_frequency(mhz, "1", "d");
    struct Case
    {
        int sites;
        int distinct;
        QStringList lines;
    };
    // System 3 takes the first 32 in slots 1 to 32, and system 4 takes the other 8 from slot 1
    // again. A second site in the same copy adds no lines, which is why one and two sites expect
    // the same output.
    const Case cases[] = {
        {1, 40, slot_lines(3, 1, forty.mid(0, 32)) + slot_lines(4, 1, forty.mid(32))},
        {2, 40, slot_lines(3, 1, forty.mid(0, 32)) + slot_lines(4, 1, forty.mid(32))},
        {2, 20, slot_lines(3, 1, forty.mid(0, 20))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sites * 100 + c.distinct);
        // The control-channel list and the counts live in state, so a fresh state keeps one case
        // from feeding the next. The new target needs its frequency table added again.
        state = FamilyState();
        target = test::RecordingTarget();
        target.add_table("site_frequency_table", {32, 20, 0});
        for (int k = 0; k < 40; ++k)
            selection.lists.list_view[2][k].ticked = k < c.distinct;
        // The model-0 road: count, then per copy the system and each ticked site.
        count_cc_500(f);
        // With 40 frequencies the last index is 39, and (39 - 1) / 32 + 1 gives 2 copies. With 20
        // it is 19, which is below 32, so one copy is enough.
        const int copies = state.cc_last_index >= 32 ? (state.cc_last_index - 1) / 32 + 1 : 1;
        state.site_freq_count = -1;
        for (int copy = 0; copy < copies; ++copy) {
            // The copies get numbers 3 and 4. The running frequency count is set before the loop
            // and not here, so the copies share it as they would in one import.
            make_system(QString::number(3 + copy));
            for (int site = 0; site < c.sites; ++site)
                create_site500(f, 0, 0, QString::number(site));
        }
        EXPECT_EQ(logged("site_frequency_table"), c.lines);
    }
}

TEST_F(Family500, EdacsAndLtrFrequenciesTakeTheirLcnSlots)
{
    struct Case
    {
        const char *type;
        QList<Row> rows;
        QStringList lines;
    };
    // 34 rows with one LCN, two more than a system has slots, so that the stop at 32 can be seen.
    QList<Row> same_lcn;
    for (int k = 0; k < 34; ++k)
        same_lcn << site_frequency("866.0375", "5", "");
    // The LCN itself is the slot, so the EDACS lines come in row order as slots 1, 3 and 2. The
    // use plays no part: rows with a blank use are written too. The unticked row is skipped, and
    // LCN 40 is dropped because it lies past slot 32.
    const Case cases[] = {
        {"EDACS",
            {site_frequency("866.0125", "1", ""), site_frequency("866.0375", "3", "d"),
                site_frequency("866.0625", "2", "", false), site_frequency("866.0875", "2", "a"),
                site_frequency("866.1125", "40", "")},
            {"site_frequency_table[1,3,0]=0866.0125", "site_frequency_table[3,3,0]=0866.0375",
                "site_frequency_table[2,3,0]=0866.0875"}},
        // The running count passes the slots it finds taken and stops at 32.
        {"ltr", same_lcn, QStringList(32, "site_frequency_table[5,3,0]=0866.0375")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        state.site_freq_count = -1;
        target = test::RecordingTarget();
        target.add_table("site_frequency_table", {32, 20, 0});
        selection.trunk.type_name = c.type;
        selection.lists.list_view[2] = c.rows;
        make_system("3");
        create_site500(f, 0, 0, "0");
        EXPECT_EQ(logged("site_frequency_table"), c.lines);
    }
}

TEST_F(Family500, SystemWithoutControlChannelCountStartsEmpty)
{
    // A DMR system has no control-channel count: a new import's list is empty, so nothing goes.
    selection.trunk.type_name = "DMR";
    // A ticked primary channel is present, so the empty result shows that for this type the site
    // step works from the counted list and not straight from these rows.
    selection.lists.list_view[2] = {site_frequency("851.0125", "1", "d")};
    state.site_freq_count = -1;
    make_system("3");
    create_site500(f, 0, 0, "0");
    EXPECT_TRUE(logged("site_frequency_table").isEmpty());
}

TEST_F(Family500, BackupVariantChoosesByTheControlChannelOptions)
{
    // From a count of -1 the Motorola cases fill slots from 0 upward. Without options each ticked
    // row is written, repeats included. Primary and alternate select "d" and "a" rows, and all_cc
    // overrides primary and writes each ticked frequency once, even 853 with its blank use. EDACS
    // ignores the options and uses the LCN as the slot, so 851.0125 goes to both 1 and 4.
    struct Case
    {
        const char *name, *type;
        bool primary, alternate, all;
        QStringList lines;
    };
    const auto line = [](int slot, const char *mhz) {
        return QStringLiteral("site_frequency_table[%1,3,0]=%2").arg(slot).arg(mhz);
    };
    const Case cases[] = {
        {"every frequency in turn", "Motorola", false, false, false,
            {line(0, "0851.0125"), line(1, "0851.0125"), line(2, "0852.0000"),
                line(3, "0853.0000")}},
        {"primary only", "Motorola", true, false, false, {line(0, "0851.0125")}},
        {"alternate only", "Motorola", false, true, false, {line(0, "0852.0000")}},
        {"all control channels", "Motorola", true, false, true,
            {line(0, "0851.0125"), line(1, "0852.0000"), line(2, "0853.0000")}},
        {"edacs by lcn", "EDACS", true, true, false,
            {line(1, "0851.0125"), line(4, "0851.0125"), line(2, "0852.0000"),
                line(3, "0853.0000")}},
    };
    // 851.0125 appears twice with different LCNs to tell the modes that drop repeats from those
    // that keep them. The unticked 860 must not appear in any case.
    selection.lists.list_view[2] = {site_frequency("851.0125", "1", "d"),
        site_frequency("851.0125", "4", "d"), site_frequency("852", "2", "a"),
        site_frequency("860", "5", "a", false), site_frequency("853", "3", "")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        state.site_freq_count = -1;
        target = test::RecordingTarget();
        target.add_table("site_frequency_table", {32, 20, 0});
        selection.trunk.type_name = c.type;
        selection.options.primary_cc = c.primary;
        selection.options.alternate_cc = c.alternate;
        selection.options.all_cc = c.all;
        make_system("3");
        create_site500_backup(f, 0, 0, "0");
        EXPECT_EQ(logged("site_frequency_table"), c.lines);
    }

    // A full system takes nothing more, and nothing overwrites its last slot.
    state.site_freq_count = 32;
    // The system made by the last case is still in state, so a full count is what holds the writes
    // back. Clearing the log removes that case's lines, and resetting the options below selects
    // the mode that would otherwise write each ticked row.
    target.log.clear();
    selection.trunk.type_name = "Motorola";
    selection.options = ImportOptions();
    create_site500_backup(f, 0, 0, "0");
    EXPECT_TRUE(target.log.isEmpty());
}

// ---- conventional channels

TEST_F(Family500, ChannelTagsFollowTheTagOptions)
{
    // The limit is again 16 characters, but spaces are handled differently from the talkgroup
    // tags. "County Fire Main" is exactly 16 and keeps its spaces; "County Fire Main1" is 17 and
    // becomes "CountyFireMain1", whether keep_short is set or not. The display text is used when
    // short_alpha is set and it is not blank.
    struct Case
    {
        bool short_alpha, keep_short, remove_spaces, upper;
        const char *description, *display, *tag;
    };
    const Case cases[] = {
        {true, false, true, false, "County Fire Main", "CFM", "CFM"},
        {true, false, true, false, "County Fire Main", "", "County Fire Main"},
        {false, false, true, false, "County Fire Main", "CFM", "County Fire Main"},
        {false, false, true, false, "County Fire Main1", "CFM", "CountyFireMain1"},
        {false, true, true, false, "County Fire Main1", "CFM", "CountyFireMain1"},
        {false, true, true, false, "County Fire Main", "CFM", "County Fire Main"},
        {false, false, false, true, "Fire, \"Dispatch\" South", "", "FIRE; 'DISPATCH'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        channels.set_rows(2);
        channels.set_text(1, 1, "");
        selection.options.short_alpha = c.short_alpha;
        inputs.keep_short_tags = c.keep_short;
        selection.options.remove_spaces = c.remove_spaces;
        selection.options.upper_case = c.upper;
        selection.lists.list_view[3] = {channel("154.4300", c.description, c.display)};
        import_conventional_500(f);
        EXPECT_EQ(channels.text(2, 2), c.tag);
    }
}

TEST_F(Family500, ChannelTonesAndModes)
{
    // The ending of the subtone picks the kind: PL gives CTCSS, DPL gives DCS and NAC gives P25,
    // though "F7E NAC" leaves both kind and tone blank. CSQ gives SEARCH without a tone. Mode
    // codes 1, 3 and 4 give FM, AM and NFM; the others tried here, blank included, give AUTO.
    struct Case
    {
        const char *subtone, *mode, *kind, *tone, *shown_mode;
    };
    const Case cases[] = {
        {"123.0 PL", "1", "CTCSS", "123.0", "FM"},
        {"023 DPL", "3", "DCS", "023", "AM"},
        {"CSQ", "4", "SEARCH", "", "NFM"},
        {"F7E NAC", "2", "", "", "AUTO"},
        {"293 NAC", "", "P25", "293", "AUTO"},
        {"", "0", "", "", "AUTO"},
    };
    model.talkgroup_rows = 20;
    for (const Case &c : cases)
        selection.lists.list_view[3] << channel("154.4300", "Fire", {}, c.subtone, {}, c.mode);
    selection.lists.list_view[3] << channel("155.0000", "Unticked", {}, "100.0 PL", {}, "1", false);
    import_conventional_500(f);

    // The 2 stands for the title row and the blank row that stays in front, so case k is found in
    // row k + 2. The unticked channel must add nothing to the total.
    ASSERT_EQ(channels.rows(), 2 + int(std::size(cases)));
    for (int k = 0; k < int(std::size(cases)); ++k) {
        SCOPED_TRACE(cases[k].subtone);
        EXPECT_EQ(channels.text(k + 2, 4), cases[k].kind);
        EXPECT_EQ(channels.text(k + 2, 5), cases[k].tone);
        EXPECT_EQ(channels.text(k + 2, 15), cases[k].shown_mode);
    }

    // The family's model 310 has no P25 tones; the others stay.
    model.model_variant = 310;
    // Trims the rows of the first run so that the second import starts at row 2 again. The same
    // ticked rows then show that just the "293 NAC" result changes, for both kind and tone.
    channels.set_rows(2);
    import_conventional_500(f);
    EXPECT_EQ(column(channels, 4, 2), QStringList({"CTCSS", "DCS", "SEARCH", "", "", ""}));
    EXPECT_EQ(column(channels, 5, 2), QStringList({"123.0", "023", "", "", "", ""}));
}

TEST_F(Family500, ChannelRowsFollowTheKeptRowsUpToTheGridLimit)
{
    inputs.scanlist_text = "-1-3";
    // As with the talkgroups, a row is kept by its column 1, here the frequency. Row 1 has text
    // but no frequency and goes, as does the blank row 3, and the old 460.1000 row moves up and is
    // numbered 1.
    channels.set_rows(4);
    channels.set_row_texts(1, {"", "", "stray"});
    channels.set_row_texts(2, {"", "460.1000", "OLD"});
    selection.lists.list_view[3] = {channel("154.4300", "Fire Dispatch", {}, "CSQ")};
    import_conventional_500(f);

    ASSERT_EQ(channels.rows(), 3);
    QStringList expected(16, QString());
    expected[0] = "2";
    expected[1] = "154.4300";
    expected[2] = "Fire Dispatch";
    expected[3] = "-1-3";
    expected[4] = "SEARCH";
    expected[15] = "AUTO";
    EXPECT_EQ(channels.row_texts(1),
        QStringList({"1", "460.1000", "OLD", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(channels.row_texts(2), expected);
    EXPECT_TRUE(channels.redraw());
    // Importing channels neither creates a trunk system nor touches a table; the object count is
    // refreshed once, after the rows.
    EXPECT_EQ(target.log, QStringList({"call count_objects()"}));

    // With 10 grid rows at most, a grid of 9 takes one frequency and drops the rest.
    channels.set_rows(9);
    for (int r = 1; r < 9; ++r)
        channels.set_text(r, 1, "460.0000");
    selection.lists.list_view[3] = {channel("154.1", "a"), channel("154.2", "b")};
    import_conventional_500(f);
    // Nine rows are the title and eight old channels, so one more reaches the limit of 10 and
    // 154.2 finds no room. The frequency stays "154.1" as typed, without the padding used for
    // trunk slots.
    EXPECT_EQ(column(channels, 1), QStringList(8, "460.0000") + QStringList({"154.1"}));
}

TEST_F(Family500, ChannelScanListsFollowTheCategoriesOfTheTickedFrequencies)
{
    // Categories are numbered in order of first appearance: Fire 1, Police 2, and the blank one 3
    // when lists are renamed. The unticked Roads row has no part in the result.
    selection.lists.list_view[3] = {channel("154.1", "a", {}, {}, "Fire"),
        channel("154.2", "b", {}, {}, "Police"), channel("154.3", "c", {}, {}, "Fire"),
        channel("154.4", "d", {}, {}, ""), channel("154.5", "e", {}, {}, "Roads", {}, false)};
    struct Case
    {
        int option;
        bool rename;
        int bank;
        QStringList texts;
        QStringList log;
    };
    // A blank category goes to list 20 when nothing is renamed, but to its own list 3, with an
    // empty name, when renaming is on. The rename sequence is logged for each channel, so Fire is
    // written twice.
    const Case cases[] = {
        {1, false, 0, {"-1", "-2", "-1", "-20"}, {}},
        {1, true, 0, {"-1", "-2", "-1", "-3"},
            {"qtext(10)=Fire", "Check2(0)=1", "call Command11_Click(4)", "qtext(11)=Police",
                "Check2(1)=1", "call Command11_Click(4)", "qtext(10)=Fire", "Check2(0)=1",
                "call Command11_Click(4)", "qtext(12)=", "Check2(2)=1", "call Command11_Click(4)"}},
        {2, false, 0, {"-1", "-1", "-1", "-1"}, {}},
    };
    model.talkgroup_rows = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option * 10 + c.rename);
        channels.set_rows(2);
        target.log.clear();
        inputs.scanlist_option = c.option;
        inputs.rename_scanlists = c.rename;
        inputs.bank_index = c.bank;
        // The road's conventional step for this family.
        build_group_numbers_250(f);
        // Has to follow build_group_numbers_250, which gathers the category numbers this step
        // turns into scan lists and renames.
        import_conventional_500(f);
        EXPECT_EQ(column(channels, 3, 2), c.texts);
        EXPECT_EQ(target.log, c.log + QStringList({"call count_objects()"}));
    }
}

TEST_F(Family500, AFamilyWithoutItsWindowsTakesNothing)
{
    NullTarget null;
    // Uses the fixture's own selection, inputs, model and state and swaps just the target, so the
    // rows ticked below are real input for each step.
    FamilyImport bare {selection, inputs, model, state, null};
    selection.lists.list_view[1] = {talkgroup("100", "Dispatch")};
    selection.lists.list_view[2] = {site_frequency("851.0125", "1", "d")};
    selection.lists.list_view[3] = {channel("154.1", "a")};
    create_data500(bare, true);
    count_cc_500(bare);
    create_site500(bare, 0, 0, "0");
    import_conventional_500(bare);
    // One message for the whole sequence: the failed system is reported once, and the count, site
    // and channel steps return without a dialog of their own.
    EXPECT_EQ(dialogs.messages(), QStringList({"Failed to create new trunk system"}));
}

} // namespace
