/*
 * Runs validate_grid over channel, talkgroup and site frequency grids and compares every cell with
 * the expected repair. The check rewrites cells in place, marks the given system as changed in the
 * workspace, and returns whether it changed anything, together with two lists: frequencies it kept
 * as typed and values the upload would refuse. Whether a row counts as filled depends on its
 * frequency or talkgroup, and several columns are repaired only in filled rows. Two message
 * functions turn the lists into text for the user.
 */
#include "grid/grid_check.h"

#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "grid/grid_access.h"
#include "model/workspace.h"
#include "support/scripted_dialogs.h"
#include "titled_grid.h"

#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

using core::TextGrid;

namespace {

// Entry 0 is left out because make_grid supplies column 0 itself; the first blank entry ends the
// list.
QStringList set_titles(const core::ColumnSet &set)
{
    QStringList titles;
    for (int i = 1; i < core::column_set_size && !set[i].isEmpty(); ++i)
        titles << set[i];
    return titles;
}

using test::data_rows;
using test::make_grid;

class ValidateGrid : public ::testing::Test
{
protected:
    test::ScriptedDialogs dialogs;
    grid::GridContext ctx;
    model::Workspace ws;
};

// Columns: Frequency, Alpha Tag, LockOut, PL/DPL, Tone L/Out, Attenuator, Mode, Priority,
// Alert Light, Alert Pattern, Alert Tone, Alert Level, AudioType, P25NAC, NumberTag,
// Volume Offset, Record.
const QList<QStringList> channel_rows = {
    {"145.5", "A=B", " on ", "67.0", "off", "x", "", "yes", "orange", "OFF", "10", "0", "analog",
        "2a5", "12abc", "+1", ""},
    // Its frequency is refused: from then on the row counts as empty.
    {"0", "[X]", "yes", "023", "yes", "", "", "yes", "orange", "", "", "", "", "search", "007", "",
        ""},
    {"", "ABCDEFGHIJKLMNOPQRST", "yes", "12.3", "", "x", "usb", "", "", "", "", "", " DIGITAL ",
        "XYZ", "", "", ""},
    {"851.0130", "Ok", "ON", "Search", "", "On", "nfm", "On", "blue", "slow", "9", "15", "",
        "Search", "1E4", "-3", "off"},
    // Below the last filled row.
    {"", "", "yes", "67", "yes", "x", "", "", "", "", "", "", "", "", "-5", "", ""},
};

// In row 1 the number tag "12abc" keeps its leading 12, and the unknown "x", "yes" and "orange"
// fall back to a blank or "Off". Row 2 loses its frequency, so its "yes" and "orange" stay, while
// its blank mode becomes "DCS" from the code 023. Row 3 has its tag cut from 20 to 16 characters.
// In row 4 "1E4" reads as 10000 and is capped at 999. Row 5 shows that tone, attenuator, audio
// type and number tag are repaired even below the last filled row.
const QList<QStringList> repaired_channel_rows = {
    {"145.5000", "A_B", " on ", "67.0", "off", "", "FM", "", "Off", "OFF", "Off", "Auto", "analog",
        "2a5", "12", "0", ""},
    {"", "X", "yes", "023", "yes", "", "DCS", "yes", "orange", "", "", "", "All", "", "7", "", ""},
    {"", "ABCDEFGHIJKLMNOP", "yes", "", "", "", "usb", "", "", "", "", "", " DIGITAL ", "", "", "",
        ""},
    {"851.0100", "Ok", "ON", "Search", "", "On", "nfm", "On", "blue", "slow", "9", "15", "All",
        "Search", "999", "-3", "off"},
    {"", "", "yes", "", "yes", "", "", "", "", "", "", "", "All", "", "", "", ""},
};

// Columns: Talkgroup, Alpha Tag, LockOut, Priority, Alert Light, Alert Pattern, Alert Tone,
// Alert Level, AudioType, NumberTag, Volume Offset, Record, DMR Tslot.
const QList<QStringList> talkgroup_rows = {
    {"I1234", "", "", "", "", "", "", "", "", "", "", "", ""},
    {"12 34", "", "no", "on", "Red", "fast", "3", "12", "all", "0", "2", "On", " 1"},
    {"70000", "", "", "", "", "", "", "", "", "999", "", "", "2"},
    {"abc", "", "x", "", "", "", "", "", "", "1000", "", "", "x"},
    {"", "", "", "", "", "", "", "", "", "-1", "", "", "any"},
};

// An "I" in front of a talkgroup becomes lower case and spaces are taken out, so "12 34" ends as
// 1234. "abc" is cleared, and its row then counts as empty: the "x" in LockOut and in DMR Tslot
// stays, though the audio type is still filled in and the tag 1000 is capped at 999. A slot with a
// space, " 1", does not match and becomes "Any".
const QList<QStringList> repaired_talkgroup_rows = {
    {"i1234", "", "", "", "Off", "Off", "Off", "Auto", "All", "", "0", "", "Any"},
    {"1234", "", "", "on", "Red", "fast", "3", "12", "all", "0", "2", "On", "Any"},
    {"70000", "", "", "", "Off", "Off", "Off", "Auto", "All", "999", "0", "", "2"},
    {"", "", "x", "", "", "", "", "", "All", "999", "", "", "x"},
    {"", "", "", "", "", "", "", "", "All", "", "", "", "any"},
};

} // namespace

