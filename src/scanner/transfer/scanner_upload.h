// The upload run: walks an upload plan over the serial link, one command outstanding, each sent
// one pacing tick after the answer before it. A creation hands out the index the object's writes
// and its children use; a creation the scanner refuses (or leaves unanswered, or answers with no
// usable index) skips that object with everything under it; a refused write is counted. A full
// memory ends the run as the scanner's limits require. The summary says what went in and lists
// what was refused. A scanner that leaves two commands in a row without an answer has stopped
// listening: the run ends there rather than wait out every command left.
#pragma once

#include "scanner/link/serial_link.h"
#include "scanner/transfer/upload_plan.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

namespace scanner {

// The intervals of the run, in milliseconds.
struct UploadTiming
{
    int tick = 15; // `send_delay`: the pause before each command
    int create_system = 10000;
    int create_site = 10000;
    int create_group = 5000;
    int answer = 10000; // `reply_timeout`: slots and writes
};

// Systems, sites and groups count once created; slots once their record is written.
struct UploadSummary
{
    int systems = 0;
    int sites = 0;
    int site_frequencies = 0;
    int groups = 0;
    int channels = 0;
    int talkgroups = 0;
    int refused_writes = 0;
    QStringList refused; // one line per creation or write the scanner refused
    // What the upload left out before sending, as the scanner would refuse it: one line each.
    QStringList not_sent;
    // Values sent otherwise than the records hold them (left out, or in another form), as the
    // model or the system's type has no such value: one line each.
    QStringList sent_otherwise;
    // Objects whose creation got an unreadable answer or none: the scanner may hold them now,
    // without the settings that were not sent.
    QStringList maybe_empty;
    // Trunked systems erased before the upload: the locked-out IDs of their ID search, which the
    // scanner alone kept, went with them.
    QStringList lost_lockouts;
    // What the program does not hold of the systems sent, as the read left it in the scanner they
    // were read from: one line per system and kind.
    QStringList left_in_scanner;
    QString ended_early; // why the run stopped before its end, "" when it ran through
    bool nothing_sent = false; // the run ended without sending the scanner one command
    bool stopped = false; // ended by stop()

    // Nothing refused, nothing left unsent, nothing lost on the way.
    bool complete() const;
    // One line of what went in.
    QString counts_text() const;
    // The whole report: the counts, the early end, the refusals, the lost locked-out IDs, what
    // was not sent.
    QString text() const;
};

class ScannerUpload : public QObject
{
    Q_OBJECT
public:
    // Runs `work` after `ms` milliseconds; tests put a fake clock here.
    using Scheduler = std::function<void(int ms, std::function<void()> work)>;

    explicit ScannerUpload(SerialLink &link, QObject *parent = nullptr);
    ~ScannerUpload() override;

    void set_timing(const UploadTiming &timing) { timing_ = timing; }
    void set_scheduler(Scheduler scheduler) { scheduler_ = std::move(scheduler); }

    // Starts the run; false when one runs already.
    bool start(const UploadPlan &plan);
    // Ends the run at once; nothing is sent and nothing is reported afterwards.
    void stop();
    bool running() const { return running_; }
    const UploadSummary &summary() const { return summary_; }

Q_SIGNALS:
    void command_shown(const QString &line); // a write went out (the status label)
    void memory_used(const QString &percent); // the answer to "MEM"
    void group_created(int index);
    void system_started(int position); // 1-based among the plan's systems
    void finished(const UploadSummary &summary);
    // One line per exchange for the transfer trace: the command and its answer.
    void traced(const QString &line);

private:
    enum class StepKind { Query, Create, Write, GroupEnd, Final };
    struct Step
    {
        StepKind kind = StepKind::Query;
        const UploadObject *object = nullptr; // Create: the object; Write: its owner
        const UploadWrite *write = nullptr;
        QString line; // Query and Final: the command
        int owner = -1; // Write: the owner's Create step; Create: the parent's Create step
        int end = 0; // Create: the step after the object's last one
        int system_position = 0;
    };
    void flatten(const UploadObject &object, int parent, int system_position);
    // Names in the summary what of the object the plan leaves out; `path` names its owners.
    void note_left_out(const UploadObject &object, const QString &path);
    void next();
    void send_step();
    void on_answer(const Reply &reply);
    void creation_failed(const Step &step, const Reply &reply);
    QString creation_message(UploadKind kind, const Reply &reply) const;
    // Notes the failure of the step at hand in the summary.
    void note_failure(const Step &step, const Reply &reply);
    void write_refused(const Step &step, const QString &line, const Reply &reply);
    void skip_siblings_of(int create_step);
    void count_written(UploadKind kind);
    void finish(const QString &ended_early = QString());
    QString path_of(int create_step) const;
    int timeout_of(const Step &step) const;

    SerialLink &link_;
    UploadTiming timing_;
    Scheduler scheduler_;
    UploadPlan plan_;
    std::vector<Step> steps_;
    std::vector<int> indexes_; // per step: the index a Create got
    size_t position_ = 0;
    QString sent_; // the line of the outstanding command
    bool running_ = false;
    bool memory_full_ = false; // ends the run after the group at hand
    bool sent_any_ = false; // a command of this run went out
    int silent_answers_ = 0; // commands in a row that got no answer at all
    unsigned generation_ = 0;
    UploadSummary summary_;
};

} // namespace scanner
