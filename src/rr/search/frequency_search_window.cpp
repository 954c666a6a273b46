/*
 * Runs the search window: it builds the widgets, logs in step by step, hands searches to a
 * SearchJob and lists the rows that job signals. The login passes from the password to the service
 * description and then to the user data; login_step_ says which answer is awaited, and an answer
 * for another step is dropped. The search frame stays disabled until the user data bring an expiry
 * date. A search does not start while the job runs, but one that the timer asks for meanwhile is
 * remembered and follows later. Closing stops the work and stores the choices and column widths.
 */
#include "rr/search/frequency_search_window.h"
#include "core/control_names.h"

#include "core/dialogs.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "ui/close_action.h"
#include "ui/list_views.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace rr::search {
namespace {

// Sizes are given in twips, and column widths are also saved in them: 1500 twips are 100 pixels.
constexpr int twips_per_pixel = 15;
const QString placeholder_default = QStringLiteral(">> Select State <<x");
// The index is that of state_boxes_. restore_states reads these names and save_on_close writes
// them, so the order must stay the same for both.
const char *const state_settings[3] = {
    "rr_src_state_text", "rr_src_state1_text", "rr_src_state2_text"};
const char *const view_captions[4] = {
    "View County", "View System", "View Agency", "View Callsign Info"};
// The id column each View button reads.
const int view_columns[4] = {col_ctid, col_sid, col_aid, -1};
// Three entries are enough for four buttons: view_page refuses index 3, and list_clicked stops
// before it, so the column -1 is never read.
const Page view_pages[3] = {Page::County, Page::System, Page::Agency};

using core::indexed;

QString web_host_setting()
{
    return core::get_rr_setting(
        QStringLiteral("web_host"), QStringLiteral("https://www.radioreference.comx"));
}

// key_filter_number: Enter, the codes 25 to 44, "/" and everything above "9" are dropped.
bool number_key_dropped(int code)
{
    // 47 is "/" and 57 is "9". The comma (44) and letters are dropped, while the point (46), the
    // digits and backspace (8) pass.
    return code == 13 || (code >= 25 && code <= 44) || code == 47 || code > 57;
}

} // namespace

