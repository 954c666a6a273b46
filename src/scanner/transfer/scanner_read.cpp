/*
 * Reads a scanner's memory one query at a time, in two phases: the listing gathers the systems
 * with their trunk settings and quick keys, and the read then walks the sites, frequencies,
 * groups, entries and band plans of the ticked systems. Every query passes through ask,
 * send_current and on_reply to a take function, which stores the record and schedules the next
 * query. The scanner's records are linked lists, so each answer supplies the index to ask next,
 * and an index met twice stops the walk. Records collect in read_tree_, and the workspace is
 * replaced from it only at the end, so a read that stops halfway leaves the program's data alone.
 * The read depends on rows_ and the tree's system nodes, so a listing must come first.
 */
#include "scanner/transfer/scanner_read.h"

#include "core/code_tables.h"
#include "core/dialogs.h"
#include "core/folders.h"
#include "core/text_files.h"
#include "model/records.h"
#include "model/workspace.h"
#include "scanner/link/scanner_queries.h"
#include "scanner/transfer/read_copy.h"
#include "scanner/transfer/transfer_window.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>

namespace scanner {

namespace {

QString number(long long n)
{
    return QString::number(n);
}

// Index 12 gives "SYS-00012". The prefix is four characters long, which key.mid(4) relies on when
// the TRN and QGL keys are formed from a system's key.
QString system_node_key(int index)
{
    return QStringLiteral("SYS-%1").arg(index, 5, 10, QLatin1Char('0'));
}

// What each step is called in the message of a read that stops there.
QString step_name(const QString &command)
{
    static const QHash<QString, QString> names {{"SIN", "list of systems"},
        {"TRN", "trunk settings"}, {"QGL", "group quick keys"}, {"QSL", "system quick keys"},
        {"SIF", "sites"}, {"TFQ", "site frequencies"}, {"MCP", "band plans"}, {"ABP", "band plans"},
        {"GIN", "groups"}, {"CIN", "channels"}, {"TIN", "talkgroups"}};
    // A command outside the table is shown by its own name, so the message is never left without a
    // step.
    return names.value(command_name(command), command_name(command));
}

// Asked before a read replaces unsaved systems: it is the program's systems that go, the
// scanner's memory is only read.
QString read_replaces_systems_question()
{
    return QStringLiteral("This will delete all System.\n"
                          "(The systems in ZOR-XT, replaced by those read from the scanner; "
                          "the scanner's memory is not changed.)\n"
                          "If not saved, data is lost!\nContinue?");
}

QString group_trace_path()
{
    return core::app_data_folder() + QStringLiteral("/tread.txt");
}

// The clock of a reader that was given none: a single-shot timer of its own.
class TimerClock : public ReadClock
{
public:
    explicit TimerClock(QTimer &timer)
        : timer_(timer)
    {
        // The timer is connected once and fires once for each start, so whichever callback fire_
        // holds at that moment is the one that runs.
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            // The callback is moved out and the member cleared before the call, because the
            // callback usually starts the clock again. Clearing fire_ afterwards would throw away
            // the step it had just scheduled.
            auto fire = std::move(fire_);
            fire_ = nullptr;
            if (fire)
                fire();
        });
    }
    void start(int ms, std::function<void()> fire) override
    {
        // Starting a running clock replaces its callback and restarts its time, so one step at
        // most is pending.
        fire_ = std::move(fire);
        timer_.start(ms);
    }
    void stop() override
    {
        timer_.stop();
        // Dropping the callback also releases whatever it captured.
        fire_ = nullptr;
    }

private:
    // Borrowed from the reader, which must keep it alive as long as this clock.
    QTimer &timer_;
    std::function<void()> fire_;
};

} // namespace

// A clock passed in stays the caller's and must outlive the reader. Without one, the reader builds
// a clock on its own timer_ and owns it through own_clock_.
ScannerReader::ScannerReader(
    model::Workspace &ws, ReadTiming timing, ReadClock *clock, QObject *parent)
    : QObject(parent)
    , ws_(ws)
    , timing_(timing)
    , own_clock_(clock ? nullptr : std::make_unique<TimerClock>(timer_))
    , clock_(clock ? clock : own_clock_.get())
{ }

ScannerReader::~ScannerReader() = default;

// Ends the walk without touching what it gathered: rows_, read_tree_ and notes_ stay, so a later
// read can build on the listing. Clearing window_ makes on_reply drop an answer that still
// arrives. Callers that need the window afterwards must save it first.
void ScannerReader::stop()
{
    clock_->stop();
    active_ = false;
    step_ = Step::Idle;
    window_ = nullptr;
}

// ---- the exchange of one query -----------------------------------------------------------------

