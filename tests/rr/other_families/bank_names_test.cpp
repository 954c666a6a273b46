/*
 * Checks how a chosen system name becomes a bank's name, and how scanlist categories are numbered
 * and counted. A test fills a fixture with the model, inputs and options, hands its import object
 * to a converter, then reads the results back from the same fixture. The bank-name converters
 * rewrite the option text, store it in the table and rebuild the bank list, while the target's log
 * and recorded calls show what else they did.
 */
#include "family_fixture.h"
#include "rr/import/other_families/converters.h"

#include <gtest/gtest.h>

using rr::import::SystemNameOption;
using namespace rr::import::other;

namespace {

struct BankNameCase
{
    const char *name;
    bool family250;
    SystemNameOption option;
    QString text; // Text1 or Text10
    int bank;
    // Added to the bank index to give the number in the list label: bank 0 with offset 1 reads
    // "Bank 1", bank 2 with offset 0 reads "Bank 2".
    int offset;
    QString stored; // the bank name and the box afterwards; "" = unchanged
    QString entry; // the chosen bank's list entry afterwards
    bool applied;
};

} // namespace

TEST(BankNames, TakeTheChosenNameAndRebuildTheListWithTheSameBank)
{
    // Agency names lose their blanks in both families, and the 250 case turns its comma into a
    // semicolon. The custom name gets underscores for = and the quote, loses its brackets and is
    // cut at 16 characters: "A__" plus "very long nam".
    const BankNameCase cases[] = {
        {"county name loses its blanks", false, SystemNameOption::AgencyOrCounty,
            "County Fire Dept", 2, 0, "CountyFireDept", "Bank 2: CountyFireDept", true},
        {"250 names keep no comma", true, SystemNameOption::AgencyOrCounty, "Fire, Rescue", 0, 1,
            "Fire;Rescue", "Bank 1: Fire;Rescue", false},
        {"custom name cleaned and cut", false, SystemNameOption::Custom,
            "A=\"very [long] name that goes on", 1, 0, "A__very long nam",
            "Bank 1: A__very long nam", true},
        {"250 custom name, no apply", true, SystemNameOption::Custom, "Ops", 3, 1, "Ops",
            "Bank 4: Ops", false},
    };
    for (const BankNameCase &c : cases) {
        SCOPED_TRACE(c.name);
        test::FamilyFixture fx;
        fx.model.group_count = 5;
        fx.target.add_table(QStringLiteral("bank_names"), {100, 0, 0});
        fx.target.set_cell(QStringLiteral("bank_names"), {0, 0, 0}, QStringLiteral("OLD"));
        fx.target.log.clear();
        fx.selection.options.name_option = c.option;
        (c.option == SystemNameOption::Custom ? fx.selection.options.custom_name
                                              : fx.selection.options.source_name) = c.text;
        fx.inputs.bank_index = c.bank;
        fx.inputs.bank_list_offset = c.offset;
        (c.family250 ? bank_names_250 : bank_names_96)(fx.import);
        const QString &box = c.option == SystemNameOption::Custom
            ? fx.selection.options.custom_name
            : fx.selection.options.source_name;
        EXPECT_EQ(box, c.stored);
        EXPECT_EQ(fx.target.cell(QStringLiteral("bank_names"), {c.bank, 0, 0}), c.stored);
        ASSERT_EQ(fx.inputs.bank_entries.size(), 5);
        EXPECT_EQ(fx.inputs.bank_entries[c.bank], c.entry);
        EXPECT_EQ(fx.inputs.bank_index, c.bank);
        EXPECT_EQ(fx.target.calls.size(), c.applied ? 1u : 0u);
    }
}

TEST(BankNames, DefaultChangesNothingAndNoBankStoresNothing)
{
    test::FamilyFixture fx;
    fx.target.add_table(QStringLiteral("bank_names"), {100, 0, 0});
    fx.selection.options.source_name = QStringLiteral("A B");
    fx.inputs.bank_entries = QStringList {QStringLiteral("Bank 0: X")};
    bank_names_96(fx.import);
    EXPECT_EQ(fx.selection.options.source_name, QStringLiteral("A B"));
    EXPECT_EQ(fx.inputs.bank_entries, QStringList {QStringLiteral("Bank 0: X")});
    EXPECT_TRUE(fx.target.log.isEmpty());

    fx.selection.options.name_option = SystemNameOption::AgencyOrCounty;
    // With no bank chosen the name is still cleaned and the list still rebuilt, but no cell is
    // stored; a write would add a bank_names entry to the log.
    fx.inputs.bank_index = -1;
    bank_names_96(fx.import);
    EXPECT_EQ(fx.selection.options.source_name, QStringLiteral("AB"));
    EXPECT_EQ(fx.target.log, QStringList {QStringLiteral("call apply_bnames()")});
    EXPECT_EQ(fx.inputs.bank_index, -1);
    EXPECT_EQ(fx.inputs.bank_entries.size(), fx.model.group_count);
}

TEST(ScanlistCategories, DistinctCategoriesInOrderWithTheirTickedCounts)
{
    test::FamilyFixture fx;
    // The new fifth entry must replace slot 5, while slot 30 must survive, so the builder may not
    // wipe the whole table.
    fx.state.scanlist_category_table[5] = {QStringLiteral("stale"), 9};
    fx.state.scanlist_category_table[30] = {QStringLiteral("kept"), 1};
    const QStringList cats {"A", "B", "A", "", "C", "", "B"};
    for (int i = 0; i < cats.size(); ++i)
        fx.add_row(3, {"1", "", "", "", cats[i]}, i != 6);
    fx.add_row(3, {"1", "", "", "", "D"}, false);
    build_group_numbers_250(fx.import);
    const auto &t = fx.state.scanlist_category_table;
    // Slots count from 1. The second A raises the first one's count, but both blank categories
    // open a slot of their own. The last B and the D row are unticked, which leaves B at 1 and
    // slot 6 empty.
    const QStringList names {"A", "B", "", "C", ""};
    const int counts[] = {2, 1, 1, 1, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t[size_t(i + 1)].name, names[i]) << i;
        EXPECT_EQ(t[size_t(i + 1)].count, counts[i]) << i;
    }
    EXPECT_EQ(t[6].name, QString());
    EXPECT_EQ(t[6].count, 0);
    EXPECT_EQ(t[30].name, QStringLiteral("kept"));
}
