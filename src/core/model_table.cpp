#include "core/model_table.h"

namespace core {

ModelTable &model_table()
{
    static ModelTable table;
    return table;
}

void clear_model_table()
{
    for (auto &plane : model_table()) {
        for (auto &row : plane)
            row.fill(QString());
    }
}

} // namespace core
