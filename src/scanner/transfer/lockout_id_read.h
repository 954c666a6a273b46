// The read of the locked-out IDs of the systems ticked in the scanner list, a developer's tool of
// the transfer window ("read id l/o", `Timer5` and `read_lo`): per system "GLI," + its index is
// asked again and again, each answer giving the next locked-out ID, until the scanner answers -1.
// Every ID becomes a line "row,system index,ID" of the lockout file. One command outstanding; a
// lost or unreadable answer is asked again a bounded number of times, then the read stops.
#pragma once

#include "scanner/link/serial_link.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace scanner {

// A ticked system of the scanner list: its row there (from 1) and its index in the scanner.
struct LockoutIdSystem
{
    int row = 0;
    int index = 0;
};

// The lockout file (`lockout_id_temp_file`): "temp/lotemp.dat" in the application-data folder.
QString lockout_id_file_path();

class LockoutIdRead : public QObject
{
    Q_OBJECT
public:
    // Runs `work` after `ms` milliseconds; tests put a fake clock here.
    using Scheduler = std::function<void(int ms, std::function<void()> work)>;

    explicit LockoutIdRead(SerialLink &link, QObject *parent = nullptr);
    ~LockoutIdRead() override;

    void set_step(int ms) { step_ms_ = ms; } // `Timer5`: the pause before each system
    void set_retries(int retries) { retries_ = retries; }
    void set_scheduler(Scheduler scheduler) { scheduler_ = std::move(scheduler); }
    // The most IDs one system may give; a list that runs longer does not end.
    void set_limit(int ids) { limit_ = ids; }

    // Starts the read into the file (appended to); why it did not start, when one runs already
    // or the file cannot be opened (or is no regular file).
    std::optional<QString> start(const std::vector<LockoutIdSystem> &systems, const QString &path);
    // Ends the read at once; nothing is sent or reported afterwards.
    void stop();
    bool running() const { return running_; }
    int ids_read() const { return ids_read_; }

Q_SIGNALS:
    // The read is over: `failure` is "" when every ticked system was read to its end.
    void finished(const QString &failure);
    void traced(const QString &line);

private:
    void later(std::function<void()> work);
    void next_system();
    void ask();
    void on_answer(const Reply &reply);
    void finish(const QString &failure);

    SerialLink &link_;
    Scheduler scheduler_;
    int step_ms_ = 50;
    int retries_ = 5;
    int limit_ = 1000;
    std::vector<LockoutIdSystem> systems_;
    size_t position_ = 0; // the next system to read
    LockoutIdSystem current_;
    int failures_ = 0;
    int ids_of_system_ = 0;
    int ids_read_ = 0;
    QFile file_;
    bool running_ = false;
    unsigned generation_ = 0;
};

} // namespace scanner
