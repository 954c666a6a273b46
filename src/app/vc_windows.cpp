// The virtual control: opened from "Virtual Control", "Virtual C." or at start (option 6); a
// second open brings the open window to the front. It, the band scope and the RadioReference import
// open clear of the menus and the toolbar.
#include "app/main_window.h"
#include "app/window_placement.h"
#include "core/settings.h"
#include "scanner/vc/virtual_control_window.h"

#include <QLayout>
#include <QScreen>

namespace app {

scanner::vc::VirtualControlWindow *MainWindow::show_virtual_control()
{
    if (waits_.stop_wait())
        return nullptr; // the program is closing: nothing opens any more
    if (!vc_window_) {
        scanner::vc::VcWindowSetup setup;
        setup.port = port_settings();
        setup.guard = &port_guard();
        setup.product_name = core::settings_product_name();
        setup.frequency_search = frequency_search();
        vc_window_ = new scanner::vc::VirtualControlWindow(setup, this);
        vc_window_->setAttribute(Qt::WA_DeleteOnClose);
        // It stays in front of the other windows.
        place_clear_of_bars(vc_window_);
    }
    if (vc_window_->windowState() & Qt::WindowMaximized)
        vc_window_->showMaximized();
    else
        vc_window_->showNormal();
    vc_window_->raise();
    vc_window_->activateWindow();
    return vc_window_;
}

void MainWindow::place_clear_of_bars(QWidget *window)
{
    // The bars as they will stand: a layout still pending would move the toolbar's foot.
    layout()->activate();
    const QRect main = frameGeometry();
    const QRect bars(main.left(), main.top(), main.width(),
        mapToGlobal(toolbar_panel_->geometry().bottomLeft()).y() + 1 - main.top());
    const QMargins frame = frame_margins();
    const QRect framed = window->geometry().marginsAdded(frame);
    // A window that lays itself out may be made shorter, down to its least height; one whose
    // controls stand where they were put keeps its height.
    int least_height = framed.height();
    if (QLayout *layout = window->layout()) {
        layout->activate();
        least_height = window->minimumHeight() + frame.top() + frame.bottom();
    }
    const QRect place = clear_of_bars(framed, bars, screen()->availableGeometry(), least_height);
    if (place.height() != framed.height())
        window->resize(window->width(), place.height() - frame.top() - frame.bottom());
    // Until it is framed a window may be placed by its client: the frame then still clears the
    // bars.
    window->move(place.topLeft() + QPoint(frame.left(), frame.top()));
}

} // namespace app