int ScannerReader::tick_of(Step step) const
{
    // This pause applies to repeats of a failed query only. The pause before the next query of a
    // walk is chosen by the function that schedules it.
    switch (step) {
    case Step::QuickKeys:
    case Step::Sites:
    case Step::Frequencies:
        return timing_.slow_tick;
    default:
        return timing_.tick;
    }
}

// The reader's own clock holds a single callback, so a step may schedule one follower at most; a
// second call would replace the first.
void ScannerReader::after(int ms, std::function<void()> next)
{
    clock_->start(ms, std::move(next));
}

// Keeps all that a repeat needs, so send_current can send the same query again. The failure count
// starts over here and not in send_current, which makes the retry limit count for each query. The
// take function returns true when it has dealt with the answer, including when it stopped the
// read, and false to have the query repeated. With takes_refusal set it also receives refused
// replies and must check the status itself.
void ScannerReader::ask(Step step, const QString &command, Take take, bool takes_refusal)
{
    step_ = step;
    command_ = command;
    take_ = std::move(take);
    takes_refusal_ = takes_refusal;
    failures_ = 0;
    send_current();
}

void ScannerReader::send_current()
{
    if (!window_)
        return;
    static const QHash<Step, int> modes {{Step::Systems, 1}, {Step::Trunks, 2}, {Step::Groups, 4},
        {Step::Channels, 4}, {Step::Talkgroups, 4}, {Step::QuickKeys, 7}, {Step::Sites, 8},
        {Step::Frequencies, 9}, {Step::BandPlans, 12}};
    // A step missing from the table, such as SystemKeys, leaves the window's read mode as it is.
    window_->set_read_mode(modes.value(step_, window_->read_mode()));
    const int wait = step_ == Step::Sites || step_ == Step::Frequencies ? timing_.site_watchdog
                                                                        : timing_.watchdog;
    if (!window_->link().exchange(
            command_, [this](const Reply &reply) { on_reply(reply); }, wait)) {
        // The exchange could not be started, so the read ends at once without using up the
        // retries. The reply is built here to give fail the command's name.
        Reply closed;
        closed.command = command_name(command_);
        fail(closed);
    }
}

void ScannerReader::on_reply(const Reply &reply)
{
    // An answer that arrives after stop() finds no window and is ignored.
    if (!window_)
        return;
    // The handler may ask the next query, which replaces take_ while it runs.
    const Take take = take_;
    // A refusal normally counts as a failure like a lost answer; it reaches the handler only where
    // the query was asked with takes_refusal.
    const bool refused = reply.status == Reply::Status::Refused;
    if ((reply.ok() || (refused && takes_refusal_)) && take(reply))
        return;
    // A lost, refused or unreadable answer: the same query once more after its tick, a few times.
    if (++failures_ > timing_.retries) {
        // With timing_.retries at 3, the first three failures each lead to a repeat and the fourth
        // ends here, so the query is sent four times at most.
        fail(reply);
        return;
    }
    // Goes to send_current and not to ask, which would reset the failure count and repeat without
    // end.
    after(tick_of(step_), [this] { send_current(); });
}

// Turns the last reply of a query into the reason shown to the user. Answered gets here too: the
// line arrived whole, but the take function turned it down until the retries ran out.
void ScannerReader::fail(const Reply &reply)
{
    QString reason;
    switch (reply.status) {
    case Reply::Status::NoAnswer:
        reason = QStringLiteral("no answer to \"%1\".\ntime-out, check baudrate settings match "
                                "in scanner and software.")
                     .arg(command_);
        break;
    case Reply::Status::Refused:
        reason = QStringLiteral("the scanner answered \"%1\" to \"%2\".")
                     .arg(shown_answer(reply.line), command_);
        break;
    case Reply::Status::LineLost:
        reason = line_lost_text(command_, reply);
        break;
    case Reply::Status::Garbled:
    case Reply::Status::Answered:
        // Where no complete line was recognised, the raw received text is shown instead.
        reason =
            QStringLiteral("the answer to \"%1\" could not be read: %2")
                .arg(command_, shown_answer(reply.line.isEmpty() ? reply.received : reply.line));
        break;
    }
    stop_with(reason);
}

// The common end of every failed walk. The window is saved first because stop() clears it. A
// stopped read gives the window's controls back before the message, since the listing is still
// usable, whereas a stopped listing hands over to connect_stopped once the message has returned.
void ScannerReader::stop_with(const QString &reason)
{
    TransferWindow *window = window_;
    const bool listing = listing_;
    const QString step = step_name(command_);
    stop();
    if (!window)
        return;
    window->add_log(QStringLiteral("read stopped: ") + reason);
    if (!listing) {
        window->set_status(QStringLiteral("Read stopped."));
        window->frames_on();
        window->enable_all();
        window->finish_read();
    }
    core::dialogs().message(QStringLiteral("Reading the scanner stopped at the %1: %2\nThe data "
                                           "in the program was not changed.")
                                .arg(step, reason));
    if (listing)
        window->connect_stopped();
}

