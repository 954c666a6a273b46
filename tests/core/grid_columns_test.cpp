/*
 * Checks how the editing and exchange grids get their titles, row labels and column widths. Most
 * cases hand a setup function a grid of the wrong size with leftover contents, then read back the
 * result, so they cover the clearing and resizing as well as the filling. Widths are given and
 * stored in twips but set on the grid in pixels, hence the conversions in the expectations. Saved
 * widths travel through the settings: a test stores a value and the next setup call must pick it
 * up.
 */
#include "core/grid_columns.h"

#include "core/grid_look.h"
#include "core/model_constants.h"
#include "core/settings.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

using core::TextGrid;

namespace {

// Copies the empty entries as well, so a comparison with padded() also checks each title's
// position.
QStringList titles_of(const core::ColumnSet &set)
{
    QStringList out;
    for (const QString &t : set)
        out << t;
    return out;
}

QStringList row_zero(const TextGrid &g)
{
    return g.row_texts(0);
}

// Starts at row 1 because row 0 holds the titles.
QStringList column_zero(const TextGrid &g)
{
    QStringList out;
    for (int r = 1; r < g.rows(); ++r)
        out << g.text(r, 0);
    return out;
}

// The set as stored: entry 0 empty, the titles, then empty up to 30.
QStringList padded(const QStringList &titles)
{
    // Entry 0 is empty because grid column 0 carries the row labels; a title's index in the set is
    // thus its column in the grid.
    QStringList out {QString()};
    out << titles;
    while (out.size() < core::column_set_size)
        out << QString();
    return out;
}

// The expected titles are spelled out here and not taken from core, so a title changed, moved or
// added there has to be repeated here. Their order is the column order.
const QStringList channel_titles {"Frequency", "Alpha Tag", "LockOut", "PL/DPL", "Tone L/Out",
    "Attenuator", "Mode", "Priority", "Alert Light", "Alert Pattern", "Alert Tone", "Alert Level",
    "AudioType", "P25NAC", "NumberTag", "Volume Offset", "Record"};
const QStringList talkgroup_titles {"Talkgroup", "Alpha Tag", "LockOut", "Priority", "Alert Light",
    "Alert Pattern", "Alert Tone", "Alert Level", "AudioType", "NumberTag", "Volume Offset",
    "Record", "DMR Tslot"};
const QStringList site_titles {
    "Frequency", "LCN", "LockOut", "Record", "NumberTag", "Volume Offset", "ColorCode", "RAN"};

// Being at namespace scope, it can be used by the lambdas below without a capture.
const core::ModelConstants &xt = core::xt_constants();

// gtest builds a new fixture for each test, so recorded dialog calls don't carry over between
// tests, though they do between the cases of one test. The environment is declared first, so it
// exists before the dialogs and outlives them.
class GridColumns : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(GridColumns, TitleSetsAndHeaders)
{
    EXPECT_EQ(titles_of(core::channel_grid_columns), padded(channel_titles));
    EXPECT_EQ(titles_of(core::talkgroup_grid_columns), padded(talkgroup_titles));
    EXPECT_EQ(titles_of(core::site_frequency_grid_columns), padded(site_titles));
    EXPECT_EQ(core::alpha_tag_header, QStringLiteral("Alpha Tag"));
    EXPECT_EQ(core::tone_header, QStringLiteral("PL/DPL"));
    EXPECT_EQ(core::lockout_header, QStringLiteral("LockOut"));
}

TEST_F(GridColumns, EditingGridsGetTitlesLabelsAndDefaultWidths)
{
    struct Case
    {
        const char *name;
        // The setup functions take different arguments; wrapping each one in a lambda lets the
        // same checks run on all three.
        std::function<void(TextGrid *, core::ColumnWidthTable *)> setup;
        QStringList titles;
        QStringList labels;
    };
    QStringList talkgroup_labels;
    // Gives "0-00" to "0-09", one label for each of the ten talkgroup rows.
    for (int i = 0; i < 10; ++i)
        talkgroup_labels << QStringLiteral("0-0%1").arg(i);
    QStringList site_labels;
    for (int i = 0; i < 256; ++i)
        site_labels << QString::number(i);
    const QStringList channel_labels {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const Case cases[] = {
        {"channel page 0",
            [](TextGrid *g, core::ColumnWidthTable *w) { core::setup_grid(g, xt, 0, w); },
            channel_titles, channel_labels},
        {"talkgroup",
            [](TextGrid *g, core::ColumnWidthTable *w) { core::setup_talkgroup_grid(g, xt, w); },
            talkgroup_titles, talkgroup_labels},
        {"site frequency",
            [](TextGrid *g, core::ColumnWidthTable *w) {
                core::setup_site_frequency_grid(g, xt, 0, w);
            },
            site_titles, site_labels},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Starts at zero for each case, so a 1200 found later was written by this setup call, and
        // the zero left in entry 0 shows that the label column's width is not recorded.
        core::ColumnWidthTable column_widths {};
        // Too few rows and too many columns for each of the three layouts, so the setup has to
        // resize both ways; the channel grid, for one, ends with 11 rows and 18 columns.
        TextGrid g(3, 40);
        g.set_text(2, 30, QStringLiteral("old"));
        // Row 2 is a band row, so this cyan has to give way to the band colour checked below.
        g.set_cell_back_color(2, 1, Qt::cyan);
        k.setup(&g, &column_widths);

        EXPECT_EQ(row_zero(g), QStringList {"#"} + k.titles);
        EXPECT_EQ(column_zero(g), k.labels);
        EXPECT_EQ(g.row_height(0), core::twips_to_pixels(400));
        EXPECT_EQ(g.col_width(0), core::twips_to_pixels(700));
        // Column 0 is left out because it has its own width of 700 twips. The grid holds pixels
        // and the table twips: 1200 twips are 80 pixels.
        for (int c = 1; c < g.cols(); ++c) {
            EXPECT_EQ(g.col_width(c), core::twips_to_pixels(1200)) << c;
            EXPECT_EQ(column_widths[0][c], 1200) << c;
        }
        EXPECT_EQ(column_widths[0][0], 0);
        // The old contents are gone, the common colours applied, the grid shown.
        EXPECT_EQ(g.text(1, 1), QString());
        EXPECT_EQ(g.cell_back_color(1, 1), QColor(255, 255, 255));
        EXPECT_EQ(g.cell_back_color(2, 1), core::grid_band_color());
        EXPECT_TRUE(g.visible());
        EXPECT_TRUE(g.redraw());
    }
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(GridColumns, ChannelLabelsFollowTheFirstChannelNumber)
{
    TextGrid g;
    // The third argument is the number of the first label: 0 labels the ten rows 0 to 9, 1 labels
    // them 1 to 10. The width table is optional and left out here.
    core::setup_grid(&g, xt, 1);
    EXPECT_EQ(g.text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(g.text(10, 0), QStringLiteral("10"));
}

TEST_F(GridColumns, SavedWidthsAboveOneHundredTwipsAreUsed)
{
    struct Case
    {
        QString stored;
        int twips;
    };
    // Only a number above 100 counts: 100 falls back to the default 1200 and 101 is the smallest
    // width used. Blanks around the number are ignored, a fraction is rounded (150.6 to 151), and
    // a large value is capped at 32767. Text, an empty string and a negative number give the
    // default.
    const Case cases[] = {
        {"100", 1200},
        {"101", 101},
        {"2500", 2500},
        {" 900 ", 900},
        {"abc", 1200},
        {"", 1200},
        {"-500", 1200},
        {"150.6", 151},
        {"99999", 32767},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.stored.toStdString());
        // Each pass overwrites the same key, the channel prefix followed by the column number.
        core::save_setting(QStringLiteral("ccol_width3"), k.stored, QStringLiteral("colwidth"));
        EXPECT_EQ(core::saved_column_width(core::channel_width_prefix, 3), k.twips);
        TextGrid g;
        core::ColumnWidthTable column_widths {};
        core::setup_grid(&g, xt, 0, &column_widths);
        EXPECT_EQ(g.col_width(3), core::twips_to_pixels(k.twips));
        EXPECT_EQ(column_widths[0][3], k.twips);
        // The neighbouring column keeps the default, so a saved width reaches its own column only.
        EXPECT_EQ(g.col_width(2), core::twips_to_pixels(1200));
    }
    // Each grid kind reads its own prefix.
    core::save_setting(
        QStringLiteral("tcol_width1"), QStringLiteral("3000"), QStringLiteral("colwidth"));
    core::save_setting(
        QStringLiteral("fcol_width1"), QStringLiteral("450"), QStringLiteral("colwidth"));
    // Both kinds use column 1 with different widths, 3000 twips (200 pixels) and 450 twips (30
    // pixels), so reading the wrong prefix would show.
    TextGrid t, f;
    core::setup_talkgroup_grid(&t, xt);
    core::setup_site_frequency_grid(&f, xt, 0);
    EXPECT_EQ(t.col_width(1), core::twips_to_pixels(3000));
    EXPECT_EQ(f.col_width(1), core::twips_to_pixels(450));
}

TEST_F(GridColumns, EmptyTitleSetsAreReported)
{
    struct Case
    {
        const char *name;
        std::function<void(TextGrid *, const core::ColumnSet &)> setup;
        QString message;
        int cols_after; // -1: the grid is left untouched
        // Like last_label, not looked at when cols_after is -1.
        int rows_after;
        QString last_label;
    };
    // Without titles the channel and talkgroup grids still get their label column and ten labelled
    // rows, while the site frequency grid stops before it changes anything.
    const Case cases[] = {
        {"channel",
            [](TextGrid *g, const core::ColumnSet &set) {
                core::setup_grid(g, xt, 0, nullptr, set);
            },
            "setup_grid error", 1, 11, "9"},
        {"talkgroup",
            [](TextGrid *g, const core::ColumnSet &set) {
                core::setup_talkgroup_grid(g, xt, nullptr, set);
            },
            "setup_tgrid error", 1, 11, "0-09"},
        {"site frequency",
            [](TextGrid *g, const core::ColumnSet &set) {
                core::setup_site_frequency_grid(g, xt, 0, nullptr, set);
            },
            "setup_fgrid error", -1, 0, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // The fixture's dialogs last for the whole loop; without this the second case would also
        // see the first one's message.
        dialogs.clear();
        TextGrid g(4, 4);
        g.set_text(1, 1, QStringLiteral("kept?"));
        k.setup(&g, core::ColumnSet {});
        EXPECT_EQ(dialogs.messages(), QStringList {k.message});
        if (k.cols_after < 0) {
            EXPECT_EQ(g.cols(), 4);
            EXPECT_EQ(g.text(1, 1), QStringLiteral("kept?"));
        } else {
            EXPECT_EQ(g.cols(), k.cols_after);
            EXPECT_EQ(g.rows(), k.rows_after);
            EXPECT_EQ(g.text(0, 0), QStringLiteral("#"));
            EXPECT_EQ(g.text(10, 0), k.last_label);
        }
    }
    // No grid: nothing happens.
    core::setup_grid(nullptr, xt, 0);
    core::setup_channel_exchange_grid(10, nullptr);
}

TEST_F(GridColumns, ExchangeGridsHaveFixedLayouts)
{
    // Column 0 has an empty title here, unlike the "#" of the editing grids.
    QStringList channel {"", "freq", "name", "mode", "sub", "submode", "att", "dly", "lout",
        "trunk", "pri", "car", "primary", "preset1", "preset2"};
    for (int i = 1; i <= 10; ++i)
        channel << QStringLiteral("res%1").arg(i);
    channel << "dupl"
            << "offset"
            << "filter"
            << "vsc"
            << "group"
            << "channel";
    QStringList talkgroup {"", "tgid", "name", "lout", "dly", "trunk", "pri", "list"};
    for (int i = 1; i <= 10; ++i)
        talkgroup << QStringLiteral("res%1").arg(i);
    talkgroup << "comments";

    struct Case
    {
        const char *name;
        // These setup functions share one signature, row count before grid, so they go in without
        // a lambda.
        std::function<void(int, TextGrid *)> setup;
        QStringList titles;
        int rows;
    };
    const Case cases[] = {
        {"channel", core::setup_channel_exchange_grid, channel, 10},
        {"talkgroup", core::setup_talkgroup_exchange_grid, talkgroup, 10},
        {"channel, 3 rows", core::setup_channel_exchange_grid, channel, 3},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TextGrid g(20, 40);
        g.set_text(5, 5, QStringLiteral("old"));
        // An odd width that no setup would choose: finding it again shows that column 0's width is
        // left alone.
        g.set_col_width(0, 77);
        k.setup(k.rows, &g);
        EXPECT_EQ(row_zero(g), k.titles);
        EXPECT_EQ(g.rows(), k.rows + 1);
        QStringList numbers;
        for (int i = 0; i < k.rows; ++i)
            numbers << QString::number(i);
        EXPECT_EQ(column_zero(g), numbers);
        EXPECT_EQ(g.col_width(0), 77);
        for (int c = 1; c < g.cols(); ++c)
            EXPECT_EQ(g.col_width(c), core::twips_to_pixels(500)) << c;
        // Row 3 is the last row of the three-row grid, so this cell exists in all the cases.
        EXPECT_EQ(g.text(3, 5), QString());
        EXPECT_TRUE(g.redraw());
    }
}
