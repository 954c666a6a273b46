// The frequency search window `frm_rr_search`: logs in with the account the import window stored,
// asks the web service who uses a frequency in up to three states or regions, lists the matches
// with their county names, opens the service's pages of a match and copies the list.
#pragma once

#include "rr/client/client.h"
#include "rr/client/credentials.h"
#include "rr/search/search_job.h"

#include <QWidget>
#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;

namespace rr::search {

// What the window needs from around it.
struct SearchWindowContext
{
    Keychain *keychain = nullptr; // where the account's password is kept
    // Shows the import window (FrmImportRR) modeless, where the account is entered.
    std::function<void()> show_import_window;
};

class FrequencySearchWindow : public QWidget
{
    Q_OBJECT
public:
    explicit FrequencySearchWindow(const SearchWindowContext &context, QWidget *parent = nullptr);
    ~FrequencySearchWindow() override;

    // The window's own web-service client (endpoint, key and time-outs come from the settings).
    Client &client() { return client_; }
    // Timer1 runs the login 500 ms after start-up, Timer2 the deferred search (250 ms).
    QTimer *login_timer() const { return login_timer_; }
    QTimer *search_timer() const { return search_timer_; }

    // The click of `LogInBtn`: the login with the stored account.
    void login();
    bool connected() const { return connected_; }
    // The click of "Search" (`Command2`).
    void search();
    bool searching() const { return job_->running(); }
    // Stops a running search (`cmd_cancel`).
    void cancel_search();
    // Puts the frequency into `Text1` and searches it once the login has succeeded (after a
    // running search when one runs).
    void hand_frequency(const QString &frequency);

    // The click on the result list: marks the View buttons for the selected row.
    void list_clicked();
    // The click of `Command3(index)`: opens the page of the selected row.
    void view_page(int index);
    bool view_button_active(int index) const { return view_active_[index]; }
    // "Copy  to Clipboard" (`Command4`).
    void copy_to_clipboard();

    // Refills the first state list with the stored country's states as the service lists them.
    void get_country_data();
    // The hidden tag search (`Command1`).
    void search_county_by_tag();

    // The service's web domain, as the title and the login messages name it.
    QString web_domain() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void build_search_frame();
    void build_hidden_searches();
    void build_results();
    void load();
    void restore_states();
    void setup_columns();
    void save_on_close();
    void password_known(const QString &password);
    void description_loaded(bool ok);
    void user_data(const UserData &user);
    void login_failed();
    void search_started();
    void search_finished(int rows);
    void set_view_button(int index, bool active);
    // The state id the first list's choice stands for; none when the list cannot give one.
    std::optional<qint32> first_state_id() const;
    void set_busy_cursor(bool busy);

    SearchWindowContext context_;
    Client client_;
    Credentials credentials_;
    SearchJob *job_ = nullptr;
    QString user_; // rr_login_record.user
    QString password_; // kept for this window only
    qint32 country_ = 0; // rr_login_record.country
    enum class LoginStep { None, Password, Description, UserData, Done };
    LoginStep login_step_ = LoginStep::None;
    bool connected_ = false;
    bool search_pending_ = false;
    bool closed_ = false;
    // The first list holds the country's states (get_country_data): item data are positions here.
    QList<StateItem> country_states_;
    bool country_list_ = false;
    bool reading_country_ = false;
    bool view_active_[4] = {};

    QGroupBox *search_frame_ = nullptr;
    QLineEdit *frequency_box_ = nullptr;
    QLineEdit *searched_frequency_ = nullptr;
    QComboBox *subtone_box_ = nullptr;
    QPushButton *search_button_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QComboBox *state_boxes_[3] = {};
    QComboBox *county_box_ = nullptr;
    QRadioButton *search_mode_options_[3] = {};
    QRadioButton *tag_search_options_[2] = {};
    QComboBox *tag_boxes_[2] = {};
    QPushButton *tag_search_button_ = nullptr;
    QTreeWidget *tag_results_list_ = nullptr;
    QTreeWidget *results_list_ = nullptr;
    QPushButton *view_buttons_[4] = {};
    QPushButton *copy_button_ = nullptr;
    QPushButton *login_button_ = nullptr;
    QLabel *status_label_ = nullptr;
    QTimer *login_timer_ = nullptr;
    QTimer *search_timer_ = nullptr;
};

} // namespace rr::search