// The keychain pointer is dereferenced at once, so the context must carry one. The job signals are
// connected after build() because they need the status label and the lists.
FrequencySearchWindow::FrequencySearchWindow(const SearchWindowContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
    , context_(context)
    , credentials_(*context.keychain)
{
    setObjectName(QStringLiteral("frm_rr_search"));
    job_ = new SearchJob(client_, search_name_tables(), this);
    build();
    // Where no window manager gives it a close button, Escape closes it.
    ui::add_close_action(this);
    connect(&client_, &Client::init_finished, this, &FrequencySearchWindow::description_loaded);
    connect(&client_, &Client::user_data_arrived, this, &FrequencySearchWindow::user_data);
    // One failure signal serves both the login and the reading of the country, so each is ended
    // only if it is under way. Clearing reading_country_ also tells get_country_data that the
    // failure has been dealt with.
    connect(&client_, &Client::failed, this, [this] {
        if (login_step_ == LoginStep::UserData)
            login_failed();
        if (reading_country_) {
            reading_country_ = false;
            set_busy_cursor(false);
        }
    });
    connect(&client_, &Client::country_info_arrived, this, [this](const CountryInfo &info) {
        // Only an answer that get_country_data is waiting for may fill the list.
        if (!reading_country_)
            return;
        // The waiting ends before the check for an empty list, so an answer without states also
        // gives the normal cursor back.
        reading_country_ = false;
        set_busy_cursor(false);
        if (info.stateList.isEmpty())
            return;
        status_label_->setText(QStringLiteral("Please select State."));
        country_states_ = info.stateList;
        country_list_ = true;
        // The heading carries -1 and each state its position in country_states_, not its service
        // id; first_state_id translates the position. The third state of the answer, for example,
        // has the data 2.
        state_boxes_[0]->addItem(QStringLiteral(">>>  Select State <<<"), -1);
        for (int i = 0; i < info.stateList.size(); ++i)
            state_boxes_[0]->addItem(
                info.stateList[i].stateCode + QStringLiteral(" / ") + info.stateList[i].stateName,
                i);
        state_boxes_[0]->setEnabled(true);
        state_boxes_[0]->setStyleSheet(QStringLiteral("background-color: white;"));
        state_boxes_[0]->setCurrentIndex(0);
    });
    connect(&credentials_, &Credentials::password_ready, this,
        [this](bool found, const QString &password) {
            // A password that arrives when the login is not waiting for one must not start the
            // next step.
            if (login_step_ != LoginStep::Password)
                return;
            // Both a failed look-up and a prompt without an answer end as an empty text, which
            // password_known reports before it stops the login.
            QString typed = found ? password : QString();
            // With a keychain that holds nothing the user is asked here; without one the
            // credentials have asked already.
            if (typed.isEmpty() && !credentials_.keychain_missing())
                typed = core::dialogs()
                            .password_input(
                                QStringLiteral("RadioReference password for %1:").arg(user_),
                                QStringLiteral("RadioReference"))
                            .value_or(QString());
            password_known(typed);
        });
    connect(job_, &SearchJob::progress, status_label_, &QLabel::setText);
    connect(job_, &SearchJob::row_ready, this, [this](const QStringList &cells) {
        // The list given as parent takes the item in and owns it, so nothing more has to be done
        // with the pointer.
        auto *item = new QTreeWidgetItem(results_list_, cells);
        Q_UNUSED(item);
    });
    connect(job_, &SearchJob::tag_rows, this, [this](const QList<QStringList> &rows) {
        for (const QStringList &row : rows)
            new QTreeWidgetItem(tag_results_list_, row);
    });
    connect(job_, &SearchJob::finished, this, &FrequencySearchWindow::search_finished);
    // Comes last: it fills the widgets that build() made and starts the login timer, whose login
    // relies on the connections above.
    load();
}

FrequencySearchWindow::~FrequencySearchWindow()
{
    // The job is a child object, deleted by the base class only after the member client_ is gone.
    // Both are therefore stopped here, while both still exist.
    job_->cancel();
    client_.cancel();
}

QString FrequencySearchWindow::web_domain() const
{
    const QString host = QUrl(web_host_setting()).host();
    return host.isEmpty() ? QStringLiteral("www.radioreference.com") : host;
}

void FrequencySearchWindow::build()
{
    setWindowTitle(web_domain() + QStringLiteral(" USA Search build 005"));
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::white);
    setPalette(look);
    // 14565 and 6615 twips make a window of 971 by 441 pixels.
    setFixedSize(14565 / twips_per_pixel, 6615 / twips_per_pixel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    build_search_frame();
    layout->addWidget(search_frame_);
    build_results();
    auto *results = new QGroupBox(QStringLiteral("Results:"), this);
    results->setObjectName(QStringLiteral("Frame2"));
    auto *result_layout = new QVBoxLayout(results);
    result_layout->setContentsMargins(4, 4, 4, 4);
    result_layout->addWidget(results_list_);
    layout->addWidget(results, 1);

    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        view_buttons_[i] = new QPushButton(QString::fromLatin1(view_captions[i]), this);
        view_buttons_[i]->setObjectName(indexed("Command3", i));
        view_buttons_[i]->setAutoFillBackground(true);
        // set_view_button styles the button through view_buttons_, so the pointer must be stored
        // before this call.
        set_view_button(i, false);
        connect(view_buttons_[i], &QPushButton::clicked, this, [this, i] { view_page(i); });
        if (i < 3)
            buttons->addWidget(view_buttons_[i]);
    }
    // The fourth button is in no layout and stays hidden; it exists only so that the index loops
    // can cover four.
    view_buttons_[3]->hide();
    copy_button_ = new QPushButton(QStringLiteral("Copy  to Clipboard"), this);
    copy_button_->setObjectName(QStringLiteral("Command4"));
    connect(copy_button_, &QPushButton::clicked, this, &FrequencySearchWindow::copy_to_clipboard);
    buttons->addWidget(copy_button_);
    status_label_ = new QLabel(QStringLiteral("---"), this);
    status_label_->setObjectName(QStringLiteral("lbl_status"));
    buttons->addWidget(status_label_, 1);
    layout->addLayout(buttons);

    login_button_ = new QPushButton(QStringLiteral("Connect"), this);
    login_button_->setObjectName(QStringLiteral("LogInBtn"));
    login_button_->setStyleSheet(QStringLiteral("background-color: #80ffff;"));
    // The button is never shown here; login_timer_ starts the login instead. user_data still
    // enables or disables the button.
    login_button_->hide();
    connect(login_button_, &QPushButton::clicked, this, &FrequencySearchWindow::login);

    login_timer_ = new QTimer(this);
    login_timer_->setObjectName(QStringLiteral("Timer1"));
    login_timer_->setInterval(500);
    login_timer_->setSingleShot(true);
    connect(login_timer_, &QTimer::timeout, this, &FrequencySearchWindow::login);
    search_timer_ = new QTimer(this);
    search_timer_->setObjectName(QStringLiteral("Timer2"));
    search_timer_->setInterval(250);
    search_timer_->setSingleShot(true);
    connect(search_timer_, &QTimer::timeout, this, [this] {
        if (!connected_)
            return; // the login searches what Text1 holds once it has succeeded
        // The request is only noted. search_finished starts the timer again, and search() then
        // reads whatever the frequency box holds at that moment, so several requests made
        // meanwhile end in one search.
        if (job_->running()) {
            search_pending_ = true;
            return;
        }
        search();
    });
}

