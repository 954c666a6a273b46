// The browser's editing cycle over the real system, site and group editors: a click commits what
// the editors hold in the documented order, and what a deleted system or site left in an editor
// never comes back into a new one under the same number.
#include "editors/group_editor.h"
#include "editors/site_editor.h"
#include "editors/system_editor.h"

#include "browser/browser.h"
#include "browser/browser_fixture.h"
#include "core/code_tables.h"
#include "core/fields.h"
#include "core/grid_columns.h"
#include "model/node_ops.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace editors;

namespace {

// The real editors, each noting when its commit runs before it commits.
class NotedSystemEditor : public SystemEditorWindow
{
public:
    NotedSystemEditor(model::Workspace &ws, core::EditingState &s, QStringList &log)
        : SystemEditorWindow(ws, s, EditorHooks())
        , log_(log)
    { }
    void commit(int system) override
    {
        log_ << QStringLiteral("system %1").arg(system);
        SystemEditorWindow::commit(system);
    }

private:
    QStringList &log_;
};

class NotedSiteEditor : public SiteEditorWindow
{
public:
    NotedSiteEditor(model::Workspace &ws, core::EditingState &s, QStringList &log)
        : SiteEditorWindow(ws, s, EditorHooks())
        , log_(log)
    { }
    void commit(int system, int site) override
    {
        log_ << QStringLiteral("site %1/%2").arg(system).arg(site);
        SiteEditorWindow::commit(system, site);
    }

private:
    QStringList &log_;
};

class NotedGroupEditor : public GroupEditorWindow
{
public:
    NotedGroupEditor(
        model::Workspace &ws, core::EditingState &s, grid::GridContext &ctx, QStringList &log)
        : GroupEditorWindow(ws, s, ctx)
        , log_(log)
    { }
    void commit_groups(int system) override
    {
        log_ << QStringLiteral("group panels %1").arg(system);
        GroupEditorWindow::commit_groups(system);
    }
    void commit_rows(int system) override
    {
        log_ << QStringLiteral("group rows %1").arg(system);
        GroupEditorWindow::commit_rows(system);
    }

private:
    QStringList &log_;
};

class EditingCycleTest : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    model::Workspace ws;
    core::EditingState state;
    grid::GridContext grid_context;
    QStringList commits;
    QStringList host_log;
    std::unique_ptr<NotedSystemEditor> system_editor;
    std::unique_ptr<NotedSiteEditor> site_editor;
    std::unique_ptr<NotedGroupEditor> group_editor;
    test::RecordingHost host {host_log};
    std::unique_ptr<browser::Browser> browser;

    void SetUp() override
    {
        test::add_lines(ws.tv_data,
            {
                {"SYS-001", "SIN,Conventional,Town,5,0,0,2,0"},
                {"GRP-001-00", "GIN,type,Fire,None,0,,,0,1"},
                {"SYS-002", "SIN,Motorola,County,None,0,0,2,0"},
                {"TRN-002", "TRN,type,False,0,Ignore,False"},
                {"SIT-002-001", "SIF,type,North,None,0,0,AUTO"},
                {"TFQ-002-001-001", "TFQ,type,851.0125,,,,,,,"},
                {"GRP-002-00", "GIN,type,Ops,None,0,,,0,1"},
                {"TID-002-00-0001", "TID:1,4001,Ops 1,Off,Off,Off,Off,Off,Auto,All,,0,Off,Any"},
            });
        system_editor = std::make_unique<NotedSystemEditor>(ws, state, commits);
        site_editor = std::make_unique<NotedSiteEditor>(ws, state, commits);
        group_editor = std::make_unique<NotedGroupEditor>(ws, state, grid_context, commits);
        group_editor->setup_grids();
        browser = std::make_unique<browser::Browser>(ws,
            browser::Editors {system_editor.get(), site_editor.get(), group_editor.get()}, host,
            &state);
        browser->create_browser_tree();
    }

    void TearDown() override
    {
        group_editor->release_grid_context();
        browser.reset();
    }

    // Types into a named box of an editor, as a user does.
    static void type_into(QWidget &window, const char *name, const QString &text)
    {
        auto *box = window.findChild<QLineEdit *>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QString field(const char *key, int n) const
    {
        return core::field_of(model::get_node_text(QString::fromLatin1(key), ws.tv_data), n);
    }
};

} // namespace

