// The fields of a form of their own (frequency, PL/DPL, P25NAC, positions, range, colour code,
// talkgroup ID) keep the same value whatever road a text takes in: a file opened, an import or the
// scanner read's copy (the record rule), a paste, Paste Line, Replace or a fill (the column's
// text), the edit bar (the commit of a cell). A text the field keeps as it stands stays; any other
// is written as the field keeps it and named, never kept to go out as something else.
#include "grid/cell_rules.h"

#include "model/field_rules.h"
#include "model/workspace.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

// A record line of the kind with `value` in field `field`, the others blank.
QString line_with(const QString &tag, int fields, int field, const QString &value)
{
    QStringList parts(fields);
    parts[0] = tag;
    parts[field] = value;
    return parts.join(QLatin1Char(','));
}

struct Road
{
    const char *key;
    const char *tag;
    int fields;
    int field;
    const char *title; // the grid column, or none where no grid shows the field
    bool edit_bar; // the edit bar commits the column
};

const Road channel_frequency {"FRQ-001-00-0001", "FRQ:1", 18, 1, "Frequency", true};
const Road tone {"FRQ-001-00-0001", "FRQ:1", 18, 4, "PL/DPL", false};
const Road channel_nac {"FRQ-001-00-0001", "FRQ:1", 18, 14, "P25NAC", true};
const Road talkgroup {"TID-001-00-0001", "TID:1", 14, 1, "Talkgroup", true};
const Road colour_code {"TFQ-001-001-001", "TFQ", 10, 8, "ColorCode", true};
const Road site_latitude {"SIT-001-001", "SIF", 21, 12, nullptr, false};
const Road site_longitude {"SIT-001-001", "SIF", 21, 13, nullptr, false};
const Road group_range {"GRP-001-00", "GIN", 9, 7, nullptr, false};
const Road trunk_nac {"TRN-001", "TRN", 27, 25, nullptr, false};

} // namespace

TEST(OwnFieldRoads, EveryRoadKeepsTheSameValueAndNamesWhatItChanged)
{
    test::ScriptedDialogs dialogs;
    const struct
    {
        const Road &road;
        const char *given;
        const char *kept;
    } cases[] = {
        // Frequencies: what the cells make of a text, "" for none.
        {channel_frequency, "Foo", ""},
        {channel_frequency, "2000", "2000.0000"},
        {channel_frequency, "154.12345", "154.1235"}, // the fifth decimal rounds
        {channel_frequency, "154.4300", "154.4300"},
        // PL/DPL: the tone list's words and codes.
        {tone, "67", ""},
        {tone, "search", "Search"},
        {tone, "127", ""},
        {tone, "D023", ""},
        {tone, "69.4", ""},
        {tone, "xyz", ""},
        {tone, "CC 16", ""},
        {tone, "cc 15", "CC 15"},
        {tone, "23", "023"},
        {tone, "67.0", "67.0"},
        {tone, "15", "15"},
        {tone, "239", "239"},
        {tone, "RAN 63", "RAN 63"},
        // P25NAC: the record's form of the hexadecimal NAC and its words.
        {channel_nac, "fff", "FFF"},
        {channel_nac, "srch", "SRCH"},
        {channel_nac, "1000", "1000"},
        {channel_nac, "1001", ""},
        {channel_nac, "Search", "Search"},
        {channel_nac, "xyz", ""},
        {trunk_nac, "fff", "FFF"},
        {trunk_nac, "srch", "SRCH"},
        {trunk_nac, "1000", ""},
        // Talkgroup IDs keep the talkgroup characters.
        {talkgroup, "I1234", "i1234"},
        {talkgroup, "12 345", "12345"},
        // A site frequency's colour code: search or 0 to 15.
        {colour_code, "20", "15"},
        {colour_code, "srch", "Srch"},
        {colour_code, "3.5", "3"},
        {colour_code, "Search", "Search"},
        // Positions name the same place or none.
        {site_latitude, "1200000N", "1200000N"},
        {site_latitude, "91000000N", ""},
        {site_latitude, "45600000N", "46000000N"},
        {site_latitude, "45306000N", "45310000N"},
        {site_latitude, "401234.50N", "401234.50N"}, // as older files hold it
        {site_latitude, "401234.5N", "401234.50N"},
        {site_latitude, "4560.00N", "4600.00N"},
        {site_latitude, "45300000n", "45300000N"},
        {site_longitude, "181000000W", ""},
        {site_longitude, "122150000W", "122150000W"},
        {site_longitude, "45300000N", ""},
        // A range in half miles up to 125.
        {group_range, "200", "125"},
        {group_range, "12.3", "12"},
        {group_range, "12.5", "12.5"},
        {group_range, "abc", ""},
    };
    for (const auto &c : cases) {
        const QString given = QString::fromLatin1(c.given);
        const QString kept = QString::fromLatin1(c.kept);
        const bool changes = given != kept;
        SCOPED_TRACE(std::string(c.road.key) + " field " + std::to_string(c.road.field) + " \""
            + c.given + "\"");

        // A file, an import, the scanner read's copy.
        QString line =
            line_with(QString::fromLatin1(c.road.tag), c.road.fields, c.road.field, given);
        model::ChangedTexts changed;
        EXPECT_EQ(
            model::fit_record_fields(QString::fromLatin1(c.road.key), line, changed), changes);
        EXPECT_EQ(line.split(QLatin1Char(','))[c.road.field], kept);
        EXPECT_EQ(changed.listed.size(), changes ? 1 : 0);
        if (changes && !changed.listed.empty()) {
            EXPECT_EQ(changed.listed[0].given, given);
            EXPECT_EQ(changed.listed[0].written, kept);
            EXPECT_FALSE(changed.listed[0].takes.isEmpty());
        }
        if (!c.road.title)
            continue;
        const QString title = QString::fromLatin1(c.road.title);

        // A paste, Paste Line, Replace, a fill, the tone list's box.
        const grid::ColumnText column = grid::column_text(title, given);
        EXPECT_EQ(column.text, kept);
        EXPECT_EQ(column.changed, changes);

        // The edit bar, over a selection of two cells.
        if (!c.road.edit_bar)
            continue;
        core::TextGrid grid(3, 2);
        grid.set_title(1, title);
        grid.set_text(1, 1, QStringLiteral("7"));
        grid.set_text(2, 1, QStringLiteral("7"));
        grid.select(1, 1, 2, 1);
        model::Workspace ws;
        QString text = given;
        const grid::CellCommit commit =
            grid::commit_cell_value(&grid, text, ws, 0, grid::CellFill::Selection);
        EXPECT_EQ(grid.text(1, 1), kept);
        EXPECT_EQ(grid.text(2, 1), kept);
        // A change of the value is told; a word written in its case ("fff" is FFF) or a number
        // in another form ("2000" is 2000.0000) need not be.
        bool given_number = false;
        bool kept_number = false;
        const bool same_number = given.toDouble(&given_number) == kept.toDouble(&kept_number)
            && given_number && kept_number;
        if (changes && given.toUpper() != kept && !same_number)
            EXPECT_EQ(commit.changed.value_or(QStringLiteral("unchanged")), kept);
        if (!changes)
            EXPECT_FALSE(commit.changed.has_value());
    }

    // The read and the imports write a frequency with a leading zero, which stays.
    QString line = QStringLiteral("TFQ,type,0851.0125,1,Off,Off,,,,");
    model::ChangedTexts changed;
    EXPECT_FALSE(model::fit_record_fields(QStringLiteral("TFQ-001-001-001"), line, changed));
}