void FrequencySearchWindow::build_search_frame()
{
    search_frame_ = new QGroupBox(QStringLiteral("Search:"), this);
    search_frame_->setObjectName(QStringLiteral("Frame1"));
    // user_data enables the frame after a successful login. Until then the user cannot type or
    // search, but hand_frequency can still set the text.
    search_frame_->setEnabled(false);
    auto *row = new QHBoxLayout(search_frame_);
    row->setContentsMargins(6, 4, 6, 4);

    frequency_box_ = new QLineEdit(search_frame_);
    frequency_box_->setObjectName(QStringLiteral("Text1"));
    frequency_box_->setToolTip(QStringLiteral("Enter search frequency in MHz"));
    frequency_box_->setFixedWidth(90);
    frequency_box_->installEventFilter(this);
    row->addWidget(frequency_box_);
    // A hidden field to which search() writes the normalised form of the typed frequency.
    searched_frequency_ = new QLineEdit(search_frame_);
    searched_frequency_->setObjectName(QStringLiteral("Text2"));
    searched_frequency_->hide();

    subtone_box_ = new QComboBox(search_frame_);
    subtone_box_->setObjectName(QStringLiteral("Combo2"));
    subtone_box_->setToolTip(QStringLiteral("select subtone"));
    subtone_box_->setMaxVisibleItems(20);
    row->addWidget(subtone_box_);

    search_button_ = new QPushButton(QStringLiteral("Search"), search_frame_);
    search_button_->setObjectName(QStringLiteral("Command2"));
    search_button_->setStyleSheet(QStringLiteral("background-color: #80ff80;"));
    connect(search_button_, &QPushButton::clicked, this, &FrequencySearchWindow::search);
    row->addWidget(search_button_);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), search_frame_);
    cancel_->setObjectName(QStringLiteral("cmd_cancel"));
    cancel_->setEnabled(false);
    connect(cancel_, &QPushButton::clicked, this, &FrequencySearchWindow::cancel_search);
    row->addWidget(cancel_);

    const char *const names[3] = {"CboState", "cbostate1", "cbostate2"};
    QFont state_font(QStringLiteral("Tahoma"));
    state_font.setPointSize(9);
    for (int i = 0; i < 3; ++i) {
        state_boxes_[i] = new QComboBox(search_frame_);
        state_boxes_[i]->setObjectName(QString::fromLatin1(names[i]));
        state_boxes_[i]->setFont(state_font);
        state_boxes_[i]->setEnabled(false);
        state_boxes_[i]->setMinimumWidth(150);
        state_boxes_[i]->setMaxVisibleItems(20);
        row->addWidget(state_boxes_[i], 1);
    }
    // The Click of the first list: its tip shows the chosen entry.
    connect(state_boxes_[0], &QComboBox::currentIndexChanged, this, [this](int index) {
        state_boxes_[0]->setToolTip(index >= 0 ? state_boxes_[0]->itemText(index) : QString());
    });
    build_hidden_searches();
}

