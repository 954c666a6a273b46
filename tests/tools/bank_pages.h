// Filling a bank's grid and a short text of it, for exact comparisons of the banks.
#pragma once

#include "core/text_grid.h"

#include <QStringList>

namespace test {

// Column 1 (and the tag in column 2 of the filled rows) of the first data rows; the grid grows
// when the values need more rows.
inline void fill_bank(core::TextGrid *grid, const QStringList &column1, const QString &tag = {})
{
    if (grid->rows() <= column1.size())
        grid->set_rows(int(column1.size()) + 1);
    for (int i = 0; i < column1.size(); ++i) {
        grid->set_text(i + 1, 1, column1[i]);
        grid->set_text(i + 1, 2, column1[i].isEmpty() ? QString() : tag);
    }
}

// "rows:v1,v2,..": the data row count and column 1 of the rows up to the last filled one.
inline QString bank_summary(const core::TextGrid *grid)
{
    QStringList values;
    int last = 0;
    for (int r = 1; r < grid->rows(); ++r) {
        values << grid->text(r, 1);
        if (!grid->text(r, 1).isEmpty())
            last = r;
    }
    return QString::number(grid->rows() - 1) + QLatin1Char(':')
        + values.mid(0, last).join(QLatin1Char(','));
}

} // namespace test
