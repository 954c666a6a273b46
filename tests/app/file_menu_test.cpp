/*
 * Drives the main window's file commands from inside the process and checks what they leave
 * behind: the browser's systems, the workspace's paths and change marks, the caption, the status
 * text and the files on disk. A test lays out fixture copies and profiles in a temporary folder,
 * creates a window, queues the file names and answers that the scripted dialogs will hand out, and
 * then runs a menu command. The dialogs also record each call, so a test can show that a question
 * was or was not asked. Queued replies must therefore be in place before the command runs, and the
 * record is cleared between steps that are judged apart.
 */
#include "app_fixture.h"

#include "browser/browser.h"
#include "core/fields.h"
#include "core/folders.h"
#include "core/program_options.h"
#include "model/node_keys.h"
#include "support/waits.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// The tests call the menu handlers by index. In run_system_menu 0 opens, 2 saves under a new name
// and 4 closes; in run_profile_menu 0 opens, 1 saves and 2 saves under a new name; in
// run_close_menu 0 closes everything and 1 forgets the file names but keeps the systems. Saving
// and closing a system act on editing().current_system_index, where 0 means that none is selected,
// so tests set it by hand instead of clicking a node.
class FileMenu : public AppTest
{
protected:
    // A copy of a fixture in the temporary folder, under another name when given.
    QString copy_fixture(const QString &name, const QString &as = {})
    {
        const QString target = env.path(as.isEmpty() ? name : as);
        // QFile::copy does not overwrite, so a file already at the target would make the copy
        // fail.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(test::fixture(name), target)) << name.toStdString();
        return target;
    }
    // Joins the lines with CR LF and ends the last one the same way: "A" and "B" become
    // "A\r\nB\r\n". The file is closed when the local QFile goes out of scope, so the text is on
    // disk before a window reads it.
    QString write_profile(const QString &name, const QStringList &lines)
    {
        const QString path = env.path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return path;
    }
    static QString system_name(app::MainWindow &w, int system)
    {
        // The name is field 2 of the system's record. The node is used without a check, so the
        // system must be loaded.
        return core::field_of(w.workspace().tv_data.node(model::system_key(system))->text(), 2);
    }
    // The keys of the browser's top-level nodes in the order of the tree; an empty list when
    // nothing is loaded.
    static QStringList systems(const app::MainWindow &w)
    {
        QStringList keys;
        for (const model::DataNode *node : w.browser_tree().top_level())
            keys << node->key();
        return keys;
    }
    // Opens the files as the File menu does, one after another.
    void open_systems(app::MainWindow &w, const QStringList &paths)
    {
        for (const QString &path : paths) {
            dialogs.file_names.push_back(path);
            w.run_system_menu(0);
        }
        // Forgets the calls made while opening, so that a test's later checks on calls and
        // messages cover its own steps alone.
        dialogs.clear();
    }
    std::unique_ptr<app::MainWindow> start_with_autoload(const QString &profile)
    {
        // The options are stored before the window is made, because the new window already shows
        // the autoload text when restart() returns.
        store(QStringLiteral("optie4"), QStringLiteral("1"), QStringLiteral("options"));
        store(QStringLiteral("optie5"), profile, QStringLiteral("options"));
        store(QStringLiteral("optie6"), QStringLiteral("0"), QStringLiteral("options"));
        auto w = restart();
        EXPECT_EQ(status(*w), QStringLiteral("Auto Loading Profile"));
        // The profile is loaded from a timer, not while the window is built. qWaitFor runs the
        // event loop until that timer is no longer active, so callers can check the result of the
        // load at once; if patience_ms passes first, the expectation fails.
        EXPECT_TRUE(QTest::qWaitFor(
            [&w] { return !w->profile_load_timer()->isActive(); }, test::patience_ms));
        return w;
    }
};

} // namespace

