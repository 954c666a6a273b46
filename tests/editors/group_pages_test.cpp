// Filling the group pages from the data tree and committing them back as records.
#include "group_editor_fixture.h"

#include "editors/group_records.h"
#include "grid/grid_access.h"
#include "grid/row_ops.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using test::GroupEditorTest;

TEST_F(GroupEditorTest, FillShowsTheExistingGroupsWithTheirPanels)
{
    for (int page = 0; page < core::GroupPages::page_count; ++page)
        EXPECT_EQ(editor->page_visible(page), page == 0 || page == 2) << page;
    EXPECT_EQ(editor->page_caption(0), "Fire");
    EXPECT_EQ(editor->page_caption(1), "");
    EXPECT_EQ(editor->page_caption(2), "Police");

    const core::GroupPanel fire {"Fire", "3", 1, "", "", "5", 0};
    const core::GroupPanel police {"Police", "None", 0, "40.1", "-75.2", "2", 1};
    const core::GroupPanel missing {"", "None", 0, "", "", "0", 1};
    EXPECT_EQ(editor->panel(0), fire);
    EXPECT_EQ(editor->findChild<QCheckBox *>("chk_grp_lo(0)")->checkState(), Qt::Checked);
    EXPECT_EQ(editor->findChild<QCheckBox *>("chk_gps(0)")->checkState(), Qt::Unchecked);
    EXPECT_EQ(editor->panel(2), police); // the quick key "." is not in the list
    EXPECT_EQ(editor->panel(1), missing);
    EXPECT_TRUE(labels.contains("GRP-001-00=Fire"));
    EXPECT_TRUE(labels.contains("GRP-001-02=Police"));
}

TEST_F(GroupEditorTest, RecordsStandOnTheRowsTheirKeysName)
{
    core::TextGrid &g = *editor->channel_grid(0);
    ASSERT_EQ(g.rows(), 26);
    EXPECT_EQ(g.row_texts(1).mid(1, 4), QStringList({"154.4300", "Engine 1", "Off", "Search"}));
    EXPECT_EQ(g.text(1, 17), "Off");
    // A record with fewer fields leaves the rest of its row empty.
    EXPECT_EQ(g.row_texts(25).mid(1), QStringList({"460.5000", "Far Row", "On"}) + QStringList(14));
    for (int r = 3; r <= 24; ++r)
        EXPECT_EQ(g.row_texts(r).mid(1).join(QString()), "") << r; // the TID on row 3 stays out
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(g.text(r, 0), QString::number(r));
    // A group without records, and one without a node: ten empty numbered rows.
    for (int page : {1, 3}) {
        EXPECT_EQ(editor->channel_grid(page)->rows(), 11) << page;
        EXPECT_EQ(editor->channel_grid(page)->text(10, 0), "10");
    }
}

TEST_F(GroupEditorTest, CommitGivesTheRecordsBack)
{
    // The group commit first leaves every group node without children.
    editor->commit_groups(1);
    EXPECT_EQ(group_lines("GRP-001-00"), QStringList {"GIN,type,Fire,3,1,,,5,0"});
    editor->commit_rows(1);

    const QString pad = QString(",").repeated(14);
    EXPECT_EQ(group_lines("GRP-001-00"),
        QStringList({"GIN,type,Fire,3,1,,,5,0",
            "FRQ-001-00-0001=FRQ:1,154.4300,Engine 1,Off,Search,Off,Off,FM,On,Off,Off,Off,Auto,"
            "All,,1,0,Off",
            "FRQ-001-00-0002=FRQ:2,154.2800,Dispatch" + pad + ",",
            "FRQ-001-00-0025=FRQ:25,460.5000,Far Row,On" + pad}));
    EXPECT_EQ(group_lines("GRP-001-02").first(), "GIN,type,Police,None,0,40.1,-75.2,2,1");
    EXPECT_FALSE(ws.tv_data.contains("GRP-001-01"));
    EXPECT_EQ(ws.tv_data.node("GRP-001-02")->parent()->key(), "SYS-001");
    EXPECT_EQ(ws.tv_data.node("FRQ-001-00-0001")->image(), 1);
    EXPECT_FALSE(ws.system_changed(1));
}

