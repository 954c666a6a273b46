/*
 * Moves records between the data tree, the layout grids a group is edited in and the exchange
 * grids that stand for lines of the file, and checks which cell each text ends in. Saving goes
 * from a layout grid to savegrid or tsavegrid, loading from opengrid or topengrid back to a layout
 * grid, and both match columns by title through the two placement tables. The tree tests fill a
 * layout grid from record lines instead. The grids belong to the fixture's session and are reused
 * within a test, so many checks put old text in first and expect it gone.
 */
#include "model/record_grids.h"

#include "file_fixture.h"
#include "model/node_keys.h"
#include "model/system_save.h"

#include <gtest/gtest.h>

using core::TextGrid;
using test::list;

namespace {

// Where each title's cells stand in a line of the file.
struct Placement
{
    // Column in the exchange grid, which is not the column the title has in the layout grid.
    int record_col;
    const char *title;
};
// Columns missing here, such as 5, 7 and 9, have no title in the layout grid, so a channel copy
// must leave them empty.
const Placement channel_places[] = {{1, "Frequency"}, {2, "Alpha Tag"}, {3, "Mode"}, {4, "PL/DPL"},
    {6, "Attenuator"}, {8, "LockOut"}, {10, "Priority"}, {16, "Tone L/Out"}, {17, "P25NAC"},
    {18, "AudioType"}, {19, "NumberTag"}, {20, "Volume Offset"}, {21, "Alert Light"},
    {22, "Alert Pattern"}, {23, "Alert Tone"}, {24, "Alert Level"}, {25, "Record"}};
// The same title can stand elsewhere than for a channel: LockOut is column 3 here and 8 there, so
// the two tables cannot be swapped.
const Placement talkgroup_places[] = {{1, "Talkgroup"}, {2, "Alpha Tag"}, {3, "LockOut"},
    {6, "Priority"}, {8, "Alert Light"}, {9, "Alert Pattern"}, {10, "Alert Tone"},
    {11, "Alert Level"}, {12, "AudioType"}, {13, "NumberTag"}, {14, "Volume Offset"},
    {15, "Record"}, {16, "DMR Tslot"}};

// The record row as "col=text" for every non-empty cell.
QStringList filled(const TextGrid &grid, int row)
{
    QStringList cells;
    // Column 0 is left out because it holds the row's number, which would make an empty row look
    // filled. A cleared row therefore gives an empty list.
    for (int c = 1; c < grid.cols(); ++c) {
        if (!grid.text(row, c).isEmpty())
            cells << QString::number(c) + QLatin1Char('=') + grid.text(row, c);
    }
    return cells;
}

// "col=text" entries in column order.
QStringList by_column(QStringList cells)
{
    // Compares the column as a number, since as text "10=" would sort before "2=".
    std::sort(cells.begin(), cells.end(), [](const QString &a, const QString &b) {
        return a.section('=', 0, 0).toInt() < b.section('=', 0, 0).toInt();
    });
    return cells;
}

// The array is taken by reference so that its length N is deduced and a new table entry is covered
// without a count to update.
template<size_t N>
QStringList placed(const Placement (&places)[N], const QString &suffix)
{
    QStringList cells;
    for (const Placement &p : places)
        cells << QString::number(p.record_col) + QLatin1Char('=') + QLatin1String(p.title) + suffix;
    return by_column(cells);
}

// Every data cell of a grid row holds its column's title followed by the suffix.
void fill_row_with_titles(TextGrid &grid, int row, const QString &suffix)
{
    // The title as text shows where a cell came from: after a copy, "Mode a" in column 3 can only
    // be the Mode cell of the row filled with " a".
    for (int c = 1; c < grid.cols(); ++c)
        grid.set_text(row, c, grid.title(c) + suffix);
}

// The references point into the session's own grids, so a change made through them is what the
// code under test sees when it is given the session.
class RecordGrids : public test::FileTest
{
protected:
    TextGrid &channels = session.grids.channel_layout_grids[0];
    TextGrid &talkgroups = session.grids.talkgroup_layout_grids[0];
};

} // namespace

