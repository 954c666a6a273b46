// The rules of the fields of record lines: every field holds field characters only (printable
// ASCII but the comma); the name field of a system, site, group, channel and talkgroup record at
// most 16 of them; a number tag a number from 0 to 999. A value that keeps to its rule keeps
// every character it has.
#include "model/data_tree.h"
#include "model/field_rules.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "model/node_ops.h"

#include <gtest/gtest.h>

namespace {

const QString long_name =
    QStringLiteral("A name of forty characters, 0123456789XY").replace(',', ';');

TEST(NameRule, EveryRecordThatNamesSomethingHoldsItsNameToTheRule)
{
    const struct
    {
        const char *what;
        QString key;
        QString line;
        QString fitted; // "" when the line stays as it is
        QString place;
    } cases[] = {
        {"system name with a TAB", QStringLiteral("SYS-001"),
            QStringLiteral("SIN,Conventional,Sys\tTab,5,0"),
            QStringLiteral("SIN,Conventional,SysTab,5,0"), QStringLiteral("System 1, system name")},
        {"site name with \\x01", QStringLiteral("SIT-002-003"),
            QStringLiteral("SIF,type,No\x01rth,12,0"), QStringLiteral("SIF,type,North,12,0"),
            QStringLiteral("System 2, site 3, site name")},
        {"group name with \\x02 and \\x7f", QStringLiteral("GRP-001-04"),
            QStringLiteral("GIN,type,Ba\x02nk\x7f,1,0"), QStringLiteral("GIN,type,Bank,1,0"),
            QStringLiteral("System 1, group 4, group name")},
        {"channel name with NUL", QStringLiteral("FRQ-001-00-0003"),
            QStringLiteral("FRQ:3,154.4300,a") + QChar(0) + QStringLiteral("b,Off"),
            QStringLiteral("FRQ:3,154.4300,ab,Off"),
            QStringLiteral("System 1, group 0, row 3, Alpha Tag")},
        {"talkgroup name of long_name characters", QStringLiteral("TID-001-01-0012"),
            QStringLiteral("TID:12,1001,") + long_name + QStringLiteral(",Off"),
            QStringLiteral("TID:12,1001,") + long_name.left(16) + QStringLiteral(",Off"),
            QStringLiteral("System 1, group 1, row 12, Alpha Tag")},
        {"a name as its last field", QStringLiteral("GRP-001-00"),
            QStringLiteral("GIN,type,Tab\there"), QStringLiteral("GIN,type,Tabhere"),
            QStringLiteral("System 1, group 0, group name")},
        // Past ASCII: what a scanner name does not take, a byte of the code page or of a UTF-8
        // character read as one.
        {"a name with an accent", QStringLiteral("FRQ-001-00-0002"),
            QStringLiteral("FRQ:2,154.4300,Caf\u00e9,On"), QStringLiteral("FRQ:2,154.4300,Caf,On"),
            QStringLiteral("System 1, group 0, row 2, Alpha Tag")},
        {"a name with C1 control, no-break space, soft hyphen", QStringLiteral("GRP-001-00"),
            QStringLiteral("GIN,type,a\u0085b\u00a0c\u00add,1"), QStringLiteral("GIN,type,abcd,1"),
            QStringLiteral("System 1, group 0, group name")},
        {"a name of a Cyrillic letter's UTF-8 bytes", QStringLiteral("SYS-009"),
            QStringLiteral("SIN,Motorola,\u00d0\u0096,5"), QStringLiteral("SIN,Motorola,,5"),
            QStringLiteral("System 9, system name")},
        // What a name holds stays: sixteen characters, the ";" a file stores for a comma, and the
        // characters typing does not give but a file may hold.
        {"a name of sixteen", QStringLiteral("FRQ-001-00-0001"),
            QStringLiteral("FRQ:1,154.4300,Engine 5;Rescue1,Off"), {}, {}},
        {"a name with brackets", QStringLiteral("GRP-001-00"),
            QStringLiteral("GIN,type,[Zone] ~{x}|\\,1"), {}, {}},
        {"an empty name", QStringLiteral("SIT-001-001"), QStringLiteral("SIF,type,,12"), {}, {}},
        // Field 2 of other records is no name: a site frequency and a band plan's first lower
        // frequency keep a frequency, not a name cut to its length.
        {"a site frequency", QStringLiteral("TFQ-001-001-001"),
            QStringLiteral("TFQ,type,851.0125\t,1"), QStringLiteral("TFQ,type,851.0125,1"),
            QStringLiteral("System 1, site 1, row 1, Frequency")},
        {"a band plan", QStringLiteral("MCP-001-001"), QStringLiteral("MCP,type,") + long_name,
            QStringLiteral("MCP,type,"),
            QStringLiteral("System 1, site 1, band plan, lower frequency of range 1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString line = c.line;
        model::ChangedTexts changed;
        const bool fitted = model::fit_record_fields(c.key, line, changed);
        EXPECT_EQ(fitted, !c.fitted.isEmpty());
        EXPECT_EQ(line, c.fitted.isEmpty() ? c.line : c.fitted);
        ASSERT_EQ(changed.count, fitted ? 1 : 0);
        if (fitted) {
            EXPECT_EQ(changed.listed.front().place, c.place);
            EXPECT_EQ(changed.listed.front().given, c.line.section(QLatin1Char(','), 2, 2));
            EXPECT_EQ(changed.listed.front().written, c.fitted.section(QLatin1Char(','), 2, 2));
        }
    }
}

TEST(NameRule, ASystemOfTheTreeHasEveryNameHeldToTheRule)
{
    model::DataTree tree;
    tree.add_top(QStringLiteral("SYS-002"), QStringLiteral("SIN,Motorola,Metro\x01,2"));
    tree.add_child(QStringLiteral("SYS-002"), QStringLiteral("SIT-002-001"),
        QStringLiteral("SIF,type,North,12"));
    tree.add_child(QStringLiteral("SYS-002"), QStringLiteral("GRP-002-00"),
        QStringLiteral("GIN,type,Police\t,1"));
    tree.add_child(QStringLiteral("GRP-002-00"), QStringLiteral("TID-002-00-0001"),
        QStringLiteral("TID:1,1001,") + long_name);
    tree.add_top(QStringLiteral("SYS-003"), QStringLiteral("SIN,Motorola,Other\x01,2"));

    model::ChangedTexts changed;
    EXPECT_TRUE(model::fit_system_records(tree, 2, changed));
    EXPECT_EQ(changed.count, 3);
    EXPECT_EQ(model::get_node_text(QStringLiteral("SYS-002"), tree), "SIN,Motorola,Metro,2");
    EXPECT_EQ(model::get_node_text(QStringLiteral("GRP-002-00"), tree), "GIN,type,Police,1");
    EXPECT_EQ(model::get_node_text(QStringLiteral("TID-002-00-0001"), tree),
        QStringLiteral("TID:1,1001,") + long_name.left(16));
    // Another system is not this road's.
    EXPECT_EQ(model::get_node_text(QStringLiteral("SYS-003"), tree), "SIN,Motorola,Other\x01,2");
}

// A number tag keeps "", "NONE" or a number from 0 to 999; every other field of a record keeps
// field text. A value out of rule is held to it, at its place, and the rest of the line stays.
TEST(FieldRules, EachFieldOfARecordKeepsWhatItsRuleKeeps)
{
    const struct
    {
        const char *what;
        QString key;
        QString line;
        QStringList places; // of the fields changed, in order
        QString fitted; // "" when the line stays as it is
    } cases[] = {
        {"a channel's number tag with a TAB", QStringLiteral("FRQ-001-00-0002"),
            QStringLiteral("FRQ:2,155.4300,Zed,Off,,,,FM,,,,,,,,7\t,,"),
            {"System 1, group 0, row 2, NumberTag"},
            QStringLiteral("FRQ:2,155.4300,Zed,Off,,,,FM,,,,,,,,7,,")},
        {"a site frequency's number tag with \\x01", QStringLiteral("TFQ-001-001-002"),
            QStringLiteral("TFQ,type,155.4300,,,,7\x01,,,"), {"System 1, site 1, row 2, NumberTag"},
            QStringLiteral("TFQ,type,155.4300,,,,7,,,")},
        {"a talkgroup's number tag past 999", QStringLiteral("TID-002-03-0004"),
            QStringLiteral("TID:4,1001,PD,Off,Off,Off,Off,Off,Auto,All,1500,0,Off"),
            {"System 2, group 3, row 4, NumberTag"},
            QStringLiteral("TID:4,1001,PD,Off,Off,Off,Off,Off,Auto,All,999,0,Off")},
        {"a system's number tag of letters, and a control character in its hold time",
            QStringLiteral("SYS-001"),
            QStringLiteral("SIN,Conventional,Sys,.,0\x7f,0,2,r,r,r,r,r,.,r,r,r,r,r,r,abc,0,0,400"),
            {"System 1, hold time", "System 1, number tag"},
            QStringLiteral("SIN,Conventional,Sys,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,,0,0,400")},
        {"a trunk record's NAC past ASCII", QStringLiteral("TRN-001"),
            QStringLiteral("TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,"
                           "3,4,5,6,7,8,9,10,False,Off,On,29\u00a0,0"),
            {"System 1, trunk settings, P25 NAC"},
            QStringLiteral("TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,"
                           "3,4,5,6,7,8,9,10,False,Off,On,29,0")},
        // The values the records keep stay as they are.
        {"number tags as records keep them", QStringLiteral("SYS-001"),
            QStringLiteral("SIN,Conventional,Sys,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400"), {},
            {}},
        {"a site frequency's tag 999, and a volume offset with a fraction",
            QStringLiteral("TFQ-001-001-003"),
            QStringLiteral("TFQ,type,851.0125,12,Off,On,999,2.5,1,1"),
            {"System 1, site 1, row 3, Volume Offset"},
            QStringLiteral("TFQ,type,851.0125,12,Off,On,999,2,1,1")},
        {"an empty tag", QStringLiteral("FRQ-001-00-0001"),
            QStringLiteral("FRQ:1,155.4300,Zed,Off,,,,FM,,,,,,,,,,"), {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString line = c.line;
        model::ChangedTexts changed;
        EXPECT_EQ(model::fit_record_fields(c.key, line, changed), !c.fitted.isEmpty());
        EXPECT_EQ(line, c.fitted.isEmpty() ? c.line : c.fitted);
        QStringList places;
        for (const model::ChangedText &text : changed.listed)
            places << text.place;
        EXPECT_EQ(places, c.places);
        EXPECT_EQ(changed.only_names, c.places.isEmpty());
    }
    // A line known to hold printable ASCII only (a file whose bytes were looked at whole) still
    // has its name and number tag held to their rules.
    QString known = QStringLiteral("TID:4,1001,") + long_name + QStringLiteral(",Off,,,,,,,1500");
    model::ChangedTexts changed;
    EXPECT_TRUE(model::fit_record_fields(
        QStringLiteral("TID-002-03-0004"), known, changed, model::Characters::Printable));
    EXPECT_EQ(known,
        QStringLiteral("TID:4,1001,") + long_name.left(16) + QStringLiteral(",Off,,,,,,,999"));
    // The grid's columns ask the same rules.
    EXPECT_EQ(model::kept_text(model::column_rule(QStringLiteral("NumberTag")), "7\t"), "7");
    EXPECT_EQ(model::kept_text(model::column_rule(QStringLiteral("Mode")), "F\u00e9M"), "FM");
}

// The fields the editors fill from lists keep their lists, and the numbers the scanner counts its
// ranges; each keeps the editors' words, the scanner's codes a read keeps, and a blank (a read of
// a protected system). What is none of them becomes "" (the scanner keeps its own value, the
// editor shows its default); a number is held to its range.
TEST(FieldRules, ListsAndRangesKeepTheirWordsCodesAndBlanks)
{
    const struct
    {
        const char *key;
        int field;
        QStringList kept;
        QList<std::pair<QString, QString>> fitted; // given, written
    } cases[] = {
        {"SYS-001", 3, {"None", ".", "0", "99", ""}, {{"100", ""}, {"x", ""}, {"07", "7"}}},
        {"SYS-001", 4, {"0", "45", "255"},
            {{"1.5", "1"}, {"abc", ""}, {"-1", "0"}, {"256", "255"}, {"045", "45"}}},
        {"SYS-001", 5, {"0", "1"}, {{"2", ""}, {"On", ""}}},
        {"SYS-001", 6, {"-10", "2", "30"}, {{"3", ""}, {"+2", ""}}},
        {"SYS-001", 12, {"None", ".", "9"}, {{"10", ""}}},
        {"SYS-001", 22, {"0", "400", "1000"}, {{"1001", "1000"}, {"150", "100"}, {"250", "200"}}},
        // The system's number tag box takes whole numbers.
        {"SYS-001", 19, {"NONE", "0", "999"}, {{"1.5", "1"}, {"1000", "999"}, {"none", "NONE"}}},
        // A type is one of the types, in the case the list writes it.
        {"SYS-001", 1, {"Motorola", "DMR", "NXDN One Freq Trunk"},
            {{"motorola", "Motorola"}, {"XYZ", ""}}},
        // Protect, record output and the reserved fields go out as the editors write them.
        {"SYS-001", 7, {"r", "1", "x"}, {}},
        {"SYS-001", 13, {"All On", "2", "r"}, {}},
        {"TRN-001", 2, {"True", "False", "0", "1"}, {{"2", ""}, {"yes", ""}}},
        {"TRN-001", 3, {"True", "1"}, {{"2", ""}}},
        {"TRN-001", 4, {"Ignore", "Analog", "Analog and Digital", "2"},
            {{"3", ""}, {"analog", "Analog"}}},
        {"TRN-001", 8, {"Off", "0", "9"}, {{"10", ""}}},
        {"TRN-001", 9, {"Auto", "AUTO", "15"}, {{"16", ""}}},
        {"TRN-001", 10, {"E1P1", "E1P16", "Custom", "16"}, {{"E1P17", ""}}},
        {"TRN-001", 11, {"E0A12345", "00000000"}, {{"E0A1234", ""}, {"F0000000", ""}}},
        {"TRN-001", 23, {"Off", "Blue", "BLUE", "white"}, {{"Pink", ""}}},
        {"TRN-001", 24, {"On", "Fast", "0", "2"}, {{"4", ""}}},
        // A NAC is held to the upper case the scanner takes.
        {"TRN-001", 25, {"", "293", "SRCH", "FFF"},
            {{"1000", ""}, {"G1", ""}, {"fff", "FFF"}, {"srch", "SRCH"}}},
        {"SIT-001-001", 6, {"AUTO", "FM", "NFM"}, {{"XYZ", ""}, {"fm", "FM"}, {"AM", ""}}},
        {"SIT-001-001", 7, {"0", "1"}, {{"5", ""}}},
        {"SIT-001-001", 4, {"0", "255"}, {{"1.5", "1"}, {"256", "255"}, {"abc", ""}, {"-1", "0"}}},
        {"SIT-001-001", 18, {"Wide(standard)", "Narrow", "WIDE", "NARROW"}, {{"Medium", ""}}},
        // The band-plan type passes a code the read has no word for ("MV2").
        {"SIT-001-001", 17, {"800/900 Standard", "Custom", "MV2", "STD"},
            {{"XYZ", ""}, {"800/900 standard", "800/900 Standard"}}},
        {"SIT-001-001", 19, {"0", "1000"}, {{"250", "200"}}},
        {"GRP-001-00", 3, {"None", "0", "9", "."}, {{"10", ""}}},
        {"GRP-001-00", 8, {"0", "1"}, {{"On", ""}}},
        // The grids' columns: a channel, a talkgroup and a site frequency.
        {"FRQ-001-00-0001", 3, {"Off", "On", "0", "1"}, {{"Yes", ""}}},
        {"FRQ-001-00-0001", 7, {"Auto", "AUTO", "fm", "NFM", "FMB"},
            {{"XYZ", ""}, {"CTCSS", "FM"}, {"DCS", "FM"}}},
        {"FRQ-001-00-0001", 8, {"Pri", "PRI", "On"}, {{"High", ""}}},
        {"FRQ-001-00-0001", 9, {"Off", "Blue", "RED"}, {{"Pink", ""}}},
        {"FRQ-001-00-0001", 10, {"On", "Slow", "Fast", "Off", "3"}, {{"Quick", ""}}},
        {"FRQ-001-00-0001", 11, {"Off", "1", "9"}, {{"10", ""}, {"OFF", "Off"}}},
        {"FRQ-001-00-0001", 12, {"Auto", "AUTO", "15"}, {{"16", ""}}},
        {"FRQ-001-00-0001", 13, {"All", "Analog", "Digital", "2"}, {{"Both", ""}}},
        {"FRQ-001-00-0001", 16, {"-3", "0", "3"}, {{"-5", "-3"}, {"2.5", "2"}, {"loud", ""}}},
        // The PL/DPL, the NAC and the frequency keep their own forms.
        {"FRQ-001-00-0001", 4, {"CC 5", "Search", "67.0", "023", "15", "239", "IDAS 1"},
            {{"67.0 Hz", ""}, {"None", ""}, {"search", "Search"}, {"23", "023"}}},
        {"FRQ-001-00-0001", 14, {"293", "Search", "SRCH", "1000", "CC 5"},
            {{"2a5", "2A5"}, {"1001", ""}}},
        {"FRQ-001-00-0001", 1, {"154.4300", "0851.0125", "1300.0000", "12345.000"},
            {{"Foo", ""}, {"154.43", "154.4300"}, {"1e3", ""}}},
        {"TID-001-00-0001", 1, {"1001", "i00000", "01-123"}, {{"I5", "i5"}}},
        {"TID-001-00-0001", 4, {"Off", "Pri"}, {{"2", ""}}},
        {"TID-001-00-0001", 12, {"Off", "On", "0", "1"}, {{"Marked", ""}}},
        {"TID-001-00-0001", 13, {"Any", "ANY", "1", "2"}, {{"3", ""}}},
        {"TFQ-001-001-001", 3, {"0", "4094", "2.5"}, {{"4095", "4094"}, {"x", ""}}},
        {"TFQ-001-001-001", 4, {"Off", "On", "0", "1"}, {{"Locked", ""}}},
        {"TFQ-001-001-001", 7, {"-3", "3"}, {{"9", "3"}}},
        // A P2 model's read writes the colour code, or a code the documents do not give.
        {"TFQ-001-001-001", 8, {"Search", "Srch", "0", "15", "RAN=5", "Area=1"},
            {{"20", "15"}, {"srch", "Srch"}, {"x", ""}}},
        {"SIT-001-001", 12, {"45300000N", "5300000N", "401234.50N", "00000000N"},
            {{"91000000N", ""}, {"45600000N", "46000000N"}}},
        {"GRP-001-00", 6, {"122150000W", "000000000W", "0735959.00W"},
            {{"181000000E", ""}, {"122150000w", "122150000W"}}},
        {"GRP-001-00", 7, {"0", "1", "10", "12.5", "125"}, {{"200", "125"}, {"1.2", "1"}}},
    };
    for (const auto &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        const auto line_with = [&](const QString &value) {
            QStringList fields(30, QString());
            fields[0] = key.left(3);
            // Field 1 of a system record is its type; of a channel and a talkgroup their
            // frequency and ID; of the others a placeholder.
            const bool grid_row =
                key.startsWith(QLatin1String("FRQ")) || key.startsWith(QLatin1String("TID"));
            fields[1] = key.startsWith(QLatin1String("SYS")) && c.field != 1
                ? QStringLiteral("Conventional")
                : grid_row ? QString()
                           : QStringLiteral("type");
            fields[c.field] = value;
            return fields.join(QLatin1Char(','));
        };
        for (const QString &value : c.kept + QStringList {QString()}) {
            SCOPED_TRACE(std::string(c.key) + " field " + std::to_string(c.field) + " keeps \""
                + value.toStdString() + "\"");
            QString line = line_with(value);
            model::ChangedTexts changed;
            EXPECT_FALSE(model::fit_record_fields(key, line, changed));
        }
        for (const auto &[given, written] : c.fitted) {
            SCOPED_TRACE(std::string(c.key) + " field " + std::to_string(c.field) + " of \""
                + given.toStdString() + "\"");
            QString line = line_with(given);
            model::ChangedTexts changed;
            EXPECT_TRUE(model::fit_record_fields(key, line, changed));
            EXPECT_EQ(line, line_with(written));
            ASSERT_EQ(changed.count, 1);
            EXPECT_FALSE(changed.listed.front().takes.isEmpty());
        }
    }
    // The message names the place, what it takes, and why the value was written otherwise.
    QString line = QStringLiteral("SIF,type,North,12,256,0,XYZ");
    model::ChangedTexts changed;
    ASSERT_TRUE(model::fit_record_fields(QStringLiteral("SIT-002-003"), line, changed));
    EXPECT_EQ(line, QStringLiteral("SIF,type,North,12,255,0,"));
    EXPECT_EQ(model::fitted_values_message(QStringLiteral("The file"), changed),
        QStringLiteral("The file holds values that no record keeps as they stand.\n"
                       "These texts were written otherwise than given: a field of a list or a "
                       "range holds only a value of it.\n"
                       "System 2, site 3, hold time: \"256\" is written as \"255\" (it takes 0 "
                       "to 255).\n"
                       "System 2, site 3, modulation: \"XYZ\" is written as \"\" (it takes "
                       "AUTO, FM or NFM)."));
}

// The message says why each text was written otherwise: only the reasons that apply.
TEST(NameRule, TheMessageNamesOnlyWhatThePlaceDidNotTake)
{
    const struct
    {
        const char *what;
        QList<model::ChangedText> texts;
        const char *head;
    } cases[] = {
        {"a comma", {{"Row 1, Alpha Tag", "A,B", "AB"}},
            "These texts were written otherwise than given: no cell or name holds a comma, which "
            "separates the fields of a record."},
        {"a cut, no comma", {{"The name", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"}},
            "These texts were written otherwise than given: a name holds at most 16 characters."},
        {"a control character and a cut",
            {{"The name",
                "Ab\x01"
                "CDEFGHIJKLMNOPQRST",
                "AbCDEFGHIJKLMNOP"}},
            "These texts were written otherwise than given: no cell or name holds a control "
            "character (a TAB, a line break, ...); a name holds at most 16 characters."},
        {"a character past ASCII", {{"Row 1, Alpha Tag", "Caf\u00e9", "Caf"}},
            "These texts were written otherwise than given: no cell or name holds a character "
            "past ASCII (an accented letter, a no-break space, ...): the scanner takes space to "
            "\"~\" only."},
        {"a quote", {{"Row 1, Alpha Tag", "Say \"hi\"", "Say _hi_"}},
            "These texts were written otherwise than given: each place takes only the characters "
            "typing gives it."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(model::changed_texts_message(c.texts).section(QLatin1Char('\n'), 0, 0),
            QLatin1String(c.head));
    }
}

} // namespace
