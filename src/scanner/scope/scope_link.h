// The band scope's own serial link: connects and checks the model, programs the sweep into one
// custom search and starts the scanner's level stream, stops it, resumes it and tunes to a
// frequency. Each sequence is a list of lines sent on a timer with its documented gap; the input
// is drained before every line, and answers are taken by their command name, so stale stream
// lines count for nothing. One sequence at a time; stop() cancels a running one.
#pragma once

#include "core/port.h"
#include "scanner/link/line_buffer.h"
#include "scanner/link/serial_link.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

namespace scanner::scope {

// The band scope's trace: the scanner's answers while a sweep is programmed.
Q_DECLARE_LOGGING_CATEGORY(scope_trace)

class ScopeLink : public QObject
{
    Q_OBJECT
public:
    explicit ScopeLink(QObject *parent = nullptr);
    ~ScopeLink() override;

    // The guard this window holds the port through while it is open (not owned; may be null).
    void set_guard(core::PortGuard *guard) { guard_ = guard; }
    // Turns a documented gap (ms) into the time the timer waits; tests shorten it.
    void set_pacer(std::function<int(int documented_ms)> pacer) { pacer_ = std::move(pacer); }
    SerialLink &link() { return link_; }
    bool is_open() const { return link_.is_open(); }
    bool running() const { return !steps_.empty(); }

    // Start/Update: opens the port, checks the model, then programs the custom search with the
    // two lines and starts the stream. `sweep_started` when it runs.
    void start(
        const core::PortSettings &port, const QString &search_line, const QString &group_line);
    // Stop: cancels any sequence, then "CSC,OFF" and "KEY,H,P" (the port opened for them if it is
    // closed) and the port closed. `stopped` at the end.
    void stop();
    // Resume: "CSC,ON", "KEY,>,P"; `sweep_started` at the end.
    void resume();
    // Tunes to the frequency when the port is open; false when it is closed.
    bool tune(const QString &tune_line);
    // The stream received since the last read.
    QByteArray take_stream();
    // Ends everything at once and closes the port: nothing is sent afterwards.
    void shut();

Q_SIGNALS:
    void sweep_started();
    void stopped();
    // A sequence ended without a sweep (port error, no scanner, program mode or programming
    // refused).
    void start_failed();
    void running_changed(bool running);

private:
    enum class Check { None, Model, ProgramMode, Programming, Drain, Started, Stopped };
    struct Step
    {
        QString line; // "" sends nothing
        int wait_ms = 0;
        Check check = Check::None; // what runs after the step's wait
    };
    void run(std::vector<Step> steps);
    void next();
    void after_wait();
    void collect();
    bool open_port(const core::PortSettings &port);
    void close_port();
    void finish();

    SerialLink link_;
    QTimer timer_;
    core::PortGuard *guard_ = nullptr;
    std::function<int(int)> pacer_;
    core::PortSettings last_port_;
    bool have_port_ = false;

    std::vector<Step> steps_;
    size_t step_ = 0;
    QStringList sent_; // the lines of the phase, for the answers
    QStringList answers_; // the answers of the phase, one per line
    LineBuffer partial_;
};

} // namespace scanner::scope
