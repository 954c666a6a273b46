// The bulk editors as the main window opens them: the Super Site Editor from the Setup menu and
// the site editor, group setup for the group editor, and the band plan dialog for the site editor.
// Each is modal; what it changes goes through the workspace's edit path.
#include "app/mdi_editor2008.h"
#include "bulk/frm_groupies.h"
#include "bulk/frm_motplan.h"
#include "bulk/frm_superedit.h"
#include "editors/group_editor.h"
#include "editors/site_editor.h"

namespace app {

void mdi_editor2008::edit_group_names()
{
    if (group_window_)
        group_window_->edit_group_names();
}

void mdi_editor2008::run_super_site_editor(bulk::BulkMode mode)
{
    bulk::SuperEditContext context;
    context.ws = &ws_;
    context.defaults = &gps_defaults_;
    context.clipboard = &gps_clipboard_;
    context.current_system_index = editing_.current_system_index;
    bulk::frm_superedit window(context, mode, this);
    window.exec();
}

void mdi_editor2008::show_super_site_editor(bulk::BulkMode mode)
{
    commit_editors();
    run_super_site_editor(mode);
    // The browser shows the changed records once the window has closed.
    goto_def();
}

bool mdi_editor2008::show_group_setup(core::GroupPages &pages)
{
    bulk::frm_groupies dialog(pages, ws_.constants().alpha_tag_length, this);
    return dialog.exec() == QDialog::Accepted;
}

void mdi_editor2008::show_band_plan_dialog()
{
    if (!site_editor_content_)
        return;
    bulk::frm_motplan dialog(*site_editor_content_, this);
    dialog.exec();
}

} // namespace app
