/*
 * Checks how a text from a cell's editor is read as a number and committed to the grid under the
 * rule its column title selects. Each commit test builds a small grid, places the cursor or a
 * selection, commits a text and then looks at three places: the cells, the change marks of the
 * workspace, and the beeps and messages caught by the scripted dialogs. The result of the commit
 * also tells whether the text was altered or kept despite being no frequency.
 */
#include "grid/cell_rules.h"

#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "model/workspace.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

using core::TextGrid;

namespace {

// Commit finds its rule by these titles. Mode is the one here without a rule, which the refusal
// test depends on.
const QStringList titles = {
    "Frequency", "Alpha Tag", "Talkgroup", "P25NAC", "LCN", "NumberTag", "ColorCode", "Mode"};

// A grid of the titles with two data rows, every data cell holding "old".
TextGrid commit_grid()
{
    // Row 0 holds the titles and column 0 is no data column, so eight titles make a grid of 3 by 9
    // and a title's column is its list index plus one.
    TextGrid g(3, int(titles.size()) + 1);
    for (int c = 0; c < titles.size(); ++c) {
        g.set_title(c + 1, titles[c]);
        g.set_text(1, c + 1, QStringLiteral("old"));
        g.set_text(2, c + 1, QStringLiteral("old"));
    }
    return g;
}

// The scripted dialogs record beeps and messages so that tests can count them. One instance serves
// a whole test, including all passes of a loop in it.
class CommitCellValue : public ::testing::Test
{
protected:
    test::ScriptedDialogs dialogs;
};

} // namespace