TEST_F(EditingCycleTest, ClickOnAnotherSystemCommitsEveryEditorInOrder)
{
    browser->node_click("SYS-002");
    browser->node_click("SIT-002-001");
    type_into(*system_editor, "txt_sysname", "Metro");
    type_into(*site_editor, "txt_sysname", "Hill");
    site_editor->frequency_grid().set_text(2, 1, "852.5000");
    group_editor->set_group_name(0, "Dispatch");
    group_editor->talkgroup_grid(0)->set_text(2, 1, "4002");
    commits.clear();

    browser->node_click("SYS-001");
    EXPECT_EQ(commits, QStringList({"system 2", "group panels 2", "site 2/1", "group rows 2"}));
    EXPECT_EQ(field("SYS-002", 2), "Metro");
    EXPECT_EQ(field("SIT-002-001", 2), "Hill");
    EXPECT_EQ(field("TFQ-002-001-002", 2), "852.5000");
    EXPECT_EQ(field("GRP-002-00", 2), "Dispatch");
    // The group commit rewrote the group's records; the row commit that follows put its rows back.
    EXPECT_TRUE(ws.tv_data.contains("TID-002-00-0001"));
    EXPECT_EQ(field("TID-002-00-0002", 1), "4002");

    // Back again: every editor shows what was committed.
    browser->node_click("SYS-002");
    EXPECT_EQ(system_editor->values().name, "Metro");
    browser->node_click("SIT-002-001");
    EXPECT_EQ(site_editor->values().name, "Hill");
    EXPECT_EQ(site_editor->frequency_grid().text(2, 1), "852.5000");
}

TEST_F(EditingCycleTest, NoStalePanelAfterSwitchingDeletingAndReAdding)
{
    // A site of system 2 edited, then system 1 shown: the site's values went into system 2 only.
    browser->node_click("SYS-002");
    browser->node_click("SIT-002-001");
    type_into(*site_editor, "txt_sysname", "Gone");
    browser->node_click("SYS-001");
    EXPECT_EQ(field("SIT-002-001", 2), "Gone");
    EXPECT_EQ(field("SYS-001", 2), "Town");

    // The site deleted from its editor, then a new site takes its number.
    browser->node_click("SYS-002");
    browser->node_click("SIT-002-001");
    type_into(*site_editor, "txt_sysname", "Stale");
    dialogs.answers = {core::Answer::Yes};
    site_editor->findChild<QPushButton *>("Command4_3")->click();
    ASSERT_FALSE(ws.tv_data.contains("SIT-002-001"));
    browser->node_click("SYS-002");
    browser->add_command("New Site");
    ASSERT_TRUE(ws.tv_data.contains("SIT-002-001"));
    const QString fresh = model::get_node_text("SIT-002-001", ws.tv_data);
    browser->node_click("SIT-002-001");
    EXPECT_NE(site_editor->values().name, "Stale");
    EXPECT_TRUE(site_editor->frequency_grid().text(1, 1).isEmpty());
    browser->node_click("SYS-001");
    EXPECT_EQ(core::field_of(model::get_node_text("SIT-002-001", ws.tv_data), 2),
        core::field_of(fresh, 2));

    // The system deleted while its editor holds an edit, then a new system takes its number.
    browser->node_click("SYS-002");
    type_into(*system_editor, "txt_sysname", "Old");
    dialogs.answers = {core::Answer::Yes};
    browser->popup_command("Delete System");
    ASSERT_FALSE(ws.tv_data.contains("SYS-002"));
    browser->add_command("New Motorola Trunk System");
    ASSERT_TRUE(ws.tv_data.contains("SYS-002"));
    const QString created = model::get_node_text("SYS-002", ws.tv_data);
    browser->node_click("SYS-002");
    EXPECT_NE(system_editor->values().name, "Old");
    EXPECT_EQ(group_editor->page_visible(0), ws.tv_data.contains("GRP-002-00"));
    browser->node_click("SYS-001");
    EXPECT_EQ(field("SYS-002", 2), core::field_of(created, 2));
}

// The commit step writes only what the editors were filled with: a system chosen by its number
// alone, or one whose number another data tree gave, gets nothing of editors that never showed it.
TEST_F(EditingCycleTest, EditorsNeverFilledForTheSystemCommitNothing)
{
    const auto lines = [this] {
        QStringList all;
        for (const model::DataNode *node : ws.tv_data.nodes())
            all << node->key() + "=" + node->text();
        return all;
    };
    test::add_lines(ws.tv_data, {{"FRQ-001-00-0001", "FRQ:1,154.4300,Engine 1"}});
    const QStringList before = lines();
    state.current_system_index = 1;
    browser->commit_editors();
    EXPECT_EQ(lines(), before);

    // Filled for system 1, then the data tree was replaced by another under the same numbers.
    browser->node_click("GRP-001-00");
    group_editor->set_group_name(0, "Stale");
    group_editor->channel_grid(0)->set_text(2, 1, "460.5000");
    type_into(*system_editor, "txt_sysname", "Stale");
    model::clear_tree(ws.tv_data);
    test::add_lines(ws.tv_data,
        {{"SYS-001", "SIN,Conventional,Other,5,0,0,2,0"},
            {"GRP-001-00", "GIN,type,Rescue,None,0,,,0,1"},
            {"FRQ-001-00-0001", "FRQ:1,155.1000,Rescue 1"}});
    browser->create_browser_tree();
    browser->session().unload(0);
    const QStringList replaced = lines();
    state.current_system_index = 1;
    browser->commit_editors();
    EXPECT_EQ(lines(), replaced);
}