TEST_F(ValidateGrid, RepairsAChannelGridColumnByColumn)
{
    TextGrid g = make_grid(set_titles(core::channel_grid_columns), channel_rows);
    // Redraw is off on entry, so finding it on below shows that the check switches it on when it
    // finishes.
    g.set_redraw(false);
    EXPECT_TRUE(grid::validate_grid(ctx, &g, 0, ws, 4).changed);
    const QList<QStringList> rows = data_rows(g);
    for (int r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows[r], repaired_channel_rows[r]) << "row " << r + 1;
    // One beep for the whole grid, however many cells were repaired.
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 1);
    EXPECT_TRUE(ws.system_changed(4));
    EXPECT_TRUE(g.redraw());
    // An override cursor left on the stack would stay on show in the whole application.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A second pass finds nothing to repair and moves no frequency.
    model::Workspace again;
    // Repairs have to be stable: 851.0130 became 851.0100, which must not move again. The fresh
    // workspace shows that a pass without repairs marks no change.
    EXPECT_FALSE(grid::validate_grid(ctx, &g, 0, again, 4).changed);
    EXPECT_EQ(data_rows(g), rows);
    EXPECT_FALSE(again.data_changed());
}

TEST_F(ValidateGrid, RepairsATalkgroupGrid)
{
    TextGrid g = make_grid(set_titles(core::talkgroup_grid_columns), talkgroup_rows);
    EXPECT_TRUE(grid::validate_grid(ctx, &g, 0, ws, 0).changed);
    const QList<QStringList> rows = data_rows(g);
    for (int r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows[r], repaired_talkgroup_rows[r]) << "row " << r + 1;
    EXPECT_TRUE(ws.data_changed());
    // System 0 is no system: the data is marked as changed, but no system with it.
    EXPECT_FALSE(ws.system_changed(0));
}

