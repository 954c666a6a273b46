/*
 * Checks the named control values behind the configuration editor without opening a window. Each
 * test builds its own ConfigValues and fills it through add_config_controls, directly or by
 * copying a filled one, before it looks up a name, so no test depends on another. A table of cases
 * covers the lists and their start choices. The remaining tests cover number formatting, initial
 * texts, what the setters refuse, the signals sent on a change, and copying chosen values back.
 */
#include "scanner/config/config_controls.h"
#include "scanner/config/config_values.h"

#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>

using scanner::config::ConfigValues;

namespace {

// One expected list. Only the size and the two end entries are compared, so a wrong entry in the
// middle goes unnoticed unless another test reads it.
struct ListCase
{
    const char *control;
    int count;
    const char *first;
    const char *last;
    // Positions count from 0, so a list of 5 entries has positions 0 to 4.
    int chosen; // -1: nothing chosen
};

// Adds nothing of its own; it gives TEST_P a fixture that carries a ListCase.
class ListTest : public ::testing::TestWithParam<ListCase>
{
};

} // namespace

TEST_P(ListTest, HoldsItsEntriesAndStartChoice)
{
    const ListCase c = GetParam();
    ConfigValues values;
    scanner::config::add_config_controls(values);
    const QString name = QLatin1String(c.control);
    const QStringList entries = values.entries(name);
    // This has to stop the test on a mismatch, because first() and last() below must not be called
    // on an empty list.
    ASSERT_EQ(entries.size(), c.count) << c.control;
    EXPECT_EQ(entries.first(), QLatin1String(c.first)) << c.control;
    EXPECT_EQ(entries.last(), QLatin1String(c.last)) << c.control;
    EXPECT_EQ(values.position(name), c.chosen) << c.control;
}

// The number in brackets is part of the control's name, so "Combo9(0)" and "Combo9(9)" are looked
// up as two separate controls. Large groups are sampled by a few elements rather than listed in
// full.
INSTANTIATE_TEST_SUITE_P(EditorLists, ListTest,
    ::testing::Values(ListCase {"blcombo(0)", 5, "Infinit", "Squelch", 0},
        ListCase {"blcombo(1)", 7, "Blue", "White", 1},
        ListCase {"blcombo(2)", 6, "Low", "Auto Pol- /(996xt)", 0},
        ListCase {"blcombo(3)", 15, "1", "15", 1},
        ListCase {"blcombo(4)", 3, "Mode 1", "Mode 3", 0},
        ListCase {"blcombo(5)", 3, "Off", "Extend", 0}, ListCase {"cmb_bsv", 16, "1", "16", 13},
        ListCase {"Combo7", 17, "Auto", "Off", 0}, ListCase {"pricombo(0)", 3, "Off", "Plus", 0},
        ListCase {"pricombo(1)", 10, "1", "10", 1}, ListCase {"combo25(0)", 11, "0", "1000", 4},
        ListCase {"combo25(1)", 11, "-4", "6", 4}, ListCase {"combo25(2)", 11, "-5", "5", 5},
        ListCase {"combo25(3)", 16, "0", "15", 6}, ListCase {"combo25(4)", 17, "-8", "8", 8},
        ListCase {"combo25(5)", 11, "-5", "5", 5}, ListCase {"combo25(6)", 7, "0", "6", 0},
        ListCase {"Combo19(0)", 11, "5.0", "100.0", 1},
        ListCase {"Combo19(1)", 26, "0.2M", "500M", 5},
        ListCase {"Combo17", 5, "ETA", "Location", 0}, ListCase {"Combo18", 2, "DMS", "DEG", 0},
        ListCase {"Combo20", 2, "12 H", "24 H", 0}, ListCase {"Combo21", 57, "-14.0", "14.0", 15},
        ListCase {"Combo22", 2, "Miles", "Kilometers", 0},
        ListCase {"ccmode", 3, "Off", "CC Do Not Disturb", 0},
        ListCase {"Combo15", 8, "3", "Inf.", 2}, ListCase {"Combo12(0)", 10, "Off", "9", 0},
        ListCase {"Combo12(1)", 16, "Auto", "15", 1}, ListCase {"Combo12(2)", 8, "Off", "White", 1},
        ListCase {"Combo12(3)", 4, "On", "", 1}, ListCase {"ccqkey", 101, "None", "99", 0},
        ListCase {"Combo1(1)", 6, "Auto", "FMB", -1},
        ListCase {"Combo2(10)", 12, "Auto", "100.0", 0}, ListCase {"dlcombo(3)", 9, "-10", "30", 5},
        ListCase {"cswait(1)", 11, "0", "1000", 4}, ListCase {"csqkey(10)", 101, "None", "99", 0},
        ListCase {"csstart(1)", 11, "None", "9", 0},
        ListCase {"apco(10)", 3, "Auto", "Default", -1}, ListCase {"Combo4", 9, "-10", "30", 5},
        ListCase {"Combo5", 6, "Auto", "FMB", 0}, ListCase {"Combo16", 11, "0", "1000", 4},
        ListCase {"Combo6", 12, "Auto", "100.0", 0}, ListCase {"Combo14", 3, "Auto", "Default", 0},
        ListCase {"Combo24(5)", 25, "None", "Bandscope", 0},
        ListCase {"wxdelay", 9, "-10", "30", 5}, ListCase {"Combo8(9)", 3, "Auto", "Nfm", 0},
        ListCase {"Combo9(0)", 9, "0", "10", 0}, ListCase {"Combo9(9)", 9, "0", "10", 0},
        ListCase {"Combo10(0)", 10, "Off", "9", 0}, ListCase {"Combo11(0)", 16, "Auto", "15", 0},
        ListCase {"Combo13(5)", 8, "Off", "White", 0}, ListCase {"Combo23(0)", 3, "On", "Fast", 1},
        ListCase {"ssdelay(0)", 9, "-10", "30", 5}, ListCase {"ssdelay(14)", 9, "-10", "30", 5},
        ListCase {"ssqkey(14)", 101, "None", "99", 0}, ListCase {"ssstart(14)", 11, "None", "9", 0},
        ListCase {"sswait(7)", 11, "0", "1000", -1}));

