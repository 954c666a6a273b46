// The main window: the browser pane beside an MDI work area that holds the three editor windows,
// the menus, the toolbar and the status bar. It owns the data tree and the state beside it, starts
// and closes the program, and turns menu and toolbar commands into the work of the other modules.
#pragma once

#include "app/window_layout.h"
#include "browser/editors.h"
#include "core/group_pages.h"
#include "core/main_services.h"
#include "gps/gps_lookup_window.h"
#include "grid/grid_changes.h"
#include "grid/grid_context.h"
#include "model/data_tree.h"
#include "model/file_session.h"
#include "model/workspace.h"
#include "ui/wait.h"
#include "ui/window_manager_close.h"

#include <QHash>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolButton;

namespace bulk {
enum class BulkMode;
} // namespace bulk

namespace browser {
class Browser;
class BrowserMenus;
} // namespace browser

namespace editors {
class SiteEditorWindow;
class SystemEditorWindow;
} // namespace editors

namespace scanner {
class TransferJobs;
} // namespace scanner

namespace scanner::config {
class ConfigWindow;
} // namespace scanner::config
namespace scanner::scope {
class BandScopeWindow;
} // namespace scanner::scope
namespace rr::search {
class SearchWindowOpener;
}
namespace files {
class QuickKeyViewWindow;
struct FileCommandContext;
class BatchImport;
class ProfileCreatorWindow;
} // namespace files
namespace scanner::vc {
class VirtualControlWindow;
} // namespace scanner::vc
namespace editors {
class GroupEditorWindow;
}
namespace tools {
class FindReplaceDialog;
class FindResultsWindow;
class EasyFillWindow;
class JustifyWindow;
class RebandWindow;
enum class JustifyMode;
} // namespace tools

namespace app {

class BrowserPane;
class MainFileHost;
class Sizer;
class StartupPictures;
class StatusPageFetcher;

// The main window (mdi_editor2008).
class MainWindow : public QMainWindow, public core::MainServices, public browser::BrowserHost
{
    Q_OBJECT
public:
    // Builds the window and runs the whole start-up; the window shows itself at its end.
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The data the windows edit, and the file work's state (the record grids, the profile).
    model::Workspace &workspace() { return ws_; }
    model::FileSession &file_session() { return session_; }
    // The program's waits; closing the window stops them.
    ui::Waits &waits() { return waits_; }
    // Runs on the work of each transfer window before it opens: a test shortens its pauses there.
    std::function<void(scanner::TransferJobs &)> transfer_jobs_ready;

    // core::MainServices
    core::EditingState &editing() override { return editing_; }
    core::PortSettings &port_settings() override { return port_settings_; }
    core::PortGuard &port_guard() override { return port_guard_; }
    core::GpsDefaults &gps_defaults() override { return gps_defaults_; }
    core::GpsClipboard &gps_clipboard() override { return gps_clipboard_; }
    core::ModelTable &model_table() override { return model_table_; }
    QString status_text() const override;
    void set_status_text(const QString &text) override;
    void create_browser_tree(const QString &mode) override;
    void reset_browser() override;
    void commit_editors() override;
    void hide_editors() override;
    void show_editor(core::EditorWindow which) override;
    core::FrequencySearch *frequency_search() override;

    // browser::BrowserHost
    void clear_status_labels() override;
    void clear_system_status() override;
    void clear_current_grid() override;

    // What the Edit and Options grid commands act on.
    grid::GridContext &grid_context() { return grid_context_; }

    // The browser and its editing cycle.
    browser::Browser &browser() { return *browser_; }
    // The show step (Command11): the editors filled for the loaded system.
    void fill_editors();
    // The system and group tables rebuilt from the data tree (maak_arrays).
    void rebuild_tables();
    // Removes a system with everything under it from the data tree and resets the view.
    void remove_system(int system);

