#include "browser/editing_session.h"

#include "model/node_keys.h"
#include "model/records.h"
#include "model/table_rebuild.h"

namespace browser {

EditingSession::EditingSession(
    model::Workspace &ws, Editors editors, BrowserHost &host, core::EditingState *state)
    : ws_(ws)
    , editors_(editors)
    , host_(host)
    , state_(state ? *state : own_state_)
{ }

void EditingSession::node_click(const QString &key)
{
    selection_.kind = SelectionKind::None;
    // Numbers missing from a key read as 0.
    const auto number = [](int n) { return std::max(n, 0); };
    const model::KeyKind kind = model::key_kind(key);
    if (kind == model::KeyKind::System) {
        selection_.kind = SelectionKind::System;
        selection_.system = number(model::key_system(key));
        selection_.group = 0;
    } else if (kind == model::KeyKind::Group) {
        selection_.kind = SelectionKind::Group;
        selection_.system = number(model::key_system(key));
        selection_.group = number(model::key_group(key));
    } else if (kind == model::KeyKind::Site) {
        // Within the loaded system the site shown so far becomes the site editor's target.
        if (selection_.system == state_.loaded_system_index) {
            selection_.previous_site = selection_.site;
            state_.loaded_site_index = selection_.previous_site;
        }
        selection_.kind = SelectionKind::Site;
        selection_.system = number(model::key_system(key));
        selection_.site = number(model::key_site(key));
    }
    state_.current_system_index = selection_.system;
    current_site_ = selection_.site;
    display_data();
}

void EditingSession::display_data()
{
    const int target = selection_.system;
    const SelectionKind kind = selection_.kind;

    if (target == state_.loaded_system_index && kind == SelectionKind::Site) {
        // Another site of the loaded system: the one shown before goes into the tree.
        state_.loaded_site_index = selection_.previous_site;
        commit_site_editor();
        if (editors_.site)
            editors_.site->clear();
    } else if (target != state_.loaded_system_index && target >= 0) {
        // Another system: everything the editors hold goes into the tree, then they are
        // refilled for the new one.
        host_.clear_status_labels();
        commit_system_editor();
        if (state_.loaded_system_index > 0 && editors_.group)
            editors_.group->commit_groups(state_.loaded_system_index);
        state_.loaded_site_index =
            kind == SelectionKind::Site ? selection_.previous_site : selection_.site;
        commit_site_editor();
        if (state_.loaded_system_index > 0 && editors_.group)
            editors_.group->commit_rows(state_.loaded_system_index);
        if (kind == SelectionKind::System || kind == SelectionKind::Group) {
            selection_.site = 0;
            current_site_ = 0;
        }
        state_.current_system_index = target;
        state_.loaded_system_index = target;
        fill_editors();
        host_.clear_current_grid();
    }

    switch (kind) {
    case SelectionKind::System:
        host_.show_editor(core::EditorWindow::System);
        break;
    case SelectionKind::Site:
        show_site();
        break;
    case SelectionKind::Group:
        if (editors_.group)
            editors_.group->show_page(selection_.group);
        host_.show_editor(core::EditorWindow::Group);
        break;
    case SelectionKind::None:
        break;
    }
}

void EditingSession::show_site()
{
    host_.show_editor(core::EditorWindow::Site);
    if (!editors_.site)
        return;
    editors_.site->fill_frequencies(selection_.system, selection_.site);
    editors_.site->clear();
    editors_.site->fill(read_site_panel(ws_, state_.current_system_index, current_site_));
}

void EditingSession::commit_system_editor()
{
    // The panel of a system read from the scanner is stale: it is left out once.
    if (!skip_system_commit_ && state_.loaded_system_index > 0 && editors_.system)
        editors_.system->commit(state_.loaded_system_index);
    skip_system_commit_ = false;
}

void EditingSession::commit_site_editor()
{
    if (state_.loaded_system_index > 0 && state_.loaded_site_index != 0 && editors_.site)
        editors_.site->commit(state_.loaded_system_index, state_.loaded_site_index);
}

void EditingSession::commit_editors()
{
    commit_system_editor();
    model::rebuild_tables(ws_);
    // The current system becomes the loaded one only when the editors were filled for it: a
    // system chosen by its number alone gets nothing of editors that show another one, or none,
    // or what a replaced data tree held under its number.
    if (state_.loaded_system_index == 0 && state_.current_system_index > 0
        && state_.current_system_index == filled_system_)
        state_.loaded_system_index = state_.current_system_index;
    if (state_.loaded_system_index > 0 && editors_.group)
        editors_.group->commit_groups(state_.loaded_system_index);
    // The site editor holds the site last shown of the loaded system until another site or
    // system is chosen, whichever editor is on show now.
    if (selection_.site != 0) {
        state_.loaded_site_index = selection_.site;
        commit_site_editor();
    }
    if (state_.loaded_system_index > 0 && editors_.group)
        editors_.group->commit_rows(state_.loaded_system_index);
}

void EditingSession::fill_editors()
{
    const int system = state_.current_system_index;
    filled_system_ = system;
    if (editors_.system)
        editors_.system->clear();
    const SystemPanel panel = read_system_panel(ws_, system);
    if (editors_.system)
        editors_.system->fill(panel);
    // Showing the type records its code, so the group pages below follow the type just shown;
    // a type the list does not hold leaves it at Conventional.
    const int code = model::system_type_code(panel.type);
    ws_.system_table.set(system, model::SystemTable::type_col, QString::number(std::max(code, 0)));
    const bool conventional =
        ws_.system_table.at(system, model::SystemTable::type_col) == QLatin1String("0");
    if (editors_.group)
        editors_.group->fill(
            selection_.system, conventional ? PageKind::Channel : PageKind::Talkgroup);
}

void EditingSession::reset_view()
{
    state_.loaded_system_index = 0;
    state_.loaded_site_index = 0;
    state_.current_system_index = 0;
    // Nothing is on show: the site editor's panel must not be committed later.
    selection_.site = 0;
    selection_.previous_site = 0;
    current_site_ = 0;
    fill_editors();
    host_.hide_editors();
    if (editors_.system)
        editors_.system->refresh_later();
    if (editors_.site)
        editors_.site->refresh_later();
}

void EditingSession::unload(int loaded_system_index)
{
    state_.loaded_system_index = loaded_system_index;
    filled_system_ = 0;
    selection_.site = 0;
    selection_.previous_site = 0;
}

void EditingSession::tree_emptied()
{
    state_.loaded_system_index = 0;
    state_.current_system_index = 0;
    filled_system_ = 0;
    selection_.site = 0;
    selection_.previous_site = 0;
    current_site_ = 0;
    // What the editors held of the closed systems goes with them.
    if (editors_.group)
        editors_.group->empty_pages();
    host_.hide_editors();
    host_.clear_system_status();
}

} // namespace browser
