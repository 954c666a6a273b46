// The RadioReference import window: the login with its automatic connect, watchdog and
// keep-alive, the choice of country, state, county, kind and system or agency, each fetched by a
// job on the window's client that can be cancelled, and the check-box trees and lists shown for
// ticking. What is shown lives in the window's ImportSession.
#pragma once

#include "rr/client/client.h"
#include "rr/client/credentials.h"
#include "rr/import/import_session.h"
#include "rr/import/trs_display.h"

#include <QDate>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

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
};

class FrmImportRR : public QWidget
{
    Q_OBJECT
public:
    // Without a keychain the window uses the system's.
    explicit FrmImportRR(Keychain *keychain = nullptr, QWidget *parent = nullptr,
        const ImportIntervals &intervals = {}, std::function<QDate()> today = {});
    ~FrmImportRR() override;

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
    void address_lookup();
    // The Enter key of Text2.
    void address_enter();
    // The tick count into Label3 (Timer4).
    void recount();
    // clear_tags: the service-tag names as the captions of their boxes.
    void clear_tags();

    // The import: the data it adds systems to, the snapshot of what is shown and ticked (the
    // lists ticked as the trees are), Command2 "Import" and the hidden Command20.
    void set_workspace(model::Workspace *ws) { workspace_ = ws; }
    ImportSelection import_selection() const;
    void import_ticked();
    // Imports a snapshot and shows what the import leaves in the window's boxes.
    void import_snapshot(ImportSelection selection);
    void add_dmr_one_freq();

    QTreeWidget *tv1() const { return tv1_; }
    QTreeWidget *tv2() const { return tv2_; }

Q_SIGNALS:
    // The login's name, password and ZIP code were taken (rr_login_record).
    void login_record_changed(const QString &user, const QString &password, const QString &zip);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void build();
    void build_import_hook();
    void show_import_outcome(const ImportOutcome &outcome);
    QWidget *build_login_panel();
    QWidget *build_choice_panel();
    QWidget *build_trunk_frame();
    QWidget *build_filter_tab();
    void fill_countries();
    void password_ready(bool found, const QString &password);

    void set_status(const QString &text);
    void set_busy(bool busy);
    // Starts a job; `done` runs when it ran to its end.
    void run_job(
        FetchJob *job, std::function<void(FetchJob &)> done, std::function<void()> failed = {});
    void empty_display();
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
    void node_checked(QTreeWidgetItem *item, bool tv2);
    void zip_state_chosen();
    void address_answered(bool then_zip);
    TalkgroupFilters talkgroup_filters() const;
    FrequencyFilters frequency_filters() const;
    void show_counters(const std::array<int, 40> &svc, const std::array<int, 6> *types);
    QLabel *label(const QString &name) const;

    model::Workspace *workspace_ = nullptr;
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
    QList<QTreeWidgetItem *> tv1_order_;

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
    QGroupBox *frame1_ = nullptr;
    QGroupBox *frame2_ = nullptr;
    QTabWidget *tabs_ = nullptr;
    QTreeWidget *tv1_ = nullptr;
    QTreeWidget *tv2_ = nullptr;
    QTreeWidget *list_view6_ = nullptr;
    QTreeWidget *lv1_ = nullptr;
    QWidget *tv2_buttons_ = nullptr;
    std::array<QPushButton *, 10> tree_buttons_ {};
    QProgressBar *progress_ = nullptr;
    QCheckBox *check11_ = nullptr;
    std::array<QCheckBox *, 40> ser_check_ {};
    std::array<QLabel *, 40> svc_count_ {};
    std::array<QCheckBox *, 6> check12_ {};
    std::array<QLabel *, 6> label12_ {};
    QCheckBox *check15_ = nullptr;
    QCheckBox *check16_ = nullptr;
    QCheckBox *check17_ = nullptr;
    QCheckBox *check18_ = nullptr;
    QCheckBox *check19_ = nullptr;
    QCheckBox *check22_ = nullptr;
    QLineEdit *search_box_ = nullptr;
    QLineEdit *address_box_ = nullptr;
    QTextEdit *gpsdata_ = nullptr;
    QLineEdit *bank_name_ = nullptr;
    QTimer *timer2_ = nullptr;
    QTimer *timer4_ = nullptr;
    QTimer *timer5_ = nullptr;
    QTimer *timer6_ = nullptr;
    QTimer *timer8_ = nullptr;
};

} // namespace rr::import
