/*
 * Checks the text of printed bank pages line by line, and the line and page breaking of the
 * PrintLayout they are drawn on. The first test drives PrintLayout alone. The bank tests show a
 * system through the fixture, fill a group's grid from the workspace records, print that grid into
 * a fresh layout and read the pages back with page_lines. Filling comes before printing because
 * the printing calls are handed the grid, not the record tree. Expected rows are built from
 * columns counted from 1, so a cell that moves by one character fails the comparison.
 */
#include "files_fixture.h"

#include "files/print_bank_grid.h"
#include "files/print_commands.h"
#include "files/print_job.h"

#include <QFile>
#include <utility>

namespace {

using files::PrintItem;
using files::PrintLayout;

using test::at;

const QString rule92 = QString(92, QLatin1Char('-'));
const QString footer = QStringLiteral("Printed with ZOR-XT - Copyright (C) 2026 Korvo");

QString channel_titles()
{
    // The titles stand in the same columns as the cells of the rows below them, from 5 for the
    // frequency to 85 for the priority. Column 1 has no title because the row number goes there.
    return at({{5, "Frequency"}, {16, "Alpha Tag"}, {36, "LockOut"}, {47, "PL/DPL"},
        {55, "Tone L/Out"}, {67, "Attenuator"}, {79, "Mode"}, {85, "Priority"}});
}

// The lines of a page padded with empty lines up to the footer's line.
QStringList with_footer(QStringList lines, int footer_line = 68)
{
    // With the default of 68 the footer gets index 68 and the page has 69 lines. A list that is
    // already longer is not cut; the footer then simply follows it.
    while (lines.size() < footer_line)
        lines << QString();
    lines << footer;
    return lines;
}

TEST(PrintLayoutTest, TabsMoveOnOrToTheNextLineAndTextPastTheBottomStartsAPage)
{
    PrintLayout out(12000, 2000); // 9 pt lines of 216 twips: text fits while y <= 1284
    // "abc" fills columns 1 to 3, so column 3 is already taken and d goes to it on the next line.
    // Column 10 still lies ahead of d, so e stays on that line.
    out.print({PrintItem {1, QStringLiteral("abc")}, PrintItem {3, QStringLiteral("d")},
        PrintItem {10, QStringLiteral("e")}});
    // Column 0 prints at the left edge just as column 1 does, so y finds its column taken and
    // drops a line.
    out.print({PrintItem {0, QStringLiteral("x")}, PrintItem {1, QStringLiteral("y")}});
    out.print();
    out.print(QStringLiteral("z"));
    out.print(QStringLiteral("w")); // line 6 would pass the bottom
    out.print(QStringLiteral("v"));
    out.new_page();
    out.new_page(); // a break with nothing after it adds no page
    ASSERT_EQ(out.pages().size(), 2u);
    EXPECT_EQ(files::page_lines(out.pages()[0], 9),
        (QStringList {QStringLiteral("abc"), QStringLiteral("  d      e"), QStringLiteral("x"),
            QStringLiteral("y"), QString(), QStringLiteral("z")}));
    EXPECT_EQ(files::page_lines(out.pages()[1], 9),
        (QStringList {QStringLiteral("w"), QStringLiteral("v")}));
}

class BankPages : public test::FilesTest
{
};

TEST_F(BankPages, ChannelPageHasHeaderTitlesRuleRowsAndFooter)
{
    // An A4 sheet in twips, 210 by 297 mm.
    files::PrintLayout out(11905.5, 16837.8);
    show_system(metro);
    core::TextGrid &grid = grids.channel_layout_grids[0];
    model::fill_data_grid(ws.tv_data, metro, 0, grid, QStringLiteral("FRQ"));
    files::print_bank_grid(
        out, grid, *pages.channel_grid(0), true, files::bank_page_header(ws, metro, 0), 16, today);
    ASSERT_EQ(out.pages().size(), 1u);
    // Slots without a channel still print their number, which fills the block up to row 10. In row
    // 4 "CTCSS 100.0" covers columns 47 to 57, so the cell for column 55 no longer fits and the
    // rest of the row moves down.
    QStringList expected = {QStringLiteral("Zorvane  - 7/31/26"), QString(),
        QStringLiteral("System: Metro Fire QK:3"), QStringLiteral("Group#: 0"),
        QStringLiteral("Groupname: Dispatch QK:1"),
        QStringLiteral("Filename: /data/metro & co.rsf"), QString(), channel_titles(), rule92,
        at({{1, "1"}, {5, "154.4150"}, {16, "Engine 1"}, {36, "Off"}, {47, "100.0"}, {55, "Off"},
            {67, "Off"}, {79, "FM"}, {85, "On"}}),
        at({{1, "2"}, {5, "154.1900"}, {16, "Fireground <A&B>"}, {36, "Off"}, {55, "Off"},
            {67, "Off"}, {79, "FM"}, {85, "On"}}),
        QStringLiteral("3"),
        // A cell reaching past the next column pushes the rest of the row onto the next line.
        at({{1, "4"}, {5, "153.8300"}, {16, "Tac \"4\""}, {36, "Off"}, {47, "CTCSS 100.0"}}),
        at({{55, "Off"}, {67, "Off"}, {79, "FM"}, {85, "On"}}), QStringLiteral("5"),
        QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
        QStringLiteral("10")};
    EXPECT_EQ(files::page_lines(out.pages()[0], 9), with_footer(expected));

    // The same group read from the records with no entries prints nothing; from the editor's
    // grid it prints its page.
    files::PrintLayout empty(11905.5, 16837.8);
    model::fill_data_grid(
        ws.tv_data, metro, 1, grids.channel_layout_grids[1], QStringLiteral("FRQ"));
    files::print_bank_grid(empty, grids.channel_layout_grids[1], *pages.channel_grid(0), true,
        files::bank_page_header(ws, metro, 1), 16, today);
    EXPECT_TRUE(empty.pages().empty());
    files::print_bank_grid(empty, *pages.channel_grid(1), *pages.channel_grid(0), false,
        files::bank_page_header(ws, metro, 1), 16, today);
    ASSERT_EQ(empty.pages().size(), 1u);
    EXPECT_EQ(files::page_lines(empty.pages()[0], 9).mid(2, 3),
        (QStringList {QStringLiteral("System: Metro Fire QK:3"), QStringLiteral("Group#: 1"),
            QStringLiteral("Groupname: Empty")}));
}

TEST_F(BankPages, LongGroupContinuesOnANewPageWithTheFooterOnTheLast)
{
    files::PrintLayout out(11905.5, 16837.8);
    show_system(metro);
    model::fill_data_grid(
        ws.tv_data, metro, 2, grids.channel_layout_grids[2], QStringLiteral("FRQ"));
    files::print_bank_grid(out, grids.channel_layout_grids[2], *pages.channel_grid(0), true,
        files::bank_page_header(ws, metro, 2), 16, today);
    ASSERT_EQ(out.pages().size(), 2u);
    const QStringList first = files::page_lines(out.pages()[0], 9);
    const QStringList second = files::page_lines(out.pages()[1], 9);
    // Builds the expected text of channel r: row 1 reads 151.0000 and "Ch 1". Column 47 stays
    // empty because these channels print no tone.
    const auto row = [](int r) {
        return at({{1, qPrintable(QString::number(r))},
            {5, qPrintable(QStringLiteral("%1.0000").arg(150 + r))},
            {16, qPrintable(QStringLiteral("Ch %1").arg(r))}, {36, "Off"}, {55, "Off"}, {67, "Off"},
            {79, "FM"}, {85, "On"}});
    };
    EXPECT_EQ(first.at(4), QStringLiteral("Groupname: Long")); // "." is no key
    EXPECT_EQ(first.at(9), row(1));
    EXPECT_EQ(first.at(19), QString()); // after row 10
    // Nine lines of header, titles and rule, 60 rows and the empty lines after rows 10 to 50 make
    // 9 + 60 + 5 = 74. The empty line due after row 60 shows up on neither page.
    EXPECT_EQ(first.size(), 74);
    EXPECT_EQ(first.last(), row(60));
    EXPECT_EQ(second.at(0), row(61));
    EXPECT_EQ(second.at(9), row(70));
    EXPECT_EQ(second.at(10), QString());
    EXPECT_EQ(second.at(20), row(80));
    // The footer is again at index 68, the same line as on a single page.
    EXPECT_EQ(second.size(), 69);
    EXPECT_EQ(second.last(), footer);
}

TEST_F(BankPages, TalkgroupPageOfASystemNeverSaved)
{
    files::PrintLayout out(11905.5, 16837.8);
    show_system(county);
    model::fill_data_grid(
        ws.tv_data, county, 0, grids.talkgroup_layout_grids[0], QStringLiteral("TID"));
    files::print_bank_grid_with_type(out, grids.talkgroup_layout_grids[0], *pages.talkgroup_grid(0),
        files::bank_page_header(ws, county, 0), 16, today);
    ASSERT_EQ(out.pages().size(), 1u);
    // A system without a file leaves "Filename:" bare, and without quick keys the "QK:" parts are
    // missing too.
    QStringList expected = {QStringLiteral("Zorvane  - 7/31/26"), QString(),
        QStringLiteral("System: County Trunk"), QStringLiteral("Group#: 0"),
        QStringLiteral("Groupname: Police"), QStringLiteral("Filename:"), QString(),
        at({{7, "Talkgroup"}, {18, "Alpha Tag"}, {38, "LockOut"}, {49, "Priority"}}), rule92,
        at({{1, "1"}, {7, "1001"}, {18, "PD Dispatch"}, {38, "Off"}, {49, "On"}}),
        QStringLiteral("2"),
        at({{1, "3"}, {7, "1003"}, {18, "PD Car-Car"}, {38, "On"}, {49, "Off"}}),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")};
    EXPECT_EQ(files::page_lines(out.pages()[0], 9), with_footer(expected));

    files::PrintLayout none(11905.5, 16837.8);
    // The grid of group 5 was not filled in this test, so not even the header is printed.
    files::print_bank_grid_with_type(none, grids.talkgroup_layout_grids[5],
        *pages.talkgroup_grid(0), files::bank_page_header(ws, county, 5), 16, today);
    EXPECT_TRUE(none.pages().empty());
}

} // namespace
