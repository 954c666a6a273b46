// A family target with real structures for the import's converters of other scanner families:
// grids and shared tables with the extents a test gives them, named members, and a log of every
// table write, member write and call in the order they came.
#pragma once

#include "rr/import/other_families/target_family.h"

#include <QStringList>
#include <map>
#include <utility>
#include <vector>

namespace test {

class RecordingTarget final : public rr::import::other::TargetFamily
{
public:
    using TableIndex = rr::import::other::TableIndex;

    // A grid of rows x cols (title row included) answers to the member name and index.
    core::TextGrid &add_grid(const QString &member, int index, int rows, int cols);
    // A table whose indexes run 0..last[k]; a cell outside takes nothing.
    void add_table(const QString &name, TableIndex last);

    core::TextGrid *grid(const QString &member, int index = 0) override;
    bool set_cell(const QString &table, TableIndex at, const QString &value) override;
    QString cell(const QString &table, TableIndex at) const override;
    bool set_member(const QString &member, int index, const QVariant &value) override;
    QVariant member(const QString &member, int index = 0) const override;
    void call(const QString &method, const QVariantList &args = {}) override;

    // "table[a,b,c]=value", "member(i)=value" and "call method(arg,arg)", in order.
    QStringList log;
    std::vector<std::pair<QString, QVariantList>> calls;

private:
    struct Table
    {
        TableIndex last {};
        std::map<TableIndex, QString> cells;
    };
    std::map<std::pair<QString, int>, core::TextGrid> grids_;
    std::map<QString, Table> tables_;
    std::map<std::pair<QString, int>, QVariant> members_;
};

} // namespace test
