/*
 * Lays out the text grids: column titles, row labels, row counts and column widths. The editing
 * grids for channels, talkgroups and site frequencies each describe themselves in an
 * EditingLayout, which setup_editing_grid applies; the exchange grids pass a plain title list to
 * setup_exchange_grid. In both, row 0 holds the titles and column 0 the row numbers, so data
 * starts at row 1 and column 1. Editing widths come from the settings, stored in twips per column
 * number, and can be copied into the caller's width table.
 */
#include "core/grid_columns.h"

#include "core/dialogs.h"
#include "core/grid_look.h"
#include "core/model_constants.h"
#include "core/settings.h"

#include <QLocale>
#include <cmath>

namespace core {

namespace {

// Entry 0 stays empty because column 0 belongs to the row numbers: titles[0] lands in set[1].
// Titles that do not fit the set are dropped without notice.
ColumnSet make_set(const QStringList &titles)
{
    ColumnSet set;
    for (int i = 0; i < titles.size() && i + 1 < column_set_size; ++i)
        set[size_t(i + 1)] = titles[i];
    return set;
}

} // namespace

// A title's position is its column number, here 1 for "Frequency" to 17 for "Record". Saved widths
// are keyed by that number, so a title inserted in the middle would give the later columns their
// neighbours' widths.
const ColumnSet channel_grid_columns = make_set({QStringLiteral("Frequency"), alpha_tag_header,
    lockout_header, tone_header, QStringLiteral("Tone L/Out"), QStringLiteral("Attenuator"),
    QStringLiteral("Mode"), QStringLiteral("Priority"), QStringLiteral("Alert Light"),
    QStringLiteral("Alert Pattern"), QStringLiteral("Alert Tone"), QStringLiteral("Alert Level"),
    QStringLiteral("AudioType"), QStringLiteral("P25NAC"), QStringLiteral("NumberTag"),
    QStringLiteral("Volume Offset"), QStringLiteral("Record")});

const ColumnSet talkgroup_grid_columns = make_set({QStringLiteral("Talkgroup"), alpha_tag_header,
    lockout_header, QStringLiteral("Priority"), QStringLiteral("Alert Light"),
    QStringLiteral("Alert Pattern"), QStringLiteral("Alert Tone"), QStringLiteral("Alert Level"),
    QStringLiteral("AudioType"), QStringLiteral("NumberTag"), QStringLiteral("Volume Offset"),
    QStringLiteral("Record"), QStringLiteral("DMR Tslot")});

const ColumnSet site_frequency_grid_columns = make_set({QStringLiteral("Frequency"),
    QStringLiteral("LCN"), lockout_header, QStringLiteral("Record"), QStringLiteral("NumberTag"),
    QStringLiteral("Volume Offset"), QStringLiteral("ColorCode"), QStringLiteral("RAN")});

namespace {

// A twip is 1/1440 inch, so the default column of 1200 is five sixths of an inch wide. Sizes stay
// in twips until they are handed to the grid.
constexpr int title_row_height_twips = 400;
constexpr int number_column_width_twips = 700;
constexpr int default_column_width_twips = 1200;
constexpr int exchange_column_width_twips = 500;

// The highest index of the set whose entry is not empty; 0 when all are.
int title_count(const ColumnSet &set)
{
    // Gaps count too: with only entries 1, 2 and 5 filled the result is 5, and columns 3 and 4
    // exist without a title.
    int count = 0;
    for (int i = 0; i < column_set_size; ++i) {
        if (!set[i].isEmpty())
            count = i;
    }
    return count;
}

// Filled by position in the setup functions below, so the order of the fields matters. The titles
// are held by reference and must outlive the layout; widths may be null when the caller keeps no
// table.
struct EditingLayout
{
    const ColumnSet &titles;
    QString error_text;
    bool stop_without_titles;
    int data_rows;
    std::function<QString(int)> row_label; // data row r = 1..
    QString width_prefix;
    ColumnWidthTable *widths;
};

void setup_editing_grid(TextGrid *grid, const EditingLayout &layout)
{
    if (!grid)
        return;
    const int count = title_count(layout.titles);
    if (count == 0) {
        dialogs().message(layout.error_text);
        // Without this stop the setup goes on with a count of 0 and leaves a grid of just the
        // number column.
        if (layout.stop_without_titles)
            return;
    }
    grid->set_redraw(false);
    grid->set_visible(false);
    grid->clear();
    grid->set_cols(count + 1);
    // One row more than the data, for the titles; a negative row count gives the title row alone.
    grid->set_rows(std::max(layout.data_rows, 0) + 1);
    grid->set_row_height(0, twips_to_pixels(title_row_height_twips));
    for (int r = 1; r < grid->rows(); ++r)
        grid->set_text(r, 0, layout.row_label(r));
    grid->set_col_width(0, twips_to_pixels(number_column_width_twips));
    // One reader serves all columns, where the overload without a reader would make a new one for
    // each.
    const SettingsReader store;
    for (int c = 1; c < grid->cols(); ++c) {
        const int width = saved_column_width(store, layout.width_prefix, c);
        grid->set_col_width(c, twips_to_pixels(width));
        // Columns beyond the table's size still get their width on screen but are not recorded.
        // Only row 0 of the table is written, and it holds twips, not pixels.
        if (layout.widths && c < column_width_columns)
            (*layout.widths)[0][c] = column_width_entry(width);
    }
    grid->set_text(0, 0, QStringLiteral("#"));
    for (int i = 1; i <= count; ++i) {
        if (!layout.titles[i].isEmpty())
            grid->set_title(i, layout.titles[i]);
    }
    apply_grid_colors(grid, false, false);
}

void setup_exchange_grid(TextGrid *grid, int rows, const QStringList &titles)
{
    if (!grid)
        return;
    grid->set_redraw(false);
    grid->clear();
    grid->set_cols(int(titles.size()) + 1);
    grid->set_rows(std::max(rows, 0) + 1);
    // The list counts from 0 and the grid's titled columns from 1, hence the shift.
    for (int i = 0; i < titles.size(); ++i)
        grid->set_title(i + 1, titles[i]);
    for (int c = 1; c < grid->cols(); ++c)
        grid->set_col_width(c, twips_to_pixels(exchange_column_width_twips));
    number_visible_rows(*grid, 0);
    grid->set_redraw(true);
}

QStringList numbered(const QString &stem, int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << stem + QString::number(i);
    return out;
}

} // namespace

// Meant for a single lookup; a loop over columns does better to pass its own reader.
int saved_column_width(const QString &prefix, int column)
{
    return saved_column_width(SettingsReader(), prefix, column);
}

int saved_column_width(const SettingsReader &store, const QString &prefix, int column)
{
    const QString text =
        store.get(prefix + QString::number(column), QStringLiteral("1200x"), column_width_section)
            .trimmed();
    bool ok = false;
    // Read in the C locale, so the user's own decimal separator has no influence. The negated
    // comparison also sends a NaN to the default. A saved 100 gives 1200, 101 is kept, and 40000
    // becomes 32767.
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !(value > 100))
        return default_column_width_twips;
    // A width the width table cannot hold is cut to its largest value.
    return int(std::lround(std::min(value, 32767.0)));
}

