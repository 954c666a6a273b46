// The RadioReference frequency search as the main window opens it: from the Tools menu, and with
// the frequency of a grid's current row from the grids' pop-up ("Search RR").
#include "app/main_window.h"
#include "app/window_placement.h"
#include "editors/grid_cell_editors.h"
#include "editors/group_editor.h"
#include "editors/site_editor.h"
#include "rr/search/search_window_opener.h"

#include <QAction>
#include <QMenu>

namespace app {

void MainWindow::register_rr_search()
{
    rr_search_ = std::make_unique<rr::search::SearchWindowOpener>(this);
    rr_search_->set_show_import_window([this] { run_command(QStringLiteral("mnu_rrc")); });
    rr_search_->set_window_setup(
        [](QWidget &window) { make_tool_window(&window); });
}

void MainWindow::show_rr_search()
{
    rr_search_->open();
}

core::FrequencySearch *MainWindow::frequency_search()
{
    return rr_search_.get();
}

void MainWindow::search_rr_from_grid()
{
    // The frequency column of the current row of the grid that last had the focus.
    const core::TextGrid *grid = grid_context_.current_grid;
    if (!grid || grid->row() < 1)
        return;
    rr_search_->search_frequency(grid->text(grid->row(), 1));
}

} // namespace app
