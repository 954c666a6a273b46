// The site and group editors as the GPS editor's target: the position they show, and a confirmed
// position reaching the record at their commit.
#include "browser/panel_values.h"
#include "editors/site_editor.h"
#include "group_editor_fixture.h"
#include "model/node_ops.h"

#include <QPushButton>
#include <gtest/gtest.h>

// The hook stands in for the GPS editor: the button click runs it, it reads the window's position
// and hands back another, and the record is checked once commit_current has run.
TEST(PositionTarget, TheSiteEditorsPositionReachesTheSiteRecord)
{
    test::TempEnvironment env;
    model::Workspace ws;
    core::EditingState editing;
    ws.tv_data.add_top("SYS-004", "SIN,P25 Standard,Metro,None");
    ws.tv_data.add_child("SYS-004", "SIT-004-001",
        "SIF,type,North,None,0,0,AUTO,0,0,rsv,rsv,None,45300000N,122150000W,25,1,rsv,"
        "800/900 Standard,Wide(standard),400");
    editing.current_system_index = editing.loaded_system_index = 4;
    editing.loaded_site_index = 1;
    editors::EditorHooks hooks;
    int opened = 0;
    core::Position seen;
    // The hooks are passed to the window's constructor, so the lambda can't name the window yet.
    // It captures this pointer by reference, and the pointer must be set before the click or the
    // hook would dereference null.
    editors::SiteEditorWindow *window = nullptr;
    hooks.edit_gps = [&] {
        ++opened;
        seen = window->position();
        window->set_position({"33520768S", "151123348E", "10", false});
    };
    editors::SiteEditorWindow w(ws, editing, hooks);
    window = &w;
    w.show();
    w.fill_frequencies(4, 1);
    w.fill(browser::read_site_panel(ws, 4, 1));
    EXPECT_EQ(w.position_kind(), core::PositionKind::Site);

    auto *button = w.findChild<QPushButton *>(QStringLiteral("Command4_0"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(opened, 1);
    // These are fields 12 to 15 of the stored line, counted from 0; the last, "1", reads as true.
    EXPECT_EQ(seen, core::Position({"45300000N", "122150000W", "25", true}));
    w.commit_current();
    // section counts fields from 0 and includes both ends, so 12 to 15 gives four fields. The flag
    // set as false is written as "0".
    EXPECT_EQ(model::get_node_text("SIT-004-001", ws.tv_data).section(',', 12, 15),
        "33520768S,151123348E,10,0");
}

namespace test {

TEST_F(GroupEditorTest, TheGroupEditorsPositionIsTheShownPages)
{
    int opened = 0;
    editors::GroupEditorHooks hooks;
    hooks.gps_dialog = [&] {
        ++opened;
        EXPECT_EQ(editor->position(), core::Position({"40.1", "-75.2", "2", true}));
        // An empty text keeps the page's.
        editor->set_position({"", "000000000W", "25", false});
    };
    editor->set_hooks(hooks);
    editor->show_page(2);
    EXPECT_EQ(editor->position_kind(), core::PositionKind::Group);
    auto *button = editor->findChild<QPushButton *>(QStringLiteral("SonicClick4"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(opened, 1);
    editor->commit_groups(1);
    // The empty latitude left 40.1 in place, while "000000000W" is a text like any other and
    // replaced -75.2. The range went from 2 to 25 and the flag from true to 0.
    EXPECT_EQ(model::get_node_text("GRP-001-02", ws.tv_data),
        "GIN,type,Police,None,0,40.1,000000000W,25,0");
    EXPECT_TRUE(ws.system_changed(1));
}

} // namespace test