TEST_F(FileMenu, AutoloadReadsAThreeSystemProfileAtStart)
{
    // The first and third files have the same content under different names. Both must load as
    // systems of their own, since a loaded file is recognised by its path and not by the system
    // name in it.
    const QStringList files = {copy_fixture(QStringLiteral("fire.rsf")),
        copy_fixture(QStringLiteral("metro.rsf")),
        copy_fixture(QStringLiteral("fire.rsf"), QStringLiteral("engine.rsf"))};
    const QString profile = write_profile(
        QStringLiteral("three.pfl"), QStringList {QStringLiteral("ZEDOZ PRF V1.00")} + files);
    auto w = start_with_autoload(profile);

    EXPECT_EQ(systems(*w),
        (QStringList {
            QStringLiteral("SYS-001"), QStringLiteral("SYS-002"), QStringLiteral("SYS-003")}));
    EXPECT_EQ(system_name(*w, 1), QStringLiteral("County Fire"));
    EXPECT_EQ(system_name(*w, 2), QStringLiteral("Metro Transit"));
    EXPECT_EQ(system_name(*w, 3), QStringLiteral("County Fire"));
    // System numbers count from 1 and the list from 0, so system 3 is compared with files[2], the
    // engine.rsf copy.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(w->workspace().system_file_paths[size_t(n)], files[n - 1]);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZOR-XT - Profile: ") + profile);
    EXPECT_EQ(status(*w), QStringLiteral("Ready"));
    EXPECT_EQ(w->file_session().profile_path, profile);
    // Loading must not count as editing: a change mark left here would make the next close ask
    // about unsaved data.
    EXPECT_FALSE(w->workspace().data_changed());
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(FileMenu, AutoloadReportsWhatItCannotLoad)
{
    // One autoload attempt: the profile it is pointed at and what the window reports afterwards.
    // The last member tells whether autoload stays switched on ("1") or has been switched off
    // ("").
    struct Case
    {
        const char *profile; // "" for an empty option 5
        QStringList lines; // none: the file does not exist
        const char *status;
        QStringList messages;
        const char *autoload_option_after;
    };
    // Only the profile that does not exist switches autoload off. The profile that names notes.txt
    // gets a message for that line but none for its SYSQKEYS line; a profile with just its header
    // and an empty path both pass in silence.
    const Case cases[] = {
        {"gone.pfl", {}, "ERROR: selected profile file for autoload does not exist.", {}, ""},
        {"nofiles.pfl",
            {QStringLiteral("ZEDOZ PRF V1.00"), QStringLiteral("notes.txt"),
                QStringLiteral("SYSQKEYS#:0")},
            "",
            {QStringLiteral("No files in selected profile!\n\nThis file of the profile was not "
                            "loaded:\nnotes.txt (not a system file)")},
            "1"},
        {"header.pfl", {QStringLiteral("ZEDOZ PRF V1.00")}, "", {}, "1"},
        {"", {}, "", {}, "1"},
    };
    for (const Case &c : cases) {
        dialogs.clear();
        const QString name = QString::fromLatin1(c.profile);
        QString path = name.isEmpty() ? QString() : env.path(name);
        // A case without lines writes nothing, so the path of gone.pfl names a file that is not
        // there.
        if (!c.lines.isEmpty())
            path = write_profile(name, c.lines);
        // Stores the autoload option as "1" again for each case, so the switch-off caused by the
        // first case does not carry over to the next ones.
        auto w = start_with_autoload(path);
        EXPECT_EQ(status(*w), QString::fromLatin1(c.status)) << c.profile;
        EXPECT_EQ(dialogs.messages(), c.messages) << c.profile;
        EXPECT_TRUE(w->workspace().tv_data.empty()) << c.profile;
        EXPECT_EQ(w->workspace().options[core::Option::AutoloadProfile],
            QString::fromLatin1(c.autoload_option_after))
            << c.profile;
    }

    // Once switched off, the next start does not try again.
    {
        // The block closes and destroys this window before the next one starts. The second start
        // uses plain start(), because start_with_autoload would store "1" again and hide whether
        // the switch-off was kept.
        auto w = start_with_autoload(env.path(QStringLiteral("gone.pfl")));
        EXPECT_TRUE(w->close());
    }
    auto w = start();
    EXPECT_FALSE(w->profile_load_timer()->isActive());
    EXPECT_EQ(status(*w), QString());
}

TEST_F(FileMenu, AutoloadLoadsNothingOverDataTheUserKeeps)
{
    const QString profile = write_profile(QStringLiteral("one.pfl"),
        {QStringLiteral("ZEDOZ PRF V1.00"), copy_fixture(QStringLiteral("metro.rsf"))});
    store(QStringLiteral("optie4"), QStringLiteral("1"), QStringLiteral("options"));
    store(QStringLiteral("optie5"), profile, QStringLiteral("options"));
    auto w = restart();
    // Stopped so that the load cannot run by itself. The test needs an opened and changed system
    // in place first, and then calls load_start_profile() directly.
    w->profile_load_timer()->stop();
    open_systems(*w, {copy_fixture(QStringLiteral("fire.rsf"))});
    w->workspace().mark_changed(1);

    dialogs.answers.push_back(core::Answer::No);
    w->load_start_profile();
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("This will delete all System.\nIf not saved, data is lost!\nContinue?"));
    // Had the load gone on after the refusal, the metro system would be here, alone or as a second
    // one.
    EXPECT_EQ(systems(*w), QStringList {QStringLiteral("SYS-001")});
    EXPECT_EQ(system_name(*w, 1), QStringLiteral("County Fire"));
    EXPECT_EQ(status(*w), QString());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZOR-XT"));
}

