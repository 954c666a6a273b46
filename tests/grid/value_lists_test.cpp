/*
 * Checks the choice lists that are looked up by key, the extra items a mode puts in front of them,
 * and define_combo, which joins both in a QComboBox and may preselect an entry. The lists are
 * tested first by themselves, then through the box, where counts and indexes include the leading
 * items. The last test compares the lists of the grid columns with the model's field rules, so a
 * changed entry has to suit both.
 */
#include "grid/value_lists.h"

#include "core/grid_columns.h"
#include "model/field_rules.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// Copies the item texts in box order, so that a whole list can be compared at once.
QStringList box_items(const QComboBox &box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

} // namespace

TEST(ValueLists, HoldTheirEntries)
{
    // Size, both ends and chosen positions stand in for the full lists. For "PL/DPL" they fix the
    // layout: "Search" at 0, 50 tones at 1 to 50, 104 codes at 51 to 154 and the empty item at
    // 155, which makes 156.
    const struct
    {
        const char *key;
        int count;
        const char *first;
        const char *last;
        // Index and text of entries in between, for lists where a shifted entry would leave the
        // size and the ends unchanged.
        std::vector<std::pair<int, const char *>> positions;
    } cases[] = {
        {"DMR Tslot", 3, "Any", "2", {{1, "1"}}},
        {"RAN", 67, "Srch", "RAN=63", {{1, "Area=0"}, {2, "Area=1"}, {3, "RAN=0"}}},
        {"ColorCode", 17, "Search", "15", {{1, "0"}}},
        {"mot_end1", 3, "Ignore", "Analog and Digital", {{1, "Analog"}}},
        {"Volume Offset", 7, "-3", "3", {{3, "0"}}},
        {"sitetype_m", 3, "800/900 Standard", "Custom", {{1, "800 Splinter"}}},
        {"sitetype_e", 2, "Wide(standard)", "Narrow", {}},
        {"AudioType", 3, "All", "Digital", {{1, "Analog"}}},
        {"record", 3, "Off", "All On", {{1, "Marked"}}},
        {"Mode", 6, "Auto", "FMB", {{1, "FM"}, {2, "NFM"}, {3, "AM"}, {4, "WFM"}}},
        {"modext", 3, "AUTO", "NFM", {{1, "FM"}}},
        {"modext2", 5, "AM", "FMB", {{1, "NFM"}, {2, "FM"}, {3, "WFM"}}},
        {"PL/DPL", 156, "Search", "", {{1, "67.0"}, {50, "254.1"}, {51, "023"}, {154, "754"}}},
        {"Color", 8, "Off", "White", {{1, "Blue"}, {2, "Red"}, {3, "Magenta"}, {5, "Cyan"}}},
        {"Alert Light", 8, "Off", "White", {{4, "Green"}, {6, "Yellow"}}},
        {"Color2", 7, "Blue", "White", {{1, "Red"}}},
        {"Alert Pattern", 3, "On", "Fast", {{1, "Slow"}}},
        {"Pattern", 3, "On", "Fast", {{1, "Slow"}}},
        {"pattern", 3, "On", "Fast", {{1, "Slow"}}},
        {"System Type XT", 11, "Conventional", "NXDN One Freq Trunk",
            {{1, "Motorola"}, {2, "Edacs Narrow/Wide"}, {3, "Edacs Scat"}, {4, "LTR"},
                {5, "P25 Standard"}, {6, "P25 One Freq Trunk"}, {7, "Mototrbo"},
                {8, "DMR One Freq Trunk"}, {9, "NXDN"}}},
        {"Alert Tone", 10, "Off", "9", {{1, "1"}}},
        {"Alert Level", 16, "Auto", "15", {{1, "1"}}},
        {"Startkey", 11, "0", "None", {{9, "9"}}},
        {"Delay time", 9, "-10", "30", {{1, "-5"}, {2, "-2"}, {3, "0"}, {4, "1"}, {5, "2"}}},
        {"Scanlijst", 20, "1", "20", {}},
        {"Fleetmap", 17, "E1P1", "Custom", {{15, "E1P16"}}},
        {"sizecode", 15, "0", "14", {}},
        {"step396bp", 11, "5.0", "100.0", {{1, "6.25"}, {3, "8.33"}, {5, "12.5"}}},
        {"p25wait", 11, "0", "1000", {{4, "400"}, {5, "500"}}},
        {"range9", 9, "1", "9", {}},
        {"range10", 10, "1", "10", {}},
        {"range15", 15, "1", "15", {}},
        {"range16", 16, "1", "16", {{13, "14"}}},
        {"range99", 100, "0", "99", {{9, "9"}, {10, "10"}}},
        {"range", 7, "1", "100", {{3, "25"}}},
        {"LockOut", 2, "Off", "On", {}},
        {"Priority", 2, "Off", "On", {}},
        {"Record", 2, "Off", "On", {}},
        {"Tone L/Out", 2, "Off", "On", {}},
        {"Attenuator", 2, "Off", "On", {}},
    };
    for (const auto &c : cases) {
        const QStringList items = grid::value_list(QString::fromLatin1(c.key));
        // An assertion that ends the test, since first(), last() and at() below need a list that
        // is long enough.
        ASSERT_EQ(items.size(), c.count) << c.key;
        EXPECT_EQ(items.first(), QString::fromLatin1(c.first)) << c.key;
        EXPECT_EQ(items.last(), QString::fromLatin1(c.last)) << c.key;
        for (const auto &[index, text] : c.positions)
            EXPECT_EQ(items.at(index), QString::fromLatin1(text)) << c.key << " " << index;
    }
    // The tone list holds exactly one empty item, at its end.
    EXPECT_EQ(grid::value_list("PL/DPL").count(QString()), 1);
}