TEST_F(RecordGrids, ChannelCopyPlacesTitlesAndSkipsRowsWithoutFrequency)
{
    // Row 0 holds the titles, so 15 rows make 14 the last record row, which checks that the copy
    // reaches the end.
    channels.set_rows(15);
    fill_row_with_titles(channels, 1, " a");
    fill_row_with_titles(channels, 2, " b");
    channels.set_text(2, 1, QString()); // no frequency: the row is not saved
    fill_row_with_titles(channels, 14, " c");
    channels.set_text(14, 1, QStringLiteral(" ")); // a blank counts as text
    channels.set_row_height(14, 0); // hidden rows are saved like any other
    channels.set_text(3, 2, QStringLiteral("Fire, Rescue")); // the comma stays in the grid

    ASSERT_TRUE(model::save_grid_to_savegrid(&channels, session.grids.savegrid));
    const TextGrid &saved = session.grids.savegrid;
    EXPECT_EQ(saved.rows(), 15);
    EXPECT_EQ(saved.cols(), 31);
    EXPECT_EQ(filled(saved, 1), placed(channel_places, " a"));
    EXPECT_EQ(filled(saved, 2), QStringList());
    // Row 3 has an alpha tag but no frequency, so it is dropped just like row 2.
    EXPECT_EQ(filled(saved, 3), QStringList());
    QStringList row14 = placed(channel_places, " c");
    // The list is in column order, so entry 0 is the frequency, here the single blank that was
    // enough to have the row saved.
    row14[0] = QStringLiteral("1= ");
    EXPECT_EQ(filled(saved, 14), row14);
    EXPECT_EQ(saved.text(0, 1), QString()); // the start-up labels go too
    EXPECT_TRUE(dialogs.calls.empty());
}

// With no frequency in any row, the copy still succeeds: it empties the exchange grid but leaves
// its 7 rows standing. A null source returns false and changes nothing.
TEST_F(RecordGrids, ChannelCopyOfAnEmptyGridOrAnUnknownColumn)
{
    TextGrid &saved = session.grids.savegrid;
    saved.set_rows(7);
    saved.set_text(6, 3, QStringLiteral("left over"));
    channels.set_text(1, 2, QStringLiteral("no frequency"));
    ASSERT_TRUE(model::save_grid_to_savegrid(&channels, saved));
    EXPECT_EQ(saved.rows(), 7);
    EXPECT_EQ(filled(saved, 6), QStringList());
    EXPECT_EQ(filled(saved, 1), QStringList());

    // A column the table does not know is reported and skipped; the others are saved.
    channels.set_cols(channels.cols() + 1);
    channels.set_title(channels.cols() - 1, QStringLiteral("Comments"));
    channels.set_text(1, 1, QStringLiteral("151.2500"));
    channels.set_text(1, channels.cols() - 1, QStringLiteral("lost"));
    ASSERT_TRUE(model::save_grid_to_savegrid(&channels, saved));
    // One message for the column, not one for each row, and the copy still returns true.
    EXPECT_EQ(dialogs.messages(), list({"grid save error:Comments"}));
    // The alpha tag typed before the first copy is saved now that its row has a frequency.
    EXPECT_EQ(filled(saved, 1), list({"1=151.2500", "2=no frequency"}));

    EXPECT_FALSE(model::save_grid_to_savegrid(nullptr, saved));
    EXPECT_EQ(filled(saved, 1), list({"1=151.2500", "2=no frequency"}));
}