TEST_F(GroupEditorTest, CommitWritesTheVisiblePagesOnly)
{
    // A new group with an empty range box; a hidden page loses its group and its rows.
    editor->set_page_visible(3, true);
    editor->set_panel(3, {"Ems", "None", 0, "", "", "", 1});
    editor->channel_grid(3)->set_text(3, 1, "155.2200");
    editor->channel_grid(3)->set_text(4, 2, "no frequency");
    editor->set_page_visible(2, false);
    editor->commit_groups(1);
    editor->commit_rows(1);

    EXPECT_EQ(group_lines("GRP-001-03"),
        QStringList({"GIN,type,Ems,None,0,,,0,1",
            "FRQ-001-03-0003=FRQ:3,155.2200" + QString(",").repeated(16)}));
    EXPECT_EQ(editor->panel(3).range, "0");
    EXPECT_FALSE(ws.tv_data.contains("GRP-001-02"));
    EXPECT_FALSE(ws.tv_data.contains("FRQ-001-02-0001"));

    // Nothing is loaded: nothing changes.
    const QStringList before = test::dump(ws.tv_data);
    editor->commit_groups(0);
    editor->commit_rows(0);
    EXPECT_EQ(test::dump(ws.tv_data), before);
}

// A group's rows are numbered to 9999, the last number a record's key keeps: an inserted line
// that would push row 9999 further is refused before anything changes, and the commit then
// writes every record on its own row; an insert that fits moves the records with their rows.
TEST_F(GroupEditorTest, AnInsertedLineMovesNoRecordPastTheLastRow)
{
    for (const bool fits : {false, true}) {
        SCOPED_TRACE(fits);
        const int last = fits ? 9998 : 9999;
        ws.tv_data.clear();
        test::add_lines(ws.tv_data,
            {{"SYS-001", "SIN,Conventional,County"}, {"GRP-001-00", "GIN,type,Fire,3,1,,,5,0"},
                {"FRQ-001-00-0999", "FRQ:999,154.4300,Engine"}});
        ws.tv_data.add_child(QStringLiteral("GRP-001-00"),
            QStringLiteral("FRQ-001-00-%1").arg(last),
            QStringLiteral("FRQ:%1,155.1000,Last").arg(last));
        editor->fill(1, browser::PageKind::Channel);
        core::TextGrid &g = *editor->channel_grid(0);
        grid_context.current_grid = &g;
        g.set_cursor(1, 1);
        dialogs.clear();

        grid::insert_empty_line(grid_context, &g, {});
        editor->commit_groups(1);
        editor->commit_rows(1);

        QStringList keys;
        for (const model::DataNode *record : ws.tv_data.node("GRP-001-00")->children())
            keys << record->key() + QLatin1Char('=') + record->text().section(',', 0, 2);
        if (fits) {
            EXPECT_TRUE(dialogs.messages().isEmpty());
            EXPECT_EQ(keys,
                QStringList({"FRQ-001-00-1000=FRQ:1000,154.4300,Engine",
                    "FRQ-001-00-9999=FRQ:9999,155.1000,Last"}));
        } else {
            EXPECT_EQ(dialogs.messages(),
                QStringList {"The grid holds at most 9999 rows: inserting a row here would move "
                             "the filled row 9999 to row 10000.\nNothing was inserted."});
            EXPECT_EQ(keys,
                QStringList({"FRQ-001-00-0999=FRQ:999,154.4300,Engine",
                    "FRQ-001-00-9999=FRQ:9999,155.1000,Last"}));
        }
    }
}

