// A group editor over a small workspace: system 1 is conventional with groups 0 and 2 (channels
// on rows 1, 2 and 25 of group 0), system 2 trunked with group 1; the editor shows system 1.
#pragma once

#include "core/code_tables.h"
#include "core/grid_columns.h"
#include "core/main_services.h"
#include "editors/group_editor.h"
#include "model/tree_fixture.h"
#include "model/workspace.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace test {

// Each entry pairs a node's key with its comma-separated record. Keys nest by number, so
// FRQ-001-02-0001 belongs to group 2 of system 1. The tests compare cells with these values
// literally (154.2800, "Engine 1", "Car 1"), so a change here means changing their expectations
// too.
inline const Lines group_fixture_lines = {
    {"SYS-001", "SIN,Conventional,County"},
    {"GRP-001-00", "GIN,type,Fire,3,1,,,5,0"},
    {"FRQ-001-00-0001",
        "FRQ:1,154.4300,Engine 1,Off,Search,Off,Off,FM,On,Off,Off,Off,Auto,All,,1,0,Off"},
    {"FRQ-001-00-0002", "FRQ:2,154.2800,Dispatch"},
    {"FRQ-001-00-0025", "FRQ:25,460.5000,Far Row,On"},
    {"TID-001-00-0003", "TID:3,1234,Stray"},
    {"GRP-001-02", "GIN,type,Police,.,0,40.1,-75.2,2,1"},
    {"FRQ-001-02-0001", "FRQ:1,155.1000,Car 1"},
    {"SYS-002", "SIN,Motorola,Metro"},
    {"GRP-002-01", "GIN,type,Ops,None,0,,,0,1"},
    {"TID-002-01-0001", "TID:1,4001,Ops 1,Off,Off,Off,Off,Off,Auto,All,,0,Off,Any"},
};

// The editor is declared after the workspace, state and grid context it is built from, so it is
// destroyed before them.
class GroupEditorTest : public ::testing::Test
{
protected:
    TempEnvironment env;
    ScriptedDialogs dialogs;
    model::Workspace ws;
    core::EditingState state;
    grid::GridContext grid_context;
    std::unique_ptr<editors::GroupEditorWindow> editor;
    QStringList labels; // "key=text" of each browser label the editor set

    // The records go in before the editor is built, and the hooks before the fill, so labels set
    // during the fill are recorded too. Page 0 alone is shown here.
    void SetUp() override
    {
        add_lines(ws.tv_data, group_fixture_lines);
        // Both indices name the system passed to fill() below; a test that fills the editor with
        // another system sets both first.
        state.current_system_index = 1;
        state.loaded_system_index = 1;
        editor = std::make_unique<editors::GroupEditorWindow>(ws, state, grid_context);
        editor->setup_grids();
        editors::GroupEditorHooks hooks;
        hooks.set_browser_label = [this](const QString &key, const QString &text) {
            labels << key + QLatin1Char('=') + text;
        };
        editor->set_hooks(hooks);
        editor->resize(1000, 600);
        editor->fill(1, browser::PageKind::Channel);
        editor->show_page(0);
    }

    // Kept out of SetUp, so a derived fixture decides when the window appears. It is made the
    // active window because keyboard focus depends on that.
    void show()
    {
        editor->show();
        QApplication::setActiveWindow(editor.get());
    }

    // The lines of every record under the group node, in order.
    QStringList group_lines(const char *key) const
    {
        // A missing node gives an empty list; otherwise the group's own text comes first, without
        // its key.
        QStringList lines;
        if (const model::DataNode *node = ws.tv_data.node(QString::fromLatin1(key))) {
            lines << node->text();
            for (const model::DataNode *child : node->children())
                lines << child->key() + QLatin1Char('=') + child->text();
        }
        return lines;
    }
};

} // namespace test