void FrequencySearchWindow::build_hidden_searches()
{
    // The county and tag searches lie below the frame's visible part: the user never sees them.
    auto *group = new QButtonGroup(this);
    const char *const modes[3] = {"Search State", "Search County", "Search Metro"};
    for (int i = 0; i < 3; ++i) {
        search_mode_options_[i] = new QRadioButton(QString::fromLatin1(modes[i]), search_frame_);
        search_mode_options_[i]->setObjectName(indexed("Option2", i));
        search_mode_options_[i]->hide();
        // The group makes the three modes exclusive among themselves. The tag options below have
        // the same parent frame, and without the group all of them would exclude one another.
        group->addButton(search_mode_options_[i], i);
    }
    // With this mode chosen search() takes the path by states; the county path needs option 1
    // checked.
    search_mode_options_[0]->setChecked(true);
    county_box_ = new QComboBox(search_frame_);
    county_box_->setObjectName(QStringLiteral("CboCounty"));
    county_box_->hide();
    const char *const tag_modes[2] = {"County By Tag:", "Agency By Tag:"};
    for (int i = 0; i < 2; ++i) {
        tag_search_options_[i] = new QRadioButton(QString::fromLatin1(tag_modes[i]), search_frame_);
        tag_search_options_[i]->setObjectName(indexed("Option1", i));
        tag_search_options_[i]->hide();
        tag_boxes_[i] = new QComboBox(search_frame_);
        tag_boxes_[i]->setObjectName(indexed("Combo1", i));
        tag_boxes_[i]->hide();
    }
    tag_search_options_[1]->setEnabled(false);
    tag_boxes_[1]->setEnabled(false);
    tag_search_button_ = new QPushButton(QStringLiteral("Search"), search_frame_);
    tag_search_button_->setObjectName(QStringLiteral("Command1"));
    tag_search_button_->hide();
    connect(tag_search_button_, &QPushButton::clicked, this,
        &FrequencySearchWindow::search_county_by_tag);
    tag_results_list_ = new QTreeWidget(search_frame_);
    tag_results_list_->setObjectName(QStringLiteral("ListView1"));
    tag_results_list_->setRootIsDecorated(false);
    tag_results_list_->setHeaderLabels(
        {QStringLiteral("Frequencies:"), QStringLiteral("Description:"), QStringLiteral("Display:"),
            QStringLiteral("Subtone:"), QStringLiteral("Mode:"), QStringLiteral("Type:"),
            QStringLiteral("scid:"), QStringLiteral("lastupdated:"), QStringLiteral("Call Sign")});
    tag_results_list_->resize(900, 200);
    // At 900 pixels the first column gets 63 and each of the others 90.
    const int width = tag_results_list_->width();
    for (int c = 0; c < tag_results_list_->columnCount(); ++c)
        tag_results_list_->setColumnWidth(c, width * (c == 0 ? 7 : 10) / 100);
    tag_results_list_->hide();
}