TEST(ValueLists, KeysMatchExactly)
{
    // An unknown key gives an empty list. "PATTERN" is unknown even though "Pattern" and "pattern"
    // both exist, and "Delay Time" differs from "Delay time" by one capital.
    for (const char *key : {"mode", "MODE", "Mode ", "", "Frequency", "Delay Time", "PATTERN"})
        EXPECT_TRUE(grid::value_list(QString::fromLatin1(key)).isEmpty()) << key;
    // These two keys differ only in case and name different lists, three entries against two, so
    // lookup must not fold case.
    EXPECT_NE(grid::value_list("record"), grid::value_list("Record"));
}

TEST(ValueLists, NumberRunsTakeThePrefixAndScanListsTheirMode)
{
    EXPECT_EQ(grid::value_list("range10", 0, "L").first(), QStringLiteral("L1"));
    EXPECT_EQ(grid::value_list("range10", 0, "L").last(), QStringLiteral("L10"));
    // Only the range lists take the prefix.
    EXPECT_EQ(grid::value_list("Alert Tone", 0, "L").last(), QStringLiteral("9"));
    // Mode 3 adds three entries to the plain 20: "Not scanned" in front and two named lists
    // behind, which therefore start at index 21.
    const QStringList scan = grid::value_list("Scanlijst", 3);
    EXPECT_EQ(scan.size(), 23);
    EXPECT_EQ(scan.first(), QStringLiteral("Not scanned"));
    EXPECT_EQ(scan.mid(21), QStringList({"21: Favorite", "22: Skywarn"}));
}

TEST(ValueLists, LeadingItemsFollowTheMode)
{
    // Mode 2 gives one empty item, which is not the same as the empty list of mode 0. Of the modes
    // without an item of their own, the odd ones here give "None" and the even ones nothing. That
    // includes -3, whose remainder by 2 is -1 in C++, so a test for remainder 1 would miss it.
    const std::pair<int, QStringList> cases[] = {{0, {}}, {1, {"None"}}, {2, {""}},
        {3, {"None", "Search"}}, {4, {"Off"}}, {5, {"None"}}, {6, {"0"}}, {7, {"None"}},
        {8, {"Auto"}}, {10, {}}, {100, {}}, {101, {"None"}}, {-1, {"None"}}, {-3, {"None"}},
        {-2, {}}};
    for (const auto &[mode, items] : cases)
        EXPECT_EQ(grid::leading_items(mode), items) << mode;
}

