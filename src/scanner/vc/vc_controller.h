// The virtual control without its window: its own serial link, the poll cycle on its timers, the
// handlers of the eight answers, and the keys, levels and jumps it writes between the polls. The
// window frm_lcd shows what this reports and forwards the user's input here.
#pragma once

#include "core/port.h"
#include "scanner/link/serial_link.h"
#include "scanner/vc/key_commands.h"
#include "scanner/vc/poll_answers.h"
#include "scanner/vc/poll_cycle.h"
#include "scanner/vc/reception_state.h"

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

namespace scanner::vc {

// The intervals of the virtual control, in milliseconds; tests make them short.
struct VcTimings
{
    int poll_ms = 50; // Timer1, the "interval" setting (5..500)
    int read_ms = 25; // Timer10
    int watchdog_ms = 1000; // Timer2
    int reset_pause_ms = 200; // the two pauses of the watchdog's reset
    int function_release_ms = 750; // frtimer
};

// Runs work after a pause. The controller's pauses (key sequences, the watchdog's reset) go
// through it, so tests can see the pauses asked for and run them at once.
class Scheduler
{
public:
    virtual ~Scheduler() = default;
    // Runs `work` once after `ms`, unless `context` is gone by then.
    virtual void after(int ms, QObject *context, std::function<void()> work);
};

// How the link stands, as the window shows it.
enum class LinkState {
    Closed, // not opened yet, or closed with the window
    Polling, // answers come
    NotAnswering, // the watchdog has reset the link; no complete status answer since
    PortFailed, // the port could not be opened or failed (unplugged): polling stopped
    PortInUse, // another window holds the port
};

class VcController : public QObject
{
    Q_OBJECT
public:
    explicit VcController(QObject *parent = nullptr);
    ~VcController() override;

    void set_timings(const VcTimings &timings);
    const VcTimings &timings() const { return timings_; }
    // The scheduler of the pauses; null gives the plain one (QTimer).
    void set_scheduler(Scheduler *scheduler);
    // The port guard the link holds while it is open (owner VirtualControl).
    void set_port_guard(core::PortGuard *guard) { guard_ = guard; }

    // init_comms: opens the link's port; a failure shows in link_state().
    bool init_comms(const core::PortSettings &port);
    // Switches the poll and read timers on (Timer1, Timer10).
    void start_polling();
    // The ENTER caption: when polling has stopped, starts it again (reopening a failed port).
    void restart_polling();
    // Everything stops: timers off, queued writes and pauses dropped, the port closed and the
    // guard released. Nothing is written afterwards.
    void close();

    bool port_open() const { return link_.is_open(); }
    bool polling() const { return poll_timer_.isActive(); }
    LinkState link_state() const { return state_; }
    QString link_error() const { return link_error_; }
    const PollCycle &cycle() const { return cycle_; }
    ReceptionState &reception() { return reception_; }
    const ReceptionState &reception() const { return reception_; }
    // The last status answer's display, if any came.
    const std::optional<StatusDisplay> &display() const { return display_; }
    // The model the scanner named ("MDL"), "" before.
    const QString &model() const { return model_; }
    // The function indicator as the last status answer showed it.
    bool function_shown() const { return display_ && display_->indicators.function; }

    // Keys (dokey1, dokey1h, dokey2, dokey2h); MUTE and MONI are dokey2(16) and dokey2(17).
    void press_panel_key(int index);
    void hold_panel_key(int index);
    void press_keypad_key(int index);
    void hold_keypad_key(int index);
    // A PC key with its shift state; `jump_code` is the jump list's selected code (-1 none).
    void keyboard_key(int key_code, int shift_state, int jump_code);
    // The sliders (HScroll1): "VOL,n" and "SQL,n" while the port is open.
    void volume_slider(int level);
    void squelch_slider(int level);
    bool muted() const { return muted_; }
    bool monitoring() const { return monitoring_; }
    // A jump list entry chosen: sends its command; returns the number of entry boxes to show
    // (0 also while the port is closed).
    int select_jump(int code);
    // "Go" with the entry boxes' texts (normalised in place).
    void go(int code, QString &box0, QString &box1);

    // Writes a line (CR added) after any sequence still queued; false when the port is closed.
    bool write_line(const QString &line);
    // The status handler: a complete "STS" answer rebuilds the display and the state.
    void show_status(const QString &line);
    // One poll tick, one read tick and the watchdog, as their timers run them.
    void poll_tick();
    void read_tick();
    void watchdog();

Q_SIGNALS:
    void link_state_changed(LinkState state);
    void display_changed(const StatusDisplay &display);
    void model_changed(const QString &model);
    void frequency_changed(const QString &mhz);
    void identity_changed(const QString &answer);
    void mute_changed(bool on);
    void monitor_changed(bool on);
    // Every line written to the scanner.
    void line_written(const QString &line);

private:
    void handle(const PollAnswer &answer);
    void take_reception(const QString &line);
    void set_state(LinkState state);
    void send(const KeySequence &sequence);
    void write_next();
    void fail_port(const QString &why);
    void release_function();

    SerialLink link_;
    core::PortSettings port_;
    core::PortGuard *guard_ = nullptr;
    VcTimings timings_;
    Scheduler plain_scheduler_;
    Scheduler *scheduler_ = &plain_scheduler_;
    // Pauses belong to one generation of the link; close() starts a new one, so a pause
    // scheduled before finds its generation gone and does nothing.
    int generation_ = 0;
    void later(int ms, std::function<void()> work);
    QTimer poll_timer_;
    QTimer read_timer_;
    QTimer watchdog_timer_;
    QTimer function_timer_;
    PollCycle cycle_;
    ReceptionState reception_;
    std::optional<StatusDisplay> display_;
    QString model_;
    LinkState state_ = LinkState::Closed;
    QString link_error_;
    std::deque<KeyStep> queue_;
    bool queue_waiting_ = false;
    bool resetting_ = false;
    bool muted_ = false;
    bool monitoring_ = false;
    int saved_volume_ = 0;
    int saved_squelch_ = 0;
};

} // namespace scanner::vc
