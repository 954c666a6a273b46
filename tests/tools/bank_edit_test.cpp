// The memory manager: Copy, Move, Swap and Insert on the banks' grids and names, its refusals and
// its question, the bank list items, the dialog's choices, the marks of Apply and the "bankedit"
// settings.
#include "bank_pages.h"
#include "core/settings.h"
#include "editors/group_records.h"
#include "model/node_keys.h"
#include "model/record_grids.h"
#include "model/workspace.h"
#include "support/fake_group_pages.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "tools/bank_edit.h"
#include "tools/bank_edit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <map>

namespace {

using tools::BankOperation;

// A system whose banks 2 and 5 hold channels (bank 5 in its twelfth row only), banks 2, 5 and 8
// talkgroups; bank 7 has no name.
struct Banks
{
    // Fills a small, uneven set of banks, so that a row or name landing in the wrong place shows
    // up in state(). A bank set here without a name keeps the one the workspace starts with, which
    // the tests expect to be "Bank N".
    Banks()
    {
        // The shown system. The record test builds its tree under system 4 and the Apply test
        // expects the change mark on system 4, so a different number here breaks both.
        pages.system = 4;
        using test::fill_bank;
        fill_bank(pages.channel_grid(2), {"151.0000", "152.0000", "153.0000"}, "Two");
        // Eleven blank rows come before the frequency. That makes the grid twelve rows long where
        // the others have ten, so its summary reads "12:" and eleven commas before "451.0000", and
        // a copy that fails to carry the row count or the blank rows is noticed.
        QStringList five(11);
        five << QStringLiteral("451.0000");
        fill_bank(pages.channel_grid(5), five, "Five");
        fill_bank(pages.talkgroup_grid(2), {"100", "200"});
        fill_bank(pages.talkgroup_grid(5), {"500"});
        // Talkgroups without channels: Insert on channels must leave them in place, and the bank
        // list must still call this bank empty.
        fill_bank(pages.talkgroup_grid(8), {"800"});
        ws.bank_names[2] = QStringLiteral("Two");
        ws.bank_names[5] = QStringLiteral("Five");
        // A null name, which has to travel like any other: after an insert at bank 2 it is bank 8
        // that has no name.
        ws.bank_names[7] = QString();
    }
    // Per bank: "name|channels|talkgroups".
    QStringList state()
    {
        // The index in the list is the bank number, so a test can take the state before an
        // operation and replace just the entries it expects to differ.
        QStringList banks;
        for (int i = 0; i < 20; ++i) {
            banks << ws.bank_names[i] + '|' + test::bank_summary(pages.channel_grid(i)) + '|'
                    + test::bank_summary(pages.talkgroup_grid(i));
        }
        return banks;
    }
    // Puts data into bank 19, the one Insert pushes out. With it filled, an insert of channels has
    // something to lose and must ask first.
    void fill_last_bank()
    {
        test::fill_bank(pages.channel_grid(19), {"460.0000"});
        ws.bank_names[19] = QStringLiteral("Last");
    }
    // Applies a choice to the twenty banks that state() reads, without the optional record lines;
    // the test of refused rows calls the operation itself to pass them.
    tools::BankApplyOutcome apply(const tools::BankChoice &c)
    {
        return tools::apply_bank_operation(pages, ws.bank_names, c, 20);
    }

    model::Workspace ws;
    test::FakeGroupPages pages {core::xt_constants()};
};

// Sets what the cases vary and leaves trunk_settings at its default; the one case that needs it
// sets it afterwards.
tools::BankChoice choice(int s, int t, BankOperation op, bool f, bool tg, bool tag)
{
    tools::BankChoice c;
    c.source = s;
    c.target = t;
    c.operation = op;
    c.frequencies = f;
    c.talkgroups = tg;
    c.tag = tag;
    return c;
}

// gtest builds a new fixture for each test but not for each case within one, so the loops below
// clear the scripted dialogs themselves before they count calls or messages.
class BankEdit : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
};

