// The group pages across a change of the system's type: a grid remembers the group whose records
// filled it, a commit writes a group only from such a grid, and the change asks before it leaves
// records unshown.
#include "group_editor_fixture.h"

#include "editors/type_switch_records.h"
#include "model/tree_fixture.h"

using test::GroupEditorTest;

namespace {

const QString pad = QString(",").repeated(11);

} // namespace

// The pages switched to talkgroups without being readied for them (the talkgroup grids hold what
// Metro left there): the commit writes none of those rows into County, whose records stay as they
// were, and none of County's grids leaves its rows behind.
TEST_F(GroupEditorTest, ACommitWritesNoGroupFromAGridAnotherGroupFilled)
{
    test::add_lines(ws.tv_data,
        {{"GRP-002-00", "GIN,type,Units,None,0,,,0,1"},
            {"TID-002-00-0001", "TID:1,5001,Metro Unit"}});
    state.current_system_index = state.loaded_system_index = 2;
    editor->fill(2, browser::PageKind::Talkgroup);
    ASSERT_EQ(editor->talkgroup_grid(0)->text(1, 1), "5001");
    state.current_system_index = state.loaded_system_index = 1;
    editor->fill(1, browser::PageKind::Channel);
    editor->commit_groups(1);
    editor->commit_rows(1);
    const QStringList county = test::dump(ws.tv_data);

    editor->set_page_kind(browser::PageKind::Talkgroup);
    editor->commit_groups(1);
    editor->commit_rows(1);
    EXPECT_EQ(test::dump(ws.tv_data), county);
    EXPECT_FALSE(ws.tv_data.contains("TID-001-00-0001"));
}

// "Talkgroups" for County, whose groups hold channels: the question names them by group, with
// the talkgroup it can show. "No" changes nothing; "Yes" fills the talkgroup grids from County's
// own talkgroups, and the commit then writes those only.
TEST_F(GroupEditorTest, AChangeOfKindAsksBeforeItLeavesRecordsUnshown)
{
    const QString asked =
        "Changing the type converts no channel or talkgroup. As \"Motorola\", the system "
        "\"County\" shows talkgroups only, of which it holds 1, and these channels of it cannot be "
        "shown:\ngroup 0 \"Fire\": 3 channels\ngroup 2 \"Police\": 1 channel\n\nSaved as "
        "\"Motorola\", its groups are written without these channels. Change the type to "
        "\"Motorola\"?";
    // Metro's talkgroups were shown last.
    state.current_system_index = state.loaded_system_index = 2;
    editor->fill(2, browser::PageKind::Talkgroup);
    state.current_system_index = state.loaded_system_index = 1;
    editor->fill(1, browser::PageKind::Channel);
    const QStringList before = test::dump(ws.tv_data);

    dialogs.answers = {core::Answer::No};
    EXPECT_FALSE(editor->ready_for_type(1, "County", "Motorola", browser::PageKind::Talkgroup));
    EXPECT_EQ(dialogs.messages(), QStringList {asked});
    EXPECT_EQ(dialogs.calls.back().default_button, core::Answer::No);
    EXPECT_FALSE(editor->talkgroup_pages());
    EXPECT_EQ(editor->talkgroup_grid(1)->text(1, 1), "4001"); // not filled again

    dialogs.clear();
    dialogs.answers = {core::Answer::Yes};
    EXPECT_TRUE(editor->ready_for_type(1, "County", "Motorola", browser::PageKind::Talkgroup));
    EXPECT_EQ(dialogs.messages(), QStringList {asked});
    EXPECT_EQ(editor->talkgroup_grid(0)->text(3, 1), "1234");
    EXPECT_EQ(editor->talkgroup_grid(1)->text(1, 1), "");
    EXPECT_EQ(test::dump(ws.tv_data), before);

    editor->set_page_kind(browser::PageKind::Talkgroup);
    editor->commit_groups(1);
    editor->commit_rows(1);
    EXPECT_EQ(group_lines("GRP-001-00"),
        QStringList({"GIN,type,Fire,3,1,,,5,0", "TID-001-00-0003=TID:3,1234,Stray" + pad}));
    EXPECT_EQ(group_lines("GRP-001-02"), QStringList {"GIN,type,Police,None,0,40.1,-75.2,2,1"});
}

// A change that leaves nothing unshown asks nothing: another trunked type, or a system whose
// groups hold no record of the kind the pages stop showing. Going back to the kind before, before
// any commit, shows the rows as the user left them.
TEST_F(GroupEditorTest, AChangeThatHidesNothingAsksNothing)
{
    state.current_system_index = state.loaded_system_index = 2;
    editor->fill(2, browser::PageKind::Talkgroup);
    EXPECT_TRUE(editor->ready_for_type(2, "Metro", "LTR", browser::PageKind::Talkgroup));
    EXPECT_EQ(editor->talkgroup_grid(1)->text(1, 1), "4001");

    editor->talkgroup_grid(1)->set_text(1, 1, "");
    EXPECT_TRUE(editor->ready_for_type(2, "Metro", "Conventional", browser::PageKind::Channel));
    editor->set_page_kind(browser::PageKind::Channel);
    editor->channel_grid(1)->set_text(1, 1, "155.5000");
    EXPECT_TRUE(editor->ready_for_type(2, "Metro", "Conventional", browser::PageKind::Channel));
    EXPECT_EQ(editor->channel_grid(1)->text(1, 1), "155.5000");
    EXPECT_EQ(dialogs.messages(), QStringList {});

    // Back to talkgroups: the talkgroup grid as the user left it, and the channel typed is named.
    dialogs.answers = {core::Answer::Yes};
    EXPECT_TRUE(editor->ready_for_type(2, "Metro", "Motorola", browser::PageKind::Talkgroup));
    EXPECT_TRUE(dialogs.last_message().contains("group 1 \"Ops\": 1 channel\n"))
        << dialogs.last_message().toStdString();
    EXPECT_EQ(editor->talkgroup_grid(1)->text(1, 2), "Ops 1");
    EXPECT_EQ(editor->talkgroup_grid(1)->text(1, 1), "");
}

TEST(TypeChangeQuestion, NamesGroupsWithoutANameByNumberAndNothingWithoutRecords)
{
    EXPECT_EQ(editors::type_change_question("", "LTR", true, 0, {{4, "", 0}}), "");
    EXPECT_EQ(editors::type_change_question(" ", "LTR", true, 2, {{4, "  ", 1}, {5, "X", 0}}),
        "Changing the type converts no channel or talkgroup. As \"LTR\", the system shows "
        "talkgroups only, of which it holds 2, and these channels of it cannot be shown:\ngroup 4: "
        "1 channel\n\nSaved as \"LTR\", its groups are written without these channels. Change the "
        "type to \"LTR\"?");
}
