/*
 * Checks how the lines of an old memory file are turned into records, from the format line through
 * the system, site, group and band plan lines to the channel blocks. The tests build the line list
 * with the fixture's memory_file, then read it with read_legacy_memory_file. Some look at that
 * result directly, at its compatible flag, problems and channels; others pass it on to
 * legacy_nodes and compare the keyed record texts. Most expectations sit in tables, where an empty
 * string stands for "nothing made" or "no problem". Problems carry line numbers counted from 1.
 */
#include "legacy_fixture.h"

#include "core/fields.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

using files::LegacyProblem;

// Reads the lines and indexes the resulting nodes by key, so a test can look up one record without
// knowing its place. A key that came twice would keep just its last text, and the hash has no
// order; a test that cares about order has to walk the nodes itself. Problems and the compatible
// flag are dropped here.
QHash<QString, QString> records_of(const QStringList &lines)
{
    QHash<QString, QString> records;
    for (const files::LegacyNode &node :
        files::legacy_nodes(files::read_legacy_memory_file(lines), 1))
        records.insert(node.key, node.text);
    return records;
}

// The text passed in begins at field 1, right behind the tag and its comma. Nine commas before a
// value therefore put it in field 10, which is where the type code is read: ",,,,,,,,,0" is an
// unnamed conventional system.
QString system_line(const char *fields)
{
    return QStringLiteral("SYSDATA#,") + QLatin1String(fields);
}

// Field n of a record line.
QString field(const QString &line, int n)
{
    return core::field_of(line, n);
}

} // namespace

// The model and version have to match as a pair: V1.02 is accepted with ZOR230 but refused with
// ZOR246. A matching text may stand inside a longer line, as "V1.00B" and the "Saved as" case
// show, but a change of case refuses the file.
TEST(LegacyMemoryFile, FormatLineMustCarryAFormatTextInItsCase)
{
    const struct
    {
        const char *first_line;
        bool compatible;
    } cases[] = {
        {"ZOR246 MEM V1.00", true},
        {"ZOR246 MEM V1.03", true},
        {"ZOR230 MEM V1.02", true},
        {"ZOR330R MEM V1.00", true},
        {"ZOR996 MEM V1.00B", true},
        {"Saved as county.m96 today", true},
        {"zor246 mem v1.00", false},
        {"ZOR246 MEM V1.02", false},
        {"COUNTY.M96", false},
        {"", false},
    };
    for (const auto &c : cases) {
        // The system line is a good one, so an empty record list can come only from the format
        // line being refused.
        const files::LegacyMemoryFile file = files::read_legacy_memory_file(
            test::memory_file({system_line(",,,,,,,,,0")}, {}, {}, QLatin1String(c.first_line)));
        EXPECT_EQ(file.compatible, c.compatible) << c.first_line;
        // A refused file is read no further.
        EXPECT_EQ(file.records.empty(), !c.compatible) << c.first_line;
    }
}

// Tags differ in how much of them is compared. GROUPDATA# needs the comma behind it, while
// SITESET# and SBP# are recognised without one. A line whose tag fails is passed over.
TEST(LegacyMemoryFile, TagsAreComparedWithTheirCaseAndLength)
{
    const struct
    {
        const char *line;
        const char *key; // the node the line makes beside a conventional system, "" for none
    } cases[] = {
        {"GROUPDATA#,G,,,,1", "GRP-001-00"},
        {"groupdata#,G,,,,1", ""},
        {"GROUPDATA#G,,,,1", ""},
        {"SITESET#,S", "SIT-001-001"},
        {"SITESETX", ""},
        {"SITESET#S", "SIT-001-001"}, // eight characters compared, no comma
        {"Siteset#,S", ""},
        {"SBP#x,y,851.0000,012.5,0", "MCP-001-000"}, // a band plan before any site
        {"sbp#,y,851.0000,012.5,0", ""},
    };
    for (const auto &c : cases) {
        const QHash<QString, QString> records =
            records_of(test::memory_file({system_line(",,,,,,,,,0"), QLatin1String(c.line)}));
        // The system line's own nodes.
        EXPECT_EQ(records.size(), 5 + (*c.key ? 1 : 0)) << c.line;
        if (*c.key) {
            EXPECT_TRUE(records.contains(QLatin1String(c.key))) << c.line;
        }
    }

    for (const char *line :
        {"sysdata#,X,,,,,,,,,0", "SYSDATA#;X,,,,,,,,,0", "SYSDATA#X,,,,,,,,,0"}) {
        const files::LegacyMemoryFile file =
            files::read_legacy_memory_file(test::memory_file({QLatin1String(line)}));
        // This has to be an assertion that ends the test, because the next line indexes the first
        // problem.
        ASSERT_EQ(file.problems.size(), 1u) << line;
        EXPECT_EQ(file.problems[0].line, 0) << line;
    }
}

