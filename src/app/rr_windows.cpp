// The RadioReference windows as the main window opens them.
#include "app/main_window.h"
#include "app/window_placement.h"
#include "rr/import/import_window.h"
#include "rr/import/other_families/family_road.h"

#include <QApplication>

namespace app {

void MainWindow::show_rr_import()
{
    // A fresh import window each time: an open one closes first.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("FrmImportRR"))
            window->close();
    }
    auto *window = new rr::import::ImportWindow(nullptr, this);
    make_tool_window(window);
    window->grow_to_contents();
    // It opens below the menus and the toolbar: where no window manager places it, it would cover
    // them.
    place_clear_of_bars(window);
    window->set_workspace(&workspace());
    window->set_other_family_road(rr::import::other::installed_family_road());
    // The ZIP code entered earlier in this run shows again.
    window->set_zip_code(rr_zip_code_);
    connect(window, &rr::import::ImportWindow::zip_code_taken, this,
        [this](const QString &zip) { rr_zip_code_ = zip; });
    window->show();
}

} // namespace app
