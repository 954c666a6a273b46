// The Easy Fill, justify and case, and rebanding dialogs as the main window opens them: modal to
// the window, without an event loop of their own.
#include "app/main_window.h"
#include "editors/group_editor.h"
#include "tools/easy_fill_window.h"
#include "tools/justify_window.h"
#include "tools/reband_window.h"

namespace app {

namespace {
void open_tool(QDialog *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}
} // namespace

tools::EasyFillWindow *MainWindow::show_easy_fill()
{
    auto *window = new tools::EasyFillWindow(*group_window_, ws_, grid_context_.record_room, this);
    open_tool(window);
    return window;
}

tools::JustifyWindow *MainWindow::show_justify(tools::JustifyMode mode)
{
    commit_editors();
    auto *window = new tools::JustifyWindow(ws_, mode, this);
    // The browser shows the names as they now are, and the editors are hidden.
    connect(window, &QDialog::finished, this, [this] { reset_browser(); });
    open_tool(window);
    return window;
}

tools::RebandWindow *MainWindow::show_rebanding()
{
    auto *window = new tools::RebandWindow(this);
    open_tool(window);
    return window;
}

} // namespace app
