// The copy of a read into the data tree keeps the record limit, as every other road that makes
// records does: what finds no room stays in the scanner, and is named, row by row.
#include "scanner/transfer/read_copy.h"
#include "scanner/transfer/upload_work.h"

#include "model/record_limit.h"
#include "model/workspace.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace {

// A read tree of one conventional system "Big" (scanner index 5) of `groups` groups of `channels`
// channels each, as the read gathers it.
void fill_read_tree(model::DataTree &tree, int groups, int channels)
{
    tree.add_top(QStringLiteral("SYS-00005"),
        QStringLiteral("SIN,Conventional,Big,.,2,0,2,rsv,rsv,rsv,rsv,rsv,.,0,rsv,rsv,rsv,rsv,rsv,"
                       "NONE,0,0,400"));
    tree.add_child(QStringLiteral("SYS-00005"), QStringLiteral("TRN-00005"), QStringLiteral("TRN"));
    tree.add_child(QStringLiteral("SYS-00005"), QStringLiteral("QGL-00005"),
        QStringLiteral("QGL,type,2222222222"));
    int index = 10;
    for (int g = 1; g <= groups; ++g) {
        const QString group = QStringLiteral("GRP-%1").arg(++index);
        tree.add_child(QStringLiteral("SYS-00005"), group,
            QStringLiteral("GIN,type,G%1,.,0,00000000N,000000000W,1,0").arg(g));
        for (int c = 1; c <= channels; ++c)
            tree.add_child(group, QStringLiteral("CHAN-%1 - %2").arg(++index).arg(c),
                QStringLiteral("FRQ,0%1.0000,G%2 C%3,Off").arg(150 + g).arg(g).arg(c));
    }
}

} // namespace

// 20 groups of 1,505 channels are 30,123 records: the copy keeps 30,000, so every save opens again,
// and names the 123 channels of the last group it leaves out, which the erase question and the
// upload's summary name again.
TEST(ReadCopyTest, TheCopyKeepsTheRecordLimitAndNamesWhatItLeavesOut)
{
    model::DataTree read;
    fill_read_tree(read, 20, 1505);
    model::Workspace ws;
    const scanner::ReadCopy copy =
        scanner::replace_with_read_systems(ws, read, {QStringLiteral("SYS-00005")});
    EXPECT_EQ(ws.tv_data.count(), model::DataTree::node_limit);
    EXPECT_TRUE(model::within_record_limit(ws.tv_data));
    EXPECT_EQ(ws.tv_data.node(QStringLiteral("FRQ-001-19-1382"))->text(),
        QStringLiteral("FRQ,0170.0000,G20 C1382,Off"));
    EXPECT_EQ(ws.tv_data.node(QStringLiteral("FRQ-001-19-1383")), nullptr);
    const QString rows =
        QStringLiteral("123 channel(s) of the group \"G20\": 0170.0000 \"G20 C1383\", 0170.0000 "
                       "\"G20 C1384\", 0170.0000 \"G20 C1385\", 0170.0000 \"G20 C1386\", 0170.0000 "
                       "\"G20 C1387\", 0170.0000 \"G20 C1388\", 0170.0000 \"G20 C1389\", 0170.0000 "
                       "\"G20 C1390\", 0170.0000 \"G20 C1391\", 0170.0000 \"G20 C1392\", 113 more");
    EXPECT_EQ(copy.left_out,
        QStringLiteral("The data tree holds at most 30000 records: the read left out the 123 "
                       "records past them (\"Big\": ")
            + rows + QStringLiteral("). They are still in the scanner."));
    EXPECT_EQ(copy.rows_details.count(QStringLiteral("\"G20 C")), 123);
    EXPECT_TRUE(copy.rows_details.endsWith(QLatin1String("\"G20 C1505\"")));
    ASSERT_TRUE(ws.read_left_out.contains(1));
    EXPECT_EQ(ws.read_left_out.value(1).rows, rows);

    // "Delete All Systems First": the question names them, and so does the summary.
    EXPECT_EQ(scanner::erase_question(
                  {{QStringLiteral("SYS-00005"), QStringLiteral("Big")}}, ws.read_left_out),
        QStringLiteral("The scanner holds what the program does not, and erasing loses it:\n"
                       "\"Big\": ")
            + rows
            + QStringLiteral(", which the read left out\n\nThis will erase the selected "
                             "System(s), Select YES to continue."));
    EXPECT_EQ(scanner::left_in_scanner({{1, QStringLiteral("Big")}}, ws.read_left_out, {}),
        QStringList {QStringLiteral("\"Big\": ") + rows});
}