void ScannerReader::trace(const QString &text)
{
    if (window_)
        window_->add_log(text);
}

bool ScannerReader::tracing() const
{
    return window_ && window_->logging();
}

// False means only that the key is already in the tree, which callers take as a sign of a loop.
// True does not prove that a node was added, because a missing parent also gives true; a caller
// that needs the node must look for its key.
bool ScannerReader::add_node(const QString &parent, const QString &key, const QString &text)
{
    if (read_tree_.contains(key))
        return false;
    // A record whose parent was not read is left out; the walk goes on.
    if (read_tree_.contains(parent))
        read_tree_.add_child(parent, key, text);
    return true;
}

// Takes the outcome of a freshness check and returns true when it has stopped the read. The take
// function must then return true at once: the window is gone, and returning false would make
// on_reply count a failure and repeat the query.
bool ScannerReader::stop_on_loop(bool fresh)
{
    if (!fresh)
        stop_with(
            QStringLiteral("the scanner's list comes back to \"%1\" a second time.").arg(command_));
    return !fresh;
}

// ---- the listing -------------------------------------------------------------------------------

void ScannerReader::list_systems(TransferWindow &window, int head)
{
    window_ = &window;
    active_ = true;
    listing_ = true;
    // Set before the first query, because the trunk, frequency, channel and talkgroup answers are
    // all converted with these traits.
    traits_ = answer_traits(window.scanner_model(), window.p2_model());
    read_tree_.clear();
    notes_ = {};
    rows_.clear();
    passed_over_.clear();
    ask_system(head);
}

// The index travels with the handler, since the parsed answer holds the index of the next system
// but not its own.
void ScannerReader::ask_system(int index)
{
    ask(Step::Systems, QStringLiteral("SIN,") + number(index),
        [this, index](const Reply &reply) { return take_system(reply, index); });
}

// Must be asked before the key is stored, or each system would look like a repeat. With 499
// systems stored one more passes; with 500 stored the next is turned down even if its key is new.
bool ScannerReader::systems_listed_fresh(const QString &key) const
{
    // The scanner holds at most 500 systems; more, or one listed twice, means its list loops.
    return !read_tree_.contains(key) && !passed_over_.contains(key)
        && rows_.size() + size_t(passed_over_.size()) < 500;
}

// Zero counts as a system index here, so only a negative value ends the list. The site, frequency,
// group and entry chains differ: they end at anything below 1.
void ScannerReader::ask_next_system(int forward)
{
    if (forward >= 0) {
        after(timing_.tick, [this, forward] { ask_system(forward); });
    } else if (rows_.empty()) {
        // Every system was passed over: nothing to ask the settings of.
        after(timing_.tick, [this] { end_listing(); });
    } else {
        // row_ now walks the finished list from the start, first for the trunk settings and then
        // again for the quick keys.
        row_ = 0;
        after(timing_.tick, [this] { ask_trunk(); });
    }
}

void ScannerReader::end_listing()
{
    // The system quick keys end the listing; nothing reads their state.
    ask(Step::SystemKeys, QStringLiteral("QSL"), [this](const Reply &) {
        // The reader is already idle when listing_done runs, so the active_ check no longer holds
        // back a read started from there.
        TransferWindow *window = window_;
        stop();
        window->listing_done();
        return true;
    });
}

// Tries the known system types first, then the types that can only be named; an answer that is
// neither returns false and is asked for again. The loop check precedes all storing in both
// branches.
bool ScannerReader::take_system(const Reply &reply, int index)
{
    const auto answer = read_system_answer(reply.line);
    if (!answer) {
        // A system of a type no record takes is passed over, named, and the list goes on.
        const auto other = read_other_type_system_answer(reply.line);
        if (!other)
            return false;
        const QString key = system_node_key(index);
        if (stop_on_loop(systems_listed_fresh(key)))
            return true;
        // A system passed over gets no tree node, so its key is kept here. Without it, a loop that
        // ran through such systems alone would show only at the limit of 500.
        passed_over_.insert(key);
        notes_.other_type_systems.append({other->name, other->type_code});
        ask_next_system(other->forward);
        return true;
    }
    Row row;
    row.index = index;
    row.key = system_node_key(index);
    row.type_code = answer->type_code;
    row.conventional = answer->conventional;
    row.head = answer->head;
    row.tail = answer->tail;
    if (stop_on_loop(systems_listed_fresh(row.key)))
        return true;
    // The system becomes a top node, the parent under which its trunk settings, quick keys, sites
    // and groups are added later.
    read_tree_.add_top(row.key, answer->line);
    if (answer->protected_system)
        notes_.protected_systems.insert(row.key);
    rows_.push_back(row);
    const int n = int(rows_.size());
    window_->add_scanner_system(
        row.key, number(n), answer->name, core::system_type_name(answer->type_code));
    window_->set_lamp_counter(n);
    // Capped because QProgressBar ignores a value above its maximum, which would leave the bar
    // short of full.
    window_->listing_progress->setValue(std::min(n, window_->listing_progress->maximum()));
    window_->set_status(QStringLiteral("WAIT reading initial data from scanner - ") + number(n));
    ask_next_system(answer->forward);
    return true;
}