// Check never turns a text into another frequency: a frequency that reads is normalised, any other
// text stays as it is, marked, and is listed with its row; once it reads, the mark goes.
TEST_F(ValidateGrid, AFrequencyThatIsNoNumberKeepsItsTextAndIsMarked)
{
    using F = core::NumberFault;
    // Only row 2 holds a frequency that reads. The blank last row is no fault: it is neither
    // listed nor marked, and its mode stays blank, while the rows with unreadable text still count
    // as filled and get "FM".
    TextGrid g = make_grid({"Frequency", "Mode"},
        {{"1e308", ""}, {"154.43", ""}, {"0x10", ""}, {"-154.43", ""}, {"1234567890123456", ""},
            {"1e3", ""}, {"", ""}});
    const grid::GridCheck done = grid::validate_grid(ctx, &g, 0, ws, 4);
    EXPECT_EQ(data_rows(g),
        (QList<QStringList> {{"1e308", "FM"}, {"154.4300", "FM"}, {"0x10", "FM"}, {"-154.43", "FM"},
            {"1234567890123456", "FM"}, {"1e3", "FM"}, {"", ""}}));
    QStringList kept;
    // Row, text and fault go into one string, so that a failed comparison prints the whole list.
    for (const grid::KeptFrequency &cell : done.kept)
        kept << QStringLiteral("%1 %2 %3").arg(cell.row).arg(cell.text).arg(int(cell.fault));
    EXPECT_EQ(kept,
        (QStringList {QStringLiteral("1 1e308 %1").arg(int(F::NotANumber)),
            QStringLiteral("3 0x10 %1").arg(int(F::NotANumber)),
            QStringLiteral("4 -154.43 %1").arg(int(F::TooLow)),
            QStringLiteral("5 1234567890123456 %1").arg(int(F::TooHigh)),
            QStringLiteral("6 1e3 %1").arg(int(F::NotANumber))}));
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(g.cell_back_color(row, 1) == core::wrong_value_color, row != 2) << row;
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 0);

    g.set_text(1, 1, QStringLiteral("155.1"));
    const grid::GridCheck again = grid::validate_grid(ctx, &g, 0, ws, 4);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("155.1000"));
    EXPECT_EQ(g.cell_back_color(1, 1), core::row_back_color(1));
    // Row 1 now reads, so rows 3 to 6 are left.
    EXPECT_EQ(again.kept.size(), 4u);

    // A kept cell knows its row but not its grid; the caller pairs it with the name that the
    // message puts in front.
    std::vector<std::pair<QString, grid::KeptFrequency>> named;
    for (const grid::KeptFrequency &cell : again.kept)
        named.emplace_back(QStringLiteral("Fire"), cell);
    EXPECT_EQ(grid::kept_frequencies_message(named),
        "4 frequencies stay as they are, marked, until they are frequencies:\n"
        "Fire, row 3: The frequency \"0x10\" is not a number from 25 to 1300 MHz.\n"
        "Fire, row 4: The frequency \"-154.43\" is outside 25 to 1300 MHz.\n"
        "Fire, row 5: The frequency \"1234567890123456\" is outside 25 to 1300 MHz.\n"
        "Fire, row 6: The frequency \"1e3\" is not a number from 25 to 1300 MHz.");
}

