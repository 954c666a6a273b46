/*
 * Runs the import window's life from start-up to close: it builds the controls, fetches the
 * password, logs in, reads the reference lists and then starts the chain of choices. Service calls
 * run as steps of a FetchJob on the one client; run_job() locks the controls, and its finished
 * handler unlocks them before passing the results on, so that one job can lead to the next.
 * Results are kept in session_. Single-shot and repeating timers drive the automatic connect, the
 * watchdog and the keep-alive. The word "Wait" in the status line is also a state, which several
 * methods test.
 */
#include "rr/import/import_window.h"

#include "core/dialogs.h"
#include "core/settings.h"
#include "gps/geocode.h"
#include "rr/import/fetch_job.h"
#include "rr/import/tree_widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace rr::import {
namespace {

// The service whose account the login asks for.
const QString service_domain = QStringLiteral("RadioReference.com");

} // namespace

// With no keychain passed in, the window makes its own. own_keychain_ is declared before
// credentials_ and so is constructed first and destroyed later, which matters because credentials_
// is given a reference to it.
ImportWindow::ImportWindow(Keychain *keychain, QWidget *parent, const ImportIntervals &intervals,
    std::function<QDate()> today)
    : QWidget(parent)
    , own_keychain_(keychain ? nullptr : std::make_unique<SystemKeychain>())
    , client_(std::make_unique<Client>())
    , credentials_(std::make_unique<Credentials>(keychain ? *keychain : *own_keychain_))
    , intervals_(intervals)
    , today_(today ? std::move(today) : [] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("FrmImportRR"));
    setWindowTitle(QStringLiteral("RadioReference Import"));
    // The window deletes itself once a close is accepted, so it must be created with new, and a
    // plain pointer to it dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    client_->set_endpoint(endpoint_setting());
    client_->set_app_key(app_key_setting());
    init_rr_system_types(session_.names);
    tag_names_ = rr_service_tag_names().service_tag_names;

    // Timers are children of the window, which deletes them. Only the keep-alive, reshow and blink
    // timers repeat; the others fire once per start().
    const auto timer = [this](const char *name, int interval, bool single) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(interval);
        t->setSingleShot(single);
        return t;
    };
    connect_timer_ = timer("Timer2", intervals_.connect, true);
    recount_timer_ = timer("Timer4", intervals_.recount, true);
    watchdog_timer_ = timer("Timer5", intervals_.watchdog, true);
    keep_alive_timer_ = timer("Timer6", intervals_.keep_alive_first, false);
    statewide_timer_ = timer("Timer8", intervals_.statewide, true);
    uncheck_timer_ = timer("Timer1", intervals_.uncheck, true);
    reshow_timer_ = timer("Timer3", intervals_.reshow, false);
    blink_timer_ = timer("Timer7", intervals_.blink, false);
    // The watchdog starts before log_in(), because log_in() stops it again when the user name or
    // password is empty. The other order would leave it running with nothing to log in with.
    connect(connect_timer_, &QTimer::timeout, this, [this] {
        watchdog_timer_->start();
        set_status(QStringLiteral("Wait connecting."));
        log_in();
    });
    connect(recount_timer_, &QTimer::timeout, this, &ImportWindow::recount);
    connect(watchdog_timer_, &QTimer::timeout, this, &ImportWindow::watchdog_tick);
    connect(keep_alive_timer_, &QTimer::timeout, this, &ImportWindow::keep_alive_tick);
    connect(statewide_timer_, &QTimer::timeout, this, [this] { choose_kind(Kind::Agencies); });
    // While a failure's box is up the status line says what the box says, not "Wait ...".
    connect(client_.get(), &Client::failure_shown, this,
        [this](const Failure &failure) { set_status(failure.message); });
    connect(client_.get(), &Client::login_refused, this, [this] {
        session_.logged_in = false;
        keep_alive_timer_->stop();
    });

    // The control pointers start as nullptr, so the panels are built before the later calls fill
    // or read them.
    build();
    build_import_hook();
    fill_countries();
    load_settings();
    clear_tags();
    // Sets the text already shown once more, so that the colours, the busy mark and the kind panel
    // agree with it.
    set_status(status_->text());
    // Connected before the password is asked for, so that an early answer is not lost.
    connect(credentials_.get(), &Credentials::password_ready, this, &ImportWindow::password_ready);
    if (!user_box_->text().isEmpty()) {
        password_known_ = false;
        credentials_->fetch_password();
    }
}

