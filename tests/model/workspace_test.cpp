/*
 * Checks a workspace's empty start and the way an edit runs through it: listeners commit first,
 * the change then returns its edit, the systems it names are marked, and only then do listeners
 * refresh.
 */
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

TEST(Workspace, AnEditCommitsChangesMarksAndRefreshesInThatOrder)
{
    model::Workspace ws;
    QStringList log;
    // The refresh logs whether system 4 is marked at that moment, so the 1 in the expected line
    // proves that marking came before refreshing.
    const int id = ws.add_edit_listener({[&log] { log << "commit"; },
        [&log, &ws](const model::Edit &edit) {
            log << QStringLiteral("refresh %1 %2").arg(int(edit.refresh)).arg(ws.system_changed(4));
        }});

    EXPECT_TRUE(ws.apply([&log]() -> std::optional<model::Edit> {
        log << "change";
        return model::Edit {{4, 0}, model::EditRefresh::Reset};
    }));
    EXPECT_EQ(log,
        QStringList({"commit", "change",
            QStringLiteral("refresh %1 1").arg(int(model::EditRefresh::Reset))}));
    // System 0 stands for no system: a change outside the systems.
    EXPECT_FALSE(ws.system_changed(0));
    EXPECT_TRUE(ws.data_changed());

    // A refused change refreshes nothing; no commit when none is asked for.
    log.clear();
    EXPECT_FALSE(ws.apply([&log] {
        log << "change";
        return std::optional<model::Edit>();
    }));
    // The 1 logged here is the mark system 4 still carries from the first edit, since nothing has
    // cleared it.
    ws.apply([] { return std::optional(model::Edit {}); }, model::EditCommit::None);
    EXPECT_EQ(log,
        QStringList({"commit", "change",
            QStringLiteral("refresh %1 1").arg(int(model::EditRefresh::Browser))}));

    // A removed listener hears nothing more.
    ws.remove_edit_listener(id);
    log.clear();
    ws.apply([] { return std::optional(model::Edit {}); });
    EXPECT_TRUE(log.isEmpty());
}