TEST_F(FileMenu, OpenSystemAddsEachFileUnderTheLowestFreeNumber)
{
    const QString fire = copy_fixture(QStringLiteral("fire.rsf"));
    const QString metro = copy_fixture(QStringLiteral("metro.rsf"));
    const QString as_text = copy_fixture(QStringLiteral("fire.rsf"), QStringLiteral("fire.txt"));
    const QString upper = copy_fixture(QStringLiteral("fire.rsf"), QStringLiteral("FIRE.TXT"));
    auto w = restart();
    struct Case
    {
        QString chosen;
        QStringList systems_after;
    };
    // The rows build on each other in one window, so each expected list includes what earlier rows
    // opened. The empty name stands for a cancelled dialog. The .txt copy of the fire system gets
    // a number of its own although its content is already loaded.
    const Case cases[] = {
        {QString(), {}},
        {upper, {}}, // only ".txt" in lower case besides ".rsf" and ".RSF"
        {fire, {QStringLiteral("SYS-001")}},
        {metro, {QStringLiteral("SYS-001"), QStringLiteral("SYS-002")}},
        {as_text,
            {QStringLiteral("SYS-001"), QStringLiteral("SYS-002"), QStringLiteral("SYS-003")}},
    };
    for (const Case &c : cases) {
        dialogs.file_names.push_back(c.chosen);
        item(*w, QStringLiteral("CandyButton1(17)"))->trigger(); // the toolbar's "Open"
        EXPECT_EQ(systems(*w), c.systems_after) << c.chosen.toStdString();
        // The current file name follows the choice even when nothing was opened: it is empty after
        // the cancelled dialog and FIRE.TXT after the refused file.
        EXPECT_EQ(w->current_file_name(), c.chosen);
    }
    EXPECT_EQ(w->workspace().system_file_paths[2], metro);
    EXPECT_EQ(
        dialogs.calls.front().filter, QStringLiteral("RS Data Files (*.rsf);;All Files (*.*)"));

    // The lowest free number is taken again once a system is closed.
    w->editing().current_system_index = 1;
    // Nothing is marked as changed, so the system closes without a question and its path is
    // emptied with it.
    w->run_system_menu(4);
    EXPECT_TRUE(w->workspace().system_file_paths[1].isEmpty());
    // Systems 2 and 3 are left, so the file must go in as number 1 and not as number 4.
    open_systems(*w, {fire});
    EXPECT_EQ(systems(*w).size(), 3);
    EXPECT_EQ(system_name(*w, 1), QStringLiteral("County Fire"));
}

