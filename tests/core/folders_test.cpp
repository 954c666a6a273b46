#include "core/folders.h"

#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class Folders : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
};

TEST_F(Folders, SpecialFoldersAndTheProgramsFoldersBelowThem)
{
    EXPECT_EQ(core::get_special_folder(core::special_folder_documents), env.documents());
    EXPECT_EQ(core::get_special_folder(core::special_folder_app_data), env.app_data());
    // A folder number that is not known gives an empty text, which callers must not take for a
    // usable path.
    EXPECT_EQ(core::get_special_folder(0), QString());
    EXPECT_EQ(core::get_special_folder(38), QString());

    EXPECT_EQ(core::data_folder(), env.documents() + "/My Scanner Data Files/ZOR-XT");
    EXPECT_EQ(core::recordings_folder(), env.documents() + "/My Scanner Recordings/ZOR-XT");
    EXPECT_EQ(core::app_data_folder(), env.app_data() + "/korvo/ZOR-XT");
    // This is the app data folder with a slash at its end, so a file name can be put straight
    // behind it.
    EXPECT_EQ(core::work_folder(), env.app_data() + "/korvo/ZOR-XT/");
}

TEST_F(Folders, MakeFolderPathCreatesEveryMissingLevel)
{
    // Only this level exists beforehand; "b" and "c" must both come from the one call below.
    const QString a = env.path("a");
    QDir().mkpath(a);
    EXPECT_TRUE(core::make_folder_path(a + "/b/c"));
    EXPECT_TRUE(QFileInfo(a + "/b/c").isDir());
    EXPECT_TRUE(core::make_folder_path(a + "/b/c")); // already there
    EXPECT_TRUE(core::make_folder_path(a + "/d/e/")); // trailing separator
    EXPECT_TRUE(QFileInfo(a + "/d/e").isDir());
}

TEST_F(Folders, MakeFolderPathReportsAFailure)
{
    // A plain file stands where a folder is wanted. It must not pass for an existing folder, and
    // nothing can be created below it.
    QFile blocker(env.path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(core::make_folder_path(blocker.fileName()));
    EXPECT_FALSE(core::make_folder_path(blocker.fileName() + "/x/y"));
    EXPECT_FALSE(QFileInfo::exists(blocker.fileName() + "/x"));
    EXPECT_FALSE(core::make_folder_path(QString()));
}

TEST_F(Folders, TheFolderBrowserOpensAtItsStartFolder)
{
    // The first browse gets the chosen folder, the second the empty text of a cancelled one.
    dialogs.folders = {env.path("chosen"), QString()};
    EXPECT_EQ(core::browse_folder("Choose a folder:"), env.path("chosen"));
    EXPECT_EQ(core::browse_folder_from(env.documents(), "Choose a folder:"), QString());
    ASSERT_EQ(dialogs.count(test::DialogCall::Folder), 2);
    EXPECT_EQ(dialogs.calls[0].title, "Choose a folder:");
    // Without a start folder the browser is given an empty one, not the data folder.
    EXPECT_EQ(dialogs.calls[0].folder, QString());
    EXPECT_EQ(dialogs.calls[1].folder, env.documents());
}

TEST_F(Folders, TheManualBesideTheProgram)
{
    const QString manual = env.program() + "/zedoz.pdf";
    EXPECT_EQ(core::manual_path(), manual);

    // Missing: a message names the file, nothing is opened.
    core::open_manual();
    EXPECT_TRUE(dialogs.urls().isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The message shows the path with the platform's separators, so the expected path is converted
    // before the comparison.
    EXPECT_TRUE(dialogs.last_message().contains(QDir::toNativeSeparators(manual)));

    // An empty file is enough, because only its presence is looked at before it is handed on.
    QFile pdf(manual);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    // Drops the message about the missing manual, which would otherwise still be there in the
    // check below.
    dialogs.clear();
    core::open_manual();
    EXPECT_EQ(dialogs.urls(), QStringList {manual});
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // No program for it: the user is told.
    dialogs.clear();
    // The manual still exists here, so the message can only come from the failed opening.
    dialogs.open_url_result = false;
    core::open_manual();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains(QDir::toNativeSeparators(manual)));
}

} // namespace