// Quick keys count from 1 in the file and from 0 in the record: 5 becomes 4, and 2.5 becomes 1.5.
// Reading stops at the first character that is no part of the number, so " 5x" is 5 as well. Text
// without a number, an empty field and a negative value give ".". Of the quotes around a name just
// the outer pair goes.
TEST(LegacyMemoryFile, SystemLineReadsNamesQuickKeysAndPositionsLeniently)
{
    const struct
    {
        const char *line;
        const char *name_and_key; // fields 2 and 3 of the system record
        // Degrees become degrees, minutes, seconds and hundredths run together. For 40.2096,
        // 0.2096 of a degree is 12.576 minutes, and 0.576 of a minute is 34.56 seconds, giving
        // 40123456N. The third value is the range looked up from the digit after ZLV, such as 3 to
        // 5 and 4 to 10; a missing or unreadable digit gives 1. The last is 1 only when its field
        // equals 1 as a number, so "1.0" counts and "2" does not.
        const char *location; // the group's location fields 5 to 8
    } cases[] = {
        {"\"Fire\",5,,,,,,,,0", "Fire,4", "00000000N,000000000W,1,0"},
        {"\"Fi\"re\",5,,,,,,,,0", "Fi\"re,4", "00000000N,000000000W,1,0"},
        {"\"\",5,,,,,,,,0", ",4", "00000000N,000000000W,1,0"},
        {"A, 5x,,,,,,,,0", "A,4", "00000000N,000000000W,1,0"},
        {"A,2.5,,,,,,,,0", "A,1.5", "00000000N,000000000W,1,0"},
        {"A,abc,,,,,,,,0", "A,.", "00000000N,000000000W,1,0"},
        {"A,-3,,,,,,,,0", "A,.", "00000000N,000000000W,1,0"},
        {"A,1,,,,,,,,0,,,,,,,,LAT40.2096LON-74.2096ZLV7,,1", "A,0", "40123456N,074123456W,50,1"},
        {"A,,,,,,,,,0,,,,,,,,LAT40.2096LON-74.2096ZLV9,,1.0", "A,.", "40123456N,074123456W,50,1"},
        {"A,,,,,,,,,0,,,,,,,,LAT40.2096LON-74.2096ZLV3,,2", "A,.", "40123456N,074123456W,5,0"},
        {"A,,,,,,,,,0,,,,,,,,LAT40.2096LON-74.2096ZLV0", "A,.", "40123456N,074123456W,1,0"},
        {"A,,,,,,,,,0,,,,,,,,LAT40.2096LON-74.2096ZLV", "A,.", "40123456N,074123456W,1,0"},
        {"A,,,,,,,,,0,,,,,,,,LAT40.2096LON-74.2096ZLVx", "A,.", "40123456N,074123456W,1,0"},
        {"A,,,,,,,,,0,,,,,,,,LATLONZLV4", "A,.", "00000000N,000000000W,10,0"},
        // Markers missing or out of order: the default position, the range code not read.
        {"A,,,,,,,,,0,,,,,,,,LON-74.2096LAT40.2096ZLV4", "A,.", "00000000N,000000000W,1,0"},
        {"A,,,,,,,,,0,,,,,,,,40.2096LON-74.2096ZLV4", "A,.", "00000000N,000000000W,1,0"},
        {"A,,,,,,,,,0,,,,,,,,lat40.2096LON-74.2096ZLV4", "A,.", "00000000N,000000000W,1,0"},
    };
    for (const auto &c : cases) {
        // The group line follows the system line with no site between them, so the group record
        // shows the system's position.
        const QHash<QString, QString> records = records_of(
            test::memory_file({system_line(c.line), QStringLiteral("GROUPDATA#,G,,,,1")}));
        const QString system = records.value(QStringLiteral("SYS-001"));
        EXPECT_EQ(field(system, 2) + ',' + field(system, 3), QLatin1String(c.name_and_key))
            << c.line;
        // The section runs from field 5 to the end of the record, so an extra field behind the
        // location would fail the comparison too.
        EXPECT_EQ(
            records.value(QStringLiteral("GRP-001-00")).section(',', 5), QLatin1String(c.location))
            << c.line;
    }
}

