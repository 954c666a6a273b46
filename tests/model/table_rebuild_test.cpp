/*
 * Checks how a workspace's system and group tables are derived from the comma-separated text of
 * its tree records, and how unsaved changes are tracked. The table tests fill the tree, plant
 * stale cells, run a model function and read the cells back, which shows both what is overwritten
 * and what survives. Table rows go by system number, so SYS-020 feeds row 20. The other tests
 * cover the string of quick key states and the change marks, kept per system and once for the
 * whole profile.
 */
#include "model/table_rebuild.h"
#include "model/workspace.h"
#include "tree_fixture.h"

#include <gtest/gtest.h>

using model::GroupNameTable;
using model::SystemTable;
using model::Workspace;

TEST(TableRebuild, SystemAndGroupTablesFromTheTree)
{
    Workspace ws;
    // A name's position here is the type code the rebuild must store, so the order matters: "Edacs
    // Scat" at index 3 becomes system 4 and must give type "3".
    const char *types[] = {"Conventional", "Motorola", "Edacs Narrow/Wide", "Edacs Scat", "LTR",
        "P25 Standard", "P25 One Freq Trunk", "Mototrbo", "DMR One Freq Trunk", "NXDN",
        "NXDN One Freq Trunk"};
    for (int code = 0; code < 11; ++code) {
        const QString line =
            QStringLiteral("SIN,%1,Name %2,%3").arg(types[code]).arg(code).arg(code);
        ws.tv_data.add_top(model::system_key(code + 1), line);
    }
    // "DMR" alone must give 8, the same code as "DMR One Freq Trunk" in the array.
    ws.tv_data.add_top("SYS-020", "SIN,DMR,Old,.");
    ws.tv_data.add_top("SYS-021", "SIN,Unknown,Odd,.");
    // An unknown type name keeps the code already in the row, here 4. System 22 has no earlier
    // code and ends as 0.
    ws.system_table.set(21, SystemTable::type_col, "4");
    ws.tv_data.add_top("SYS-022", "SIN,Unknown,Odder");
    ws.tv_data.add_child("SYS-002", "GRP-002-05", "GIN,type,Fire,3,1");
    ws.tv_data.add_child("SYS-002", "TRN-002", "TRN,type,True");
    // A removed system loses its name but keeps the rest of its row; the used column stays.
    ws.system_table.set(30, SystemTable::name_col, "Gone");
    ws.system_table.set(30, SystemTable::quick_key_col, "4");
    ws.system_table.set(30, SystemTable::used_col, "1");
    ws.group_name_table.set(30, 1, GroupNameTable::name_col, "Gone group");

    model::rebuild_tables(ws);
    for (int code = 0; code < 11; ++code) {
        EXPECT_EQ(ws.system_table.at(code + 1, SystemTable::type_col), QString::number(code));
        EXPECT_EQ(ws.system_table.at(code + 1, SystemTable::name_col),
            QStringLiteral("Name ") + QString::number(code));
        EXPECT_EQ(ws.system_table.at(code + 1, SystemTable::quick_key_col), QString::number(code));
    }
    EXPECT_EQ(ws.system_table.at(20, SystemTable::type_col), QStringLiteral("8"));
    EXPECT_EQ(ws.system_table.at(21, SystemTable::type_col), QStringLiteral("4"));
    EXPECT_EQ(ws.system_table.at(22, SystemTable::type_col), QStringLiteral("0"));
    EXPECT_EQ(ws.system_table.at(22, SystemTable::quick_key_col), QString());
    EXPECT_EQ(ws.system_table.at(30, SystemTable::name_col), QString());
    EXPECT_EQ(ws.system_table.at(30, SystemTable::quick_key_col), QStringLiteral("4"));
    EXPECT_EQ(ws.system_table.at(30, SystemTable::used_col), QStringLiteral("1"));

    EXPECT_EQ(ws.group_name_table.at(2, 5, GroupNameTable::name_col), QStringLiteral("Fire"));
    EXPECT_EQ(ws.group_name_table.at(2, 5, GroupNameTable::quick_key_col), QStringLiteral("3"));
    EXPECT_EQ(ws.group_name_table.at(2, 5, GroupNameTable::lockout_col), QStringLiteral("1"));
    EXPECT_EQ(ws.group_name_table.at(2, 5, GroupNameTable::key_col), QStringLiteral("GRP-002-05"));
    EXPECT_EQ(ws.group_name_table.at(30, 1, GroupNameTable::name_col), QString());
}

