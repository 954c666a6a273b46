/*
 * Contrasts two import targets: one that refuses every cell and offers no grid, and a recorder
 * that accepts a cell only inside a declared table and logs what it accepted.
 */
#include "rr/import/other_families/target_family.h"
#include "support/recording_target.h"

#include <gtest/gtest.h>

using rr::import::other::NullTarget;

TEST(FamilyTarget, NullTakesNothingAndTheRecorderKeepsOnlyWhatFits)
{
    NullTarget null;
    EXPECT_EQ(null.grid(QStringLiteral("bankgrid"), 0), nullptr);
    EXPECT_FALSE(null.set_cell(QStringLiteral("model_table"), {1, 1, 1}, QStringLiteral("x")));

    test::RecordingTarget target;
    // The sizes work as highest indexes, not counts: {0, 16, 6} is accepted here, {0, 17, 0} is
    // not.
    target.add_table(QStringLiteral("model_table"), {20, 16, 6});
    target.add_grid(QStringLiteral("bankgrid"), 2, 11, 8);
    EXPECT_TRUE(target.set_cell(QStringLiteral("model_table"), {0, 16, 6}, QStringLiteral("a")));
    EXPECT_FALSE(target.set_cell(QStringLiteral("model_table"), {0, 17, 0}, QStringLiteral("b")));
    EXPECT_FALSE(target.set_cell(QStringLiteral("site_table"), {0, 0, 0}, QStringLiteral("c")));
    target.call(QStringLiteral("load_group"), {3, QStringLiteral("x")});
    // Refused cells leave no trace in the log.
    EXPECT_EQ(target.log,
        QStringList(
            {QStringLiteral("model_table[0,16,6]=a"), QStringLiteral("call load_group(3,x)")}));
    ASSERT_NE(target.grid(QStringLiteral("bankgrid"), 2), nullptr);
    EXPECT_EQ(target.grid(QStringLiteral("bankgrid"), 2)->rows(), 11);
    EXPECT_EQ(target.grid(QStringLiteral("bankgrid"), 1), nullptr);
}
