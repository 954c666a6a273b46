/*
 * Runs the dialogue with the scanner over one serial link. The poll timer sends the command the
 * cycle hands out, the read timer feeds input back to the cycle, and each finished answer goes
 * through handle() into the reception state, the display or a signal. Keys, levels and jumps share
 * one queue, whose steps may ask for pauses. If no answer comes in time, the watchdog closes and
 * reopens the port. init_comms() has to succeed before start_polling() has any effect, and close()
 * cancels the pauses still outstanding.
 */
#include "scanner/vc/vc_controller.h"
#include "core/dialogs.h"
#include <algorithm>
#include <iterator>
#include <vector>

namespace scanner::vc {

void Scheduler::after(int ms, QObject *context, std::function<void()> work)
{
    // With a context object, QTimer drops the call if that object is destroyed first, so the work
    // may use the controller's members.
    QTimer::singleShot(ms, context, std::move(work));
}

VcController::VcController(QObject *parent)
    : QObject(parent)
{
    poll_timer_.setObjectName(QStringLiteral("Timer1"));
    read_timer_.setObjectName(QStringLiteral("Timer10"));
    watchdog_timer_.setObjectName(QStringLiteral("Timer2"));
    function_timer_.setObjectName(QStringLiteral("frtimer"));
    // These two fire once per start(), and a start() while running begins the countdown again; the
    // poll and read timers repeat.
    watchdog_timer_.setSingleShot(true);
    function_timer_.setSingleShot(true);
    set_timings(timings_);
    connect(&poll_timer_, &QTimer::timeout, this, &VcController::poll_tick);
    connect(&read_timer_, &QTimer::timeout, this, &VcController::read_tick);
    connect(&watchdog_timer_, &QTimer::timeout, this, &VcController::watchdog);
    connect(&function_timer_, &QTimer::timeout, this, &VcController::release_function);
    connect(&link_, &SerialLink::port_lost, this,
        [this] { fail_port(QStringLiteral("The scanner's port failed (unplugged?).")); });
}

VcController::~VcController()
{
    close();
}

void VcController::set_timings(const VcTimings &timings)
{
    timings_ = timings;
    poll_timer_.setInterval(timings.poll_ms);
    read_timer_.setInterval(timings.read_ms);
    watchdog_timer_.setInterval(timings.watchdog_ms);
    function_timer_.setInterval(timings.function_release_ms);
}

void VcController::set_scheduler(Scheduler *scheduler)
{
    // The pointer is not owned: a scheduler passed in must outlive its use here or be replaced by
    // null.
    scheduler_ = scheduler ? scheduler : &plain_scheduler_;
}

void VcController::later(int ms, std::function<void()> work)
{
    // The generation is copied when the pause is asked for. If it was 4 then and close() has made
    // it 5, the work is skipped when the pause ends.
    scheduler_->after(ms, this, [this, generation = generation_, work = std::move(work)] {
        if (generation == generation_)
            work();
    });
}

void VcController::set_state(LinkState state)
{
    if (state_ != state) {
        // Stored before the signal, so a listener that asks link_state() gets the new value;
        // setting the same state again emits nothing.
        state_ = state;
        Q_EMIT link_state_changed(state);
    }
}

bool VcController::init_comms(const core::PortSettings &port)
{
    // Kept even if opening fails, because restart_polling() tries again with it.
    port_ = port;
    // A guard this control already holds is not acquired a second time, which lets a repeated call
    // go through.
    if (guard_ && !guard_->held_by(core::PortOwner::VirtualControl)
        && !guard_->acquire(core::PortOwner::VirtualControl)) {
        link_error_ = core::port_held_message(*guard_);
        set_state(LinkState::PortInUse);
        return false;
    }
    const OpenResult opened = link_.open(port);
    if (!opened.ok()) {
        if (guard_)
            guard_->release(core::PortOwner::VirtualControl);
        link_error_ = QStringLiteral("Port %1 could not be opened (error %2).")
                          .arg(port_name(port))
                          .arg(opened.error);
        set_state(LinkState::PortFailed);
        return false;
    }
    link_error_.clear();
    set_state(LinkState::Polling);
    return true;
}

void VcController::start_polling()
{
    if (!link_.is_open())
        return;
    poll_timer_.start();
    read_timer_.start();
}

void VcController::restart_polling()
{
    // During the watchdog's reset the poll timer is off as well, so resetting_ is what keeps a
    // second opening from cutting into it.
    if (polling() || resetting_)
        return;
    if (!link_.is_open() && !init_comms(port_))
        return;
    cycle_.clear_misses();
    cycle_.restart();
    start_polling();
}

void VcController::close()
{
    poll_timer_.stop();
    read_timer_.stop();
    watchdog_timer_.stop();
    function_timer_.stop();
    queue_.clear();
    // The pauses that would have cleared these two flags are cancelled below. Left set,
    // queue_waiting_ would hold back every later key and resetting_ would block restart_polling().
    queue_waiting_ = false;
    resetting_ = false;
    ++generation_;
    cycle_.restart();
    link_.close();
    // The guard goes only after the port is closed, so the next owner does not find it still open.
    if (guard_)
        guard_->release(core::PortOwner::VirtualControl);
    set_state(LinkState::Closed);
}

void VcController::fail_port(const QString &why)
{
    // close() ends in the Closed state, so the failure is set after it; the error text comes
    // before the state so that listeners can read it.
    close();
    link_error_ = why;
    set_state(LinkState::PortFailed);
}

void VcController::poll_tick()
{
    const std::optional<QString> command = cycle_.next_command();
    if (!command)
        return;
    link_.take_input(); // whatever is left belongs to no command now
    if (link_.send(*command))
        Q_EMIT line_written(*command);
    // Each command sent restarts the countdown; a tick without a command leaves it running.
    watchdog_timer_.start();
}

void VcController::read_tick()
{
    if (!link_.is_open())
        return;
    const QString received = link_.take_input();
    if (received.isEmpty())
        return;
    if (const std::optional<PollAnswer> answer = cycle_.take(received)) {
        // Any finished answer counts as a sign of life here, even a refusal that handle() then
        // ignores.
        watchdog_timer_.stop();
        handle(*answer);
    }
}

void VcController::watchdog()
{
    poll_timer_.stop();
    watchdog_timer_.stop();
    // Misses add up over repeated resets until a complete status answer or restart_polling()
    // clears them.
    cycle_.count_miss();
    resetting_ = true;
    set_state(LinkState::NotAnswering);
    link_.take_input();
    link_.send(QString()); // a lone CR ends whatever the scanner has half read
    // With the default pauses the port closes after 200 ms and reopens after 400 ms. The guard
    // stays held throughout, so no other window can take the port in between. close() during
    // either pause cancels the rest.
    later(timings_.reset_pause_ms, [this] {
        link_.close();
        later(timings_.reset_pause_ms, [this] {
            resetting_ = false;
            const OpenResult opened = link_.open(port_);
            if (!opened.ok()) {
                fail_port(QStringLiteral("Port %1 could not be opened again (error %2).")
                              .arg(port_name(port_))
                              .arg(opened.error));
                return;
            }
            link_.take_input();
            // The command sent before the reset will get no answer now, so the cycle starts afresh
            // before polling resumes.
            cycle_.restart();
            poll_timer_.start();
            read_timer_.start();
        });
    });
}

void VcController::handle(const PollAnswer &answer)
{
    if (answer.refused)
        return; // the wait is over; nothing to take from it
    const QString &line = answer.line;
    switch (answer.slot) {
    case PollSlot::Status:
        show_status(line);
        break;
    case PollSlot::Identity:
        Q_EMIT identity_changed(line);
        break;
    case PollSlot::Reception:
        take_reception(line);
        break;
    case PollSlot::Volume:
        // While the volume is held, the polled level is passed over and the stored one stays.
        if (const auto level = read_level(line, QStringLiteral("VOL"));
            level && !reception_.volume_held())
            reception_.set_volume_level(*level);
        break;
    case PollSlot::Squelch:
        if (const auto level = read_level(line, QStringLiteral("SQL")))
            reception_.set_squelch_level(*level);
        break;
    case PollSlot::Model:
        if (const auto model = read_model(line); model && *model != model_) {
            model_ = *model;
            Q_EMIT model_changed(model_);
        }
        break;
    case PollSlot::Signal:
        if (const auto rssi = read_signal(line))
            reception_.set_rssi_level(*rssi);
        break;
    case PollSlot::Frequency:
        if (const auto mhz = read_window_frequency(line))
            Q_EMIT frequency_changed(*mhz);
        break;
    }
}

void VcController::show_status(const QString &line)
{
    const std::optional<StatusDisplay> shown = read_status(line, reception_.busy());
    // An incomplete answer changes nothing, neither the display nor the miss count nor the link
    // state.
    if (!shown)
        return;
    cycle_.clear_misses();
    // This is where NotAnswering ends: reopening the port alone does not bring Polling back.
    set_state(LinkState::Polling);
    display_ = shown;
    const StatusDisplay &d = *display_;
    if (d.cc_found)
        write_line(QStringLiteral("KEY,E,P"));
    reception_.set_menu_display(d.text_view);
    reception_.set_hold_active(d.indicators.hold);
    // The optional parts overwrite the reception only when this answer carried them; otherwise the
    // earlier values stand.
    if (d.unit_id)
        reception_.set_call_field(CallField::UnitId, *d.unit_id);
    if (d.tone_a)
        reception_.set_call_field(CallField::ToneA, *d.tone_a);
    if (d.tone_b)
        reception_.set_call_field(CallField::ToneB, *d.tone_b);
    if (d.volume)
        reception_.set_volume_level(*d.volume);
    if (d.squelch)
        reception_.set_squelch_level(*d.squelch);
    Q_EMIT display_changed(d);
}

void VcController::take_reception(const QString &line)
{
    const std::optional<Reception> r = read_reception(line);
    if (!r)
        return;
    reception_.set_call_field(CallField::Talkgroup, r->talkgroup);
    reception_.set_call_field(CallField::Frequency, r->frequency);
    reception_.set_call_field(CallField::SystemName, r->system_name);
    reception_.set_call_field(CallField::GroupName, r->group_name);
    reception_.set_call_field(CallField::ChannelName, r->channel_name);
    reception_.set_call_field(CallField::Subtone, r->subtone);
    reception_.set_call_field(CallField::Mode, r->mode);
    reception_.set_call_field(CallField::Nac, r->nac);
    // The call fields are filled first, so whoever reacts to the busy state finds the values of
    // this same answer.
    reception_.set_busy(r->busy);
    // Emitted for every answer that is not busy, not just at the change from busy, so listeners
    // must cope with repeats.
    if (!r->busy)
        Q_EMIT reception_.transmission_ended();
}

bool VcController::write_line(const QString &line)
{
    if (!link_.is_open())
        return false;
    // The line joins the queue, so true means it was accepted; behind a pause it is written later.
    send({{line, 0}});
    return true;
}

void VcController::send(const KeySequence &sequence)
{
    if (!link_.is_open() || sequence.empty())
        return;
    queue_.insert(queue_.end(), sequence.begin(), sequence.end());
    // While a pause runs, its end continues the queue; writing here would break into the key
    // sequence.
    if (!queue_waiting_)
        write_next();
}

void VcController::write_next()
{
    while (!queue_.empty()) {
        // Copied, since pop_front() destroys the element. For steps A (0 ms), B (100 ms) and C (0
        // ms), A and B go out at once and C 100 ms later. A step that fails to send is not
        // retried, but its pause still runs.
        const KeyStep step = queue_.front();
        queue_.pop_front();
        if (link_.send(step.line))
            Q_EMIT line_written(step.line);
        if (step.wait_ms > 0) {
            queue_waiting_ = true;
            later(step.wait_ms, [this] {
                queue_waiting_ = false;
                write_next();
            });
            return;
        }
    }
}

void VcController::press_panel_key(int index)
{
    send(panel_key(index, reception_.menu_display()));
}

void VcController::hold_panel_key(int index)
{
    send(panel_key_hold(index, function_shown()));
}

void VcController::press_keypad_key(int index)
{
    if (index == 16) {
        muted_ = !muted_;
        if (muted_) {
            // Muting at level 7 sends "VOL,0" and unmuting sends "VOL,7"; muting at 0 remembers
            // 10, so that unmuting is heard.
            saved_volume_ = reception_.volume_level() > 0 ? reception_.volume_level() : 10;
            send({{QStringLiteral("VOL,0"), 0}});
        } else {
            if (saved_volume_ == 0)
                saved_volume_ = 10;
            send({{QStringLiteral("VOL,") + QString::number(saved_volume_), 0}});
        }
        Q_EMIT mute_changed(muted_);
        return;
    }
    if (index == 17) {
        monitoring_ = !monitoring_;
        if (monitoring_) {
            // Works as mute does, with the squelch: from 5 it sends "SQL,0" and later "SQL,5".
            saved_squelch_ = reception_.squelch_level() > 0 ? reception_.squelch_level() : 10;
            send({{QStringLiteral("SQL,0"), 0}});
        } else {
            if (saved_squelch_ == 0)
                saved_squelch_ = 10;
            send({{QStringLiteral("SQL,") + QString::number(saved_squelch_), 0}});
        }
        Q_EMIT monitor_changed(monitoring_);
        return;
    }
    send(keypad_key(index));
}

void VcController::hold_keypad_key(int index)
{
    send(keypad_key_hold(index));
}

void VcController::keyboard_key(int key_code, int shift_state, int jump_code)
{
    if (is_typed_jump(jump_code))
        return; // the digits belong to the entry box
    // The qualified name is needed because the member function hides the free one of the same
    // name.
    const KeyboardAction action =
        scanner::vc::keyboard_key(key_code, shift_state, function_shown());
    send(action.lines);
    if (action.release_function_later)
        function_timer_.start();
}

void VcController::release_function()
{
    // Goes by the last status answer: if the function indicator is already off, another key line
    // is not sent.
    if (function_shown())
        write_line(QStringLiteral("KEY,F,R"));
}

void VcController::volume_slider(int level)
{
    if (!link_.is_open())
        return;
    level = std::clamp(level, 0, max_level);
    // Stored at once, without waiting for the scanner to report the level. With the port closed
    // the stored level stays as it was.
    reception_.set_volume_level(level);
    write_line(QStringLiteral("VOL,") + QString::number(level));
}

void VcController::squelch_slider(int level)
{
    if (!link_.is_open())
        return;
    level = std::clamp(level, 0, max_level);
    reception_.set_squelch_level(level);
    write_line(QStringLiteral("SQL,") + QString::number(level));
}

int VcController::select_jump(int code)
{
    if (!link_.is_open())
        return 0;
    if (const auto line = jump_command(code, model_))
        write_line(*line);
    // The number of boxes is returned even if the code has no command to send yet.
    return jump_boxes(code);
}

void VcController::go(int code, QString &box0, QString &box1)
{
    QString refusal;
    // Three outcomes: a line is written, a refusal is shown to the user, or, with neither, nothing
    // happens.
    if (const auto line = go_command(code, box0, box1, &refusal))
        write_line(*line);
    else if (!refusal.isEmpty())
        core::dialogs().message(refusal, core::Buttons::Ok, core::Icon::Warning);
}

} // namespace scanner::vc