// However a comma reached a cell or a group's name, the commit never splits a record with it: the
// row and the group keep the records they had, and a message says why.
TEST_F(GroupEditorTest, CommitKeepsTheRecordOfACellOrNameHoldingAComma)
{
    const QString group = ws.tv_data.node("GRP-001-00")->text();
    const QString row = ws.tv_data.node("FRQ-001-00-0001")->text();
    editor->channel_grid(0)->set_text(1, 2, "Name,With,Commas");
    editor->channel_grid(0)->set_text(4, 1, "145,5"); // a new row
    editor->set_panel(0, {"Fire,Rescue", "3", 1, "", "", "5", 0});
    dialogs.clear();
    editor->commit_groups(1);
    editor->commit_rows(1);
    EXPECT_EQ(ws.tv_data.node("GRP-001-00")->text(), group);
    EXPECT_EQ(ws.tv_data.node("FRQ-001-00-0001")->text(), row);
    EXPECT_FALSE(ws.tv_data.contains("FRQ-001-00-0004"));
    EXPECT_TRUE(ws.tv_data.contains("FRQ-001-00-0002"));
    EXPECT_EQ(dialogs.messages(),
        QStringList({"The text \"Fire,Rescue\" holds a comma or a line break, which no field of a "
                     "record may hold: the record of group 0 (it keeps the one it had) was not "
                     "written.",
            "The text \"Name,With,Commas\" holds a comma or a line break, which no field of a "
            "record may hold: row 1 of group 0 (it keeps the record it had) was not written.\n"
            "The text \"145,5\" holds a comma or a line break, which no field of a record may "
            "hold: row 4 of group 0 (a new row: it had no record to keep) was not written."}));
}

// The group's own record is sound, so the group commit replaces its node (and its records) before
// the rows go back: every refused row still keeps the record it had, every other row is written,
// and one message names the rows the commit did not write, with why.
TEST_F(GroupEditorTest, RowsTheCommitRefusesKeepTheirRecordsAndTheOthersAreWritten)
{
    const QString engine = ws.tv_data.node("FRQ-001-00-0001")->text();
    const QString far = ws.tv_data.node("FRQ-001-00-0025")->text();
    core::TextGrid *grid = editor->channel_grid(0);
    const int mode = grid->column_of("Mode");
    const struct
    {
        int row, col;
        const char *text;
    } edits[] = {
        {1, 2, "Fill,Comma"}, // refused, keeps "Engine 1"
        {25, mode, "FM\n"}, // refused, keeps "Far Row"
        {2, 2, "Dispatch 2"}, // written
        {6, 1, "155.0000"}, // a new row, written
        {7, 2, "Tag Only"}, // an alpha tag without a frequency: not written
        {8, 2, "Tag Too"},
    };
    for (const auto &e : edits)
        grid->set_text(e.row, e.col, QString::fromLatin1(e.text));
    // A row filled from a record without its frequency, as the scanner answers a protected
    // system's: not written, and named with the others.
    ASSERT_TRUE(grid->text(9, 1).isEmpty());
    grid->set_row_record(9, 9);
    dialogs.clear();
    editor->commit_groups(1);
    editor->commit_rows(1);

    const QString pad = QString(",").repeated(14);
    EXPECT_EQ(group_lines("GRP-001-00"),
        QStringList({"GIN,type,Fire,3,1,,,5,0", "FRQ-001-00-0001=" + engine,
            "FRQ-001-00-0002=FRQ:2,154.2800,Dispatch 2" + pad + ",",
            "FRQ-001-00-0006=FRQ:6,155.0000" + pad + ",,", "FRQ-001-00-0025=" + far}));
    EXPECT_EQ(dialogs.messages(),
        QStringList({"The text \"Fill,Comma\" holds a comma or a line break, which no field of "
                     "a record may hold: row 1 of group 0 (it keeps the record it had) was not "
                     "written.\n"
                     "The text \"FM\n\" holds a comma or a line break, which no field of a "
                     "record may hold: row 25 of group 0 (it keeps the record it had) was not "
                     "written.\n\n"
                     "A row without a frequency is not written, whatever else it holds. These rows "
                     "hold no frequency and were not written: group 0, rows 7 to 9."}));

    // One refused row alone is named in a sentence.
    grid->set_text(25, mode, "FM");
    grid->set_text(7, 2, QString());
    grid->set_text(8, 2, QString());
    dialogs.clear();
    editor->commit_groups(1);
    editor->commit_rows(1);
    EXPECT_EQ(ws.tv_data.node("FRQ-001-00-0001")->text(), engine);
    EXPECT_EQ(dialogs.messages(),
        QStringList({"The text \"Fill,Comma\" holds a comma or a line break, which no field of a "
                     "record may hold: row 1 of group 0 (it keeps the record it had) was not "
                     "written."}));
}

