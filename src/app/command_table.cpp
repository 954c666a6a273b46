// The caption -> action table of the menus, the toolbar's Check and the grid pop-ups, and the
// actions of the Edit, Options, QuickKeys, Unlock and Tools items.
#include "app/command_table.h"

#include "app/main_window.h"
#include "browser/browser.h"
#include "bulk/bulk_rows.h"
#include "core/dialogs.h"
#include "core/fields.h"
#include "core/frequency.h"
#include "core/grid_look.h"
#include "editors/grid_cell_editors.h"
#include "editors/group_editor.h"
#include "editors/site_editor.h"
#include "editors/system_editor.h"
#include "files/print_commands.h"
#include "grid/clipboard.h"
#include "grid/fill_tools.h"
#include "grid/grid_access.h"
#include "grid/grid_changes.h"
#include "grid/grid_check.h"
#include "grid/grid_growth.h"
#include "grid/record_room.h"
#include "grid/row_ops.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "tools/justify.h"
#include "ui/wait.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <algorithm>
#include <optional>

namespace app {

namespace {

using W = MainWindow;

// Edit items: the commit step, then the grid in use.
template<typename Op>
void on_edit_grid(W &w, Op op)
{
    // The commit comes before the grid is looked up, so the operation works on what the commit
    // left behind.
    w.commit_editors();
    // Without a grid an Edit item does nothing and says nothing, unlike the Options items below.
    if (core::TextGrid *grid = w.command_grid())
        op(w.grid_context(), grid, w.grid_mark());
}

// Options items that need a grid say so when there is none.
template<typename Op>
void on_options_grid(W &w, Op op)
{
    // No commit step runs here; an Options item that needs one has to make it itself.
    core::TextGrid *grid = w.command_grid();
    if (!grid) {
        core::dialogs().message(QStringLiteral("Please click on a grid"));
        return;
    }
    op(w.grid_context(), grid, w.grid_mark());
}

void align_current_group(W &w, int mode)
{
    // Asks for the working grid and not the command grid, so the grid that last had the focus
    // plays no part: the editing state's indices alone decide.
    core::TextGrid *grid = w.working_grid();
    if (!grid) {
        core::dialogs().message(QStringLiteral("Please click on a grid first"));
        return;
    }
    QString title;
    grid::align_text(w.grid_context(), grid, title, mode, w.grid_mark());
}

// Aligns the pages of one kind, the kind now in use: channel grids when a channel grid index is
// set, otherwise talkgroup grids. With a site grid or no grid in use it does nothing, and the
// first page without a grid ends the run.
void align_all_groups(W &w, int mode)
{
    editors::GroupEditorWindow *pages = w.group_editor_window();
    const core::EditingState &state = w.editing();
    const int count = w.workspace().constants().group_count;
    for (int i = 0; i < count; ++i) {
        core::TextGrid *grid = state.freq_grid_index >= 0 ? pages->channel_grid(i)
            : state.tg_grid_index >= 0                    ? pages->talkgroup_grid(i)
                                                          : nullptr;
        if (!grid)
            return;
        QString title;
        grid::align_text(w.grid_context(), grid, title, mode, w.grid_mark());
    }
}

// Unlike the alignment above, this goes through both kinds of page whichever is in use, and a
// missing grid is skipped instead of ending the loop. Talkgroup grids are visited only on a model
// with trunking.
void alpha_case_all_groups(W &w, grid::AlphaCase mode)
{
    editors::GroupEditorWindow *pages = w.group_editor_window();
    const core::ModelConstants &m = w.workspace().constants();
    for (int i = 0; i < m.group_count; ++i) {
        if (core::TextGrid *grid = pages->channel_grid(i)) {
            grid::change_alpha_case(w.grid_context(), grid, mode, w.grid_mark());
            grid->set_redraw(true);
        }
        if (!m.trunking_available)
            continue;
        if (core::TextGrid *grid = pages->talkgroup_grid(i)) {
            grid::change_alpha_case(w.grid_context(), grid, mode, w.grid_mark());
            grid->set_redraw(true);
        }
    }
}

// Changes the case of the selection in the grid that has the focus. It calls the grid function
// directly, because the case items of the main menu work on whole groups and there is none to
// forward to.
void popup_case(W &w, grid::AlphaCase mode)
{
    if (core::TextGrid *grid = w.grid_context().current_grid)
        grid::change_selection_case(w.grid_context(), grid, mode, w.grid_mark());
}

// The pop-up acts only while a grid had the focus, through the menu item it names.
void popup_to(W &w, const char *array, int index)
{
    // Going through dispatch gives the pop-up the same steps as the menu item, the commit of the
    // Edit items included. The indices differ between the two: pop-up item 11, "Cut Line", runs
    // mnu_edit item 10.
    if (w.grid_context().current_grid)
        w.dispatch(QLatin1String(array), index);
}

// "Find" and "Replace" open the same dialog once the Edit menu found a grid.
void find_dialog(W &w)
{
    // The grid and its mark are not used; on_edit_grid serves here for its commit and for its test
    // that there is a grid.
    on_edit_grid(w, [&w](grid::GridContext &, core::TextGrid *, const grid::ChangeMark &) {
        w.show_find_dialog();
    });
}

void transfer(W &w, bool send)
{
    // Download and upload both need the port, so while something else holds it the transfer window
    // is not opened at all and the message says what to close.
    if (w.port_guard().held()) {
        core::dialogs().message(
            core::port_held_message(w.port_guard(), QStringLiteral("Please close VC first.")));
        return;
    }
    w.show_transfer(send);
}

// Array and index together give the object name of an action, but dispatch finds the function by
// array and caption. A caption here must therefore match the action's text character for
// character, spaces included: "Advanced >" and "Advanced>" are different keys. An index of -1
// marks an action without an index in its name, and a null function marks an item that is listed
// but not wired.
const std::vector<CommandRow> rows = {
    // File
    {"mnu_system", 0, "Open System", [](W &w) { w.run_system_menu(0); }},
    {"mnu_system", 1, "Save System", [](W &w) { w.run_system_menu(1); }},
    {"mnu_system", 2, "Save System As", [](W &w) { w.run_system_menu(2); }},
    {"mnu_system", 4, "Close System", [](W &w) { w.run_system_menu(4); }},
    {"mnu_system", 5, "Quick Save All Systems", [](W &w) { w.run_system_menu(5); }},
    {"mnu_profile", 0, "Open Profile", [](W &w) { w.run_profile_menu(0); }},
    {"mnu_profile", 1, "Save Profile", [](W &w) { w.run_profile_menu(1); }},
    {"mnu_profile", 2, "Save Profile As", [](W &w) { w.run_profile_menu(2); }},
    {"mnu_profile", 3, "Profile Creator", [](W &w) { w.run_profile_menu(3); }},
    {"mnu_close", 0, "Close All", [](W &w) { w.run_close_menu(0); }},
    {"mnu_close", 1, "Clear All Filenames", [](W &w) { w.run_close_menu(1); }},
    {"mnu_ex_csv", 0, "Import ZOR396/996 File", [](W &w) { w.run_import_menu(0); }},
    {"mnu_ex_csv2", 0, "Current Group",
        [](W &w) { w.run_file_command(files::export_csv_current_group); }},
    {"mnu_ex_csv2", 1, "Current System",
        [](W &w) { w.run_file_command(files::export_csv_current_system); }},
    {"mnu_imp1", 0, "ZOR XT Files", [](W &w) { w.run_batch_import_menu(0); }},
    {"mnu_imp1", 1, "ZOR 396 996 files", [](W &w) { w.run_batch_import_menu(1); }},
    {"mnu_ex_csv", 5, "Create HTML of Group",
        [](W &w) { w.run_file_command(files::create_html_of_group); }},
    {"mnu_print1", 0, "Current Grid", [](W &w) { w.run_file_command(files::print_current_grid); }},
    {"mnu_print1", 1, "Current System",
        [](W &w) { w.run_file_command(files::print_current_system); }},
    {"mnu_print1", 2, "All Systems", [](W &w) { w.run_file_command(files::print_all_systems); }},
    {"mnu_exit", -1, "Exit", [](W &w) { w.close(); }},

    // Edit
    {"mnu_edit", 2, "Cut", [](W &w) { on_edit_grid(w, grid::cut_selection); }},
    {"mnu_edit", 3, "Copy",
        [](W &w) {
            // Copying changes nothing in the grid, so the wrapper takes the change mark that
            // on_edit_grid passes and drops it. "Copy Line" and "Select All" do the same.
            on_edit_grid(w, [](grid::GridContext &ctx, core::TextGrid *g, const grid::ChangeMark &) {
                grid::copy_selection(ctx, g);
            });
        }},
    {"mnu_edit", 4, "Paste", [](W &w) { on_edit_grid(w, grid::paste_selection); }},
    {"mnu_edit", 6, "Paste Frequencies",
        [](W &w) {
            // paste_frequencies picks its target from the editing state by itself; the wrapper
            // adds the commit and the test for a grid.
            on_edit_grid(w, [&w](grid::GridContext &, core::TextGrid *, const grid::ChangeMark &) {
                w.paste_frequencies();
            });
        }},
    {"mnu_edit", 8, "Delete", [](W &w) { on_edit_grid(w, grid::delete_selection); }},
    {"mnu_edit", 10, "Cut Line", [](W &w) { on_edit_grid(w, grid::cut_line); }},
    {"mnu_edit", 11, "Copy Line",
        [](W &w) {
            on_edit_grid(w, [](grid::GridContext &ctx, core::TextGrid *g, const grid::ChangeMark &) {
                grid::copy_line(ctx, g);
            });
        }},
    {"mnu_edit", 12, "Paste Line", [](W &w) { on_edit_grid(w, grid::paste_line); }},
    {"mnu_edit", 14, "Select All",
        [](W &w) {
            on_edit_grid(w, [](grid::GridContext &ctx, core::TextGrid *g, const grid::ChangeMark &) {
                grid::select_all_cells(ctx, g);
            });
        }},
    {"mnu_edit", 19, "Find", find_dialog},
    {"mnu_edit", 20, "Replace", find_dialog},
    {"mnu_edit", 22, "Shift Up", [](W &w) { on_edit_grid(w, grid::shift_row_up); }},
    {"mnu_edit", 23, "Shift Down", [](W &w) { on_edit_grid(w, grid::shift_row_down); }},
    {"mnu_edit", 25, "Copy ID/Freq to Alpha Tag", [](W &w) { on_edit_grid(w, grid::copy_id_to_alpha_tag); }},
    {"mnu_edit", 16, "Copy/Move/Swap Channels", nullptr},
    {"mnu_edit", 17, "Copy/Move/Swap Banks",
        [](W &w) {
            // This item needs no grid, so it makes the commit step itself before the window opens
            // over the group pages.
            w.commit_editors();
            w.show_memory_manager();
        }},
    {"mnu_edit", 30, "Clear Current Grid",
        [](W &w) {
            // The question is asked before anything is touched, and any answer other than Yes
            // leaves the grid as it is.
            on_edit_grid(w, [](grid::GridContext &ctx, core::TextGrid *g, const grid::ChangeMark &mark) {
                if (core::dialogs().message(
                        QStringLiteral("All data in current grid will be lost, Continue?"),
                        core::Buttons::YesNo, core::Icon::Critical,
                        QStringLiteral("Data Loss Warning"))
                    != core::Answer::Yes)
                    return;
                // clear_grid takes no change mark, so the watch carries it. It has to be created
                // before the clearing and to live until the clearing is done, which the end of
                // this block ensures.
                const grid::ChangeWatch watch(g, mark);
                grid::clear_grid(ctx, g);
            });
        }},

    // Options
    {"mnu_options1", 0, "Clear Selected Line(s)",
        [](W &w) { on_options_grid(w, grid::clear_selected_lines); }},
    {"mnu_options1", 1, "Insert Empty Line",
        [](W &w) {
            on_options_grid(w, [](grid::GridContext &ctx, core::TextGrid *g, const grid::ChangeMark &mark) {
                grid::insert_empty_line(ctx, g, mark);
                // The insertion moves the rows below it down, so the row colours and numbers are
                // set again.
                core::apply_grid_colors(g, true, false);
            });
        }},
    {"mnu_options1", 2, "Remove Empty Line(s)",
        [](W &w) {
            on_options_grid(w, [](grid::GridContext &ctx, core::TextGrid *g, const grid::ChangeMark &mark) {
                // Qt stacks override cursors: each one set needs one restore. An early return
                // added between the two calls would leave the wait cursor on for the whole
                // program.
                QApplication::setOverrideCursor(Qt::WaitCursor);
                // A scratch grid for compact_rows, gone when the command ends.
                core::TextGrid work;
                grid::compact_rows(ctx, g, &work, true, mark);
                QApplication::restoreOverrideCursor();
            });
        }},
    {"mnu_options2", 0, "In Current System", [](W &w) { w.find_duplicates(0); }},
    {"mnu_options2", 1, "In All Systems (Frequencies)", [](W &w) { w.find_duplicates(1); }},
    {"mnu_options2", 2, "In All Systems (TGid)", [](W &w) { w.find_duplicates(2); }},
    {"mnu_options2", 3, "In Current System With Subtone", [](W &w) { w.find_duplicates(3); }},
    {"mnu_options2", 4, "In All Systems With Subtone", [](W &w) { w.find_duplicates(4); }},
    {"mnu_options3", 0, "In Current System", [](W &w) { w.find_duplicates(0); }},
    {"mnu_options3", 1, "In All Systems (Frequencies)", [](W &w) { w.find_duplicates(1); }},
    {"mnu_options3", 2, "In All Systems (TGid)", [](W &w) { w.find_duplicates(2); }},
    {"mnu_options3", 3, "In Current System With Subtone", [](W &w) { w.find_duplicates(3); }},
    {"mnu_options3", 4, "In All Systems with Subtone", [](W &w) { w.find_duplicates(4); }},
    {"mnu_options1", 7, "Review LockOut Channels", [](W &w) { w.review_lockouts(); }},
    {"mnu_unlock1", 0, "All Systems", [](W &w) { w.unlock(W::UnlockScope::AllSystems); }},
    {"mnu_unlock1", 1, "All Channels In Active System",
        [](W &w) { w.unlock(W::UnlockScope::ActiveSystem); }},
    {"mnu_unlock1", 3, "All Conv. Channels (All Systems)",
        [](W &w) { w.unlock(W::UnlockScope::AllChannels); }},
    {"mnu_unlock1", 4, "All Talkgroups (All Systems)",
        [](W &w) { w.unlock(W::UnlockScope::AllTalkgroups); }},
    {"mnu_options1", 10, "Easy Fill Channels", [](W &w) { w.show_easy_fill(); }},
    {"mnu_options1", 13, "Fill Down", [](W &w) { on_options_grid(w, grid::fill_down); }},
    {"mnu_options1", 14, "Fill Series",
        [](W &w) { grid::fill_series_command(w.grid_context(), w.grid_mark()); }},
    {"mnu_align_center", 0, "Center", [](W &w) { align_current_group(w, grid::align_center); }},
    {"mnu_align_center", 1, "Left", [](W &w) { align_current_group(w, grid::align_left); }},
    {"mnu_align_center", 2, "Right", [](W &w) { align_current_group(w, grid::align_right); }},
    {"mnu_align_center2", 0, "Center", [](W &w) { align_all_groups(w, grid::align_center); }},
    {"mnu_align_center2", 1, "Left", [](W &w) { align_all_groups(w, grid::align_left); }},
    {"mnu_align_center2", 2, "Right", [](W &w) { align_all_groups(w, grid::align_right); }},
    {"mnu_al_cur", 2, "Advanced >", [](W &w) { w.show_justify(tools::JustifyMode::Align); }},
    {"mnu_options1", 18, "Cleanup Grid", [](W &w) { on_options_grid(w, grid::cleanup_grid); }},
    {"mnu_al_cur1", 0, "All Lower Case",
        [](W &w) { alpha_case_all_groups(w, grid::AlphaCase::Lower); }},
    {"mnu_al_cur1", 1, "All Upper Case",
        [](W &w) { alpha_case_all_groups(w, grid::AlphaCase::Upper); }},
    {"mnu_al_cur1", 2, "Advanced>", [](W &w) { w.show_justify(tools::JustifyMode::Case); }},
    {"mnu_rband", -1, "Rebanding Calculator", [](W &w) { w.show_rebanding(); }},

    // Setup
    {"mnu_setup1", 0, "Bank Names", [](W &w) { w.show_bank_names_setup(); }},
    {"mnu_setup1", 10, "Software Options", [](W &w) { w.show_software_setup(); }},
    {"mnu_setup1", 14, "GPS Defaults", [](W &w) { w.show_gps_editor(nullptr); }},
    {"mnu_setup1", 16, "Groups", [](W &w) { w.edit_group_names(); }},
    {"mnu_setup1", 18, "Multi Site Editor",
        [](W &w) { w.show_super_site_editor(bulk::BulkMode::MultiSite); }},
    {"mnu_setup1", 19, "GPS Bulk Edit",
        [](W &w) { w.show_super_site_editor(bulk::BulkMode::GpsBulk); }},
    {"mnu_setup1", 20, "Search Range(s)", [](W &w) { w.show_search_events(); }},
    {"mnu_setup1", 21, "Priority", [](W &w) { w.show_priority(); }},

    // QuickKeys: the commit step first.
    {"mnu_qkey0", 0, "Quick Key Overview", [](W &w) { w.show_quick_key_view(); }},
    {"mnu_qkey0", 1, "Quick Key Status",
        [](W &w) {
            w.commit_editors();
            w.show_quick_key_status();
        }},
    {"mnu_qkey0", 3, "Clear All Quickkeys", [](W &w) { w.clear_all_quick_keys(); }},

    // Internet
    {"mnu_rrc", -1, "RadioReference.com Import", [](W &w) { w.show_rr_import(); }},

    // Scanner
    {"mnu_scan_down", -1, "Download from Scanner", [](W &w) { transfer(w, false); }},
    {"mnu_scan_upload", -1, "Upload to Scanner", [](W &w) { transfer(w, true); }},
    {"mnu_comset", -1, "Communication Setup", [](W &w) { w.show_com_setup(); }},
    {"mnu_cfedit", 0, "Bandplan Editor", [](W &w) { w.show_band_plan_editor(); }},
    {"mnu_cfedit", 1, "Configuration Editor", [](W &w) { w.show_config_editor(); }},
    {"mnu_scanner_misc", 5, "Virtual Control", [](W &w) { w.show_virtual_control(); }},
    {"mnu_scanner_misc", 7, "BandScope", [](W &w) { w.show_band_scope(); }},
    {"mnu_scanner_misc", 8, "Freq LockOut Editor", [](W &w) { w.show_lockout_editor(); }},

    // Tools
    {"mnu_tools1", 0, "Open Calculator",
        [](W &w) { w.start_program(W::ShellProgram::Calculator); }},
    {"mnu_tools1", 1, "Open NotePad", [](W &w) { w.start_program(W::ShellProgram::TextEditor); }},
    {"mnu_tools1", 2, "DEC HEX Converter", [](W &w) { w.show_converter(); }},
    {"mnu_tools1", 4, "GPS Location Search", [](W &w) { w.show_gps_lookup(); }},
    {"mnu_tools1", 5, "RadioReference Frequency Search", [](W &w) { w.show_rr_search(); }},

    // Help
    {"mnu_about", 0, "Open Software Manual",
        [](W &w) { w.run_help_menu(QStringLiteral("Open Software Manual")); }},
    {"mnu_about", 2, "Check for Updates",
        [](W &w) { w.run_help_menu(QStringLiteral("Check for Updates")); }},
    {"mnu_about", 3, "AutoCheck for Updates",
        [](W &w) { w.run_help_menu(QStringLiteral("AutoCheck for Updates")); }},
    {"mnu_about", 4, "Shortcuts Overview",
        [](W &w) { w.run_help_menu(QStringLiteral("Shortcuts Overview")); }},
    {"mnu_about", 6, "Facebook", [](W &w) { w.run_help_menu(QStringLiteral("Facebook")); }},
    {"mnu_about", 8, "About", [](W &w) { w.run_help_menu(QStringLiteral("About")); }},

    // Toolbar: "Check"
    {"valideer", -1, "Check", [](W &w) { w.check_all_grids(); }},

    // Grid pop-up (both editors' grids)
    {"mnu_pop", 0, "Edit  (F2)", [](W &w) {
         if (w.grid_context().current_grid)
             w.group_editor_window()->edit_current_cell();
     }},
    {"mnu_pop", 2, "Cut", [](W &w) { popup_to(w, "mnu_edit", 2); }},
    {"mnu_pop", 3, "Copy", [](W &w) { popup_to(w, "mnu_edit", 3); }},
    {"mnu_pop", 4, "Paste", [](W &w) { popup_to(w, "mnu_edit", 4); }},
    {"mnu_pop", 6, "Paste Frequencies", [](W &w) { popup_to(w, "mnu_edit", 6); }},
    {"mnu_pop", 8, "Fill Down", [](W &w) { popup_to(w, "mnu_options1", 13); }},
    {"mnu_pop", 9, "Fill Series", [](W &w) { popup_to(w, "mnu_options1", 14); }},
    {"mnu_pop", 11, "Cut Line", [](W &w) { popup_to(w, "mnu_edit", 10); }},
    {"mnu_pop", 12, "Copy Line", [](W &w) { popup_to(w, "mnu_edit", 11); }},
    {"mnu_pop", 13, "Paste Line", [](W &w) { popup_to(w, "mnu_edit", 12); }},
    {"mnu_pop", 15, "Insert Line", [](W &w) { popup_to(w, "mnu_options1", 1); }},
    {"mnu_pop", 17, "Lower Case", [](W &w) { popup_case(w, grid::AlphaCase::Lower); }},
    {"mnu_pop", 18, "Upper Case", [](W &w) { popup_case(w, grid::AlphaCase::Upper); }},
    {"mnu_pop", 19, "Special Case (Sample Text)",
        [](W &w) { popup_case(w, grid::AlphaCase::Proper); }},
    {"mnu_pop", 21, "Copy To",
        [](W &w) {
            // Runs the same function as mnu_edit item 25, but straight on the grid with the focus,
            // without the commit step and without a fallback to the working grid.
            if (core::TextGrid *grid = w.grid_context().current_grid)
                grid::copy_id_to_alpha_tag(w.grid_context(), grid, w.grid_mark());
        }},
    {"mnu_pop", 23, "Move To", nullptr},
    {"mnu_pop", 24, "Convert Decimal", nullptr},
    {"mnu_pop", 25, "Convert AFS", nullptr},
    {"mnu_pop", 26, "Split Comments", nullptr},
    {"mnu_pop", 27, "Search RR", [](W &w) { w.search_rr_from_grid(); }},
};

} // namespace

// The table lives as long as the program, so callers may keep the reference and pointers to its
// rows.
const std::vector<CommandRow> &command_rows()
{
    return rows;
}

// Gives the object name of a row's action: ("mnu_edit", 2) becomes "mnu_edit(2)", and ("mnu_exit",
// -1) stays "mnu_exit". item_caption builds the same form by hand, so the two must change
// together.
QString command_name(const CommandRow &row)
{
    const QString array = QLatin1String(row.array);
    return row.index < 0 ? array
                         : array + QLatin1Char('(') + QString::number(row.index) + QLatin1Char(')');
}

// --- the dispatch ---

void MainWindow::register_command_table()
{
    // Fills the caption table and connects the menu actions. The group window and the site editor
    // must exist by now, since their pop-ups are wired further down. A row without a function gets
    // neither a caption nor a connection, so a dispatch to it would end in the "not defined"
    // message.
    for (const CommandRow &row : command_rows()) {
        if (!row.run)
            continue;
        const QString array = QLatin1String(row.array);
        // The caption is the key, so two rows with the same array and caption would leave only the
        // later one in effect.
        captions_[array].insert(QLatin1String(row.caption), row.run);
        // The action is connected to dispatch and not to the row's function, so the text it shows
        // when it is clicked decides what runs. The array name and the index are captured by value
        // because the loop variables are gone by then.
        attach_command(
            command_name(row), [this, array, index = row.index] { dispatch(array, index); });
    }
    refresh_submenus();
    // The grid pop-ups of the group and site editors reach their actions through the table too.
    for (QMenu *popup :
        {group_window_->grid_popup(), site_editor_content_->cell_editors()->popup()}) {
        for (QAction *action : popup->actions()) {
            const QString name = action->objectName();
            // Separators and actions that are not numbered pop-up items keep the connections they
            // have.
            if (action->isSeparator() || !name.startsWith(QLatin1String("mnu_pop(")))
                continue;
            // Takes the number from between the brackets: 8 characters stand before it and one
            // after. "mnu_pop(13)" has 11 characters, so two are read from position 8, giving 13.
            const int index = name.mid(8, name.size() - 9).toInt();
            // Handlers connected earlier are removed first, otherwise one click would run both the
            // old action and the dispatched one.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            // Items 16..21 follow the cell the cursor enters; the others are on while wired.
            const bool wired = captions_.value(QStringLiteral("mnu_pop")).contains(action->text());
            // An item is wired when its own text is among the captions, so "Move To", item 23,
            // whose row has no function, is switched off. A text that differs from its row
            // switches its item off in the same way.
            if (index < 16 || index > 21)
                action->setEnabled(wired);
            connect(action, &QAction::triggered, this,
                [this, index] { dispatch(QStringLiteral("mnu_pop"), index); });
        }
    }
}

// Finds the text an item shows now, which dispatch uses as its key. The toolbar's check has a
// fixed caption, pop-up items are searched for in the two menus, and everything else comes from
// the registered actions. An unknown item gives an empty text, which matches no row.
QString MainWindow::item_caption(const QString &array, int index) const
{
    if (array == QLatin1String("valideer"))
        return QStringLiteral("Check");
    if (array == QLatin1String("mnu_pop")) {
        const QString name = QStringLiteral("mnu_pop(%1)").arg(index);
        // Both editors may hold an item of the same name. The group editor's menu is searched
        // first, so its text decides for the other menu as well.
        for (QMenu *popup :
            {group_window_->grid_popup(), site_editor_content_->cell_editors()->popup()}) {
            for (QAction *action : popup->actions()) {
                if (action->objectName() == name)
                    return action->text();
            }
        }
        return QString();
    }
    // A name that is not in the map yields a null action, and so an empty caption.
    const QAction *action = actions_.value(
        index < 0 ? array : array + QLatin1Char('(') + QString::number(index) + QLatin1Char(')'));
    return action ? action->text() : QString();
}

// Runs the function stored for the item's array and present caption. For pop-up item 11 the
// caption is "Cut Line", whose function dispatches mnu_edit item 10; that caption is "Cut Line"
// too, this time under mnu_edit, and there it commits the editors and cuts the line.
void MainWindow::dispatch(const QString &array, int index)
{
    const QString caption = item_caption(array, index);
    const auto found = captions_.value(array).constFind(caption);
    if (found == captions_.value(array).constEnd()) {
        // Reached when the item is unknown, when its row has no function, or when its text and the
        // caption in the table differ.
        core::dialogs().message(QStringLiteral("Menu item not defined"));
        return;
    }
    (*found)(*this);
}

// --- the grid the commands act on ---

core::TextGrid *MainWindow::working_grid()
{
    // An index of 0 is a valid page and a negative one means that this kind is not in use. The
    // order matters when more than one is set: channels come before talkgroups, and those before
    // the site's grid. The editor may still return null for a page, so callers test the result.
    if (editing_.freq_grid_index >= 0)
        return group_window_->channel_grid(editing_.freq_grid_index);
    if (editing_.tg_grid_index >= 0)
        return group_window_->talkgroup_grid(editing_.tg_grid_index);
    // The site editor has a single frequency grid, so this index only tells that it is in use.
    if (editing_.site_grid_index >= 0)
        return &site_editor_content_->frequency_grid();
    return nullptr;
}

core::TextGrid *MainWindow::command_grid()
{
    // The grid with the focus wins; the editing state is asked only when there is none. The result
    // can still be null.
    return grid_context_.current_grid ? grid_context_.current_grid : working_grid();
}

grid::ChangeMark MainWindow::grid_mark()
{
    // Marks the system loaded in the editors, which is not the index that unlock goes by
    // (current_system_index). The commands ask for a mark when they run, so it fits the system
    // loaded at that moment.
    return grid::mark_system_changed(ws_, editing_.loaded_system_index);
}

void MainWindow::check_all_grids()
{
    // Held in an optional so that the notice can be ended early, before the closing message, and
    // not only when the function returns.
    std::optional<ui::WorkUnderWay> under_way(std::in_place,
        findChild<QLabel *>(QStringLiteral("StatusBar1_panel1")),
        QStringLiteral("Checking the grids..."));
    grid_context_.redraw_enabled = false;
    const core::ModelConstants &m = ws_.constants();
    const int system = editing_.loaded_system_index;
    // The cells of records rewritten, the frequencies kept as they stand, and the values the
    // upload would refuse, under the name of their group.
    std::vector<std::pair<QString, grid::RewrittenCell>> rewritten;
    std::vector<std::pair<QString, grid::KeptFrequency>> kept;
    std::vector<std::pair<QString, grid::RefusedValue>> refused;
    // Checks one grid and files its findings under the caption of its page. The results are moved
    // out of the local check, which is not used afterwards.
    const auto check = [&](core::TextGrid *g, int page) {
        grid::GridCheck done = grid::validate_grid(grid_context_, g, false, ws_, system);
        QString name = group_window_->page_caption(page);
        // Page numbers count from 0 and the names shown from 1, so an unnamed page 2 is reported
        // as "Group 3".
        if (name.isEmpty())
            name = QStringLiteral("Group %1").arg(page + 1);
        for (grid::RewrittenCell &cell : done.rewritten)
            rewritten.emplace_back(name, std::move(cell));
        for (grid::KeptFrequency &cell : done.kept)
            kept.emplace_back(name, std::move(cell));
        for (grid::RefusedValue &cell : done.refused)
            refused.emplace_back(name, std::move(cell));
    };
    // Only the grids of the kind the pages show hold the loaded system's records: those of the
    // other kind keep what another system left in them, which is neither checked nor named.
    const bool talkgroups = group_window_->talkgroup_pages();
    // The upper bound is included: a group_tab_count() of 9 visits pages 0 to 9, which is ten
    // pages.
    for (int i = 0; i <= m.group_tab_count(); ++i) {
        core::TextGrid *g =
            talkgroups ? group_window_->talkgroup_grid(i) : group_window_->channel_grid(i);
        // A page may have no grid, and talkgroup grids count only on a model with trunking. The
        // status panel moves on either way.
        if (g && (!talkgroups || m.trunking_available))
            check(g, i);
        show_status_panel(1, QStringLiteral("Validate") + QString::number(i));
    }
    // Ends the notice before the message opens; otherwise the status bar would still report a
    // check while the user reads its result.
    under_way.reset();
    // The three reports keep this order, with a blank line between them. Empty ones are dropped,
    // and when all three are empty no message appears.
    QStringList found;
    for (const QString &part : {grid::rewritten_cells_message(rewritten),
             grid::kept_frequencies_message(kept), grid::refused_values_message(refused)}) {
        if (!part.isEmpty())
            found << part;
    }
    if (!found.isEmpty())
        core::dialogs().message(
            found.join(QStringLiteral("\n\n")), core::Buttons::Ok, core::Icon::Warning);
}

std::optional<int> MainWindow::record_room(const core::TextGrid &grid)
{
    // The site grid is recognised by its address, since there is just one. Each editor then has
    // its own test of whether the grid holds records at present. The empty result for a grid that
    // does not is different from a room of 0, which means that nothing more fits.
    const bool site_grid = &grid == &site_editor_content_->frequency_grid();
    if (site_grid ? !site_editor_content_->holds_site()
                  : !grid::page_holds_records(*group_window_, grid))
        return std::nullopt;
    // The room belongs to the workspace as a whole, so every grid that holds records gets the same
    // figure.
    return ws_.record_room();
}

std::optional<QString> MainWindow::carried_line(const core::TextGrid &grid, int row)
{
    // The site editor needs only the row, while the group editor has many grids and must be told
    // which one is meant.
    if (&grid == &site_editor_content_->frequency_grid())
        return site_editor_content_->carried_line(row);
    return group_window_->carried_line(grid, row);
}

int MainWindow::held_records()
{
    // Adds up the records of the three editors; an editor left out of the sum would make the count
    // too low.
    return system_editor_content_->uncommitted_records() + group_window_->held_records()
        + site_editor_content_->uncommitted_records();
}

namespace {

// The frequencies of the list into column 1 of the grid from its cursor row down, one a row. The
// grid grows to take them, up to the rows its kind keeps; a message names those left out. The
// grid is recoloured and renumbered when it grew, or always with `renumber`.
void paste_frequency_list(core::TextGrid &grid, const QStringList &list, bool renumber)
{
    // With the cursor on row 0 the list starts at row 1, so row 0 is not overwritten.
    const int first = std::max(grid.row(), 1);
    const int count = int(list.size());
    // The rows that can be used run from the cursor row to the last one this kind of grid may
    // have. With at most 300 rows and a start at row 296, rows 296 to 299 take 4 frequencies. The
    // clamp turns a start beyond the limit into 0 instead of a negative count.
    const int fits = std::clamp(grid::most_grid_rows(grid) - first, 0, count);
    const int rows_before = grid.rows();
    QString left_out;
    // The text counts from 1 while the list counts from 0, so list.at(fits) is the first one left
    // out. If 4 of 10 fit, the message speaks of frequencies 5 to 10 and shows list.at(4) and the
    // last entry.
    if (fits < count) {
        left_out = fits + 1 == count
            ? QStringLiteral("frequency %1 of the clipboard (%2) was not pasted.")
                  .arg(count)
                  .arg(list.at(fits))
            : QStringLiteral("frequencies %1 to %2 of the clipboard (%3 to %4) were not pasted.")
                  .arg(fits + 1)
                  .arg(count)
                  .arg(list.at(fits), list.back());
    }
    // Asks for the rows the whole list would need, not just those that fit, and passes the text
    // about the rest along. Three frequencies from row 5 fill rows 5 to 7 and so need 8 rows. The
    // grid must grow before the next line, which writes into the new rows.
    grid::grow_grid(grid, first + count, left_out);
    // Only the first "fits" entries are written, so the write stays within the rows this kind of
    // grid may have.
    grid.set_column_texts(1, first, list.constData(), fits);
    if (renumber || grid.rows() != rows_before)
        core::apply_grid_colors(&grid, true, false);
}

} // namespace

void MainWindow::paste_frequencies()
{
    // A clipboard that yields no frequencies ends the command here, without a message and without
    // a change.
    QStringList list;
    core::paste_frequencies_to_list(list);
    if (list.isEmpty())
        return;
    const grid::ChangeMark mark = grid_mark();
    // A channel grid is renumbered after every paste; the site's keeps its numbers unless it grew.
    const auto paste = [&list](bool renumber) {
        // The callable refers to the local list, so it must not be kept after this function
        // returns.
        return [&list, renumber](core::TextGrid &target, const grid::ChangeMark &target_mark) {
            // Uses the grid and the mark it is handed, not those of the outer function, so whoever
            // runs the paste decides what it is applied to. The watch is set up before the first
            // cell is written.
            const grid::ChangeWatch watch(&target, target_mark);
            paste_frequency_list(target, list, renumber);
        };
    };
    const QString pasted = QStringLiteral("pasted");
    // The two tests are independent, so with both indices set both grids receive the list. With
    // only a talkgroup grid in use, nothing is pasted. The size of the list goes along so that the
    // room for new records can be judged before the paste.
    if (editing_.freq_grid_index >= 0) {
        if (core::TextGrid *g = group_window_->channel_grid(editing_.freq_grid_index))
            grid::change_within_room(
                grid_context_.record_room, *g, mark, pasted, paste(true), int(list.size()));
    }
    if (editing_.site_grid_index >= 0)
        grid::change_within_room(grid_context_.record_room, site_editor_content_->frequency_grid(),
            mark, pasted, paste(false), int(list.size()));
}

// --- commands over the whole data tree ---

void MainWindow::unlock(UnlockScope scope)
{
    // The whole change is made inside one edit. The scope is first turned into a key prefix, a
    // field number and the value that field gets, and a single loop then does the work for all
    // four scopes.
    ws_.apply([&]() -> std::optional<model::Edit> {
        QString prefix;
        // Field 3 and "Off" serve the channel and talkgroup records; the scope for all systems
        // replaces both, because a system record has its lockout in field 5 and writes it as "0".
        int field = 3;
        QString value = QStringLiteral("Off");
        int only_system = 0;
        switch (scope) {
        case UnlockScope::AllSystems:
            prefix = QStringLiteral("SYS-");
            field = 5;
            value = QStringLiteral("0");
            break;
        case UnlockScope::ActiveSystem:
            only_system = editing_.current_system_index;
            // Without an active system no edit is returned, so nothing is changed.
            if (only_system <= 0)
                return std::nullopt;
            // A type of "0" has its channels in FRQ records and every other type has them in TID
            // records, so one system needs only one of the two prefixes.
            prefix =
                ws_.system_table.at(only_system, model::SystemTable::type_col) == QLatin1String("0")
                ? QStringLiteral("FRQ-")
                : QStringLiteral("TID-");
            // The system number follows the prefix as three digits: for system 7 the search is for
            // "FRQ-007" or "TID-007". The zeros keep system 1 from matching the keys of system 10
            // or 100.
            prefix += QStringLiteral("%1").arg(only_system, 3, 10, QLatin1Char('0'));
            break;
        case UnlockScope::AllChannels:
            prefix = QStringLiteral("FRQ-");
            break;
        case UnlockScope::AllTalkgroups:
            prefix = QStringLiteral("TID-");
            break;
        }
        model::Edit edit;
        edit.refresh = model::EditRefresh::Reset;
        // The keys are collected first and the records changed afterwards, so the tree is not
        // altered while its nodes are being walked.
        QStringList keys;
        for (const model::DataNode *node : ws_.tv_data.nodes()) {
            if (node->key().startsWith(prefix))
                keys << node->key();
        }
        for (const QString &key : keys) {
            QString line = ws_.tv_data.node(key)->text();
            // Records that already hold the value are passed over, so a system is listed as
            // changed only when one of its records was.
            if (core::get_field(line, field) == value)
                continue;
            model::set_node_field(ws_, key, value, field);
            // The prefix and its dash take 4 characters and the system number the next 3, so a key
            // that begins with "TID-012" gives 12.
            const int system = key.mid(4, 3).toInt();
            if (std::find(edit.systems.begin(), edit.systems.end(), system) == edit.systems.end())
                edit.systems.push_back(system);
        }
        // If every record already had the value, the edit is still returned, with an empty list of
        // systems.
        return edit;
    });
}

void MainWindow::clear_all_quick_keys()
{
    // The commit comes before the question, so the editors are committed even when the user
    // answers No.
    commit_editors();
    if (core::dialogs().message(
            QStringLiteral("This will clear all assigned system/site Quickkeys.\r\nAre you sure?"),
            core::Buttons::YesNo, core::Icon::Question, QStringLiteral(" "))
        != core::Answer::Yes)
        return;
    ws_.apply(
        [&]() -> std::optional<model::Edit> {
            model::Edit edit;
            edit.refresh = model::EditRefresh::Reset;
            // System and site records both keep their quick key in field 3, so one pass covers
            // them. As in unlock, the keys are collected before any record is written.
            QStringList keys;
            for (const model::DataNode *node : ws_.tv_data.nodes()) {
                if (node->key().startsWith(QLatin1String("SYS-"))
                    || node->key().startsWith(QLatin1String("SIT-")))
                    keys << node->key();
            }
            for (const QString &key : keys) {
                QString line = ws_.tv_data.node(key)->text();
                // A record without a quick key is left alone and does not put its system on the
                // list of changed ones.
                if (core::get_field(line, 3).isEmpty())
                    continue;
                model::set_node_field(ws_, key, QString(), 3);
                // Both prefixes are 4 characters long, so the system number is found at the same
                // place in a system key and a site key.
                const int system = key.mid(4, 3).toInt();
                if (std::find(edit.systems.begin(), edit.systems.end(), system)
                    == edit.systems.end())
                    edit.systems.push_back(system);
            }
            return edit;
        },
        model::EditCommit::None);
}

void MainWindow::start_program(ShellProgram program)
{
#ifdef Q_OS_WIN
    // Windows has one candidate for each kind of program; elsewhere the list is tried from front
    // to back, so its order is the order of preference.
    const QStringList candidates = program == ShellProgram::Calculator
        ? QStringList {QStringLiteral("calc.exe")}
        : QStringList {QStringLiteral("notepad.exe")};
#else
    const QStringList candidates = program == ShellProgram::Calculator
        ? QStringList {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("galculator"), QStringLiteral("xcalc")}
        : QStringList {QStringLiteral("gedit"), QStringLiteral("kate"), QStringLiteral("mousepad"),
            QStringLiteral("xed")};
#endif
    // A program that cannot be started is not reported.
    for (const QString &name : candidates) {
        // Stops at the first program that starts. A starter set in program_starter_ takes the
        // place of QProcess and must return true on success, otherwise the next name is tried as
        // well. A detached process keeps running after this program ends.
        if (program_starter_ ? program_starter_(name) : QProcess::startDetached(name, {}))
            return;
    }
}

} // namespace app
