// The virtual control: opened from "Virtual Control", "Virtual C." or at start (option 6); a
// second open brings the open window to the front.
#include "app/mdi_editor2008.h"
#include "core/settings.h"
#include "scanner/vc/frm_lcd.h"

namespace app {

scanner::vc::frm_lcd *mdi_editor2008::show_virtual_control()
{
    if (waits_.stop_wait())
        return nullptr; // the program is closing: nothing opens any more
    if (!vc_window_) {
        scanner::vc::VcWindowSetup setup;
        setup.port = port_settings();
        setup.guard = &port_guard();
        setup.product_name = core::settings_product_name();
        setup.frequency_search = frequency_search();
        vc_window_ = new scanner::vc::frm_lcd(setup, this);
        vc_window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (vc_window_->windowState() & Qt::WindowMaximized)
        vc_window_->showMaximized();
    else
        vc_window_->showNormal();
    vc_window_->raise();
    vc_window_->activateWindow();
    return vc_window_;
}

} // namespace app
