/*
 * Runs the transfer dialog: it opens the serial port, asks the scanner for its model and state,
 * has the plugged-in work list the systems, and then lets the user read, send, delete, reset or
 * leave program mode. Exchanges on the link continue in callbacks, so most handlers first ask
 * exchange_running and return while something is under way. Once the model is accepted, a connect
 * ends in listing_done or connect_stopped, and both run the continuation kept in after_listing_.
 * Closing goes through request_close, which stops all work and, with the port open, takes the
 * scanner out of program mode before the dialog ends.
 */
#include "scanner/transfer/transfer_window.h"

#include "core/dialogs.h"
#include "core/folders.h"
#include "core/port.h"
#include "core/settings.h"
#include "core/text_files.h"
#include "model/node_ops.h"
#include "model/workspace.h"
#include "scanner/link/scanner_models.h"
#include "scanner/link/scanner_queries.h"
#include "scanner/transfer/transfer_display.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

namespace scanner {

namespace {

const QString comms = QStringLiteral("comms");

void set_text_colour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// An option button that may also stand unchosen, as both read options do until one is picked.
void unchoose(QRadioButton *button)
{
    // Qt keeps one button of an auto-exclusive group checked, so setChecked(false) on the chosen
    // one does nothing until the exclusivity is lifted for a moment.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

} // namespace

TransferWindow::TransferWindow(TransferMode mode, TransferSetup setup, QWidget *parent)
    : QDialog(parent)
    , mode_(mode)
    , setup_(std::move(setup))
{
    // Without a clock in the setup, time counts in milliseconds from here. The lambda shares
    // ownership of the timer, so the timer lives as long as any copy of the clock.
    if (!setup_.clock) {
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        setup_.clock = [clock] { return clock->elapsed(); };
    }
    // request_close measures the age of the window from this moment, so the clock has to be in
    // place first.
    opened_at_ = now();
    setObjectName(QStringLiteral("com396"));
    build();
    build_developer_panel();

    link_.set_answer_timeout(setup_.timing.answer);
    // The box shows the last command sent. Laying out its text costs more than the rest of an
    // answer's work, so the hidden box takes the command only when it is shown.
    connect(&link_, &SerialLink::command_sent, this, [this](const QString &command) {
        last_command_ = command;
        if (last_command_box->isVisible())
            last_command_box->setText(command);
    });
    // The filter catches the Show event of the box and fills in last_command_; without it a box
    // shown later would lack the command until the next one went out.
    last_command_box->installEventFilter(this);
    read_timeout_ = reply_timeout_from_setting(
        core::get_setting(QStringLiteral("readtimeout"), QStringLiteral("10x"), comms));

    // fill_upload_list takes the record lines from upload_tree_, so the tree has to be filled
    // before it runs.
    if (setup_.workspace)
        model::copy_tree(setup_.workspace->tv_data, upload_tree_);
    fill_upload_list();

    // As designed: nothing to choose until the scanner's systems are known.
    connect_button->setEnabled(false);
    read_frame->setEnabled(false);
    send_frame->setEnabled(false);
    // listing_done switches these back on through enable_all; those that need a work stay off when
    // none is plugged in.
    for (QPushButton *b : {select_all_scanner_button, unselect_all_scanner_button,
             delete_all_button, delete_systems_button, check_names_button, select_all_upload_button,
             unselect_all_upload_button})
        b->setEnabled(false);
    // Zero is a multiple of each divisor, so all four lamps start out green.
    show_status_count(0);

    const bool read = mode_ == TransferMode::Read;
    setWindowTitle(read ? QStringLiteral("Read Data") : QStringLiteral("Send Data"));
    lower_->setVisible(!read);
    read_frame->setVisible(read);
    resize(679, read ? 308 : 604);

    connect(delete_first_box, &QCheckBox::clicked, this, &TransferWindow::delete_first_clicked);
    connect(overwrite_same_name_box, &QCheckBox::clicked, this,
        &TransferWindow::overwrite_same_name_clicked);
    connect(connect_button, &QPushButton::clicked, this, &TransferWindow::connect_to_scanner);
    connect(read_button, &QPushButton::clicked, this, &TransferWindow::read_from_scanner);
    connect(
        exit_program_mode_button, &QPushButton::clicked, this, &TransferWindow::exit_program_mode);
    connect(reset_button, &QPushButton::clicked, this, &TransferWindow::reset_scanner);
    connect(send_button, &QPushButton::clicked, this, &TransferWindow::send_to_scanner);
    connect(
        delete_systems_button, &QPushButton::clicked, this, &TransferWindow::delete_ticked_systems);
    connect(delete_all_button, &QPushButton::clicked, this, &TransferWindow::delete_all_systems);
    connect(check_names_button, &QPushButton::clicked, this, &TransferWindow::check_system_names);
    connect(select_all_scanner_button, &QPushButton::clicked, this,
        [this] { set_all_ticked(scanner_list_, true); });
    connect(unselect_all_scanner_button, &QPushButton::clicked, this,
        [this] { set_all_ticked(scanner_list_, false); });
    connect(select_all_upload_button, &QPushButton::clicked, this,
        [this] { set_all_ticked(upload_list_, true); });
    connect(unselect_all_upload_button, &QPushButton::clicked, this,
        [this] { set_all_ticked(upload_list_, false); });
    for (int i = 0; i < 2; ++i) {
        connect(read_choices[size_t(i)], &QRadioButton::clicked, this,
            [this, i] { read_choice_clicked(i); });
        connect(send_choices[size_t(i)], &QRadioButton::clicked, this,
            [this, i] { send_choice_clicked(i); });
    }
    connect(scanner_list_, &QTreeWidget::itemDoubleClicked, this,
        [this] { set_all_ticked(scanner_list_, false); });
    // Only column 0 carries the check box. A tick set or removed, by hand or through
    // set_all_ticked, enables the read button, and when neither read option is chosen yet it picks
    // the second one, as ticking systems already says which ones are meant.
    connect(scanner_list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int column) {
        if (column != 0)
            return;
        read_button->setEnabled(bool(work_));
        if (!read_choices[0]->isChecked() && !read_choices[1]->isChecked())
            read_choices[1]->setChecked(true);
    });
    connect(upload_list_->header(), &QHeaderView::sectionClicked, this,
        &TransferWindow::sort_upload_list);
    for (QLabel *label : list_titles)
        label->installEventFilter(this);