// Check names every value the upload would refuse, in the upload's words, and leaves it as it
// stands, marked; the values the scanner takes pass without a word and lose an earlier mark.
TEST_F(ValidateGrid, NamesTheValuesTheUploadWouldRefuse)
{
    // Builds the expected sentence; what is the kind of value and span the permitted range with
    // its unit.
    const auto outside = [](const char *what, const char *text, const char *span) {
        return QStringLiteral("The %1 \"%2\" is outside %3.")
            .arg(QLatin1String(what), QLatin1String(text), QLatin1String(span));
    };
    // Both limits are themselves accepted: 25 and 1300, 1 and 65535. The talkgroup limit depends
    // on the type of the system: 65536 is refused for type 5 or 6 but passes without a type. An
    // "I" in front lifts it as well, and type 1 refuses 0 yet takes 700000.
    const struct
    {
        const char *type_code; // the system's type in the system table, "" for none
        const char *title;
        const char *cell;
        // The cell after the repairs, which come first: "6553 6" is joined to 65536 and then
        // refused, and the refusal quotes the repaired text.
        const char *after;
        QString refusal; // "" when the upload takes the value
    } cases[] = {
        {"0", "Frequency", "2000", "2000.0000",
            outside("frequency", "2000.0000", "25 to 1300 MHz")},
        {"0", "Frequency", "99999.000", "99999.000",
            outside("frequency", "99999.000", "25 to 1300 MHz")},
        {"0", "Frequency", "1300", "1300.0000", {}},
        {"0", "Frequency", "25", "025.0000", {}},
        {"0", "Frequency", "851.0125", "851.0125", {}},
        {"5", "Talkgroup", "65536", "65536", outside("talkgroup", "65536", "1 to 65535")},
        {"5", "Talkgroup", "999999999", "999999999",
            outside("talkgroup", "999999999", "1 to 65535")},
        {"6", "Talkgroup", "6553 6", "65536", outside("talkgroup", "65536", "1 to 65535")},
        {"1", "Talkgroup", "0", "0", outside("talkgroup", "0", "1 to 65535")},
        {"5", "Talkgroup", "65535", "65535", {}},
        {"1", "Talkgroup", "1", "1", {}},
        {"5", "Talkgroup", "I65536", "i65536", {}},
        {"1", "Talkgroup", "700000", "700000", {}},
        {"8", "Talkgroup", "999999", "999999", {}},
        {"", "Talkgroup", "65536", "65536", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type_code << " " << c.title << " " << c.cell);
        model::Workspace check;
        // The type is read from the row of the system that is passed to validate_grid, so both
        // must name system 3.
        check.system_table.set(3, model::SystemTable::type_col, QLatin1String(c.type_code));
        TextGrid g = make_grid({c.title, "Mode"}, {{c.cell, "FM"}, {"", ""}});
        // An earlier mark on a blank cell, which the check has to take away.
        g.set_cell_back_color(2, 1, core::wrong_value_color);
        const grid::GridCheck done = grid::validate_grid(ctx, &g, 0, check, 3);
        EXPECT_EQ(g.text(1, 1), QLatin1String(c.after));
        // These values go to the refused list and not to the kept one, so no value is reported
        // twice.
        EXPECT_TRUE(done.kept.empty());
        // Must be an ASSERT, since refused[0] is read below.
        ASSERT_EQ(done.refused.size(), c.refusal.isEmpty() ? 0u : 1u);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(done.refused[0].row, 1);
            EXPECT_EQ(done.refused[0].refusal, c.refusal);
        }
        EXPECT_EQ(g.cell_back_color(1, 1) == core::wrong_value_color, !c.refusal.isEmpty());
        EXPECT_NE(g.cell_back_color(2, 1), core::wrong_value_color);
    }

    std::vector<std::pair<QString, grid::RefusedValue>> named {
        {QStringLiteral("Fire"), {3, outside("frequency", "2000.0000", "25 to 1300 MHz")}},
        {QStringLiteral("Roads"), {1, outside("talkgroup", "65536", "1 to 65535")}}};
    EXPECT_EQ(grid::refused_values_message(named),
        "2 values the scanner does not take stay as they are, marked:\n"
        "Fire, row 3: The frequency \"2000.0000\" is outside 25 to 1300 MHz.\n"
        "Roads, row 1: The talkgroup \"65536\" is outside 1 to 65535.");
    // An empty list gives an empty text, not a heading with a count of 0.
    EXPECT_EQ(grid::refused_values_message({}), QString());
}

TEST_F(ValidateGrid, ModeRepairFollowsTheFlag)
{
    const QStringList titles = {"Frequency", "PL/DPL", "Mode"};
    const QList<QStringList> rows = {
        {"145.5", "67.0", ""}, {"145.5", "", "usb"}, {"145.5", "", ""}, {"145.5", "023", "NFM"}};
    // Flag 0 puts "FM" in place of a blank or unknown mode. Flag 1 leaves "usb" alone and fills a
    // blank mode only from the tone: 67.0 gives "CTCSS", no tone leaves it blank. A valid "NFM"
    // survives both.
    const struct
    {
        int flag;
        QStringList modes;
    } cases[] = {
        {0, {"FM", "FM", "FM", "NFM"}},
        {1, {"CTCSS", "usb", "", "NFM"}},
    };
    for (const auto &c : cases) {
        TextGrid g = make_grid(titles, rows);
        grid::validate_grid(ctx, &g, c.flag, ws, 0);
        QStringList modes;
        for (int r = 1; r < g.rows(); ++r)
            modes << g.text(r, 3);
        EXPECT_EQ(modes, c.modes) << c.flag;
    }
}

TEST_F(ValidateGrid, LeavesAGridWithoutFilledRowsAlone)
{
    const QStringList titles = set_titles(core::channel_grid_columns);
    // The other cells still need repair, so leaving them as they are shows that the check gives up
    // as soon as no row is filled, without touching redraw either.
    QList<QStringList> rows = channel_rows;
    for (QStringList &row : rows)
        row[0].clear();
    TextGrid g = make_grid(titles, rows);
    g.set_redraw(false);
    EXPECT_FALSE(grid::validate_grid(ctx, &g, 0, ws, 4).changed);
    EXPECT_EQ(data_rows(g), rows);
    EXPECT_FALSE(g.redraw());
    EXPECT_FALSE(ws.data_changed());

    // Titles match exactly: a "frequency" column is not the frequency column.
    TextGrid lower = make_grid({"frequency", "Alpha Tag"}, {{"0", "A=B"}});
    grid::validate_grid(ctx, &lower, 0, ws, 4);
    EXPECT_EQ(data_rows(lower), (QList<QStringList> {{"0", "A_B"}}));
}

