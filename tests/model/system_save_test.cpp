#include "model/system_save.h"

#include "core/folders.h"
#include "file_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

using model::SaveResult;
using test::list;

namespace {

class SystemSave : public test::FileTest
{
protected:
    void add_system(int n, const char *name, const char *type = "Conventional")
    {
        const QString key = QStringLiteral("SYS-%1").arg(n, 3, 10, QLatin1Char('0'));
        ws.tv_data.add_top(key, QStringLiteral("SIN,%1,%2,.,0").arg(type, name));
        ws.tv_data.add_child(key, QStringLiteral("GRP-%1-00").arg(n, 3, 10, QLatin1Char('0')),
            QStringLiteral("GIN,type,G,.,0,N,W,1,0"));
    }
    QString data(const QString &name) const { return core::data_folder() + '/' + name; }
};

} // namespace

TEST_F(SystemSave, QuickSaveNamesNewFilesAfterTheirSystems)
{
    add_system(1, "Fire");
    add_system(2, "Fire", "Motorola");
    add_system(3, "Fire");
    add_system(4, "Police");
    ws.system_file_paths[4] = env.path("police_here.rsf");
    for (int n : {1, 2, 3, 9})
        ws.mark_changed(n);

    EXPECT_TRUE(model::quick_save(ws, session, host));
    const QStringList expected {data("Fire.rsf"), data("Fire_1.rsf"), data("Fire_1_2.rsf")};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(ws.system_file_paths[size_t(n)], expected[n - 1]);
        EXPECT_TRUE(QFile::exists(expected[n - 1]));
    }
    EXPECT_EQ(ws.system_file_paths[4], env.path("police_here.rsf"));
    EXPECT_TRUE(QFile::exists(env.path("police_here.rsf")));
    EXPECT_EQ(session.written_paths, QStringList(expected) << env.path("police_here.rsf"));
    EXPECT_EQ(host.commits, 1);
    EXPECT_EQ(host.status.filter("Please wait saving").size(), 4);
    EXPECT_EQ(host.status.last(), "Done saving");
    EXPECT_FALSE(ws.data_changed());
    EXPECT_TRUE(dialogs.calls.empty());

    // Saved again, every system keeps its file.
    EXPECT_TRUE(model::quick_save(ws, session, host));
    EXPECT_EQ(ws.system_file_paths[3], expected[2]);
    EXPECT_EQ(QDir(core::data_folder()).entryList(QDir::Files).size(), 3);
}

TEST_F(SystemSave, GeneratedNamesAvoidEveryFileInUse)
{
    struct Case
    {
        const char *name;
        QStringList written; // written_paths, in order
        QStringList on_disk;
        QStringList stored; // paths of other systems
        const char *expected;
    };
    const Case cases[] = {
        {"Fire", {}, {}, {}, "Fire.rsf"},
        {"Fire", {"Fire.rsf", "Fire_1.rsf"}, {}, {}, "Fire_1_2.rsf"},
        // An earlier entry that the renamed path meets again.
        {"Fire", {"Fire_1.rsf", "Fire.rsf"}, {}, {}, "Fire_1_2.rsf"},
        {"Fire", {}, {"Fire.rsf"}, {}, "Fire_1.rsf"},
        {"Fire", {"Fire.rsf"}, {"Fire_1.rsf"}, {}, "Fire_1_2.rsf"},
        {"Fire", {}, {}, {"Fire.rsf"}, "Fire_1.rsf"},
        {"Sheriff/Dept. 2", {}, {}, {}, "SheriffDept_ 2.rsf"},
        // A name that leaves nothing for the file gives way to the name of a new system.
        {"", {}, {}, {}, "New System 1.rsf"},
        {" :*? ", {}, {}, {}, "New System 1.rsf"},
        {"", {"New System 1.rsf"}, {}, {}, "New System 1_1.rsf"},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case in a folder of its own.
        const QString folder = env.path(QString::number(++round));
        ws.options[core::Option::UseDataFolder] = "1";
        ws.options[core::Option::DataFolder] = folder;
        const auto in_folder = [&folder](const QStringList &names) {
            QStringList paths;
            for (const QString &name : names)
                paths << folder + '/' + name;
            return paths;
        };
        session.written_paths = in_folder(c.written);
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString &path : in_folder(c.on_disk))
            ASSERT_TRUE(test::write_bytes(path, "another system"));
        ws.system_file_paths.fill(QString());
        const QStringList stored = in_folder(c.stored);
        for (int i = 0; i < stored.size(); ++i)
            ws.system_file_paths[size_t(10 + i)] = stored[i];
        EXPECT_EQ(model::generated_system_path(ws, session, 1, QLatin1String(c.name)),
            folder + '/' + QLatin1String(c.expected));
    }
}

