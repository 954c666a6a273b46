// One command at a time at the scanner's pace: the line goes out through the link, and its reply
// is handed on once both its answer (or the link's time-out) has come and the documented gap
// after the line has passed. The windows that talk to the scanner line by line run their steps
// through it; the gap goes through a pacer that tests shorten.
#pragma once

#include "scanner/link/serial_link.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace scanner {

class PacedExchange : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const Reply &)>;

    // The link is not owned and outlives this.
    explicit PacedExchange(SerialLink &link, QObject *parent = nullptr);
    ~PacedExchange() override;

    // Turns a documented gap (ms) into the time the timer waits.
    void set_pacer(std::function<int(int documented_ms)> pacer) { pacer_ = std::move(pacer); }

    // Sends the line; `done` runs once with its reply, never before the gap has passed. A line
    // the link does not take (its port closed) counts as one without an answer.
    void send(const QString &line, int gap_ms, Done done);
    // Forgets the line on its way: its `done` never runs.
    void cancel();
    bool busy() const { return bool(done_); }

private:
    void hand_on();

    SerialLink &link_;
    QTimer gap_;
    std::function<int(int)> pacer_;
    Done done_;
    Reply reply_;
    bool answered_ = false;
    bool waited_ = false;
    int generation_ = 0;
};

} // namespace scanner
