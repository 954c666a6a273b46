#include "model/workspace.h"

#include <gtest/gtest.h>

TEST(Workspace, StartsEmptyWithoutFilesOrChanges)
{
    model::Workspace ws;
    EXPECT_EQ(ws.tv_data.count(), 0);
    for (const QString &path : ws.system_file_paths)
        EXPECT_TRUE(path.isEmpty());
    EXPECT_FALSE(ws.data_changed());
}

TEST(Workspace, DataChangedHoldsWhileAnySystemIsMarked)
{
    model::Workspace ws;
    ws.mark_changed(3);
    ws.mark_changed(7);
    ws.clear_changed(3);
    EXPECT_TRUE(ws.data_changed());
    EXPECT_TRUE(ws.system_changed(7));
    ws.clear_changed(7);
    EXPECT_FALSE(ws.data_changed());

    ws.mark_changed();
    EXPECT_TRUE(ws.data_changed());
    ws.clear_all_changes();
    EXPECT_FALSE(ws.data_changed());
}