TEST(TableRebuild, QuickKeyCensus)
{
    Workspace ws;
    // Key 3 is counted twice: for conventional system 1 and for site 1, whose "03" is read as a
    // number. The Motorola system's own 44 is not counted, only the keys of its sites; "." and
    // "None" count as no key.
    test::add_lines(ws.tv_data,
        {{"SYS-001", "SIN,Conventional,Conv,3"}, {"SYS-002", "SIN,Motorola,Moto,44"},
            {"SIT-002-001", "SIF,type,A,03"}, {"SIT-002-002", "SIF,type,B,."},
            {"SIT-002-003", "SIF,type,C,12"}, {"SIT-002-004", "SIF,type,D,None"},
            {"SYS-003", "SIN,Conventional,NoKey,."}, {"SYS-004", "SIN,Conventional,Max,99"}});
    ws.system_table.set(2, SystemTable::quick_key_col, "keep");
    ws.system_table.set(3, SystemTable::quick_key_col, "old");
    // A count left from an earlier run must return to zero, not be added to.
    ws.quick_key_counts[50] = 7;

    EXPECT_TRUE(model::count_quick_keys(ws));
    std::array<int, 101> expected {};
    expected[3] = 2;
    expected[12] = 1;
    expected[99] = 1;
    EXPECT_EQ(ws.quick_key_counts, expected);
    EXPECT_EQ(ws.system_table.at(1, SystemTable::quick_key_col), QStringLiteral("3"));
    // The census writes the key cell of conventional systems, emptying it for ".", but leaves the
    // Motorola system's cell alone while still refreshing its name.
    EXPECT_EQ(ws.system_table.at(2, SystemTable::quick_key_col), QStringLiteral("keep"));
    EXPECT_EQ(ws.system_table.at(3, SystemTable::quick_key_col), QString());
    EXPECT_EQ(ws.system_table.at(2, SystemTable::name_col), QStringLiteral("Moto"));

    // A key that is no key 0..99 is reported and skipped; the rest is still counted.
    ws.tv_data.add_child("SYS-002", "SIT-002-005", "SIF,type,E,100");
    ws.tv_data.add_child("SYS-002", "SIT-002-006", "SIF,type,F,x");
    ws.tv_data.add_child("SYS-002", "SIT-002-007", "SIF,type,G,12");
    EXPECT_FALSE(model::count_quick_keys(ws));
    EXPECT_EQ(ws.quick_key_counts[12], 2);
    // The array has 101 slots, so index 100 exists, yet a key of 100 must not be counted there.
    EXPECT_EQ(ws.quick_key_counts[100], 0);
}

TEST(TableRebuild, QuickKeyFlagsAndClearingTheTable)
{
    Workspace ws;
    EXPECT_EQ(ws.quick_key_flags, QString(100, QLatin1Char('1')));
    EXPECT_TRUE(model::set_quick_key_flag(ws, 0, QLatin1Char('2')));
    EXPECT_TRUE(model::set_quick_key_flag(ws, 99, QLatin1Char('0')));
    EXPECT_TRUE(ws.data_changed());
    // Keys 100 and -1 come with a valid state and key 5 with an invalid one, so range and state
    // are each tested alone.
    for (const auto &[key, state] :
        std::vector<std::pair<int, char>> {{100, '1'}, {-1, '1'}, {5, '3'}, {5, 'x'}})
        EXPECT_FALSE(model::set_quick_key_flag(ws, key, QLatin1Char(state))) << key << state;
    EXPECT_EQ(
        ws.quick_key_flags, QLatin1Char('2') + QString(98, QLatin1Char('1')) + QLatin1Char('0'));
    model::enable_all_quick_keys(ws);
    EXPECT_EQ(ws.quick_key_flags, QString(100, QLatin1Char('1')));

    // Row 500 is the last one cleared; 501 and 999 show that later rows keep their values.
    for (const int row : {0, 500, 501, 999})
        for (const int col : {0, 25})
            ws.system_table.set(row, col, "x");
    model::clear_system_table(ws);
    for (const int col : {0, 25}) {
        EXPECT_EQ(ws.system_table.at(0, col), QString());
        EXPECT_EQ(ws.system_table.at(500, col), QString());
        EXPECT_EQ(ws.system_table.at(501, col), QStringLiteral("x"));
        EXPECT_EQ(ws.system_table.at(999, col), QStringLiteral("x"));
    }
}

TEST(Workspace, UnsavedChangesAreForgottenOnlyWhenNoSystemHoldsAny)
{
    Workspace ws;
    EXPECT_FALSE(ws.data_changed());
    ws.mark_changed(3);
    ws.mark_changed(8);
    // System 8 still holds a change, so clearing system 3 must not reset the overall state.
    ws.clear_changed(3);
    EXPECT_TRUE(ws.data_changed());
    EXPECT_TRUE(ws.system_changed(8));
    ws.clear_changed(8);
    EXPECT_FALSE(ws.data_changed());

    ws.mark_changed(); // a profile-wide change outlives the systems' saves
    ws.mark_changed(2);
    ws.clear_changed(2);
    EXPECT_TRUE(ws.data_changed());
    ws.clear_all_changes();
    EXPECT_FALSE(ws.data_changed());

    EXPECT_EQ(ws.bank_names.size(), 101);
    // The list has 101 entries, but the default names end at bank 20.
    EXPECT_EQ(ws.bank_names.at(20), QStringLiteral("Bank 20"));
    EXPECT_EQ(ws.bank_names.at(21), QString());
}
