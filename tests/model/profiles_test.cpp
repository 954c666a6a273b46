/*
 * Checks loading and saving of profiles: text files that list system files, one path to a line,
 * with a line of quick key states after them. The tests load or save a profile and compare the
 * data tree, the path kept for each system, the messages and the bytes on disk. Loading numbers
 * the systems in the order listed and leaves the listed paths in session.profile_files, so that a
 * later save can go on listing files that did not load. Saving goes by the host's browser tree, so
 * a test that changes systems by hand calls create_browser_tree before it saves.
 */
#include "model/profiles.h"

#include "model/loaded_files.h"

#include "core/folders.h"
#include "file_fixture.h"
#include "model/node_ops.h"
#include "model/system_save.h"
#include "model/table_rebuild.h"
#include "support/generated_files.h"
#include "support/non_regular_files.h"
#include "support/process_memory.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using model::ProfileLoad;
using test::list;

namespace {

// One character per key, 100 in all: keys 0 to 9 hold 1, keys 10 to 14 hold 0, keys 15 to 19 hold
// 2 and the remaining 80 hold 1.
const QString fixture_quick_keys =
    QString(10, '1') + QString(5, '0') + QString(5, '2') + QString(80, '1');

// Adds no state of its own: ws, session, host, dialogs and env come from test::FileTest.
// GoogleTest builds a new fixture object for each test, so a test cannot count on what an earlier
// one loaded.
class Profiles : public test::FileTest
{
protected:
    // The fixture profile with the files it names beside it.
    QString copy_profile()
    {
        // The profile also names missing.rsf and old.Rsf, which are not copied: the load test
        // expects the first to be reported missing and the second to be refused by its name.
        for (const char *name : {"fire.rsf", "metro.rsf", "notes.txt"})
            copy_fixture(name);
        return copy_fixture("profile.pfl");
    }
    QStringList file_lines(const QString &path)
    {
        // Splitting at CR LF leaves an empty string after a final line end, which is why the
        // expected lists end with "". The bytes are read as Latin-1, so this suits profiles whose
        // paths are Latin-1.
        return QString::fromLatin1(test::file_bytes(path)).split("\r\n");
    }
};

} // namespace

TEST_F(Profiles, FixtureLoadsTheSystemFilesItNames)
{
    const QString profile = copy_profile();
    EXPECT_EQ(model::load_profile(ws, session, profile, host), ProfileLoad::Loaded);

    // The missing file keeps its entry, because a later save must list it again; notes.txt and
    // old.Rsf are not kept.
    EXPECT_EQ(session.profile_files,
        QStringList({env.path("fire.rsf"), env.path("metro.rsf"), env.path("missing.rsf")}));
    EXPECT_EQ(model::get_node_text("SYS-001", ws.tv_data).section(',', 2, 2), "County Fire");
    EXPECT_EQ(model::get_node_text("SYS-002", ws.tv_data).section(',', 2, 2), "Metro Transit");
    EXPECT_FALSE(ws.tv_data.contains("SYS-003"));
    // Indexed by system number, which counts the files that loaded: the missing third entry gets
    // neither a number nor a path.
    EXPECT_EQ(ws.system_file_paths[1], env.path("fire.rsf"));
    EXPECT_EQ(ws.system_file_paths[2], env.path("metro.rsf"));
    EXPECT_EQ(ws.system_file_paths[3], QString());
    // What did not load is told once, at the end, with the reason.
    EXPECT_EQ(dialogs.messages(),
        QStringList {"3 files of the profile were not loaded:\nnotes.txt (not a system file)\n"
                     "old.Rsf (not a system file)\n"
            + env.path("missing.rsf") + " (missing)"});
    EXPECT_EQ(ws.quick_key_flags, fixture_quick_keys);
    EXPECT_EQ(session.profile_path, profile);
    EXPECT_EQ(host.caption, "ZOR-XT - Profile: " + profile);
    EXPECT_EQ(host.browser_builds, 1);
    // Counts the files opened, so the missing one adds no status line.
    EXPECT_EQ(
        host.status, list({"Please wait opening file: 1", "Please wait opening file: 2", "Ready"}));
    EXPECT_EQ(host.status_bar.last(), "Load incomplete.");
    EXPECT_FALSE(ws.data_changed());
}

TEST_F(Profiles, SavedProfileLoadsTheSameSystems)
{
    model::load_profile(ws, session, copy_profile(), host);
    const QStringList tree = test::dump(ws.tv_data);
    // A system without a file behind it: it has no path to list, and the tree of the reloaded
    // profile is compared with the dump taken before it was added.
    ws.tv_data.add_top("SYS-003", "SIN,LTR,Never saved");
    host.create_browser_tree();
    // Index 99 is the last key, so the changed state must show up at the very end of the saved
    // line.
    model::set_quick_key_flag(ws, 99, '0');
    ASSERT_TRUE(ws.data_changed());

    QString path = env.path("again.pfl");
    EXPECT_TRUE(model::save_profile(ws, session, path, host));
    QString quick_keys = fixture_quick_keys;
    quick_keys[99] = '0';
    // The missing file stays listed where it stood.
    EXPECT_EQ(file_lines(path),
        QStringList({"ZEDOZ PRF V1.00", env.path("fire.rsf"), env.path("metro.rsf"),
            env.path("missing.rsf"), "", "SYSQKEYS#:" + quick_keys, ""}));
    // Three paths and one empty entry, which matches the blank line written before the quick keys
    // for the system that has no file.
    EXPECT_EQ(session.profile_files.size(), 4);
    EXPECT_FALSE(ws.data_changed());

    model::Workspace other;
    test::RecordingHost other_host(other);
    EXPECT_EQ(model::load_profile(other, session, path, other_host), ProfileLoad::Loaded);
    EXPECT_EQ(test::dump(other.tv_data), tree);
    EXPECT_EQ(other.quick_key_flags, quick_keys);
}

