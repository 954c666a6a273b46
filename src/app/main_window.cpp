#include "app/main_window.h"

#include "editors/site_editor.h"
#include "editors/system_editor.h"
#include "model/node_ops.h"

#include "app/browser_pane.h"
#include "app/main_file_host.h"
#include "app/startup_pictures.h"
#include "app/startup_settings.h"
#include "app/toolbar_icons.h"
#include "app/update_check.h"
#include "app/window_layout.h"
#include "app/window_placement.h"
#include "browser/browser.h"
#include "browser/browser_menus.h"
#include "browser/browser_view.h"
#include "bulk/bulk_rows.h"
#include "core/code_tables.h"
#include "core/dialogs.h"
#include "core/fields.h"
#include "core/folders.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "core/locations.h"
#include "core/model_constants.h"
#include "core/program_options.h"
#include "core/search_range_table.h"
#include "core/shared_settings.h"
#include "editors/group_editor.h"
#include "grid/grid_access.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/records.h"
#include "model/table_rebuild.h"
#include "rr/search/search_window_opener.h"
#include "ui/qt_dialogs.h"
#include "ui/splash.h"
#include "ui/wait.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoopLocker>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

namespace app {
namespace {

// The windows that close with the program, in the order they close, after the editors.
const char *const tool_windows[] = {"frm_Form1", "frm_scrap", "com396", "frm_lcd", "frm_config",
    "frm_rr_search", "frm_gpslookup", "FrmImportRR", "frm_bandscope"};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , pictures_(std::make_unique<StartupPictures>())
    , file_host_(std::make_unique<MainFileHost>(
          MainFileHostWindow {this, [this](const QString &text) { set_status_text(text); },
              [this] { return &browser_tree(); }, [this] { browser().session().unload(0); },
              [this](int system, const QString &path) {
                  // Its label is written back at each commit: a stale one would undo the save.
                  if (system_editor_content_)
                      system_editor_content_->show_file_path(system, path);
              }}))
{
    setObjectName(QStringLiteral("mdi_editor2008"));
    update_check_timer_ = new QTimer(this);
    update_check_timer_->setObjectName(QStringLiteral("Timer2"));
    update_check_timer_->setSingleShot(true);
    update_check_timer_->setInterval(1000);
    connect(update_check_timer_, &QTimer::timeout, this, &MainWindow::check_for_updates);
    profile_load_timer_ = new QTimer(this);
    profile_load_timer_->setObjectName(QStringLiteral("Timer3"));
    profile_load_timer_->setSingleShot(true);
    profile_load_timer_->setInterval(500);
    vc_start_timer_ = new QTimer(this);
    vc_start_timer_->setObjectName(QStringLiteral("Timer5"));
    vc_start_timer_->setSingleShot(true);
    vc_start_timer_->setInterval(1000);
    connect(vc_start_timer_, &QTimer::timeout, this, &MainWindow::open_vc_at_start);
    // Ten seconds, as long as a user takes to choose the next profile after closing one.
    memory_give_back_timer_ = new QTimer(this);
    memory_give_back_timer_->setSingleShot(true);
    memory_give_back_timer_->setInterval(10000);
    connect(memory_give_back_timer_, &QTimer::timeout, this,
        [this] { ws_.free_heap.give_back_if_still_due(); });
    fetcher_ = new StatusPageFetcher(this);
    connect(fetcher_, &StatusPageFetcher::fetched, this, [this](const QString &page) {
        status_page_answer_ = page;
        evaluate_update_answer(page);
        if (isVisible())
            activateWindow();
    });

    editor_shelf_ = new QWidget(this);
    editor_shelf_->setObjectName(QStringLiteral("editor_shelf"));
    editor_shelf_->hide();
    // The editor windows join the editing cycle.
    group_window_ = new editors::GroupEditorWindow(ws_, editing_, grid_context_, editor_shelf_);
    build_editors();
    grid_context_.record_room = [this](const core::TextGrid &grid) { return record_room(grid); };
    grid_context_.carried_line = [this](const core::TextGrid &grid, int row) {
        return carried_line(grid, row);
    };
    ws_.held_records = [this] { return held_records(); };
    browser_ = std::make_unique<browser::Browser>(ws_,
        browser::Editors {system_editor_content_, site_editor_content_, group_window_}, *this,
        &editing_);
    // The editor windows take this icon too.
    setWindowIcon(pictures_->toolbar_icon(ToolbarIcon::VirtualControl));
    build_work_area();
    build_menus();
    watch_menus_closing();
    register_file_commands();
    register_rr_search();
    register_command_table();
    build_toolbar();
    pictures_.reset();
    build_status_bar();
    load();
}

MainWindow::~MainWindow()
{
    ws_.held_records = nullptr;
    // The group editor outlives this window's members while Qt deletes the children.
    group_window_->set_hooks({});
    group_window_->release_grid_context();
    site_editor_content_->release_main_window();
    // The browser's view, a child, outlives the browser and the nodes it shows: it lets go of
    // them first.
    browser_pane_->tree()->set_tree(nullptr);
    ui::set_dialog_parent(nullptr);
}

// The start-up: everything runs while the window is still invisible; it loads no data. The slow
// work is left to one-shot timers armed at the end.
void MainWindow::load()
{
    ui::set_dialog_parent(this);
    // Every other window is fitted to its screen as it shows.
    new WindowFitter(
        this, [this] { return frame_margins(); }, this);
    manual_update_check_ = false;

    editing_.frequency_ok = false;
    model::enable_all_quick_keys(ws_);
    ws_.first_channel_number = 0;
    core::default_scanner_settings(ws_.search_ranges);

    set_scanner();

    const core::ModelConstants &m = ws_.constants();
    for (int i = 0; i <= m.group_count && i < ws_.bank_names.size(); ++i)
        ws_.bank_names[i] = QStringLiteral("Bank ") + QString::number(i + m.bank_number_offset);

    auto *splash = new ui::SplashWindow(this);
    splash->show_at_once();

    const StartupSettings settings = read_startup_settings();
    port_settings_ = settings.link;
    ws_.options = settings.options;

    auto_check_updates_ = settings.check_updates;
    actions_.value(QStringLiteral("mnu_about(3)"))->setChecked(auto_check_updates_);

    editing_.freq_grid_index = 0;
    editing_.tg_grid_index = -1;

    std::array<bool, 4> sort_checks {};
    for (int i = 0; i < tree_sort_items; ++i) {
        if (settings.tree_sort[size_t(i)])
            tree_sort_.value(i)->setChecked(*settings.tree_sort[size_t(i)]);
        sort_checks[size_t(i)] = tree_sort_.value(i)->isChecked();
    }
    browser_->set_sort_checks(sort_checks);

    gps_defaults_ = settings.gps;
    ws_.gps_settings_text = core::build_gps_settings_text(settings.gps);
    rr_user_ = settings.rr_user;

    session_.grids.setup(m, ws_.first_channel_number);
    group_window_->setup_grids();
    connect_group_editor();
    editing_.current_group_tab = 0;
    create_data_folders();
    hide_editors();

    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    setup_windows();

    pane_.splitter_left = settings.browser_width;
    pane_.splitter_visible = true;
    lay_out_pane();

    if (auto_check_updates_)
        update_check_timer_->start();
    if (ws_.options[core::Option::DataFolder].isEmpty())
        ws_.options[core::Option::DataFolder] = core::data_folder();

    setVisible(true);
    if (isMinimized())
        showNormal();
    // A window manager frames the window after it shows; the first exposure comes with the frame.
    if (windowHandle())
        windowHandle()->installEventFilter(this);
    // Where the frame is known as soon as the window shows, the fit is done now.
    fit_to_screens();
    // The first-start warning stands over the window it concerns, not alone on the desktop.
    if (settings.show_x2_warning)
        core::dialogs().message(QStringLiteral(
            "WARNING: X2 TDMA Phase 2 is only supported by the BCD996P2 and BCD325P2 models!"));
    arm_start_actions();
}

void MainWindow::set_scanner()
{
    const core::ModelConstants &m = ws_.constants();
    ws_.first_channel_number = 0;
    ws_.system_file_paths.fill(QString());
    create_browser_tree(QString());
    setWindowTitle(m.product_name);
}

void MainWindow::create_data_folders()
{
    const QString documents = core::get_special_folder(core::special_folder_documents);
    for (const QString &base :
        {QStringLiteral("/My Scanner Data Files"), QStringLiteral("/My Scanner Recordings")}) {
        core::make_folder_path(documents + base);
        core::make_folder_path(documents + base + QLatin1Char('/') + ws_.constants().product_name);
    }
    const QString app_data = core::get_special_folder(core::special_folder_app_data);
    core::make_folder_path(app_data + QStringLiteral("/korvo"));
    core::make_folder_path(core::app_data_folder());
}

// Options 4 and 6 decide what starts by itself: the profile load, or the virtual control; both
// together are refused with a note in the status label.
void MainWindow::arm_start_actions()
{
    using core::Option;
    const core::ProgramOptions &options = ws_.options;
    const bool autoload = options.is_on(Option::AutoloadProfile);
    const bool no_autoload = options[Option::AutoloadProfile].isEmpty()
        || options[Option::AutoloadProfile] == QLatin1String("0");
    const bool vc_at_start = options.is_on(Option::VirtualControlAtStart);
    if (autoload && !vc_at_start) {
        set_status_text(QStringLiteral("Auto Loading Profile"));
        profile_load_timer_->start();
    } else if (autoload && vc_at_start) {
        set_status_text(QStringLiteral("Can't autoload profile. Disable autoload VC option."));
    } else if (no_autoload && vc_at_start) {
        vc_start_timer_->start();
    }
}

void MainWindow::open_vc_at_start()
{
    vc_start_timer_->stop();
    if (!ws_.options.is_on(core::Option::VirtualControlAtStart))
        return;
    // The Scanner menu's "Virtual Control" opens the window; while no window is attached there is
    // nothing to step aside for.
    if (run_command(QStringLiteral("mnu_scanner_misc(5)")))
        showMinimized();
}

void MainWindow::watch_menus_closing()
{
    for (QMenu *menu : menuBar()->findChildren<QMenu *>()) {
        connect(menu, &QMenu::aboutToHide, this, [this] {
            menu_closing_ = true;
            QMetaObject::invokeMethod(
                this, [this] { menu_closing_ = false; }, Qt::QueuedConnection);
        });
    }
}

void MainWindow::run_clear_of_menu(std::function<void()> work)
{
    if (!menu_closing_) {
        work();
        return;
    }
    // The menu is hidden; painted now, the window covers its picture before the work begins.
    repaint();
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

// --- services of the editing flow ---

QString MainWindow::status_text() const
{
    return status_label_->text();
}

void MainWindow::set_status_text(const QString &text)
{
    if (status_label_)
        status_label_->setText(text);
}

const model::DataTree &MainWindow::browser_tree() const
{
    return browser_->nodes();
}

bool MainWindow::browser_sorted() const
{
    return browser_->root_sorted();
}

void MainWindow::create_browser_tree(const QString &mode)
{
    browser_->create_browser_tree(mode);
}

void MainWindow::reset_browser()
{
    browser_->reset_browser();
}

void MainWindow::commit_editors()
{
    browser_->commit_editors();
}

void MainWindow::fill_editors()
{
    browser_->fill_editors();
}

void MainWindow::rebuild_tables()
{
    browser_->rebuild_tables();
}

void MainWindow::remove_system(int system)
{
    browser_->remove_system(system);
}

void MainWindow::clear_status_labels()
{
    set_status_text(QString());
    group_name_label_->clear();
    site_name_label_->clear();
}

void MainWindow::clear_system_status()
{
    set_status_text(QString());
}

void MainWindow::clear_current_grid()
{
    grid_context_.current_grid = nullptr;
}

void MainWindow::hide_editors()
{
    for (QMdiSubWindow *editor : {group_editor_, system_editor_, site_editor_}) {
        if (editor)
            editor->hide();
    }
    // The site's name stands only while its site is shown; showing it again writes it again.
    if (site_name_label_)
        site_name_label_->clear();
}

void MainWindow::show_editor(core::EditorWindow which)
{
    // The editor shows the selection without taking the focus: the arrow keys keep walking the
    // browser.
    const QPointer<QWidget> had_focus = QApplication::focusWidget();
    const auto keep_focus = qScopeGuard([had_focus] {
        if (had_focus && had_focus->isVisible() && QApplication::focusWidget() != had_focus)
            had_focus->setFocus(Qt::OtherFocusReason);
    });
    hide_editors();
    delete_allowed_ = true;
    switch (which) {
    case core::EditorWindow::Site:
        editing_.freq_grid_index = editing_.tg_grid_index = -1;
        editing_.site_grid_index = 0;
        delete_allowed_ = false;
        site_editor_frame()->show();
        break;
    case core::EditorWindow::System:
        editing_.freq_grid_index = editing_.tg_grid_index = editing_.site_grid_index = -1;
        delete_allowed_ = false;
        system_editor_frame()->show();
        break;
    case core::EditorWindow::Group:
        editing_.site_grid_index = -1;
        group_editor_frame()->showMaximized();
        break;
    case core::EditorWindow::None:
        break;
    }
    const QString delete_item = QStringLiteral("mnu_edit(8)");
    actions_.value(delete_item)->setEnabled(delete_allowed_ && commands_.contains(delete_item));
}

// --- shut-down ---

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (unloading_) {
        event->accept();
        return;
    }
    if (loading_) {
        // The load ends first, the boxes at its end answered; the close follows.
        close_after_load_ = true;
        event->ignore();
        return;
    }
    if (ws_.data_changed()) {
        const core::Answer answer = core::dialogs().message(
            QStringLiteral("Changes are not saved yet.\nIf not saved, data is lost!\n"
                           "Continue without saving ?"),
            core::Buttons::YesNoCancel, core::Icon::Critical, QStringLiteral("Warning"),
            core::Answer::Cancel);
        if (answer != core::Answer::Yes) {
            event->ignore();
            return;
        }
        ws_.clear_all_changes();
    }
    write_link_settings(port_settings_);
    update_check_timer_->stop();
    fetcher_->cancel();
    close_tool_windows();

    ShutdownSettings settings;
    settings.check_updates = auto_check_updates_;
    // The kind setup_windows applies: the frame's position and the client size.
    settings.left = twips(pos().x());
    settings.top = twips(pos().y());
    settings.width = twips(width());
    settings.height = twips(height());
    settings.state = isMinimized() ? WindowState::Minimized
        : isMaximized()            ? WindowState::Maximized
                                   : WindowState::Normal;
    settings.gps = gps_defaults_;
    for (int i = 0; i < tree_sort_items; ++i)
        settings.tree_sort[size_t(i)] = tree_sort_.value(i)->isChecked();
    settings.options = ws_.options;
    settings.browser_width = pane_.browser_width;
    write_shutdown_settings(settings);

    waits_.set_stop_wait(true);
    unloading_ = true;
    event->accept();
    Q_EMIT unloaded();
}

bool MainWindow::nativeEvent(const QByteArray &event_type, void *message, qintptr *result)
{
    // A box at the end of a load keeps the window from input, and the window manager's close
    // that came while the load ran would reach the window only then, to be let go unseen: it is
    // kept for the load's end.
    if (loading_ && window_manager_close_.asks_to_close(event_type, message))
        close_after_load_ = true;
    return QMainWindow::nativeEvent(event_type, message, result);
}

void end_program_when_unloaded(MainWindow &window)
{
    // Owned by the connection: let go once, when the first unload arrives.
    auto running =
        std::make_shared<std::unique_ptr<QEventLoopLocker>>(std::make_unique<QEventLoopLocker>());
    QObject::connect(
        &window, &MainWindow::unloaded, &window,
        [running] {
            if (!*running)
                return;
            for (QWidget *left_open : QApplication::topLevelWidgets())
                left_open->hide();
            running->reset();
        },
        Qt::QueuedConnection);
}

void MainWindow::close_tool_windows()
{
    group_window_->save_column_widths();
    for (QMdiSubWindow *editor : {group_editor_, system_editor_, site_editor_}) {
        if (editor)
            editor->close();
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const char *name : tool_windows) {
        for (QWidget *window : windows) {
            if (window != this && window->isVisible()
                && window->objectName() == QLatin1String(name))
                window->close();
        }
    }
}

} // namespace app