TEST_F(ValidateGrid, WithoutAGridLeavesATraceLine)
{
    EXPECT_FALSE(grid::validate_grid(ctx, nullptr, 0, ws, 4).changed);
    ASSERT_EQ(ctx.trace.size(), 1);
    // The same text that clear_grid leaves without a grid, so the trace alone does not tell the
    // two apart.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\dg_r_elines no_invoer$"))
                    .match(ctx.trace.first())
                    .hasMatch());
    EXPECT_FALSE(ws.data_changed());
}

TEST_F(ValidateGrid, WritesNumberTagsWithAPointInAnyLocale)
{
    const QLocale saved;
    // German writes a decimal comma, so output that followed the locale would turn 2.5 into "2,5".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TextGrid g = make_grid({"Frequency", "NumberTag"}, {{"145.5", "2.5"}, {"145.5", "2,5"}});
    grid::validate_grid(ctx, &g, 0, ws, 0);
    // The default locale holds for the whole process and has to be put back for the tests that
    // follow.
    QLocale::setDefault(saved);
    EXPECT_EQ(g.text(1, 2), QStringLiteral("2.5"));
    // Reading stops at the comma, which is no decimal point here: "2,5" gives 2.
    EXPECT_EQ(g.text(2, 2), QStringLiteral("2"));
}

// A number tag or record setting that says "none" (the scanner's "NONE", an empty cell) stays as
// the scanner or the file gave it, in every grid that has the columns: tag 0 is a tag, and "On"
// would switch recording on. The scanner's "0" and "1" stay too; other texts are repaired.
TEST_F(ValidateGrid, NumberTagsAndRecordSettingsThatSayNoneStay)
{
    // "NONE" is recognised in any case and with a space in front, and then stays exactly as
    // written. -5 is no tag and is cleared, not raised to 0.
    const struct
    {
        const char *number_tag;
        const char *record;
        const char *number_tag_after;
        const char *record_after;
    } cases[] = {
        {"NONE", "", "NONE", ""},
        {"None", "0", "None", "0"},
        {" none", "1", " none", "1"},
        {"", "Off", "", "Off"},
        {"0", "on", "0", "on"},
        {"007", "yes", "7", "On"},
        {"12abc", "2", "12", "On"},
        {"-5", "", "", ""},
    };
    for (const core::ColumnSet *set : {&core::channel_grid_columns, &core::talkgroup_grid_columns,
             &core::site_frequency_grid_columns}) {
        const QStringList titles = set_titles(*set);
        const int tag_col = int(titles.indexOf("NumberTag"));
        const int record_col = int(titles.indexOf("Record"));
        // Must be an ASSERT: indexOf gives -1 for a missing title, and row[-1] would be out of
        // range.
        ASSERT_GE(tag_col, 0);
        ASSERT_GE(record_col, 0);
        QList<QStringList> rows;
        for (const auto &c : cases) {
            QStringList row(titles.size());
            row[0] = "155.5"; // a frequency or talkgroup: the row is filled
            row[tag_col] = c.number_tag;
            row[record_col] = c.record;
            rows << row;
        }
        TextGrid g = make_grid(titles, rows);
        grid::validate_grid(ctx, &g, 0, ws, 0);
        for (int r = 0; r < int(std::size(cases)); ++r) {
            SCOPED_TRACE(titles.join(',').toStdString() + " row " + std::to_string(r + 1));
            // The indexes count titles from 0, while the grid has its row numbers in column 0,
            // hence the + 1.
            EXPECT_EQ(g.text(r + 1, tag_col + 1), QLatin1String(cases[r].number_tag_after));
            EXPECT_EQ(g.text(r + 1, record_col + 1), QLatin1String(cases[r].record_after));
        }
    }
}
