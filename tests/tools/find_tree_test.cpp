// The duplicate search over copied records: the rows of each menu search on the fixture profile,
// its slices, and the variant of the family with three-digit group numbers.
#include "find_fixture.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "model/tree_copy.h"
#include "tools/find_tree.h"

#include <cmath>

namespace {

using test::FindTest;

// Checks the duplicate searches over records held in a DataTree, where a line such as
// "FRQ,460.125,..." sits under a key that names its system and group. The search helper copies the
// profile's records with a key prefix into the scratch tree and returns the found rows as text;
// other tests add their own records to that tree. The same search is also run in slices through
// TreeDuplicateSearch and must give identical rows. Sets are made by equal numeric values, so the
// last tests check how a frequency's spelling is read, both through the search and directly
// through record_number.
class FindTree : public FindTest
{
protected:
    QStringList search(const char *prefix, int system, bool frequencies)
    {
        // The expected lists hold each record once, so the copy has to replace what an earlier
        // case left in the scratch tree.
        model::copy_nodes_by_prefix(ws.tv_data, ws.scratch_tree, QLatin1String(prefix));
        return test::rows_text(tools::find_tree_duplicates(
            ws.scratch_tree, {ws.system_table, ws.group_name_table}, system, frequencies));
    }
};

TEST_F(FindTree, EachMenuSearchListsItsSetsInTreeOrder)
{
    // The records in ws.tv_data and the system and group names in the expected rows come from this
    // profile.
    test::add_profile(ws);
    const struct
    {
        const char *prefix;
        // The system whose records are compared; -1 compares across all systems in the tree.
        int system;
        // True pairs frequencies by value, false pairs talkgroup ids by text.
        bool frequencies;
        // The first row of a set has a key of A* and its index in the list, later rows have an
        // empty one. The index runs on through the sets: a first set at rows 0 and 1 makes the
        // second start with A*2|2. Then follow the value marked ORG or DUP, tone, tag, system and
        // group, with the record's key at the end.
        QStringList rows;
    } cases[] = {
        // Interleaved sets, one value spelled two ways; the lone frequency without a number is
        // no duplicate within its system.
        {"FRQ-001", 1, true,
            {"A*0|0|ORG:460.125|67.0|Disp A|Alpha County|Fire||FRQ-001-00-0001",
                "|1|DUP:460.125|71.9|Disp B|Alpha County|Fire||FRQ-001-00-0003",
                "A*2|2|ORG:154.43||Tac 1|Alpha County|Fire||FRQ-001-00-0002",
                "|3|DUP:154.43||Tac 2|Alpha County|Police||FRQ-001-01-0001"}},
        {"FRQ-002", 2, true,
            {"A*0|0|ORG:851||Site A|Beta City|Ops||FRQ-002-00-0003",
                "|1|DUP:851||Site B|Beta City|Ops||FRQ-002-00-0004",
                "|2|DUP:851||Site C|Beta City|Ops||FRQ-002-00-0005"}},
        // Across systems: a set spans both, and no number and an empty text both read as 0.
        {"FRQ-", -1, true,
            {"A*0|0|ORG:460.125|67.0|Disp A|Alpha County|Fire||FRQ-001-00-0001",
                "|1|DUP:460.125|71.9|Disp B|Alpha County|Fire||FRQ-001-00-0003",
                "|2|DUP:460.125||Ops 1|Beta City|Ops||FRQ-002-00-0001",
                "A*3|3|ORG:154.43||Tac 1|Alpha County|Fire||FRQ-001-00-0002",
                "|4|DUP:154.43||Tac 2|Alpha County|Police||FRQ-001-01-0001",
                "A*5|5|ORG:0||No Number|Alpha County|Police||FRQ-001-01-0002",
                "|6|DUP:0||Empty|Beta City|Ops||FRQ-002-00-0002",
                "A*7|7|ORG:851||Site A|Beta City|Ops||FRQ-002-00-0003",
                "|8|DUP:851||Site B|Beta City|Ops||FRQ-002-00-0004",
                "|9|DUP:851||Site C|Beta City|Ops||FRQ-002-00-0005"}},
        // Blanks around an id do not count, a leading zero does, empty ids never pair.
        {"TID-", -1, false,
            {"A*0|0|ORG:1234||T1|Metro|Dispatch||TID-003-00-0001",
                "|1|DUP:1234||T2|Metro|Dispatch||TID-003-00-0002",
                "|2|DUP:1234||T3|Metro|Dispatch||TID-003-00-0003"}},
        {"TID-003", 3, false,
            {"A*0|0|ORG:1234||T1|Metro|Dispatch||TID-003-00-0001",
                "|1|DUP:1234||T2|Metro|Dispatch||TID-003-00-0002",
                "|2|DUP:1234||T3|Metro|Dispatch||TID-003-00-0003"}},
        // The one-system search ignores records of other systems in the tree.
        {"FRQ-", 1, true,
            {"A*0|0|ORG:460.125|67.0|Disp A|Alpha County|Fire||FRQ-001-00-0001",
                "|1|DUP:460.125|71.9|Disp B|Alpha County|Fire||FRQ-001-00-0003",
                "A*2|2|ORG:154.43||Tac 1|Alpha County|Fire||FRQ-001-00-0002",
                "|3|DUP:154.43||Tac 2|Alpha County|Police||FRQ-001-01-0001"}},
        {"FRQ-009", 9, true, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(search(c.prefix, c.system, c.frequencies), c.rows) << c.prefix << c.system;
}

TEST_F(FindTree, SlicesGiveTheSameRowsAndTheProgressRisesToTheEnd)
{
    test::add_profile(ws);
    model::copy_nodes_by_prefix(ws.tv_data, ws.scratch_tree, QStringLiteral("FRQ-"));
    // The unsliced result is the reference for the sliced run over the same tree.
    const tools::FindRows whole = tools::find_tree_duplicates(
        ws.scratch_tree, {ws.system_table, ws.group_name_table}, -1, true);
    tools::TreeDuplicateSearch search(
        ws.scratch_tree, {ws.system_table, ws.group_name_table}, -1, true);
    tools::FindRows sliced;
    int last = 0;
    for (bool more = true; more;) {
        // The smallest slice gives the most chances to lose or reorder rows at a slice boundary.
        // The rows are taken after the step that returns false too, or those of the last slice
        // would be missed.
        more = search.step(1);
        EXPECT_GE(search.progress(), last);
        last = search.progress();
        for (tools::FindRow &row : search.take_rows())
            sliced.push_back(std::move(row));
    }
    // The loop shows that progress never falls; this shows that it also arrives at 100.
    EXPECT_EQ(search.progress(), 100);
    EXPECT_EQ(test::rows_text(sliced), test::rows_text(whole));
    // The row keeps the line it listed.
    EXPECT_EQ(sliced.front().record, QStringLiteral("FRQ,460.1250,Disp A,Off,67.0"));
}

TEST_F(FindTree, RecordsWithLineEndsOrFewFieldsAndRoundValuesPairUp)
{
    model::DataTree &t = ws.scratch_tree;
    // The records pair up as 1 with 3, 2 with 4 and 5 with 6. A carriage return inside a field is
    // skipped, so "2\r00.00" reads as 200, and 0400 equals 400. Fields a short record lacks are
    // listed as empty.
    const char *const records[][2] = {
        {"FRQ-001-00-0001", "FRQ,100,A,Off,67.0\r\n"},
        {"FRQ-001-00-0002", "FRQ,200,B"},
        {"FRQ-001-00-0003", "FRQ,100.0,C,Off,71.9"},
        {"FRQ-001-00-0004", "FRQ,2\r00.00,D\r\n"},
        {"FRQ-001-00-0005", "FRQ,400"},
        {"FRQ-001-00-0006", "FRQ,0400,,Off,"},
    };
    for (const auto &r : records)
        t.add_top(QLatin1String(r[0]), QLatin1String(r[1]));
    // Round values, each twice: numbers whose low bits are all alike.
    for (int pass = 0; pass < 2; ++pass) {
        // The values run from 1024 to 204800. The second pass adds them all again, so the partners
        // stand 200 records apart, and the key's last part tells the passes apart.
        for (int k = 0; k < 200; ++k)
            t.add_top(QStringLiteral("FRQ-002-00-%1-%2").arg(k).arg(pass),
                QStringLiteral("FRQ,%1,R").arg((k + 1) * 1024));
    }
    const tools::FindRows rows =
        tools::find_tree_duplicates(t, {ws.system_table, ws.group_name_table}, -1, true);
    // Six rows from the hand-written records and 200 pairs from the round values. It must hold
    // before the slicing and indexing below.
    ASSERT_EQ(rows.size(), 6u + 400u);
    // No profile is loaded here, so the system and group columns stay empty.
    EXPECT_EQ(test::rows_text({rows.begin(), rows.begin() + 6}),
        (QStringList {"A*0|0|ORG:100|67.0|A||||FRQ-001-00-0001",
            "|1|DUP:100|71.9|C||||FRQ-001-00-0003", "A*2|2|ORG:200||B||||FRQ-001-00-0002",
            "|3|DUP:200||D||||FRQ-001-00-0004", "A*4|4|ORG:400||||||FRQ-001-00-0005",
            "|5|DUP:400||||||FRQ-001-00-0006"}));
    for (size_t i = 6; i < rows.size(); i += 2) {
        // Turns a row index back into k: rows 8 and 9 give k = 1, the pair FRQ-002-00-1-0 and
        // FRQ-002-00-1-1.
        const int k = int(i - 6) / 2;
        EXPECT_EQ(rows[i].cells[tools::ColKey], QStringLiteral("FRQ-002-00-%1-0").arg(k));
        EXPECT_EQ(rows[i + 1].cells[tools::ColKey], QStringLiteral("FRQ-002-00-%1-1").arg(k));
    }
}

TEST_F(FindTree, EverySpellingOfAFrequencyJoinsTheSetOfItsValue)
{
    // Plain digits are read the quick way, the rest the full way: both must give the same value.
    const char *const frequencies[] = {"460.125", "154.43", " 460.125 ", "+154.43", "1.5443e2",
        "460.1250000000000", "-0", "0", "851 MHz", "851", "12.5.3", "12.5", "460.1251",
        "123456789012345", "123456789012345.0", "0.10", ".1"};
    model::DataTree &t = ws.scratch_tree;
    // Each spelling gets its own letter as alpha tag, and the letter's code ends its key: A gives
    // 0065. The listed tags then show which spellings were joined.
    char tag = 'A';
    for (const char *frequency : frequencies) {
        t.add_top(QStringLiteral("FRQ-001-00-%1").arg(int(tag), 4, 10, QLatin1Char('0')),
            QStringLiteral("FRQ,%1,%2").arg(QLatin1String(frequency), QChar(tag)));
        ++tag;
    }
    QStringList listed;
    for (const tools::FindRow &row :
        tools::find_tree_duplicates(t, {ws.system_table, ws.group_name_table}, -1, true))
        listed << row.cells[tools::ColData] + QLatin1Char(' ') + row.cells[tools::ColAlphaTag];
    // Sets come in the order of their first member, so F, the sixth record, is listed ahead of B.
    // M (460.1251) differs from 460.125 in the last digit and is absent because it has no partner.
    EXPECT_EQ(listed,
        (QStringList {"ORG:460.125 A", "DUP:460.125 C", "DUP:460.125 F", "ORG:154.43 B",
            "DUP:154.43 D", "DUP:154.43 E", "ORG:0 G", "DUP:0 H", "ORG:851 I", "DUP:851 J",
            "ORG:12.5 K", "DUP:12.5 L", "ORG:123456789012345 N", "DUP:123456789012345 O",
            "ORG:0.1 P", "DUP:0.1 Q"}));
}

TEST_F(FindTree, TheOtherFamilyPairsPaddedValuesInSortedOrder)
{
    model::DataTree &t = ws.scratch_tree;
    // In this family the tone is the seventh field of a record, not the fifth.
    t.add_top(QStringLiteral("FRQ-001-000-0001"), QStringLiteral("FRQ,460.125,A,Off,,,67.0"));
    t.add_top(QStringLiteral("FRQ-001-000-0002"), QStringLiteral("FRQ,154.4,Lone,Off,,,"));
    t.add_top(QStringLiteral("FRQ-001-001-0001"), QStringLiteral("FRQ,460.1250,B,Off,,,"));
    t.add_top(QStringLiteral("FRQ-001-001-0002"), QStringLiteral("FRQ, 0460.125,C,Off,,,71.9"));
    ws.system_table.set(1, model::SystemTable::name_col, QStringLiteral("Alpha"));
    // Group 1 gets a name and group 0 does not, which is why the first expected row has an empty
    // group column.
    ws.group_name_table.set(1, 1, model::GroupNameTable::name_col, QStringLiteral("Second"));
    // The value is listed in the padded form 0460.1250, the first row of a set without a prefix
    // and the later ones with "DUP: ". The lone 154.4 is left out.
    EXPECT_EQ(test::rows_text(tools::find_department_duplicates(
                  t, {ws.system_table, ws.group_name_table}, true)),
        (QStringList {"FRQ-001-000-0001||0460.1250|67.0|A|Alpha|||FRQ-001-000-0001",
            "FRQ-001-001-0001||DUP: 0460.1250||B|Alpha|Second||FRQ-001-001-0001",
            "FRQ-001-001-0002||DUP: 0460.1250|71.9|C|Alpha|Second||FRQ-001-001-0002"}));
}

} // namespace

// The search's own one-pass reading of a record's frequency gives, for every spelling, the very
// number the cells' reading gives for the field: sets are made by equal values.
TEST(FindTreeNumber, ReadsEveryFieldAsTheCellsReadItsNumber)
{
    const char *const fields[] = {"154.4300", "0154.43", "154", ".5", "5.", "0", "", " 154.43 ",
        "154.4.3", "abc", "12abc", "+154.43", "-154.43", "1e3", "1.5e-3", "123456789012345",
        "1234567890123456", "12345678901234.5", "1234567890123.45", "0.000000000000001",
        "999999999999999.9", "460.1\r\n25", "1e400", "-0"};
    for (const char *field : fields) {
        const QString text = QString::fromLatin1(field);
        const QString line = QStringLiteral("FRQ:1,") + text;
        // Adding 0.0 turns a negative zero into a positive one and leaves other numbers as they
        // are, so "-0" is expected to read as plain 0.
        const double expected = core::leading_number(core::field_of(line, 1)) + 0.0;
        // The field is tried once followed by a comma and once at the very end of the record,
        // since a one-pass reader has to stop at both.
        for (const QString &record : {QString(line + QStringLiteral(",Tag")), line}) {
            const double read = tools::record_number(record);
            // The sign is compared separately because -0.0 == 0.0 holds, and the comparison of
            // values would miss a negative zero.
            EXPECT_EQ(std::signbit(read), std::signbit(expected)) << field;
            EXPECT_EQ(read, expected) << field;
        }
    }
}
