/*
 * Checks how the presets file is read into a table of start, end and name, numbered from 1. The
 * reader takes fields three by three, brings frequencies into a fixed form and reports faults as
 * problems while it goes on reading. The load result tells the status, the count of complete
 * presets, the problems and whether the file held too many. The table outlives a load, so several
 * tests also check what a later or failed load leaves in it.
 */
#include "core/search_presets.h"

#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using core::SearchPresetsLoad;
using core::SearchPresetTable;

namespace {

// Each test gets a temporary environment and a table of its own; within a test the table carries
// over from one load to the next.
class SearchPresets : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    SearchPresetTable table;

    // Every call writes to the same path and truncates it first, so a file written earlier in the
    // test is gone.
    QString write(const QByteArray &content)
    {
        const QString path = env.path("SRC.TXT");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return path;
    }

    static QStringList row(const SearchPresetTable &table, int n)
    {
        return {table[n].start, table[n].end, table[n].name};
    }
};

TEST_F(SearchPresets, FrequenciesTakeTheFixedForm)
{
    // Four digits, the point and four decimals, nine characters in all: "162.55" becomes
    // "0162.5500". A longer whole part costs decimals, as in "12345.678". The form does not check
    // for digits, so "abc" is padded like a number; finding that fault is left to the reader.
    const struct
    {
        const char *text;
        const char *fixed;
    } cases[] = {
        {"144.000", "0144.0000"},
        {"25", "0025.0000"},
        {"", "0000.0000"},
        {"  007", "0007.0000"},
        {"0.5", "0000.5000"},
        {"1234.5", "1234.5000"},
        {"162.55", "0162.5500"},
        {"abc", "0abc.0000"},
        {"12345.6789", "12345.678"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::preset_frequency_text(c.text), c.fixed) << c.text;
}

TEST_F(SearchPresets, TheFieldRulesOfTheFile)
{
    const struct
    {
        const char *content;
        QStringList row1;
        QStringList row2;
    } cases[] = {
        {"144.000,146.000,first name\n430,440,second name\n",
            {"0144.0000", "0146.0000", "first name"}, {"0430.0000", "0440.0000", "second name"}},
        // The reader counts fields: line ends and commas separate alike.
        {"144.000\n146.000\nfirst name\r\n430,440\nsecond name",
            {"0144.0000", "0146.0000", "first name"}, {"0430.0000", "0440.0000", "second name"}},
        // Quotes keep commas; blanks around fields go; blank lines hold no field.
        {"  \"144\" , 146 ,\"Air, civil\"  \n\n\n 430,440,  a b  \n",
            {"0144.0000", "0146.0000", "Air, civil"}, {"0430.0000", "0440.0000", "a b"}},
        // An empty name between commas is a field.
        {"144,146,,430,440,x", {"0144.0000", "0146.0000", ""}, {"0430.0000", "0440.0000", "x"}},
    };
    for (const auto &c : cases) {
        // The same table serves all the cases, so each load has to overwrite the rows of the one
        // before.
        const SearchPresetsLoad load = core::load_search_presets(write(c.content), table);
        EXPECT_EQ(load.status, SearchPresetsLoad::Loaded);
        EXPECT_EQ(load.presets, 2) << c.content;
        EXPECT_TRUE(load.problems.isEmpty()) << load.problems.join('\n').toStdString();
        EXPECT_EQ(row(table, 1), c.row1) << c.content;
        EXPECT_EQ(row(table, 2), c.row2) << c.content;
        // The row where the file ended.
        EXPECT_EQ(row(table, 3), QStringList({"0000.0000", "0000.0000", ""})) << c.content;
    }
}

TEST_F(SearchPresets, TheProgramsFileFillsTheTable)
{
    // QFile::copy does not replace an existing file, so a failed copy has to stop the test here.
    ASSERT_TRUE(QFile::copy(test::fixture("SRC.TXT"), env.program() + "/SRC.TXT"));
    const SearchPresetsLoad load = core::load_search_presets(core::search_presets_path(), table);
    EXPECT_EQ(load.status, SearchPresetsLoad::Loaded);
    EXPECT_EQ(load.presets, 5);
    EXPECT_TRUE(load.problems.isEmpty());
    const SearchPresetTable &shared = table;
    EXPECT_EQ(row(shared, 1), QStringList({"0144.0000", "0146.0000", "2m Amateur"}));
    EXPECT_EQ(row(shared, 2), QStringList({"0430.0000", "0440.0000", "70cm Amateur"}));
    EXPECT_EQ(row(shared, 3), QStringList({"0118.0000", "0137.0000", "Air, civil"}));
    EXPECT_EQ(row(shared, 4), QStringList({"0162.4000", "0162.5500", "NOAA WX"}));
    EXPECT_EQ(row(shared, 5), QStringList({"0025.0000", "0030.0000", "Low band"}));
    // Row 0 is not used for a preset and stays empty.
    EXPECT_EQ(shared[0].start, QString());
}

TEST_F(SearchPresets, AMalformedFileIsReadWholeAndItsFaultsNamed)
{
    const SearchPresetsLoad load =
        core::load_search_presets(test::fixture("SRC_malformed.TXT"), table);
    EXPECT_EQ(load.status, SearchPresetsLoad::Loaded);
    // Five presets although row 6 is filled below: the file ends before the sixth one's name, so
    // its frequencies are kept but it is not counted.
    EXPECT_EQ(load.presets, 5);
    EXPECT_EQ(row(table, 1), QStringList({"0144.0000", "0146.0000", "Good one"}));
    EXPECT_EQ(row(table, 2), QStringList({"0abc.0000", "0148.0000", "Bad start"}));
    // The broken quote does not swallow the presets after it.
    EXPECT_EQ(row(table, 3), QStringList({"0150.0000", "0151.0000", "Broken quote"}));
    EXPECT_EQ(row(table, 4), QStringList({"0152.0000", "0153.0000", "Still read"}));
    EXPECT_EQ(row(table, 6), QStringList({"0160.0000", "0161.0000", ""}));

    // Problems come in file order and name both the line and the preset. The size is asserted
    // first because the entries are indexed below.
    ASSERT_EQ(load.problems.size(), 5) << load.problems.join('\n').toStdString();
    EXPECT_TRUE(load.problems[0].startsWith("Line 2, preset 2:"));
    EXPECT_TRUE(load.problems[0].contains("\"abc\""));
    EXPECT_TRUE(load.problems[1].startsWith("Line 3, preset 3:"));
    EXPECT_TRUE(load.problems[1].contains("quote"));
    EXPECT_TRUE(load.problems[2].contains("\"12345.0\""));
    EXPECT_TRUE(load.problems[3].contains("\"12346.0\""));
    EXPECT_TRUE(load.problems[4].startsWith("Line 6, preset 6:"));
}

// At most four digits may stand before the point, leading zeros not counted: "00001234.5" is good
// and "0012345.5" is not. One side of the point may be missing, but not both. A faulty field adds
// a problem and still counts as part of a preset.
TEST_F(SearchPresets, OnlyAFrequencyTheFixedFormHoldsIsTakenAsOne)
{
    // start field -> whether it is read without a problem
    const std::pair<const char *, bool> cases[] = {{"0", true}, {"1234", true},
        {"00001234.5", true}, {"1234.", true}, {".5", true}, {"0.", true}, {"12345", false},
        {"0012345.5", false}, {".", false}, {"1.2.3", false}, {"12a", false}, {"-5", false},
        {"1 2", false}, {"\"\"", false}};
    for (const auto &[start, good] : cases) {
        const QByteArray content = QByteArray(start) + ",150,Name\r\n";
        const SearchPresetsLoad load = core::read_search_presets(content, table);
        EXPECT_EQ(load.presets, 1) << start;
        EXPECT_EQ(load.problems.isEmpty(), good) << start;
    }
}

TEST_F(SearchPresets, AtMostTwoHundredPresets)
{
    QByteArray content;
    // Preset i starts at 100 + i and a half and ends at 101 + i, so the last one taken, number
    // 200, runs from 300.5 to 301.
    for (int i = 1; i <= 250; ++i)
        content += QByteArray::number(100 + i) + ".5," + QByteArray::number(101 + i) + ",P"
            + QByteArray::number(i) + "\r\n";
    const SearchPresetsLoad load = core::load_search_presets(write(content), table);
    EXPECT_EQ(load.presets, 200);
    EXPECT_TRUE(load.truncated);
    EXPECT_EQ(row(table, 200), QStringList({"0300.5000", "0301.0000", "P200"}));
}

TEST_F(SearchPresets, MissingUnreadableAndShorterFiles)
{
    // A row set by hand shows whether a failed load touches the table.
    table[1] = {"0144.0000", "0146.0000", "kept"};
    const QStringList kept = row(table, 1);

    EXPECT_EQ(
        core::load_search_presets(env.path("none.txt"), table).status, SearchPresetsLoad::Missing);
    EXPECT_EQ(row(table, 1), kept);

    // A folder in the file's place exists but cannot be opened for reading as a file, which sets
    // Unreadable apart from Missing.
    QDir().mkpath(env.path("folder.txt"));
    const SearchPresetsLoad unreadable = core::load_search_presets(env.path("folder.txt"), table);
    EXPECT_EQ(unreadable.status, SearchPresetsLoad::Unreadable);
    EXPECT_EQ(unreadable.problems.size(), 1);
    EXPECT_EQ(row(table, 1), kept);

    // A shorter file leaves none of the longer one's presets behind.
    core::load_search_presets(test::fixture("SRC.TXT"), table);
    const SearchPresetsLoad shorter = core::load_search_presets(write("430,440,only\n"), table);
    EXPECT_EQ(shorter.presets, 1);
    EXPECT_EQ(row(table, 1), QStringList({"0430.0000", "0440.0000", "only"}));
    // Starts at 3 because row 2 is where the shorter file ended, and that row gets zero
    // frequencies instead of empty texts.
    for (int n = 3; n <= 5; ++n)
        EXPECT_EQ(row(table, n), QStringList({"", "", ""})) << n;

    const SearchPresetsLoad empty = core::load_search_presets(write(""), table);
    EXPECT_EQ(empty.presets, 0);
    EXPECT_TRUE(empty.problems.isEmpty());
    // In an empty file the end is met at row 1, so the preset there is overwritten too.
    EXPECT_EQ(row(table, 1), QStringList({"0000.0000", "0000.0000", ""}));
}

} // namespace
