/*
 * Formats the column titles, row keys, page labels and talkgroup positions of result rows from the
 * arguments alone.
 */
#include "tools/find_rows.h"

namespace tools {

QStringList find_column_titles()
{
    // Must keep the order of FindColumn, which indexes the cells.
    return {QStringLiteral("#"), QStringLiteral("Data:"), QStringLiteral("Subtone:"),
        QStringLiteral("Alpha Tag:"), QStringLiteral("System:"), QStringLiteral("Group:"),
        QStringLiteral("Channel:"), QStringLiteral("Key:")};
}

QString grid_row_key(bool talkgroup, int row, const QString &marker, int page)
{
    // Row 12, marker "-*", page 3 gives "c00012-*003".
    return QLatin1String(talkgroup ? "t" : "c")
        + QStringLiteral("%1").arg(row, 5, 10, QLatin1Char('0')) + marker
        + QStringLiteral("%1").arg(page, 3, 10, QLatin1Char('0'));
}

QString page_label(int page, const QStringList &bank_names, int number_offset)
{
    // A page outside bank_names gets an empty name.
    return QString::number(page + number_offset) + QStringLiteral(" / ") + bank_names.value(page);
}

QString talkgroup_position(int row, int rows_per_list)
{
    // Keeps the divisor above zero.
    const int per = rows_per_list > 0 ? rows_per_list : 10;
    // Rows count from 1: row 12 with 10 per list gives "1-01".
    return QString::number((row - 1) / per) + QLatin1Char('-')
        + QStringLiteral("%1").arg((row - 1) % per, 2, 10, QLatin1Char('0'));
}

} // namespace tools