// Codes are compared as text once surrounding blanks are gone: " 5" is known, but "01" and "11.0"
// are not, although they are numbers equal to known codes. Codes 0 and 12 make a system without a
// site; the other known codes make a site along with the system, even when the file has no site
// line.
TEST(LegacyMemoryFile, TypeCodesChooseTheSystemAndItsSite)
{
    const struct
    {
        const char *code;
        const char *type; // field 1 of the system record, "" when nothing is made
        const char *site_tail; // fields 17 and 18 of the site made with it, "" for no site
    } cases[] = {
        {"0", "Conventional", ""},
        {"12", "Conventional", ""},
        {"1", "Motorola", "Custom,Wide(standard)"},
        {"2", "Motorola", "Custom,Wide(standard)"},
        {"3", "Motorola", "800/900 Standard,Wide(standard)"},
        {"7", "Motorola", "800/900 Standard,Wide(standard)"},
        {" 5", "Motorola", "800/900 Standard,Wide(standard)"},
        {"8", "Edacs Narrow/Wide", "800/900 Standard,Narrow"},
        {"9", "Edacs Narrow/Wide", "800/900 Standard,Wide(standard)"},
        {"10", "Edacs Scat", "800/900 Standard,Wide(standard)"},
        {"11", "LTR", "800/900 Standard,Wide(standard)"},
        {"13", "P25 Standard", "800/900 Standard,Wide(standard)"},
        {"01", "", ""},
        {"14", "", ""},
        {"", "", ""},
        {"11.0", "", ""},
    };
    for (const auto &c : cases) {
        // The same channel line is used for each code, because the system type decides what it
        // becomes: a FRQ record with all its fields in a conventional system, or a TID record that
        // stops after the fourth field in a trunked one.
        const QStringList lines =
            test::memory_file({system_line("Fire,5,,,,,,,,") + QLatin1String(c.code),
                                  QStringLiteral("GROUPDATA#,G,,,,1")},
                {1}, {QStringLiteral("CHN,100,Tag,0,67.0,1")});
        const files::LegacyMemoryFile file = files::read_legacy_memory_file(lines);
        if (!*c.type) {
            ASSERT_EQ(file.problems.size(), 1u) << c.code;
            EXPECT_EQ(file.problems[0].line, 2) << c.code;
            EXPECT_EQ(file.problems[0].reason,
                QStringLiteral("the system type code \"%1\" is unknown")
                    .arg(QLatin1String(c.code)));
            continue;
        }
        EXPECT_TRUE(file.problems.empty()) << c.code;
        const QHash<QString, QString> records = records_of(lines);
        const QString system = records.value(QStringLiteral("SYS-001"));
        EXPECT_EQ(field(system, 1), QLatin1String(c.type)) << c.code;
        // Every system has the default trunk settings.
        EXPECT_TRUE(records.value(QStringLiteral("TRN-001")).startsWith("TRN,type,False,0,Ignore"));
        const QString site = records.value(QStringLiteral("SIT-001-001"));
        if (*c.site_tail) {
            // The quick key goes to the site.
            EXPECT_EQ(field(system, 3), QString()) << c.code;
            EXPECT_EQ(field(site, 3), QStringLiteral("4")) << c.code;
            EXPECT_EQ(site.section(',', 17, 18), QLatin1String(c.site_tail)) << c.code;
            EXPECT_EQ(records.value(QStringLiteral("TID-001-00-0001")), "TID,100,Tag,0");
        } else {
            EXPECT_EQ(field(system, 3), QStringLiteral("4")) << c.code;
            EXPECT_TRUE(site.isEmpty()) << c.code;
            EXPECT_EQ(records.value(QStringLiteral("FRQ-001-00-0001")), "FRQ,100,Tag,0,67.0,1");
        }
    }
}

