/*
 * Drives the profile creator window through its buttons and lists, and checks both the entries it
 * keeps and the profile files it writes. Files of the chosen folder appear in ListView1, are taken
 * over into List1 as full paths, and are saved as a profile of fixed length. Dialogs are scripted,
 * so answers and file names must be queued before the click that asks for them. The fixture owns
 * the options and the data folder string it hands to each window, which is how a value read by one
 * window reaches the next.
 */
#include "files/profile_creator.h"
#include "files/profile_creator_window.h"

#include "core/folders.h"
#include "core/text_files.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The line break that ends the file adds no empty last line, so a saved profile counts 502 lines:
// the heading, 500 paths and the data folder.
QStringList file_lines(const QString &path)
{
    const core::TextFileRead read = core::read_text_file(path);
    return core::split_lines(QString::fromLatin1(read.bytes));
}

// Opened without text mode, so the "\r\n" line ends can be compared on all platforms. A file that
// cannot be opened reads as empty.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProfileCreator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = env.path(QStringLiteral("systems"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // Created out of order, with one upper-case extension and one file of another type. The
        // window is expected to sort them, accept c.RSF and leave out notes.txt.
        for (const char *name : {"b.rsf", "a.rsf", "c.RSF", "notes.txt"}) {
            QFile file(folder + QLatin1Char('/') + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Set before a window exists, because the tests expect a new window to start on this
        // folder.
        options[core::Option::DataFolder] = folder;
    }

    // A fresh window on the folder, its file list filled.
    std::unique_ptr<files::ProfileCreatorWindow> open_window()
    {
        auto window = std::make_unique<files::ProfileCreatorWindow>(options, data_folder_path);
        window->show();
        // The folder list loads in the background; the file list follows it.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Three is the number of system files made by SetUp, so this helper fits that
                // folder only. A timeout is reported with EXPECT because ASSERT cannot be used in
                // a function that returns a value.
                return !window->refresh_timer()->isActive() && window->folder_files().size() == 3;
            },
            test::patience_ms));
        return window;
    }
    template<class T>
    static T *child(const files::ProfileCreatorWindow &window, const char *name)
    {
        // Looks a widget up by its object name and type. With no match the result is null and the
        // callers use it unchecked, so the names here must follow those in the window.
        return window.findChild<T *>(QLatin1String(name));
    }
    static void click(const files::ProfileCreatorWindow &window, const char *button)
    {
        // click() emits its signal before it returns, so the tests can check the result on the
        // next line.
        child<QPushButton>(window, button)->click();
    }
    static void select_files(
        const files::ProfileCreatorWindow &window, std::initializer_list<int> rows)
    {
        auto *view = child<QTreeWidget>(window, "ListView1");
        // Clears the earlier selection first, so exactly the given rows end up selected. Rows
        // count from 0 in the sorted list.
        view->clearSelection();
        for (int row : rows)
            view->topLevelItem(row)->setSelected(true);
    }
    static QString counters(const files::ProfileCreatorWindow &window)
    {
        // Files in the folder, then entries in the profile: "3/5" means three files listed and
        // five entries.
        return child<QLabel>(window, "Label6")->text() + '/'
            + child<QLabel>(window, "Label4")->text();
    }
    QString entry(const char *name) const { return folder + '/' + QLatin1String(name); }
    // Saves through the button into the path.
    void save(files::ProfileCreatorWindow &window, const QString &path)
    {
        // The name has to be waiting before the click, since the save dialog takes it while the
        // click is being handled.
        dialogs.file_names.push_back(path);
        click(window, "Command2");
    }

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    core::ProgramOptions options;
    // Passed to each window and changed when a profile is opened. It lives in the fixture, so it
    // outlasts the window that set it.
    QString data_folder_path;
    QString folder;
};

} // namespace

