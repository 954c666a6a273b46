// The RadioReference import window: the login with its automatic connect, watchdog and
// keep-alive, the choice of country, state, county, kind and system or agency, each fetched by a
// job on the window's client that can be cancelled, and the check-box trees and lists shown for
// ticking. What is shown lives in the window's ImportSession.
#pragma once

#include "rr/client/client.h"
#include "rr/client/credentials.h"
#include "rr/import/filter_state.h"
#include "rr/import/import_session.h"
#include "rr/import/other_family_road.h"
#include "rr/import/trs_display.h"
#include "rr/import/web_pages.h"

#include <QDate>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace gps {
class GeocodeFetch;
}
namespace model {
class Workspace;
}

namespace rr::import {

class FetchJob;
struct ImportSelection;
struct ImportOutcome;

// The intervals of the window's timers, in ms; tests make them short.
struct ImportIntervals
{
    int connect = 1000; // Timer2, the automatic connect
    int watchdog = 30000; // Timer5
    int keep_alive_first = 60000; // Timer6 as armed
    int keep_alive = 20000; // Timer6 after its first tick
    int recount = 1000; // Timer4
    int statewide = 1000; // Timer8
    int blink = 500; // Timer7, the service-tag indicator
    int uncheck = 300; // Timer1, the delayed untick
    int reshow = 1000; // Timer3
};

// The import window (FrmImportRR).
class ImportWindow : public QWidget
{
    Q_OBJECT
public:
    // Without a keychain the window uses the system's.
    explicit ImportWindow(Keychain *keychain = nullptr, QWidget *parent = nullptr,
        const ImportIntervals &intervals = {}, std::function<QDate()> today = {});
    ~ImportWindow() override;

    Client &client() { return *client_; }
    ImportSession &session() { return session_; }
    bool job_running() const;
    bool logged_in() const { return session_.logged_in; }
    int login_retry_count() const { return login_retry_count_; }
    QString status_text() const;

    // LogInBtn.
    void log_in();
    // The choices, as their boxes' Clicks run them.
    void country_click();
    void state_click();
    void county_click();
    void kind_click(Kind kind);
    void system_click();
    // "Apply" of the service-tag frame and "Apply Filter".
    void apply_tags();
    void apply_filter();
    // The tree buttons Command1(0..9).
    void tree_command(int index);
    // Cancels the running job.
    void cancel_job();
    // SearchLName, zipsearch, the address lookup (Command19).
    void search_name();
    void zip_search();
    // Grows the window to show its controls, as far as the screen has room; the start-up does
    // so, and a window given a frame of another kind since (its margins change) does again.
    void grow_to_contents();
    // The ZIP code last taken in this run, into the ZIP-code box (start-up).
    void set_zip_code(const QString &zip);
    void address_lookup();
    // The Enter key of Text2.
    void address_enter();
    // The tick count into Label3 (Timer4).
    void recount();
    // clear_tags: the service-tag names as the captions of their boxes.
    void clear_tags();

    // The import: the snapshot of what is shown and ticked (the lists ticked as the trees are),
    // Command2 "Import" and the hidden Command20.
    ImportSelection import_selection() const;
    void import_ticked();
    // Imports a snapshot and shows what the import leaves in the window's boxes.
    void import_snapshot(ImportSelection selection);
    void add_dmr_one_freq();

    QTreeWidget *frequency_tree() const { return frequency_tree_; }
    QTreeWidget *talkgroup_tree() const { return talkgroup_tree_; }

    // The data the import adds systems to, and whose quick keys "Find Free Qkey" looks at.
    void set_workspace(model::Workspace *workspace) { workspace_ = workspace; }
    // The converters of another scanner family, for a workspace whose model code is theirs.
    void set_other_family_road(std::unique_ptr<OtherFamilyRoad> road);
    // The option controls by name, and what a road changed in them shown again.
    WindowControls window_controls() const;
    void show_window_controls(const WindowControls &controls);

    // The filters (import_window_filters.cpp).
    FilterState filter_state() const;
    // Recolours "ST", clears the status text and reports a filter that lets no tag through.
    void check_service_filter();
    // Command15(i): "All On" of the types (0), "All On" (1) and "All Off" (2) of the tags.
    void all_on_off(int index);
    // Command16(0): "Apply Filter" of the talkgroup types.
    void apply_type_filter();
    // Re(0): "Reset All Filters".
    void reset_all_filters();
    // Timer7: the red "ST" blinks.
    void blink_tick();
    // The double-click on the indicator Label13(index).
    void indicator_double_click(int index);
    // clear_lists: empties the record lists and names the tag boxes again.
    void clear_lists();