// A row holding a control character (a file written elsewhere) keeps the record it was filled
// from wherever a sort or an insert moved it, under the number of the row it stands on; every
// other row is written, each record once, and the message says what the row holds.
TEST_F(GroupEditorTest, ARefusedRowKeepsItsOwnRecordWhereverItMoved)
{
    ws.tv_data.set_text(ws.tv_data.node("FRQ-001-00-0001"), "FRQ:1,155.4300,Zed\tTag");
    editor->fill(1, browser::PageKind::Channel);
    core::TextGrid *grid = editor->channel_grid(0);
    // The filled rows first, by frequency.
    grid->sort_rows(
        1,
        [](const QString &a, const QString &b) { return !a.isEmpty() && (b.isEmpty() || a < b); },
        false);
    ASSERT_EQ(grid->text(2, 1), "155.4300");
    dialogs.clear();
    editor->commit_groups(1);
    editor->commit_rows(1);
    QStringList lines = group_lines("GRP-001-00");
    for (QString &line : lines) {
        while (line.endsWith(','))
            line.chop(1);
    }
    EXPECT_EQ(lines,
        QStringList({"GIN,type,Fire,3,1,,,5,0", "FRQ-001-00-0001=FRQ:1,154.2800,Dispatch",
            "FRQ-001-00-0002=FRQ:2,155.4300,Zed\tTag",
            "FRQ-001-00-0003=FRQ:3,460.5000,Far Row,On"}));
    EXPECT_EQ(dialogs.messages(),
        QStringList({"The text \"Zed\tTag\" holds a control character (code 9), which no field "
                     "of a record may hold: row 2 of group 0 (it keeps the record it had) was not "
                     "written."}));
    // Committed again, the row keeps the record it now has.
    dialogs.clear();
    editor->commit_groups(1);
    editor->commit_rows(1);
    EXPECT_EQ(ws.tv_data.node("FRQ-001-00-0002")->text(), "FRQ:2,155.4300,Zed\tTag");
}

// A frequency typing could not read stays in its cell, marked; the commit writes no record of it:
// a row filled from a record keeps that record, a new row none, and each is named.
TEST_F(GroupEditorTest, AFrequencyNoRecordKeepsIsNotWritten)
{
    editor->fill(1, browser::PageKind::Channel);
    core::TextGrid *grid = editor->channel_grid(0);
    const QString first = ws.tv_data.node("FRQ-001-00-0001")->text();
    grid->set_text(1, 1, "abc");
    grid->set_text(2, 1, "154.3000");
    grid->set_text(4, 1, "1e308");
    grid->set_text(4, 2, "New");
    dialogs.clear();
    editor->commit_groups(1);
    editor->commit_rows(1);
    EXPECT_EQ(ws.tv_data.node("FRQ-001-00-0001")->text(), first);
    EXPECT_TRUE(ws.tv_data.node("FRQ-001-00-0002")->text().startsWith("FRQ:2,154.3000,"));
    EXPECT_FALSE(ws.tv_data.contains("FRQ-001-00-0004"));
    EXPECT_EQ(dialogs.messages(),
        QStringList({"The frequency \"abc\" is no frequency a record keeps: row 1 of group 0 (it "
                     "keeps the record it had) was not written; it stays marked in its cell.\n"
                     "The frequency \"1e308\" is no frequency a record keeps: row 4 of group 0 (a "
                     "new row: it had no record to keep) was not written; it stays marked in its "
                     "cell."}));
    EXPECT_EQ(grid->text(1, 1), "abc");
}