// The jobs work on client_, which is destroyed with the other members, so they are cancelled while
// it still exists. Disconnecting first keeps a cancelled job from running the window's finished
// handlers during destruction.
ImportWindow::~ImportWindow()
{
    // Nothing reaches the window's controls once it goes.
    for (FetchJob *job : {job_.data(), keep_alive_job_.data()}) {
        if (job) {
            job->disconnect(this);
            job->cancel();
        }
    }
    client_->cancel();
}

// Answers the keychain fetch begun by the constructor. password_known_ is set even when nothing
// was found, since it records that the keychain has answered and not that a password exists.
void ImportWindow::password_ready(bool found, const QString &password)
{
    password_known_ = true;
    if (!found)
        return;
    read_password_ = password;
    password_box_->setText(password);
    // The automatic connect waits for the keychain.
    if (!user_box_->text().isEmpty() && !password_box_->text().isEmpty())
        connect_timer_->start();
}

// An unknown name gives nullptr. The callers here use the result at once, so a name passed in must
// be a key of labels_.
QLabel *ImportWindow::label(const QString &name) const
{
    return labels_.value(name);
}

QString ImportWindow::status_text() const
{
    return status_->text();
}

// Shows the text and derives the busy look from it: "Wait" anywhere in it, in this exact case,
// gives white on red, shows the busy mark and disables the kind panel. set_busy(), log_in() and
// keep_alive_tick() test the same word, so rewording a status can change behaviour.
void ImportWindow::set_status(const QString &text)
{
    status_->setText(text);
    const bool wait = text.contains(QLatin1String("Wait"));
    QPalette palette = status_->palette();
    palette.setColor(QPalette::Window, wait ? Qt::red : Qt::white);
    palette.setColor(QPalette::WindowText, wait ? Qt::white : Qt::black);
    status_->setPalette(palette);
    busy_mark_->setVisible(wait);
    kind_panel_->setEnabled(!wait && !job_running());
    // A wrapped message takes more height: the upper panel makes room, again once the status
    // line has the width the new text gives it.
    if (is_loaded_) {
        align();
        QMetaObject::invokeMethod(this, &ImportWindow::align, Qt::QueuedConnection);
    }
}

bool ImportWindow::job_running() const
{
    return job_ && job_->running();
}

void ImportWindow::set_busy(bool busy)
{
    choice_panel_->setEnabled(!busy);
    login_button_->setEnabled(!busy);
    apply_button_->setEnabled(!busy);
    apply_filter_button_->setEnabled(!busy);
    // Import also needs a chosen kind, so the end of a job does not by itself enable it.
    import_button_->setEnabled(!busy && session_.kind.has_value());
    for (QPushButton *b : tree_buttons_)
        b->setEnabled(!busy);
    cancel_button_->setEnabled(busy);
    // When a job ends, the status line may still hold its "Wait" text; the panel then stays
    // disabled until set_status() shows another text.
    kind_panel_->setEnabled(!busy && !status_->text().contains(QLatin1String("Wait")));
}

// Makes the job the current one and routes its end to done or failed. It does not check for a job
// already running, so callers have to, as log_in() does.
void ImportWindow::run_job(
    FetchJob *job, std::function<void(FetchJob &)> done, std::function<void()> failed)
{
    // The keep-alive uses the same client and gives way to the new job.
    if (keep_alive_job_)
        keep_alive_job_->cancel();
    job_ = job;
    connect(job, &FetchJob::progress, this, [this](int percent, const QString &status) {
        progress_->setValue(std::clamp(percent, 0, 100));
        set_status(status);
    });
    connect(job, &FetchJob::finished, this,
        [this, job, done = std::move(done), failed = std::move(failed)](
            bool ok, const QString &status) {
            // The job is the sender of this signal, so its deletion is left to the event loop.
            job->deleteLater();
            progress_->setValue(0);
            // Unlocks before done() runs, because done() may start another job, as
            // login_finished() does. Unlocking afterwards would leave the controls open while that
            // job runs.
            set_busy(false);
            if (ok) {
                done(*job);
                return;
            }
            // Nothing of the earlier choice stays on show under the new one.
            empty_display();
            set_status(status);
            if (failed)
                failed();
        });
    // The controls are locked before start(), so that a job which ends at once still leaves them
    // unlocked.
    set_busy(true);
    job->start();
}

