/*
 * Exports grids to CSV files and compares the bytes written, both with fixture files and with
 * short texts given here. The tests pass a grid, a path, an end offset that can leave out columns
 * on the right, a mode, and the number for the Bank field. They also cover targets that cannot be
 * written, where the export returns false and shows one message. The files go under the paths of a
 * TempEnvironment.
 */
#include "grid/grid_csv_export.h"

#include "grid_ops_support.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace gridtest;

namespace {

QByteArray file_bytes(const QString &path)
{
    // A file that cannot be opened gives the same empty result as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CsvExport : public GridOps
{
protected:
    // Cells holding a quote, a comma, minus signs and a Latin-1 letter; an empty and a hidden
    // row are exported as well.
    static TextGrid first_grid()
    {
        // The second row has no cells filled in.
        TextGrid g = make_grid({"Frequency", "Alpha Tag", "Volume Offset", "Object-ID"},
            {{"154.4300", "FIRE-DISP \"A\", B", "-3", "15-157"}, {},
                {"155.0000", QString::fromUtf8("Caf\u00e9"), "0", ""}});
        // Height 0 hides the row.
        g.set_row_height(3, 0);
        return g;
    }
    static TextGrid second_grid()
    {
        return make_grid({"Frequency", "Alpha Tag", "Volume Offset", "Object-ID"},
            {{"851.0125", "PD", "2", "x"}});
    }

    test::TempEnvironment env;
};

} // namespace

TEST_F(CsvExport, NewFileAndAppendedGrid)
{
    const QString path = env.path(QStringLiteral("group.csv"));
    const TextGrid first = first_grid();
    const TextGrid second = second_grid();
    EXPECT_TRUE(grid::export_grid_csv(&first, path, 1, 0, 2));
    EXPECT_EQ(file_bytes(path), file_bytes(test::fixture(QStringLiteral("grid_export_new.csv"))));
    // The first grid is written as bank 2 and this one as bank 3, so the fixture shows which lines
    // came from which call.
    EXPECT_TRUE(grid::export_grid_csv(&second, path, 1, 1, 3));
    EXPECT_EQ(
        file_bytes(path), file_bytes(test::fixture(QStringLiteral("grid_export_append.csv"))));
    // A new export empties the file again.
    EXPECT_TRUE(grid::export_grid_csv(&first, path, 1, 0, 2));
    EXPECT_EQ(file_bytes(path), file_bytes(test::fixture(QStringLiteral("grid_export_new.csv"))));
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(CsvExport, ColumnsTitleLineAndModes)
{
    struct Case
    {
        const char *name;
        QList<QStringList> rows;
        // An end offset of 1 writes up to the last column, 2 stops one column earlier. Mode 0
        // starts with the title line; 1 and 2 write data rows only.
        int end_offset, append;
        QByteArray expected;
    };
    // Bank and Channel stand without quotes, the grid's cells always in them, even when blank. The
    // channel counts from 0, so the first row of bank 5 starts with 5,0. A grid without rows still
    // gets its title line, and lines end in CR LF.
    const Case cases[] = {
        {"titles only", {}, 1, 0, "Bank,Channel,\"Frequency\",\"Alpha Tag\"\r\n"},
        {"last column left out", {{"1", "A"}}, 2, 0, "Bank,Channel,\"Frequency\"\r\n5,0,\"1\"\r\n"},
        {"no title line", {{"1", "A"}, {"2", "B"}}, 1, 2, "5,0,\"1\",\"A\"\r\n5,1,\"2\",\"B\"\r\n"},
        {"append to a missing file", {{"1", ""}}, 1, 1, "5,0,\"1\",\"\"\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own file name, so none finds a file left by the one before.
        const QString path = env.path(QString::fromUtf8(c.name) + ".csv");
        const TextGrid g = make_grid({"Frequency", "Alpha Tag"}, c.rows);
        EXPECT_TRUE(grid::export_grid_csv(&g, path, c.end_offset, c.append, 5));
        EXPECT_EQ(file_bytes(path), c.expected);
    }
}

TEST_F(CsvExport, TheDialogsEmptyPatternWritesNothing)
{
    const TextGrid g = second_grid();
    const QString before = QDir::currentPath();
    // The pattern is a relative path, so a file written by mistake would land in the current
    // folder. Moving that to the test's own folder lets the check below find it.
    ASSERT_TRUE(QDir::setCurrent(env.root()));
    EXPECT_FALSE(grid::export_grid_csv(&g, QStringLiteral("*.csv"), 1, 0, 0));
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("*.csv"))));
    // Only that exact text: in capitals it is a file name.
    EXPECT_TRUE(grid::export_grid_csv(&g, QStringLiteral("*.CSV"), 1, 0, 0));
    EXPECT_TRUE(QFileInfo::exists(env.path(QStringLiteral("*.CSV"))));
    // The current folder belongs to the process, so it has to be put back for the other tests.
    QDir::setCurrent(before);
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(CsvExport, AFolderIsNoFileToWrite)
{
    const TextGrid g = second_grid();
    const QString folder = env.path(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(grid::export_grid_csv(&g, folder, 1, 0, 0));
    EXPECT_EQ(
        dialogs.messages(), QStringList({"No access to file or file open by other software."}));
    // The failed export must not have replaced the folder with a file.
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(CsvExport, ReadOnlyFilesStayUntouched)
{
    const TextGrid g = second_grid();
    const QString locked = env.path(QStringLiteral("locked.csv"));
    {
        QFile file(locked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old\r\n");
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    // A privileged user such as root can write the file in spite of its permissions, and the
    // export would then rightly succeed.
    if (QFileInfo(locked).isWritable())
        GTEST_SKIP() << "the tests run with rights that write a read-only file";
    for (int append : {0, 1}) {
        EXPECT_FALSE(grid::export_grid_csv(&g, locked, 1, append, 0));
        EXPECT_EQ(file_bytes(locked), QByteArray("old\r\n"));
    }
    // One message for each of the two modes tried.
    EXPECT_EQ(dialogs.messages(),
        QStringList(2, QStringLiteral("No access to file or file open by other software.")));
}

TEST_F(CsvExport, OtherFailuresNameTheRow)
{
    const TextGrid g = second_grid();
    // The folder "missing" does not exist, and the export does not create it.
    EXPECT_FALSE(grid::export_grid_csv(&g, env.path(QStringLiteral("missing/group.csv")), 1, 0, 0));
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Only the fixed start is compared, because the reason after it depends on the failure.
    EXPECT_TRUE(dialogs.last_message().startsWith(
        QStringLiteral("Problem in export csv sub:  \r\n Err = 5\r\n Error: ")))
        << dialogs.last_message().toStdString();

    // A device is no CSV file: whether writing or appending, nothing goes to it and the message
    // says why.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no full device";
    // Writes to /dev/full fail with a full disk error. The words "not a regular file" therefore
    // show that the target was turned down for what it is, and not after a failed write.
    for (const int append : {0, 2}) {
        dialogs.clear();
        EXPECT_FALSE(grid::export_grid_csv(&g, QStringLiteral("/dev/full"), 1, append, 0));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.last_message().startsWith(
            QStringLiteral("Problem in export csv sub:  \r\n Err = 5\r\n Error: ")))
            << dialogs.last_message().toStdString();
        EXPECT_TRUE(dialogs.last_message().contains(QStringLiteral("not a regular file")))
            << dialogs.last_message().toStdString();
    }
}
