#include "model/system_table.h"

namespace model {

namespace {
const QString empty_text;
}

SystemTable::SystemTable() = default;

const QString &SystemTable::at(int system, int col) const
{
    if (system < 0 || system >= rows || col < 0 || col >= cols || cells_.empty())
        return empty_text;
    return cells_[size_t(system * cols + col)];
}

void SystemTable::set(int system, int col, const QString &text)
{
    if (system < 0 || system >= rows || col < 0 || col >= cols)
        return;
    // The room is taken at the first write: a program that loads nothing needs none.
    if (cells_.empty()) {
        if (text.isEmpty())
            return;
        cells_.resize(size_t(rows * cols));
    }
    cells_[size_t(system * cols + col)] = text;
}

void SystemTable::clear_rows(int first, int last)
{
    if (cells_.empty())
        return;
    for (int row = std::max(first, 0); row <= std::min(last, rows - 1); ++row) {
        for (int col = 0; col < cols; ++col)
            cells_[size_t(row * cols + col)].clear();
    }
}

const QString &GroupNameTable::at(int system, int group, int col) const
{
    if (system < 0 || system > 999 || group < 0 || group > 399 || col < 0 || col > 6)
        return empty_text;
    const auto found = rows_.constFind(slot(system, group));
    return found == rows_.constEnd() ? empty_text : found->at(size_t(col));
}

void GroupNameTable::set(int system, int group, int col, const QString &text)
{
    if (system < 0 || system > 999 || group < 0 || group > 399 || col < 0 || col > 6)
        return;
    rows_[slot(system, group)][size_t(col)] = text;
}

void GroupNameTable::clear_names(int last_system)
{
    for (auto it = rows_.begin(); it != rows_.end(); ++it) {
        const int system = it.key() / 400;
        const int group = it.key() % 400;
        if (system <= last_system && group <= 19) {
            for (const int col : {0, name_col, quick_key_col, lockout_col})
                (*it)[size_t(col)].clear();
        }
    }
}

} // namespace model
