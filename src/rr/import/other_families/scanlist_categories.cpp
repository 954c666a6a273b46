// The categories of the ticked conventional frequencies, each with its number of frequencies,
// which the conventional converters of several families turn into scan lists.
#include "rr/import/other_families/converters.h"

namespace rr::import::other {

void build_group_numbers_250(FamilyImport &f)
{
    auto &table = f.state.scanlist_category_table;
    for (int i = 0; i <= 20; ++i)
        table[size_t(i)] = CategoryRow();
    const int last_row = int(table.size()) - 1;
    int n = 0;
    for (const Row &row : f.selection.lists.list_view[3]) {
        if (!row.ticked)
            continue;
        const QString category = row.cell(4);
        int at = -1;
        if (!category.isEmpty()) {
            for (int i = 1; i <= 20 && at < 0; ++i)
                if (table[size_t(i)].name == category)
                    at = i;
        }
        if (at < 0) {
            // A frequency without a category takes a row of its own.
            ++n;
            if (n > last_row)
                continue;
            table[size_t(n)].name = category;
            at = n;
        }
        // Counted in the one row it belongs to: rows without a name are not all one category.
        if (at <= 20)
            ++table[size_t(at)].count;
    }
}

} // namespace rr::import::other