    // The shell (import_window_layout.cpp).
    // ResetControls: every choice, tree, list and counter back to empty.
    void reset_controls();
    // align: the login and choice rows take their full height when the window leaves room, and
    // scroll when it does not.
    void align();
    // The size that shows every control without scrolling.
    QSize contents_size() const;
    bool is_loaded() const { return is_loaded_; }
    bool groups_loaded() const { return groups_loaded_; }
    void set_groups_loaded(bool loaded) { groups_loaded_ = loaded; }
    // Timer1: unticks the TV1 node of that position in the tree's order after a moment.
    void delayed_uncheck(int index);
    // Timer3: shows the chosen trunked system again unless the window is busy.
    void reshow_tick();

    // Pages, files and small commands (import_window_pages.cpp).
    // Command7(index): 0 county updates, 3 county, 1 system or agency updates, 6 its page.
    void page_command(int index);
    // The double-click on Label1(index): 1, 2 clear the login; 3, 6 the older page forms.
    void caption_double_click(int index);
    // Command24, "Find Free Qkey".
    void find_free_qkey();
    // "&Load XML File", "&Save XML File", "Vie&w XML File".
    void load_xml_file();
    void save_xml_file();
    void toggle_view_xml();
    QString saved_raw_text() const { return saved_raw_text_; }
    QString http_result_text() const { return http_result_text_; }
    // The Click of the debug box Check10, and the right-click on it.
    void debug_clicked();
    void delete_cached_description();
    // "Database Address": the endpoint setting, for editing.
    void database_address();
    // Reload_DBase: prepares the client again when it holds an account.
    void reload_client();
    bool login_details_set() const { return login_details_set_; }
    bool client_ready() const { return client_ready_; }

Q_SIGNALS:
    // The ZIP code was taken by a login or a lookup; the next opening in this run shows it again.
    void zip_code_taken(const QString &zip);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The panels (import_window_panels.cpp).
    void build();
    QWidget *build_login_panel();
    QWidget *build_choice_panel();
    QWidget *build_trunk_frame();
    QWidget *build_filter_tab();
    void fill_countries();
    void build_import_hook();
    void show_import_outcome(const ImportOutcome &outcome);
    // The start-up's and the close's walk of the stored options (import_window_settings.cpp).
    void load_settings();
    void save_settings();
    void startup_checks();
    // The pages of SSTab1 beyond the data trees, the import options, the status bar, the menus.
    QWidget *build_tag_options_tab();
    QWidget *build_trunk_options_tab();
    QWidget *build_record_lists_tab(bool trunked);
    QWidget *build_scan_lists_tab();
    QWidget *build_type_filter_tab();
    QWidget *build_led_tab();
    QWidget *build_import_frame();
    QWidget *build_status_bar();
    void build_menus();
    void watch_clicks();
    void set_type_indicators();
    void set_indicator(int index, Indicator state);
    // The id of the chosen county, system or agency for the pages; none for a prompt.
    std::optional<std::pair<PageId, qint64>> county_page_id() const;
    std::optional<std::pair<PageId, qint64>> system_page_id() const;
    void open_page(Page page, bool county);
    // A counter beside a filter box: black, with its text in the colour given.
    QLabel *make_counter(const QString &name, const QColor &text);
    void password_ready(bool found, const QString &password);

    // The height the tabs, the import frame and the status bar take below the upper panel.
    int height_below_upper_panel() const;
    void set_status(const QString &text);
    void set_busy(bool busy);
    // Starts a job; `done` runs when it ran to its end.
    void run_job(
        FetchJob *job, std::function<void(FetchJob &)> done, std::function<void()> failed = {});
    void empty_display();
    // Empties the two trees and the recent list while the fetch that fills them again waits for
    // its answers.
    void empty_trees_while_fetching();
    void show_trunked();
    void show_conventional(ConvSource source);
    void fetch_trunked(qint32 sid);
    void fetch_agency(qint32 aid);
    void fetch_conventional();
    void fetch_talkgroups_again();
    void add_subcat_steps(FetchJob &job, const QList<Category> &cats);
    void set_kind_enabled(const std::array<bool, kind_count> &enabled);
    // Takes the option's choice away and, unless kept, disables it.
    void clear_kind(Kind kind, bool keep_enabled);
    void choose_kind(std::optional<Kind> kind);
    void set_entries(QComboBox *box, const QList<Entry> &entries);
    void login_finished(FetchJob &job);
    void keep_alive_tick();
    void watchdog_tick();
    void node_checked(QTreeWidgetItem *item, bool talkgroup_tree);
    void zip_state_chosen();
    void address_answered(bool then_zip);
    TalkgroupFilters talkgroup_filters() const;
    FrequencyFilters frequency_filters() const;
    void show_counters(const std::array<int, 40> &svc, const std::array<int, 6> *types);
    QLabel *label(const QString &name) const;