TEST_F(FileMenu, SaveSystemNeedsASelectedSystem)
{
    const QString fire = copy_fixture(QStringLiteral("fire.rsf"));
    auto w = restart();
    open_systems(*w, {fire});
    // With the file gone from disk, its existence later proves that a save wrote it.
    QFile::remove(fire);

    // Opening a file does not select its system for saving: the index is still 0 here, so the
    // command answers with a message and writes nothing.
    item(*w, QStringLiteral("mnu_system(1)"))->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList {QStringLiteral("Click on a system.")});
    EXPECT_FALSE(QFileInfo::exists(fire));

    w->editing().current_system_index = 1;
    // Marked so that the check after the save shows the mark being cleared, not merely absent from
    // the start.
    w->workspace().mark_changed(1);
    item(*w, QStringLiteral("CandyButton1(18)"))->trigger(); // the toolbar's "Save"
    EXPECT_TRUE(QFileInfo::exists(fire));
    EXPECT_FALSE(w->workspace().data_changed());

    const QString other = env.path(QStringLiteral("other.rsf"));
    dialogs.file_names.push_back(other);
    w->run_system_menu(2);
    EXPECT_EQ(dialogs.calls.back().kind, test::DialogCall::SaveFile);
    EXPECT_TRUE(QFileInfo::exists(other));
    // Saving under a new name moves the system to that file, so a later plain save goes there.
    EXPECT_EQ(w->workspace().system_file_paths[1], other);
}

TEST_F(FileMenu, CloseSystemAsksOnlyWhileDataIsUnsaved)
{
    auto w = restart();
    open_systems(
        *w, {copy_fixture(QStringLiteral("fire.rsf")), copy_fixture(QStringLiteral("metro.rsf"))});
    const QString question = QStringLiteral(
        "This will delete the selected System.\nIf not saved, data is lost!\nContinue?");

    w->run_system_menu(4); // nothing selected
    EXPECT_EQ(systems(*w).size(), 2);
    EXPECT_TRUE(dialogs.calls.empty());

    w->workspace().mark_changed(1);
    w->workspace().mark_changed(2);
    // No and Cancel must both keep the system. Both systems carry a change mark, so the question
    // is due each time.
    for (const core::Answer refusal : {core::Answer::No, core::Answer::Cancel}) {
        w->editing().current_system_index = 1;
        dialogs.answers.push_back(refusal);
        w->run_system_menu(4);
        EXPECT_EQ(dialogs.last_message(), question);
        EXPECT_EQ(dialogs.calls.back().icon, core::Icon::Critical);
        EXPECT_EQ(systems(*w).size(), 2);
    }
    dialogs.answers.push_back(core::Answer::Yes);
    // The index is not set again after the last refusal. That this call closes system 1 shows that
    // a refusal leaves the selection alone.
    w->run_system_menu(4);
    // The remaining system keeps its number; closing does not renumber the others.
    EXPECT_EQ(systems(*w), QStringList {QStringLiteral("SYS-002")});
    EXPECT_EQ(w->editing().current_system_index, 0);
    // The other system's unsaved changes still count.
    EXPECT_TRUE(w->workspace().data_changed());
    // Change marks are kept per system: the one for system 1 went with it, and clearing the one
    // for system 2 leaves the workspace unchanged as a whole.
    w->workspace().clear_changed(2);
    EXPECT_FALSE(w->workspace().data_changed());
}