    // The timers start only after this call, which may put up the debug warning, so neither the
    // blinking nor the automatic connect is counting while the settings are loaded.
    load_settings();

    memory_blink_timer_ = new QTimer(this);
    connect(memory_blink_timer_, &QTimer::timeout, this, &TransferWindow::blink_memory);
    memory_blink_timer_->start(setup_.timing.memory_blink);
    closing_timer_ = new QTimer(this);
    closing_timer_->setSingleShot(true);
    connect(closing_timer_, &QTimer::timeout, this, &TransferWindow::request_close);
    // The first connect comes by itself once connect_delay has passed; the button is disabled
    // until then and serves for later attempts.
    connect_timer_ = new QTimer(this);
    connect_timer_->setSingleShot(true);
    connect(connect_timer_, &QTimer::timeout, this, &TransferWindow::connect_to_scanner);
    connect_timer_->start(setup_.timing.connect_delay);
}

TransferWindow::~TransferWindow()
{
    // The work's calls are handed this window by reference, so a run still going has to end before
    // the window does.
    if (work_)
        work_->stop();
}

QString TransferWindow::quick_key_flags() const
{
    return setup_.workspace ? setup_.workspace->quick_key_flags : QString();
}

int TransferWindow::max_system_index() const
{
    return setup_.workspace ? setup_.workspace->constants().max_system_index
                            : core::xt_constants().max_system_index;
}

qint64 TransferWindow::now() const
{
    return setup_.clock();
}

void TransferWindow::load_settings()
{
    const auto value = [](const char *name) {
        return core::get_setting(QString::fromLatin1(name), QStringLiteral("0x"), comms)
            .trimmed()
            .toDouble();
    };
    send_quick_keys_box->setChecked(value("com_updqkeys") == 1);
    if (value("debugxt") == 1) {
        debug_box->setChecked(true);
        debug_box->show();
        core::dialogs().message(QStringLiteral("warning: running debug mode!"));
    }
}

void TransferWindow::save_settings()
{
    core::save_setting(QStringLiteral("com_updqkeys"),
        send_quick_keys_box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), comms);
    core::save_setting(QStringLiteral("debugxt"),
        debug_box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), comms);
}

