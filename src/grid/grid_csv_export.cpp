/*
 * Turns a grid into CSV text, either as a list of lines or written straight to a file. Both ways
 * build their lines with the same helpers, so titles, column range and quoting agree. The file
 * export checks the path before opening it, because opening may empty the file, then writes line
 * by line and stops at the first failure with a message.
 */
#include "grid/grid_csv_export.h"

#include "core/dialogs.h"
#include "core/latin1.h"
#include "core/text_files.h"

#include <QFile>
#include <QFileInfo>

namespace grid {

namespace {

const QString no_access = QStringLiteral("No access to file or file open by other software.");
const QString crlf = QStringLiteral("\r\n");

// The row is empty while the file is opened or the title line is written.
void show_problem(int error, const QString &why, const QString &row)
{
    core::dialogs().message(QStringLiteral("Problem in export csv sub:  ") + row + crlf
        + QStringLiteral(" Err = ") + QString::number(error) + crlf + QStringLiteral(" Error: ")
        + why);
}

void show_problem(const QFile &file, const QString &row)
{
    show_problem(int(file.error()), file.errorString(), row);
}

bool write_line(QFile &file, const QString &line)
{
    // The length is counted on the converted bytes, line end included, so a partial write counts
    // as a failure too.
    const QByteArray bytes = core::to_latin1(line + crlf);
    return file.write(bytes) == bytes.size();
}

int last_csv_col(const TextGrid &grid, int end_offset)
{
    // Column indexes end at cols - 1, so an offset below 1 is capped there: with 10 columns,
    // offset 3 gives 7 and offset 0 gives 9.
    return std::min(grid.cols() - end_offset, grid.cols() - 1);
}

QString csv_title_line(const TextGrid &grid, int last_col)
{
    QString title = QStringLiteral("Bank,Channel");
    for (int c = 1; c <= last_col; ++c)
        title += QLatin1Char(',') + csv_field(grid.title(c));
    return title;
}

QString csv_row_line(const TextGrid &grid, int row, int last_col, int bank)
{
    // Row 0 holds the titles, so channel numbers start at 0 for row 1.
    QString line = QString::number(bank) + QLatin1Char(',') + QString::number(row - 1);
    for (int c = 1; c <= last_col; ++c)
        line += QLatin1Char(',') + csv_field(grid.text(row, c));
    return line;
}

} // namespace

QStringList grid_csv_lines(const TextGrid &grid, int end_offset, bool title_line, int bank)
{
    const int last_col = last_csv_col(grid, end_offset);
    QStringList lines;
    if (title_line)
        lines << csv_title_line(grid, last_col);
    for (int r = 1; r < grid.rows(); ++r)
        lines << csv_row_line(grid, r, last_col, bank);
    return lines;
}

QString csv_field(const QString &text)
{
    QString quoted = text;
    // Doubling comes before the enclosing quotes are added, or those would be doubled too: a"b
    // becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool export_grid_csv(
    const TextGrid *grid, const QString &path, int end_offset, int append, int bank)
{
    if (!grid || path == QLatin1String("*.csv"))
        return false;
    const QFileInfo info(path);
    // A missing file passes here, since the open below creates it.
    if (info.exists() && (info.isDir() || !info.isWritable())) {
        core::dialogs().message(no_access);
        return false;
    }
    // A device or a pipe is no CSV file: nothing goes to it.
    if (const std::optional<QString> why = core::not_a_regular_file(path)) {
        show_problem(int(QFileDevice::OpenError), *why, QString());
        return false;
    }
    QFile file(path);
    // Unbuffered, each write reaches the system at once, so a failure shows up at the row that
    // caused it.
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered
        | (append == 1 ? QIODevice::Append : QIODevice::Truncate);
    if (!file.open(mode)) {
        // An existing file that cannot be opened is locked by another program.
        if (info.exists())
            core::dialogs().message(no_access);
        else
            show_problem(file, QString());
        return false;
    }

    const int last_col = last_csv_col(*grid, end_offset);
    if (append == 0) {
        if (!write_line(file, csv_title_line(*grid, last_col))) {
            show_problem(file, QString());
            return false;
        }
    }
    for (int r = 1; r < grid->rows(); ++r) {
        if (!write_line(file, csv_row_line(*grid, r, last_col, bank))) {
            show_problem(file, QString::number(r));
            return false;
        }
    }
    file.close();
    return true;
}

} // namespace grid