TEST_F(FileMenu, CloseAllEmptiesEverythingUnlessTheUserKeepsIt)
{
    const QString profile = write_profile(QStringLiteral("main.pfl"),
        {QStringLiteral("ZEDOZ PRF V1.00"), copy_fixture(QStringLiteral("fire.rsf")),
            copy_fixture(QStringLiteral("metro.rsf"))});
    auto w = restart();
    dialogs.file_names.push_back(profile);
    w->run_profile_menu(0);
    dialogs.clear();
    const QString profile_caption = QStringLiteral("ZOR-XT - Profile: ") + profile;
    ASSERT_EQ(w->windowTitle(), profile_caption);
    model::Workspace &ws = w->workspace();
    // These values are moved away from their empty state, so that the checks after the second
    // Close All can tell a real reset from values that were never touched.
    ws.quick_key_flags[5] = QLatin1Char('0');
    w->set_status_text(QStringLiteral("Ready"));
    w->editing().current_system_index = 2;
    ws.mark_changed(2);

    dialogs.answers.push_back(core::Answer::No);
    w->run_close_menu(0);
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("This will delete all System.\nIf not saved, data is lost!\nContinue?"));
    EXPECT_EQ(systems(*w).size(), 2);
    EXPECT_EQ(w->file_session().profile_path, profile);
    EXPECT_EQ(w->windowTitle(), profile_caption);
    EXPECT_FALSE(ws.system_file_paths[1].isEmpty());

    // Without change marks the same command must run to its end with no question, which the empty
    // list of calls confirms.
    ws.clear_all_changes();
    dialogs.clear();
    w->run_close_menu(0);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(ws.tv_data.empty());
    EXPECT_TRUE(w->browser_tree().empty());
    EXPECT_TRUE(ws.system_file_paths[1].isEmpty());
    EXPECT_TRUE(ws.system_file_paths[2].isEmpty());
    // All 100 flags are back to '1', including number 5, which was set to '0' above.
    EXPECT_EQ(ws.quick_key_flags, QString(100, QLatin1Char('1')));
    EXPECT_EQ(ws.system_table.at(2, model::SystemTable::name_col), QString());
    EXPECT_EQ(w->file_session().profile_path, QString());
    EXPECT_EQ(status(*w), QString());
    // The two indexes have different values for "none": -1 for the loaded system and 0 for the
    // current one.
    EXPECT_EQ(w->editing().loaded_system_index, -1);
    EXPECT_EQ(w->editing().current_system_index, 0);
    // The profile is left as Clear All Filenames leaves it: the window names none.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZOR-XT"));
}

TEST_F(FileMenu, OpenProfileKeepsTheDataTheUserKeeps)
{
    const QString profile = write_profile(QStringLiteral("one.pfl"),
        {QStringLiteral("ZEDOZ PRF V1.00"), copy_fixture(QStringLiteral("metro.rsf"))});
    auto w = restart();
    open_systems(*w, {copy_fixture(QStringLiteral("fire.rsf"))});
    w->workspace().mark_changed(1);

    dialogs.answers.push_back(core::Answer::No);
    // Queued although it must not be used: the question comes before the file dialog, so after No
    // the dialog never opens.
    dialogs.file_names.push_back(profile);
    w->run_profile_menu(0);
    EXPECT_EQ(dialogs.count(test::DialogCall::OpenFile), 0);
    EXPECT_EQ(systems(*w), QStringList {QStringLiteral("SYS-001")});
    EXPECT_EQ(system_name(*w, 1), QStringLiteral("County Fire"));

    // This also drops the profile name left over from the refused round. If it stayed queued, the
    // next call would load that profile instead of meeting a cancelled dialog.
    dialogs.clear();
    dialogs.answers.push_back(core::Answer::Yes);
    w->run_profile_menu(0); // and the dialog cancelled
    // The data is deleted as soon as the answer is Yes, before a file is chosen, so cancelling the
    // dialog does not bring it back.
    EXPECT_TRUE(w->workspace().tv_data.empty());

    // No answer is queued this time: the workspace is empty and has nothing left to ask about. The
    // metro system therefore takes number 1, which the fire system had.
    dialogs.file_names.push_back(profile);
    w->run_profile_menu(0);
    EXPECT_EQ(dialogs.calls.back().filter, QStringLiteral("ZEDOZ Profile Files (*.pfl)"));
    EXPECT_EQ(systems(*w), QStringList {QStringLiteral("SYS-001")});
    EXPECT_EQ(system_name(*w, 1), QStringLiteral("Metro Transit"));
    EXPECT_EQ(w->current_file_name(), profile);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZOR-XT - Profile: ") + profile);
}