TEST_F(SystemSave, ExistingFileOfAnotherSystemIsNotReplaced)
{
    ASSERT_TRUE(QDir().mkpath(core::data_folder()));
    ASSERT_TRUE(test::write_bytes(data("Fire.rsf"), "another system"));
    add_system(1, "Fire");
    EXPECT_EQ(model::save_system(ws, session, host, 1, false), SaveResult::Saved);
    EXPECT_EQ(test::file_bytes(data("Fire.rsf")), "another system");
    EXPECT_EQ(ws.system_file_paths[1], data("Fire_1.rsf"));
    EXPECT_EQ(host.chosen, QStringList {"1=" + data("Fire_1.rsf")});
}

TEST_F(SystemSave, ChosenFolderIsCreated)
{
    add_system(1, "Fire");
    ws.options[core::Option::UseDataFolder] = "1";
    ws.options[core::Option::DataFolder] = env.path("elsewhere/deeper");
    EXPECT_EQ(model::save_system(ws, session, host, 1, false), SaveResult::Saved);
    EXPECT_TRUE(QFile::exists(env.path("elsewhere/deeper/Fire.rsf")));

    // Option 1 without a folder in option 2 keeps the data folder.
    ws.system_file_paths[1].clear();
    ws.options[core::Option::DataFolder].clear();
    EXPECT_EQ(model::save_system(ws, session, host, 1, false), SaveResult::Saved);
    EXPECT_EQ(ws.system_file_paths[1], data("Fire.rsf"));
}

TEST_F(SystemSave, SaveAsAndItsCancel)
{
    add_system(1, "Fire");
    ws.system_file_paths[1] = env.path("old.rsf");
    ws.mark_changed(1);

    dialogs.file_names.push_back(QString());
    EXPECT_EQ(model::save_system(ws, session, host, 1, true), SaveResult::Cancelled);
    EXPECT_EQ(ws.system_file_paths[1], env.path("old.rsf"));
    EXPECT_TRUE(ws.system_changed(1));
    EXPECT_TRUE(session.written_paths.isEmpty());
    EXPECT_EQ(dialogs.count(test::DialogCall::SaveFile), 1);
    // The dialog proposes the system's own file in its folder; the "please wait" text goes.
    EXPECT_EQ(dialogs.calls.back().proposed, "old.rsf");
    EXPECT_EQ(dialogs.calls.back().folder, QDir(env.root()).absolutePath());
    EXPECT_EQ(host.status, list({"Please wait saving: 1", ""}));

    // A name typed without extension is saved with it.
    dialogs.file_names.push_back(env.path("new"));
    EXPECT_EQ(model::save_system(ws, session, host, 1, true), SaveResult::Saved);
    EXPECT_EQ(ws.system_file_paths[1], env.path("new.rsf"));
    EXPECT_TRUE(QFile::exists(env.path("new.rsf")));
    EXPECT_FALSE(QFile::exists(env.path("old.rsf")));
    EXPECT_FALSE(ws.data_changed());

    EXPECT_EQ(model::save_system(ws, session, host, 7, false), SaveResult::NoSystem);
    EXPECT_EQ(host.status.last(), "");

    // A system without a file: the dialog opens in the data folder and proposes nothing.
    add_system(2, "Two");
    dialogs.file_names.push_back(QString());
    model::save_system(ws, session, host, 2, true);
    EXPECT_EQ(dialogs.calls.back().proposed, "");
    EXPECT_EQ(dialogs.calls.back().folder, core::data_folder());
}

