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