void ScannerReader::ask_trunk()
{
    // A conventional system may have no trunk settings to give.
    ask(
        Step::Trunks, QStringLiteral("TRN,") + number(rows_[row_].index),
        [this](const Reply &reply) { return take_trunk(reply); }, rows_[row_].conventional);
}

// A conventional system that refuses the question gets the default trunk line, so it has a TRN
// node as well. For a trunked system a refusal is a failure, and an answer that cannot be read is
// repeated for both kinds.
bool ScannerReader::take_trunk(const Reply &reply)
{
    Row &row = rows_[row_];
    const auto answer = reply.ok() ? read_trunk_answer(reply.line, traits_) : std::nullopt;
    if (!answer && !(row.conventional && reply.status == Reply::Status::Refused))
        return false;
    // "SYS-00012" gives the key "TRN-00012".
    add_node(row.key, QStringLiteral("TRN-") + row.key.mid(4),
        answer ? answer->line : model::default_trunk_line());
    // Only a trunked system takes its group chain from here; the groups of a conventional system
    // start at the head from its SIN answer.
    if (answer && !row.conventional) {
        row.group_head = answer->group_head;
        row.group_tail = answer->group_tail;
    }
    window_->set_status(
        QStringLiteral("WAIT reading initial data from scanner - ") + number(long(row_) + 1));
    if (++row_ < rows_.size()) {
        after(timing_.tick, [this] { ask_trunk(); });
    } else {
        // The same rows are walked once more, now for the quick keys.
        row_ = 0;
        window_->set_status(QStringLiteral("WAIT reading settings from scanner"));
        after(timing_.slow_tick, [this] { ask_quick_keys(); });
    }
    return true;
}

void ScannerReader::ask_quick_keys()
{
    ask(Step::QuickKeys, QStringLiteral("QGL,") + number(rows_[row_].index),
        [this](const Reply &reply) { return take_quick_keys(reply); });
}

// Stores one system's quick keys and moves to the next row; after the last row the QSL query
// closes the listing.
bool ScannerReader::take_quick_keys(const Reply &reply)
{
    const auto line = read_quick_group_answer(reply.line);
    if (!line)
        return false;
    const Row &row = rows_[row_];
    add_node(row.key, QStringLiteral("QGL-") + row.key.mid(4), *line);
    if (++row_ < rows_.size()) {
        window_->set_status(
            QStringLiteral("WAIT reading data from scanner - ") + number(long(row_) + 1));
        after(timing_.slow_tick, [this] { ask_quick_keys(); });
    } else {
        end_listing();
    }
    return true;
}

// ---- the read of the ticked systems -------------------------------------------------------------

void ScannerReader::read_systems(TransferWindow &window)
{
    if (active_)
        return;
    window_ = &window;
    if (window.read_choices[0]->isChecked())
        window.set_all_ticked(window.scanner_list(), true);
    // The ticks are taken once, here, and the whole read and the final copy go by this list.
    ticked_ = window.ticked_scanner_keys();
    if (ticked_.isEmpty()) {
        core::dialogs().message(QStringLiteral("Tick the systems to read first."));
        return;
    }
    if (!may_replace_data())
        return;
    active_ = true;
    listing_ = false;
    // What an earlier read left goes: the listing's nodes stay.
    for (model::DataNode *root : read_tree_.top_level()) {
        // A copy of the child list, because remove() changes the tree while the loop runs.
        const std::vector<model::DataNode *> children = root->children();
        for (model::DataNode *child : children) {
            // The TRN and QGL nodes come from the listing and are not asked again by a read. Sites
            // and groups must go: add_node would find their old keys, and a second read would stop
            // as if the scanner's list looped.
            if (!child->key().startsWith(QLatin1String("TRN-"))
                && !child->key().startsWith(QLatin1String("QGL-")))
                read_tree_.remove(child);
        }
    }
    // Only this note is gathered by the read. The protected systems and the systems of other types
    // were noted by the listing and still hold.
    notes_.nacs_left_out.clear();
    // Zero stands before the first row, as next_system counts up before it looks.
    read_pointer_ = 0;
    target_number_ = 0;
    site_counter_ = 0;
    frequency_counter_ = 0;
    band_plans_.clear();
    // Nothing that would change the scanner or the list may run beside the read.
    window.frames_off();
    window.scanner_list()->setEnabled(false);
    for (QPushButton *button :
        {window.read_button, window.select_all_scanner_button, window.unselect_all_scanner_button,
            window.delete_all_button, window.delete_systems_button, window.check_names_button})
        button->setEnabled(false);
    after(timing_.system_tick, [this] { next_system(); });
}

