/*
 * Runs a scanner conversation one line at a time without blocking: connect lines, work steps, then
 * closing lines. run_step() sends the line at index_ in the list current_ points to, and
 * step_done() judges the answer and moves on; when a list runs out, run_step() switches to the
 * next stage. A failed check skips to the closing lines, and finish() reports the outcome once.
 */
#include "scanner/tables/table_exchange.h"

#include "core/dialogs.h"
#include "core/port.h"

namespace scanner::tables {

TableExchange::TableExchange(QObject *parent)
    : QObject(parent)
{ }

TableExchange::~TableExchange()
{
    paced_.cancel();
    link_.close();
}

bool TableExchange::start(
    std::vector<Step> steps, std::vector<Step> closing, bool close_port, Done done, bool connect)
{
    if (running_)
        return false;
    if (guard_ && guard_->held()) {
        core::dialogs().message(
            core::port_held_message(*guard_), core::Buttons::Ok, core::Icon::Information);
        return false;
    }
    if (!settings_ || !link_.open(*settings_).ok()) {
        core::dialogs().message(port_not_available, core::Buttons::Ok, core::Icon::Critical);
        return false;
    }
    connect_.clear();
    if (connect) {
        // Any text from the scanner counts as its presence; a refusal of program mode does not.
        connect_.push_back({QStringLiteral("KEY,H,P"), 200, {}});
        connect_.push_back({QStringLiteral("PRG"), 200, &program_mode_fault});
    }
    steps_ = std::move(steps);
    closing_ = std::move(closing);
    close_port_ = close_port;
    done_ = std::move(done);
    message_.clear();
    ok_ = false;
    // Set before the signal and the first line, so a start() called from a handler is refused.
    running_ = true;
    Q_EMIT running_changed(true);
    stage_ = Stage::Connect;
    current_ = &connect_;
    index_ = 0;
    run_step();
    return true;
}

// Safe to call from a step's check: the position is kept as an index, which survives the vector
// growing.
void TableExchange::append(Step step)
{
    steps_.push_back(std::move(step));
}

void TableExchange::run_step()
{
    if (index_ >= current_->size()) {
        if (stage_ == Stage::Connect) {
            stage_ = Stage::Work;
            current_ = &steps_;
            index_ = 0;
            run_step();
        } else if (stage_ == Stage::Work) {
            begin_closing(QString(), true);
        } else {
            finish();
        }
        return;
    }
    const Step &step = (*current_)[index_];
    paced_.send(step.line, step.wait_ms, [this](const Reply &reply) { step_done(reply); });
}

void TableExchange::step_done(const Reply &reply)
{
    // A copy, because the check may call append(), and a reallocation would destroy the function
    // while it runs.
    const Step step = (*current_)[index_];
    // Closing answers are not judged, so they cannot change the result already set.
    if (stage_ == Stage::Closing) {
        ++index_;
        run_step();
        return;
    }
    if (stage_ == Stage::Connect && reply.status == Reply::Status::NoAnswer) {
        // No scanner: nothing further is sent, not even the end of program mode.
        message_ = scanner_not_connected;
        ok_ = false;
        closing_.clear();
        close_port_ = true;
        finish();
        return;
    }
    const QString fault = step.check ? step.check(reply) : QString();
    if (!fault.isEmpty()) {
        begin_closing(fault, false);
        return;
    }
    ++index_;
    run_step();
}

void TableExchange::begin_closing(const QString &message, bool ok)
{
    message_ = message;
    ok_ = ok;
    stage_ = Stage::Closing;
    current_ = &closing_;
    index_ = 0;
    run_step();
}

void TableExchange::finish()
{
    paced_.cancel();
    link_.cancel();
    if (close_port_)
        link_.close();
    running_ = false;
    // The callback and result are taken out and running_ is cleared before anything outside is
    // called, so a handler or the callback can start the next exchange without its state being
    // overwritten here.
    Done done = std::move(done_);
    done_ = nullptr;
    const QString message = message_;
    const bool ok = ok_;
    Q_EMIT running_changed(false);
    if (!message.isEmpty())
        core::dialogs().message(message, core::Buttons::Ok, core::Icon::Warning);
    if (done)
        done(ok);
}

// Closes the port whatever close_port_ says, and drops the callback so it cannot reach a window
// that is going away.
void TableExchange::stop()
{
    if (!running_)
        return;
    paced_.cancel();
    link_.close();
    running_ = false;
    done_ = nullptr;
    Q_EMIT running_changed(false);
}

} // namespace scanner::tables