void FrequencySearchWindow::build_results()
{
    results_list_ = new QTreeWidget(this);
    results_list_->setObjectName(QStringLiteral("ListView2"));
    results_list_->setRootIsDecorated(false);
    results_list_->setUniformRowHeights(true);
    results_list_->setAllColumnsShowFocus(true);
    // A stretched last column would report its stretched width, and save_on_close would store that
    // instead of the chosen one.
    results_list_->header()->setStretchLastSection(false);
    connect(results_list_, &QTreeWidget::itemClicked, this, &FrequencySearchWindow::list_clicked);
}

void FrequencySearchWindow::load()
{
    // The boxes go through rr_region_list before restore_states, which selects positions in them.
    for (QComboBox *list : state_boxes_)
        rr_region_list(*list);
    user_ = credentials_.user();
    if (user_.isEmpty()) {
        core::dialogs().message(QStringLiteral("Please open Radioreference Import window and "
                                               "enter your username and password."));
        if (context_.show_import_window)
            context_.show_import_window();
    }
    // The default "x" is not a number, so without a stored country country_ stays 0 and
    // get_country_data does nothing.
    bool number = false;
    const int country = core::get_rr_setting(QStringLiteral("country"), QStringLiteral("x"))
                            .trimmed()
                            .toInt(&number);
    if (number)
        country_ = country;
    subtone_box_->addItems(subtone_entries());
    // No tone is chosen at first. search() filters by tone only from index 1 on, so neither -1 nor
    // the first entry sets a filter.
    subtone_box_->setCurrentIndex(-1);
    restore_states();
    setup_columns();
    login_timer_->start();
}

void FrequencySearchWindow::restore_states()
{
    const QList<RegionEntry> entries = region_entries();
    for (int i = 0; i < 3; ++i) {
        const QString text =
            core::get_rr_setting(QString::fromLatin1(state_settings[i]), placeholder_default);
        // The first list is restored from its text together with the saved position and id, the
        // other two from their text alone.
        const int index = i == 0
            ? restored_first_choice(entries, text,
                core::get_rr_setting(QStringLiteral("rr_src_state_lindex"), QStringLiteral("x")),
                core::get_rr_setting(QStringLiteral("rr_src_state_id"), QStringLiteral("x")))
            : entry_with_text(entries, text);
        state_boxes_[i]->setCurrentIndex(index);
    }
}

void FrequencySearchWindow::setup_columns()
{
    results_list_->setColumnCount(column_count);
    results_list_->setHeaderLabels(result_headers());
    for (int c = 0; c < shown_columns; ++c) {
        // The setting names count from 1: column 0 is kept under "listwidth1". save_on_close must
        // use the same numbering.
        const QString saved =
            core::get_setting(QStringLiteral("listwidth") + QString::number(c + 1),
                QStringLiteral("x"), QStringLiteral("grid"));
        results_list_->setColumnWidth(c, column_width_twips(saved) / twips_per_pixel);
    }
    // Hidden columns keep their cells, so code can still read a row's text from them.
    for (int c = shown_columns; c < column_count; ++c)
        results_list_->setColumnHidden(c, true);
}

void FrequencySearchWindow::login()
{
    // A click may come before the timer has fired; stopping it prevents a second login from the
    // same start.
    login_timer_->stop();
    // A login can begin only when none is under way. While an answer is awaited, another call
    // returns without disturbing it.
    if (login_step_ != LoginStep::None && login_step_ != LoginStep::Done)
        return;
    if (user_.isEmpty()) {
        core::dialogs().message(QStringLiteral("Please enter your ") + web_domain()
            + QStringLiteral(" username in the RR import window."));
        if (context_.show_import_window)
            context_.show_import_window();
        return;
    }
    // A password entered or found earlier in this window is used again without asking the
    // keychain.
    if (!password_.isEmpty()) {
        password_known(password_);
        return;
    }
    // The step is set before the request, so that an answer given during the call itself is
    // already accepted.
    login_step_ = LoginStep::Password;
    credentials_.fetch_password();
}