    // The File menu's systems, profiles and closing, each dispatched on the item's caption.
    // Chosen in the open menu, the saves without a dialog (Save System, Quick Save All Systems)
    // run once the menu is off the screen and the window repainted where it stood.
    void run_system_menu(int index);
    void run_profile_menu(int index);
    void run_close_menu(int index);
    // "Import ZOR396/996 File" (mnu_ex_csv) and the batch imports of a folder (mnu_imp1): "ZOR XT
    // Files" and "ZOR 396 996 files".
    void run_import_menu(int index);
    void run_batch_import_menu(int index);
    // The batch import under way, nullptr when none runs; the File menu is disabled meanwhile.
    files::BatchImport *batch_import() const { return batch_import_; }
    // The profile creator, fresh and modal (`mnu_profile` "Profile Creator").
    files::ProfileCreatorWindow *show_profile_creator();
    // Close All; false when the user chose to keep the data. The records' memory goes back to
    // the system unless `keep_memory`: a profile about to be opened takes it again at once.
    bool close_all(bool keep_memory = false);
    // The loaded systems belong to no profile: Save Profile asks for one, the caption names none.
    void leave_profile();
    // The last system or profile file chosen in a dialog.
    QString current_file_name() const { return current_file_name_; }
    // The steps of the file work that show something in this window.
    model::FileHost &file_host();
    // The systems in the order the browser shows them.
    const model::DataTree &browser_tree() const;

    // The grid titles for the model family and the empty browser.
    void set_scanner();
    // Restores the window placement from the settings store.
    void setup_windows();

    // The browser pane and its splitter (positions in twips within the pane).
    void lay_out_pane();
    void sizer_mouse_move(Qt::MouseButtons buttons, int x_twips);
    void sizer_mouse_up(Qt::MouseButton button, int x_twips);
    const PaneLayout &pane_layout() const { return pane_; }
    int browser_width() const { return pane_.browser_width; }

    // The editor windows: the system editor, the site editor and the group editor, whose frames in
    // the work area are made when first asked for.
    QMdiSubWindow *system_editor_frame() { return editor_frame(core::EditorWindow::System); }
    QMdiSubWindow *site_editor_frame() { return editor_frame(core::EditorWindow::Site); }
    QMdiSubWindow *group_editor_frame() { return editor_frame(core::EditorWindow::Group); }
    editors::GroupEditorWindow *group_editor_window() const { return group_window_; }

    // The browser sort items "No Sort", "Sort By Name", "Sort By SystemType", "Sort By QuickKey".
    QAction *tree_sort_item(int index) const { return tree_sort_.value(index); }
    // True when the browser keeps its systems in sorted order.
    bool browser_sorted() const;

    // The Help menu, dispatched on the item's caption.
    void run_help_menu(const QString &caption);
    bool manual_update_check() const { return manual_update_check_; }
    bool auto_check_updates() const { return auto_check_updates_; }
    // The web service's saved user name, read at start.
    const QString &rr_login_user() const { return rr_user_; }

    // The start-up timers: the update check, the profile loaded at start, the virtual control
    // opened at start.
    QTimer *update_check_timer() const { return update_check_timer_; }
    QTimer *profile_load_timer() const { return profile_load_timer_; }
    QTimer *vc_start_timer() const { return vc_start_timer_; }
    // Close All gives the records' memory back to the system when this runs out, not at once: a
    // profile opened before then takes the same memory again instead of faulting it in anew.
    QTimer *memory_give_back_timer() const { return memory_give_back_timer_; }
    // The profile loaded at start (option 5) when option 4 asks for it.
    void load_start_profile();
    // The virtual control opened at start when option 6 asks for it; the main window then steps
    // aside (minimized) for it.
    void open_vc_at_start();
    // One tick of the update check: fetches the status page named by the setting "update_url".
    void check_for_updates();
    // The answer of the status page.
    void evaluate_update_answer(const QString &page);
    StatusPageFetcher *update_fetcher() const { return fetcher_; }

    // The GPS editor, modal: on the position of the site or group editor, or ("GPS Defaults") on
    // the defaults alone.
    void show_gps_editor(core::PositionTarget *target);
    // The GPS lookup window: modeless from the Tools menu (one at a time), or modal over the GPS
    // editor, which first closes a modeless one.
    void show_gps_lookup(QWidget *modal_over = nullptr);
    gps::GpsLookupWindow *gps_lookup_window() const { return gps_lookup_; }

