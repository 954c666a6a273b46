/*
 * Two flags meet here: whichever of the reply and the gap timer comes second calls hand_on, while
 * generation_ shuts out replies to lines already given up.
 */
#include "scanner/link/paced_exchange.h"

namespace scanner {

PacedExchange::PacedExchange(SerialLink &link, QObject *parent)
    : QObject(parent)
    , link_(link)
{
    gap_.setSingleShot(true);
    connect(&gap_, &QTimer::timeout, this, [this] {
        waited_ = true;
        if (answered_)
            hand_on();
    });
}

PacedExchange::~PacedExchange()
{
    cancel();
}

void PacedExchange::send(const QString &line, int gap_ms, Done done)
{
    cancel();
    done_ = std::move(done);
    answered_ = false;
    waited_ = false;
    const int generation = generation_;
    const bool started = link_.exchange(line, [this, generation](const Reply &reply) {
        // Each send and cancel raises generation_, so a reply to an earlier line stops here.
        if (generation != generation_)
            return;
        reply_ = reply;
        answered_ = true;
        if (waited_)
            hand_on();
    });
    if (!started) {
        reply_ = Reply {};
        reply_.command = command_name(line);
        answered_ = true;
    }
    gap_.start(pacer_ ? pacer_(gap_ms) : gap_ms);
}

void PacedExchange::cancel()
{
    ++generation_;
    gap_.stop();
    if (done_)
        link_.cancel();
    done_ = nullptr;
}

void PacedExchange::hand_on()
{
    // done_ is emptied before the call, because the callback may send the next line, which sets
    // done_ anew.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(reply_);
}

} // namespace scanner