void FrequencySearchWindow::password_known(const QString &password)
{
    // Back to None first, so that after an empty password login() can be started again.
    login_step_ = LoginStep::None;
    if (password.isEmpty()) {
        core::dialogs().message(
            QStringLiteral("Please enter your ") + web_domain() + QStringLiteral(" password."));
        return;
    }
    password_ = password;
    client_.set_account(user_, password_);
    // Set before the call for the case that init_finished arrives inside it. If that has already
    // moved the step on, the description_loaded(false) below returns at its first check.
    login_step_ = LoginStep::Description;
    if (!client_.rr_init_soap())
        description_loaded(false);
}

void FrequencySearchWindow::description_loaded(bool ok)
{
    if (login_step_ != LoginStep::Description)
        return;
    if (!ok) {
        login_step_ = LoginStep::None;
        status_label_->setText(
            QStringLiteral("Error, can not load WSDL file. Check firewall settings."));
        return;
    }
    // The wait cursor stays until user_data or login_failed takes it away.
    set_busy_cursor(true);
    login_step_ = LoginStep::UserData;
    // If the failed signal has already ended the login, the step is None by now and this second
    // call does nothing.
    if (!client_.rr_get_user_data())
        login_failed();
}

void FrequencySearchWindow::login_failed()
{
    if (login_step_ != LoginStep::UserData)
        return;
    login_step_ = LoginStep::None;
    status_label_->setText(QStringLiteral("Error, can't read user data from RR server."));
    set_busy_cursor(false);
}

void FrequencySearchWindow::user_data(const UserData &user)
{
    if (login_step_ != LoginStep::UserData)
        return;
    login_step_ = LoginStep::Done;
    // The presence of an expiry date is the sign of success; an empty one counts as no answer from
    // the service.
    connected_ = !user.subExpireDate.isEmpty();
    login_button_->setEnabled(!connected_);
    if (!connected_) {
        // Done was set above, but a login without a date has not succeeded. The cursor is reset
        // before the message, which would otherwise appear with the wait cursor still on the
        // window.
        login_step_ = LoginStep::None;
        set_busy_cursor(false);
        core::dialogs().message(QStringLiteral("No Response From Web Service."), core::Buttons::Ok,
            core::Icon::Critical);
        status_label_->setText(QStringLiteral("No connection"));
        return;
    }
    core::dialogs().beep();
    status_label_->setText(
        QStringLiteral("Connected. Your subscription expires on: ") + user.subExpireDate);
    search_frame_->setEnabled(true);
    set_busy_cursor(false);
    // A frequency handed over before the login was not searched, because the timer returns while
    // connected_ is false. It is taken up here.
    if (!frequency_box_->text().isEmpty())
        search_timer_->start();
}

void FrequencySearchWindow::hand_frequency(const QString &frequency)
{
    frequency_box_->setText(frequency);
    // Starting a running timer begins its 250 ms again, so quick calls in a row lead to one
    // search, for the last frequency.
    search_timer_->start();
}

std::optional<qint32> FrequencySearchWindow::first_state_id() const
{
    const QVariant data = state_boxes_[0]->currentData();
    // In the region list the item data are the id itself. Only after get_country_data are they
    // positions that need translating.
    if (!country_list_)
        return data.toInt();
    const int position = data.toInt();
    // The heading's -1 is caught here, as is a position when country_states_ is empty. With three
    // states, 0 to 2 give an id and 3 gives none.
    if (position < 0 || position >= country_states_.size())
        return std::nullopt;
    return country_states_[position].stid;
}

