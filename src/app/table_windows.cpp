// The scanner-side table windows as the main window opens them: window-modal where the menus ask
// for a modal window, without an event loop of their own; the converter alone and modeless.
#include "app/main_window.h"
#include "core/dialogs.h"
#include "core/search_presets.h"
#include "scanner/link/serial_link.h"
#include "scanner/tables/band_plan_editor.h"
#include "scanner/tables/dv1_priority_window.h"
#include "scanner/tables/lockout_list_window.h"
#include "scanner/tables/number_base_window.h"
#include "scanner/tables/search_events_window.h"
#include "scanner/tables/system_quick_key_editor.h"

namespace app {

namespace {
// The window must come from new: open() returns at once and the window deletes itself when closed.
// A caller's local variables are gone by the time the user works in it, so the window may not
// refer to them.
void open_modal(QDialog *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}
} // namespace

void MainWindow::show_quick_key_status()
{
    // While the port guard is held, the window is not even created; a beep is the only answer.
    if (port_guard_.held()) {
        core::dialogs().beep();
        return;
    }
    auto *window = new scanner::tables::SystemQuickKeyEditor(ws_, port_settings_, this);
    open_modal(window);
}

void MainWindow::show_band_plan_editor()
{
    auto *window = new scanner::tables::BandPlanEditor(port_settings_, port_guard_, this);
    open_modal(window);
}

void MainWindow::show_lockout_editor()
{
    auto *window = new scanner::tables::LockoutListWindow(port_settings_, ws_.options, this);
    // The exchange gets the guard before the window opens, so it is in place before the user can
    // start anything.
    window->exchange().set_guard(&port_guard_);
    open_modal(window);
}

void MainWindow::show_search_events()
{
    auto *window = new scanner::tables::SearchEventsWindow(
        ws_.search_ranges, ws_.constants().alpha_tag_length, core::search_presets_path(), this);
    open_modal(window);
}

void MainWindow::show_priority()
{
    auto *window = new scanner::tables::Dv1PriorityWindow(
        [this](int number) {
            // The settings are copied at each call, so the window sees the current ones and the
            // stored ones stay unchanged. The path is cleared so that the name follows from the
            // number asked for and not from the configured path.
            core::PortSettings port = port_settings_;
            port.com_port = number;
            port.port_path.clear();
            return scanner::port_name(port);
        },
        this);
    open_modal(window);
}

void MainWindow::show_converter()
{
    // A repeated call reuses the converter that exists and makes no second one.
    if (converter_) {
        converter_->raise();
        converter_->activateWindow();
        return;
    }
    auto *window = new scanner::tables::NumberBaseWindow(this);
    converter_ = window;
    window->show();
}

} // namespace app