TEST_F(SystemSave, ChangedMarksFollowWhatWasWritten)
{
    add_system(1, "One");
    add_system(2, "Two");
    ws.mark_changed(1);
    ws.mark_changed(2);
    EXPECT_EQ(model::save_system(ws, session, host, 1, false), SaveResult::Saved);
    EXPECT_FALSE(ws.system_changed(1));
    EXPECT_TRUE(ws.data_changed());

    // A system whose file cannot be written keeps its mark through a quick save.
    ASSERT_TRUE(test::write_bytes(env.path("blocker"), "x"));
    ws.system_file_paths[2] = env.path("blocker/two.rsf");
    EXPECT_EQ(model::save_system(ws, session, host, 2, false), SaveResult::Failed);
    EXPECT_EQ(host.status.last(), "Not saved: 2");
    dialogs.clear();
    ws.mark_changed(1);
    EXPECT_FALSE(model::quick_save(ws, session, host));
    EXPECT_FALSE(ws.system_changed(1));
    EXPECT_TRUE(ws.system_changed(2));
    EXPECT_TRUE(ws.data_changed());
    EXPECT_EQ(ws.system_file_paths[2], env.path("blocker/two.rsf"));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(host.status.last(), "Done saving; some systems were not saved");
}

TEST_F(SystemSave, QuickSaveOfAnEmptyTree)
{
    EXPECT_TRUE(model::quick_save(ws, session, host));
    EXPECT_EQ(host.commits, 1);
    EXPECT_TRUE(host.status.isEmpty());
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_FALSE(QDir(core::data_folder()).exists());
}

// One file never holds two systems: a save onto the file of another loaded system (however the
// path is spelt) is refused with its name, and two systems that already share a file are neither
// written nor reported as saved.
TEST_F(SystemSave, AnotherLoadedSystemsFileIsNeverReplaced)
{
    add_system(1, "Fire");
    add_system(2, "Metro", "Motorola");
    const QString fire = env.path("fire_here.rsf");
    const QString metro = env.path("metro_here.rsf");
    ws.system_file_paths[1] = fire;
    ws.system_file_paths[2] = metro;
    ASSERT_TRUE(model::quick_save(ws, session, host));
    const QByteArray fire_file = test::file_bytes(fire);
    ws.mark_changed(2);

    dialogs.file_names.push_back(env.root() + "/./fire_here.rsf");
    EXPECT_EQ(model::save_system(ws, session, host, 2, true), SaveResult::Failed);
    EXPECT_EQ(dialogs.messages(),
        QStringList {QDir::toNativeSeparators(env.root() + "/./fire_here.rsf")
            + " is the file of the system \"Fire\", which is loaded too.\nThe system \"Metro\" "
              "was not saved: it would replace that file.\nSave it under another name, or close "
              "\"Fire\" first."});
    EXPECT_EQ(test::file_bytes(fire), fire_file);
    EXPECT_EQ(ws.system_file_paths[2], metro);
    EXPECT_TRUE(ws.system_changed(2));
    EXPECT_EQ(host.status.last(), "Not saved: 2");

    // Its own file, chosen again, is no other system's.
    dialogs.file_names.push_back(metro);
    EXPECT_EQ(model::save_system(ws, session, host, 2, true), SaveResult::Saved);

    ws.system_file_paths[2] = fire;
    ws.mark_changed(1);
    ws.mark_changed(2);
    dialogs.clear();
    EXPECT_FALSE(model::quick_save(ws, session, host));
    EXPECT_EQ(test::file_bytes(fire), fire_file);
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(host.status.last(), "Done saving; some systems were not saved");
    EXPECT_TRUE(ws.system_changed(1));
    EXPECT_TRUE(ws.system_changed(2));
}

