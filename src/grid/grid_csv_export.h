// The CSV file of one grid: a title line "Bank,Channel" and the quoted column titles, then one
// line per data row with the caller's bank number, the channel number (row - 1) and the quoted
// cell texts. Lines end with CR LF, text is Latin-1. Fields are standard CSV: every title and
// cell is enclosed in double quotes, a double quote inside is doubled.
#pragma once

#include "core/text_grid.h"

#include <QString>
#include <QStringList>

namespace grid {

using core::TextGrid;

// Writes columns 1 to cols - end_offset of every data row (empty and hidden rows too).
// append 1 adds the lines to the file (created when missing) without a title line; append 0
// creates or empties the file and writes the title line first; any other value creates or
// empties it without one. The path "*.csv" (as a file dialog leaves it) writes nothing. A file
// that may not be written shows "No access to file or file open by other software." and is
// left untouched; another failure shows "Problem in export csv sub: " with the row, the error
// number and its description. True when every line was written.
bool export_grid_csv(
    const TextGrid *grid, const QString &path, int end_offset, int append, int bank);

// The same lines as text, for a caller that writes the file itself: the title line first when
// asked, then every data row.
QStringList grid_csv_lines(const TextGrid &grid, int end_offset, bool title_line, int bank);

// One CSV field: the text in double quotes, its double quotes doubled.
QString csv_field(const QString &text);

} // namespace grid