TEST(ConfigLists, TimeZonesUseAPointUnderADecimalCommaLocale)
{
    // A default-constructed QLocale takes the current default, which is kept here because
    // setDefault acts on the whole process and would otherwise leak into later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ConfigValues values;
    scanner::config::add_config_controls(values);
    // Only the filling runs under the German locale, so a comma could enter only while the entries
    // are being made. Restoring before the first check also keeps a failure from leaving the
    // locale changed.
    QLocale::setDefault(saved);
    const QStringList zones = values.entries(QStringLiteral("Combo21"));
    // The list runs from -14 to 14 in half-hour steps, so entry i is -14 + i / 2: entry 15 gives
    // -6.5 and entry 28 gives 0. The hours are padded to two digits, with the sign in front.
    EXPECT_EQ(zones.at(15), QLatin1String("-06.5"));
    EXPECT_EQ(zones.at(27), QLatin1String("-00.5"));
    EXPECT_EQ(zones.at(28), QLatin1String("00.0"));
    EXPECT_EQ(zones.at(29), QLatin1String("00.5"));
    EXPECT_TRUE(zones.filter(QStringLiteral(",")).isEmpty());
    // Entry 15 is also the start choice, so reading the chosen text must give the same string.
    EXPECT_EQ(values.list_text(QStringLiteral("Combo21")), QLatin1String("-06.5"));
}

TEST(ConfigLists, ListsWithoutEntriesAndInitialTexts)
{
    ConfigValues values;
    scanner::config::add_config_controls(values);
    // These lists cannot be rows of the table above, since its test reads a first and a last
    // entry.
    for (const char *empty : {"combobt(0)", "combobt(4)", "Combo3(10)"})
        EXPECT_TRUE(values.entries(QLatin1String(empty)).isEmpty()) << empty;
    // The leading and trailing spaces belong to the stored text and must survive unchanged.
    EXPECT_EQ(values.text(QStringLiteral("opentext(0)")), QLatin1String("    Dizizu XT"));
    EXPECT_EQ(values.text(QStringLiteral("opentext(2)")), QLatin1String("     ZOR XT "));
    EXPECT_EQ(values.text(QStringLiteral("holt(10)")), QLatin1String("2"));
    EXPECT_EQ(values.text(QStringLiteral("ssholt(14)")), QLatin1String("2"));
    EXPECT_EQ(values.text(QStringLiteral("athres(1)")), QLatin1String("8"));
    EXPECT_EQ(values.text(QStringLiteral("Text16")), QLatin1String("144"));
    EXPECT_EQ(values.text(QStringLiteral("Text5(0)")), QLatin1String("-"));
    EXPECT_EQ(values.text(QStringLiteral("Label4")), QLatin1String("-"));
    // Elements of one group can have different limits, so a length must be asked for by the full
    // name.
    EXPECT_EQ(values.max_length(QStringLiteral("samel3(8)")), 6);
    EXPECT_EQ(values.max_length(QStringLiteral("samel3(0)")), 0);
}