// Compares the whole state of the twenty banks with the state before plus the listed changes, so
// an operation that also touches a bank not listed fails its case.
TEST_F(BankEdit, OperationsGiveExactGridsAndNames)
{
    struct Case
    {
        const char *what;
        tools::BankChoice choice;
        std::map<int, const char *> changed; // the banks that differ afterwards
        // Tells whether a cell changed, not whether anything did: copying empty bank 0 to empty
        // bank 1 renames bank 1 and still reports false.
        bool grids_changed = true;
    };
    // Neither channels nor talkgroups are ticked, which gives NoData in the refusal test. With the
    // trunk settings ticked the same choice counts as having something to do and ends in Done.
    tools::BankChoice trunk_only = choice(2, 5, BankOperation::Copy, false, false, true);
    trunk_only.trunk_settings = true;
    // The name follows the channels: a copy of talkgroups keeps "Five" though the tag is ticked.
    // Insert at 2 moves channels and names up by one even with the tag unticked: "Two" goes from 2
    // to 3, "Five" from 5 to 6, the null name from 7 to 8, and bank 2 becomes "Empty Bank".
    // Talkgroups stay, so bank 8 keeps 800. Insert does not look at the target, so source and
    // target may both be 2 without a refusal.
    const Case cases[] = {
        {"copy with tag", choice(2, 5, BankOperation::Copy, true, false, true),
            {{5, "Two|10:151.0000,152.0000,153.0000|10:500"}}},
        {"copy of talkgroups: no name", choice(2, 5, BankOperation::Copy, false, true, true),
            {{5, "Five|12:,,,,,,,,,,,451.0000|10:100,200"}}},
        {"move: the source keeps rows and name",
            choice(2, 5, BankOperation::Move, true, true, true),
            {{2, "Two|10:|10:"}, {5, "Two|10:151.0000,152.0000,153.0000|10:100,200"}}},
        {"swap", choice(2, 5, BankOperation::Swap, true, true, true),
            {{2, "Five|12:,,,,,,,,,,,451.0000|10:500"},
                {5, "Two|10:151.0000,152.0000,153.0000|10:100,200"}}},
        {"swap without tag", choice(5, 2, BankOperation::Swap, true, false, false),
            {{2, "Two|12:,,,,,,,,,,,451.0000|10:100,200"},
                {5, "Five|10:151.0000,152.0000,153.0000|10:500"}}},
        {"insert: channels and names move up, talkgroups stay",
            choice(2, 2, BankOperation::Insert, true, true, false),
            {{2, "Empty Bank|10:|10:100,200"}, {3, "Two|10:151.0000,152.0000,153.0000|10:"},
                {4, "Bank 3|10:|10:"}, {5, "Bank 4|10:|10:500"},
                {6, "Five|12:,,,,,,,,,,,451.0000|10:"}, {7, "Bank 6|10:|10:"}, {8, "|10:|10:800"},
                {9, "Bank 8|10:|10:"}, {10, "Bank 9|10:|10:"}, {11, "Bank 10|10:|10:"},
                {12, "Bank 11|10:|10:"}, {13, "Bank 12|10:|10:"}, {14, "Bank 13|10:|10:"},
                {15, "Bank 14|10:|10:"}, {16, "Bank 15|10:|10:"}, {17, "Bank 16|10:|10:"},
                {18, "Bank 17|10:|10:"}, {19, "Bank 18|10:|10:"}}},
        {"insert of talkgroups alone", choice(2, 2, BankOperation::Insert, false, true, true), {},
            false},
        {"trunk settings alone", trunk_only, {}, false},
        {"an empty bank onto an empty one", choice(0, 1, BankOperation::Copy, true, true, true),
            {{1, "Bank 0|10:|10:"}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Banks banks;
        // Taken before the operation from this case's own banks, then patched with the changed
        // entries.
        QStringList expected = banks.state();
        for (const auto &[bank, text] : c.changed)
            expected[bank] = QLatin1String(text);
        dialogs.clear();
        const tools::BankApplyOutcome outcome = banks.apply(c.choice);
        EXPECT_EQ(outcome.result, tools::BankApplyResult::Done);
        EXPECT_EQ(outcome.grids_changed, c.grids_changed);
        EXPECT_EQ(banks.state(), expected);
        // No question is asked for the insert cases either: bank 19 has a name here but no
        // channels, and a name alone is not data to lose.
        EXPECT_EQ(dialogs.calls.size(), 0u);
    }
}

// Bank 19 is filled in these cases, so that Insert has to ask. A refusal or a No must leave the
// full state as it was.
TEST_F(BankEdit, RefusalsAndTheInsertQuestionChangeNothingUnlessAnswered)
{
    struct Case
    {
        const char *what;
        tools::BankChoice choice;
        // What the scripted user replies, in order. It stays empty where the choice is refused
        // before any question.
        std::deque<core::Answer> answers;
        tools::BankApplyResult result;
        QStringList messages;
        std::map<int, const char *> changed;
    };
    const QString question = QStringLiteral("Last bank not empty, data will be lost! Continue?");
    // A declined insert still returns Done, so the result does not tell it from a completed one;
    // the unchanged state does. At bank 19 there is no bank above to move to, so after Yes its
    // channels and the name "Last" are gone and it is left as "Empty Bank".
    const Case cases[] = {
        {"same bank", choice(2, 2, BankOperation::Copy, true, true, true), {},
            tools::BankApplyResult::SameBank, {"From and To bank are the same."}, {}},
        {"no data", choice(2, 5, BankOperation::Swap, false, false, true), {},
            tools::BankApplyResult::NoData, {"Please select data to copy"}, {}},
        {"insert declined", choice(2, 0, BankOperation::Insert, true, false, false),
            {core::Answer::No}, tools::BankApplyResult::Done, {question}, {}},
        {"insert at the last bank", choice(19, 0, BankOperation::Insert, true, false, true),
            {core::Answer::Yes}, tools::BankApplyResult::Done, {question},
            {{19, "Empty Bank|10:|10:"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Banks banks;
        // Has to come before the state is taken, or the expected list would lack the channels of
        // bank 19.
        banks.fill_last_bank();
        QStringList expected = banks.state();
        for (const auto &[bank, text] : c.changed)
            expected[bank] = QLatin1String(text);
        dialogs.clear();
        dialogs.answers = c.answers;
        EXPECT_EQ(banks.apply(c.choice).result, c.result);
        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_EQ(banks.state(), expected);
    }
    // The question warns and proposes No.
    Banks banks;
    banks.fill_last_bank();
    dialogs.clear();
    // No answer is scripted here, because just the form of the question is checked: its buttons,
    // its icon and the answer it proposes.
    banks.apply(choice(3, 0, BankOperation::Insert, true, false, false));
    // Stops the test here when no question came, since the lines below index the first call.
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].buttons, core::Buttons::YesNo);
    EXPECT_EQ(dialogs.calls[0].icon, core::Icon::Warning);
    EXPECT_EQ(dialogs.calls[0].default_button, core::Answer::No);
}

// Each bank is a group of its own, whose records the numbers its rows carry name. A row that goes
// to another bank is never taken there for that group's record on its row number, and a refused
// row (an earlier build left a TAB in its alpha tag) brings the record it was filled from: after
// the commit every group holds what its grid shows, the refused row's record where it landed.
TEST_F(BankEdit, ARefusedRowTakesItsOwnRecordToTheBankItLandsIn)
{
    struct Case
    {
        const char *what;
        tools::BankChoice choice;
        bool talkgroups;
        // A group that is missing from the map is expected to end with no records, so the source
        // of a move is checked as well.
        std::map<int, QStringList> groups; // the records of the groups that hold any afterwards
    };
    // Group 2: "Two 1", the refused row, "Two 3"; group 5: "Five 1", "Five 2".
    const QStringList two {"1,Two 1", "2,Zed\tTag", "3,Two 3"};
    const QStringList five {"1,Five 1", "2,Five 2"};
    // In a copy both groups end with the rows of group 2. Insert at 2 shifts both sets by one, to
    // groups 3 and 6. The talkgroup cases repeat move and swap with the other record tag and key
    // kind.
    const Case cases[] = {
        {"copy", choice(2, 5, BankOperation::Copy, true, false, false), false,
            {{2, two}, {5, two}}},
        {"move", choice(2, 5, BankOperation::Move, true, false, false), false, {{5, two}}},
        {"swap", choice(2, 5, BankOperation::Swap, true, false, false), false,
            {{2, five}, {5, two}}},
        {"insert", choice(2, 0, BankOperation::Insert, true, false, false), false,
            {{3, two}, {6, five}}},
        {"move of talkgroups", choice(2, 5, BankOperation::Move, false, true, false), true,
            {{5, two}}},
        {"swap of talkgroups", choice(5, 2, BankOperation::Swap, false, true, false), true,
            {{2, five}, {5, two}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString tag = c.talkgroups ? QStringLiteral("TID") : QStringLiteral("FRQ");
        // Has to agree with the tag above: the tag picks the text of the records, the kind their
        // keys in the tree.
        const model::KeyKind kind =
            c.talkgroups ? model::KeyKind::Talkgroup : model::KeyKind::Channel;
        // The key column holds the group and row: "201" (a frequency "201.0000") is group 2's
        // first row.
        const auto record = [&](int group, const QString &row) -> QString {
            // The text before the first comma is the row number, the rest the alpha tag. Row
            // "2,Zed\tTag" of group 2 becomes "FRQ:2,202.0000,Zed\tTag", or "TID:2,202,Zed\tTag"
            // for talkgroups. The key column thus tells which group a record came from, even after
            // it has moved.
            const QString number = row.section(',', 0, 0);
            const QString key = QString::number(group * 100 + number.toInt())
                + (c.talkgroups ? QString() : QStringLiteral(".0000"));
            return tag + ':' + number + ',' + key + ',' + row.section(',', 1);
        };
        Banks banks;
        // Set to the same kind of grid that the tag and grid() below work on.
        banks.pages.talkgroups = c.talkgroups;
        model::DataTree &tree = banks.ws.tv_data;
        // The tree is built from the top down, as the groups are added under the key of the system
        // and the records under the keys of their groups.
        tree.add_top(model::system_key(4), QStringLiteral("SIN,Conventional,County"));
        for (int g = 0; g < 20; ++g) {
            tree.add_child(model::system_key(4), model::group_key(4, g), "GIN,type,Bank");
            banks.pages.set_page_visible(g, true);
        }
        for (const auto &[group, rows] : {std::pair {2, two}, std::pair {5, five}}) {
            for (const QString &row : rows)
                tree.add_child(model::group_key(4, group),
                    model::make_key(kind, 4, group, row.section(',', 0, 0).toInt()),
                    record(group, row));
        }
        // The grids the case works on, taken by kind, so that filling, keeping and writing below
        // use the same twenty.
        const auto grid = [&](int g) {
            return c.talkgroups ? banks.pages.talkgroup_grid(g) : banks.pages.channel_grid(g);
        };
        // Runs over the groups without records too: the constructor of Banks has put rows in some
        // grids, such as talkgroup 800 in bank 8, that have no record in this tree.
        for (int g = 0; g < 20; ++g)
            model::fill_data_grid(tree, 4, g, *grid(g), tag);

        dialogs.clear();
        // The record lines are an argument, so that call is made before any row moves, while grids
        // and groups still agree on which record belongs to which row.
        EXPECT_EQ(tools::apply_bank_operation(banks.pages, banks.ws.bank_names, c.choice, 20, {},
                      tools::bank_record_lines(tree, banks.pages))
                      .result,
            tools::BankApplyResult::Done);
        // The commit: what the refused rows keep is taken before any group is written.
        std::vector<editors::KeptRecords> kept;
        // Two passes, because groups are written in ascending order. In the move from 2 to 5,
        // group 2 is written first from its emptied grid; the record of the refused row, by then
        // in grid 5, would be gone from the tree before group 5 is reached.
        for (int g = 0; g < 20; ++g)
            kept.push_back(editors::records_kept(tree, 4, g, *grid(g), tag));
        // One collector for the twenty writes, so the refusals of all groups can be counted
        // together at the end.
        editors::RowsNotWritten not_written;
        for (int g = 0; g < 20; ++g)
            editors::write_group_rows(tree, 4, g, *grid(g), tag, not_written, {}, kept[size_t(g)]);

        for (int g = 0; g < 20; ++g) {
            // The records of the rows the group holds now, as their own group wrote them.
            QStringList expected;
            // Rows keep their row number when they change bank, so the expected line is the one
            // the old group wrote: after a move, group 5 holds "FRQ:1,201.0000,Two 1" with the 201
            // of group 2.
            const auto rows = c.groups.find(g);
            for (const QString &row : rows == c.groups.end() ? QStringList() : rows->second)
                expected << record(rows->second == five ? 5 : 2, row);
            // Trailing commas are cut before comparing, so empty columns at the end of a written
            // record do not matter.
            QStringList held;
            for (const model::DataNode *child : tree.node(model::group_key(4, g))->children()) {
                QString line = child->text();
                while (line.endsWith(','))
                    line.chop(1);
                held << line;
            }
            EXPECT_EQ(held, expected) << "group " << g;
        }
        // The refused row is reported once for each group it sits in. A copy leaves it in both 2
        // and 5, which makes two; the other operations leave it in one place.
        ASSERT_EQ(not_written.refused.size(), 1 + (c.choice.operation == BankOperation::Copy));
        for (const editors::RefusedRow &row : not_written.refused)
            EXPECT_TRUE(row.kept) << row.place.toStdString();
    }
}

TEST_F(BankEdit, ListItemsNumberNameAndMarkEveryBank)
{
    Banks banks;
    // The last argument is the number of the last bank, not a count: 19 gives twenty items, 0 to
    // 19.
    const QStringList items = tools::bank_list_items(banks.pages, banks.ws.bank_names, 19);
    ASSERT_EQ(items.size(), 20);
    EXPECT_EQ(items[0], "0: Bank 0  -  EMPTY");
    EXPECT_EQ(items[2], "2: Two ");
    EXPECT_EQ(items[5], "5: Five "); // a frequency in the last row only
    EXPECT_EQ(items[7], "7:   -  EMPTY"); // no name
    EXPECT_EQ(items[8], "8: Bank 8  -  EMPTY"); // talkgroups are not looked at
    EXPECT_EQ(items[19], "19: Bank 19  -  EMPTY");
}

// The fixture has the same name as the dialog class, so the dialog has to be written with its
// namespace throughout.
class BankEditDialog : public BankEdit
{
protected:
    // List 0 holds the source bank, list 1 the target.
    QComboBox *list(tools::BankEditDialog &d, int i)
    {
        return d.findChild<QComboBox *>(QStringLiteral("Combo1(%1)").arg(i));
    }
    // Returns the common base of check boxes, radio buttons and push buttons, so one lookup serves
    // them all. A wrong name gives null and crashes at the first use.
    QAbstractButton *control(tools::BankEditDialog &d, const char *name)
    {
        return d.findChild<QAbstractButton *>(QLatin1String(name));
    }
    static QString stored(const char *name)
    {
        return core::get_setting(QLatin1String(name), "<none>x", "bankedit");
    }
    // A selection made by the user.
    static void pick(QComboBox *box, int index)
    {
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user. The signal is therefore sent by hand, after the index is set, so a slot that
        // reads the box sees the new value.
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
};

TEST_F(BankEditDialog, OpensWithNothingPendingAndTheStoredTicks)
{
    // A stored "1" ticks the box, outer blanks allowed; another number, a word or a missing
    // setting leaves it unticked.
    const std::pair<const char *, bool> values[] = {
        {"1", true}, {" 1", true}, {"2", false}, {"on", false}, {nullptr, false}};
    for (const auto &[value, ticked] : values) {
        SCOPED_TRACE(value ? value : "missing");
        // A new environment per value, so that the missing case does not read what an earlier
        // round saved.
        test::TempEnvironment fresh;
        if (value)
            core::save_setting("opt1", QLatin1String(value), "bankedit");
        core::save_setting("opt4", "1", "bankedit");
        Banks banks;
        tools::BankEditDialog d(banks.ws, banks.pages);
        EXPECT_EQ(d.windowTitle(), "Edit Memory Banks");
        EXPECT_EQ(control(d, "check3d2(0)")->isChecked(), ticked);
        // Its setting, "opt2", is not saved in this test, so the box must open unticked.
        EXPECT_FALSE(control(d, "check3d2(1)")->isChecked());
        EXPECT_TRUE(control(d, "check3d1")->isChecked());
        EXPECT_TRUE(control(d, "option3d1(0)")->isChecked());
        EXPECT_FALSE(control(d, "Command1")->isEnabled());
        EXPECT_FALSE(d.changes_pending());
        EXPECT_EQ(list(d, 0)->currentIndex(), 0);
        EXPECT_EQ(list(d, 1)->count(), 20);
        EXPECT_EQ(list(d, 1)->itemText(2), "2: Two ");
    }
}

TEST_F(BankEditDialog, InsertHidesTheTargetRowAndTheTag)
{
    Banks banks;
    tools::BankEditDialog d(banks.ws, banks.pages);
    // A child of a window that is not shown counts as not visible, so without this the checks
    // below would say nothing.
    d.show();
    const auto target_shown = [&] {
        return d.findChild<QLabel *>("Label1(1)")->isVisible() && list(d, 1)->isVisible()
            && control(d, "check3d1")->isVisible();
    };
    EXPECT_TRUE(target_shown());
    control(d, "option3d1(3)")->click();
    // The three are checked one by one here: target_shown() turns false as soon as a single one is
    // hidden.
    EXPECT_FALSE(d.findChild<QLabel *>("Label1(1)")->isVisible());
    EXPECT_FALSE(list(d, 1)->isVisible());
    EXPECT_FALSE(control(d, "check3d1")->isVisible());
    EXPECT_TRUE(d.changes_pending());
    EXPECT_TRUE(control(d, "Command1")->isEnabled());
    control(d, "option3d1(1)")->click();
    EXPECT_TRUE(target_shown());
}

TEST_F(BankEditDialog, ApplyRebuildsTheListsKeepsTheSelectionAndMarksTheShownSystem)
{
    Banks banks;
    // Clears the marks first, so that a mark found later can come from Apply alone.
    banks.ws.clear_all_changes();
    tools::BankEditDialog d(banks.ws, banks.pages);
    control(d, "check3d2(0)")->setChecked(true);
    control(d, "check3d1")->setChecked(true);
    pick(list(d, 0), 2);
    pick(list(d, 1), 5);
    control(d, "Command1")->click();
    EXPECT_EQ(banks.ws.bank_names[5], "Two");
    EXPECT_EQ(list(d, 0)->itemText(5), "5: Two ");
    EXPECT_EQ(list(d, 1)->itemText(5), "5: Two ");
    // The lists are refilled to show the new name, which must not lose the selected banks.
    EXPECT_EQ(list(d, 0)->currentIndex(), 2);
    EXPECT_EQ(list(d, 1)->currentIndex(), 5);
    EXPECT_FALSE(control(d, "Command1")->isEnabled());
    EXPECT_FALSE(d.changes_pending());
    EXPECT_TRUE(banks.ws.system_changed(4));

    // Copying an empty bank onto an empty one changes no cell and marks nothing.
    banks.ws.clear_all_changes();
    pick(list(d, 0), 0);
    pick(list(d, 1), 1);
    control(d, "Command1")->click();
    // The name does change here, and still no mark is set: the mark follows the changed cells, not
    // the names.
    EXPECT_EQ(banks.ws.bank_names[1], "Bank 0");
    EXPECT_FALSE(banks.ws.data_changed());

    // A refusal keeps Apply enabled.
    pick(list(d, 1), 0);
    control(d, "Command1")->click();
    EXPECT_EQ(dialogs.messages(), QStringList {"From and To bank are the same."});
    EXPECT_TRUE(control(d, "Command1")->isEnabled());
    // After a refusal the button and the pending state differ: Apply can be clicked again, yet
    // nothing counts as pending.
    EXPECT_FALSE(d.changes_pending());
}

TEST_F(BankEditDialog, OkAppliesOnlyWhatIsPendingAndTheTicksRoundTrip)
{
    Banks banks;
    const QStringList before = banks.state();
    {
        tools::BankEditDialog d(banks.ws, banks.pages);
        // A tick set from code is not a pending change, so OK below must close without applying;
        // the unchanged state and the lack of messages show it.
        control(d, "check3d2(1)")->setChecked(true);
        control(d, "command3")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(banks.state(), before);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The ticks are written as "0" or "1" when the dialog closes: "opt1" for channels, "opt2" for
    // talkgroups, "opt4" for the tag.
    EXPECT_EQ(stored("opt1"), "0");
    EXPECT_EQ(stored("opt2"), "1");
    EXPECT_EQ(stored("opt4"), "0");
    {
        tools::BankEditDialog d(banks.ws, banks.pages);
        // Read back from the settings by a new dialog; the first one is already destroyed. The
        // talkgroup copy below relies on this tick.
        EXPECT_TRUE(control(d, "check3d2(1)")->isChecked());
        pick(list(d, 0), 2);
        pick(list(d, 1), 5);
        control(d, "command3")->click(); // applies, then closes
    }
    EXPECT_EQ(test::bank_summary(banks.pages.talkgroup_grid(5)), "10:100,200");
    {
        tools::BankEditDialog d(banks.ws, banks.pages);
        control(d, "check3d2(1)")->setChecked(false);
        pick(list(d, 0), 8);
        control(d, "Command2")->click(); // Cancel: nothing applied, the ticks stored
    }
    EXPECT_EQ(test::bank_summary(banks.pages.talkgroup_grid(0)), "10:");
    EXPECT_EQ(stored("opt2"), "0");
}

TEST_F(BankEditDialog, TheTopBandFadesFromWhiteToLightCyan)
{
    EXPECT_EQ(tools::bank_edit_gradient_top(3900), QColor(217, 255, 255));
    Banks banks;
    tools::BankEditDialog d(banks.ws, banks.pages);
    // grab() renders the dialog without showing it.
    const QImage image = d.grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, 0), QColor(217, 255, 255));
    // The band covers the upper three tenths. In an image 400 high this looks at row 400 * 3 / 10
    // + 2 = 122, just below it.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() * 3 / 10 + 2), QColor(Qt::white));
}

} // namespace