    // The RadioReference import window, fresh (`mnu_rrc`, the toolbar's "RR").
    void show_rr_import();
    // The bulk editors, modal. The Setup menu's Super Site Editor commits the editors first and
    // resets the view after; run_super_site_editor shows the window alone (the site editor's
    // "Edit Multiple Sites" does the steps around it itself).
    void show_super_site_editor(bulk::BulkMode mode);
    void run_super_site_editor(bulk::BulkMode mode);
    // The group setup dialog on the group editor's pages; true when it closed with Ok.
    bool show_group_setup(core::GroupPages &pages);
    // The Motorola band plan dialog on the site editor's plan.
    void show_band_plan_dialog();

    // Shows the software setup dialog (modal).
    void show_software_setup();
    // Shows the configuration editor (modal), created at its first use.
    scanner::config::ConfigWindow *show_config_editor();
    // The transfer window, fresh and modal: reading (`mnu_scan_down`) or sending
    // (`mnu_scan_upload`, after the open editors are committed).
    void show_transfer(bool send);
    // The communication set-up window, fresh and modal (`mnu_comset`).
    void show_com_setup();
    // The band scope, modeless, one at a time ("BandScope").
    scanner::scope::BandScopeWindow *show_band_scope();

    // The File menu's CSV, web page and print commands, each after the commit step, and the
    // quick-key layout viewer shown window-modal ("Quick Key Overview"); the view is reset when it
    // closes.
    void run_file_command(void (*command)(files::FileCommandContext &));
    files::QuickKeyViewWindow *show_quick_key_view();
    // Setup's "Groups": the group editor's group names.
    void edit_group_names();
    // The RadioReference frequency search ("RadioReference Frequency Search"), and the same with
    // the frequency of the current row of the grid that last had the focus (the grids' "Search
    // RR").
    void show_rr_search();
    void search_rr_from_grid();
    // The virtual control window (`mnu_scanner_misc(5)`): opened, or brought to the front.
    scanner::vc::VirtualControlWindow *show_virtual_control();

    // The handler of a control array: runs the action the command table gives the item's caption,
    // or says "Menu item not defined".
    void dispatch(const QString &array, int index);
    // The grid shown in the group or site editor (get_wobject); the grid the Edit and Options
    // items act on: the one that last had the focus, else the one shown.
    core::TextGrid *working_grid();
    core::TextGrid *command_grid();
    // The mark of an edit in the editors' grids: the loaded system changed.
    grid::ChangeMark grid_mark();
    // How many more records the data tree takes from the rows of an editor's grid beside what
    // the editors hold uncommitted; nothing for a grid whose rows become no records.
    std::optional<int> record_room(const core::TextGrid &grid);
    // The stored line a row of an editor's grid takes along when Cut Line lifts it out.
    std::optional<QString> carried_line(const core::TextGrid &grid, int row);
    // The records the editors hold beyond the data tree: what the system editor, the group pages
    // and the site editor add at their next commit.
    int held_records();
    // "Check": every group page's grids repaired by their value rules.
    void check_all_grids();
    // Command7: the frequencies on the clipboard into the shown frequency grid from its cursor row.
    void paste_frequencies();
    // The Unlock submenu.
    enum class UnlockScope { AllSystems, ActiveSystem, AllChannels, AllTalkgroups };
    void unlock(UnlockScope scope);
    // "Clear All Quickkeys" (after its question).
    void clear_all_quick_keys();
    // "Open Calculator", "Open NotePad": the desktop's program; the starter is replaceable (tests).
    enum class ShellProgram { Calculator, TextEditor };
    void start_program(ShellProgram program);
    void set_program_starter(std::function<bool(const QString &)> starter)
    {
        program_starter_ = std::move(starter);
    }
    // The scanner-side table windows: the quick-key status editor (refused with a beep while
    // another window holds the port), the band plan editor, the lockout list editor, the search
    // events and the DV1 priority (both hidden in the menus), and the converter (one at a time).
    void show_quick_key_status();
    void show_band_plan_editor();
    void show_lockout_editor();
    void show_search_events();
    void show_priority();
    void show_converter();
    QWidget *converter() const { return converter_; }
    // The bank tools on the group editor's pages: the bank names set-up (Setup "Bank Names") and
    // the memory manager (Edit "Copy/Move/Swap Banks"), both entries hidden.
    void show_bank_names_setup();
    void show_memory_manager();

