/*
 * Works out what a table editor should do: where toolbar items and panels go, which keys change a
 * cell and to what text, and where the cursor moves. The functions work on the grid or the values
 * passed in and leave it to the caller to act on the results. Row 0 of the table holds the titles
 * and column 0 the row numbers, so editing starts at row 1, column 1. Toolbar placing depends on
 * earlier calls, since each one advances the ToolbarState, so items must be placed in their
 * display order.
 */
#include "tools/grid_editor.h"

#include "core/grid_look.h"

#include <algorithm>

namespace tools {

TableWindow setup_table_grid(core::TextGrid &grid, int kind)
{
    grid.clear();
    grid.set_row_height(0, core::twips_to_pixels(300));
    if (kind != trunk_frequency_table)
        return {};
    grid.set_size(33, 2);
    grid.set_col_width(0, core::twips_to_pixels(500));
    grid.set_col_width(1, core::twips_to_pixels(2500));
    grid.set_title(0, QStringLiteral("Index"));
    grid.set_title(1, QStringLiteral("Frequency"));
    // The 33 rows include the title row: i runs from 0 to 31, and rows 1 to 32 get the numbers 1
    // to 32, as many as paste_frequency_limit allows.
    for (int i = 0; i <= grid.rows() - 2; ++i)
        grid.set_text(i + 1, 0, QString::number(i + 1));
    core::apply_grid_colors(&grid, false, false);
    return {QStringLiteral("Trunkfrequency Editor"), 5000, 10500};
}

ToolbarItem place_toolbar_item(ToolbarState &state, int row, int image, int left)
{
    ++state.item_count;
    ToolbarItem item;
    item.image = image;
    int &running = row == 2 ? state.left_row2 : state.left;
    const bool gap = row == 2 ? state.gap_row2 : state.gap;
    if (left > 0) {
        item.left = left;
        state.left += left;
        if (row == 2)
            state.left_row2 += left;
    } else {
        // Steps on from the position before: from the initial -150 the first item lands at 300 and
        // the second at 750. After a separator the step is 180.
        running += gap ? 180 : 450;
        item.left = running;
    }
    item.top = (row - 1) * 480 + 100;
    if (image == 0) {
        item.kind = ToolbarItem::Separator;
        state.gap = true;
        if (row == 2)
            state.gap_row2 = true;
    } else if (image > 0) {
        item.kind = ToolbarItem::Button;
        state.gap = false;
        if (row == 2)
            state.gap_row2 = false;
    }
    return item;
}

QString toolbar_picture_key(int image)
{
    // Six pictures have neither key nor tool tip.
    static const int without_key[] = {17, 18, 25, 27, 30, 32};
    if (image < 1 || image > 46 || std::ranges::find(without_key, image) != std::end(without_key))
        return QString();
    return QStringLiteral("K") + QString::number(image);
}

QString toolbar_picture_tip(int image)
{
    switch (image) {
    case 1:
        return QStringLiteral("Move Channel Up");
    case 3:
        return QStringLiteral("Copy");
    case 5:
        return QStringLiteral("Cut");
    case 8:
        return QStringLiteral("Move Channel Down");
    case 28:
        return QStringLiteral("Paste");
    default:
        return QString();
    }
}

bool opens_edit_box(const QString &title)
{
    static const QStringList titles = {QStringLiteral("Frequency"), QStringLiteral("Alpha Tag"),
        QStringLiteral("Delay Time"), QStringLiteral("Name:"), QStringLiteral("Name"),
        QStringLiteral("Lo Chan:"), QStringLiteral("Hi Chan:"), QStringLiteral("Offset:"),
        QStringLiteral("Base:"), QStringLiteral("Step:"), QStringLiteral("Upper:"),
        QStringLiteral("Spacing:")};
    return titles.contains(title);
}

// The first matching test decides, so Enter comes before the frequency filter, which drops codes
// above 57 ('9'). A typed character replaces the whole cell: with "155.25" in it, Backspace gives
// "155.2", but 4 gives "4".
TableKey table_key(const QString &title, const QString &cell, int code)
{
    if (code == 13)
        return {TableKey::MoveDown, {}};
    if (title == QLatin1String("Frequency") && code > 57)
        return {};
    if (code == 8) {
        if (cell.isEmpty())
            return {};
        return {TableKey::Edit, cell.left(cell.size() - 1)};
    }
    if (code == 9 || code == 27)
        return {};
    return {TableKey::Edit, QString(QChar(code))};
}

bool edit_box_key_passes(const QString &title, int code)
{
    if (title != QLatin1String("Frequency"))
        return true;
    // The codes up to 23 include Backspace, Tab and Enter; 45 is the minus sign, 46 the point and
    // 48 to 57 the digits.
    return code <= 23 || code == 45 || code == 46 || (code >= 48 && code <= 57);
}

QString cell_after_backspace(const QString &cell, int caret)
{
    // The caret counts the characters to its left: caret 3 in "155.25" gives "15.25", while caret
    // 0 or one beyond the text changes nothing.
    if (caret < 1 || cell.size() < caret)
        return cell;
    QString out = cell;
    out.remove(caret - 1, 1);
    return out;
}

void tab_to_next_cell(core::TextGrid &grid)
{
    const int last_col = grid.cols() - 1;
    const int last_row = grid.rows() - 1;
    // Wrapping goes to column 1, past the row numbers. On the last cell neither branch applies and
    // the cursor stays.
    if (grid.col() == last_col && grid.row() < last_row)
        grid.set_cursor(grid.row() + 1, 1);
    else if (grid.col() < last_col)
        grid.set_cursor(grid.row(), grid.col() + 1);
}

void tab_to_previous_cell(core::TextGrid &grid)
{
    if (grid.col() == 1 && grid.row() > 1)
        grid.set_cursor(grid.row() - 1, grid.cols() - 1);
    else if (grid.col() >= 2)
        grid.set_cursor(grid.row(), grid.col() - 1);
}

int paste_frequency_list(core::TextGrid &grid, const QStringList &frequencies)
{
    const int n = std::min<int>(int(frequencies.size()), paste_frequency_limit);
    for (int k = 1; k <= n; ++k)
        grid.set_text(k, 1, frequencies.at(k - 1));
    return n;
}

TableWindowLayout table_window_layout(int w, int h)
{
    TableWindowLayout l;
    l.panel_width = w - 225;
    l.ok_left = l.panel_width - 1200;
    l.cancel_left = l.panel_width - 2500;
    l.strip_top = h - button_strip_height - 850;
    l.panel_height = h - button_strip_height - toolbar_strip_height - 1000;
    l.grid_width = l.panel_width - 100;
    l.grid_height = l.panel_height - 100;
    return l;
}

} // namespace tools
