// The wait of the single-threaded program: long operations pause here and the windows stay
// alive, since pending events (serial input, timers, clicks) are handled while it waits. The stop
// flag ends every running wait and makes later ones return at once (set when the program closes).
#pragma once

#include <vector>

class QEventLoop;
class QLabel;
class QString;
class QWidget;

namespace ui {

// The longest wait; a longer duration waits this long.
inline constexpr double max_wait_seconds = 20.0;

// The time a wait of `seconds` lasts: 0 for no positive duration, at most max_wait_seconds.
double effective_wait_seconds(double seconds);

// The waits of one owner (the main window) and their stop flag.
class Waits
{
public:
    // Waits the given seconds (at most 20) while the event loop runs. Returns at once for a
    // duration of 0 or below and while the stop flag is set; setting the flag during the wait
    // ends it.
    void wait_with_events(double seconds);

    // The stop flag: set, it stops the waits. Clear at start.
    bool stop_wait() const { return stop_; }
    void set_stop_wait(bool stop);

private:
    bool stop_ = false;
    // The event loops of the waits now running, innermost last (waits nest when an event
    // handler waits in turn).
    std::vector<QEventLoop *> running_;
};

// Work that runs in one go and takes no input until it ends shows at once that it is under way:
// the wait pointer, and the status text painted before the work starts, for the length of the
// object's life. Without a status label only the pointer changes.
class WorkUnderWay
{
public:
    WorkUnderWay(QLabel *status, const QString &text);
    ~WorkUnderWay();
    WorkUnderWay(const WorkUnderWay &) = delete;
    WorkUnderWay &operator=(const WorkUnderWay &) = delete;

private:
    bool pointer_set_ = false;
};

// Puts a top-level window above every ordinary window (on) or back among them (off), keeping its
// place and size. A null window is ignored.
void set_topmost(QWidget *window, bool on);

} // namespace ui