void setup_grid(TextGrid *grid, const ModelConstants &constants, int first,
    ColumnWidthTable *widths, const ColumnSet &titles)
{
    // Labels run on from the caller's first number: with first = 201, data rows 1 and 2 are
    // labelled 201 and 202.
    setup_editing_grid(grid,
        {titles, QStringLiteral("setup_grid error"), false, constants.channels_per_group,
            [first](int r) { return QString::number(first + r - 1); }, channel_width_prefix,
            widths});
    // Checked again because setup_editing_grid returns quietly on a null grid.
    if (grid)
        grid->set_data_row_limit(TextGrid::record_row_limit);
}

void setup_talkgroup_grid(TextGrid *grid, const ModelConstants &constants, ColumnWidthTable *widths,
    const ColumnSet &titles)
{
    // At least 1, since the row label divides by it.
    const int per_list = std::max(constants.talkgroup_rows, 1);
    setup_editing_grid(grid,
        {titles, QStringLiteral("setup_tgrid error"), false, constants.talkgroup_grid_rows(),
            [per_list](int r) -> QString {
                // With 100 rows per list, row 205 has k = 204 and is labelled "2-04": list 2,
                // entry 4, both counted from 0.
                const int k = r - 1;
                return QString::number(k / per_list) + QLatin1Char('-')
                    + QStringLiteral("%1").arg(k % per_list, 2, 10, QLatin1Char('0'));
            },
            talkgroup_width_prefix, widths});
    if (grid)
        grid->set_data_row_limit(TextGrid::record_row_limit);
}

void setup_site_frequency_grid(TextGrid *grid, const ModelConstants &constants, int first,
    ColumnWidthTable *widths, const ColumnSet &titles)
{
    // The one editing grid that stops when it has no titles, leaving its former content as it was;
    // the row limit below is set even then.
    setup_editing_grid(grid,
        {titles, QStringLiteral("setup_fgrid error"), true, constants.trunk_frequency_rows,
            [first](int r) { return QString::number(first + r - 1); }, site_frequency_width_prefix,
            widths});
    // A site's frequencies are numbered by three digits in their keys.
    if (grid)
        grid->set_data_row_limit(site_frequency_row_limit);
}

void setup_channel_exchange_grid(int rows, TextGrid *grid)
{
    QStringList titles {QStringLiteral("freq"), QStringLiteral("name"), QStringLiteral("mode"),
        QStringLiteral("sub"), QStringLiteral("submode"), QStringLiteral("att"),
        QStringLiteral("dly"), QStringLiteral("lout"), QStringLiteral("trunk"),
        QStringLiteral("pri"), QStringLiteral("car"), QStringLiteral("primary"),
        QStringLiteral("preset1"), QStringLiteral("preset2")};
    // The reserve columns res1 to res10 follow the 14 titles above, so they take columns 15 to 24
    // and "dupl" starts at 25.
    titles << numbered(QStringLiteral("res"), 1, 10);
    titles << QStringLiteral("dupl") << QStringLiteral("offset") << QStringLiteral("filter")
           << QStringLiteral("vsc") << QStringLiteral("group") << QStringLiteral("channel");
    setup_exchange_grid(grid, rows, titles);
}

void setup_talkgroup_exchange_grid(int rows, TextGrid *grid)
{
    QStringList titles {QStringLiteral("tgid"), QStringLiteral("name"), QStringLiteral("lout"),
        QStringLiteral("dly"), QStringLiteral("trunk"), QStringLiteral("pri"),
        QStringLiteral("list")};
    // Here res1 to res10 take columns 8 to 17, which puts the comments in column 18.
    titles << numbered(QStringLiteral("res"), 1, 10) << QStringLiteral("comments");
    setup_exchange_grid(grid, rows, titles);
}

} // namespace core
