// One scanner operation of the small table windows as a state machine over the serial link: the
// port opened, the connect step ("KEY,H,P", "PRG"), the operation's lines, then its closing lines
// ("EPG"...). Each line waits for its answer (up to the link's time-out) and for its documented
// gap; the gap goes through a pacer that tests shorten. A failure is reported once and ends the
// operation; the window applies what it gathered only when the whole operation went through.
#pragma once

#include "scanner/link/paced_exchange.h"
#include "scanner/link/scanner_queries.h"
#include "scanner/link/serial_link.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace core {
class PortGuard;
struct PortSettings;
} // namespace core

namespace scanner::tables {

inline const QString port_not_available = QStringLiteral("Error, comport not available");
inline const QString scanner_not_connected = QStringLiteral("Scanner not connected.");

class TableExchange : public QObject
{
    Q_OBJECT
public:
    struct Step
    {
        QString line;
        int wait_ms = 0; // the documented gap after the line
        // Judges the answer: "" goes on, a text ends the operation with that message. No check:
        // any answer goes on.
        std::function<QString(const Reply &)> check;
    };
    // ok: every line went through.
    using Done = std::function<void(bool ok)>;

    explicit TableExchange(QObject *parent = nullptr);
    ~TableExchange() override;

    // The port the operation opens (not owned).
    void set_port(const core::PortSettings *settings) { settings_ = settings; }
    // The guard of the windows that keep the port open: while one holds it, nothing starts and
    // the message names that window (not owned; none: no check).
    void set_guard(const core::PortGuard *guard) { guard_ = guard; }
    // Turns a documented gap (ms) into the time the timer waits.
    void set_pacer(std::function<int(int documented_ms)> pacer)
    {
        paced_.set_pacer(std::move(pacer));
    }
    SerialLink &link() { return link_; }
    bool running() const { return running_; }

    // Opens the port (a failure is reported: "Error, comport not available"), runs the connect
    // step unless `connect` is false, the steps, then the closing steps; with `close_port` the
    // port closes at the end. False when it could not start.
    bool start(std::vector<Step> steps, std::vector<Step> closing, bool close_port, Done done,
        bool connect = true);
    // A step added behind the running one (a chain that asks again).
    void append(Step step);
    // Ends at once: nothing more is sent and `done` does not run.
    void stop();

Q_SIGNALS:
    void running_changed(bool running);

private:
    enum class Stage { Connect, Work, Closing };
    void run_step();
    void step_done(const Reply &reply);
    void begin_closing(const QString &message, bool ok);
    void finish();

    SerialLink link_;
    PacedExchange paced_ {link_};
    const core::PortSettings *settings_ = nullptr;
    const core::PortGuard *guard_ = nullptr;
    std::vector<Step> connect_;
    std::vector<Step> steps_;
    std::vector<Step> closing_;
    std::vector<Step> *current_ = nullptr;
    size_t index_ = 0;
    Stage stage_ = Stage::Work;
    bool close_port_ = true;
    bool running_ = false;
    bool ok_ = false;
    QString message_;
    Done done_;
};

} // namespace scanner::tables