TEST_F(ProfileCreator, TheFolderListFeedsTheProfileList)
{
    auto w = open_window();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("XT Profile Creator:"));
    EXPECT_EQ(child<QPushButton>(*w, "Command11")->text(), QStringLiteral("Import All (max.500)"));
    auto *view = child<QTreeWidget>(*w, "ListView1");
    ASSERT_EQ(view->topLevelItemCount(), 3);
    QStringList names;
    // Joins each name with the row's user data, which is "a" and the position counted from 1.
    for (int i = 0; i < 3; ++i)
        names << view->topLevelItem(i)->text(0) + '='
                + view->topLevelItem(i)->data(0, Qt::UserRole).toString();
    EXPECT_EQ(names, (QStringList {"a.rsf=a1", "b.rsf=a2", "c.RSF=a3"}));
    EXPECT_EQ(view->headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(view->headerItem()->text(1), QStringLiteral(" "));
    EXPECT_EQ(counters(*w), QStringLiteral("3/0"));

    select_files(*w, {0, 2});
    click(*w, "Command10");
    EXPECT_EQ(w->entries(), (QStringList {entry("a.rsf"), entry("c.RSF")}));
    // Import All appends all three files even though two are already entries. Duplicates are kept,
    // which gives 2 + 3 = 5.
    click(*w, "Command11");
    EXPECT_EQ(w->entries(),
        (QStringList {
            entry("a.rsf"), entry("c.RSF"), entry("a.rsf"), entry("b.rsf"), entry("c.RSF")}));
    EXPECT_EQ(counters(*w), QStringLiteral("3/5"));

    // A click toggles an entry's selection; the selected ones go.
    auto *list = child<QListWidget>(*w, "List1");
    // Both rows count in the list before removal: taking 1 and 3 out of a, c, a, b, c leaves a, a,
    // c. Removing one must not shift the other.
    list->item(1)->setSelected(true);
    list->item(3)->setSelected(true);
    click(*w, "Command6");
    EXPECT_EQ(w->entries(), (QStringList {entry("a.rsf"), entry("a.rsf"), entry("c.RSF")}));
    list->setCurrentRow(0);
    w->remove_current();
    EXPECT_EQ(w->entries(), (QStringList {entry("a.rsf"), entry("c.RSF")}));
    EXPECT_EQ(counters(*w), QStringLiteral("3/2"));

    // Only Yes empties the list; an empty list asks nothing.
    dialogs.answers = {core::Answer::No, core::Answer::Yes};
    click(*w, "Command1");
    EXPECT_EQ(w->entries().size(), 2);
    click(*w, "Command1");
    EXPECT_TRUE(w->entries().isEmpty());
    click(*w, "Command1");
    EXPECT_EQ(dialogs.messages(),
        QStringList(2, QStringLiteral("Remove All mem files from this profile?")));
    EXPECT_EQ(dialogs.calls[0].title, QStringLiteral("Warning"));
    // With no current row there is nothing to remove, and the call has to return without touching
    // an item.
    list->setCurrentRow(-1);
    w->remove_current();

    // A folder change refreshes the list once, 100 ms later.
    const QString other = env.path(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(other));
    // The temporary QFile creates the empty file and closes it at the end of the statement.
    QFile(other + QStringLiteral("/z.rsf")).open(QIODevice::WriteOnly);
    w->set_folder(other);
    EXPECT_TRUE(w->refresh_timer()->isActive());
    // The old folder listed three files, so a count of one can only come from the new folder.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !w->refresh_timer()->isActive() && w->folder_files().size() == 1; },
        test::patience_ms));
    EXPECT_EQ(w->folder_files(), QStringList {"z.rsf"});
    EXPECT_EQ(counters(*w), QStringLiteral("1/0"));
}

