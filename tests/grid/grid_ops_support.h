// Shared by the grid operation tests: small grids built from titles and rows, column and row
// readers, and a fixture that resets the shared grid state and counts change marks.
#pragma once

#include "core/text_grid.h"
#include "grid/grid_access.h"
#include "grid/grid_changes.h"
#include "support/scripted_dialogs.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace gridtest {

using core::TextGrid;

// Titles in row 0 (column 0 titled "#"), row numbers 1, 2, ... in column 0, then the data rows.
inline TextGrid make_grid(const QStringList &titles, const QList<QStringList> &rows = {})
{
    TextGrid g(int(rows.size()) + 1, int(titles.size()) + 1);
    g.set_title(0, QStringLiteral("#"));
    for (int c = 0; c < titles.size(); ++c)
        g.set_title(c + 1, titles[c]);
    for (int r = 0; r < rows.size(); ++r) {
        g.set_text(r + 1, 0, QString::number(r + 1));
        g.set_row_texts(r + 1, rows[r], 1);
    }
    return g;
}

// A grid of `rows` data rows whose cell (r, c) reads letter c and number r ("a1", "b1"...).
inline TextGrid lettered_grid(int rows, int cols)
{
    QStringList titles;
    QList<QStringList> data;
    for (int c = 0; c < cols; ++c)
        titles << QStringLiteral("T%1").arg(c + 1);
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c)
            row << QChar(u'a' + c) + QString::number(r);
        data << row;
    }
    return make_grid(titles, data);
}

inline QStringList column(const TextGrid &g, int c)
{
    QStringList out;
    for (int r = 1; r < g.rows(); ++r)
        out << g.text(r, c);
    return out;
}

// The data cells of one row (columns from 1).
inline QStringList data_row(const TextGrid &g, int r)
{
    return g.row_texts(r).mid(1);
}

struct Selection
{
    int row, col, row_sel, col_sel;
    bool operator==(const Selection &) const = default;
};

inline Selection selection_of(const TextGrid &g)
{
    return {g.row(), g.col(), g.row_sel(), g.col_sel()};
}

inline std::ostream &operator<<(std::ostream &os, const Selection &s)
{
    return os << "(" << s.row << "," << s.col << ")-(" << s.row_sel << "," << s.col_sel << ")";
}

class GridOps : public ::testing::Test
{
protected:
    // The labels of the trace lines, without their time.
    QStringList trace_labels() const
    {
        QStringList labels;
        for (const QString &line : ctx.trace)
            labels << line.mid(8);
        return labels;
    }

    test::ScriptedDialogs dialogs;
    grid::GridContext ctx;
    int marks = 0;
    grid::ChangeMark mark = [this] { ++marks; };
};

} // namespace gridtest