    std::unique_ptr<Keychain> own_keychain_;
    std::unique_ptr<Client> client_;
    std::unique_ptr<Credentials> credentials_;
    ImportIntervals intervals_;
    std::function<QDate()> today_;
    ImportSession session_;
    QStringList tag_names_;
    QPointer<FetchJob> job_;
    QPointer<FetchJob> keep_alive_job_;
    gps::GeocodeFetch *geocode_ = nullptr;
    bool geocode_then_zip_ = false;

    bool startup_running_ = true;
    bool selection_events_off_ = false;
    bool setting_ticks_ = false;
    bool statewide_pending_ = false;
    bool nationwide_pending_ = false; // the login enables NationWide once the states are in
    bool zip_found_ = false;
    std::optional<qint32> zip_pending_ctid_;
    int login_retry_count_ = 0;
    QString read_password_; // as the keychain gave it
    QList<QTreeWidgetItem *> frequency_tree_order_;

    QMap<QString, QLabel *> labels_;
    QLineEdit *user_box_ = nullptr;
    QLineEdit *password_box_ = nullptr;
    QLineEdit *zip_box_ = nullptr;
    QLabel *zip_caption_ = nullptr;
    QPushButton *login_button_ = nullptr;
    QPushButton *cancel_button_ = nullptr;
    QPushButton *import_button_ = nullptr;
    QPushButton *apply_button_ = nullptr;
    QPushButton *apply_filter_button_ = nullptr;
    QLabel *status_ = nullptr;
    QFrame *busy_mark_ = nullptr;
    QWidget *kind_panel_ = nullptr;
    QWidget *choice_panel_ = nullptr;
    std::array<QRadioButton *, kind_count> kinds_ {};
    QComboBox *country_box_ = nullptr;
    QComboBox *state_box_ = nullptr;
    QComboBox *county_box_ = nullptr;
    QComboBox *system_box_ = nullptr;
    QGroupBox *trunk_frame_ = nullptr;
    QGroupBox *conventional_frame_ = nullptr;
    QTabWidget *tabs_ = nullptr;
    QTreeWidget *frequency_tree_ = nullptr;
    QTreeWidget *talkgroup_tree_ = nullptr;
    QTreeWidget *recent_updates_list_ = nullptr;
    QTreeWidget *band_plan_list_ = nullptr;
    QWidget *talkgroup_tree_buttons_ = nullptr;
    std::array<QPushButton *, 10> tree_buttons_ {};
    QProgressBar *progress_ = nullptr;
    QCheckBox *tag_filter_box_ = nullptr;
    std::array<QCheckBox *, 40> tag_boxes_ {};
    std::array<QLabel *, 40> tag_counters_ {};
    std::array<QCheckBox *, 6> type_filter_boxes_ {};
    std::array<QLabel *, 6> type_counters_ {};
    QCheckBox *skip_encrypted_box_ = nullptr;
    QCheckBox *skip_telemetry_box_ = nullptr;
    QCheckBox *expand_frequencies_box_ = nullptr;
    QCheckBox *expand_talkgroups_box_ = nullptr;
    QCheckBox *expand_sites_box_ = nullptr;
    QCheckBox *dmr_one_freq_box_ = nullptr;
    QLineEdit *search_box_ = nullptr;
    QLineEdit *address_box_ = nullptr;
    QTextEdit *geocode_text_box_ = nullptr;
    QLineEdit *bank_name_ = nullptr;
    QTimer *connect_timer_ = nullptr;
    QTimer *recount_timer_ = nullptr;
    QTimer *watchdog_timer_ = nullptr;
    QTimer *keep_alive_timer_ = nullptr;
    QTimer *statewide_timer_ = nullptr;

    // The shell's state.
    model::Workspace *workspace_ = nullptr;
    std::unique_ptr<OtherFamilyRoad> other_road_;
    bool is_loaded_ = false;
    bool groups_loaded_ = false;
    bool login_details_set_ = false;
    bool client_ready_ = false;
    bool password_known_ = true; // false while the keychain has not answered
    QString account_user_; // as the client holds them
    QString account_password_;
    QString saved_raw_text_;
    QString http_result_text_;
    QPoint drag_offset_;
    bool dragging_ = false;
    QTimer *uncheck_timer_ = nullptr;
    QTimer *reshow_timer_ = nullptr;
    QTimer *blink_timer_ = nullptr;
    std::array<QLabel *, 7> filter_indicators_ {};
    std::array<QLabel *, 8> acting_captions_ {}; // the captions Label1(1..6) that act
    QCheckBox *debug_box_ = nullptr;
    QComboBox *quick_key_box_ = nullptr;
    QAction *view_xml_ = nullptr;
    QList<QTreeWidget *> record_lists_; // ListView1..5 and 7, shown nowhere
};

} // namespace rr::import