// Asks only when there are unsaved changes; any answer but Yes keeps the data.
bool ScannerReader::may_replace_data() const
{
    return !ws_.data_changed()
        || core::dialogs().message(read_replaces_systems_question(), core::Buttons::YesNo,
               core::Icon::Critical, QStringLiteral("Warning"), core::Answer::No)
        == core::Answer::Yes;
}

// Joins the listing's chain at its quick-key step, using the rows already listed. With listing_
// set, success ends in listing_done and failure in connect_stopped, as for a full listing.
void ScannerReader::read_quick_keys_again(TransferWindow &window)
{
    if (active_ || rows_.empty())
        return;
    window_ = &window;
    active_ = true;
    listing_ = true;
    row_ = 0;
    window.frames_off();
    ask_quick_keys();
}

// Copies what is already in the tree without asking the scanner anything. The systems are those
// ticked now, not the ticked_ list of the last read.
void ScannerReader::copy_read_tree(TransferWindow &window)
{
    if (active_ || !may_replace_data())
        return;
    const ReadCopy copied =
        replace_with_read_systems(ws_, read_tree_, window.ticked_scanner_keys(), notes_);
    if (after_copy)
        after_copy();
    tell_left_out(copied);
}

void ScannerReader::tell_left_out(const ReadCopy &copied)
{
    if (copied.left_out.isEmpty())
        return;
    // Every row left out stands in the details; the text names at most ten of a group or site.
    if (copied.rows_details.isEmpty())
        core::dialogs().message(copied.left_out, core::Buttons::Ok, core::Icon::Warning);
    else
        core::dialogs().detailed_message(copied.left_out,
            QStringLiteral("The rows the read left out, all of them:\n") + copied.rows_details,
            core::Buttons::Ok, core::Icon::Warning);
}

// Moves to the next ticked system, and is called again each time a system's last group is done.
// read_pointer_ counts from 1, so the current system is rows_[read_pointer_ - 1] in all functions
// of the read. With three rows and only the third ticked, it passes 1 and 2 without a query and
// reads at 3; the next call reaches 4 and goes on to the band plans.
void ScannerReader::next_system()
{
    while (++read_pointer_ <= rows_.size()) {
        trace(QString());
        trace(QStringLiteral("readtimer readpointer:") + number(long(read_pointer_)));
        const Row &row = rows_[read_pointer_ - 1];
        if (!ticked_.contains(row.key))
            continue;
        ++target_number_;
        trace(QStringLiteral("readdat gindex:") + number(target_number_));
        trace(QStringLiteral("readdat tfreqreadindex:") + number(long(read_pointer_)));
        if (window_->transfer_progress->maximum() >= int(read_pointer_))
            window_->transfer_progress->setValue(int(read_pointer_));
        if (row.conventional)
            read_groups();
        else
            read_sites();
        // Only one system is started per call; its own chain of answers leads back here.
        return;
    }
    trace(QStringLiteral("readtimer ending read") + number(long(read_pointer_)));
    // The band plans wait until all systems are read, because take_site queues them across
    // systems.
    band_plan_pos_ = 0;
    after(timing_.tick, [this] { next_band_plan(); });
}

// Starts a trunked system: its whole site chain first, then the frequencies of each site, then the
// groups. A system without sites goes straight to its groups.
void ScannerReader::read_sites()
{
    const Row &row = rows_[read_pointer_ - 1];
    sites_.clear();
    trace(QStringLiteral("cmd24 readsite0"));
    trace(QStringLiteral("readsites: invoer") + number(long(read_pointer_)));
    if (row.head < 1) {
        trace(QStringLiteral("readsite, no sites in system defined"));
        read_groups();
        return;
    }
    trace(QStringLiteral("readsite data SIF:") + number(row.head));
    ask_site(row.head);
}

void ScannerReader::ask_site(int index)
{
    ask(Step::Sites, QStringLiteral("SIF,") + number(index),
        [this, index](const Reply &reply) { return take_site(reply, index); });
}