// Site lines hold plain signed degrees without the LAT, LON and ZLV markers. The sign picks the
// letter, so -73.25 becomes 073150000W and 130.75 becomes 130450000E, while zero or unreadable
// values give N and W. Range code 2 gives 3 and 8 gives 50, a negative code gives 1, and 2.5 comes
// out unchanged.
TEST(LegacyMemoryFile, SiteLinesTakeTheirPositionRangeAndQuickKey)
{
    const struct
    {
        const char *fields; // fields 1 to 15 of the site line
        const char *record; // fields 2 to 3 and 12 to 15 of the site record
    } cases[] = {
        {"N,3,,,,,,,,,,40.5,-73.25,2,1", "N,2|40300000N,073150000W,3,1"},
        {"N,0,,,,,,,,,,0,,-2,0", "N,.|00000000N,000000000W,1,0"},
        {"N,,,,,,,,,,,x,y,2.5,1.5", "N,.|00000000N,000000000W,2.5,0"},
        {"N,1,,,,,,,,,,-12.5,130.75,8,1", "N,0|12300000S,130450000E,50,1"},
    };
    for (const auto &c : cases) {
        const QHash<QString, QString> records = records_of(test::memory_file(
            {system_line("S,,,,,,,,,3"), QStringLiteral("SITESET#,") + QLatin1String(c.fields),
                QStringLiteral("GROUPDATA#,G,,,,1")}));
        const QString site = records.value(QStringLiteral("SIT-001-001"));
        EXPECT_EQ(
            site.section(',', 2, 3) + '|' + site.section(',', 12, 15), QLatin1String(c.record))
            << c.fields;
        // A group line after a site line takes the site's position.
        EXPECT_EQ(
            records.value(QStringLiteral("GRP-001-00")).section(',', 5), site.section(',', 12, 15))
            << c.fields;
    }
}

// A channel key holds the system, the group counted from 0 and the row within the group counted
// from 1. With counts 0 and 2, the first two lines go to group 1 as rows 1 and 2, and the third
// lies beyond the counts and is ignored.
TEST(LegacyMemoryFile, ChannelBlocksFollowTheirCounts)
{
    const struct
    {
        QList<int> counts;
        QStringList rest;
        QStringList keys; // the channels made, in order
    } cases[] = {
        // A count of 0: the next group's block starts at once.
        {{0, 2}, {"CHN,1", "CHN,2", "CHN,3"}, {"FRQ-001-01-0001", "FRQ-001-01-0002"}},
        // An untagged line uses up its row.
        {{3}, {"CHN,1", "-", "CHN,3", "CHN,4"}, {"FRQ-001-00-0001", "FRQ-001-00-0003"}},
        // The file ends before its counts do.
        {{1, 5, 2}, {"CHN,1", "CHN,2"}, {"FRQ-001-00-0001", "FRQ-001-01-0001"}},
    };
    for (const auto &c : cases) {
        QStringList head {system_line("S,,,,,,,,,0")};
        for (int g = 0; g < 3; ++g)
            head << QStringLiteral("GROUPDATA#,G,,,,1");
        QStringList keys;
        // The nodes are walked directly because the order of the channels is part of what is
        // checked, and records_of would lose it.
        for (const files::LegacyNode &node : files::legacy_nodes(
                 files::read_legacy_memory_file(test::memory_file(head, c.counts, c.rest)), 1)) {
            if (node.key.startsWith("FRQ"))
                keys << node.key;
        }
        EXPECT_EQ(keys, c.keys) << c.rest.join(' ').toStdString();
    }

    // A file that ends within its head has no channels.
    const files::LegacyMemoryFile short_file = files::read_legacy_memory_file(
        {QStringLiteral("ZOR246 MEM V1.00"), system_line("S,,,,,,,,,0")});
    EXPECT_TRUE(short_file.problems.empty());
    EXPECT_TRUE(short_file.channels[0].empty());
}