TEST_F(GroupEditorTest, TrunkedSystemsFillAndWriteTalkgroups)
{
    state.current_system_index = state.loaded_system_index = 2;
    editor->fill(2, browser::PageKind::Talkgroup);
    EXPECT_TRUE(editor->talkgroup_pages());
    EXPECT_TRUE(editor->page_visible(1));
    EXPECT_EQ(editor->talkgroup_grid(1)->text(1, 1), "4001");
    // The channel grid of the page is not written for a trunked system.
    editor->channel_grid(1)->set_text(1, 1, "155.0000");
    editor->commit_groups(2);
    editor->commit_rows(2);
    EXPECT_EQ(group_lines("GRP-002-01"),
        QStringList({"GIN,type,Ops,None,0,,,0,1",
            "TID-002-01-0001=TID:1,4001,Ops 1,Off,Off,Off,Off,Off,Auto,All,,0,Off,Any"}));
}

// A commit writes no record past the data tree's limit: of a page made visible with three rows
// (as the group setup does), what finds no room is left out, and the user is told how much.
TEST_F(GroupEditorTest, CommitWritesNoRecordPastTheLimit)
{
    struct Case
    {
        int room;
        QStringList group; // what the commit writes of the new group
        int left_out;
    };
    const QString pad = QString(",").repeated(16);
    const Case cases[] = {
        {2, {"GIN,type,Ems,None,0,,,0,1", "FRQ-001-03-0001=FRQ:1,155.2200" + pad}, 2},
        {0, {}, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.room);
        ws.tv_data.clear();
        test::add_lines(ws.tv_data, test::group_fixture_lines);
        editor->fill(1, browser::PageKind::Channel);
        // The records as the editor writes them back (the stray talkgroup goes).
        editor->commit_groups(1);
        editor->commit_rows(1);
        test::fill_tree_to(ws.tv_data, model::DataTree::node_limit - c.room);
        editor->set_page_visible(3, true);
        editor->set_panel(3, {"Ems", "None", 0, "", "", "", 1});
        for (int r = 1; r <= 3; ++r)
            editor->channel_grid(3)->set_text(r, 1, QStringLiteral("155.2%1").arg(r + 1) + "00");
        dialogs.clear();

        editor->commit_groups(1);
        editor->commit_rows(1);
        EXPECT_EQ(ws.tv_data.count(), model::DataTree::node_limit);
        EXPECT_EQ(group_lines("GRP-001-03"), c.group);
        EXPECT_EQ(group_lines("GRP-001-00").size(), 4); // the rows already there stay
        EXPECT_EQ(dialogs.messages(),
            QStringList {QStringLiteral("ERROR: Out of storage space\nThe data tree holds at most "
                                        "30000 records: %1 rows or groups the editors show found "
                                        "no room in it and were not written.\nThey will not be "
                                        "saved.")
                             .arg(c.left_out)});
    }
}

// A sort moves the records to other rows: the commit that has room for none of the new rows
// knows the records the group held by themselves, not by their rows, and writes them all back.
TEST_F(GroupEditorTest, CommitKnowsTheRecordsItHeldWhereverASortMovedThem)
{
    editor->commit_groups(1);
    editor->commit_rows(1);
    core::TextGrid *grid = editor->channel_grid(0);
    grid->set_text(3, 1, "470.0000");
    grid->set_text(3, 2, "New Row");
    // Ascending by frequency: the empty rows first, then 154.28, 154.43, 460.5 and 470 on the
    // last four rows; the new row takes the last, which held "Far Row".
    grid::mark_sort_column(grid_context, grid, grid->column_of("Frequency"), 1, false);
    ASSERT_EQ(grid->text(grid->rows() - 1, 2), "New Row");
    test::fill_tree_to(ws.tv_data, model::DataTree::node_limit);
    dialogs.clear();

    editor->commit_groups(1);
    editor->commit_rows(1);
    QStringList names;
    for (const model::DataNode *child : ws.tv_data.node("GRP-001-00")->children())
        names << child->text().section(',', 2, 2);
    EXPECT_EQ(names, QStringList({"Dispatch", "Engine 1", "Far Row"}));
    EXPECT_EQ(ws.tv_data.count(), model::DataTree::node_limit);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains("1 rows or groups"))
        << dialogs.last_message().toStdString();
}