// The type code comes from the system's row because the site's answer does not name it. The parent
// node, though, is the system the answer itself names.
bool ScannerReader::take_site(const Reply &reply, int index)
{
    const auto answer = read_site_answer(reply.line, rows_[read_pointer_ - 1].type_code);
    if (!answer)
        return false;
    if (stop_on_loop(add_node(system_node_key(answer->system),
            QStringLiteral("SITE-") + number(index), answer->line)))
        return true;
    window_->show_status_count(++site_counter_);
    // Queued with the site's index and asked after the last system. This list grows over the whole
    // read, while sites_ holds the sites of one system.
    for (const BandPlanRequest request : answer->band_plans)
        band_plans_.push_back({request, index});
    sites_.push_back({index, answer->frequency_head});
    // The site chain is complete, so the walk over the sites' frequency chains begins.
    if (answer->forward < 1) {
        site_walk_ = 0;
        next_site_frequencies();
    } else {
        after(timing_.slow_tick, [this, next = answer->forward] { ask_site(next); });
    }
    return true;
}

// Starts the frequency chain of the next site that has one, and goes on to the groups when none is
// left. It is called after the last site and again at the end of each frequency chain.
void ScannerReader::next_site_frequencies()
{
    while (site_walk_ < sites_.size()) {
        // site_walk_ moves on before the query is scheduled, so the next call begins at the
        // following site.
        const Site &site = sites_[site_walk_++];
        trace(QStringLiteral("cmd2 read tfreq multisite/ fssystemindex:")
            + number(site.frequency_head));
        // A site without frequencies has nothing to ask.
        if (site.frequency_head < 1)
            continue;
        after(timing_.slow_tick, [this, head = site.frequency_head] { ask_frequency(head); });
        return;
    }
    read_groups();
}

void ScannerReader::ask_frequency(int index)
{
    ask(Step::Frequencies, QStringLiteral("TFQ,") + number(index),
        [this, index](const Reply &reply) { return take_frequency(reply, index); });
}

// Files the frequency under the site named in the answer. The key holds only the frequency's
// index, so an index already read under any site of this read counts as a loop.
bool ScannerReader::take_frequency(const Reply &reply, int index)
{
    const auto answer = read_site_frequency_answer(reply.line, traits_);
    if (!answer)
        return false;
    if (stop_on_loop(add_node(QStringLiteral("SITE-") + number(answer->site),
            QStringLiteral("TFQ-") + number(index), answer->line)))
        return true;
    window_->show_status_count(++frequency_counter_);
    if (answer->forward < 1)
        next_site_frequencies();
    else
        after(timing_.slow_tick, [this, next = answer->forward] { ask_frequency(next); });
    return true;
}

void ScannerReader::read_groups()
{
    const Row &row = rows_[read_pointer_ - 1];
    trace(QStringLiteral("cmd3 rmode0"));
    trace(QStringLiteral("cmd3 readpointer") + number(long(read_pointer_)));
    trace(QStringLiteral("readgroup: invoer") + number(long(read_pointer_)));
    // The trace of the system's empty groups starts empty.
    core::make_folder_path(core::app_data_folder());
    QFile trace_file(group_trace_path());
    // Opened only to empty the file; it closes again when trace_file goes out of scope.
    core::open_for_writing(trace_file, QIODevice::Truncate);
    group_counter_ = 0;
    const QString kind = row.conventional ? QStringLiteral("conv") : QStringLiteral("trunk");
    // The chain starts in the SIN answer for a conventional system and in the TRN answer for a
    // trunked one.
    const int head = row.conventional ? row.head : row.group_head;
    if (head < 1) {
        trace(QStringLiteral("readgroup ") + kind + QStringLiteral(" no groups"));
        // A system without groups is finished, and the read moves on to the next ticked one.
        after(timing_.system_tick, [this] { next_system(); });
        return;
    }
    trace(QStringLiteral("readgroup ") + kind + QStringLiteral(" not empty sending GIN ")
        + number(head));
    next_group_ = head;
    ask(Step::Groups, QStringLiteral("GIN,") + number(head),
        [this, head](const Reply &reply) { return take_group(reply, head); });
}

// Sends whichever query after_group_answer chose by group_step_, with the next group's index for
// GIN and the next entry's for CIN and TIN.
void ScannerReader::ask_group_entry()
{
    trace(QStringLiteral("in gtimer"));
    // One sender for the three kinds of query: take is a pointer to the member function that
    // handles the answer, and the index asked for is bound to it.
    const auto send = [this](Step step, const char *name, int index, auto take) {
        if (tracing())
            trace(QStringLiteral("gtimer %1 zenden").arg(QLatin1String(name)) + number(index));
        ask(step, QLatin1String(name) + QLatin1Char(',') + number(index),
            [this, take, index](const Reply &reply) { return (this->*take)(reply, index); });
    };
    if (group_step_ == Step::Groups)
        send(Step::Groups, "GIN", next_group_, &ScannerReader::take_group);
    else if (group_step_ == Step::Channels)
        send(Step::Channels, "CIN", next_entry_, &ScannerReader::take_channel);
    else
        send(Step::Talkgroups, "TIN", next_entry_, &ScannerReader::take_talkgroup);
}