// A data tree past its record limit is saved in no file, so that no profile of it fails to open
// whole; at the limit it is saved.
TEST_F(SystemSave, NothingIsSavedOfATreePastTheRecordLimit)
{
    add_system(1, "Fire");
    test::fill_tree_to(ws.tv_data, model::DataTree::node_limit + 1);
    ASSERT_EQ(ws.tv_data.count(), model::DataTree::node_limit + 1);
    ws.mark_changed(1);
    ws.mark_changed(900);

    EXPECT_FALSE(model::quick_save(ws, session, host));
    EXPECT_EQ(model::save_system(ws, session, host, 1, false), SaveResult::Failed);
    const QString refusal =
        "ERROR: Out of storage space\nThe data tree holds 30001 records, 1 more "
        "than the 30000 a profile opens again.\nNothing was saved.";
    EXPECT_EQ(dialogs.messages(), QStringList({refusal, refusal}));
    EXPECT_TRUE(QDir(core::data_folder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(ws.system_file_paths[1].isEmpty());
    EXPECT_TRUE(ws.system_changed(1));

    ws.tv_data.remove(ws.tv_data.node_at(ws.tv_data.count()));
    EXPECT_TRUE(model::quick_save(ws, session, host));
    EXPECT_TRUE(QFile::exists(data("Fire.rsf")));
    EXPECT_TRUE(QFile::exists(data("Filler.rsf")));
    EXPECT_FALSE(ws.system_changed(1));
}

// A system holds no more groups than its file keeps: a save of one with groups past them writes
// nothing and names them, as the file would lose them with their channels.
TEST_F(SystemSave, GroupsPastThoseAFileKeepsAreNamedAndNothingIsSaved)
{
    add_system(1, "Fire");
    for (int g = 1; g <= 21; ++g) {
        const QString group = QStringLiteral("GRP-001-%1").arg(g, 2, 10, QLatin1Char('0'));
        ws.tv_data.add_child(
            QStringLiteral("SYS-001"), group, QStringLiteral("GIN,type,G%1,.,0,N,W,1,0").arg(g));
        ws.tv_data.add_child(group,
            QStringLiteral("FRQ-001-%1-0001").arg(g, 2, 10, QLatin1Char('0')),
            QStringLiteral("FRQ,155.0000,Ch %1").arg(g));
    }
    ws.mark_changed(1);

    EXPECT_FALSE(model::quick_save(ws, session, host));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains(
        "The system holds 2 group(s) past the 20 a system file keeps: \"G20\", \"G21\", with 2 "
        "channel(s) or talkgroup(s). Delete or move them, then save again."))
        << qPrintable(dialogs.messages()[0]);
    EXPECT_TRUE(QDir(core::data_folder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(ws.system_changed(1));

    // With those groups gone, every group left and its channel are written.
    for (const char *group : {"GRP-001-20", "GRP-001-21"})
        ws.tv_data.remove(ws.tv_data.node(QLatin1String(group)));
    EXPECT_TRUE(model::quick_save(ws, session, host));
    const QByteArray file = test::file_bytes(data("Fire.rsf"));
    EXPECT_EQ(file.count("[C-BANK],"), 20);
    EXPECT_EQ(file.count("[C-CHAN],"), 19);
}

// A protected system's channels and talkgroups come from the scanner without their frequency or
// ID: no line of a file keeps such a row, and the save names them by group, never in silence.
TEST_F(SystemSave, RowsWithoutTheirFrequencyOrIdAreNamedWhenSaved)
{
    struct Case
    {
        const char *type;
        const char *tag;
        const char *told;
    };
    const Case cases[] = {
        {"Conventional", "FRQ",
            "Fire.rsf was written without the channels that hold no frequency "
            "(a protected system's, as the scanner answered them): a system "
            "file keeps no row without its frequency. The system still holds "
            "them: group 0 \"G\": 2."},
        {"Motorola", "TID",
            "Fire.rsf was written without the talkgroups that hold no ID (a "
            "protected system's, as the scanner answered them): a system file "
            "keeps no row without its ID. The system still holds them: group 0 "
            "\"G\": 2."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        ws.tv_data.clear();
        dialogs.clear();
        add_system(1, "Fire", c.type);
        const QString tag = QLatin1String(c.tag);
        ws.tv_data.add_child("GRP-001-00", tag + "-001-00-0001", tag + ":1,,,,,,,,,,,,,,,,,");
        ws.tv_data.add_child("GRP-001-00", tag + "-001-00-0002", tag + ":2,155,Kept");
        ws.tv_data.add_child("GRP-001-00", tag + "-001-00-0003", tag + ":3,,,,,,,,,,,,,,,,,");
        ws.mark_changed(1);
        QFile::remove(data("Fire.rsf"));

        EXPECT_TRUE(model::quick_save(ws, session, host));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].endsWith(QLatin1String(c.told)))
            << qPrintable(dialogs.messages()[0]);
        const QByteArray file = test::file_bytes(data("Fire.rsf"));
        EXPECT_EQ(file.count("-CHAN],"), 1);
        EXPECT_TRUE(file.contains("-CHAN],2,\"155\",\"Kept\""));
        EXPECT_TRUE(ws.tv_data.contains(tag + "-001-00-0001"));
    }
}