// Unlike channels, talkgroup rows are copied without their key in column 1, and a column with an
// unknown title is passed over with no message.
TEST_F(RecordGrids, TalkgroupCopyTakesEveryRowAndFindsTitlesIgnoringCase)
{
    talkgroups.set_title(1, QStringLiteral("TALKGROUP"));
    fill_row_with_titles(talkgroups, 1, QString());
    // The fill wrote the upper-case title into this cell, so it is put back to the spelling the
    // placement table expects.
    talkgroups.set_text(1, 1, QStringLiteral("Talkgroup"));
    talkgroups.set_text(4, 2, QStringLiteral("no id"));
    talkgroups.set_cols(talkgroups.cols() + 1);
    talkgroups.set_title(talkgroups.cols() - 1, QStringLiteral("Comments"));
    talkgroups.set_text(1, talkgroups.cols() - 1, QStringLiteral("ignored"));

    ASSERT_TRUE(model::save_talkgroups_to_tsavegrid(&talkgroups, session.grids.tsavegrid));
    const TextGrid &saved = session.grids.tsavegrid;
    EXPECT_EQ(saved.rows(), talkgroups.rows());
    EXPECT_EQ(saved.cols(), 19);
    EXPECT_EQ(filled(saved, 1), placed(talkgroup_places, QString()));
    EXPECT_EQ(filled(saved, 4), list({"2=no id"}));
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_FALSE(model::save_talkgroups_to_tsavegrid(nullptr, session.grids.tsavegrid));
}

// An exchange grid is filled for group after group: each copy leaves the texts a copy into a
// fresh exchange grid gives, whatever the group before left in it.
TEST_F(RecordGrids, EachCopyLeavesOnlyItsOwnGroupInTheExchangeGrid)
{
    // Every non-empty cell of a grid, titles included, as "row,col=text".
    const auto texts = [](const TextGrid &grid) {
        // Starts at row 0 and column 0, unlike filled, so leftover titles and row labels count as
        // differences too.
        QStringList cells;
        for (int r = 0; r < grid.rows(); ++r) {
            for (int c = 0; c < grid.cols(); ++c) {
                if (!grid.text(r, c).isEmpty())
                    cells << QStringLiteral("%1,%2=").arg(r).arg(c) + grid.text(r, c);
            }
        }
        return cells;
    };
    struct Case
    {
        const char *name;
        int rows; // of the second group
        std::vector<std::pair<int, const char *>> rows_filled; // row and the suffix of its texts
        // Must be rows that rows_filled also lists, because the check on the row count below
        // compares the two sizes.
        std::vector<int> rows_without_key;
    };
    // Each case aims at one way old text could survive: rows beyond the new end, cells whose text
    // changes length, cells that seem unchanged, and a group that saves nothing.
    const Case cases[] = {
        {"fewer rows", 11, {{1, " b"}, {3, " bb"}}, {}},
        {"as many rows, shorter and longer texts, a row without its key", 15,
            {{1, ""}, {2, " longer than before"}, {14, " a"}}, {2}},
        {"the same texts", 15, {{1, " a"}, {2, " a"}, {14, " a"}}, {}},
        {"no row with a key", 15, {{4, " b"}}, {4}},
    };
    for (const bool talkgroup : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(talkgroup ? "talkgroups, " : "channels, ") + c.name);
            const TextGrid &layout = talkgroup ? talkgroups : channels;
            // A copy keeps the layout's titles, which the save looks up, and leaves the fixture's
            // own grid untouched for the next case.
            TextGrid first = layout;
            first.set_rows(15);
            for (const int r : {1, 2, 14})
                fill_row_with_titles(first, r, " a");
            TextGrid second = layout;
            second.set_rows(c.rows);
            for (const auto &[r, suffix] : c.rows_filled)
                fill_row_with_titles(second, r, QLatin1String(suffix));
            // Runs after the fill, which would otherwise write the key back.
            for (const int r : c.rows_without_key)
                second.set_text(r, 1, QString());

            const auto copy = [talkgroup](const TextGrid &grid, model::RecordGrids &into) {
                return talkgroup ? model::save_talkgroups_to_tsavegrid(&grid, into.tsavegrid)
                                 : model::save_grid_to_savegrid(&grid, into.savegrid);
            };
            // The yardstick: an exchange grid that has held no other group. It needs setup before
            // it can take a copy.
            model::RecordGrids fresh;
            fresh.setup(ws.constants(), ws.first_channel_number);
            ASSERT_TRUE(copy(second, fresh));
            // The first group goes in only to leave its texts behind, and the second copy has to
            // remove them. The session's grid also carries over from case to case.
            ASSERT_TRUE(copy(first, session.grids));
            ASSERT_TRUE(copy(second, session.grids));
            const TextGrid &reused = talkgroup ? session.grids.tsavegrid : session.grids.savegrid;
            const TextGrid &expected = talkgroup ? fresh.tsavegrid : fresh.savegrid;
            EXPECT_EQ(texts(reused), texts(expected));
            // A channel group without a key empties the grid and leaves its rows as they were.
            const bool keyed = talkgroup || c.rows_filled.size() > c.rows_without_key.size();
            // In the last channel case one row is filled and one lacks its key, 1 > 1 is false,
            // and the row count of the first group is expected. Talkgroups need no key, so they
            // count as keyed.
            EXPECT_EQ(reused.rows(), keyed ? c.rows : first.rows());
        }
    }
}

