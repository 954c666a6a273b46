// The find windows as the main window opens them: the duplicate searches over the data tree
// (modal, the view brought in line with the data when they close), the review of locked-out
// channels (modeless) and the find and replace dialog (modeless).
#include "app/main_window.h"
#include "browser/browser.h"
#include "core/dialogs.h"
#include "editors/group_editor.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/tree_copy.h"
#include "tools/find_replace_dialog.h"
#include "tools/find_results_window.h"
#include "ui/wait.h"

#include <QLabel>
#include <optional>

namespace app {

namespace {

constexpr int with_subtone_items = 3; // items 3 and 4 of the duplicate submenus

} // namespace

tools::FindResultsWindow *MainWindow::find_duplicates(int index)
{
    // The editors' commit and the copy the search runs over come before the window: a large
    // profile shows at once that the search is under way.
    std::optional<ui::WorkUnderWay> under_way(std::in_place,
        findChild<QLabel *>(QStringLiteral("StatusBar1_panel1")),
        QStringLiteral("Searching for duplicates..."));
    commit_editors();
    if (find_results_)
        find_results_->close();
    if (index >= with_subtone_items)
        return nullptr;
    QString prefix;
    int mode = 0;
    if (index == 0) {
        const int system = editing_.current_system_index;
        if (system <= 0) {
            core::dialogs().message(QStringLiteral("Please click on a system first."));
            return nullptr;
        }
        const bool conventional =
            ws_.system_table.at(system, model::SystemTable::type_col) == QLatin1String("0");
        prefix = QLatin1String(conventional ? "FRQ-" : "TID-")
            + QStringLiteral("%1").arg(system, 3, 10, QLatin1Char('0'));
        mode = conventional ? 10 : 11;
    } else {
        prefix = QLatin1String(index == 1 ? "FRQ-" : "TID-");
        mode = index == 1 ? 12 : 13;
    }
    model::copy_nodes_by_prefix(ws_.tv_data, ws_.scratch_tree, prefix);
    auto *window =
        new tools::FindResultsWindow(mode, {ws_, editing_, group_window_, &grid_context_}, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    find_results_ = window;
    // Removed records leave gaps that only a view filled afresh from the data shows. The copy
    // the search ran over goes with the window: a profile's worth of records otherwise stays
    // until the next find, Close All or not.
    connect(window, &QDialog::finished, this, [this, index] {
        model::clear_tree(ws_.scratch_tree);
        if (index == 0) {
            reset_browser();
            return;
        }
        create_browser_tree(QString());
        editing_.loaded_system_index = 0;
        editing_.loaded_site_index = 0;
        // System 1 becomes the selection, its records fill the editors afresh.
        const QString first = model::system_key(1);
        if (!ws_.tv_data.contains(first)) {
            reset_browser();
            return;
        }
        browser_->node_click(first);
        show_editor(core::EditorWindow::Group);
    });
    window->open();
    return window;
}

tools::FindResultsWindow *MainWindow::review_lockouts()
{
    if (find_results_)
        find_results_->close();
    auto *window =
        new tools::FindResultsWindow(8, {ws_, editing_, group_window_, &grid_context_}, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    find_results_ = window;
    window->show();
    return window;
}

tools::FindReplaceDialog *MainWindow::show_find_dialog()
{
    if (!find_dialog_) {
        find_dialog_ =
            new tools::FindReplaceDialog(ws_, editing_, group_window_, &grid_context_, this);
        find_dialog_->setAttribute(Qt::WA_DeleteOnClose);
        find_dialog_->set_status_hook([this](const QString &text) { show_status_panel(1, text); });
    }
    find_dialog_->show();
    find_dialog_->raise();
    find_dialog_->activateWindow();
    return find_dialog_;
}

} // namespace app
