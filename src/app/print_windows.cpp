// The File menu's export and print commands and the QuickKeys menu's layout viewer, as the main
// window runs them: each commits the open editors first.
#include "app/main_window.h"
#include "browser/browser.h"
#include "editors/group_editor.h"
#include "files/print_commands.h"
#include "files/qk_view_window.h"

namespace app {

void MainWindow::run_file_command(void (*command)(files::FileCommandContext &))
{
    commit_editors();
    const browser::Selection &selection = browser_->session().selection();
    files::FileCommandContext ctx {ws_, session_.grids, group_window_, editing_};
    ctx.group_selected = selection.kind == browser::SelectionKind::Group;
    ctx.selected_group = selection.group;
    ctx.set_status = [this](const QString &text) { set_status_text(text); };
    ctx.repaint_status = [this] { file_host().repaint_status(); };
    command(ctx);
}

files::QuickKeyViewWindow *MainWindow::show_quick_key_view()
{
    commit_editors();
    rebuild_tables();
    auto *window = new files::QuickKeyViewWindow(ws_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &QDialog::finished, this, [this] { reset_browser(); });
    window->open();
    return window;
}

} // namespace app