TEST_F(Profiles, SavingSpecialPaths)
{
    ws.tv_data.add_top("SYS-004", "SIN,Motorola,Four");
    ws.system_file_paths[4] = "/data/four.rsf";
    host.create_browser_tree();
    // The current folder belongs to the whole process. It is changed because the paths below are
    // relative, and put back so that later tests do not run in this folder.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(env.root()));
    // A name ending in tempprof.pfl, in small letters, is written without the quick key line,
    // while TempProf.pfl gets it. A bare .pfl is replaced by xtprofile.pfl.
    struct Case
    {
        const char *path;
        const char *written;
        bool quick_keys;
    };
    const Case cases[] = {
        {"tempprof.pfl", "tempprof.pfl", false},
        {"my_tempprof.pfl", "my_tempprof.pfl", false},
        {"TempProf.pfl", "TempProf.pfl", true},
        {".pfl", "xtprofile.pfl", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // save_profile takes the path by reference and writes the name it chose back into it, so
        // each case needs its own copy that can be changed.
        QString path = QLatin1String(c.path);
        EXPECT_TRUE(model::save_profile(ws, session, path, host));
        EXPECT_EQ(path, QLatin1String(c.written));
        QStringList expected {"ZEDOZ PRF V1.00", "/data/four.rsf"};
        if (c.quick_keys)
            expected << "SYSQKEYS#:" + QString(100, '1');
        expected << "";
        EXPECT_EQ(file_lines(env.path(c.written)), expected);
    }
    QDir::setCurrent(previous);

    // Nothing in the browser: nothing to list and no file.
    host.browser.clear();
    QString path = env.path("none.pfl");
    // System 4 is still in the data tree; the refusal comes from the empty browser alone.
    EXPECT_FALSE(model::save_profile(ws, session, path, host));
    EXPECT_EQ(dialogs.messages(), list({"No systems to save."}));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Profiles, LoadingProfilesWithoutUsableFiles)
{
    // Empty means that nothing follows the first line, NoFiles that there are entries but no
    // system file among them, and Failed, further down, that the profile could not be read. The
    // third profile starts with a line other than the usual heading, and that line is passed over
    // without being counted as a file.
    struct Case
    {
        const char *name;
        QByteArray bytes;
        ProfileLoad result;
        QStringList messages;
    };
    const Case cases[] = {
        {"only the first line", "ZEDOZ PRF V1.00\r\n", ProfileLoad::Empty, {}},
        {"an empty file", "", ProfileLoad::Empty, {}},
        {"no system file", "anything\r\nC:/d/c.Rsf\r\nnotes.txt\r\n\r\nSYSQKEYS#:2\r\n",
            ProfileLoad::NoFiles,
            list({"No ZOR-XT files in selected profile!\n\n2 files of the profile were not "
                  "loaded:\nC:/d/c.Rsf (not a system file)\nnotes.txt (not a system file)"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        host.status.clear();
        const QString path = env.path("p.pfl");
        ASSERT_TRUE(test::write_bytes(path, c.bytes));
        EXPECT_EQ(model::load_profile(ws, session, path, host), c.result);
        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_EQ(host.status, c.result == ProfileLoad::Empty ? list({"Ready"}) : QStringList());
        EXPECT_TRUE(ws.tv_data.empty());
        EXPECT_EQ(host.browser_builds, 0);
        // Set even though nothing loaded. A profile that cannot be opened leaves the path alone,
        // which the cleared path below shows.
        EXPECT_EQ(session.profile_path, path);
    }
    EXPECT_EQ(host.loaded_cleared, 2);

    dialogs.clear();
    session.profile_path.clear();
    EXPECT_EQ(model::load_profile(ws, session, env.path("gone.pfl"), host), ProfileLoad::Failed);
    EXPECT_EQ(dialogs.messages(),
        QStringList {"File error: check if file exists:    " + env.path("gone.pfl")});
    EXPECT_EQ(session.profile_path, QString());
}

TEST_F(Profiles, QuickKeyLineKeepsOneStatePerKey)
{
    copy_fixture("fire.rsf");
    const QString path = env.path("keys.pfl");
    // Any tenth character; keys past the line's end, and characters that are no state, stay.
    ASSERT_TRUE(test::write_bytes(path, "ZEDOZ PRF V1.00\r\nfire.rsf\r\nSYSQKEYS#-21x0\r\n"));
    ws.quick_key_flags = QString(100, '1');
    // Lies far past the four characters in the line and differs from its neighbours, so a loader
    // that reset the unlisted keys would be noticed.
    ws.quick_key_flags[50] = '2';
    EXPECT_EQ(model::load_profile(ws, session, path, host), ProfileLoad::Loaded);
    // SYSQKEYS# takes nine characters and the tenth is skipped, so the states start at the
    // eleventh: 2 goes to key 0, 1 to key 1, x leaves key 2 as it is, and 0 goes to key 3.
    QString expected = QString(100, '1');
    expected[0] = '2';
    expected[3] = '0';
    expected[50] = '2';
    EXPECT_EQ(ws.quick_key_flags, expected);
}

TEST_F(Profiles, FailedWriteIsLoggedAndReported)
{
    ws.tv_data.add_top("SYS-001", "SIN,Motorola,One");
    host.create_browser_tree();
    ws.mark_changed();
    // A regular file where the path needs a folder, so the write fails whatever rights the user
    // running the tests has.
    ASSERT_TRUE(test::write_bytes(env.path("blocker"), "x"));
    QString path = env.path("blocker/p.pfl");
    EXPECT_FALSE(model::save_profile(ws, session, path, host));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().startsWith(
        "File error: could not save the profile " + QDir::toNativeSeparators(path) + '\n'));
    // A failed save must leave the workspace marked as changed, since nothing reached the profile
    // on disk.
    EXPECT_TRUE(ws.data_changed());

    // Skipping empty parts drops the piece after the last CR LF, so the size is the number of log
    // entries.
    const QStringList log = QString::fromLatin1(test::file_bytes(model::profile_error_log_path()))
                                .split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(QRegularExpression(R"(^\d\d-\d\d-\d{4}/\d\d:\d\d:\d\d/error: \d+/.+$)")
                    .match(log.first())
                    .hasMatch())
        << log.first().toStdString();
}

TEST_F(Profiles, WhatDidNotLoadIsToldInOneMessage)
{
    copy_fixture("fire.rsf");
    // A folder with the ending of a system file passes the check of the name, so the refusal has
    // to come from what stands on disk.
    ASSERT_TRUE(QDir(env.root()).mkdir("folder.rsf"));
    // Another name of the same file, however made.
    QByteArray other_name = "./fire.rsf";
#ifdef Q_OS_UNIX
    // A hard link has a path that no cleaning turns into fire.rsf, so the file itself has to be
    // recognised. On other platforms the ./ spelling is used instead.
    other_name = "hard.rsf";
    ASSERT_EQ(::link(QFile::encodeName(env.path("fire.rsf")).constData(),
                  QFile::encodeName(env.path(other_name)).constData()),
        0);
#endif
    // Of the 25 entries the first fire.rsf loads. The rest make 24: Fire, the repeat, the other
    // name, the folder and 20 missing files. The message names five and counts the other 19.
    QByteArray bytes =
        "ZEDOZ PRF V1.00\r\nFire\r\nfire.rsf\r\nfire.rsf\r\n" + other_name + "\r\nfolder.rsf\r\n";
    for (int i = 0; i < 20; ++i)
        bytes += "gone" + QByteArray::number(i) + ".rsf\r\n";
    const QString path = env.path("many.pfl");
    ASSERT_TRUE(test::write_bytes(path, bytes));

    EXPECT_EQ(model::load_profile(ws, session, path, host), ProfileLoad::Loaded);
    EXPECT_EQ(ws.tv_data.top_level().size(), 1u);
    EXPECT_EQ(dialogs.messages(),
        QStringList {"24 files of the profile were not loaded:\nFire (not a system file)\n"
            + env.path("fire.rsf") + " (already loaded)\n"
            + QDir::cleanPath(env.path(QString::fromLatin1(other_name))) + " (already loaded)\n"
            + env.path("folder.rsf") + " (could not be read: it is a folder.)\n"
            + env.path("gone0.rsf") + " (missing)\nand 19 more."});
}

TEST_F(Profiles, FilesBeyondTheNodeLimitAreLeftOutWholeAndUnchanged)
{
    // Three systems that together pass the data tree's limit: the middle one no longer fits
    // beside the first, the last one does.
    const struct
    {
        const char *name;
        // The first system takes at least 29950 of the 30000 records, so at most 50 stay free: too
        // few for the 100 talkgroups of the second, enough for the third.
        int talkgroups;
    } systems[] = {{"big.rsf", 29950}, {"middle.rsf", 100}, {"small.rsf", 10}};
    QByteArray profile_bytes = "ZEDOZ PRF V1.00\r\n";
    QList<QByteArray> bytes;
    for (const auto &system : systems) {
        bytes << test::generated_system_file(system.name, system.talkgroups);
        ASSERT_TRUE(test::write_bytes(env.path(system.name), bytes.last()));
        profile_bytes += QByteArray(system.name) + "\r\n";
    }
    const QString path = env.path("together.pfl");
    ASSERT_TRUE(test::write_bytes(path, profile_bytes));

    EXPECT_EQ(model::load_profile(ws, session, path, host), ProfileLoad::Loaded);
    EXPECT_EQ(model::get_node_text("SYS-001", ws.tv_data).section(',', 2, 2), "big.rsf");
    // The refused file uses up no number: the third file becomes system 2.
    EXPECT_EQ(model::get_node_text("SYS-002", ws.tv_data).section(',', 2, 2), "small.rsf");
    EXPECT_EQ(ws.tv_data.top_level().size(), 2u);
    EXPECT_EQ(ws.tv_data.count(),
        test::generated_system_records(29950) + test::generated_system_records(10));
    EXPECT_EQ(ws.system_file_paths[2], env.path("small.rsf"));
    // One message names what was left out and why; the profile still lists every file.
    EXPECT_EQ(dialogs.messages(),
        QStringList {"This file of the profile was not loaded:\n" + env.path("middle.rsf")
            + QStringLiteral(" (no room in the data tree for its %1 records: %2 of 30000 are free)")
                  .arg(test::generated_system_records(100))
                  .arg(30000 - test::generated_system_records(29950))});
    EXPECT_EQ(host.status_bar.last(), "Load incomplete.");
    EXPECT_EQ(session.profile_files.size(), 3);
    EXPECT_FALSE(ws.data_changed());
    // Nothing on disk was written.
    EXPECT_EQ(test::file_bytes(path), profile_bytes);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(test::file_bytes(env.path(systems[i].name)), bytes[i]) << systems[i].name;

    // Saved again, the profile lists the file left out in its place, once, also when a system
    // loaded before it is closed, until the file is loaded: then its system lists it.
    const QString big = env.path("big.rsf"), middle = env.path("middle.rsf"),
                  small = env.path("small.rsf");
    struct Step
    {
        const char *name;
        std::function<void()> change;
        QStringList listed;
    };
    // The steps build on one another in the same workspace and session, and each save overwrites
    // the profile. With the first system closed, big.rsf drops out of the list and middle.rsf
    // moves behind small.rsf.
    const Step steps[] = {
        {"as loaded", [] {}, {big, middle, small}},
        {"the first system closed",
            [&] {
                model::remove_node(ws.tv_data, "SYS-001");
                // remove_node is given the tree alone, so the path kept for system 1 has to be
                // cleared separately.
                ws.system_file_paths[1].clear();
            },
            {small, middle}},
        {"the file loaded since",
            [&] {
                ws.tv_data.add_top("SYS-003", "SIN,Motorola,middle.rsf");
                // From here on system 3 lists the file, so the save must not add it a second time
                // as a file left out.
                ws.system_file_paths[3] = middle;
            },
            {small, middle}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        host.create_browser_tree();
        QString saved = path;
        ASSERT_TRUE(model::save_profile(ws, session, saved, host));
        const QStringList expected = QStringList {"ZEDOZ PRF V1.00"} + step.listed
            + QStringList {"SYSQKEYS#:" + QString(100, '1'), ""};
        EXPECT_EQ(file_lines(path), expected);
    }
}

// A listed file that loads without some of its lines is told in the profile's one report, and a
// save over that file asks before it drops them.
TEST_F(Profiles, LinesAFileLoadedWithoutAreToldAndNotSavedAwayUnasked)
{
    QByteArray bytes = test::file_bytes(test::fixture("fire.rsf"));
    // Two lines of sections that the loader does not know, hence the count of 2 in the message;
    // the system itself still loads.
    bytes.insert(bytes.indexOf("[C-BANK]"), "[NOTES],kept by hand\r\n[EXTRA],1\r\n");
    const QString stray = env.path("stray.rsf");
    ASSERT_TRUE(test::write_bytes(stray, bytes));
    copy_fixture("metro.rsf");
    const QString path = env.path("p.pfl");
    ASSERT_TRUE(test::write_bytes(path, "ZEDOZ PRF V1.00\r\nstray.rsf\r\nmetro.rsf\r\n"));

    EXPECT_EQ(model::load_profile(ws, session, path, host), ProfileLoad::Loaded);
    EXPECT_EQ(ws.tv_data.top_level().size(), 2u);
    const QString left_out = "2 line(s) passed over that have no place in a system file (an "
                             "unknown section, or a site's line before the first site, a channel "
                             "line before the first bank or of the other system kind)";
    EXPECT_EQ(dialogs.messages(), QStringList {stray + " was loaded without " + left_out + "."});
    EXPECT_EQ(host.status_bar.last(), "Load incomplete.");

    // Declined, the file stays as it was and the system unsaved; accepted, it is written and the
    // next save asks nothing.
    for (const core::Answer answer : {core::Answer::No, core::Answer::Yes}) {
        dialogs.clear();
        // The answer must be queued before quick_save asks. No comes first, because after Yes the
        // file no longer has the extra lines and there would be nothing to ask about.
        dialogs.answers.push_back(answer);
        EXPECT_EQ(model::quick_save(ws, session, host), answer == core::Answer::Yes);
        EXPECT_EQ(dialogs.messages(),
            QStringList {stray + " was loaded without " + left_out
                + ".\nSaving the system \"County Fire\" replaces the file without them.\nSave it "
                  "anyway?"});
        EXPECT_EQ(test::file_bytes(stray) == bytes, answer == core::Answer::No);
    }
    dialogs.clear();
    EXPECT_TRUE(model::quick_save(ws, session, host));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A file that lists a row twice is named in the profile's one report, beside a file loaded
// without some of its lines.
TEST_F(Profiles, RowsListedTwiceAreToldInTheProfilesOneReport)
{
    QByteArray stray_bytes = test::file_bytes(test::fixture("fire.rsf"));
    stray_bytes.insert(stray_bytes.indexOf("[C-BANK]"), "[NOTES],kept by hand\r\n");
    const QString stray = env.path("stray.rsf");
    ASSERT_TRUE(test::write_bytes(stray, stray_bytes));
    // Fire's talkgroup of row 4 (line 25) listed again.
    const QString twice = env.path("twice.rsf");
    ASSERT_TRUE(test::write_bytes(twice,
        test::file_bytes(test::fixture("metro.rsf")) + "[T-CHAN],4,\"2044\""
            + QByteArray(",\"\"").repeated(17) + "\r\n"));
    const QString path = env.path("p.pfl");
    // The file twice.rsf is listed first and becomes system 1, which is why row 4 of its group 1
    // is looked up as TID-001-01-0004.
    ASSERT_TRUE(test::write_bytes(path, "ZEDOZ PRF V1.00\r\ntwice.rsf\r\nstray.rsf\r\n"));

    EXPECT_EQ(model::load_profile(ws, session, path, host), ProfileLoad::Loaded);
    EXPECT_EQ(model::get_node_text("TID-001-01-0004", ws.tv_data), "TID:4,2044,,,,,,,,,,,,");
    EXPECT_EQ(dialogs.messages(),
        QStringList {twice
            + " lists rows more than once, and each row keeps its last line: group 1 \"Fire\": "
              "row 4 on lines 25 and 26 (line 26 kept).\n"
            + stray
            + " was loaded without 1 line(s) passed over that have no place in a system file (an "
              "unknown section, or a site's line before the first site, a channel line before the "
              "first bank or of the other system kind)."});
}

// A file the data tree has no room for costs the load little more than its bytes: its records
// are counted, not made, and no memory is readied for them.
TEST_F(Profiles, AFileRefusedForRoomCostsLittleMoreThanItsBytes)
{
    ws.tv_data.add_top("SYS-001", "SIN,Motorola,Full");
    // Stops at 29990 nodes, SYS-001 included, which leaves the 10 free places named in the
    // message.
    for (int n = 1; ws.tv_data.count() < model::DataTree::node_limit - 10; ++n)
        ws.tv_data.add_child("SYS-001", QStringLiteral("TID-001-00-%1").arg(n), "TID");
    constexpr int talkgroups = 100000;
    const QByteArray bytes = test::generated_system_file("large.rsf", talkgroups);
    ASSERT_TRUE(test::write_bytes(env.path("large.rsf"), bytes));
    const QString path = env.path("large.pfl");
    ASSERT_TRUE(test::write_bytes(path, "ZEDOZ PRF V1.00\r\nlarge.rsf\r\n"));
    // Comes after the large file has been generated and written, so that the peak measures the
    // load and not this preparation.
    if (!test::reset_peak_resident())
        GTEST_SKIP() << "the peak of the resident memory cannot be read here";
    const qint64 before = *test::resident_bytes();

    // Loaded is returned although the sole file was refused: it says that the profile named a
    // system file, not that one got in.
    EXPECT_EQ(model::load_profile(ws, session, path, host), ProfileLoad::Loaded);
    const qint64 peak = *test::peak_resident_bytes();
    EXPECT_EQ(dialogs.messages(),
        QStringList {"This file of the profile was not loaded:\n" + env.path("large.rsf")
            + QStringLiteral(" (no room in the data tree for its %1 records: 10 of 30000 are free)")
                  .arg(test::generated_system_records(talkgroups))});
    // The bound goes with the size of the file: twice its bytes leaves room for reading it, but
    // would be passed if much more were held for each of the 100000 talkgroups.
    EXPECT_LT(peak - before, bytes.size() * 2)
        << (peak - before) / test::megabytes << " MB for a file of "
        << bytes.size() / test::megabytes << " MB";
}

TEST_F(Profiles, FilesAmongManyMissingOnesStillLoad)
{
    // A folder of many listed files is read once to rule the missing ones out; what is there
    // still loads, beside and below the profile, and a folder named like a file does not.
    copy_fixture("fire.rsf");
    ASSERT_TRUE(QDir(env.root()).mkpath("sub/folder.rsf"));
    // An ending in capitals is accepted here, unlike the old.Rsf of the fixture profile.
    ASSERT_TRUE(QFile::copy(env.path("fire.rsf"), env.path("sub/Metro.RSF")));
    QByteArray bytes = "ZEDOZ PRF V1.00\r\n";
    for (int i = 0; i < 100; ++i) {
        bytes += "gone" + QByteArray::number(i) + ".rsf\r\n";
        bytes += "sub/gone" + QByteArray::number(i) + ".rsf\r\n";
        // The entries that exist stand in the middle of the missing ones. 201 files do not load:
        // 100 missing beside the profile, 100 missing in sub, and the folder sub/folder.rsf.
        if (i == 50)
            bytes += "fire.rsf\r\nsub/Metro.RSF\r\nsub/folder.rsf\r\n";
    }
    const QString path = env.path("many.pfl");
    ASSERT_TRUE(test::write_bytes(path, bytes));

    EXPECT_EQ(model::load_profile(ws, session, path, host), ProfileLoad::Loaded);
    EXPECT_EQ(ws.system_file_paths[1], env.path("fire.rsf"));
    EXPECT_EQ(ws.system_file_paths[2], env.path("sub/Metro.RSF"));
    EXPECT_EQ(ws.tv_data.top_level().size(), 2u);
    EXPECT_TRUE(dialogs.last_message().startsWith("201 files of the profile were not loaded:\n"))
        << dialogs.last_message().toStdString();
}

// A file is the same file however its path is written: through a linked folder, a link to the
// file, "." and ".." on the way; a file that does not exist yet is known by its clean path.
TEST_F(Profiles, EverySpellingOfALoadedFileFindsItsSystem)
{
    copy_fixture("fire.rsf");
    copy_fixture("metro.rsf");
    ASSERT_TRUE(QDir().mkpath(env.path("real")));
    ASSERT_TRUE(QFile::copy(env.path("fire.rsf"), env.path("real/inner.rsf")));
    ASSERT_TRUE(QFile::link(env.path("real"), env.path("linked")));
    ASSERT_TRUE(QFile::link(env.path("fire.rsf"), env.path("fire-link.rsf")));
    // A link in a folder reached through a link: the folder resolves, the link resolves again.
    ASSERT_TRUE(QFile::link(env.path("metro.rsf"), env.path("real/metro-link.rsf")));
#ifdef Q_OS_UNIX
    ASSERT_EQ(::link(QFile::encodeName(env.path("fire.rsf")).constData(),
                  QFile::encodeName(env.path("fire-hard.rsf")).constData()),
        0);
#endif
    // System 3 is stored under the name of a link and system 4 under a file that does not exist,
    // so the stored paths need resolving as much as the ones asked for.
    const QString loaded[] = {env.path("fire.rsf"), env.path("real/inner.rsf"),
        env.path("real/metro-link.rsf"), env.path("not-yet.rsf")};
    for (int n = 1; n <= 4; ++n) {
        ws.tv_data.add_top(model::system_key(n), "SIN,Conventional,S");
        ws.system_file_paths[size_t(n)] = loaded[n - 1];
    }
    struct Case
    {
        QString path;
        int system;
    };
    // A result of 0 means that no system was loaded from the path. linked/not-yet.rsf is a
    // different file from the one in the root folder, because linked leads to real. The empty path
    // must give 0 too, although systems without a file have an empty path stored.
    const Case cases[] = {
        {env.path("fire.rsf"), 1},
        {env.root() + "/./fire.rsf", 1},
        {env.root() + "/real/../fire.rsf", 1},
        {env.path("fire-link.rsf"), 1},
#ifdef Q_OS_UNIX
        {env.path("fire-hard.rsf"), 1},
#endif
        {env.path("linked/inner.rsf"), 2},
        {env.path("linked/./inner.rsf"), 2},
        {env.path("real/inner.rsf"), 2},
        {env.path("metro.rsf"), 3},
        {env.path("linked/metro-link.rsf"), 3},
        {env.root() + "/./not-yet.rsf", 4},
        {env.path("linked/not-yet.rsf"), 0},
        {env.path("real"), 0},
        {env.path("linked/"), 0},
        {QString(), 0},
    };
    const model::LoadedFileIndex index(ws);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(index.system_of(c.path), c.system);
        // Asked again, from the index's memory, and of a fresh index.
        EXPECT_EQ(index.system_of(c.path), c.system);
        EXPECT_EQ(model::system_loaded_from(ws, c.path), c.system);
    }
}

TEST_F(Profiles, EntriesResolveBesideTheProfileOrAsTheyStand)
{
    struct Case
    {
        const char *entry;
        QString file;
    };
    // Relative entries are joined to the folder of the profile and cleaned, which also drops a
    // slash at the end. The absolute one is kept as written, with its dot-dot.
    const Case cases[] = {
        {"a.rsf", env.path("a.rsf")},
        {"sub/b.rsf", env.path("sub/b.rsf")},
        {"./a.rsf", env.path("a.rsf")},
        {"sub/../a.rsf", env.path("a.rsf")},
        {"sub//b.rsf", env.path("sub/b.rsf")},
        {"sub/./b.rsf/", env.path("sub/b.rsf")},
        {"../up.rsf", QDir::cleanPath(env.root() + "/../up.rsf")},
        {"/elsewhere/../c.rsf", "/elsewhere/../c.rsf"},
    };
    QByteArray bytes = "ZEDOZ PRF V1.00\r\n";
    QStringList expected;
    for (const Case &c : cases) {
        bytes += QByteArray(c.entry) + "\r\n";
        expected << c.file;
    }
    const QString path = env.path("p.pfl");
    ASSERT_TRUE(test::write_bytes(path, bytes));
    model::load_profile(ws, session, path, host);
    // Repeats are kept in this list while the message merges them: three spellings of a.rsf, three
    // of sub/b.rsf, up.rsf and c.rsf make four files.
    EXPECT_EQ(session.profile_files, expected);
    // Eight entries of four files, none of them there: each file is named once.
    EXPECT_TRUE(dialogs.last_message().startsWith("4 files of the profile were not loaded:\n"))
        << dialogs.last_message().toStdString();
}

TEST_F(Profiles, OnlyRegularFilesOfTheirSizeAreRead)
{
    copy_fixture("fire.rsf");
    // The first entry loads and has no text in said, so entry i belongs to said[i - 1], and the
    // two lists have to grow together below.
    QStringList entries {"fire.rsf"};
    // An entry that climbs out of its folder to a device, and a named pipe.
    entries << QStringLiteral("x.rsf") + QString("/..").repeated(40) + QStringLiteral("/dev/zero");
    // In the entry above the first dot-dot cancels x.rsf and the others climb. At the root a
    // further one has no effect, so 40 do for a temporary folder that is less deep. The .rsf in it
    // gets the entry past the check of the name.
    QStringList said {"it is not a regular file (a character device)"};
#ifdef Q_OS_UNIX
    const QString pipe = env.path("pipe.rsf");
    // Opening a pipe for reading normally blocks while no one has it open for writing, so the kind
    // of file has to be found out before such an open.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    entries << "pipe.rsf";
    said << "it is not a regular file (a FIFO)";
#endif
    // Links that lead to no file: the name stands there, so it is not missing either.
    for (const test::NonRegularFile &link :
        test::make_broken_links(env.root(), QStringLiteral("broken"), QStringLiteral(".rsf"))) {
        entries << QFileInfo(link.path).fileName();
        said << (link.kind == QLatin1String("link loop")
                ? "it is a symbolic link loop"
                : "it is a link to a file that does not exist");
    }
    const QString path = env.path("devices.pfl");
    ASSERT_TRUE(test::write_bytes(path, ("ZEDOZ PRF V1.00\r\n" + entries.join("\r\n")).toLatin1()));
    EXPECT_EQ(model::load_profile(ws, session, path, host), ProfileLoad::Loaded);
    EXPECT_EQ(model::get_node_text("SYS-001", ws.tv_data).section(',', 2, 2), "County Fire");
    EXPECT_EQ(ws.tv_data.top_level().size(), 1u);
    // Nothing of these is read, nor reported missing: the one summary says what each is.
    const QStringList messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages.first().contains(QStringLiteral(" (missing)")))
        << messages.first().toStdString();
    for (int i = 1; i < entries.size(); ++i) {
        EXPECT_TRUE(messages.first().contains(
            QStringLiteral(" (could not be read: ") + said.at(i - 1) + QStringLiteral(".)")))
            << entries.at(i).toStdString() << ": " << messages.first().toStdString();
    }

    // The profile itself.
    QFile huge(env.path("huge.pfl"));
    // One byte over the limit, so the refusal goes by the size and the contents do not matter.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(model::profile_size_limit + 1));
    huge.close();
    // Reading /dev/zero never reaches an end, so a loader that read up to the end of the file
    // would not return. Platforms without it skip the case.
    for (const QString &profile : {huge.fileName(), QStringLiteral("/dev/zero")}) {
        if (!QFileInfo::exists(profile))
            continue;
        dialogs.clear();
        EXPECT_EQ(model::load_profile(ws, session, profile, host), ProfileLoad::Failed);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.last_message().startsWith("File error: could not read the profile "
            + QDir::toNativeSeparators(profile) + "\n"
            + (profile == huge.fileName() ? "it is larger than 4 MB, more than any file of its "
                                            "kind holds"
                                          : "it is not a regular file")))
            << dialogs.last_message().toStdString();
    }
}

// A folder name Latin-1 cannot hold (CJK, an emoji) is kept whole: such a profile is UTF-8 behind
// a byte-order mark, while a profile whose paths Latin-1 holds is written as it always was.
TEST_F(Profiles, PathsOutsideLatin1AreKeptWhole)
{
    const struct
    {
        const char *folder; // UTF-8
        bool latin1;
    } cases[] = {{"Caf\u00e9", true}, {"\u6587\u66f8", false}, {"Scans \U0001F4FB", false}};
    for (const auto &c : cases) {
        const QString folder = env.path(QString::fromUtf8(c.folder));
        SCOPED_TRACE(folder.toStdString());
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + "/fire.rsf";
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(test::fixture("fire.rsf"), file));
        // Saving and loading use separate workspaces, so the path checked at the end must have
        // come out of the profile.
        model::Workspace saved;
        test::RecordingHost saved_host(saved);
        saved.tv_data.add_top("SYS-001", "SIN,Conventional,Fire");
        saved.system_file_paths[1] = file;
        saved_host.create_browser_tree();
        QString profile = folder + "/p.pfl";
        ASSERT_TRUE(model::save_profile(saved, session, profile, saved_host));

        const QByteArray bytes = test::file_bytes(profile);
        const QString lines = "ZEDOZ PRF V1.00\r\n" + file + "\r\nSYSQKEYS#:";
        // In Latin-1 é is the single byte E9 and in UTF-8 the two bytes C3 A9, so comparing bytes
        // tells the encodings apart. EF BB BF is the UTF-8 byte-order mark.
        if (c.latin1)
            EXPECT_TRUE(bytes.startsWith(lines.toLatin1()));
        else
            EXPECT_TRUE(bytes.startsWith(QByteArray("\xEF\xBB\xBF").append(lines.toUtf8())));

        model::Workspace loaded;
        test::RecordingHost loaded_host(loaded);
        EXPECT_EQ(model::load_profile(loaded, session, profile, loaded_host), ProfileLoad::Loaded);
        EXPECT_EQ(loaded.system_file_paths[1], file);
        EXPECT_EQ(
            model::get_node_text("SYS-001", loaded.tv_data).section(',', 2, 2), "County Fire");
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
}

TEST_F(Profiles, OldLatin1ProfilesReadAsBefore)
{
    // The folder name has to match the one written in the fixture profile, where é is a single
    // Latin-1 byte.
    const QString folder = env.path(QString::fromUtf8("Caf\u00e9"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(test::fixture("fire.rsf"), folder + "/fire.rsf"));
    const QString profile = env.path("latin1_folder.pfl");
    ASSERT_TRUE(QFile::copy(test::fixture("latin1_folder.pfl"), profile));

    EXPECT_EQ(model::load_profile(ws, session, profile, host), ProfileLoad::Loaded);
    EXPECT_EQ(ws.system_file_paths[1], folder + "/fire.rsf");
    EXPECT_EQ(ws.quick_key_flags, QString("0") + QString(99, '1'));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A path that no profile line can keep (a line break splits it, half a surrogate pair has no
// encoding) is not replaced by something else: the save says so and the old profile stays.
TEST_F(Profiles, APathNoLineCanKeepLeavesTheOldProfile)
{
    const QString profile = env.path("kept.pfl");
    ASSERT_TRUE(test::write_bytes(profile, "ZEDOZ PRF V1.00\r\nold.rsf\r\n"));
    ws.tv_data.add_top("SYS-001", "SIN,Motorola,One");
    host.create_browser_tree();
    // Written as it stands, the first path would come back as two entries, one ending in two and
    // one called lines.rsf. The second holds the first half of a surrogate pair without the other
    // half.
    const QString paths[] = {env.path("two\nlines.rsf"), env.path("half") + QChar(0xD800) + ".rsf"};
    for (const QString &file : paths) {
        dialogs.clear();
        ws.system_file_paths[1] = file;
        QString path = profile;
        EXPECT_FALSE(model::save_profile(ws, session, path, host));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.last_message().startsWith(
            "File error: could not save the profile " + QDir::toNativeSeparators(profile) + '\n'));
        EXPECT_TRUE(dialogs.last_message().endsWith("\nThe file on disk was left as it was."));
        EXPECT_EQ(test::file_bytes(profile), "ZEDOZ PRF V1.00\r\nold.rsf\r\n");
    }
}

// A profile written elsewhere in UTF-8 without its mark: an entry whose Latin-1 reading names
// nothing is read as UTF-8, and one whose Latin-1 reading names a file keeps it. The save lists
// the files as they are called, and they open again.
TEST_F(Profiles, UnmarkedUtf8EntriesFindTheirFiles)
{
    const QString utf8_name = QString::fromUtf8("gr\u00fc\u00df_\u20ac_\u0416.rsf");
    // As UTF-8 the bytes C3 A9 give é, as Latin-1 the two characters Ã and ©. The file on disk is
    // named after the Latin-1 reading, so that reading wins.
    const QString latin1_name = QString::fromLatin1("\xC3\xA9t\xC3\xA9.rsf"); // also UTF-8 "été"
    // Neither reading finds a file, and the message shows the entry in its UTF-8 reading.
    const QString gone_name = QString::fromUtf8("gone_\u20ac.rsf");
    for (const QString &name : {utf8_name, latin1_name})
        ASSERT_TRUE(QFile::copy(test::fixture("fire.rsf"), env.path(name)));
    const QString path = env.path("utf8.pfl");
    ASSERT_TRUE(test::write_bytes(path,
        "ZEDOZ PRF V1.00\r\n" + utf8_name.toUtf8() + "\r\n" + latin1_name.toLatin1() + "\r\n"
            + gone_name.toUtf8() + "\r\n"));

    EXPECT_EQ(model::load_profile(ws, session, path, host), ProfileLoad::Loaded);
    EXPECT_EQ(ws.system_file_paths[1], env.path(utf8_name));
    EXPECT_EQ(ws.system_file_paths[2], env.path(latin1_name));
    EXPECT_EQ(ws.tv_data.top_level().size(), 2u);
    EXPECT_EQ(dialogs.messages(),
        QStringList {
            "This file of the profile was not loaded:\n" + env.path(gone_name) + " (missing)"});

    // Saving settles how the names are read: the reopened profile must find the same two files and
    // report the same missing one.
    QString saved = env.path("saved.pfl");
    ASSERT_TRUE(model::save_profile(ws, session, saved, host));
    model::Workspace reopened;
    test::RecordingHost reopened_host(reopened);
    dialogs.clear();
    EXPECT_EQ(model::load_profile(reopened, session, saved, reopened_host), ProfileLoad::Loaded);
    EXPECT_EQ(reopened.system_file_paths[1], env.path(utf8_name));
    EXPECT_EQ(reopened.system_file_paths[2], env.path(latin1_name));
    EXPECT_EQ(dialogs.messages(),
        QStringList {
            "This file of the profile was not loaded:\n" + env.path(gone_name) + " (missing)"});
}

#ifdef Q_OS_UNIX
// One file refused under many names (hard and symbolic links) is read once and named once with
// its other names; the message names five files, and its details every file under every name.
// The saved profile goes on listing them all.
TEST_F(Profiles, AFileRefusedUnderManyNamesIsReadOnceAndNamedOnce)
{
    // Room for ten records: the file of a hundred talkgroups does not fit.
    ws.tv_data.add_top("SYS-001", "SIN,Motorola,Full");
    for (int n = 1; ws.tv_data.count() < model::DataTree::node_limit - 10; ++n)
        ws.tv_data.add_child("SYS-001", QStringLiteral("TID-001-00-%1").arg(n), "TID");
    const QString big = env.path("big.rsf");
    ASSERT_TRUE(test::write_bytes(big, test::generated_system_file("Big", 100)));
    QStringList names {big};
    // Six hard and six symbolic links make, with big.rsf itself, 13 names for one file. The hard
    // links are the same file and the symbolic ones lead to it.
    for (int i = 1; i <= 6; ++i) {
        names << env.path(QStringLiteral("hard%1.rsf").arg(i));
        ASSERT_EQ(
            ::link(QFile::encodeName(big).constData(), QFile::encodeName(names.last()).constData()),
            0);
        names << env.path(QStringLiteral("soft%1.rsf").arg(i));
        ASSERT_TRUE(QFile::link(big, names.last()));
    }
    QStringList missing;
    for (int i = 1; i <= 6; ++i)
        missing << env.path(QStringLiteral("gone%1.rsf").arg(i));
    const QStringList entries = names + missing;
    const QString path = env.path("links.pfl");
    ASSERT_TRUE(test::write_bytes(
        path, ("ZEDOZ PRF V1.00\r\n" + entries.join("\r\n") + "\r\n" + big + "\r\n").toLatin1()));

    EXPECT_EQ(model::load_profile(ws, session, path, host), ProfileLoad::Loaded);
    EXPECT_EQ(host.status.filter("Please wait opening file: ").size(), 1)
        << host.status.join('\n').toStdString();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    const test::DialogCall &told = dialogs.calls.front();
    const QString refusal = " (no room in the data tree for its "
        + QString::number(test::generated_system_records(100)) + " records: 10 of 30000 are free)";
    // The seven files are big.rsf and the six missing ones. The text names five, so four of the
    // missing, and counts 2 more; of the 12 other names it gives three and counts 9.
    EXPECT_EQ(told.text,
        "7 files of the profile were not loaded:\n" + big + refusal + ", also listed as "
            + names.mid(1, 3).join(", ") + " and 9 more names\n"
            + missing.mid(0, 4).join(" (missing)\n") + " (missing)\nand 2 more.");
    EXPECT_EQ(told.details,
        "7 files of the profile were not loaded:\n" + big + refusal + ", also listed as "
            + names.mid(1, names.size() - 2).join(", ") + " and " + names.last() + "\n"
            + missing.join(" (missing)\n") + " (missing)");

    ws.tv_data.clear();
    // A system in the browser is needed, since a save with none is refused. Its path comes after
    // the entries carried over from the load.
    ws.tv_data.add_top("SYS-001", "SIN,Motorola,Kept");
    ws.system_file_paths[1] = env.path("kept.rsf");
    host.create_browser_tree();
    QString saved = env.path("saved.pfl");
    ASSERT_TRUE(model::save_profile(ws, session, saved, host));
    // The 13 names and 6 missing files are 19 lines after the heading, and the path of the kept
    // system is the twentieth. The second big.rsf at the end of the loaded profile is not written
    // again.
    EXPECT_EQ(file_lines(saved).mid(1, entries.size() + 1),
        QStringList {entries} << ws.system_file_paths[1]);
}
#endif
