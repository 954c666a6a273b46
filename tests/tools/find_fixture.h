// The data the find tests share: a profile of two conventional systems and a trunked one whose
// records hold the cases of the duplicate search, group pages standing for the group editor, and
// rows written as one text each so that a table can list them.
#pragma once

#include "core/grid_columns.h"
#include "model/table_rebuild.h"
#include "model/workspace.h"
#include "support/fake_group_pages.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "tools/find_grids.h"
#include "tools/find_rows.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace test {

// The key, then the eight cells, joined by "|".
inline QString row_text(const tools::FindRow &row)
{
    QStringList parts {row.key};
    for (const QString &cell : row.cells)
        parts << cell;
    return parts.join(QLatin1Char('|'));
}

inline QStringList rows_text(const tools::FindRows &rows)
{
    QStringList out;
    for (const tools::FindRow &row : rows)
        out << row_text(row);
    return out;
}

// System 1 "Alpha County" (conventional): 460.1250 and 0460.125 interleaved with 154.4300 and
// 154.43 over two groups, and a frequency without a number. System 2 "Beta City" (conventional):
// 460.1250 again, an empty frequency, 851 spelled three ways. System 3 "Metro" (Motorola):
// talkgroup 1234 plain, with a leading and with a trailing blank, 01234, two empty ids.
inline void add_profile(model::Workspace &ws)
{
    model::DataTree &t = ws.tv_data;
    const auto system = [&](const char *key, const char *line) {
        t.add_top(QLatin1String(key), QLatin1String(line));
    };
    const auto child = [&](const char *parent, const char *key, const char *line) {
        t.add_child(QLatin1String(parent), QLatin1String(key), QLatin1String(line));
    };
    system("SYS-001", "SIN,Conventional,Alpha County,1,0,1");
    child("SYS-001", "GRP-001-00", "GIN,Fire,Fire,.,0");
    child("SYS-001", "GRP-001-01", "GIN,Police,Police,.,0");
    child("GRP-001-00", "FRQ-001-00-0001", "FRQ,460.1250,Disp A,Off,67.0");
    child("GRP-001-00", "FRQ-001-00-0002", "FRQ,154.4300,Tac 1,Off,");
    child("GRP-001-00", "FRQ-001-00-0003", "FRQ,0460.125,Disp B,Off,71.9");
    child("GRP-001-01", "FRQ-001-01-0001", "FRQ,154.43,Tac 2,Off,");
    child("GRP-001-01", "FRQ-001-01-0002", "FRQ,abc,No Number,Off,");
    system("SYS-002", "SIN,Conventional,Beta City,2,0,1");
    child("SYS-002", "GRP-002-00", "GIN,Ops,Ops,.,0");
    child("GRP-002-00", "FRQ-002-00-0001", "FRQ,460.1250,Ops 1,Off,");
    child("GRP-002-00", "FRQ-002-00-0002", "FRQ,,Empty,Off,");
    child("GRP-002-00", "FRQ-002-00-0003", "FRQ,851.0000,Site A,Off,");
    child("GRP-002-00", "FRQ-002-00-0004", "FRQ,851.0,Site B,Off,");
    child("GRP-002-00", "FRQ-002-00-0005", "FRQ,851,Site C,Off,");
    system("SYS-003", "SIN,Motorola,Metro,3,0,1");
    child("SYS-003", "GRP-003-00", "GIN,Dispatch,Dispatch,.,0");
    child("GRP-003-00", "TID-003-00-0001", "TID,1234,T1,Off");
    child("GRP-003-00", "TID-003-00-0002", "TID, 1234,T2,Off");
    child("GRP-003-00", "TID-003-00-0003", "TID,1234 ,T3,Off");
    child("GRP-003-00", "TID-003-00-0004", "TID,01234,T4,Off");
    child("GRP-003-00", "TID-003-00-0005", "TID,,T5,Off");
    child("GRP-003-00", "TID-003-00-0006", "TID,,T6,Off");
    model::rebuild_tables(ws);
}

// Writes cells of a grid row by column title.
inline void set_cells(core::TextGrid &grid, int row,
    std::initializer_list<std::pair<const char *, const char *>> cells)
{
    if (row >= grid.rows())
        grid.set_rows(row + 1);
    for (const auto &[title, text] : cells)
        grid.set_text(row, grid.column_of(QLatin1String(title)), QLatin1String(text));
}

// Empties the data cells and takes off their colours; the titles stay.
inline void clear_data(core::TextGrid &grid)
{
    for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 1; c < grid.cols(); ++c) {
            grid.set_text(r, c, QString());
            grid.set_cell_back_color(r, c, QColor());
        }
    }
}

inline QString cell(const core::TextGrid &grid, int row, const char *title)
{
    return grid.text(row, grid.column_of(QLatin1String(title)));
}

class FindTest : public ::testing::Test
{
protected:
    FindTest()
        : pages(ws.constants())
    {
        for (int i = 0; i <= 100; ++i)
            ws.bank_names << QStringLiteral("Bank %1").arg(i);
        pages.system = 1;
    }

    tools::PageSearch search(int shown_page = 0) const
    {
        tools::PageSearch s;
        s.bank_names = ws.bank_names;
        s.shown_page = shown_page;
        return s;
    }
    core::TextGrid &channels(int page) { return *pages.channel_grid(page); }
    core::TextGrid &talkgroups(int page) { return *pages.talkgroup_grid(page); }

    TempEnvironment env;
    ScriptedDialogs dialogs;
    model::Workspace ws;
    FakeGroupPages pages;
};

} // namespace test
