/*
 * Runs the import of a whole folder and checks the systems it adds, the status lines it shows and
 * the one report it gives at the end. The fixture copies sample files into a temporary folder
 * under chosen names, and run() then lists the files, starts the batch and turns the event loop
 * until the batch signals its end. The workspace, the dialogs and the count of browser refreshes
 * outlive a run, so a test can run a second batch on what the first one left.
 */
#include "files/legacy_batch.h"

#include "model/node_keys.h"
#include "model/system_file.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The fixture shares its name with the class under test, which is why that one is written with its
// namespace.
class BatchImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.grids.setup(ws.constants(), ws.first_channel_number);
        folder = env.path(QStringLiteral("batch"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // Edits that ask for no refresh are not counted, so the counter tells how often the
        // browser would be built again.
        listener = ws.add_edit_listener({{}, [this](const model::Edit &edit) {
                                             if (edit.refresh != model::EditRefresh::None)
                                                 ++browser_builds;
                                         }});
    }
    // The listener captures the fixture, so it is taken off before the fixture's members go.
    void TearDown() override { ws.remove_edit_listener(listener); }

    QString copy(const QString &fixture, const QString &as)
    {
        const QString target = folder + QLatin1Char('/') + as;
        EXPECT_TRUE(QFile::copy(test::fixture(fixture), target)) << as.toStdString();
        return target;
    }
    // Runs the batch over the folder to its end.
    void run(files::BatchKind kind)
    {
        // The status lines start afresh with each run but the dialog calls do not, so messages of
        // several runs add up until a test clears them.
        host.status.clear();
        files::BatchImport batch(
            kind, ws, session.grids, host, folder, files::batch_file_names(folder, kind));
        // The spy has to be in place before the event loop turns, or the signal could pass unseen.
        QSignalSpy finished(&batch, &files::BatchImport::finished);
        // Nothing is read before the event loop runs.
        EXPECT_EQ(host.status, QStringList());
        // The host is busy as soon as the batch exists, before a single status line is shown.
        EXPECT_TRUE(host.busy);
        // Waiting turns the event loop, which is what lets the batch work through its files. The
        // batch is destroyed when this function returns.
        ASSERT_TRUE(finished.wait(test::patience_ms));
    }
    QStringList systems() const
    {
        QStringList keys;
        // The third field of a system record is its name, so a line reads "SYS-001 Fire".
        for (const model::DataNode *node : ws.tv_data.top_level())
            keys << node->key() + QLatin1Char(' ') + node->text().section(',', 2, 2);
        return keys;
    }

    struct Host : model::FileHost
    {
        void show_status(const QString &text) override { status << text; }
        void set_busy(bool on) override { busy = on; }
        QStringList status;
        bool busy = false;
    };

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    model::Workspace ws;
    model::FileSession session;
    Host host;
    QString folder;
    int listener = 0;
    int browser_builds = 0;
};

// Reports write paths with the platform's own separators, while the tests build them with slashes.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

TEST_F(BatchImport, OlderMemoryFilesOfAFolderImportInNameOrderWithOneReport)
{
    copy(QStringLiteral("legacy/conventional.mem"), QStringLiteral("a_conv.mem"));
    copy(QStringLiteral("legacy/standard.mem"), QStringLiteral("b_std.MEM"));
    // The ending counts in lower or upper case but not in a mix, so this file is refused by its
    // name and gets no status line.
    const QString mixed = copy(QStringLiteral("legacy/trunked.mem"), QStringLiteral("c_trunk.Mem"));
    const QString damaged =
        copy(QStringLiteral("legacy/two_systems.mem"), QStringLiteral("d_two.m96"));
    copy(QStringLiteral("legacy/edacs.m96"), QStringLiteral("e_edacs.M96"));
    copy(QStringLiteral("fire.rsf"), QStringLiteral("f_fire.rsf"));

    run(files::BatchKind::LegacyFiles);
    // The leading number is the count of nodes in the tree before the file is read: a_conv.mem
    // adds 11 and b_std.MEM 13, which makes 24. The damaged d_two.m96 adds none, so the next file
    // shows 24 again.
    EXPECT_EQ(host.status,
        (QStringList {"0 Please wait opening file: a_conv.mem",
            "11 Please wait opening file: b_std.MEM", "24 Please wait opening file: d_two.m96",
            "24 Please wait opening file: e_edacs.M96", "Updating browser:", "Ready"}));
    // A refused file uses up no system number: State comes fifth in the folder and still becomes
    // system 3.
    EXPECT_EQ(systems(), (QStringList {"SYS-001 Fire", "SYS-002 Metro", "SYS-003 State"}));
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(ws.system_changed(n)) << n;
    // One refresh serves the whole batch, however many files it took in.
    EXPECT_EQ(browser_builds, 1);
    EXPECT_FALSE(host.busy);
    EXPECT_EQ(dialogs.messages(),
        QStringList {"2 files of the folder were not imported:\n" + shown(mixed)
            + " (not a .mem or .m96 file)\n" + shown(damaged)
            + " (damaged at line 4: a second system line; a file holds one system; line 5: a "
              "second system line; a file holds one system)"});
}

