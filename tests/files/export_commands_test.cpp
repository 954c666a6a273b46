/*
 * Runs the web page and CSV export commands against scripted dialogs and compares what they write,
 * byte for byte, with stored pages. A test first shows a system, which fills the fake group pages
 * from the records, then takes a context and queues the file name the save dialog is to answer,
 * and then runs the command. The context refers to the fixture's editing state, so a change made
 * to it afterwards still reaches the command. Refusals and failed writes are read back from the
 * recorded dialog calls.
 */
#include "files_fixture.h"

#include "files/html_export.h"
#include "files/print_commands.h"
#include "support/non_regular_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class ExportCommands : public test::FilesTest
{
protected:
    // A fixture that cannot be opened fails the test here but does not stop it: the function
    // returns a value, so it cannot use ASSERT, and the caller goes on with empty bytes.
    QByteArray fixture_bytes(const QString &name)
    {
        QFile file(test::fixture(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }
    // The marker for a file that cannot be opened keeps a missing file apart from an empty one in
    // a comparison.
    QByteArray bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void write(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        // ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

TEST_F(ExportCommands, WebPagesOfAChannelAndATalkgroupPageEqualTheFixtures)
{
    show_system(metro);
    // Row 0 is the title row, so five rows reach record row 4, the last channel of Dispatch; the
    // talkgroup grid below gets four for its last record in row 3.
    pages.channel_grid(0)->set_rows(5);
    const QString channels = env.path(QStringLiteral("out & co.html"));
    auto ctx = context();
    ctx.group_selected = true;
    ctx.selected_group = 0;
    dialogs.file_names.push_back(channels);
    files::create_html_of_group(ctx);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].title, QStringLiteral("Export Current Grid to Web Page:"));
    EXPECT_EQ(dialogs.calls[0].proposed, QStringLiteral("Dispatch_frequencies.html"));
    // The fixture names the path as the page was written.
    QByteArray expected = fixture_bytes(QStringLiteral("html/metro_dispatch_frequencies.html"));
    // The page shows its own path escaped, so the temporary path has to be escaped in the same way
    // before it takes the place of the stored one.
    expected.replace("/data/out &amp; co.html", files::html_escape(channels).toLatin1());
    EXPECT_EQ(bytes(channels), expected);

    show_system(county);
    pages.talkgroup_grid(0)->set_rows(4);
    // A channel page still on record loses to the talkgroup page.
    editing.freq_grid_index = 0;
    auto talkgroup_context = context();
    // This first write must fail and the one after it succeed. The single message asserted at the
    // end shows that the second added none.
    files::export_grid_html(
        talkgroup_context, env.path(QStringLiteral("missing/police.html")), county);
    const QString police = env.path(QStringLiteral("police.html"));
    files::export_grid_html(talkgroup_context, police, county);
    expected = fixture_bytes(QStringLiteral("html/county_police_talkgroups.html"));
    expected.replace("/data/police.html", police.toLatin1());
    EXPECT_EQ(bytes(police), expected);
    // The path in a folder that does not exist gives its message.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(
        dialogs.messages()[0].startsWith(QStringLiteral("The web page could not be written to ")
            + env.path(QStringLiteral("missing/police.html"))))
        << dialogs.messages()[0].toStdString();
}

TEST_F(ExportCommands, WebPageRefusals)
{
    const QString path = env.path(QStringLiteral("page.html"));
    struct Case
    {
        bool group_selected;
        int system;
        const char *message;
    };
    // The first case keeps a valid system, so the missing group selection alone can refuse it; the
    // second has a group selected and system 0, which stands for none.
    for (const Case c : {Case {false, metro, "Please click on a group first."},
             Case {true, 0, "Please click on a group to select a system."}}) {
        dialogs.clear();
        auto ctx = context();
        ctx.group_selected = c.group_selected;
        editing.current_system_index = c.system;
        files::create_html_of_group(ctx);
        EXPECT_EQ(dialogs.messages(), QStringList {QString::fromLatin1(c.message)});
        EXPECT_EQ(dialogs.count(test::DialogCall::SaveFile), 0);
    }

    // No grid page on show; a path without "."; a cancelled dialog.
    dialogs.clear();
    show_system(metro);
    auto ctx = context();
    editing.freq_grid_index = editing.tg_grid_index = -1;
    files::export_grid_html(ctx, path, metro);
    EXPECT_EQ(dialogs.messages(),
        QStringList {QStringLiteral("html export error, please select a grid first.")});
    // With a channel page on show again, the path is the one thing left to refuse.
    editing.freq_grid_index = 0;
    const QString no_dot = env.root() + QStringLiteral("/page");
    // The temporary folder may itself have a dot in its path, and then this path would not be one
    // without a dot.
    if (!no_dot.contains(QLatin1Char('.'))) {
        files::export_grid_html(ctx, no_dot, metro);
        EXPECT_FALSE(QFile::exists(no_dot));
    }
    ctx.group_selected = true;
    dialogs.clear();
    files::create_html_of_group(ctx);
    EXPECT_EQ(dialogs.count(test::DialogCall::SaveFile), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ExportCommands, CsvOfTheCurrentGroupAndAppendedSystem)
{
    show_system(metro, 0);
    const QString path = env.path(QStringLiteral("groups.csv"));
    // The old line must be gone after the group export, which replaces the file; the system export
    // further down adds to the same file.
    write(path, "old line\r\n");
    auto ctx = context();
    dialogs.file_names.push_back(path);
    files::export_csv_current_group(ctx);
    EXPECT_EQ(bytes(path), fixture_bytes(QStringLiteral("csv/metro_dispatch.csv")));

    // Current System appends the rows of every shown group, without a title line.
    show_system(county);
    dialogs.file_names.push_back(path);
    files::export_csv_current_system(ctx);
    EXPECT_EQ(bytes(path),
        fixture_bytes(QStringLiteral("csv/metro_dispatch.csv"))
            + fixture_bytes(QStringLiteral("csv/county_system.csv")));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Cancelled, and "*.csv" as the dialog leaves an empty name: nothing written.
    for (const QString &answer : {QString(), QStringLiteral("*.csv")}) {
        dialogs.file_names.push_back(answer);
        files::export_csv_current_system(ctx);
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ExportCommands, FailedCsvWriteNamesTheFileAndChangesNothing)
{
    show_system(metro);
    // A folder standing where the file should be cannot be replaced or read as a file.
    const QString path = env.path(QStringLiteral("taken.csv"));
    // The inner folder keeps the outer one from being empty, and finding it afterwards shows that
    // the failed write did not clear the place for its file.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    auto ctx = context();
    // Both commands are tried because one replaces the file and the other appends to it, and each
    // has to report the failure once.
    for (int command = 0; command < 2; ++command) {
        dialogs.clear();
        dialogs.file_names.push_back(path);
        if (command == 0)
            files::export_csv_current_group(ctx);
        else
            files::export_csv_current_system(ctx);
        ASSERT_EQ(dialogs.messages().size(), 1) << command;
        EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("The CSV file ") + path))
            << dialogs.messages()[0].toStdString();
        EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
    }

    // A device or a pipe of that name is refused too, and stays what it is.
    for (const test::NonRegularFile &special :
        test::make_non_regular_files(env.root(), QStringLiteral("export"), QStringLiteral(".csv"))) {
        dialogs.clear();
        dialogs.file_names.push_back(special.path);
        files::export_csv_current_group(ctx);
        ASSERT_EQ(dialogs.messages().size(), 1) << special.kind.toStdString();
        EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("could not be written")))
            << dialogs.messages()[0].toStdString();
        // A message alone would not show that the write left the pipe or device in place, so its
        // kind is looked at again.
        EXPECT_TRUE(test::still_not_regular(special)) << special.kind.toStdString();
    }
}

} // namespace