// A count says where the next group's block begins: one that is no whole number of lines in
// digits would move every channel after it, so the file is damaged at its count line.
TEST(LegacyMemoryFile, AChannelCountThatIsNoWholeNumberIsAProblem)
{
    const struct
    {
        const char *count; // of group 1, between the counts 1 and 2 of groups 0 and 2
        const char *problem; // "" when the count is read
    } cases[] = {
        {"abc", "group 1 counts \"abc\" channels; a count is a whole number in digits"},
        {"", "group 1 has no channel count"},
        {"2.5", "group 1 counts \"2.5\" channels; a count is a whole number in digits"},
        {"1e3", "group 1 counts \"1e3\" channels; a count is a whole number in digits"},
        {"-0", "group 1 counts \"-0\" channels; a count is a whole number in digits"},
        {"3abc", "group 1 counts \"3abc\" channels; a count is a whole number in digits"},
        {"-2", "group 1 counts -2 channels; a count is 0 or more"},
        {"99999999999999999999",
            "group 1 counts 99999999999999999999 channels; a group holds 9999"},
        {" 7 ", ""},
        {"007", ""},
    };
    QStringList head {system_line("S,,,,,,,,,0")};
    for (int g = 0; g < 3; ++g)
        head << QStringLiteral("GROUPDATA#,G,,,,1");
    QStringList rest;
    // Ten lines are just enough for counts of 1, 7 and 2, so a group 1 count read as more than 7
    // would leave group 2 short.
    for (int n = 1; n <= 10; ++n)
        rest << QStringLiteral("CHN,%1").arg(n);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        QStringList lines = test::memory_file(head, {}, rest);
        lines[24] = QStringLiteral("CHCOUNT,1,%1,2").arg(QLatin1String(c.count))
            + QStringLiteral(",0").repeated(17);
        const files::LegacyMemoryFile file = files::read_legacy_memory_file(lines);
        if (*c.problem == 0) {
            EXPECT_TRUE(file.problems.empty());
            // Both " 7 " and "007" have to be read as 7. Group 2 is checked as well because its
            // block starts where group 1 ends.
            EXPECT_EQ(file.channels[1].size(), 7u);
            EXPECT_EQ(file.channels[2].size(), 2u);
            continue;
        }
        ASSERT_EQ(file.problems.size(), 1u);
        EXPECT_EQ(file.problems[0].line, 25);
        EXPECT_EQ(file.problems[0].reason, QLatin1String(c.problem));
    }
}

// A row's upper frequency is its base plus the step in kHz times the number of offsets after its
// first. Offsets 0 to 399 at 12.5 kHz from 851.0125 add 399 x 0.0125 = 4.9875, giving 856. The
// last filled row runs to offset 759: from 400 at 25 kHz that is 359 steps, or 8.975, giving 860.
TEST(LegacyMemoryFile, BandPlanRowsEndBelowTheNextOffset)
{
    const QHash<QString, QString> records =
        records_of(test::memory_file({system_line("S,,,,,,,,,1"), QStringLiteral("SITESET#,Hill"),
            QStringLiteral("SBP#,x,851.0125,012.5,0,851.0250,025.0,400,,,0"),
            QStringLiteral("SITESET#,Dale"),
            QStringLiteral("SBP#,x,806.0000,010.0,0,809.0000,x,100,810.0000,020.0,300")}));
    EXPECT_EQ(records.value(QStringLiteral("MCP-001-001")),
        "MCP,type,851.0125,856,12.5,0,851.0250,860,25.0,400,,,,0");
    // A step that is no number stays in the record as it was, and its upper frequency is left
    // blank. The rows around it are still worked out: offsets 0 to 99 at 10 kHz end at 806.99, and
    // 300 to 759 at 20 kHz end at 819.18.
    EXPECT_EQ(records.value(QStringLiteral("MCP-001-002")),
        "MCP,type,806.0000,806.99,10.0,0,809.0000,,x,100,810.0000,819.18,20.0,300");
    EXPECT_EQ(field(records.value(QStringLiteral("SIT-001-002")), 17), QStringLiteral("Custom"));
}
