// Small editing grids for the tests: "#" and the titles in row 0, the row number in column 0 and
// the given texts in the data rows from column 1.
#pragma once

#include "core/text_grid.h"

#include <QList>
#include <QStringList>

namespace test {

inline core::TextGrid make_grid(const QStringList &titles, const QList<QStringList> &rows = {})
{
    core::TextGrid g(int(rows.size()) + 1, int(titles.size()) + 1);
    g.set_title(0, QStringLiteral("#"));
    for (int c = 0; c < titles.size(); ++c)
        g.set_title(c + 1, titles[c]);
    for (int r = 0; r < rows.size(); ++r) {
        g.set_text(r + 1, 0, QString::number(r));
        g.set_row_texts(r + 1, rows[r], 1);
    }
    return g;
}

// The texts of the data rows from column 1.
inline QList<QStringList> data_rows(const core::TextGrid &g)
{
    QList<QStringList> rows;
    for (int r = 1; r < g.rows(); ++r)
        rows << g.row_texts(r).mid(1);
    return rows;
}

} // namespace test
