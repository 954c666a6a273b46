// The GPS windows as the main window opens them.
#include "app/mdi_editor2008.h"
#include "editors/group_editor.h"
#include "gps/frm_gps.h"
#include "gps/frm_gpslookup.h"

namespace app {

void mdi_editor2008::show_gps_editor(core::PositionTarget *target)
{
    gps::GpsEditorContext context;
    context.ws = &ws_;
    context.defaults = &gps_defaults_;
    context.clipboard = &gps_clipboard_;
    context.target = target;
    if (target && target->position_kind() == core::PositionKind::Group)
        context.group_pages = group_window_;
    context.current_system_index = editing_.current_system_index;
    context.gps_search = [this] { show_gps_lookup(true); };
    gps::frm_gps dialog(
        context, target ? gps::GpsEditorUse::Editor : gps::GpsEditorUse::Defaults, this);
    dialog.exec();
}

void mdi_editor2008::show_gps_lookup(bool modal)
{
    if (gps_lookup_) {
        if (!modal) {
            gps_lookup_->raise();
            gps_lookup_->activateWindow();
            return;
        }
        // A modeless window cannot turn modal: it closes (keeping its inputs) and opens again.
        gps_lookup_->close();
        delete gps_lookup_.data();
    }
    if (modal) {
        gps::frm_gpslookup dialog(gps_clipboard_, this);
        dialog.exec();
        return;
    }
    gps_lookup_ = new gps::frm_gpslookup(gps_clipboard_, this);
    gps_lookup_->setAttribute(Qt::WA_DeleteOnClose);
    gps_lookup_->show();
}

} // namespace app