TEST_F(FileMenu, SaveProfileAfterClearAllFilenamesNamesEveryFileAfresh)
{
    const QString profile = write_profile(QStringLiteral("two.pfl"),
        {QStringLiteral("ZEDOZ PRF V1.00"), copy_fixture(QStringLiteral("fire.rsf")),
            copy_fixture(QStringLiteral("metro.rsf"))});
    auto w = restart();
    dialogs.file_names.push_back(profile);
    w->run_profile_menu(0);

    w->run_close_menu(1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZOR-XT"));
    EXPECT_EQ(w->file_session().profile_path, QString());
    EXPECT_EQ(systems(*w).size(), 2);

    const QString saved = env.path(QStringLiteral("saved.pfl"));
    dialogs.clear();
    dialogs.file_names.push_back(saved);
    // With no current profile, this asks for a name once, for the profile itself. The systems have
    // lost their paths too, but they get theirs without a dialog, from the data folder and the
    // system's name: "County Fire" becomes "County Fire.rsf".
    w->run_profile_menu(1);
    EXPECT_EQ(dialogs.count(test::DialogCall::SaveFile), 1);
    const QString folder = core::data_folder();
    const QStringList expected = {
        folder + QStringLiteral("/County Fire.rsf"), folder + QStringLiteral("/Metro Transit.rsf")};
    EXPECT_EQ(w->workspace().system_file_paths[1], expected[0]);
    EXPECT_EQ(w->workspace().system_file_paths[2], expected[1]);
    for (const QString &file : expected)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(written.readAll()).split(QStringLiteral("\r\n"));
    // Compares the header and the two file lines; whatever the profile holds after them is left
    // out of this check.
    EXPECT_EQ(lines.mid(0, 3), QStringList {QStringLiteral("ZEDOZ PRF V1.00")} + expected);
    EXPECT_EQ(w->file_session().profile_path, saved);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZOR-XT - Profile: ") + saved);

    // Save Profile now writes to the current profile without asking.
    dialogs.clear();
    w->run_profile_menu(1);
    EXPECT_EQ(dialogs.count(test::DialogCall::SaveFile), 0);
}

TEST_F(FileMenu, SaveProfileWithNothingToListKeepsTheWindowAsItWas)
{
    auto w = restart();
    // A name is ready in case the dialog is asked for one, so the missing file shows that the
    // command stopped for want of systems and not for want of a name.
    dialogs.file_names.push_back(env.path(QStringLiteral("empty.pfl")));
    w->run_profile_menu(2);
    EXPECT_EQ(dialogs.last_message(), QStringLiteral("No systems to save."));
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("empty.pfl"))));
    EXPECT_EQ(w->file_session().profile_path, QString());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZOR-XT"));
}

