// The system chooser's items and the rows each choice lists, in both modes.
#include "bulk/bulk_rows.h"
#include "bulk_fixture.h"

namespace {

using bulk::BulkMode;

// Joins each row into one string, key first and then the cells with bars between them. An empty
// cell leaves two bars side by side, so a missing or additional cell changes the text and fails
// the comparison.
QStringList texts(const std::vector<bulk::BulkRow> &rows)
{
    QStringList out;
    for (const bulk::BulkRow &row : rows)
        out << row.key + QLatin1Char('|') + row.cells.join(QLatin1Char('|'));
    return out;
}

// These site rows read the same whether one system or all records are listed, so several cases can
// share them. Group rows can't be shared that way: one system's list writes "G:" before the system
// name, and the all-records lists don't.
const char *const north = "SIT-002-001|SITE|  Metro  |North||1|40.209600|-74.209600|5|1";
const char *const south = "SIT-002-002|SITE|  Metro  |South||None|0|0|1|0";
const char *const capitol = "SIT-005-001|SITE|State|Capitol||7|30.267200|-97.741989|25|1";
// Differs from the full rows in what is absent: name, quick key, range and last cell stay empty,
// while latitude and longitude still read 0.
const char *const short_site = "SIT-002-003|SITE|  Metro  ||||0|0||";

struct ChoiceCase
{
    const char *name;
    BulkMode mode;
    // Either a system's own number (1, 2 and 5 here) or one of the all-records items, 995 to 999.
    int code;
    bool apply_enabled;
    // Three states count here. The GPS all-records cases expect no value, which differs from
    // false: a result of false there would fail the comparison.
    std::optional<bool> frame_enabled;
    QStringList site_rows;
    QStringList gps_rows;
};

class ChoiceTest : public test::BulkTest, public ::testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(ChoiceTest, ListsTheRowsOfTheChoice)
{
    const ChoiceCase &c = GetParam();
    const std::optional<bulk::ChoiceRows> rows = bulk::rows_for_choice(ws.tv_data, c.code, c.mode);
    // Has to stop the test on failure, because the lines below dereference the optional.
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->apply_enabled, c.apply_enabled);
    EXPECT_EQ(rows->frame_enabled, c.frame_enabled);
    EXPECT_EQ(texts(rows->site_rows), c.site_rows);
    EXPECT_EQ(texts(rows->gps_rows), c.gps_rows);
}

// The group stands between two sites because rows keep the order of the nodes, neither sorted by
// key nor grouped by kind.
const QStringList metro_gps = test::list({north,
    "GRP-002-00|GRP|G:  Metro  ||Dispatch|2|-33.868800|151.209300|10|1", south, short_site});
// Expected in both modes for system 1: refusing a conventional system in multi-site editing
// disables the frame and the apply button but still lists its groups.
const QStringList county_groups =
    test::list({"GRP-001-00|GRP|G:County||Engines|1|40.209600|-74.209600|5|1",
        "GRP-001-01|GRP|G:County||Tac|None|0|0|1|0"});

// The number after a site's key counts the rows listed, not the site's place in its system:
// Capitol is 0 when system 5 is listed alone and 2 when Metro's two sites come before it. Site
// rows are filled only for multi-site choices and for single systems that have sites; the
// all-records GPS items leave them empty.
INSTANTIATE_TEST_SUITE_P(Choices, ChoiceTest,
    ::testing::Values(
        // A conventional system has no sites to set: refused in multi-site editing.
        ChoiceCase {"ConventionalRefused", BulkMode::MultiSite, 1, false, false, {}, county_groups},
        ChoiceCase {"ConventionalGps", BulkMode::GpsBulk, 1, true, true, {}, county_groups},
        // One system lists its short site too, numbered on from 0.
        ChoiceCase {"Motorola", BulkMode::MultiSite, 2, true, true,
            test::list({"SIT-002-001|0|  Metro  |North|1", "SIT-002-002|1|  Metro  |South|None",
                "SIT-002-003|2|  Metro  ||"}),
            metro_gps},
        ChoiceCase {"P25", BulkMode::GpsBulk, 5, true, true,
            test::list({"SIT-005-001|0|State|Capitol|7"}),
            test::list({"GRP-005-03|GRP|G:State||Statewide|None|0|0|0|1", capitol})},
        // The all-records items skip the short site line and list in node order.
        ChoiceCase {"AllSites", BulkMode::MultiSite, 999, true, true,
            test::list({"SIT-002-001|0|  Metro  |North|1", "SIT-002-002|1|  Metro  |South|None",
                "SIT-005-001|2|State|Capitol|7"}),
            {}},
        ChoiceCase {"AllGroupsAndSites", BulkMode::GpsBulk, 997, true, std::nullopt, {},
            test::list({"GRP-001-00|GRP|County||Engines|1|40.209600|-74.209600|5|1",
                "GRP-001-01|GRP|County||Tac|None|0|0|1|0", north,
                "GRP-002-00|GRP|  Metro  ||Dispatch|2|-33.868800|151.209300|10|1", south,
                "GRP-005-03|GRP|State||Statewide|None|0|0|0|1", capitol})},
        ChoiceCase {"AllGroups", BulkMode::GpsBulk, 996, true, std::nullopt, {},
            test::list({"GRP-001-00|GRP|County||Engines|1|40.209600|-74.209600|5|1",
                "GRP-001-01|GRP|County||Tac|None|0|0|1|0",
                "GRP-002-00|GRP|  Metro  ||Dispatch|2|-33.868800|151.209300|10|1",
                "GRP-005-03|GRP|State||Statewide|None|0|0|0|1"})},
        ChoiceCase {"AllGpsSites", BulkMode::GpsBulk, 995, true, std::nullopt, {},
            test::list({north, south, capitol})}),
    [](const auto &info) { return std::string(info.param.name); });