TEST_F(BatchImport, SystemFilesOfAFolderLoadUnderTheLowestFreeNumbers)
{
    const QString a = copy(QStringLiteral("fire.rsf"), QStringLiteral("a.rsf"));
    const QString b = copy(QStringLiteral("metro.rsf"), QStringLiteral("b.RSF"));
    const QString c = copy(QStringLiteral("fire.rsf"), QStringLiteral("c.Rsf"));
    const QString garbage = copy(QStringLiteral("garbage.rsf"), QStringLiteral("d_garbage.rsf"));
    // Larger than any system file: refused unread.
    const QString big = folder + QStringLiteral("/e_big.rsf");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte above the limit is the smallest size that must be refused.
        ASSERT_TRUE(file.resize(model::system_file_size_limit + 1));
    }
    // A memory file is of no concern to this kind of batch: it is neither loaded nor named in the
    // report.
    copy(QStringLiteral("legacy/conventional.mem"), QStringLiteral("f.mem"));

    run(files::BatchKind::SystemFiles);
    EXPECT_EQ(host.status,
        (QStringList {"Please wait opening file: 1", "Please wait opening file: 2",
            "Please wait opening file: 3", "Please wait opening file: 4", "Ready"}));
    EXPECT_EQ(systems(),
        (QStringList {"SYS-001 County Fire", "SYS-002 Metro Transit", "SYS-003 County Fire"}));
    EXPECT_EQ(ws.system_file_paths[1], a);
    EXPECT_EQ(ws.system_file_paths[2], b);
    // The garbage file counts as loaded: it takes number 3 and keeps its path, although one of its
    // lines was passed over.
    EXPECT_EQ(ws.system_file_paths[3], garbage);
    // Systems read from their own files start unchanged, unlike imported memory files, which have
    // no system file yet.
    EXPECT_FALSE(ws.data_changed());
    EXPECT_EQ(browser_builds, 1);
    // A file read without a line that has no place in a system file is loaded, and told.
    EXPECT_EQ(dialogs.messages(),
        QStringList {"2 files of the folder were not imported:\n" + shown(c)
            + " (not a system file)\n" + shown(big)
            + " (could not be read: it is larger than 16 MB, more than any file of its kind "
              "holds.)\n\n"
            + shown(garbage)
            + " was loaded without 1 line(s) passed over that have no place in a system file (an "
              "unknown section, or a site's line before the first site, a channel line before "
              "the first bank or of the other system kind)."});

    // Again: the loaded files are not loaded twice.
    dialogs.clear();
    host.status.clear();
    // With these three gone, the system files left in the folder are the two already loaded, so
    // the second report can name those alone.
    QFile::remove(big);
    QFile::remove(garbage);
    QFile::remove(c);
    run(files::BatchKind::SystemFiles);
    EXPECT_EQ(host.status, QStringList {"Ready"});
    EXPECT_EQ(dialogs.messages(),
        QStringList {"2 files of the folder were not imported:\n" + shown(a) + " (already loaded)\n"
            + shown(b) + " (already loaded)"});
    EXPECT_EQ(ws.tv_data.top_level().size(), 3u);
}

TEST_F(BatchImport, ATreeWithoutAFreeSystemNumberTakesNoFile)
{
    copy(QStringLiteral("legacy/conventional.mem"), QStringLiteral("a.mem"));
    copy(QStringLiteral("fire.rsf"), QStringLiteral("b.rsf"));
    // Numbers 1 to 500 are all taken, which leaves no free one for an import.
    for (int n = 1; n <= 500; ++n)
        ws.tv_data.add_top(model::system_key(n), QStringLiteral("SIN,Conventional,S"));

    run(files::BatchKind::LegacyFiles);
    run(files::BatchKind::SystemFiles);
    EXPECT_EQ(ws.tv_data.count(), 500);
    EXPECT_FALSE(ws.data_changed());
    // Both runs left their message here, one for each kind. A single refused file is told in the
    // singular, without a count.
    EXPECT_EQ(dialogs.messages(),
        (QStringList {"This file of the folder was not imported:\n" + shown(folder + "/a.mem")
                + " (no free system number)",
            "This file of the folder was not imported:\n" + shown(folder + "/b.rsf")
                + " (no free system number)"}));
}
