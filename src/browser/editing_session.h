// The editing cycle: which system, group and site the browser has selected, which system and
// site the editor windows hold, and the steps that commit the editors into the data tree and
// fill them for the next selection. One system is loaded at a time: its group pages are all live
// together, so a click within the loaded system commits at most the site shown before, while a
// click on another system commits everything and refills everything.
#pragma once

#include "browser/editors.h"
#include "core/main_services.h"
#include "model/workspace.h"

#include <QString>

namespace browser {

enum class SelectionKind { None, System, Group, Site };

// The browser selection of the last node click.
struct Selection
{
    SelectionKind kind = SelectionKind::None;
    int system = 1;
    int group = 0;
    int site = 0; // 0 when no site is selected
    int previous_site = 0; // the site shown before the current site click
};

class EditingSession
{
public:
    // The current and loaded numbers live in `state` (the main window's, which other windows
    // read); without one the session keeps its own.
    EditingSession(model::Workspace &ws, Editors editors, BrowserHost &host,
        core::EditingState *state = nullptr);

    const Selection &selection() const { return selection_; }
    int current_system_index() const { return state_.current_system_index; }
    int current_site_index() const { return current_site_; }
    // -1 after every system was closed.
    int loaded_system_index() const { return state_.loaded_system_index; }
    int loaded_site_index() const { return state_.loaded_site_index; }
    bool skip_system_commit() const { return skip_system_commit_; }

    // A click on a browser node: records the selection, commits what the click leaves and shows
    // the editor of the new selection.
    void node_click(const QString &key);
    // The commit step (command12) run before a command reads or rewrites the data tree.
    void commit_editors();
    // The show step (Command11): fills the editors for the loaded system.
    void fill_editors();
    // After the view was reset: nothing loaded, nothing shown.
    void reset_view();
    // The data tree is empty: nothing is current or loaded, the editors are hidden and hold no
    // records.
    void tree_emptied();
    // After the scanner's systems replaced the data tree: the next commit leaves the system
    // editor's stale panel out.
    void set_skip_system_commit() { skip_system_commit_ = true; }
    // Another window replaced the data tree: the editors hold nothing to commit (0, or -1 after
    // every system was closed).
    void unload(int loaded_system_index = 0);

private:
    void display_data();
    void commit_system_editor();
    void commit_site_editor();
    void show_site();

    model::Workspace &ws_;
    Editors editors_;
    BrowserHost &host_;
    core::EditingState own_state_;
    core::EditingState &state_;
    Selection selection_;
    int current_site_ = 0;
    bool skip_system_commit_ = false;
    // The system the editors were last filled for; 0 once the data tree was replaced or emptied.
    int filled_system_ = 0;
};

} // namespace browser
