/*
 * Tells new rows from held ones by matching record bodies one for one, then picks which of the new
 * rows to drop, the result of the first step feeding the second by row number.
 */
#include "editors/new_rows.h"

#include <QHash>

namespace editors {

namespace {

// A record without its first field, which may name the row it stood on, and without the empty
// fields at its end: the same record reads the same on any row.
QStringView record_body(QStringView line)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    // "FRQ:3,Fire,," gives "Fire"; a line without a comma gives an empty body.
    QStringView body = comma < 0 ? QStringView() : line.mid(comma + 1);
    while (body.endsWith(QLatin1Char(',')))
        body.chop(1);
    return body;
}

} // namespace

std::vector<bool> new_record_rows(const core::TextGrid &grid, const model::DataNode *held,
    const std::function<std::optional<QString>(int row)> &line_of)
{
    std::vector<bool> is_new(size_t(std::max(grid.rows(), 0)), false);
    QHash<QString, int> records;
    if (held) {
        // Counts copies, so duplicates use each other up: with two held records alike and three
        // such rows, only the third row is new.
        for (const model::DataNode *child : held->children())
            ++records[record_body(child->text()).toString()];
    }
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.text(r, 1).isEmpty())
            continue;
        const std::optional<QString> line = line_of(r);
        if (!line)
            continue;
        const auto found = records.find(record_body(*line).toString());
        if (found != records.end() && found.value() > 0)
            --found.value();
        else
            is_new[size_t(r)] = true;
    }
    return is_new;
}

int leave_out_new_rows(std::vector<bool> &left_out, const std::vector<bool> &is_new,
    const std::function<bool(int row)> &key_held, int count)
{
    int marked = 0;
    const int rows = int(std::min(left_out.size(), is_new.size()));
    // With a count of 2 and new rows 2, 5 and 7, where only row 7's key is held, this marks 5 and
    // then 2; a count of 3 takes row 7 as well.
    for (const bool on_held_row : {false, true}) {
        for (int r = rows - 1; r >= 1 && marked < count; --r) {
            if (!is_new[size_t(r)] || left_out[size_t(r)] || key_held(r) != on_held_row)
                continue;
            left_out[size_t(r)] = true;
            ++marked;
        }
    }
    return marked;
}

} // namespace editors