TEST(DefineCombo, FillsAndPreselects)
{
    // A preselect of 100 or more means index preselect - 100, counted with the leading items:
    // "sitetype_e" in mode 1 has "None" at 0, so 101 selects "Wide(standard)". Below 100, or past
    // the end as with 105 on two items, nothing is selected. The count is leading items plus list,
    // for example 2 + 23 = 25 for "Scanlijst" in mode 3.
    const struct
    {
        const char *key;
        int mode;
        int preselect;
        int count;
        int selected;
        const char *selected_text;
    } cases[] = {
        {"DMR Tslot", 3, 0, 5, -1, ""},
        {"sitetype_e", 1, 101, 3, 1, "Wide(standard)"},
        {"sitetype_e", 1, 100, 3, 0, "None"},
        {"sitetype_e", 0, 105, 2, -1, ""},
        {"sitetype_e", 0, 99, 2, -1, ""},
        {"Delay time", 0, 105, 9, 5, "2"},
        {"Startkey", 0, 110, 11, 10, "None"},
        {"range99", 1, 100, 101, 0, "None"},
        {"range9", 4, 100, 10, 0, "Off"},
        {"Scanlijst", 3, 0, 25, -1, ""},
        {"Scanlijst", 0, 0, 20, -1, ""},
        {"Fleetmap", 0, 116, 17, 16, "Custom"},
        {"", 4, 0, 1, -1, ""},
        {"mode", 0, 0, 0, -1, ""},
        {"Mode", 0, 0, 6, -1, ""},
    };
    for (const auto &c : cases) {
        QComboBox box;
        // An item left from before, which must be gone even when the key is unknown and the box
        // ends up empty.
        box.addItem(QStringLiteral("stale"));
        grid::define_combo(&box, QString::fromLatin1(c.key), c.mode, c.preselect);
        const QString label = QStringLiteral("%1 %2 %3").arg(c.key).arg(c.mode).arg(c.preselect);
        EXPECT_EQ(box.count(), c.count) << label.toStdString();
        // Qt selects the first item added to an empty box by itself, so an index of -1 shows that
        // the selection was cleared after filling.
        EXPECT_EQ(box.currentIndex(), c.selected) << label.toStdString();
        EXPECT_EQ(box.currentText(), QString::fromLatin1(c.selected_text)) << label.toStdString();
    }
}

TEST(DefineCombo, EachCallReplacesTheItems)
{
    QComboBox box;
    grid::define_combo(&box, "PL/DPL");
    grid::define_combo(&box, "PL/DPL");
    // Appending instead of replacing would give 312. The count is also needed for the check of
    // item 155, as itemText returns an empty string for an index that does not exist.
    EXPECT_EQ(box.count(), 156);
    EXPECT_EQ(box.itemText(0), QStringLiteral("Search"));
    EXPECT_EQ(box.itemText(155), QString());

    grid::define_combo(&box, "AudioType");
    grid::define_combo(&box, "Mode");
    EXPECT_EQ(box_items(box), QStringList({"Auto", "FM", "NFM", "AM", "WFM", "FMB"}));
    EXPECT_EQ(box.currentIndex(), -1);

    grid::define_combo(&box, "Scanlijst", 3);
    EXPECT_EQ(box_items(box).mid(0, 3), QStringList({"None", "Search", "Not scanned"}));
}

TEST(DefineCombo, HideFlagLeavesTheBoxShown)
{
    QComboBox box;
    box.hide();
    // The empty prefix is passed only to reach the last argument. With 1 there a hidden box
    // becomes visible; the second box leaves it out and stays hidden.
    grid::define_combo(&box, "record", 0, 100, QString(), 1);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.currentText(), QStringLiteral("Off"));

    QComboBox hidden;
    hidden.hide();
    grid::define_combo(&hidden, "record", 0, 100);
    EXPECT_FALSE(hidden.isVisible());
}

// The edit bar and the list editors write a column's entries as they stand: each must be a value
// the records of that column keep, or a save would write what the next open changes.
TEST(ValueLists, EveryEntryOfAGridColumnIsAValueItsRecordsKeep)
{
    for (const core::ColumnSet *columns : {&core::channel_grid_columns,
             &core::talkgroup_grid_columns, &core::site_frequency_grid_columns}) {
        // A title without a list gives no entries and passes, so a column is checked only if its
        // title is exactly a list key.
        for (const QString &title : *columns) {
            const model::FieldRule rule = model::column_rule(title);
            for (const QString &entry : grid::value_list(title)) {
                // Empty entries, such as the one that ends "PL/DPL", are left out of the
                // comparison with the rule.
                if (!entry.isEmpty()) {
                    EXPECT_TRUE(model::keeps(rule, entry))
                        << qPrintable(title) << " " << qPrintable(entry);
                }
            }
        }
    }
}