TEST_F(FileMenu, OpeningALoadedFileAgainSelectsItsSystem)
{
    const QString fire = copy_fixture(QStringLiteral("fire.rsf"));
    auto w = restart();
    open_systems(*w, {fire, copy_fixture(QStringLiteral("metro.rsf"))});
    // Moves the selection to the other system first, so that SYS-001 can become selected only
    // through the second opening.
    w->browser().node_click(QStringLiteral("SYS-002"));

    // The same file under another spelling is still the same file.
    dialogs.file_names.push_back(env.root() + QStringLiteral("/./fire.rsf"));
    w->run_system_menu(0);
    EXPECT_EQ(systems(*w), (QStringList {QStringLiteral("SYS-001"), QStringLiteral("SYS-002")}));
    EXPECT_EQ(w->browser().nodes().selected()->key(), QStringLiteral("SYS-001"));
    EXPECT_EQ(w->editing().current_system_index, 1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Only the end of the message is compared, so the test does not depend on which spelling of
    // the path it shows.
    EXPECT_TRUE(dialogs.last_message().endsWith(
        QStringLiteral(" is already loaded; its system is selected.")));
}

TEST_F(FileMenu, ARefusedFileOrAFailedSaveLeavesNoSuccessText)
{
    const QString fire = copy_fixture(QStringLiteral("fire.rsf"));
    auto w = restart();
    // This label is a second text beside the one status() returns. The two are checked apart
    // because a load result such as "Load Ok." stands in the label, while saving reports through
    // status().
    const QLabel *status_bar = w->findChild<QLabel *>(QStringLiteral("StatusBar1_panel1"));
    open_systems(*w, {fire});
    EXPECT_EQ(status_bar->text(), QStringLiteral("Load Ok."));
    w->editing().current_system_index = 1;
    item(*w, QStringLiteral("mnu_system(1)"))->trigger();
    EXPECT_EQ(status(*w), QStringLiteral("Done"));

    dialogs.file_names.push_back(copy_fixture(QStringLiteral("truncated.rsf")));
    w->run_system_menu(0);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(status_bar->text(), QStringLiteral("Load failed."));
    // The "Done" of the save before must be gone, or it would read as the result of the refused
    // file.
    EXPECT_EQ(status(*w), QString());

    // A file that cannot be written: the "please wait" text does not stay.
    // (The system editor commits the file path it holds, so the file itself becomes a folder.)
    ASSERT_TRUE(QFile::remove(fire));
    // A folder cannot be opened for writing as a file, and the entry inside keeps it from being
    // empty, so it cannot simply be removed or replaced by a renamed file either.
    ASSERT_TRUE(QDir().mkpath(fire + QStringLiteral("/blocker")));
    w->editing().current_system_index = 1;
    item(*w, QStringLiteral("mnu_system(1)"))->trigger();
    EXPECT_EQ(status(*w), QStringLiteral("Not saved: 1"));
}

TEST_F(FileMenu, SaveProfileAsProposesTheProfileAndAddsItsExtension)
{
    auto w = restart();
    open_systems(*w, {copy_fixture(QStringLiteral("fire.rsf"))});
    // The path is set directly and old.pfl is never written: the dialog's proposal comes from the
    // path text, split into the bare name and its folder.
    w->file_session().profile_path = env.path(QStringLiteral("old.pfl"));

    dialogs.file_names.push_back(env.path(QStringLiteral("renamed")));
    w->run_profile_menu(2);
    // A reference into the recorded calls, so it must not be used once dialogs.clear() has run
    // further down.
    const test::DialogCall &asked = dialogs.calls.front();
    EXPECT_EQ(asked.kind, test::DialogCall::SaveFile);
    EXPECT_EQ(asked.proposed, QStringLiteral("old.pfl"));
    EXPECT_EQ(asked.folder, env.root());
    EXPECT_TRUE(QFileInfo::exists(env.path(QStringLiteral("renamed.pfl"))));
    EXPECT_EQ(w->file_session().profile_path, env.path(QStringLiteral("renamed.pfl")));

    // Without a profile the dialogs open in the data folder, never where the program started.
    w->file_session().profile_path.clear();
    dialogs.clear();
    // No file names are queued, so both dialogs end without a choice. The system opened above is
    // needed here, because without one the profile command stops with a message before it asks.
    w->run_profile_menu(2);
    w->run_system_menu(0);
    // Checked first, since the loop below would also pass on an empty list.
    ASSERT_EQ(dialogs.calls.size(), 2u);
    for (const test::DialogCall &call : dialogs.calls)
        EXPECT_EQ(call.folder, core::data_folder());
}
