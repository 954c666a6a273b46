/*
 * Checks the helpers that tick, find and copy list rows by a key attached to each item, then the
 * clearing of the model table. The fixture fills a three-column tree with unticked rows before
 * each of its tests, and the tests read the ticks back in row order. A one-column QListWidget then
 * goes through the same helpers. Row positions given by the helpers count from 1, with 0 for a key
 * not found, while Qt's own item calls count from 0.
 */
#include "core/model_table.h"
#include "ui/list_views.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Frequency / Name / Tone, three rows keyed like the import window's lists.
class ListViews : public ::testing::Test
{
protected:
    QTreeWidget list;

    void SetUp() override
    {
        list.setHeaderLabels({"Frequency", "Name", "Tone"});
        add("SIT-001", {"154.4300", "Fire", "100.0"});
        add("SIT-002", {"155.7750", "EMS", "DCS 23"});
        add("GRP-001", {"460.1250", "Police", ""});
    }

    // Passing the list to the constructor appends the row and gives the list ownership of it. The
    // key is set apart from the cell texts, so the helpers can find a row whatever it displays.
    void add(const QString &key, const QStringList &cells)
    {
        auto *item = new QTreeWidgetItem(&list, cells);
        item->setCheckState(0, Qt::Unchecked);
        ui::set_list_item_key(item, key);
    }

    QList<bool> ticks() const
    {
        QList<bool> states;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            states << (list.topLevelItem(i)->checkState(0) == Qt::Checked);
        return states;
    }
};

TEST_F(ListViews, TickUntickAndFindByKey)
{
    ui::check_list_item(&list, "SIT-002");
    ui::check_list_item(&list, "GRP-001");
    // A key that no row carries is ignored, for ticking here and for unticking below.
    ui::check_list_item(&list, "NONE");
    EXPECT_EQ(ticks(), QList<bool>({false, true, true}));
    ui::uncheck_list_item(&list, "SIT-002");
    ui::uncheck_list_item(&list, "NONE");
    EXPECT_EQ(ticks(), QList<bool>({false, false, true}));
    EXPECT_EQ(ui::count_checked_items(&list), 1);

    EXPECT_EQ(ui::list_item_index(&list, "SIT-001"), 1);
    EXPECT_EQ(ui::list_item_index(&list, "GRP-001"), 3);
    // The whole key must match: "SIT-00" begins two of the keys but finds neither.
    EXPECT_EQ(ui::list_item_index(&list, "SIT-00"), 0);
}

TEST_F(ListViews, TickAllOrByAFourCharacterPrefix)
{
    // Only a prefix of exactly four characters filters. "SIT" with three and "SIT-0" with five
    // tick all the rows, just as the empty one does. The match is case-sensitive, so "sit-" ticks
    // nothing.
    const struct
    {
        const char *prefix;
        QList<bool> ticked;
    } cases[] = {
        {"SIT-", {true, true, false}},
        {"GRP-", {false, false, true}},
        {"", {true, true, true}},
        {"SIT", {true, true, true}},
        {"sit-", {false, false, false}},
        {"SIT-0", {true, true, true}},
    };
    for (const auto &c : cases) {
        // Ticking by prefix only adds ticks, so those of the previous case must be cleared first.
        ui::uncheck_all_list_items(&list);
        ui::check_all_list_items(&list, c.prefix);
        EXPECT_EQ(ticks(), c.ticked) << c.prefix;
        EXPECT_EQ(ui::count_checked_items(&list), c.ticked.count(true)) << c.prefix;
    }
    // A prefix leaves the items it does not name as they were.
    ui::uncheck_all_list_items(&list);
    ui::check_list_item(&list, "GRP-001");
    ui::check_all_list_items(&list, "SIT-");
    EXPECT_EQ(ticks(), QList<bool>({true, true, true}));
}

TEST_F(ListViews, CopiesColumnsWithTabsAndLineEnds)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The number sets where the copy ends, counted back from the last column: of three columns, 1
    // copies all, 2 leaves out Tone and 3 keeps Frequency alone. A tab follows each cell, the last
    // one included, so the empty Tone of the third row shows as two tabs together.
    ASSERT_TRUE(ui::copy_list_to_clipboard(&list, 1));
    EXPECT_EQ(clipboard->text(),
        "154.4300\tFire\t100.0\t\r\n"
        "155.7750\tEMS\tDCS 23\t\r\n"
        "460.1250\tPolice\t\t\r\n");
    ASSERT_TRUE(ui::copy_list_to_clipboard(&list, 2));
    EXPECT_EQ(clipboard->text(), "154.4300\tFire\t\r\n155.7750\tEMS\t\r\n460.1250\tPolice\t\r\n");
    EXPECT_EQ(ui::list_as_text(&list, 3), "154.4300\t\r\n155.7750\t\r\n460.1250\t\r\n");

    // An empty list, or no column to copy, leaves the clipboard as it was.
    clipboard->setText("before");
    QTreeWidget empty;
    empty.setHeaderLabels({"Frequency", "Name"});
    EXPECT_FALSE(ui::copy_list_to_clipboard(&empty, 1));
    EXPECT_FALSE(ui::copy_list_to_clipboard(&list, 0));
    EXPECT_EQ(clipboard->text(), "before");
    EXPECT_EQ(ui::count_checked_items(&empty), 0);
}

TEST(ListWidgets, TheSameOperationsOnAOneColumnList)
{
    QListWidget list;
    for (const char *key : {"TID-1", "TID-2", "FRQ-1"}) {
        // The text is the key in lower case, so the prefix "TID-" can match only through the key.
        auto *item = new QListWidgetItem(QString::fromLatin1(key).toLower(), &list);
        item->setCheckState(Qt::Unchecked);
        ui::set_list_item_key(item, key);
    }
    ui::check_all_list_items(&list, "TID-");
    EXPECT_EQ(ui::count_checked_items(&list), 2);
    ui::uncheck_list_item(&list, "TID-2");
    ui::check_list_item(&list, "FRQ-1");
    EXPECT_EQ(list.item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list.item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(ui::list_item_index(&list, "FRQ-1"), 3);
    EXPECT_EQ(ui::list_as_text(&list, 1), "tid-1\t\r\ntid-2\t\r\nfrq-1\t\r\n");
    ui::uncheck_all_list_items(&list);
    EXPECT_EQ(ui::count_checked_items(&list), 0);

    // No list at all changes nothing and finds nothing.
    ui::check_all_list_items(static_cast<QListWidget *>(nullptr), "");
    // The casts choose between the tree and list overloads, which a bare nullptr would not do.
    EXPECT_EQ(ui::list_item_index(static_cast<QTreeWidget *>(nullptr), "TID-1"), 0);
}

TEST(ModelTable, ClearEmptiesEveryEntry)
{
    core::ModelTable table;
    table[0][0][0] = "a";
    table[20][16][6] = "z";
    table[7][3][2] = "m";
    core::clear_model_table(table);
    // Scans the whole table, so text left in an entry other than the three filled above would fail
    // too.
    for (const auto &plane : table)
        for (const auto &row : plane)
            for (const QString &entry : row)
                ASSERT_TRUE(entry.isEmpty());
}

} // namespace
