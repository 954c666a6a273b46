// The program's memory around a profile: what a load readies and what Close All gives back,
// read from the process's resident memory where the system tells it (Linux).
#include "app_fixture.h"

#include "core/group_pages.h"
#include "core/heap.h"
#include "core/text_grid.h"
#include "editors/group_editor.h"
#include "model/data_tree.h"
#include "support/generated_files.h"
#include "support/process_memory.h"
#include "support/waits.h"
#include "tools/find_results_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

using test::megabytes;

class ProfileMemory : public AppTest
{
protected:
    void SetUp() override
    {
        if (!test::resident_memory_holds)
            GTEST_SKIP() << test::resident_memory_does_not_hold;
    }
    QString write_file(const QString &name, const QByteArray &bytes)
    {
        const QString path = env.path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }
    // Opens the profile and lets the window settle.
    void open_profile(app::MainWindow &w, const QString &profile)
    {
        dialogs.file_names.push_back(profile);
        w.run_profile_menu(0);
        settle();
    }
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Four systems of talkgroups with a long last field, nearly 30000 records in all: the
    // profile's path. (Their names stay within the 16 characters a name holds, so the open
    // changes nothing.)
    QString write_full_profile()
    {
        QByteArray profile = "ZEDOZ PRF V1.00\r\n";
        for (int i = 0; i < 4; ++i) {
            const QString name = QStringLiteral("system%1.rsf").arg(i);
            QByteArray bytes = test::generated_system_file(name, 7400);
            bytes.replace(QByteArray(",\"\"\r\n"),
                QByteArray(",\"").append(QByteArray(160, 'x')).append("\"\r\n"));
            write_file(name, bytes);
            profile += name.toLatin1() + "\r\n";
        }
        return write_file(QStringLiteral("full.pfl"), profile);
    }
    // The wait after Close All for a next profile, cut short: the memory goes back now. The wait
    // keeps its length for the next Close All.
    static void give_back_now(QTimer *give_back)
    {
        const int wait = give_back->interval();
        give_back->start(0);
        while (give_back->isActive())
            QCoreApplication::processEvents();
        give_back->setInterval(wait);
    }
    // Close All, and the wait after it for a next profile cut short.
    static void close_all_and_give_back(app::MainWindow &w)
    {
        w.run_close_menu(0);
        settle();
        QTimer *give_back = w.memory_give_back_timer();
        ASSERT_TRUE(give_back->isActive());
        give_back_now(give_back);
        settle();
    }
    // The records the group editor's pages hold, of either kind.
    static int records_in_group_pages(app::MainWindow &w)
    {
        auto *editor = w.findChild<editors::GroupEditorWindow *>();
        int records = 0;
        for (int page = 0; page < core::GroupPages::page_count; ++page) {
            for (const core::TextGrid *grid :
                {editor->channel_grid(page), editor->talkgroup_grid(page)}) {
                for (int row = 1; row < grid->rows(); ++row)
                    records += grid->text(row, 1).isEmpty() ? 0 : 1;
            }
        }
        return records;
    }
};