// Loading looks up each table title in the layout grid and copies that record column beneath it,
// clearing old cells but keeping the title row and the row labels.
TEST_F(RecordGrids, LoadingPutsRecordColumnsUnderTheirTitles)
{
    struct Case
    {
        const char *name;
        // References, so the loop can change the fixture's grids although the cases themselves are
        // const.
        TextGrid &grid;
        TextGrid &exchange;
        const Placement *places;
        size_t count;
        bool channel;
    };
    const Case cases[] = {
        {"channels", channels, session.grids.opengrid, channel_places, std::size(channel_places),
            true},
        {"talkgroups", talkgroups, session.grids.topengrid, talkgroup_places,
            std::size(talkgroup_places), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.exchange.set_rows(6);
        // Each cell names its own column, so "v10" under Priority proves that record column 10 was
        // read.
        for (int col = 1; col < c.exchange.cols(); ++col)
            c.exchange.set_text(5, col, QStringLiteral("v") + QString::number(col));
        // Text in the exchange grid's row 0 must not replace the titles, which are compared after
        // the load.
        c.exchange.set_text(0, 1, QStringLiteral("label"));
        c.grid.set_rows(6);
        c.grid.set_text(2, 3, QStringLiteral("stale"));
        c.grid.set_title(1, c.grid.title(1).toLower()); // found ignoring case
        // This takes the place of Alpha Tag, so record column 2 has nowhere to go and grid column
        // 2 must stay empty.
        c.grid.set_title(2, QStringLiteral("Name")); // a title the table lacks
        const QStringList titles = c.grid.row_texts(0);
        const QString label = c.grid.text(5, 0);

        ASSERT_TRUE(c.channel ? model::load_opengrid_into_grid(&c.grid, c.exchange)
                              : model::copy_topengrid_to_talkgroups(&c.grid, c.exchange));
        QStringList expected;
        for (size_t i = 0; i < c.count; ++i) {
            const Placement &p = c.places[i];
            const int col = c.grid.column_of(QLatin1String(p.title));
            if (col > 0)
                expected << QString::number(col) + "=v" + QString::number(p.record_col);
        }
        EXPECT_EQ(filled(c.grid, 5), by_column(expected));
        // Only Alpha Tag may be missing: 16 of the 17 channel titles and 12 of the 13 talkgroup
        // titles are found. It also proves that the lower-case first title was matched.
        EXPECT_EQ(expected.size(), int(c.count) - 1);
        EXPECT_EQ(filled(c.grid, 2), QStringList());
        EXPECT_EQ(c.grid.row_texts(0), titles);
        EXPECT_EQ(c.grid.text(5, 0), label);
        EXPECT_EQ(c.grid.rows(), 6);
    }
    EXPECT_FALSE(model::load_opengrid_into_grid(nullptr, session.grids.opengrid));
}

// The numbers in a node's key are system, group and record, and the record number picks the row.
// The second record has no number in its text and still lands in row 12.
TEST_F(RecordGrids, GroupGridFilledFromTheDataTree)
{
    test::add_lines(ws.tv_data,
        {{"SYS-004", "SIN,Conventional,S"}, {"GRP-004-02", "GIN,type,G"},
            {"FRQ-004-02-0001", "FRQ:1,151.0000,One"},
            {"FRQ-004-02-0012", "FRQ,152.0000,Twelve,On"},
            {"TID-004-02-0003", "TID:3,100,Not a channel"}});
    model::fill_data_grid(ws.tv_data, 4, 2, channels, QStringLiteral("FRQ"));
    // The highest record is 12, and the title row makes 13. The TID record in the same group is
    // not taken, so row 3 stays empty.
    EXPECT_EQ(channels.rows(), 13);
    EXPECT_EQ(filled(channels, 1), list({"1=151.0000", "2=One"}));
    EXPECT_EQ(filled(channels, 12), list({"1=152.0000", "2=Twelve", "3=On"}));
    EXPECT_EQ(filled(channels, 3), QStringList());
    EXPECT_EQ(channels.text(12, 0), QStringLiteral("12"));

    // A group without records, or a missing one, gives ten empty numbered rows.
    channels.set_text(5, 1, QStringLiteral("old"));
    model::fill_data_grid(ws.tv_data, 4, 7, channels, QStringLiteral("FRQ"));
    EXPECT_EQ(channels.rows(), 11);
    EXPECT_EQ(filled(channels, 5), QStringList());
    EXPECT_EQ(channels.text(10, 0), QStringLiteral("10"));
}

// A save fills the hidden group grids with the texts a shown grid gets, line ends left out and
// what the grid held before gone, without the look: the colours no one sees are not set again.
TEST_F(RecordGrids, TheSaveFillsTheGroupGridsWithTheTextsAlone)
{
    test::add_lines(ws.tv_data,
        {{"SYS-004", "SIN,Conventional,S"}, {"GRP-004-00", "GIN,type,G"},
            {"FRQ-004-00-0001", "FRQ:1,151.0000,One,Off"},
            {"FRQ-004-00-0003", "FRQ:3,153.0000,Th\r\nree"},
            {"FRQ-004-00-0014", "FRQ:14,154.0000,Fourteen,On,,FM"}});
    for (int r = 1; r < channels.rows(); ++r)
        fill_row_with_titles(channels, r, " old");
    // A marker for the look of the grid: it must survive the save but not the fill of a shown
    // grid.
    channels.set_cell_back_color(3, 2, Qt::red);
    // Copied with the old texts and the red cell in it, so both ways of filling start from the
    // same state.
    TextGrid shown = channels;
    model::fill_data_grid(ws.tv_data, 4, 0, shown, QStringLiteral("FRQ"));

    const std::optional<model::SystemFileText> saved = model::saved_system_text(ws, session, 4);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->bytes.contains(
        R"([C-CHAN],3,"153.0000","Three","","","","","","","","","","","","","",)"));
    // Asserted before the loop, which reads both grids by the same row number.
    ASSERT_EQ(channels.rows(), shown.rows());
    for (int r = 1; r < channels.rows(); ++r)
        EXPECT_EQ(filled(channels, r), filled(shown, r)) << r;
    EXPECT_EQ(filled(channels, 3), list({"1=153.0000", "2=Three"}));
    // The empty field between On and FM keeps its place, so FM falls in column 5 and not 4.
    EXPECT_EQ(filled(channels, 14), list({"1=154.0000", "2=Fourteen", "3=On", "5=FM"}));
    EXPECT_EQ(channels.cell_back_color(3, 2), QColor(Qt::red));
    EXPECT_NE(shown.cell_back_color(3, 2), QColor(Qt::red));
}

