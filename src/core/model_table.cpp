/*
 * Empties the table's texts in place; its size is fixed.
 */
#include "core/model_table.h"

namespace core {

void clear_model_table(ModelTable &table)
{
    for (auto &plane : table) {
        for (auto &row : plane)
            row.fill(QString());
    }
}

} // namespace core
