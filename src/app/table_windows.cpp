// The scanner-side table windows as the main window opens them: window-modal where the menus ask
// for a modal window, without an event loop of their own; the converter alone and modeless.
#include "app/mdi_editor2008.h"
#include "core/dialogs.h"
#include "core/search_presets.h"
#include "scanner/link/serial_link.h"
#include "scanner/tables/frm_bandplan.h"
#include "scanner/tables/frm_calc.h"
#include "scanner/tables/frm_lo_editor.h"
#include "scanner/tables/frm_pri.h"
#include "scanner/tables/frm_sevent.h"
#include "scanner/tables/frm_sysqkeys.h"

namespace app {

namespace {
void open_modal(QDialog *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}
} // namespace

void mdi_editor2008::show_quick_key_status()
{
    if (port_guard_.held()) {
        core::dialogs().beep();
        return;
    }
    auto *window = new scanner::tables::frm_sysqkeys(ws_, port_settings_, this);
    open_modal(window);
}

void mdi_editor2008::show_band_plan_editor()
{
    auto *window = new scanner::tables::frm_bandplan(port_settings_, port_guard_, this);
    open_modal(window);
}

void mdi_editor2008::show_lockout_editor()
{
    auto *window = new scanner::tables::frm_lo_editor(port_settings_, ws_.options, this);
    window->exchange().set_guard(&port_guard_);
    open_modal(window);
}

void mdi_editor2008::show_search_events()
{
    auto *window = new scanner::tables::frm_sevent(
        ws_.search_ranges, ws_.constants().alpha_tag_length, core::search_presets_path(), this);
    open_modal(window);
}

void mdi_editor2008::show_priority()
{
    auto *window = new scanner::tables::frm_pri(
        [this](int number) {
            core::PortSettings port = port_settings_;
            port.com_port = number;
            port.port_path.clear();
            return scanner::port_name(port);
        },
        this);
    open_modal(window);
}

void mdi_editor2008::show_converter()
{
    if (converter_) {
        converter_->raise();
        converter_->activateWindow();
        return;
    }
    auto *window = new scanner::tables::frm_calc(this);
    converter_ = window;
    window->show();
}

} // namespace app
