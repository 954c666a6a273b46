// The bank tools as the main window opens them, window-modal and without an event loop of their
// own: the bank names set-up and the memory manager over the group editor's pages. Their menu
// entries stay hidden.
#include "app/main_window.h"
#include "editors/group_editor.h"
#include "tools/bank_edit_dialog.h"
#include "tools/bank_names_dialog.h"

namespace app {

void MainWindow::show_bank_names_setup()
{
    auto *window = new tools::BankNamesDialog(ws_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

void MainWindow::show_memory_manager()
{
    auto *window = new tools::BankEditDialog(ws_, *group_window_, grid_context_.record_room, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

} // namespace app