// A profile that fills the data tree, opened and closed again: the program is back within some
// 10 MB of where it was before, once Close All's wait for a next profile is over.
TEST_F(ProfileMemory, CloseAllGivesBackWhatTheProfileTook)
{
    auto w = restart();
    settle();
    const QString path = write_full_profile();

    const std::optional<qint64> before = test::resident_bytes();
    if (!before)
        GTEST_SKIP() << "the resident memory cannot be read here";
    // Close All, and an Open Profile whose file dialog is cancelled: Open Profile keeps the closed
    // profile's memory for the one it opens, and gives it back when none comes.
    for (const bool by_open_profile : {false, true}) {
        SCOPED_TRACE(by_open_profile ? "Open Profile, cancelled" : "Close All");
        open_profile(*w, path);
        ASSERT_GT(w->workspace().tv_data.count(), 29000);
        const qint64 loaded = *test::resident_bytes();
        if (by_open_profile) {
            // The same profile over itself first: its memory is taken again.
            open_profile(*w, path);
            ASSERT_GT(w->workspace().tv_data.count(), 29000);
            EXPECT_LT(*test::resident_bytes(), loaded + 10 * megabytes);
            open_profile(*w, QString());
        } else {
            // Close All keeps the memory a while: a profile opened meanwhile takes it again.
            w->run_close_menu(0);
            settle();
            QTimer *give_back = w->memory_give_back_timer();
            ASSERT_TRUE(give_back->isActive());
            open_profile(*w, path);
            ASSERT_GT(w->workspace().tv_data.count(), 29000);
            EXPECT_LT(*test::resident_bytes(), loaded + 10 * megabytes);
            // Closed again, the memory goes back once the wait is over.
            w->run_close_menu(0);
            ASSERT_TRUE(give_back->isActive());
            give_back_now(give_back);
        }
        settle();
        ASSERT_TRUE(w->workspace().tv_data.empty());
        const qint64 after = *test::resident_bytes();
        EXPECT_LT(after, *before + 10 * megabytes)
            << "before " << *before / megabytes << " MB, loaded " << loaded / megabytes
            << " MB, after " << after / megabytes << " MB";
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
}

// Once Close All's wait is over and the memory went back to the system, a load readies it again
// as the first load readies fresh memory: a Close All with no records to let go (the user's once
// more, as Open Profile's own) does not pass the memory given back off as still mapped in, which
// left the load to fault its records' pages in one at a time.
TEST_F(ProfileMemory, AfterTheMemoryWentBackALoadReadiesItAgain)
{
    core::FreeHeap fresh;
    if (!core::ReadiedHeap(8 * megabytes, fresh).mapped())
        GTEST_SKIP() << "this allocator or system cannot map memory in ahead";
    auto w = restart();
    settle();
    open_profile(*w, write_full_profile());
    ASSERT_GT(w->workspace().tv_data.count(), 29000);
    close_all_and_give_back(*w);
    ASSERT_TRUE(w->workspace().tv_data.empty());
    w->run_close_menu(0);
    settle();
    EXPECT_TRUE(core::ReadiedHeap(8 * megabytes, w->workspace().free_heap).mapped());
}

// Find Duplicates searches a copy of the records: the copy goes when the window closes, and when
// Close All comes while the window is open, so that Close All gives the memory back all the same.
// The window closed by "Done" fills the editors with system 1; Close All empties them.
TEST_F(ProfileMemory, AFindsCopyGoesWithItsWindowAndAtCloseAll)
{
    auto w = restart();
    settle();
    const QString path = write_full_profile();
    const std::optional<qint64> before = test::resident_bytes();
    if (!before)
        GTEST_SKIP() << "the resident memory cannot be read here";
    for (const bool window_closed : {true, false}) {
        SCOPED_TRACE(window_closed ? "the window closed, then Close All" : "Close All");
        open_profile(*w, path);
        ASSERT_GT(w->workspace().tv_data.count(), 29000);
        const qint64 loaded = *test::resident_bytes();
        // Find Duplicates, Talkgroups in all systems.
        item(*w, QStringLiteral("mnu_options3(2)"))->trigger();
        QPointer<tools::FindResultsWindow> window;
        for (auto *open : w->findChildren<tools::FindResultsWindow *>()) {
            if (open->isVisible())
                window = open;
        }
        ASSERT_TRUE(window);
        QSignalSpy finished(window.data(), &tools::FindResultsWindow::search_finished);
        ASSERT_TRUE(finished.wait(test::patience_ms));
        ASSERT_GT(w->workspace().scratch_tree.count(), 29000);
        if (window_closed) {
            window->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
            settle();
            EXPECT_EQ(w->workspace().scratch_tree.count(), 0);
            EXPECT_GT(records_in_group_pages(*w), 7000) << "system 1 on show";
        }
        close_all_and_give_back(*w);
        EXPECT_FALSE(window) << "no search is left over records that are gone";
        ASSERT_TRUE(w->workspace().tv_data.empty());
        EXPECT_EQ(w->workspace().scratch_tree.count(), 0);
        EXPECT_EQ(records_in_group_pages(*w), 0);
        const qint64 after = *test::resident_bytes();
        EXPECT_LT(after, *before + 10 * megabytes)
            << "before " << *before / megabytes << " MB, loaded " << loaded / megabytes
            << " MB, after " << after / megabytes << " MB";
    }
}

// A profile that lists a file far too large to be a system file beside a small one: no memory is
// readied for the file the load refuses.
TEST_F(ProfileMemory, AHugeRefusedFileTakesNoMemory)
{
    auto w = restart();
    settle();
    const QString small = write_file(
        QStringLiteral("small.rsf"), test::generated_system_file(QStringLiteral("small.rsf"), 8));
    QFile huge(env.path(QStringLiteral("huge.rsf")));
    if (!huge.open(QIODevice::WriteOnly) || !huge.resize(qint64(100) << 30))
        GTEST_SKIP() << "this file system holds no sparse file of 100 GB";
    huge.close();
    const QString path =
        write_file(QStringLiteral("huge.pfl"), "ZEDOZ PRF V1.00\r\nhuge.rsf\r\nsmall.rsf\r\n");

    const std::optional<qint64> before = test::resident_bytes();
    if (!before)
        GTEST_SKIP() << "the resident memory cannot be read here";
    const bool peak_read = test::reset_peak_resident();
    open_profile(*w, path);
    const qint64 after = *test::resident_bytes();
    const qint64 most = peak_read ? *test::peak_resident_bytes() : after;
    EXPECT_EQ(w->workspace().tv_data.top_level().size(), 1u);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains(
        QStringLiteral("huge.rsf (could not be read: it is larger than 16 MB")))
        << dialogs.last_message().toStdString();
    EXPECT_LT(most, *before + 16 * megabytes)
        << "before " << *before / megabytes << " MB, at most " << most / megabytes
        << " MB, after the load " << after / megabytes << " MB";
    EXPECT_LT(after, *before + 16 * megabytes);
}

} // namespace
