// The bulk editors as the main window opens them: the Super Site Editor from the Setup menu and
// the site editor, group setup for the group editor, and the band plan dialog for the site editor.
// Each is modal; what it changes goes through the workspace's edit path.
#include "app/main_window.h"
#include "bulk/group_setup_dialog.h"
#include "bulk/motorola_band_plan_dialog.h"
#include "bulk/multi_site_editor.h"
#include "editors/group_editor.h"
#include "editors/site_editor.h"

namespace app {

void MainWindow::edit_group_names()
{
    if (group_window_)
        group_window_->edit_group_names();
}

void MainWindow::run_super_site_editor(bulk::BulkMode mode)
{
    bulk::SuperEditContext context;
    context.ws = &ws_;
    context.defaults = &gps_defaults_;
    context.clipboard = &gps_clipboard_;
    context.current_system_index = editing_.current_system_index;
    bulk::MultiSiteEditor window(context, mode, this);
    window.exec();
}

void MainWindow::show_super_site_editor(bulk::BulkMode mode)
{
    commit_editors();
    run_super_site_editor(mode);
    // The browser shows the changed records once the window has closed.
    reset_browser();
}

bool MainWindow::show_group_setup(core::GroupPages &pages)
{
    bulk::GroupSetupDialog dialog(pages, ws_.constants().alpha_tag_length, this);
    return dialog.exec() == QDialog::Accepted;
}

void MainWindow::show_band_plan_dialog()
{
    if (!site_editor_content_)
        return;
    bulk::MotorolaBandPlanDialog dialog(*site_editor_content_, this);
    dialog.exec();
}

} // namespace app