TEST_F(ProfileCreator, ImportAllAndDropsKeepToTheLimit)
{
    auto w = open_window();
    auto *list = child<QListWidget>(*w, "List1");
    // Entries are plain text and need no file behind them. With 498 in place, just two of the
    // three folder files fit below 500, so c.RSF is left out.
    for (int i = 0; i < 498; ++i)
        list->addItem(QStringLiteral("x.rsf"));
    click(*w, "Command11");
    EXPECT_EQ(w->entries().mid(498), (QStringList {entry("a.rsf"), entry("b.rsf")}));
    click(*w, "Command11");
    EXPECT_EQ(w->entries().size(), 500);

    // A drop onto 500 entries still adds the selected files; onto 501 it adds nothing.
    select_files(*w, {1});
    w->drop_files();
    EXPECT_EQ(w->entries().size(), 501);
    w->drop_files();
    EXPECT_EQ(w->entries().size(), 501);
}

TEST_F(ProfileCreator, SavedProfilesHoldFiveHundredPathLinesAndTheDataFolder)
{
    auto w = open_window();
    const QString path = env.path(QStringLiteral("new.pfl"));
    save(*w, path);
    // An empty list still writes all 500 path lines, blank, between the heading and the data
    // folder line.
    QStringList expected {QStringLiteral("ZEDOZ PRF V1.00")};
    expected += QStringList(500, QString());
    expected << QStringLiteral("DATADIR#:");
    EXPECT_EQ(file_lines(path), expected);
    EXPECT_TRUE(file_bytes(path).endsWith("\r\n\r\nDATADIR#:\r\n"));

    // An opened profile's data folder goes into every later save, in this window or the next.
    dialogs.file_names.push_back(test::fixture(QStringLiteral("legacy/creator.pfl")));
    click(*w, "Command4");
    // The blank path lines of the file do not become entries.
    EXPECT_EQ(w->entries(),
        (QStringList {"C:\\Data\\fire.rsf", "C:\\Data\\metro.rsf", "D:\\Scan\\county.rsf"}));
    EXPECT_EQ(data_folder_path, QStringLiteral("C:\\Data"));
    // Saved again unchanged, it is written as it was.
    const QString again = env.path(QStringLiteral("again.pfl"));
    save(*w, again);
    EXPECT_EQ(file_bytes(again), file_bytes(test::fixture(QStringLiteral("legacy/creator.pfl"))));
    // The first window is destroyed before the next one opens, so the data folder in the following
    // save can only come from the fixture's string.
    w.reset();
    w = open_window();
    click(*w, "Command11");
    save(*w, path);
    expected = QStringList {
        QStringLiteral("ZEDOZ PRF V1.00"), entry("a.rsf"), entry("b.rsf"), entry("c.RSF")};
    expected += QStringList(497, QString());
    expected << QStringLiteral("DATADIR#:C:\\Data");
    EXPECT_EQ(file_lines(path), expected);

    // A bare extension is a name in the data folder.
    ASSERT_TRUE(QDir().mkpath(core::data_folder()));
    // The name has no base part, so the file becomes 246profile.pfl in the data folder, with the
    // same content as the save before.
    save(*w, QStringLiteral(".pfl"));
    EXPECT_EQ(file_lines(core::data_folder() + QStringLiteral("/246profile.pfl")), expected);

    // Past 500 entries the save first says how many it leaves out.
    auto *list = child<QListWidget>(*w, "List1");
    for (int i = 0; i < 502; ++i)
        list->addItem(QStringLiteral("p%1.rsf").arg(i));
    // Drops the calls recorded so far, so that messages() holds just what the next save says. It
    // must come before save(), which queues a file name.
    dialogs.clear();
    save(*w, path);
    EXPECT_EQ(dialogs.messages(),
        QStringList {"A profile holds 500 system files: the last 5 entries of the list will not "
                     "be written."});
    const QStringList lines = file_lines(path);
    ASSERT_EQ(lines.size(), 502);
    EXPECT_EQ(lines[500], QStringLiteral("p496.rsf"));
    EXPECT_EQ(lines[501], QStringLiteral("DATADIR#:C:\\Data"));

    // The main window's profile: its quick-key line is an entry, and no data folder is named.
    dialogs.file_names.push_back(test::fixture(QStringLiteral("legacy/main_window.pfl")));
    click(*w, "Command4");
    ASSERT_EQ(w->entries().size(), 3);
    EXPECT_TRUE(w->entries()[2].startsWith(QStringLiteral("SYSQKEYS#:111")));
    // A profile without a data folder line clears the value kept from the earlier one.
    EXPECT_EQ(data_folder_path, QString());
    // A cancelled dialog changes nothing.
    click(*w, "Command4");
    EXPECT_EQ(w->entries().size(), 3);
}

