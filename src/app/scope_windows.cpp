// The band scope as the Scanner menu opens it: modeless, one window at a time, ended by its close.
#include "app/main_window.h"
#include "app/window_placement.h"
#include "scanner/scope/band_scope_window.h"

namespace app {

scanner::scope::BandScopeWindow *MainWindow::show_band_scope()
{
    if (!band_scope_) {
        band_scope_ = new scanner::scope::BandScopeWindow(port_settings(), &port_guard(), this);
        band_scope_->setAttribute(Qt::WA_DeleteOnClose);
        make_tool_window(band_scope_);
        place_clear_of_bars(band_scope_);
    }
    band_scope_->show();
    band_scope_->raise();
    band_scope_->activateWindow();
    return band_scope_;
}

} // namespace app