// Only a type with time slots shows the talkgroup grids' "DMR Tslot" column, on every page, made
// or not.
TEST_F(GroupEditorTest, TimeSlotColumnShowsForTypesWithTimeSlotsOnly)
{
    state.current_system_index = state.loaded_system_index = 2;
    editor->fill(2, browser::PageKind::Talkgroup);
    const auto slot_width = [this](int page) {
        const core::TextGrid *g = editor->talkgroup_grid(page);
        return g->col_width(g->column_of("DMR Tslot"));
    };
    for (const bool shown : {false, true, false}) {
        editor->show_time_slot_column(shown);
        for (int page : {0, 1, 7})
            EXPECT_EQ(slot_width(page), shown ? 80 : 0) << shown << " " << page;
        EXPECT_EQ(slot_width(12), shown ? 80 : 0) << "a page used later";
    }
}

TEST_F(GroupEditorTest, APanelMadeWhenItsPageFirstShowsReadsAsTheShownOne)
{
    // Page 0's panel is on show, page 3's is not made yet: both keep a value as the controls do.
    EXPECT_EQ(editor->findChild<QLineEdit *>("grp_text(3)"), nullptr);
    const struct
    {
        core::GroupPanel set;
        core::GroupPanel kept;
        const char *label; // of group 3
    } cases[] = {
        {{"Harbour Patrol 12", "7", 2, "1", "2", "3", 2},
            {"Harbour Patrol 1", "7", 2, "1", "2", "3", 2}, "Harbour Patrol 1"},
        {{"Ems", ".", 5, "", "", "", -1}, {"Ems", "None", 0, "", "", "", 0}, "Ems"},
    };
    for (const auto &c : cases) {
        for (int page : {0, 3}) {
            editor->set_panel(page, c.set);
            EXPECT_EQ(editor->panel(page), c.kept) << page;
        }
        EXPECT_EQ(labels.last(), QStringLiteral("GRP-001-03=") + QLatin1String(c.label));
    }

    // Shown, the page's controls hold the values set before; what they change is read back.
    editor->set_panel(3, cases[0].set);
    editor->set_page_visible(3, true);
    show();
    editor->show_page(3);
    QApplication::processEvents();
    auto *name = editor->findChild<QLineEdit *>("grp_text(3)");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), "Harbour Patrol 1");
    EXPECT_EQ(name->toolTip(), "# chars: 16");
    EXPECT_EQ(editor->findChild<QComboBox *>("cmb_grp_qk(3)")->currentText(), "7");
    EXPECT_EQ(editor->findChild<QCheckBox *>("chk_grp_lo(3)")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(editor->panel(3), cases[0].kept);
    name->setText("Coast");
    EXPECT_EQ(editor->panel(3).name, "Coast");
    EXPECT_EQ(labels.last(), "GRP-001-03=Coast");
}

TEST(GroupRecords, KeysWithoutARowAreSkipped)
{
    model::DataTree tree;
    test::add_lines(tree,
        {{"SYS-004", "SIN,Conventional"}, {"GRP-004-01", "GIN,type,A,None,0,,,0,1"},
            {"FRQ-004-01-0000", "FRQ:0,151.0000"}, {"FRQ-004-01-0002", "FRQ:2,152.0000"}});
    core::TextGrid grid(1, 3);
    editors::fill_group_grid(tree, 4, 1, grid, editors::channel_tag);
    EXPECT_EQ(grid.rows(), 11);
    EXPECT_EQ(grid.text(0, 1), "");
    EXPECT_EQ(grid.text(2, 1), "152.0000");
}

// Saves pictures of the editor for a person to look at when ZOR_SCREENSHOT_DIR names a folder.
TEST_F(GroupEditorTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZOR_SCREENSHOT_DIR not set";
    show();
    editor->show_page(0);
    editor->channel_grid(0)->set_cursor(2, 7);
    for (const QSize size : {QSize(1024, 768), QSize(1400, 900)}) {
        editor->resize(size);
        QApplication::processEvents();
        const QString name =
            folder + QStringLiteral("/group_editor_%1x%2.png").arg(size.width()).arg(size.height());
        EXPECT_TRUE(editor->grab().save(name)) << name.toStdString();
    }
}