void FrequencySearchWindow::search()
{
    if (job_->running())
        return;
    const QString typed = frequency_box_->text();
    const QString frequency = normalise_frequency(typed);
    searched_frequency_->setText(frequency);
    // Two refusals are kept apart: nothing entered, and something entered that normalise_frequency
    // turns into an empty text. The second message is made from the typed text.
    if (!frequency_given(typed)) {
        core::dialogs().message(QStringLiteral("Please enter a frequency"));
        return;
    }
    if (frequency.isEmpty()) {
        core::dialogs().message(frequency_refusal(typed));
        return;
    }
    if (search_mode_options_[1]->isChecked()) {
        // The county mode asks the service but shows nothing of the answer.
        results_list_->clear();
        if (county_box_->currentIndex() < 0)
            return;
        // The buttons change before the job starts, so a finish signalled during the start is not
        // overwritten by the busy state.
        search_started();
        if (!job_->start_county(county_box_->currentData().toInt(), whole_megahertz(typed)))
            search_finished(0);
        return;
    }
    results_list_->clear();
    // Index 0 is the heading and -1 means no choice; only the first list must have a state.
    if (state_boxes_[0]->currentIndex() < 1) {
        core::dialogs().message(QStringLiteral("Please select a State"));
        return;
    }
    const std::optional<qint32> first = first_state_id();
    if (!first) {
        core::dialogs().message(QStringLiteral("The chosen state is not in the list the service "
                                               "gave; nothing was sent."));
        return;
    }
    // The list always has three places, in the order of the boxes. A box without a choice leaves
    // an empty place, so with only the first and third set the middle one is empty.
    QList<std::optional<StateChoice>> choices;
    choices << StateChoice {state_boxes_[0]->currentText(), *first};
    for (int i = 1; i < 3; ++i) {
        if (state_boxes_[i]->currentIndex() >= 1)
            choices << StateChoice {
                state_boxes_[i]->currentText(), state_boxes_[i]->currentData().toInt()};
        else
            choices << std::nullopt;
    }
    SearchJob::Request request;
    request.frequency = frequency;
    request.states = states_to_search(choices);
    if (subtone_box_->currentIndex() >= 1)
        request.tone_filter = subtone_box_->currentText();
    search_started();
    // A start that is refused would leave the buttons and cursor busy, so the search is ended here
    // with 0 rows.
    if (!job_->start(request))
        search_finished(0);
}

void FrequencySearchWindow::search_started()
{
    // search_finished or cancel_search must follow to undo these three changes.
    search_button_->setEnabled(false);
    cancel_->setEnabled(true);
    set_busy_cursor(true);
}

void FrequencySearchWindow::search_finished(int rows)
{
    search_button_->setEnabled(true);
    cancel_->setEnabled(false);
    set_busy_cursor(false);
    status_label_->setText(QStringLiteral("Search ended: %1 entries found.").arg(rows));
    // The flag is cleared before the restart, or every later finish would search again. Going
    // through the timer lets the job return from its finished signal before the next search
    // begins.
    if (search_pending_) {
        search_pending_ = false;
        search_timer_->start();
    }
}

void FrequencySearchWindow::cancel_search()
{
    if (!job_->running())
        return;
    job_->cancel();
    // A waiting request is dropped as well, so that cancelling is not followed by another search.
    // The text in the frequency box remains.
    search_pending_ = false;
    search_button_->setEnabled(true);
    cancel_->setEnabled(false);
    set_busy_cursor(false);
    status_label_->setText(QStringLiteral("Search cancelled."));
}