// Files the group and remembers two indexes: its first entry, which is followed next, and the next
// group, which waits in next_group_ until the entries are done.
bool ScannerReader::take_group(const Reply &reply, int index)
{
    trace(QStringLiteral("comm"));
    trace(reply.line);
    const auto answer = read_group_answer(reply.line);
    if (!answer)
        return false;
    trace(QStringLiteral("GROUP") + answer->line);
    group_key_ = QStringLiteral("GRP-") + number(index);
    if (stop_on_loop(add_node(system_node_key(answer->system), group_key_, answer->line)))
        return true;
    ++group_counter_;
    entry_counter_ = 0;
    // Entries are checked for repeats within one group only, so the set starts empty for each.
    entries_seen_.clear();
    next_group_ = answer->forward;
    next_entry_ = answer->head;
    trace(QStringLiteral(" "));
    trace(QStringLiteral("GROUP"));
    trace(QStringLiteral("INDUX:") + number(group_counter_));
    trace(QStringLiteral("comm gsystemindex: ") + number(next_group_));
    trace(QStringLiteral("comm csystemindex: ") + number(next_entry_));
    window_->show_status_count(next_entry_);
    trace(QString());
    trace(QString());
    if (answer->head == -1 && answer->tail == -1) {
        trace(QStringLiteral("comm group is leeg, enkele lijn schrijven") + number(target_number_)
            + QLatin1Char(' ') + number(group_counter_));
        trace(QStringLiteral("CHN,,,,,"));
        const bool conventional = rows_[read_pointer_ - 1].conventional;
        write_group_trace(conventional ? "CHN,,,,,,,,,,,,,,\r\n" : "CHN,,,,,,,,,\r\n");
    }
    after_group_answer();
    return true;
}

bool ScannerReader::take_channel(const Reply &reply, int index)
{
    return take_entry(reply, index, false);
}

bool ScannerReader::take_talkgroup(const Reply &reply, int index)
{
    return take_entry(reply, index, true);
}

// Handles channels and talkgroups alike, differing in the answer's conversion and the key's
// prefix.
bool ScannerReader::take_entry(const Reply &reply, int index, bool talkgroup)
{
    trace(QStringLiteral("comm"));
    trace(reply.line);
    const auto answer = talkgroup ? read_talkgroup_answer(reply.line, traits_)
                                  : read_channel_answer(reply.line, traits_);
    if (!answer)
        return false;
    // The loop check cannot rest on add_node as elsewhere. The key includes the entry's position,
    // so an index that came back would get a new key and the walk would go round without end.
    if (stop_on_loop(!entries_seen_.contains(index)))
        return true;
    entries_seen_.insert(index);
    trace(talkgroup ? QStringLiteral("com in rmode2") : QStringLiteral("com in rmode1"));
    ++entry_counter_;
    if (tracing())
        trace((talkgroup ? QStringLiteral("TRUNK") : QStringLiteral("scanner_to_grid"))
            + answer->line);
    // Index 812 as the third entry of its group gives "CHAN-812 - 3", or "TGR-812 - 3" for a
    // talkgroup.
    const QString key = (talkgroup ? QStringLiteral("TGR-") : QStringLiteral("CHAN-"))
        + number(index) + QStringLiteral(" - ") + number(entry_counter_);
    // The last test is needed because add_node also returns true when the group is missing; the
    // NAC is noted only for a channel that is really in the tree.
    if (add_node(QStringLiteral("GRP-") + number(answer->group), key, answer->line)
        && !answer->nac_left_out.isEmpty() && read_tree_.contains(key))
        notes_.nacs_left_out.insert(key, answer->nac_left_out);
    next_entry_ = answer->forward;
    window_->show_status_count(next_entry_);
    after_group_answer();
    return true;
}