    // The duplicate searches of "Find Duplicates" and "Remove Duplicates" by item (3 and 4, "With
    // Subtone", only commit), modal; the review of locked-out channels, modeless; the find and
    // replace dialog, modeless (one at a time). Each results window replaces an open one.
    tools::FindResultsWindow *find_duplicates(int index);
    tools::FindResultsWindow *review_lockouts();
    tools::FindReplaceDialog *show_find_dialog();

    // The Options menu's tools, modal: Easy Fill on the group page on show; the justify or case
    // dialog after the commit step, the view reset once it has closed; the rebanding calculator.
    tools::EasyFillWindow *show_easy_fill();
    tools::JustifyWindow *show_justify(tools::JustifyMode mode);
    tools::RebandWindow *show_rebanding();

    // Dispatches a menu or toolbar item by its object name; false when no work is attached.
    bool run_command(const QString &name);
    // Attaches work to a menu or toolbar item and enables it.
    void set_command(const QString &name, std::function<void()> work);

Q_SIGNALS:
    // The close went through: the program ends. Emitted once, however many close requests come.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool nativeEvent(const QByteArray &event_type, void *message, qintptr *result) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    // Save System and Save System As on the system shown.
    void save_current_system(bool save_as);
    // A menu of the menu bar closes before the command chosen in it runs: the command runs on a
    // queued call, after the window has been repainted where the menu stood, so that a long one
    // leaves no picture of the menu over the window. Run otherwise (a shortcut, a program), the
    // command runs at once.
    void watch_menus_closing();
    void run_clear_of_menu(std::function<void()> work);
    void register_file_commands();
    // The frequency search's opener, which also serves `frequency_search()`.
    void register_rr_search();
    void register_command_table();
    QString item_caption(const QString &array, int index) const;
    void build_menus();
    void build_toolbar();
    void build_status_bar();
    void build_work_area();
    void build_editors();
    QMdiSubWindow *add_editor_window(const QString &name, const QString &title, QWidget *content);
    QMdiSubWindow *editor_frame(core::EditorWindow which);
    void connect_group_editor();
    // The status-bar panel shows the text; the Edit item "Delete" is enabled or not (the grid
    // editors of the group and site editors).
    void show_status_panel(int panel, const QString &text);
    void enable_delete_item(bool on);
    QAction *add_item(QMenu *menu, const QString &name, const QString &caption);
    // set_command without the submenus' refresh, for a run of commands refreshed once.
    void attach_command(const QString &name, std::function<void()> work);
    void refresh_submenus();
    void place_work_area();
    void fit_group_editor();
    void create_data_folders();
    void arm_start_actions();
    void close_tool_windows();
    // Runs a load of system files. A close asked meanwhile, by the program or the window manager,
    // is honoured once the load and the boxes at its end are through.
    void run_load(const std::function<void()> &load);
    int window_width_twips() const;
    // The frame around the client; none before the window manager has framed it.
    QMargins frame_margins() const;
    // Moves a window opened from here (before it shows) so that it leaves the menu bar and the
    // toolbar in sight when the screen has room, making one that lays itself out shorter where
    // it would not fit below them.
    void place_clear_of_bars(QWidget *window);
    // Once the frame is known, the restored window is fitted to the screens again with it.
    void fit_to_screens();
    // Twips of the status bar panel strip and the toolbar panel.
    int toolbar_height_twips() const;