void ImportWindow::cancel_job()
{
    if (job_)
        job_->cancel();
}

// Checks the input, hands the account to the client and starts a job that prepares the connection
// and then reads the user data. An empty user name or password stops the watchdog, as trying again
// could not help. After a failed job logged_in stays false, which lets a running watchdog try
// again.
void ImportWindow::log_in()
{
    session_.logged_in = false;
    if (job_running())
        return;
    if (user_box_->text().isEmpty()) {
        core::dialogs().message(
            QStringLiteral("Please enter your ") + service_domain + QStringLiteral(" username."));
        watchdog_timer_->stop();
        return;
    }
    if (password_box_->text().isEmpty()) {
        core::dialogs().message(
            QStringLiteral("Please enter your ") + service_domain + QStringLiteral(" password."));
        watchdog_timer_->stop();
        return;
    }
    Q_EMIT zip_code_taken(zip_box_->text());
    client_->set_account(user_box_->text(), password_box_->text());
    // Kept beside the boxes, whose text can be edited after the client has taken the account.
    account_user_ = user_box_->text();
    account_password_ = password_box_->text();
    auto *job = new FetchJob(*client_, this);
    // A "Wait" text already on show is kept. Either way the step's status contains "Wait", so
    // set_status() shows the window as busy.
    const QString status = status_->text().contains(QLatin1String("Wait"))
        ? status_->text()
        : QStringLiteral("Wait connecting.");
    job->add_step(status, [](Client &c) { return c.rr_init_soap(); }).failure_status =
        QStringLiteral("INIT not ok, check firewall settings.");
    job->add_step(status, [](Client &c) { return c.rr_get_user_data(); }).failure_status =
        QStringLiteral("INIT not ok, can't read user data.");
    run_job(job, [this](FetchJob &j) { login_finished(j); });
}

// Takes the expiry text as proof of the login: with no user record or an empty text the window
// counts as logged out and the watchdog is left as it is. Otherwise a second job reads the
// reference lists.
void ImportWindow::login_finished(FetchJob &done)
{
    session_.user_expiry = done.results.user ? done.results.user->subExpireDate : QString();
    session_.logged_in = !session_.user_expiry.isEmpty();
    label(QStringLiteral("Label2(12)"))->setText(session_.user_expiry);
    set_status(QStringLiteral("Subscription expires on: ") + session_.user_expiry);
    if (!session_.logged_in) {
        core::dialogs().message(QStringLiteral("No Response From Web Service."), core::Buttons::Ok,
            core::Icon::Critical);
        return;
    }
    // A tick after a successful login would skip the retry branch of watchdog_tick() and show its
    // error text.
    watchdog_timer_->stop();
    auto *job = new FetchJob(*client_, this);
    const QString status = QStringLiteral("Wait reading the reference lists.");
    job->add_step(status, [](Client &c) { return c.rr_get_trs_flavors(0); }).optional = true;
    job->add_step(status, [](Client &c) { return c.rr_get_trs_types(0); }).optional = true;
    job->add_step(status, [](Client &c) { return c.rr_get_trs_voices(0); }).optional = true;
    job->add_step(status, [](Client &c) { return c.rr_get_modes(0); }).optional = true;
    job->add_step(status, [](Client &c) { return c.rr_get_tags(0); }).optional = true;
    job->add_step(status, [](Client &c) { return c.rr_get_metro_area(0); }).optional = true;
    // A list that brought no result keeps its earlier content, so each one is tested on its own.
    run_job(job, [this](FetchJob &j) {
        ReferenceLists &refs = session_.refs;
        if (j.results.flavors) {
            refs.flavors = *j.results.flavors;
            set_flavor_names(session_.names, refs.flavors);
        }
        if (j.results.types)
            refs.types = *j.results.types;
        if (j.results.voices)
            refs.voices = *j.results.voices;
        if (j.results.modes)
            refs.modes = *j.results.modes;
        if (j.results.tags)
            refs.tags = *j.results.tags;
        if (j.results.metros)
            refs.metros = *j.results.metros;
        // keep_alive_tick() shortens the interval, so a new login has to set the longer first one
        // again: 60000 ms and then 20000 ms by default.
        keep_alive_timer_->setInterval(intervals_.keep_alive_first);
        keep_alive_timer_->start();
        set_status(QStringLiteral("Subscription expires on: ") + session_.user_expiry);
        // Set before country_click(), so that the job it starts can find the flag. If no job is
        // running afterwards, the flag is cleared and NationWide is enabled here.
        nationwide_pending_ = true;
        country_click();
        if (!job_running()) {
            nationwide_pending_ = false;
            kinds_[size_t(Kind::NationWide)]->setEnabled(true);
        }
    });
}