void TransferWindow::fill_upload_list()
{
    upload_list_->clear();
    if (!setup_.workspace)
        return;
    const model::Workspace &ws = *setup_.workspace;
    const auto rows = upload_rows(upload_tree_, setup_.browser_system_keys,
        [&ws](int system) { return ws.system_changed(system); });
    for (const UploadRow &row : rows) {
        // Column 4 holds the padded quick key, by which sort_upload_list sorts when column 3 is
        // clicked. The tree key goes into the user data of column 0, from where ticked_keys takes
        // it back.
        auto *item = new QTreeWidgetItem(upload_list_,
            {row.status, row.name, row.type, row.quick_key, row.quick_key_sort, QString()});
        item->setData(0, Qt::UserRole, row.key);
        item->setCheckState(0, Qt::Unchecked);
    }
}

void TransferWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Whatever the labels come to show, the window stays within the screen, its frame included.
    if (const QScreen *shown_on = screen())
        setMaximumSize(shown_on->availableGeometry().size() - (frameGeometry().size() - size()));
    // The columns take their shares of each list's width as it is laid out.
    const auto share = [](QTreeWidget *list, std::initializer_list<double> shares) {
        const int width = list->viewport()->width();
        int c = 0;
        for (double part : shares)
            list->setColumnWidth(c++, int(part * width));
    };
    share(scanner_list_, {0.15, 0.4, 0.35});
    // These four shares add up to the whole visible width; column 4, the sort form of the quick
    // key, gets none.
    share(upload_list_, {0.2, 0.35, 0.3, 0.15});
}

bool TransferWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A null last_command_ means that no command has gone out yet; the box then keeps the text it
    // has.
    if (watched == last_command_box && event->type() == QEvent::Show && !last_command_.isNull())
        last_command_box->setText(last_command_);
    // A double click on either list title brings out the debug box. The event is still passed on
    // below, so the label handles it as usual.
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == list_titles[0] || watched == list_titles[1]))
        debug_box->show();
    return QDialog::eventFilter(watched, event);
}

// ---- the connect ------------------------------------------------------------------------------

bool TransferWindow::exchange_running() const
{
    // The link alone is not enough to ask: between two commands of a run it can be idle while the
    // work still has more to send. A new exchange started in such a pause would mix with that run.
    return link_.busy() || (work_ && work_->busy()) || lockout_read_.running();
}

void TransferWindow::connect_to_scanner()
{
    if (exchange_running())
        return;
    if (setup_.guard && setup_.guard->held()) {
        // Another window keeps the port open: the window stays, to connect once it has closed.
        core::dialogs().message(
            core::port_held_message(*setup_.guard, QStringLiteral("Please close VC first.")));
        connect_stopped();
        return;
    }
    // Cleared before the port is opened, so that a failed attempt leaves no systems, accepted
    // model or model name of an earlier connect behind.
    scanner_list_->clear();
    model_accepted_ = false;
    scanner_model_.clear();
    connect_button->setText(QStringLiteral("Connect To ") + port_name(setup_.port));
    unchoose(read_choices[0]);

    const OpenResult opened = link_.open(setup_.port);
    if (!opened.ok()) {
        connect_failed_port(opened, false);
        return;
    }
    p2_model_ = false;
    model_note_label->clear();
    connect_button->setEnabled(false);
    // Program mode and the reset wait until the listing is over.
    program_mode_frame->setEnabled(false);
    // From here the connect goes on in callbacks: on_model_answer, then query_state_and_list, then
    // the listing by the work. The connect button and the program mode frame stay off until
    // listing_done or connect_stopped turns them on again.
    link_.exchange(QStringLiteral("MDL"), [this](const Reply &reply) { on_model_answer(reply); });
}

