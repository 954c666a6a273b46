// The GPS windows as the main window opens them. Both are window-modal where the Parts ask for a
// modal window, without an event loop of their own: the editor's position is written by its Ok.
#include "app/main_window.h"
#include "editors/group_editor.h"
#include "gps/gps_editor_window.h"
#include "gps/gps_lookup_window.h"

namespace app {

void MainWindow::show_gps_editor(core::PositionTarget *target)
{
    gps::GpsEditorContext context;
    context.ws = &ws_;
    context.defaults = &gps_defaults_;
    context.clipboard = &gps_clipboard_;
    context.target = target;
    if (target && target->position_kind() == core::PositionKind::Group)
        context.group_pages = group_window_;
    context.current_system_index = editing_.current_system_index;
    auto *dialog = new gps::GpsEditorWindow(
        context, target ? gps::GpsEditorUse::Editor : gps::GpsEditorUse::Defaults, this);
    dialog->set_gps_search([this, dialog] { show_gps_lookup(dialog); });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MainWindow::show_gps_lookup(QWidget *modal_over)
{
    if (gps_lookup_) {
        if (!modal_over) {
            gps_lookup_->raise();
            gps_lookup_->activateWindow();
            return;
        }
        // A modeless window cannot turn modal: it closes (keeping its inputs) and opens again.
        gps_lookup_->close();
        delete gps_lookup_.data();
    }
    auto *dialog = new gps::GpsLookupWindow(gps_clipboard_, modal_over ? modal_over : this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (modal_over) {
        dialog->open();
        return;
    }
    gps_lookup_ = dialog;
    dialog->show();
}

} // namespace app
