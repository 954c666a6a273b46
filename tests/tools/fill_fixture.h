// What the Easy Fill tests share: twenty group pages, page 0 holding ten filled channel rows,
// and a workspace whose loaded system is 3.
#pragma once

#include "model/workspace.h"
#include "support/fake_group_pages.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace filltest {

class FillTest : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    model::Workspace ws;
    test::FakeGroupPages pages {ws.constants()};

    core::TextGrid &channels(int page) { return *pages.channel_grid(page); }

    void SetUp() override
    {
        pages.system = 3;
        // Rows 1..10 of page 0 as a user left them.
        core::TextGrid &g = channels(0);
        for (int row = 1; row <= 10; ++row) {
            g.set_text(row, 1, QStringLiteral("151.0000"));
            g.set_text(row, 2, QStringLiteral("Old"));
            g.set_text(row, 3, QStringLiteral("On"));
            g.set_text(row, 4, QStringLiteral("100.0"));
            g.set_text(row, 6, QStringLiteral("Off"));
            g.set_text(row, 7, QStringLiteral("FM"));
        }
        ws.first_channel_number = 1;
    }
};

// Every cell of the grid, row by row, cells joined by "|".
inline QStringList cells(const core::TextGrid &grid)
{
    QStringList rows;
    for (int r = 0; r < grid.rows(); ++r)
        rows << grid.row_texts(r).join(QLatin1Char('|'));
    return rows;
}

} // namespace filltest