    // The toolbar pictures drawn beside the start-up, until the toolbar is built.
    std::unique_ptr<StartupPictures> pictures_;
    model::Workspace ws_;
    core::EditingState editing_;
    core::PortSettings port_settings_;
    core::PortGuard port_guard_;
    core::GpsDefaults gps_defaults_;
    core::GpsClipboard gps_clipboard_;
    QPointer<gps::GpsLookupWindow> gps_lookup_;
    core::ModelTable model_table_;
    grid::GridContext grid_context_;
    ui::Waits waits_;
    model::FileSession session_;
    std::unique_ptr<MainFileHost> file_host_;
    std::unique_ptr<browser::Browser> browser_;
    browser::BrowserMenus *browser_menus_ = nullptr;
    QString current_file_name_;
    files::BatchImport *batch_import_ = nullptr;
    // The profile creator's data folder text, kept from one opening to the next.
    QString profile_creator_data_folder_;
    // The RadioReference import window's ZIP code, kept for the run (rr_zip_code).
    QString rr_zip_code_;

    BrowserPane *browser_pane_ = nullptr;
    Sizer *sizer_ = nullptr;
    QWidget *work_area_ = nullptr;
    QMdiArea *mdi_area_ = nullptr;
    // The editors' contents wait, unseen, on the shelf until their frames are made; the frames
    // stay null until then.
    QWidget *editor_shelf_ = nullptr;
    QMdiSubWindow *system_editor_ = nullptr;
    QMdiSubWindow *site_editor_ = nullptr;
    QMdiSubWindow *group_editor_ = nullptr;
    editors::GroupEditorWindow *group_window_ = nullptr; // the group editor's content
    editors::SystemEditorWindow *system_editor_content_ = nullptr;
    editors::SiteEditorWindow *site_editor_content_ = nullptr;
    QLabel *status_label_ = nullptr;
    // The names of the group and the site on show, written by their editors.
    QLabel *group_name_label_ = nullptr;
    QLabel *site_name_label_ = nullptr;
    QWidget *toolbar_panel_ = nullptr;
    PaneLayout pane_;

    QHash<QString, QAction *> actions_;
    QPointer<scanner::vc::VirtualControlWindow> vc_window_;
    QHash<QString, std::function<void()>> commands_;
    QHash<int, QAction *> tree_sort_;
    // The command table by control array and caption.
    QHash<QString, QHash<QString, void (*)(MainWindow &)>> captions_;
    std::function<bool(const QString &)> program_starter_;
    QPointer<QWidget> converter_;
    QPointer<tools::FindResultsWindow> find_results_;
    QPointer<tools::FindReplaceDialog> find_dialog_;
    QMenu *browser_popup_ = nullptr;

    bool manual_update_check_ = false;
    bool auto_check_updates_ = true;
    QTimer *update_check_timer_ = nullptr;
    QTimer *profile_load_timer_ = nullptr;
    QTimer *vc_start_timer_ = nullptr;
    QTimer *memory_give_back_timer_ = nullptr;
    StatusPageFetcher *fetcher_ = nullptr;
    scanner::config::ConfigWindow *config_editor_ = nullptr;
    QPointer<scanner::scope::BandScopeWindow> band_scope_;
    std::unique_ptr<rr::search::SearchWindowOpener> rr_search_;
    QString status_page_answer_; // rt1: the last answer of the status page
    QString rr_user_;
    bool delete_allowed_ = true;
    // The restored placement waits for the window's frame to be fitted with it.
    bool fit_pending_ = false;
    bool first_start_ = false;
    // The close went through once: a later close request (a window manager may send two back to
    // back) finds nothing left to do.
    bool unloading_ = false;
    // A load of system files runs; a close asked during it waits for its end.
    bool loading_ = false;
    bool close_after_load_ = false;
    // A menu of the menu bar has just closed: the command it runs, if any, comes before the next
    // turn of the event loop.
    bool menu_closing_ = false;
    ui::WindowManagerClose window_manager_close_;
    QSize applied_size_;
    QPoint applied_position_;
};

// Ends the program once the window has unloaded and the work its close began is through (a band
// scope's last lines to the scanner): that work holds the program with a QEventLoopLocker. The
// windows still open then go without their own closing steps.
void end_program_when_unloaded(MainWindow &window);

} // namespace app
