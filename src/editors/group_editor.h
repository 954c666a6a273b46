// The group editor `frm_mdi_editor`: one page per group of the loaded system (tab, panel, channel
// or talkgroup grid), the in-cell editors laid over the grid's current cell, the edit bar above
// the grids, the panel buttons and the grid pop-up. It commits into the data tree when the
// editing cycle asks, and offers its pages to other windows as core::GroupPages.
#pragma once

#include "browser/editors.h"
#include "core/group_pages.h"
#include "core/main_services.h"
#include "core/position_target.h"
#include "core/text_grid.h"
#include "editors/group_records.h"
#include "grid/cell_rules.h"
#include "grid/grid_changes.h"
#include "grid/grid_context.h"
#include "model/workspace.h"

#include <QList>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace grid {
class GridView;
}

namespace ui {
class SplitRow;
}

namespace editors {

class GridCellEditors;

// What the editor asks of the windows around it; an unset hook does nothing.
struct GroupEditorHooks
{
    // Rebuilds the browser from the data tree (create_browser_tree).
    std::function<void()> create_browser_tree;
    // The browser's node with the key shows the text.
    std::function<void(const QString &key, const QString &text)> set_browser_label;
    // The browser's delete of the group on show (it commits the editors first).
    std::function<void()> delete_group;
    // The group setup dialog; true when it was confirmed.
    std::function<bool(core::GroupPages &)> group_setup;
    // The GPS editor on the shown page's position (this window as core::PositionTarget); its Ok
    // writes the position back.
    std::function<void()> gps_dialog;
    // A panel of the main window's status bar shows the text (1 the character count, 5 help).
    std::function<void(int panel, const QString &text)> status;
    // The main window's Edit item "Delete" is enabled or not.
    std::function<void(bool)> set_delete_enabled;
};

class GroupEditorWindow : public QWidget,
                          public browser::GroupEditor,
                          public core::GroupPages,
                          public core::PositionTarget
{
    Q_OBJECT
public:
    // `grid_context` is the main window's: the Edit menu acts on the grid that last had the focus.
    GroupEditorWindow(model::Workspace &ws, core::EditingState &state,
        grid::GridContext &grid_context, QWidget *parent = nullptr);
    ~GroupEditorWindow() override;

    // The owner of the grid context goes first: this window then no longer touches it.
    void release_grid_context();

    // The panel buttons whose windows are not there stay disabled: a button never does nothing.
    void set_hooks(GroupEditorHooks hooks);
    // Lays out every page's grids from the column sets and the saved widths; the start-up runs
    // it once the column sets exist.
    void setup_grids();

    // browser::GroupEditor
    void commit_groups(int system) override;
    void commit_rows(int system) override;
    // The records the pages hold beyond the data tree, less those a commit under way leaves out.
    int held_records();
    // The stored line a row of a page's grid takes along when Cut Line lifts it out: for a row no
    // record line can hold, the record of its group it was filled from; none for any other row or
    // grid.
    std::optional<QString> carried_line(const core::TextGrid &grid, int row);
    void fill(int system, browser::PageKind kind) override;
    void fill_panels(int system) override;
    void show_page(int group) override;
    void set_group_name(int group, const QString &name) override;
    int shown_page(browser::PageKind kind) const override;
    void append_row(browser::PageKind kind, int page) override;
    void edit_group_names() override;
    void empty_pages() override;

    // core::GroupPages
    bool page_visible(int page) const override;
    void set_page_visible(int page, bool visible) override;
    QString page_caption(int page) const override;
    void set_page_caption(int page, const QString &caption) override;
    core::GroupPanel panel(int page) const override;
    void set_panel(int page, const core::GroupPanel &panel) override;
    core::TextGrid *channel_grid(int page) override;
    core::TextGrid *talkgroup_grid(int page) override;
    int shown_page() const override;
    int loaded_system() const override;
    bool talkgroup_pages() const override { return talkgroups_; }

    // core::PositionTarget: the position of the page on show. A confirmed position keeps the
    // page's texts where it has none.
    core::PositionKind position_kind() const override { return core::PositionKind::Group; }
    core::Position position() const override;
    void set_position(const core::Position &position) override;

    // The page kind: channel pages ("FREQ") or talkgroup pages ("TG").
    void set_page_kind(browser::PageKind kind);
    // Before the user changes the type of the system on show to `type`, whose pages show `kind`:
    // when the groups hold records the kind cannot show, a question names them and what the save
    // will write; false, with nothing changed, when the user keeps the type. Otherwise every grid
    // of the kind that its group's own records did not fill is filled from them, so that the
    // pages never show, nor commit, rows another system or group left there.
    bool ready_for_type(
        int system, const QString &system_name, const QString &type, browser::PageKind kind);
    // The talkgroup grids' "DMR Tslot" column: shown (1200 twips wide) for a type that has time
    // slots, hidden for the others.
    void show_time_slot_column(bool shown);
    // Closes the in-cell editors (hide_editboxes).
    void hide_edit_boxes();
    // "Edit  (F2)": the editor of the current cell, or its value switched.
    void edit_current_cell();
    // Deletes the group on show after a question ("Delete Grp", SonicClick5_Click).
    void delete_current_group();
    // Spreads the shown grid's column widths to the grids of its kind (wijd_opslaan).
    void spread_column_widths();
    // Stores the column widths in the settings; the window's close runs it.
    void save_column_widths();
    // The grid the keys and the pop-up act on (current_grid), nullptr before one had the focus.
    core::TextGrid *current_grid() const;
    // The grid's view; a page's views are built when first asked for.
    grid::GridView *view_of(const core::TextGrid *grid);
    QMenu *grid_popup() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Page
    {
        QWidget *widget = nullptr;
        // The panel's controls (group_set(i)) are made when the page first shows; until then the
        // values below stand for them.
        ui::SplitRow *panel = nullptr;
        QHBoxLayout *panel_layout = nullptr; // the group's own controls, the panel's first part
        QLineEdit *name_box = nullptr;
        QComboBox *quick_key_box = nullptr;
        QCheckBox *lockout_box = nullptr;
        // Not shown: the GPS switch and the type box.
        QCheckBox *gps_box = nullptr;
        QComboBox *type = nullptr;
        QString name;
        QString quick_key = QStringLiteral("None");
        int lockout = 0;
        int gps = 0;
        // Not shown: the position the GPS button edits (the hidden boxes `txt_lat`, `txt_long`,
        // `txt_range`, held as texts).
        QString latitude;
        QString longitude;
        QString range;
        // A page's grids are copied from the laid-out ones when first used: most pages are never
        // filled.
        bool grids_ready = false;
        core::TextGrid channels;
        core::TextGrid talkgroups;
        // The system whose records of this page's group filled each grid (0 for none): a grid
        // keeps what it was filled with until it is filled again, and a commit writes a group
        // only from a grid its own records filled.
        int channels_from = 0;
        int talkgroups_from = 0;
        grid::GridView *conv_view = nullptr;
        grid::GridView *trunk_view = nullptr;
    };

    void build_edit_bar(QWidget *bar);
    void build_bar_controls();
    void build_pages();
    void build_panel(Page &p);
    void build_views(Page &p);
    void ready_grids(Page &p);
    QString name_of(const Page &p) const;
    void set_name(Page &p, const QString &name);
    int page_index(const Page &p) const;
    Page &page(int i) { return *pages_[size_t(i)]; }
    const Page &page(int i) const { return *pages_[size_t(i)]; }
    core::TextGrid &shown_grid_of(Page &p);
    static int &filled_from(Page &p, bool talkgroups)
    {
        return talkgroups ? p.talkgroups_from : p.channels_from;
    }
    // True when the grid of the page kind on show was filled from the page's group of the system.
    bool filled_from_group(int page, int system);
    // Fills the page's grid of the kind from its group's records of the system.
    void fill_page_grid(int system, int page, bool talkgroups);
    int system() const;
    grid::ChangeMark mark() const;
    void mark_changed();

    void page_switch(int t);
    // Runs changes that hide and show tabs, the page switched once after them for the tab they
    // leave current, not at every tab on the way.
    void batch_tab_changes(const std::function<void()> &changes);
    void select_group_tab(int t);
    void update_tab_caption();
    void fill_group_page(int system, int g);
    void group_changed(int g);
    // The group's label in the browser follows the name of its page.
    void label_in_browser(int g);
    void add_channel_row();
    void edit_gps();

    void load_column_choices(const QString &title, const QString &value);
    bool edit_text_key(QKeyEvent *event);
    void bar_write(const QString &text);

    model::Workspace &ws_;
    core::EditingState &state_;
    grid::GridContext *grid_ctx_;
    GroupEditorHooks hooks_;
    bool talkgroups_ = false;
    bool tab_batch_ = false;
    bool tab_switched_in_batch_ = false;
    // True while the panels are filled from the records, each blanked before it takes its record.
    bool filling_panels_ = false;
    // The system whose groups the pages were filled with (0 for none); the pages commit into it
    // only.
    int filled_system_ = 0;
    // What the group commit found no room for in the data tree, for the row commit that follows.
    RecordsLeftOut left_out_;
    // The stored records of the rows no record line can hold, taken before the group commit
    // removes them, for the row commit to keep.
    std::array<KeptRecords, core::GroupPages::page_count> kept_;
    // The records of the groups whose grid on show another group filled, taken before the group
    // commit removes them: the row commit puts them back as they were.
    std::array<QList<std::pair<QString, QString>>, core::GroupPages::page_count> untouched_;
    GridCellEditors *cells_ = nullptr;

    QTabWidget *group_tabs_ = nullptr;
    std::array<std::unique_ptr<Page>, core::GroupPages::page_count> pages_;
    // The laid-out grids every page starts from.
    core::TextGrid channel_layout_;
    core::TextGrid talkgroup_layout_;
    QLabel *grid_kind_label_ = nullptr;
    QWidget *panel_buttons_ = nullptr; // grid_kind_label_ and the four buttons
    QPushButton *add_channel_button_ = nullptr;
    QPushButton *gps_button_ = nullptr;
    QPushButton *delete_group_button_ = nullptr;
    QPushButton *edit_groups_button_ = nullptr;
    std::array<QWidget *, 5> bar_panels_ {};
    std::vector<QRadioButton *> bar_options_;
    QComboBox *bar_list_ = nullptr;
    QLineEdit *edit_text_ = nullptr;
    QLabel *text_length_label_ = nullptr;
};

} // namespace editors
