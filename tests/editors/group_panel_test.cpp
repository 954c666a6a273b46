// The panel buttons and the browser commands that reach the group editor: deleting a group,
// adding a row, and the column widths kept between runs.
#include "group_editor_fixture.h"

#include "browser/browser.h"
#include "browser/browser_fixture.h"
#include "core/grid_look.h"
#include "core/settings.h"
#include "grid/grid_view.h"

#include <QPushButton>
#include <QTest>

using test::GroupEditorTest;

namespace {

class GroupPanelTest : public GroupEditorTest
{
protected:
    QStringList host_calls;
    test::RecordingHost host {host_calls};
    std::unique_ptr<browser::Browser> browser;

    void SetUp() override
    {
        GroupEditorTest::SetUp();
        test::add_lines(ws.tv_data,
            {{"GRP-001-05", "GIN,type,Ems,None,0,,,0,1"}, {"FRQ-001-05-0001", "FRQ:1,158.7000"}});
        editor->fill(1, browser::PageKind::Channel);
        browser = std::make_unique<browser::Browser>(
            ws, browser::Editors {nullptr, nullptr, editor.get()}, host, &state);
        editors::GroupEditorHooks hooks;
        hooks.delete_group = [this] { browser->popup_command("Delete Group"); };
        hooks.create_browser_tree = [this] { browser->create_browser_tree(); };
        editor->set_hooks(hooks);
        browser->create_browser_tree();
    }
    QPushButton *button(const char *name) { return editor->findChild<QPushButton *>(name); }
};

} // namespace

TEST_F(GroupPanelTest, DeleteGroupCommitsTheOtherPagesFirst)
{
    for (const bool from_panel : {false, true}) {
        const char *group = from_panel ? "GRP-001-02" : "GRP-001-00";
        browser->node_click(group);
        ASSERT_EQ(editor->shown_page(), from_panel ? 2 : 0);
        // An edit on another page that no commit has written yet.
        const int other = 5;
        editor->channel_grid(other)->set_text(1, 2, from_panel ? "Edited" : "Car 9");
        ws.clear_all_changes();

        const auto delete_group = [&](core::Answer answer) {
            dialogs.answers = {answer};
            if (from_panel)
                button("SonicClick5")->click();
            else
                browser->popup_command("Delete Group");
        };
        delete_group(core::Answer::No);
        EXPECT_TRUE(ws.tv_data.contains(group));
        EXPECT_EQ(dialogs.last_message(),
            "This will delete the current group, data will be lost! Continue?");

        browser->node_click(group);
        delete_group(core::Answer::Yes);
        EXPECT_FALSE(ws.tv_data.contains(group));
        const QString other_row = model::make_key(model::KeyKind::Channel, 1, other, 1);
        ASSERT_TRUE(ws.tv_data.contains(other_row)) << other_row.toStdString();
        EXPECT_TRUE(ws.tv_data.node(other_row)->text().contains(from_panel ? "Edited" : "Car 9"));
        EXPECT_TRUE(ws.system_changed(1));
    }
    // What is left has no group of either number, and a new fill shows no tab for them.
    editor->fill(1, browser::PageKind::Channel);
    EXPECT_FALSE(editor->page_visible(0));
    EXPECT_FALSE(editor->page_visible(2));
}

TEST_F(GroupPanelTest, AddChannelAppendsANumberedRow)
{
    browser->node_click("GRP-001-02");
    ws.clear_all_changes();
    button("SonicClick1")->click();
    core::TextGrid &g = *editor->channel_grid(2);
    EXPECT_EQ(g.rows(), 12);
    EXPECT_EQ(g.text(11, 0), "11");
    EXPECT_FALSE(ws.system_changed(1));
    // The browser's "New Channel" on a selected group does the same.
    browser->add_command("New Channel");
    EXPECT_EQ(g.rows(), 13);
}

TEST_F(GroupPanelTest, ColumnWidthsSpreadAndOutliveTheWindow)
{
    editor->show_page(2);
    editor->channel_grid(2)->set_col_width(2, 150);
    editor->show_page(0); // leaving the page spreads its widths
    EXPECT_EQ(editor->channel_grid(0)->col_width(2), 150);
    EXPECT_EQ(editor->channel_grid(5)->col_width(2), 150);
    editor->close();
    const int twips = core::pixels_to_twips(150);
    EXPECT_EQ(core::get_setting("ccol_width2", "", "colwidth").toInt(), twips);

    core::EditingState other_state;
    editors::GroupEditorWindow next(ws, other_state, grid_context);
    next.setup_grids();
    EXPECT_EQ(next.channel_grid(7)->col_width(2), 150);

    // A stored width of 100 twips or less gives 1200.
    core::save_setting("ccol_width3", "100", "colwidth");
    editors::GroupEditorWindow third(ws, other_state, grid_context);
    third.setup_grids();
    EXPECT_EQ(third.channel_grid(0)->col_width(3), core::twips_to_pixels(1200));
}