TEST(CellNumber, ReadsTheLeadingNumber)
{
    // Blanks, tabs and line breaks are skipped, so "1 2" is 12, and reading stops at the first
    // character that cannot continue the number, so "2,5" is 2. &H and &O, in either case for the
    // H, start hexadecimal and octal: &H10 is 16, &O17 is 8 + 7 = 15. A prefix without valid
    // digits gives 0.
    const std::pair<const char *, double> cases[] = {{"12abc", 12}, {"abc", 0}, {"1 2", 12},
        {"007", 7}, {"1E3", 1000}, {"-3", -3}, {"2.5", 2.5}, {"2,5", 2}, {"&H10", 16},
        {"&hff", 255}, {"&O17", 15}, {"&H", 0}, {"&HG", 0}, {"\t4\n2", 42}, {"", 0}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(grid::cell_number(QString::fromLatin1(text)), value) << text;
}

TEST_F(CommitCellValue, NormalisesByColumn)
{
    // Number columns are clamped, LCN to 0 to 4094, NumberTag to at most 999 and ColorCode to at
    // most 15, so "1E3" is read as 1000 and stored as 999. An empty text leaves such a cell as it
    // was. Alpha tags are cut to 16 characters; quotes, equals signs and backticks become _, while
    // brackets and backslashes are dropped. A frequency of 0 empties the cell with a beep, "abc"
    // empties it silently.
    const struct
    {
        const char *title;
        const char *input;
        const char *cell;
        bool beep;
    } cases[] = {
        {"Frequency", "146.52", "146.5200", false},
        {"Frequency", "0", "", true},
        {"Frequency", "abc", "", false},
        {"Alpha Tag", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP", false},
        {"Alpha Tag", "A\"B=C`D[E\\F]G", "A_B_C_DEFG", false},
        {"Talkgroup", "I1234", "i1234", false},
        {"Talkgroup", "12,345", "12345", false},
        {"Talkgroup", "70000", "70000", false},
        {"P25NAC", "2a5", "2A5", false},
        // The NAC's word is the word, not the hexadecimal digits among its letters.
        {"P25NAC", "Search", "Search", false},
        {"LCN", "", "old", false},
        {"LCN", "5000", "4094", false},
        {"LCN", "-3", "0", false},
        {"LCN", "12abc", "12", false},
        {"LCN", "abc", "0", false},
        {"LCN", "1 2", "12", false},
        {"LCN", "007", "7", false},
        {"LCN", "&H10", "16", false},
        {"LCN", "4094", "4094", false},
        {"NumberTag", "1000", "999", false},
        {"NumberTag", "1E3", "999", false},
        {"NumberTag", "", "old", false},
        {"ColorCode", "16", "15", false},
        {"ColorCode", "3.5", "3", false},
        {"ColorCode", "0", "0", false},
    };
    for (const auto &c : cases) {
        // Without this the beep of the "0" case would be counted again in the cases after it.
        dialogs.clear();
        TextGrid g = commit_grid();
        g.set_cursor(1, int(titles.indexOf(QString::fromLatin1(c.title))) + 1);
        model::Workspace ws;
        QString text = QString::fromLatin1(c.input);
        grid::commit_cell_value(&g, text, ws, 0);
        EXPECT_EQ(g.text(1, g.col()), QString::fromLatin1(c.cell)) << c.title << " " << c.input;
        // With no fill argument only the cursor's cell is written, so the row below must keep its
        // text.
        EXPECT_EQ(g.text(2, g.col()), QStringLiteral("old")) << c.title << " " << c.input;
        // Holds for the empty inputs too: the workspace is marked changed even where the cell
        // keeps "old".
        EXPECT_TRUE(ws.data_changed()) << c.title << " " << c.input;
        EXPECT_EQ(dialogs.count(test::DialogCall::Beep), c.beep ? 1 : 0) << c.input;
        EXPECT_EQ(dialogs.count(test::DialogCall::Message), 0) << c.title;
    }
}

// A text pasted into a cell's editor may hold what typing never gives its column: the commit
// writes the column's characters, never a comma, and tells the caller what it wrote instead.
TEST_F(CommitCellValue, AValueWithACommaOrAControlCharacterIsWrittenWithoutIt)
{
    // The control-character inputs are split into two literals because a hexadecimal escape takes
    // in every hexadecimal digit after it. 118.01666 becomes 118.0166: digits past the fourth
    // decimal are cut, not rounded.
    const struct
    {
        const char *title;
        const char *input;
        const char *cell;
    } cases[] = {
        {"Frequency", "145,5", "1455.0000"}, // as typing it without the comma gives
        {"Frequency", "1,2e3", "12e3"}, // kept as it stands, but for the comma
        {"Alpha Tag", "Name,With,Commas", "NameWithCommas"},
        {"Talkgroup", "12,345", "12345"},
        {"P25NAC", "2,a5", "2A5"},
        {"NumberTag", "1,5", "15"},
        // Without the control character the text is a frequency, and is written as one: a
        // second commit of the cell keeps it.
        {"Frequency",
            "118.01\x16"
            "666",
            "118.0166"},
        {"Alpha Tag",
            "Fire\x01"
            "1",
            "Fire1"},
    };
    for (const auto &c : cases) {
        TextGrid g = commit_grid();
        g.set_cursor(1, int(titles.indexOf(QString::fromLatin1(c.title))) + 1);
        model::Workspace ws;
        QString text = QString::fromLatin1(c.input);
        const grid::CellCommit commit = grid::commit_cell_value(&g, text, ws, 0);
        EXPECT_EQ(g.text(1, g.col()), QString::fromLatin1(c.cell)) << c.input;
        // The fallback word matches no expected cell, so a commit that altered the text without
        // reporting it fails here.
        EXPECT_EQ(commit.changed.value_or("unchanged"), QString::fromLatin1(c.cell)) << c.input;
    }
    // The opposite case: a text its column takes whole reports no change. Column 2 is Alpha Tag.
    TextGrid g = commit_grid();
    g.set_cursor(1, 2);
    model::Workspace ws;
    QString text = QStringLiteral("Fire 1");
    EXPECT_FALSE(grid::commit_cell_value(&g, text, ws, 0).changed);
}

// A text the frequency rule would turn into another number is kept as typed instead, marked, and
// the commit says why; a frequency committed over it takes the mark off.
TEST_F(CommitCellValue, AFrequencyThatIsNoNumberStaysAsTypedAndMarked)
{
    const int frequency = int(titles.indexOf("Frequency")) + 1;
    const std::pair<const char *, core::NumberFault> cases[] = {
        {"1e308", core::NumberFault::NotANumber}, {"0x10", core::NumberFault::NotANumber},
        {"-154.43", core::NumberFault::TooLow}, {"1234567890123456", core::NumberFault::TooHigh}};
    for (const auto &[input, fault] : cases) {
        TextGrid g = commit_grid();
        // Both data rows are selected, so the kept text and its mark must reach each of them.
        g.select(1, frequency, 2, frequency);
        model::Workspace ws;
        QString text = QString::fromLatin1(input);
        EXPECT_EQ(grid::commit_cell_value(&g, text, ws, 7, grid::CellFill::Selection).kept, fault)
            << input;
        for (int row : {1, 2}) {
            EXPECT_EQ(g.text(row, frequency), QString::fromLatin1(input)) << input;
            EXPECT_EQ(g.cell_back_color(row, frequency), core::wrong_value_color) << input;
        }
        // A kept text is still an edit, so the system is marked as changed.
        EXPECT_TRUE(ws.system_changed(7));

        // Moving the cursor drops the selection, and the next commit writes row 2 alone. That row
        // goes back to its normal row colour, while row 1 still holds the bad text and must stay
        // marked.
        g.set_cursor(2, frequency);
        text = QStringLiteral("154.43");
        EXPECT_EQ(grid::commit_cell_value(&g, text, ws, 7).kept, core::NumberFault::None);
        EXPECT_EQ(g.text(2, frequency), QStringLiteral("154.4300"));
        EXPECT_EQ(g.cell_back_color(2, frequency), core::row_back_color(2));
        EXPECT_EQ(g.cell_back_color(1, frequency), core::wrong_value_color);
    }
    // The dialogs are not cleared in the loop, so this covers all the commits above.
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 0);
    EXPECT_EQ(
        grid::kept_frequency_message(2, 4, QStringLiteral("1e308"), core::NumberFault::NotANumber),
        "Rows 2 to 4: The frequency \"1e308\" is not a number from 25 to 1300 MHz.\nThe text "
        "stays as it is, marked, until it is a frequency.");
}

TEST_F(CommitCellValue, RefusesAColumnWithoutARule)
{
    // The refusal has to come before any write: the message names the column, and the cell, the
    // workspace and system 3 all stay untouched.
    TextGrid g = commit_grid();
    g.set_cursor(1, int(titles.indexOf("Mode")) + 1);
    model::Workspace ws;
    QString text = QStringLiteral("FM");
    grid::commit_cell_value(&g, text, ws, 3);
    EXPECT_EQ(dialogs.messages(), QStringList {"define table cgrid Mode"});
    EXPECT_EQ(g.text(1, g.col()), QStringLiteral("old"));
    EXPECT_FALSE(ws.data_changed());
    EXPECT_FALSE(ws.system_changed(3));
}

TEST_F(CommitCellValue, FillsTheSelectionAndMarksTheSystem)
{
    TextGrid g = commit_grid();
    const int lcn = int(titles.indexOf("LCN")) + 1;
    // The value is clamped once for the whole selection: 5000 ends up as 4094 in both rows.
    g.select(1, lcn, 2, lcn);
    model::Workspace ws;
    QString text = QStringLiteral("5000");
    grid::commit_cell_value(&g, text, ws, 7, grid::CellFill::Selection);
    EXPECT_EQ(g.text(1, lcn), QStringLiteral("4094"));
    EXPECT_EQ(g.text(2, lcn), QStringLiteral("4094"));
    EXPECT_TRUE(ws.system_changed(7));

    // No system shown: the change is still recorded, but no system 0 is marked.
    model::Workspace none;
    // The cell already holds 4094, so this commit brings no new text, yet it still counts as a
    // change.
    grid::commit_cell_value(&g, text, none, 0);
    EXPECT_TRUE(none.data_changed());
    EXPECT_FALSE(none.system_changed(0));
}