TEST_F(ProfileCreator, AFailedSaveKeepsTheOldFile)
{
    auto w = open_window();
    click(*w, "Command11");
    // What stands at the path cannot be replaced by a file: a folder with a file in it.
    const QString path = env.path(QStringLiteral("kept.pfl"));
    ASSERT_TRUE(QDir().mkpath(path));
    {
        // The inner block closes the file, so its bytes are on disk before the save is tried.
        QFile old(path + QStringLiteral("/old.rsf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    save(*w, path);
    EXPECT_EQ(file_bytes(path + QStringLiteral("/old.rsf")), QByteArray("old\r\n"));
    // Nothing was added beside the old file either, such as a half-written profile.
    EXPECT_EQ(
        QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList {"old.rsf"});
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The message is compared at its beginning and end; what stands between is not checked.
    EXPECT_TRUE(dialogs.last_message().startsWith(
        "File error: could not save the profile " + QDir::toNativeSeparators(path) + '\n'));
    EXPECT_TRUE(dialogs.last_message().endsWith("\nThe file on disk was left as it was."));
}

TEST_F(ProfileCreator, CleanUpDropsOnlyFilesMissingFromTheirFolder)
{
    auto w = open_window();
    // gone.rsf and gone2.rsf go because their folder exists and they are not in it. nofolder/x.rsf
    // stays because its whole folder is missing, and the quick-key line stays because it names no
    // file.
    const QStringList entries {entry("a.rsf"), entry("gone.rsf"), env.path("nofolder/x.rsf"),
        entry("b.rsf"), QStringLiteral("SYSQKEYS#:1111"), entry("gone2.rsf")};
    child<QListWidget>(*w, "List1")->addItems(entries);
    click(*w, "Command7");
    EXPECT_EQ(w->entries(),
        (QStringList {entry("a.rsf"), env.path("nofolder/x.rsf"), entry("b.rsf"),
            QStringLiteral("SYSQKEYS#:1111")}));
    EXPECT_EQ(counters(*w), QStringLiteral("3/4"));
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(ProfileCreator, CloseAsksWhetherToSave)
{
    const QString path = env.path(QStringLiteral("closing.pfl"));
    {
        auto w = open_window();
        dialogs.answers = {core::Answer::No};
        click(*w, "Command3");
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(dialogs.messages(), QStringList {"Save New Profile?"});
        // After No the window closes without opening a save dialog.
        EXPECT_EQ(dialogs.count(test::DialogCall::SaveFile), 0);
    }
    {
        // Yes and then a cancelled dialog: closed, nothing saved.
        auto w = open_window();
        dialogs.answers = {core::Answer::Yes};
        click(*w, "Command3");
        EXPECT_FALSE(w->isVisible());
        // The count runs over the whole test: the first window added none, so this one dialog
        // belongs to the second.
        EXPECT_EQ(dialogs.count(test::DialogCall::SaveFile), 1);
    }
    auto w = open_window();
    dialogs.answers = {core::Answer::Yes};
    dialogs.file_names = {path};
    click(*w, "Command3");
    // Yes with a file name writes a complete profile, even from an empty list.
    EXPECT_EQ(file_lines(path).size(), 502);
}