void TransferWindow::connect_failed_port(const OpenResult &result, bool reset)
{
    // Error 8002 gets the worded message in both cases, 8005 only on a connect. On a reset 8005
    // shows as its bare number, like the other errors.
    const bool unavailable = result.error == 8002 || (!reset && result.error == 8005);
    core::dialogs().message(unavailable
            ? QStringLiteral("Serial port is not available or used by other software.")
            : QString::number(result.error));
    // A reset that cannot open the port has not switched the frames off yet, so there is nothing
    // to restore.
    if (!reset)
        connect_stopped();
}

void TransferWindow::on_model_answer(const Reply &reply)
{
    // A refusal shows as its line ("ERR"); garbage or a cut answer as it came.
    const ModelCheck check = check_model(reply.line.isEmpty() ? reply.received : reply.line);
    if (!check.accepted) {
        refuse_connect(check.messages);
        return;
    }
    model_accepted_ = true;
    p2_model_ = check.p2_model;
    scanner_model_ = check.model;
    if (p2_model_)
        model_note_label->setText(QStringLiteral("P2 model"));
    set_status(QStringLiteral("Please wait reading data from scanner."));
    query_state_and_list();
}

void TransferWindow::refuse_connect(const QStringList &messages)
{
    for (const QString &text : messages)
        core::dialogs().message(text);
    // The timer goes first. If request_close goes through, stop_communication stops the timer
    // again; if the window is still too young to close, the timer asks once more later.
    start_closing_timer();
    request_close();
}

// Also serves the program mode and reset commands: whichever exchange failed, the user sees why
// and the window falls back to offering the connect. When failure_message has no text for the
// reply, the command and its answer are quoted instead.
void TransferWindow::exchange_failed(const Reply &reply)
{
    QString text = failure_message(reply);
    if (text.isEmpty())
        text = QStringLiteral("The scanner answered \"%1\" with: %2")
                   .arg(reply.command, shown_answer(reply.line));
    core::dialogs().message(text);
    connect_stopped();
}

// The common end of a connect that did not get through to the listing. It runs the waiting
// continuation as well, since otherwise whatever called refresh_scanner_list would wait forever.
void TransferWindow::connect_stopped()
{
    set_status(QString());
    connect_button->setText(QStringLiteral("Connect To Scanner"));
    connect_button->setEnabled(true);
    program_mode_frame->setEnabled(true);
    connect_frame->setEnabled(true);
    after_listing();
}

void TransferWindow::query_state_and_list()
{
    scanner_list_->clear();
    read_mode_ = 1;
    read_scanner_state(link_, [this](const ScannerState &state, const Reply &failed, bool ok) {
        if (!ok) {
            exchange_failed(failed);
            return;
        }
        set_system_count(state.system_count);
        set_memory_used(state.memory_used);
        core::save_setting(QStringLiteral("firmwarescanner"), state.firmware, comms);
        // Old firmware takes the flag back although the model check set it, so from here on the
        // scanner no longer counts as a P2 model; only the label still says so. The firmware is
        // known only now, which is why on_model_answer cannot decide this.
        if (p2_model_ && old_p2_firmware(state.firmware)) {
            model_note_label->setText(QStringLiteral("P2 model old firmware"));
            p2_model_ = false;
        }
        bool number = false;
        const int head = state.system_head.trimmed().toInt(&number);
        // Listing needs a readable head of 0 or more and a work to do it. With a negative or
        // unreadable head, or without a work, there is nothing to walk through and the connect is
        // complete at once.
        if (number && head >= 0 && work_)
            work_->list_systems(*this, head);
        else
            listing_done();
    });
}

void TransferWindow::listing_done()
{
    connect_button->setText(QStringLiteral("Connected"));
    set_status(QStringLiteral("OK"));
    enable_all();
    read_frame->setEnabled(true);
    program_mode_frame->setEnabled(true);
    connect_frame->setEnabled(true);
    send_frame->setEnabled(true);
    // Has to follow enable_all, which has just enabled this button when a work is present. It
    // stays off until a system is ticked or a read option is clicked, as both of those handlers
    // enable it.
    read_button->setEnabled(false);
    listing_progress->setValue(0);
    // Comes last, so that the continuation finds the lists and frames enabled and may start an
    // exchange of its own.
    after_listing();
}