void FrequencySearchWindow::set_busy_cursor(bool busy)
{
    // The calls do not nest: one unsetCursor ends the waiting, however often it was set.
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void FrequencySearchWindow::set_view_button(int index, bool active)
{
    // view_page goes by this flag, not by the colour, so the two are changed only together.
    view_active_[index] = active;
    // Green marks a page that exists; the button face an inactive one.
    view_buttons_[index]->setStyleSheet(
        active ? QStringLiteral("background-color: #00ff00;") : QString());
}

void FrequencySearchWindow::list_clicked()
{
    if (results_list_->topLevelItemCount() == 0)
        return;
    // All buttons are cleared before the row is checked, so a click that leaves no row selected
    // also leaves no button active.
    for (int i = 0; i < 4; ++i)
        set_view_button(i, false);
    const QTreeWidgetItem *row = results_list_->currentItem();
    // The current row can be unselected, so having one is not enough.
    if (!row || !row->isSelected())
        return;
    // A page counts as present when the id cell begins with a number above 0; an empty cell or "0"
    // leaves the button inactive.
    for (int i = 0; i < 3; ++i)
        set_view_button(i, core::leading_number(row->text(view_columns[i])) > 0);
}

void FrequencySearchWindow::view_page(int index)
{
    if (index < 0 || index > 2 || !view_active_[index])
        return;
    const QTreeWidgetItem *row = results_list_->currentItem();
    // A green button opens the page of the row selected now, whatever its id.
    const QString id = row ? row->text(view_columns[index]) : QStringLiteral("0");
    core::dialogs().open_url(page_address(web_host_setting(), view_pages[index], id));
}

void FrequencySearchWindow::copy_to_clipboard()
{
    ui::copy_list_to_clipboard(results_list_, 5);
}

void FrequencySearchWindow::get_country_data()
{
    // The job uses the same client, so the states are not read while a search runs or another
    // request is open.
    if (country_ <= 0 || client_.busy() || job_->running())
        return;
    state_boxes_[0]->clear();
    // The old states go together with the list entries, since positions from one list would name
    // wrong states in the other.
    country_states_.clear();
    country_list_ = true;
    status_label_->setText(QStringLiteral("Reading States "));
    reading_country_ = true;
    set_busy_cursor(true);
    // The second condition skips the reset if the failed signal has already done it during the
    // call.
    if (!client_.rr_get_country_info(country_) && reading_country_) {
        reading_country_ = false;
        set_busy_cursor(false);
    }
}

void FrequencySearchWindow::search_county_by_tag()
{
    // Needs a county, a tag and an idle job, and otherwise returns without a message. The rows
    // arrive through tag_rows in the hidden list, and search_finished writes to the same status
    // label as an ordinary search.
    if (county_box_->currentIndex() < 0 || tag_boxes_[0]->currentIndex() < 0 || job_->running())
        return;
    tag_results_list_->clear();
    search_started();
    if (!job_->start_tag(county_box_->currentData().toInt(), tag_boxes_[0]->currentData().toInt()))
        search_finished(0);
}

bool FrequencySearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == frequency_box_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter on either key block searches at once and goes no further; search() itself returns
        // if a job is running.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            search();
            return true;
        }
        const QString text = key->text();
        // Keys without text, such as the arrows, pass through to the box. Pasted text is not
        // checked here, so search() still has to normalise what it reads.
        if (text.size() == 1 && number_key_dropped(text[0].unicode()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrequencySearchWindow::closeEvent(QCloseEvent *event)
{
    // A window can receive more than one close event; only the first stops the work and saves. The
    // timers are stopped too, so that no login or search starts after closing.
    if (!closed_) {
        closed_ = true;
        login_timer_->stop();
        search_timer_->stop();
        job_->cancel();
        client_.cancel();
        save_on_close();
    }
    QWidget::closeEvent(event);
}

void FrequencySearchWindow::save_on_close()
{
    const int position = state_boxes_[0]->currentIndex();
    // Without a state in the first list nothing is written for any of the three, and the choices
    // saved earlier remain.
    if (position > 0) {
        for (int i = 0; i < 3; ++i)
            core::save_rr_setting(
                QString::fromLatin1(state_settings[i]), state_boxes_[i]->currentText());
        core::save_rr_setting(QStringLiteral("rr_src_state_lindex"), QString::number(position));
        core::save_rr_setting(QStringLiteral("rr_src_state_id"),
            QString::number(state_boxes_[0]->currentData().toInt()));
    }
    // The widths are saved whether or not a state is chosen, converted back to twips: 100 pixels
    // are stored as "1500".
    for (int c = 0; c < shown_columns; ++c)
        core::save_setting(QStringLiteral("listwidth") + QString::number(c + 1),
            QString::number(results_list_->columnWidth(c) * twips_per_pixel),
            QStringLiteral("grid"));
}

} // namespace rr::search
