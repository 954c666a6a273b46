/*
 * Both tables keep text cells sparsely: a system row is made at its first non-empty write, a group
 * row at its first write of any text. Reads outside the ranges, or of rows not made yet, return a
 * reference to one shared empty string, so callers can read without checking first.
 */
#include "model/system_table.h"

#include <algorithm>

namespace model {

namespace {
const QString empty_text;
}

const QString &SystemTable::at(int system, int col) const
{
    if (system < 0 || size_t(system) >= rows_.size() || col < 0 || col >= cols
        || !rows_[size_t(system)])
        return empty_text;
    return (*rows_[size_t(system)])[size_t(col)];
}

void SystemTable::set(int system, int col, const QString &text)
{
    if (system < 0 || system >= rows || col < 0 || col >= cols)
        return;
    if (size_t(system) >= rows_.size()) {
        // Dropping an empty text loses nothing, as at() reads a missing row as empty; emptying a
        // column across many systems makes no rows.
        if (text.isEmpty())
            return;
        rows_.resize(size_t(system) + 1);
    }
    // Taken after the resize, which would leave an earlier reference dangling.
    std::unique_ptr<Row> &row = rows_[size_t(system)];
    if (!row) {
        if (text.isEmpty())
            return;
        row = std::make_unique<Row>();
    }
    (*row)[size_t(col)] = text;
}

void SystemTable::clear_rows(int first, int last)
{
    const int used = int(rows_.size());
    for (int system = std::max(first, 0); system <= last && system < used; ++system) {
        if (rows_[size_t(system)])
            rows_[size_t(system)]->fill(QString());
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
        // Undoes slot(): 4805 is system 12, group 5.
        const int system = it.key() / 400;
        const int group = it.key() % 400;
        if (system <= last_system && group <= 19) {
            // The node key column keeps its text.
            for (const int col : {0, name_col, quick_key_col, lockout_col})
                (*it)[size_t(col)].clear();
        }
    }
}

} // namespace model