void ImportWindow::watchdog_tick()
{
    watchdog_timer_->stop();
    // Ticks 1 to 9 may log in again; from the tenth on only the error is shown. The cap at 100
    // keeps the count from growing without end.
    login_retry_count_ = std::min(login_retry_count_ + 1, 100);
    if (login_retry_count_ < 10 && !session_.logged_in) {
        // A login still under way is left to finish.
        if (!job_running())
            log_in();
        return;
    }
    set_status(
        QStringLiteral("Error, no response from webservice, check firewall/username/password"));
}

// Repeats a small request while the window is idle. A tick that meets a running job, an earlier
// keep-alive, a "Wait" status or a busy client is dropped, and the next one tries again.
void ImportWindow::keep_alive_tick()
{
    keep_alive_timer_->setInterval(intervals_.keep_alive);
    if (job_running() || keep_alive_job_ || status_->text().contains(QLatin1String("Wait"))
        || client_->busy())
        return;
    const int country = country_box_->currentData().toInt();
    if (country_box_->currentIndex() < 0)
        return;
    auto *job = new FetchJob(*client_, this);
    job->add_step(QString(), [country](Client &c) { return c.rr_get_country_info(country); });
    keep_alive_job_ = job;
    // Quiet mode belongs to this request alone, so the finished handler ends it first, whatever
    // the result.
    client_->set_quiet(true);
    connect(job, &FetchJob::finished, this, [this, job](bool ok, const QString &status) {
        client_->set_quiet(false);
        job->deleteLater();
        if (ok && job->results.country)
            session_.country = *job->results.country;
        else if (status != QLatin1String("Cancelled."))
            set_status(QStringLiteral("Keep-alive failed: ") + status);
    });
    job->start();
}

// Counts in the tree that belongs to the chosen kind. With no kind chosen the comparison is false,
// and the frequency tree is counted.
void ImportWindow::recount()
{
    recount_timer_->stop();
    const bool trunked = session_.kind == Kind::TrunkSystems;
    const TickCount count = trunked ? count_ticked(*talkgroup_tree_, QStringLiteral("tgr-"))
                                    : count_ticked(*frequency_tree_, QStringLiteral("cvfr-"));
    label(QStringLiteral("Label3"))->setText(tick_counter_text(count.ticked, count.total));
}

void ImportWindow::closeEvent(QCloseEvent *event)
{
    // Cleared first, so that a status set by a cancelled job no longer triggers align().
    is_loaded_ = false;
    cancel_job();
    if (keep_alive_job_)
        keep_alive_job_->cancel();
    geocode_->cancel();
    save_settings();
    for (QTimer *t : {uncheck_timer_, connect_timer_, reshow_timer_, recount_timer_,
             watchdog_timer_, keep_alive_timer_, statewide_timer_})
        t->stop();
    event->accept();
}

void ImportWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    // start() on a running timer begins its current interval anew; a stopped keep-alive is started
    // again.
    keep_alive_timer_->start();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace rr::import