// Decides what follows a group or an entry, entries before the next group. A group answer with
// head 40 and forward 7 leads to entry 40 and on along its chain; when that chain ends, "GIN,7" is
// asked. The system is finished when both indexes are below 1.
void ScannerReader::after_group_answer()
{
    const bool conventional = rows_[read_pointer_ - 1].conventional;
    if (next_entry_ >= 1) {
        group_step_ = conventional ? Step::Channels : Step::Talkgroups;
        trace(conventional ? QStringLiteral("com-st1 rmode:1") : QStringLiteral("com-st3 rmode:2"));
    } else {
        group_step_ = Step::Groups;
        trace(conventional ? QStringLiteral("com-st2 rmode leeg/einde:0")
                           : QStringLiteral("com-st4 rmode leeg/einde: 0"));
    }
    if (next_group_ < 1 && next_entry_ < 1) {
        trace(QStringLiteral("com einde lezen, temp maken"));
        after(timing_.system_tick, [this] { next_system(); });
        return;
    }
    trace(QStringLiteral("com gtimer om volgende te lezem"));
    after(timing_.tick, [this] { ask_group_entry(); });
}

void ScannerReader::write_group_trace(const QByteArray &line)
{
    QFile file(group_trace_path());
    if (!core::open_for_writing(file, QIODevice::Append))
        file.write(line);
}

void ScannerReader::next_band_plan()
{
    // Reached at once when no site asked for a plan; the copy into the workspace then follows
    // directly.
    if (band_plan_pos_ >= band_plans_.size()) {
        window_->set_status(QStringLiteral("WAIT, reading bandplan data index: 2000"));
        copy();
        return;
    }
    // Taken by value because the handler keeps it until the answer comes.
    const BandPlan plan = band_plans_[band_plan_pos_++];
    window_->set_status(
        QStringLiteral("WAIT, reading bandplan data index: ") + number(long(band_plan_pos_)));
    // A scanner without the band plan may refuse the question: the site keeps none then.
    ask(
        Step::BandPlans, band_plan_command(plan.request) + QLatin1Char(',') + number(plan.site),
        [this, plan](const Reply &reply) { return take_band_plan(reply, plan); },
        plan.request != BandPlanRequest::Custom);
}

// Collects up to two plans of a site in one record, so whichever plan comes second is merged into
// the first. A P25 answer that cannot be read is traced and passed over, while an unreadable
// custom plan is asked for again.
bool ScannerReader::take_band_plan(const Reply &reply, const BandPlan &plan)
{
    // Every plan the scanner keeps for the site goes into the site's band-plan record: the
    // Motorola rows of a custom or VHF/UHF plan, the P25 pairs after them.
    const QString site = number(plan.site);
    const QString key = QStringLiteral("MCP-") + site;
    if (plan.request == BandPlanRequest::P25) {
        const auto pairs = reply.ok() ? read_p25_plan_answer(reply.line) : std::nullopt;
        // A plan of zeros is the one every new site has, and a protected system answers with
        // every field empty: the site needs no record of either.
        const bool unused =
            pairs && std::all_of(pairs->begin(), pairs->end(), [](const QString &f) {
                // A blank field passes this test as well, since all_of is true for an empty range.
                // A single other character in any of the 32 fields makes the plan count as used.
                return std::all_of(f.begin(), f.end(), [](QChar c) { return c == u'0'; });
            });
        if (pairs && !unused) {
            // An earlier custom plan keeps its rows and gains the pairs; without one, the pairs go
            // into a default band-plan line.
            if (model::DataNode *node = read_tree_.node(key))
                read_tree_.set_text(node, model::with_p25_band_plan(node->text(), *pairs));
            else
                add_node(QStringLiteral("SITE-") + site, key,
                    model::with_p25_band_plan(model::default_band_plan_line(), *pairs));
        } else if (!unused) {
            trace(QStringLiteral("no P25 band plan kept for site ") + site + QStringLiteral(": ")
                + reply.line);
        }
    } else if (reply.ok()) {
        const auto line = read_band_plan_answer(reply.line, band_plan_command(plan.request));
        if (!line)
            return false;
        // The new line would overwrite P25 pairs already stored, so they are taken from the old
        // text and put into it.
        if (model::DataNode *node = read_tree_.node(key))
            read_tree_.set_text(
                node, model::with_p25_band_plan(*line, model::p25_band_plan(node->text())));
        else
            add_node(QStringLiteral("SITE-") + site, key, *line);
    } else {
        trace(QStringLiteral("no band plan kept for site ") + site + QStringLiteral(": ")
            + reply.line);
    }
    after(timing_.tick, [this] { next_band_plan(); });
    return true;
}

// The successful end of a read, and the one point where it changes the workspace. The window is
// saved because stop() clears it, and the closing timer starts last, once the message about rows
// left out has returned.
void ScannerReader::copy()
{
    TransferWindow *window = window_;
    const QStringList ticked = ticked_;
    stop();
    const ReadCopy copied = replace_with_read_systems(ws_, read_tree_, ticked, notes_);
    window->finish_read();
    window->set_status(QStringLiteral("OK"));
    if (after_copy)
        after_copy();
    tell_left_out(copied);
    window->start_closing_timer();
}

} // namespace scanner