void TransferWindow::refresh_scanner_list(std::function<void()> then)
{
    // A line that failed, or a scanner that left the last two commands unanswered, has nothing
    // to list: what waits for the list runs at once, and its message says what happened.
    if (!link_.line_error().isEmpty() || link_.unanswered() >= 2) {
        set_status(QString());
        if (then)
            then();
        return;
    }
    // Kept until listing_done or connect_stopped calls after_listing. There is room for one
    // continuation: a second refresh before then replaces the first.
    after_listing_ = std::move(then);
    frames_on();
    set_status(QStringLiteral("Please wait reading data from scanner."));
    query_state_and_list();
}

void TransferWindow::after_listing()
{
    // The member is emptied before the call, not after it. A continuation that calls
    // refresh_scanner_list again can thus store a new one without losing it, and none runs twice.
    if (const std::function<void()> then = std::exchange(after_listing_, {}))
        then();
}

// ---- program mode and reset -------------------------------------------------------------------

void TransferWindow::exit_program_mode()
{
    if (!link_.is_open() || exchange_running())
        return;
    add_log(QStringLiteral("end progmode"));
    link_.exchange_all(
        end_program_mode_commands(), [this](const std::vector<Reply> &replies, bool ok) {
            if (!ok) {
                exchange_failed(replies.back());
                return;
            }
            // Out of program mode the scanner takes no reading or writing: the window says so
            // and offers the connect, which puts it back in program mode.
            set_status(QStringLiteral("Program mode left"));
            connect_button->setText(QStringLiteral("Connect To Scanner"));
            connect_button->setEnabled(true);
            read_frame->setEnabled(false);
            send_frame->setEnabled(false);
        });
}

void TransferWindow::reset_scanner()
{
    // A reset in the middle of another exchange would erase what that one is working on.
    if (exchange_running())
        return;
    // Empty until on_model_answer has accepted a model, so a reset before that asks about "the
    // scanner" in general terms.
    const QString designation =
        scanner_model_.isEmpty() ? QStringLiteral("scanner") : scanner_model_;
    if (core::dialogs().message(QStringLiteral("This will erase all data in the ") + designation
                + QStringLiteral(", Select YES to Reset your scanner."),
            core::Buttons::YesNo, core::Icon::Critical, QStringLiteral("Warning"))
        != core::Answer::Yes)
        return;
    // A reset does not rely on an earlier connect: it opens the port itself and sends the program
    // mode commands before "CLR".
    const OpenResult opened = link_.open(setup_.port);
    if (!opened.ok()) {
        connect_failed_port(opened, true);
        return;
    }
    read_mode_ = 6;
    // Both ways out below, the failed program mode and the answer to "CLR", have to call frames_on
    // again, or the window would stay locked.
    frames_off();
    link_.exchange_all(
        program_mode_commands(true), [this](const std::vector<Reply> &replies, bool ok) {
            if (!ok) {
                frames_on();
                exchange_failed(replies.back());
                return;
            }
            set_transfer_status(QStringLiteral("Please wait 10-30 seconds!"));
            // Clearing the memory takes far longer than other commands, so this one brings its own
            // time-out, reset_wait, in place of the link's usual one.
            link_.exchange(
                QStringLiteral("CLR"),
                [this](const Reply &reply) {
                    frames_on();
                    set_transfer_status(QString());
                    // Success needs both a good reply and the confirming text in it; anything else
                    // is reported as a failed exchange.
                    if (reply.ok() && reply.line.contains(QLatin1String("CLR,OK")))
                        core::dialogs().message(QStringLiteral("Memory cleared,ok."));
                    else
                        exchange_failed(reply);
                },
                setup_.timing.reset_wait);
        });
}

// ---- the work's buttons and the lists ----------------------------------------------------------