// A read within every limit leaves nothing out and says nothing.
TEST(ReadCopyTest, AReadWithinTheLimitsLeavesNothingOut)
{
    model::DataTree read;
    fill_read_tree(read, 2, 3);
    model::DataTree out;
    const scanner::ReadCopy copy =
        scanner::copy_read_tree(read, {QStringLiteral("SYS-00005")}, out, 20, {}, 11);
    EXPECT_EQ(out.count(), 11);
    EXPECT_TRUE(copy.left_out.isEmpty());
    EXPECT_TRUE(copy.rows_details.isEmpty());
    EXPECT_TRUE(copy.left_in_scanner.isEmpty());
}

// A group of 10,001 channels keeps 9,999 rows and a site of 1,001 frequencies 999, the widest row
// numbers of their keys: the copy names every row it leaves out (the text ten of each, the details
// all of them), and the workspace remembers them as left in the scanner.
TEST(ReadCopyTest, RowsPastThoseAGroupOrASiteKeepsAreNamedAndLeftInTheScanner)
{
    model::DataTree read;
    fill_read_tree(read, 1, 10001);
    read.add_top(QStringLiteral("SYS-00007"),
        QStringLiteral("SIN,Motorola,Metro,.,2,0,2,rsv,rsv,rsv,rsv,rsv,.,0,rsv,rsv,rsv,rsv,rsv,"
                       "NONE,0,0,400"));
    read.add_child(QStringLiteral("SYS-00007"), QStringLiteral("TRN-00007"), QStringLiteral("TRN"));
    read.add_child(QStringLiteral("SYS-00007"), QStringLiteral("QGL-00007"), QStringLiteral("QGL"));
    read.add_child(QStringLiteral("SYS-00007"), QStringLiteral("SITE-200"),
        QStringLiteral("SIF,type,North,.,0,0,AUTO,0,0,rsv,rsv,.,00000000N,000000000W,1,0,rsv,"
                       "800/900 Standard,Wide(standard),400,rsv"));
    for (int f = 1; f <= 1001; ++f)
        read.add_child(QStringLiteral("SITE-200"), QStringLiteral("TFQ-%1").arg(300 + f),
            QStringLiteral("TFQ,type,0%1.%2,0,0,0,NONE,0,,")
                .arg(851 + f / 10000)
                .arg(f, 4, 10, QLatin1Char('0')));
    model::Workspace ws;
    const scanner::ReadCopy copy = scanner::replace_with_read_systems(
        ws, read, {QStringLiteral("SYS-00005"), QStringLiteral("SYS-00007")});
    int channels = 0;
    int frequencies = 0;
    for (const model::DataNode *node : ws.tv_data.nodes()) {
        channels += node->key().startsWith(QLatin1String("FRQ-001-00-")) ? 1 : 0;
        frequencies += node->key().startsWith(QLatin1String("TFQ-002-001-")) ? 1 : 0;
    }
    EXPECT_EQ(channels, 9999);
    EXPECT_EQ(frequencies, 999);
    EXPECT_EQ(ws.tv_data.node(QStringLiteral("FRQ-001-00-9999"))->text(),
        QStringLiteral("FRQ,0151.0000,G1 C9999,Off"));
    const QString channel_rows = QStringLiteral(
        "2 channel(s) of the group \"G1\": 0151.0000 \"G1 C10000\", 0151.0000 \"G1 C10001\"");
    const QString frequency_rows =
        QStringLiteral("2 frequencies of the site \"North\": 0851.1000 MHz, 0851.1001 MHz");
    EXPECT_EQ(copy.left_out,
        QStringLiteral("The group \"G1\" of the system \"Big\" holds 10001 channel(s), and one "
                       "here keeps 9999: the read left out ")
            + channel_rows
            + QStringLiteral(". They are still in the scanner.\nThe site \"North\" of the system "
                             "\"Metro\" holds 1001 frequencies, and one here keeps 999: the read "
                             "left out ")
            + frequency_rows + QStringLiteral(". They are still in the scanner."));
    EXPECT_EQ(copy.rows_details,
        QStringLiteral("\"Big\", the group \"G1\": 0151.0000 \"G1 C10000\", 0151.0000 \"G1 "
                       "C10001\"\n\"Metro\", the site \"North\": 0851.1000 MHz, 0851.1001 MHz"));
    EXPECT_EQ(ws.read_left_out.value(1).rows, channel_rows);
    EXPECT_EQ(ws.read_left_out.value(2).rows, frequency_rows);
}