class SystemChoiceTest : public test::BulkTest
{
};

// Separates two kinds of nothing: a system number without a node gives no result at all, while a
// node without children gives a result whose two lists are empty.
TEST_F(SystemChoiceTest, SystemWithoutNodeOrChildren)
{
    EXPECT_FALSE(bulk::rows_for_choice(ws.tv_data, 7, BulkMode::MultiSite));
    ws.tv_data.add_top(QStringLiteral("SYS-007"), QStringLiteral("SIN,LTR,Empty,None"));
    const auto rows = bulk::rows_for_choice(ws.tv_data, 7, BulkMode::GpsBulk);
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->site_rows.empty());
    EXPECT_TRUE(rows->gps_rows.empty());
}

TEST_F(SystemChoiceTest, ChooserItemsTrimTheNameAndTakeTheKeysNumber)
{
    // The part after the dash is no plain decimal number, so the item's code is expected to be 0.
    // The item is still offered, at the end, where its node was added.
    ws.tv_data.add_top(QStringLiteral("SYS-0x9"), QStringLiteral("SIN,LTR,Odd,None"));
    QStringList items;
    for (const bulk::SystemChoice &c : bulk::system_choices(ws.tv_data))
        items << c.text + QLatin1Char('=') + QString::number(c.code);
    // The stored name "  Metro  " comes out as " Metro ": its own blanks are trimmed and one is
    // put on either side by the item's format.
    EXPECT_EQ(items,
        test::list({" County / Conventional / [Q 5]=1", " Metro / Motorola / [Q 12]=2",
            " State / P25 Standard / [Q None]=5", " Odd / LTR / [Q None]=0"}));
    model::Workspace empty;
    EXPECT_TRUE(bulk::system_choices(empty.tv_data).empty());
}

TEST(SelectRows, ButtonsTickByKind)
{
    // The cells are left empty on purpose: the kind of a row can then come only from its key, GRP
    // or SIT.
    const std::vector<bulk::BulkRow> rows = {{QStringLiteral("SIT-002-001"), {}},
        {QStringLiteral("GRP-002-00"), {}}, {QStringLiteral("SIT-002-002"), {}}};
    // Runs parallel to the rows, one tick for each at the same index.
    std::vector<bool> ticked = {false, false, false};
    bulk::select_rows(rows, ticked, bulk::Selection::Groups);
    EXPECT_EQ(ticked, (std::vector<bool> {false, true, false}));
    // Selecting a kind adds to the ticks already there. Sites after Groups therefore gives all
    // three, while the same call after None, further down, gives only the two sites.
    bulk::select_rows(rows, ticked, bulk::Selection::Sites);
    EXPECT_EQ(ticked, (std::vector<bool> {true, true, true}));
    bulk::select_rows(rows, ticked, bulk::Selection::None);
    EXPECT_EQ(ticked, (std::vector<bool> {false, false, false}));
    bulk::select_rows(rows, ticked, bulk::Selection::Sites);
    EXPECT_EQ(ticked, (std::vector<bool> {true, false, true}));
    bulk::select_rows(rows, ticked, bulk::Selection::All);
    EXPECT_EQ(ticked, (std::vector<bool> {true, true, true}));
}

} // namespace