void TransferWindow::read_from_scanner()
{
    // One of the two options must be chosen before a read starts; ticking a system chooses the
    // second when none is.
    if (work_ && !exchange_running()
        && (read_choices[0]->isChecked() || read_choices[1]->isChecked()))
        work_->read_systems(*this);
}

void TransferWindow::send_to_scanner()
{
    if (work_ && !exchange_running())
        work_->send_systems(*this);
}

void TransferWindow::delete_ticked_systems()
{
    if (work_ && !exchange_running())
        work_->delete_systems(*this);
}

void TransferWindow::delete_all_systems()
{
    if (exchange_running())
        return;
    // Deleting everything is deleting the ticked systems with all of them ticked. The running
    // exchange is checked before this, so a click that comes at a bad time leaves the user's ticks
    // as they were.
    set_all_ticked(scanner_list_, true);
    delete_ticked_systems();
}

void TransferWindow::check_system_names()
{
    if (work_)
        work_->check_names(*this);
}

void TransferWindow::read_choice_clicked(int index)
{
    read_button->setEnabled(bool(work_));
    // The first option stands for all systems and ticks them; the second leaves the ticks as they
    // are.
    if (index == 0)
        set_all_ticked(scanner_list_, true);
}

void TransferWindow::send_choice_clicked(int index)
{
    if (index == 0)
        set_all_ticked(upload_list_, true);
}

void TransferWindow::delete_first_clicked()
{
    // The two options exclude each other. Changing the other box from code emits no clicked
    // signal, so the two handlers do not set each other off.
    if (delete_first_box->isChecked())
        overwrite_same_name_box->setChecked(false);
}

void TransferWindow::overwrite_same_name_clicked()
{
    if (overwrite_same_name_box->isChecked())
        delete_first_box->setChecked(false);
}

