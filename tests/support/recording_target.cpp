/*
 * Plays a scanner family with plain maps: a test declares grids and tables, the code under test
 * writes through the overrides, and the test reads back cells, members or the log. An accepted
 * write is both stored and logged, while a refused table write leaves no trace. Grids and tables
 * must be declared before use; members come into being with their first write.
 */
#include "support/recording_target.h"

namespace test {

namespace {

QString index_text(const rr::import::other::TableIndex &at)
{
    return QStringLiteral("%1,%2,%3").arg(at[0]).arg(at[1]).arg(at[2]);
}

} // namespace

core::TextGrid &RecordingTarget::add_grid(const QString &member, int index, int rows, int cols)
{
    core::TextGrid &g = grids_[{member, index}];
    // A std::map does not move its entries, so the reference stays good while further grids are
    // added. The same member and index again resizes the grid already there.
    g.set_size(rows, cols);
    return g;
}

void RecordingTarget::add_table(const QString &name, TableIndex last)
{
    tables_[name].last = last;
}

core::TextGrid *RecordingTarget::grid(const QString &member, int index)
{
    const auto it = grids_.find({member, index});
    return it == grids_.end() ? nullptr : &it->second;
}

bool RecordingTarget::set_cell(const QString &table, TableIndex at, const QString &value)
{
    const auto it = tables_.find(table);
    if (it == tables_.end())
        return false;
    // Bounds are inclusive: with last {2,0,5} the index 2,0,5 is taken and 3,0,0 refused.
    for (size_t k = 0; k < at.size(); ++k)
        if (at[k] < 0 || at[k] > it->second.last[k])
            return false;
    it->second.cells[at] = value;
    log << QStringLiteral("%1[%2]=%3").arg(table, index_text(at), value);
    return true;
}

QString RecordingTarget::cell(const QString &table, TableIndex at) const
{
    const auto it = tables_.find(table);
    if (it == tables_.end())
        return {};
    // A cell not written yet reads like an unknown table, as a null text.
    const auto c = it->second.cells.find(at);
    return c == it->second.cells.end() ? QString() : c->second;
}

bool RecordingTarget::set_member(const QString &member, int index, const QVariant &value)
{
    members_[{member, index}] = value;
    log << QStringLiteral("%1(%2)=%3").arg(member).arg(index).arg(value.toString());
    return true;
}

QVariant RecordingTarget::member(const QString &member, int index) const
{
    const auto it = members_.find({member, index});
    return it == members_.end() ? QVariant() : it->second;
}

void RecordingTarget::call(const QString &method, const QVariantList &args)
{
    // Keeps the arguments as variants with their types; the log below has only their texts.
    calls.emplace_back(method, args);
    QStringList texts;
    for (const QVariant &a : args)
        texts << a.toString();
    log << QStringLiteral("call %1(%2)").arg(method, texts.join(QLatin1Char(',')));
}

} // namespace test
