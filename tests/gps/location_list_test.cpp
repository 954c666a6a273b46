/*
 * Checks how the scrambled county file becomes a sorted list of names, and how a chosen name leads
 * back to its position. Two numberings meet here: an entry's index in the sorted list, and the
 * index of its line in the file, which the entry carries and location_of_line() needs. The tests
 * write editor.dll into a temporary program folder and then read it through read_location_list().
 * The last one instead compares the shipped file with its plain text.
 */
#include "core/scrambler.h"
#include "core/text_files.h"
#include "gps/location_list.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Writes the lines, each scrambled, as the list file beside the program.
void write_list(const test::TempEnvironment &env, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += core::scramble_text(line).value().toLatin1() + "\r\n";
    QFile file(env.program() + QStringLiteral("/editor.dll"));
    // A failed ASSERT leaves this helper but not the calling test, which goes on with whatever
    // file is there.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(LocationList, EntriesAreSortedAndEachGivesItsOwnLine)
{
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    write_list(env,
        {QStringLiteral("County Centre GPS data,ZOR-XT,,"),
            QStringLiteral("TX,Travis,30.2672,-97.7431"), QStringLiteral("A,B,40.1,-75.2"),
            QStringLiteral("NY,Kings,40.6782,-73.9442"), QStringLiteral("OH,Two fields only")});
    const gps::LocationList list = gps::read_location_list();
    // All five lines are kept, title included, so that line numbers match the file; the entries
    // are one fewer.
    ASSERT_EQ(list.lines.size(), 5);
    QStringList shown;
    for (const gps::LocationEntry &entry : list.entries)
        shown << entry.text;
    // The title line is no county: it is not offered.
    EXPECT_EQ(shown, QStringList({"A / B", "NY / Kings", "OH / Two fields only", "TX / Travis"}));
    const struct
    {
        int entry;
        int line;
        const char *latitude;
        const char *longitude;
    } cases[] = {{0, 2, "40.1", "-75.2"}, {1, 3, "40.6782", "-73.9442"},
        {3, 1, "30.2672", "-97.7431"}, {2, 4, "", ""}};
    for (const auto &c : cases) {
        const gps::LocationEntry &entry = list.entries[size_t(c.entry)];
        EXPECT_EQ(entry.line, c.line) << entry.text.toStdString();
        gps::LinePosition position;
        ASSERT_TRUE(gps::location_of_line(list, entry.line, position));
        EXPECT_EQ(position.latitude, QLatin1String(c.latitude));
        EXPECT_EQ(position.longitude, QLatin1String(c.longitude));
    }
    gps::LinePosition title;
    EXPECT_FALSE(gps::location_of_line(list, 0, title)); // the title line is never applied
    // The five lines are numbered 0 to 4, so 5 is the first number past the end.
    EXPECT_FALSE(gps::location_of_line(list, 5, title));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(LocationList, AMissingFileOneFarLargerThanTheListOrNamelessLinesListNothing)
{
    test::TempEnvironment env;
    // The order matters: the first round needs the file to be missing, and the second leaves one
    // behind.
    for (const bool large : {false, true}) {
        if (large) {
            // Two million empty lines: no list of ours, and never two million entries.
            QFile file(env.program() + QStringLiteral("/editor.dll"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Two bytes repeated two million times make a file of 4,000,000 bytes.
            file.write(QByteArray("\r\n").repeated(2000000));
        }
        const gps::LocationList list = gps::read_location_list();
        EXPECT_TRUE(list.entries.empty()) << large;
        // A rejected file reads as a single empty line, not as no lines at all.
        EXPECT_EQ(list.lines, QStringList {QString()}) << large;
    }

    // Replaces the large file. The line ",,1,2" has coordinates but neither name, so it gives no
    // entry.
    write_list(env,
        {QStringLiteral("County Centre GPS data,ZOR-XT,,"), QStringLiteral(",,1,2"),
            QStringLiteral("TX,Travis,30.2672,-97.7431")});
    const gps::LocationList list = gps::read_location_list();
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].text, "TX / Travis");
    EXPECT_EQ(list.entries[0].line, 2);
}

TEST(LocationList, UnreadableLinesReadEmptyWithOneMessage)
{
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    QFile file(env.program() + QStringLiteral("/editor.dll"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Characters that unscramble below code 0.
    file.write("\x01\x01\x01\r\n" + core::scramble_text(QStringLiteral("A,B,1.5,2.5"))->toLatin1()
        + "\r\n\x02\x02\r\n");
    // Closing flushes the buffered bytes; the list is read through another handle and could
    // otherwise miss them.
    file.close();
    const gps::LocationList list = gps::read_location_list();
    // An unreadable line stays in its place as an empty string, so the good line keeps number 1.
    // The final line end adds no fourth line.
    EXPECT_EQ(list.lines, QStringList({QString(), QStringLiteral("A,B,1.5,2.5"), QString()}));
    // Two lines fail but the user gets one message, not one per line.
    EXPECT_EQ(dialogs.messages(), QStringList {QStringLiteral("error=128")});
}

TEST(LocationList, TheShippedListIsItsPlainText)
{
    // Reads from the source tree, not from the temporary program folder. The bytes are taken as
    // Latin-1, which maps each byte to one character and so keeps the scrambled text intact.
    const auto read = [](const char *name) {
        const core::TextFileRead file =
            core::read_text_file(QStringLiteral(ZOR_SOURCE_DIR "/data/") + QLatin1String(name));
        EXPECT_EQ(file.status, core::TextFileRead::Ok) << name;
        return core::split_lines(QString::fromLatin1(file.bytes));
    };
    const QStringList plain = read("county_centres.csv");
    const QStringList scrambled = read("editor.dll");
    // The loop below uses one index for both lists, so their sizes must agree first.
    ASSERT_EQ(plain.size(), scrambled.size());
    // Two empty files would also be equal; this keeps the comparison from passing with nothing to
    // compare.
    ASSERT_GT(plain.size(), 10);
    // A line that cannot be unscrambled becomes "?" and so fails the comparison, where reading a
    // missing value would end the run.
    for (qsizetype i = 0; i < plain.size(); ++i)
        EXPECT_EQ(core::unscramble_text(scrambled[i]).value_or(QStringLiteral("?")), plain[i]);
}
