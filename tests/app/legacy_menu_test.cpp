/*
 * Runs the menu commands that bring in system files, singly or by folder, and the window that
 * builds a profile from a folder. Each test copies fixtures into its own folder, queues the paths
 * or folders the dialogs will hand back, runs a command, and then compares the browser's top-level
 * keys, the change marks and the messages. A single import is complete when its call returns,
 * while a batch goes on afterwards and has to be waited for. An empty queue acts as a cancelled
 * dialog.
 */
#include "app_fixture.h"

#include "core/folders.h"
#include "core/text_files.h"
#include "files/legacy_batch.h"
#include "files/profile_creator_window.h"
#include "model/node_keys.h"
#include "support/waits.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

class LegacyMenu : public AppTest
{
protected:
    // Puts a fixture under a new name in the test's folder and returns the full path. Names must
    // differ within a test, as QFile::copy does not overwrite.
    QString copy(const QString &fixture, const QString &as)
    {
        const QString target = env.path(as);
        // QFile::copy does not create folders, so a name such as "old/a.mem" needs its folder made
        // first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        EXPECT_TRUE(QFile::copy(test::fixture(fixture), target)) << as.toStdString();
        return target;
    }
    // The keys of the systems in the browser's order, such as "SYS-001"; an empty list when
    // nothing is loaded.
    static QStringList systems(const app::MainWindow &w)
    {
        QStringList keys;
        for (const model::DataNode *node : w.browser_tree().top_level())
            keys << node->key();
        return keys;
    }
    static bool file_menu_enabled(const app::MainWindow &w)
    {
        return w.findChild<QMenu *>(QStringLiteral("mnu_file"))->menuAction()->isEnabled();
    }
    static bool wait_for_batch(const app::MainWindow &w)
    {
        // The batch object exists only while a batch runs. Waiting this way keeps the event loop
        // turning, so the batch can go on; the result is false if it outlasts the patience time.
        return QTest::qWaitFor([&w] { return !w.batch_import(); }, test::patience_ms);
    }
};

} // namespace

TEST_F(LegacyMenu, ImportOfOneFileAddsASystemMarkedChanged)
{
    auto w = restart();
    const QString path = copy(QStringLiteral("legacy/standard.mem"), QStringLiteral("metro.mem"));
    dialogs.file_names.push_back(path);
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_ex_csv(0)")));
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].filter,
        QStringLiteral("ZOR396/330 Files (*.mem);;ZOR996/15 Files (*.m96);;All Files (*.*)"));
    EXPECT_EQ(systems(*w), QStringList {"SYS-001"});
    EXPECT_TRUE(w->workspace().system_changed(1));
    EXPECT_TRUE(w->workspace().data_changed());

    // A damaged file: its message, and the browser and marks as they were.
    w->workspace().clear_all_changes();
    // The marks of the first import were cleared just before, so a mark found after the damaged
    // file could only come from that failed import.
    dialogs.clear();
    dialogs.file_names.push_back(
        copy(QStringLiteral("legacy/unknown_type.mem"), QStringLiteral("odd.mem")));
    w->run_import_menu(0);
    EXPECT_EQ(dialogs.messages().size(), 1);
    // Only the end is compared: it must name the line and the code that stopped the import.
    EXPECT_TRUE(dialogs.last_message().endsWith("line 2: the system type code \"14\" is unknown"));
    EXPECT_EQ(systems(*w), QStringList {"SYS-001"});
    EXPECT_FALSE(w->workspace().data_changed());

    // Cancelled: nothing.
    dialogs.clear();
    // No file name is queued this time, which the dialog returns as a cancel.
    w->run_import_menu(0);
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(w->workspace().tv_data.top_level().size(), 1u);
}