TEST(ConfigValues, SettersSayWhetherTheControlTookTheValue)
{
    ConfigValues values;
    scanner::config::add_config_controls(values);
    const QString list = QStringLiteral("Combo19(1)");
    EXPECT_TRUE(values.set_list_text(list, QStringLiteral("10M")));
    // The position follows from the text: "10M" is the tenth of the 26 entries, hence 9.
    EXPECT_EQ(values.position(list), 9);
    // Each of the three refusals must leave the choice at 9. "3M" is not an entry, 26 is one past
    // the last position, and -2 lies below -1, the lowest value taken.
    EXPECT_FALSE(values.set_list_text(list, QStringLiteral("3M")));
    EXPECT_FALSE(values.set_position(list, 26));
    EXPECT_FALSE(values.set_position(list, -2));
    EXPECT_EQ(values.position(list), 9);
    // -1 is a valid position that clears the choice, after which the chosen text is empty.
    EXPECT_TRUE(values.set_position(list, -1));
    EXPECT_EQ(values.list_text(list), QString());

    EXPECT_TRUE(values.set_check_state(QStringLiteral("chk_bs"), 2));
    EXPECT_FALSE(values.set_check_state(QStringLiteral("chk_bs"), 3));
    EXPECT_EQ(values.check_state(QStringLiteral("chk_bs")), 2);
    // A setter refuses a control of another kind, and a name that was not added is refused rather
    // than created.
    EXPECT_FALSE(values.set_check_state(QStringLiteral("Text16"), 1));
    EXPECT_FALSE(values.set_text(QStringLiteral("chk_bs"), QStringLiteral("1")));
    EXPECT_FALSE(values.set_text(QStringLiteral("nothing"), QStringLiteral("1")));

    // A text that is too long is cut, not refused: of these 19 letters the first 16, A to P, are
    // kept and the call still returns true.
    EXPECT_TRUE(values.set_text(QStringLiteral("Text3(1)"), QStringLiteral("ABCDEFGHIJKLMNOPQRS")));
    EXPECT_EQ(values.text(QStringLiteral("Text3(1)")), QLatin1String("ABCDEFGHIJKLMNOP"));
}

TEST(ConfigValues, DefaultApcoModePutsEightIntoTheLevelAndChangesAreSignalled)
{
    ConfigValues values;
    scanner::config::add_config_controls(values);
    // The spy is attached after the filling, so it records only the changes made below.
    QSignalSpy changed(&values, &ConfigValues::value_changed);
    values.set_text(QStringLiteral("Text14"), QStringLiteral("3"));
    // Position 1 must leave the level alone; only position 2, the "Default" entry, writes 8 into
    // Text14.
    values.set_position(QStringLiteral("Combo14"), 1);
    EXPECT_EQ(values.text(QStringLiteral("Text14")), QLatin1String("3"));
    values.set_position(QStringLiteral("Combo14"), 2);
    EXPECT_EQ(values.text(QStringLiteral("Text14")), QLatin1String("8"));
    values.set_text(QStringLiteral("Text14"), QStringLiteral("5"));
    values.set_position(QStringLiteral("Combo14"), 2); // chosen again: the level follows again
    EXPECT_EQ(values.text(QStringLiteral("Text14")), QLatin1String("8"));

    QStringList names;
    for (const QList<QVariant> &call : changed)
        names.append(call.at(0).toString());
    // In order: Text14 set to 3, Combo14 to 1, Combo14 to 2 and the 8 that follows, Text14 set to
    // 5, and the 8 again. The last choice repeats position 2, so it signals Text14 but not
    // Combo14.
    EXPECT_EQ(names, QStringList({"Text14", "Combo14", "Combo14", "Text14", "Text14", "Text14"}));
    changed.clear();
    values.set_check_state(QStringLiteral("Check5"), 0); // no change, no signal
    EXPECT_EQ(changed.count(), 0);
}

TEST(ConfigValues, ValuesTakenBackAtTheirPlacesAreThoseOfTheOtherControls)
{
    ConfigValues fresh;
    scanner::config::add_config_controls(fresh);
    ConfigValues values;
    // Copying gives both objects the same controls, so a slot looked up in one can be used for the
    // other below.
    values.copy_controls(fresh);
    const QString list = QStringLiteral("Combo15");
    const QString check = QStringLiteral("Check2");
    const QString text = QStringLiteral("Text3(1)");
    const QString left_alone = QStringLiteral("Text3(2)");
    // Combo15 starts at position 2, so moving it to 5 gives the copy something to undo.
    values.set_position(list, 5);
    values.set_check_state(check, 2);
    values.set_text(text, QStringLiteral("changed"));
    values.set_text(left_alone, QStringLiteral("kept"));

    QSignalSpy changed(&values, &ConfigValues::value_changed);
    // Only the listed slots are taken from fresh, and the -1 among them must be passed over
    // without harm. Text3(2) is not listed, so it keeps its own text.
    values.copy_values_at(fresh, {values.slot(list), values.slot(check), values.slot(text), -1});
    EXPECT_EQ(values.position(list), fresh.position(list));
    EXPECT_EQ(values.check_state(check), fresh.check_state(check));
    EXPECT_EQ(values.text(text), fresh.text(text));
    EXPECT_EQ(values.text(left_alone), QLatin1String("kept"));
    // Copying values back sends no value_changed, so code that shows these values cannot rely on
    // the signal to learn of it.
    EXPECT_EQ(changed.count(), 0);
}