// The save reads a record's fields into the columns of its row wherever a line end falls, as
// many as the grid has columns.
TEST_F(RecordGrids, TheSaveReadsEveryFieldOfARecordWhereverALineEndFalls)
{
    // Fields 1..n of a record "FRQ:1,v1,v2,...", one of them with a line end in it.
    const auto numbered = [](int fields, int with_line_end) {
        // Fields count from 1, so 0 for with_line_end means none. The chosen field becomes "v", a
        // line end and "v17", which reads back as "vv17" once the line end is dropped.
        QString record = QStringLiteral("FRQ:1");
        for (int f = 1; f <= fields; ++f)
            record += QLatin1Char(',') + (f == with_line_end ? QStringLiteral("v\r\n") : QString())
                + QLatin1Char('v') + QString::number(f);
        return record;
    };
    // A channel row has 17 data columns, so fields 18 and up of a longer record are expected to
    // vanish without shifting the others.
    QStringList all_columns;
    for (int c = 1; c <= 17; ++c)
        all_columns << QStringLiteral("%1=v%1").arg(c);
    QStringList last_with_line_end = all_columns;
    last_with_line_end.last() = QStringLiteral("17=vv17");
    const struct
    {
        QString record;
        QStringList cells;
    } cases[] = {
        {"FRQ:1,151.0000,One,Off", list({"1=151.0000", "2=One", "3=Off"})},
        {"FRQ:\r1,151.0000,One", list({"1=151.0000", "2=One"})},
        {"FRQ:1,151.0000,O\nne,Off", list({"1=151.0000", "2=One", "3=Off"})},
        {"FRQ:1,151.0000,One\r\n", list({"1=151.0000", "2=One"})},
        {"FRQ:1,,,Off,", list({"3=Off"})}, {"FRQ:1", {}}, {numbered(17, 0), all_columns},
        {numbered(20, 0), all_columns}, {numbered(17, 17), last_with_line_end},
        {numbered(19, 18), all_columns}, // past the last column
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.record.toStdString());
        // The cases share one record key, so the tree is emptied for each. The grid is not, so a
        // shorter record must also clear what the case before left in row 1.
        ws.tv_data.clear();
        test::add_lines(
            ws.tv_data, {{"SYS-004", "SIN,Conventional,S"}, {"GRP-004-00", "GIN,type,G"}});
        ws.tv_data.add_child(
            QStringLiteral("GRP-004-00"), QStringLiteral("FRQ-004-00-0001"), c.record);
        model::fill_record_rows(ws.tv_data, 4, 0, channels, QStringLiteral("FRQ"));
        EXPECT_EQ(filled(channels, 1), c.cells);
    }
}

TEST_F(RecordGrids, RecordLineOfAGridRowKeepsItsFields)
{
    talkgroups.set_text(3, 1, QStringLiteral("200"));
    talkgroups.set_text(3, 2, QStringLiteral("Fire, EMS;Rescue"));
    // A comma inside a cell becomes a semicolon, as it would otherwise split the field in two.
    // Empty cells still give their commas, so every field keeps its position.
    EXPECT_EQ(model::grid_row_record(talkgroups, 3, QStringLiteral("TID")),
        QStringLiteral("TID:3,200,Fire; EMS;Rescue,,,,,,,,,,,"));

    channels.set_cols(channels.cols() + 1);
    channels.set_title(channels.cols() - 1, QStringLiteral("LastSort"));
    model::remove_sort_column(channels);
    EXPECT_EQ(channels.cols(), 18);
    // A second call finds no LastSort column and must not take a real one: the row-number column
    // and 17 data columns stay.
    model::remove_sort_column(channels);
    EXPECT_EQ(channels.cols(), 18);
}