TEST_F(LegacyMenu, BatchImportsRunWithTheFileMenuDisabled)
{
    auto w = restart();
    copy(QStringLiteral("legacy/conventional.mem"), QStringLiteral("old/a.mem"));
    // With this upper-case ending the folder holds three older files and one .rsf file. The first
    // batch is to give two systems and one refusal, leaving the .rsf file for the second batch.
    copy(QStringLiteral("legacy/edacs.m96"), QStringLiteral("old/b.M96"));
    copy(QStringLiteral("legacy/two_systems.mem"), QStringLiteral("old/c.mem"));
    copy(QStringLiteral("fire.rsf"), QStringLiteral("old/d.rsf"));

    dialogs.folders.push_back(env.path(QStringLiteral("old")));
    w->run_batch_import_menu(1);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].title, QStringLiteral("Choose a folder:"));
    EXPECT_EQ(dialogs.calls[0].folder, core::data_folder());
    // The call has returned but the batch is still running, which is why the menu must be disabled
    // here.
    EXPECT_FALSE(file_menu_enabled(*w));
    // Nothing of the File menu starts meanwhile.
    w->run_batch_import_menu(0);
    w->run_import_menu(0);
    // Still the one folder dialog from the start: both calls gave up before asking for anything.
    EXPECT_EQ(dialogs.calls.size(), 1u);
    ASSERT_TRUE(wait_for_batch(*w));
    EXPECT_TRUE(file_menu_enabled(*w));
    EXPECT_EQ(status(*w), QStringLiteral("Ready"));
    EXPECT_EQ(systems(*w), (QStringList {"SYS-001", "SYS-002"}));
    EXPECT_TRUE(w->workspace().system_changed(2));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().startsWith("This file of the folder was not imported:\n"));

    // The system files of the same folder.
    dialogs.clear();
    dialogs.folders.push_back(env.path(QStringLiteral("old")));
    w->run_batch_import_menu(0);
    ASSERT_TRUE(wait_for_batch(*w));
    EXPECT_EQ(systems(*w), (QStringList {"SYS-001", "SYS-002", "SYS-003"}));
    // The paths are indexed by system number, so entry 3 belongs to SYS-003, the system this batch
    // added.
    EXPECT_EQ(w->workspace().system_file_paths[3], env.path(QStringLiteral("old/d.rsf")));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(status(*w), QStringLiteral("Ready"));

    // A folder without such files; a cancelled folder dialog.
    dialogs.clear();
    const QString empty = env.path(QStringLiteral("empty"));
    QDir().mkpath(empty);
    // Two folders for three calls: the first two find nothing and say so, and the third gets no
    // folder and stays silent. That makes exactly two messages, the older files' first.
    dialogs.folders = {empty, empty};
    w->run_batch_import_menu(1);
    w->run_batch_import_menu(0);
    w->run_batch_import_menu(0);
    EXPECT_EQ(dialogs.messages(),
        (QStringList {"No mem/m96 files found at selected location.",
            "no xt files found at selected location"}));
    // Checked without waiting, as an empty folder must not leave a batch behind that keeps the
    // File menu disabled.
    EXPECT_FALSE(w->batch_import());
    EXPECT_EQ(systems(*w).size(), 3);
}

// Opens the creator twice. The first window reads an existing profile, the second writes a new
// one, and the result is then opened through the menu.
TEST_F(LegacyMenu, TheProfileCreatorWritesAProfileThatOpens)
{
    auto w = restart();
    copy(QStringLiteral("fire.rsf"), QStringLiteral("sys/fire.rsf"));
    const QString folder =
        QFileInfo(copy(QStringLiteral("metro.rsf"), QStringLiteral("sys/metro.rsf")))
            .absolutePath();
    // Set before the creator opens, because the window takes its starting folder from this option.
    w->workspace().options[core::Option::DataFolder] = folder;

    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_profile(3)")));
    auto *creator = w->findChild<files::ProfileCreatorWindow *>();
    ASSERT_TRUE(creator);
    EXPECT_TRUE(creator->isModal());
    EXPECT_EQ(creator->folder(), folder);
    // The file list is filled while this timer runs, so the buttons are used only once it has
    // stopped.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !creator->refresh_timer()->isActive(); }, test::patience_ms));
    creator->findChild<QPushButton *>(QStringLiteral("Command11"))->click();
    // Opening a profile names its data folder for every later save.
    dialogs.file_names.push_back(test::fixture(QStringLiteral("legacy/creator.pfl")));
    dialogs.answers = {core::Answer::No};
    creator->open_existing_profile();
    creator->close_window();
    // A deletion put off with deleteLater waits for the event loop. Sending those events by hand
    // removes the window now, so the search below cannot find the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->findChild<files::ProfileCreatorWindow *>());

    w->run_profile_menu(3);
    creator = w->findChild<files::ProfileCreatorWindow *>();
    ASSERT_TRUE(creator);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !creator->refresh_timer()->isActive(); }, test::patience_ms));
    creator->import_all();
    const QString profile = env.path(QStringLiteral("made.pfl"));
    dialogs.file_names.push_back(profile);
    creator->save_profile();
    creator->close();
    const QStringList lines =
        core::split_lines(QString::fromLatin1(core::read_text_file(profile).bytes));
    // Index 501 counts from zero, and value() gives an empty text if the file is shorter. The
    // folder is the one named by the profile opened in the first creator, not the folder the files
    // were read from.
    EXPECT_EQ(lines.value(501), QStringLiteral("DATADIR#:C:\\Data"));
    // The saved profile is not loaded; "Open Profile" loads it.
    EXPECT_TRUE(w->workspace().tv_data.empty());
    dialogs.clear();
    // Queued again because the save has already used up the first entry.
    dialogs.file_names.push_back(profile);
    w->run_profile_menu(0);
    EXPECT_EQ(systems(*w), (QStringList {"SYS-001", "SYS-002"}));
    // The system file is found in the folder it was copied to, although the profile names C:\Data
    // as its data folder.
    EXPECT_EQ(w->workspace().system_file_paths[1], folder + QStringLiteral("/fire.rsf"));
    EXPECT_EQ(dialogs.messages(), QStringList());
}
