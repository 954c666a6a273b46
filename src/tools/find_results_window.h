// The results window `frm_find_enh`: lists what the search named by its mode finds (duplicates in
// the data tree, locked-out channels, the searches over the group grids) in a list with check
// boxes, and lets the user tick, copy, delete (duplicates) or unlock (the review) the rows.
#pragma once

#include "core/group_pages.h"
#include "core/main_services.h"
#include "grid/grid_context.h"
#include "model/workspace.h"
#include "tools/find_grids.h"
#include "tools/find_rows.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace tools {

class TreeDuplicateSearch;

// What the window reads and changes.
struct FindContext
{
    model::Workspace &ws;
    core::EditingState &state; // current_system_index, current_group_tab
    core::GroupPages *pages = nullptr; // the group editor
    grid::GridContext *grid_context = nullptr;
};

class FindResultsWindow : public QDialog
{
    Q_OBJECT
public:
    // The search runs `start_ms` after the window was built.
    FindResultsWindow(
        int find_mode, FindContext context, QWidget *parent = nullptr, int start_ms = 200);
    ~FindResultsWindow() override;

    int find_mode() const { return find_mode_; }
    // The stop flag of the search: set by "Done".
    bool find_cancelled() const { return find_cancelled_; }
    // True while the duplicate search over the data tree is still running.
    bool searching() const;
    // Records the tree search works through between two looks at the event queue.
    void set_slice(int records) { slice_ = records; }

    // The rows as the list shows them, and the rows that are ticked.
    const FindRows &rows() const { return rows_; }
    FindRows ticked_rows() const;

    // The buttons: "Delete Selected Channels" (command3), "Select Dups" (Command6), "UnSelect
    // All" (Command7), "Unlock Selected Channels" (Command8), "Select All" (Command9), "Copy To
    // Clipboard" (Command2), "Done" (Command4).
    void delete_selected_channels();
    void select_duplicates();
    void unselect_all();
    void unlock_selected_channels();
    void select_all();
    void copy_to_clipboard();
    void stop_and_close();
    // The controls out of sight: the tone search over all groups with subtones (Command1), the
    // text search with the text of `Text1` (command10), the frequency search in the group on show
    // after emptying the list (Command5).
    void find_subtone_duplicates();
    void find_text();
    void relist_frequency_duplicates();

Q_SIGNALS:
    // The rows listed so far were all listed: the search ended (or there was none).
    void search_finished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void start_search();
    void run_slice();
    void add_rows(FindRows rows);
    void clear_rows();
    void review_layout();
    PageSearch page_search() const;
    void finish();
    // The status beside "Search Results:": "Searching..." under the busy pointer from the
    // window's first picture on, then how many rows the search listed. show_searching paints it
    // now where it can, and says whether it has been painted (or the window is not shown).
    bool show_searching();
    void show_search_ended();
    bool eventFilter(QObject *watched, QEvent *event) override;

    int find_mode_;
    FindContext ctx_;
    bool find_cancelled_ = false;
    int slice_ = 2000;
    FindRows rows_;
    std::unique_ptr<TreeDuplicateSearch> tree_search_;

    QTreeWidget *list_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QLabel *status_ = nullptr;
    bool status_painted_ = false;
    bool search_waits_ = false; // for the status's first picture
    QPushButton *delete_button_ = nullptr;
    QPushButton *select_duplicates_button_ = nullptr;
    QPushButton *unselect_all_button_ = nullptr;
    QPushButton *unlock_button_ = nullptr;
    QPushButton *select_all_button_ = nullptr;
    QPushButton *copy_button_ = nullptr;
    QPushButton *done_button_ = nullptr;
    QLineEdit *search_text_box_ = nullptr;
    QTimer *start_timer_ = nullptr;
    QTimer *slices_ = nullptr;
};

} // namespace tools
