/*
 * Turns one group's grid into a printed page on a PrintLayout. bank_page_header gathers the header
 * texts from the workspace, one of the two print functions works out the column positions from the
 * titles, and print_page writes header, titles, rows and footer in that order, then ends the page.
 * No state is kept here between calls: position and font size live in the layout, so each page
 * sets them anew before it writes.
 */
#include "files/print_bank_grid.h"

#include "grid/grid_access.h"
#include "model/system_table.h"

#include <QLocale>
#include <algorithm>
#include <vector>

namespace files {

namespace {

constexpr double body_size = 9;
constexpr double footer_size = 6;
constexpr int gap = 2;

// "", "." and "None" are the ways a record says it has no quick key.
QString shown_key(const QString &key)
{
    return key.isEmpty() || key == QLatin1String(".") || key == QLatin1String("None") ? QString()
                                                                                      : key;
}

// Expects a key that has been through shown_key, since a raw "." would print as " QK:.". The text
// "System: Fire" with key "12" gives "System: Fire QK:12".
QString with_key(const QString &text, const QString &key)
{
    return key.isEmpty() ? text : text + QStringLiteral(" QK:") + key;
}

// The print columns of grid columns 1..count.
std::vector<int> bank_columns(
    const core::TextGrid &titles, int first, int count, int alpha_tag_length)
{
    // Entry k - 1 is where grid column k starts. With first 5, a first title of 8 characters and a
    // tag length of 16, the first three columns start at 5, 15 and 35.
    std::vector<int> columns {first};
    const auto width = [&titles](int col) { return int(titles.title(col).size()); };
    columns.push_back(columns[0] + width(1) + gap);
    // The alpha tag always gets its full length, whatever its title.
    columns.push_back(columns[1] + alpha_tag_length + gap + 2);
    columns.push_back(columns[2] + width(3) + gap + 2);
    // Four positions are already there, so a count of 4 adds nothing and a count of 8 adds the
    // last four.
    for (int k = 4; k < count; ++k)
        columns.push_back(columns[size_t(k - 1)] + width(k) + gap);
    return columns;
}

void print_page(PrintLayout &out, const core::TextGrid &grid, const core::TextGrid &titles,
    const BankPageHeader &header, const std::vector<int> &columns, const QDate &date)
{
    // The page before may have ended in the footer's small font.
    out.set_font_size(body_size);
    out.set_x(0);
    out.set_y(0);
    out.print(QStringLiteral("Zorvane ") + QStringLiteral(" - ") + print_short_date(date));
    out.print();
    out.print(with_key(QStringLiteral("System: ") + header.system_name, header.system_quick_key));
    out.print(QStringLiteral("Group#: ") + QString::number(header.group));
    out.print(with_key(QStringLiteral("Groupname: ") + header.group_name, header.group_quick_key));
    out.print(QStringLiteral("Filename: ") + header.file_path);
    out.print();

    const int count = int(columns.size());
    std::vector<PrintItem> title_line;
    for (int k = 1; k <= count; ++k)
        title_line.push_back(PrintItem {columns[size_t(k - 1)], titles.title(k)});
    out.print(title_line);
    out.set_y(out.y() + 100);
    out.rule();

    // Row 0 is left out; in the other rows grid column 0 labels the line.
    for (int r = 1; r < grid.rows(); ++r) {
        std::vector<PrintItem> row {PrintItem {1, grid.text(r, 0)}};
        for (int k = 1; k <= count; ++k)
            row.push_back(PrintItem {columns[size_t(k - 1)], grid.text(r, k)});
        out.print(row);
        // A blank line follows rows 10, 20 and so on.
        if (r % 10 == 0)
            out.print();
    }

    // The footer stands at the foot of the page, below the last row when the rows reach there.
    out.set_y(std::max(out.height() - 2000, out.y()));
    out.set_font_size(footer_size);
    out.print({PrintItem {1, print_footer_notice(date)}});
    out.new_page();
}

} // namespace

BankPageHeader bank_page_header(const model::Workspace &ws, int system, int group)
{
    BankPageHeader header;
    header.system_name = ws.system_table.at(system, model::SystemTable::name_col);
    header.system_quick_key =
        shown_key(ws.system_table.at(system, model::SystemTable::quick_key_col));
    header.group = group;
    header.group_name = ws.group_name_table.at(system, group, model::GroupNameTable::name_col);
    header.group_quick_key =
        shown_key(ws.group_name_table.at(system, group, model::GroupNameTable::quick_key_col));
    // The range is checked before the cast, as a negative system would turn into a huge index.
    // Outside the slots the path stays empty.
    if (system >= 0 && system < model::Workspace::system_slots)
        header.file_path = ws.system_file_paths[size_t(system)];
    return header;
}

QString print_short_date(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString print_footer_notice(const QDate &date)
{
    return QStringLiteral("Printed with ZOR-XT - Copyright (C) ") + QString::number(date.year())
        + QStringLiteral(" Korvo");
}

void print_bank_grid(PrintLayout &out, const core::TextGrid &grid, const core::TextGrid &titles,
    bool skip_empty, const BankPageHeader &header, int alpha_tag_length, const QDate &date)
{
    // Leaving before the first write means that neither a blank page nor a page break gets into
    // the job.
    if (skip_empty && grid::grid_is_empty(&grid))
        return;
    // Starting at 5 leaves print columns 1 to 4 for the row label.
    print_page(out, grid, titles, header, bank_columns(titles, 5, 8, alpha_tag_length), date);
}

void print_bank_grid_with_type(PrintLayout &out, const core::TextGrid &grid,
    const core::TextGrid &titles, const BankPageHeader &header, int alpha_tag_length,
    const QDate &date)
{
    if (grid::grid_is_empty(&grid))
        return;
    // Starts two columns further right than the channel page.
    print_page(out, grid, titles, header, bank_columns(titles, 7, 4, alpha_tag_length), date);
}

} // namespace files