void TransferWindow::sort_upload_list(int column)
{
    // The order stays fixed while sending is disabled. Clicks on columns beyond the quick key are
    // ignored.
    if (!send_button->isEnabled() || column < 0 || column > 3)
        return;
    // One flag serves all columns, so the direction turns with each accepted click, also when the
    // click goes to another column than the last one.
    upload_descending_ = !upload_descending_;
    // The quick keys sort by their three-digit form, so that they go in numeric order.
    upload_list_->sortItems(
        column == 3 ? 4 : column, upload_descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TransferWindow::add_scanner_system(
    const QString &key, const QString &number, const QString &name, const QString &type)
{
    auto *item = new QTreeWidgetItem({number, name, type});
    item->setData(0, Qt::UserRole, key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Blocked while the item is set up and added, so that filling the list cannot reach the
    // itemChanged handler, which would enable the read button and choose a read option without the
    // user having ticked anything.
    const QSignalBlocker quiet(scanner_list_);
    item->setCheckState(0, Qt::Unchecked);
    scanner_list_->addTopLevelItem(item);
}

namespace {
// The keys come in the order the list shows them, so for the upload list a sort by the user also
// changes the order of the keys returned.
QStringList ticked_keys(const QTreeWidget *list)
{
    QStringList keys;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            keys << item->data(0, Qt::UserRole).toString();
    }
    return keys;
}
} // namespace

QStringList TransferWindow::ticked_scanner_keys() const
{
    return ticked_keys(scanner_list_);
}

QStringList TransferWindow::ticked_upload_keys() const
{
    return ticked_keys(upload_list_);
}

// Each tick that really changes emits itemChanged. On the scanner list this also enables the read
// button when there is a work and may choose the second read option.
void TransferWindow::set_all_ticked(QTreeWidget *list, bool ticked)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

// ---- window state ------------------------------------------------------------------------------

void TransferWindow::enable_all()
{
    // Without a work plugged in, reading, sending and deleting have nothing to run.
    for (QPushButton *b : {select_all_scanner_button, delete_all_button, delete_systems_button,
             unselect_all_scanner_button, select_all_upload_button, unselect_all_upload_button,
             send_button, connect_button, read_button, check_names_button}) {
        const bool needs_work = b == delete_all_button || b == delete_systems_button
            || b == send_button || b == read_button || b == check_names_button;
        b->setEnabled(!needs_work || work_);
    }
    scanner_list_->setEnabled(true);
    upload_list_->setEnabled(true);
}

void TransferWindow::frames_off()
{
    // Qt disables the children along with a frame but remembers which were switched off on their
    // own, so frames_on does not revive a button that was disabled separately.
    for (QGroupBox *frame : {connect_frame, read_frame, program_mode_frame, send_frame})
        frame->setEnabled(false);
}

void TransferWindow::frames_on()
{
    for (QGroupBox *frame : {connect_frame, read_frame, program_mode_frame, send_frame})
        frame->setEnabled(true);
    scanner_list_->setEnabled(true);
    upload_list_->setEnabled(true);
}

void TransferWindow::finish_read()
{
    transfer_progress->setValue(0);
    read_button->setEnabled(bool(work_));
}

// The count shares status_label with set_status, so whichever of the two ran last is what the user
// sees.
void TransferWindow::show_status_count(long long n)
{
    const QString text = QString::number(n);
    status_label->setText(text);
    lamp_status_label->setText(text);
    const auto colours = lamp_colors(n);
    for (size_t i = 0; i < status_lamps.size(); ++i)
        show_lamp(i, colours[i]);
}

void TransferWindow::show_lamp(size_t lamp, const QColor &colour)
{
    QLabel *label = status_lamps[lamp];
    // The counter can change often while a lamp keeps its colour; leaving early spares setting the
    // palette and the repaint that follows.
    if (label->palette().color(QPalette::Window) == colour)
        return;
    // Palettes are kept per lamp and reused by colour. As lamp_colors gives a lamp either green or
    // its own colour, counting adds at most two entries for each.
    std::vector<LampPalette> &made = lamp_palettes_[lamp];
    auto found = std::find_if(made.begin(), made.end(),
        [&](const LampPalette &palette) { return palette.colour == colour; });
    if (found == made.end()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, colour);
        made.push_back({colour, palette});
        // push_back may move the elements and make the old iterator invalid, so the new entry is
        // looked up afresh from the end.
        found = made.end() - 1;
    }
    label->setPalette(found->palette);
}

void TransferWindow::stop_communication()
{
    lockout_read_.stop();
    link_.cancel();
    // A pending timer would otherwise start its step after the link has been cancelled.
    for (QTimer *timer : transfer_timers_)
        timer->stop();
    // The connect timer is among these: a window closed before its first connect must not open the
    // port afterwards.
    for (QTimer *timer : {connect_timer_, memory_blink_timer_, closing_timer_})
        timer->stop();
    if (work_)
        work_->stop();
}

// Makes a single-shot timer that is not started yet. It is registered in transfer_timers_ so that
// stop_communication can halt it, and it belongs to the window; each call adds another one, so a
// caller should keep the pointer instead of asking again under the same name.
QTimer *TransferWindow::transfer_timer(const QString &name, int interval_ms)
{
    auto *timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setSingleShot(true);
    timer->setInterval(interval_ms);
    transfer_timers_.push_back(timer);
    return timer;
}

void TransferWindow::set_lamp_counter(long long n)
{
    lamp_counter_ = n;
    lamp_counter_label->setText(QString::number(n));
    show_status_count(n);
}

void TransferWindow::set_memory_used(const QString &percent)
{
    memory_used_ = capped_memory_text(percent);
    memory_used_label->setText(memory_used_);
    // The gauge takes whole numbers only: other text puts it at 0, while the label still shows
    // that text.
    memory_gauge->setValue(std::clamp(memory_used_.trimmed().toInt(), 0, 100));
}

void TransferWindow::blink_memory()
{
    // The colour of the label is itself the blink state, so no separate flag is needed. At 96 a
    // green figure turns red on the next tick, then black, then red again.
    const QColor now = memory_used_label->palette().color(QPalette::WindowText);
    set_text_colour(memory_used_label, next_memory_color(memory_used_.trimmed().toInt(), now));
}

void TransferWindow::set_system_count(const QString &count)
{
    system_count_box->setText(count);
    const int n = count.trimmed().toInt();
    // A count that is not above 0 leaves the bars' maximums alone, as does a disabled read button.
    // With 5 systems the listing bar runs to 3 * 5 + 10 = 25 and the transfer bar to 5.
    if (n > 0 && read_button->isEnabled()) {
        listing_progress->setMaximum(3 * n + 10);
        transfer_progress->setMaximum(n);
    }
}

void TransferWindow::set_status(const QString &text)
{
    status_label->setText(text);
}

void TransferWindow::set_transfer_status(const QString &text)
{
    transfer_status_label->setText(text);
    transfer_status_label->setToolTip(text);
}

void TransferWindow::trace_upload_trees()
{
    // add_log would drop each line anyway with the box unticked; returning here spares the walk
    // through both trees.
    if (!debug_box->isChecked())
        return;
    const auto dump = [this](const model::DataTree &tree, const QString &prefix,
                          const QString &count_caption) {
        for (const model::DataNode *node : tree.nodes())
            add_log(prefix + node->key() + QStringLiteral(" / ") + node->text());
        add_log(count_caption + QString::number(tree.count()));
        add_log(QStringLiteral(" "));
    };
    dump(upload_tree_, QStringLiteral("maindata: "), QStringLiteral("up count:"));
    if (setup_.workspace)
        dump(setup_.workspace->tv_data, QStringLiteral("topdata: "), QStringLiteral("main count:"));
}

bool TransferWindow::logging() const
{
    return debug_box->isChecked();
}

void TransferWindow::add_log(const QString &text)
{
    if (!logging())
        return;
    const QByteArray line = text.toLatin1() + "\r\n";
    // Both folders get the same line. The file is opened and closed again for each one, so earlier
    // lines are already written out should the program end abruptly.
    for (const QString &folder : {core::data_folder(), core::app_data_folder()}) {
        core::make_folder_path(folder);
        QFile file(folder + QStringLiteral("/readdata.txt"));
        if (!core::open_for_writing(file, QIODevice::Append))
            file.write(line);
    }
}

// ---- closing ----------------------------------------------------------------------------------

void TransferWindow::start_closing_timer()
{
    closing_timer_->start(setup_.timing.closing);
}

void TransferWindow::reject()
{
    // Escape arrives here in a QDialog. The base class would hide the window at once, without
    // saving the settings or ending program mode.
    request_close();
}

void TransferWindow::closeEvent(QCloseEvent *event)
{
    // An accepted event would let Qt close the window right away; it has to stay until the last
    // answers are in and finish_close ends it.
    event->ignore();
    request_close();
}

void TransferWindow::request_close()
{
    // Closing waits for the scanner, and meanwhile the closing timer, Escape or the close button
    // may ask again. Only the first request counts.
    if (closed_ || closing_)
        return;
    // With a guard of 1000 a request 999 ms after opening is refused, and one at 1000 ms goes
    // through.
    if (now() - opened_at_ < setup_.timing.close_guard)
        return; // too early: refused without a word
    closing_ = true;
    save_settings();
    // Has to come before the commands below: it cancels what is outstanding, so that the link is
    // free for them.
    stop_communication();
    set_all_ticked(scanner_list_, false);
    set_all_ticked(upload_list_, false);
    upload_tree_.clear();
    if (!link_.is_open()) {
        finish_close();
        return;
    }
    // The scanner leaves program mode whether or not a transfer took place.
    // A scanner that stays silent delays the close only briefly.
    const int wait = std::min(setup_.timing.answer, 500);
    // The second command follows whatever became of the first, and finish_close follows the second
    // in the same way. With at most 500 ms for each, a silent scanner holds the window open for
    // about a second.
    link_.exchange(
        QStringLiteral("EPG"),
        [this, wait](const Reply &) {
            link_.exchange(
                QStringLiteral("KEY,S,P"), [this](const Reply &) { finish_close(); }, wait);
        },
        wait);
}

void TransferWindow::finish_close()
{
    link_.close();
    closed_ = true;
    // Calls the base class directly, because reject() would only lead back to request_close, which
    // returns at once now that closed_ is set.
    QDialog::done(QDialog::Rejected);
}

} // namespace scanner
