// The listing of the scanner's systems and the read of the ticked ones: one state machine over the
// transfer window's link that follows the scanner's linked lists answer by answer, one query
// outstanding, each query sent one tick after the previous answer. The answers become record
// lines of a read tree of its own, which is copied into the data tree only when the whole read
// succeeded. A query that fails is sent again a bounded number of times; then the read stops with
// a message naming the step, and the data tree is left as it was.
#pragma once

#include "model/data_tree.h"
#include "scanner/link/scanner_queries.h"
#include "scanner/link/serial_link.h"
#include "scanner/transfer/read_copy.h"
#include "scanner/transfer/scanner_answers.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace model {
class Workspace;
}

namespace scanner {

class TransferWindow;

// The pacing of the read, in milliseconds.
struct ReadTiming
{
    int tick = 25; // before a system, trunk-settings, group, channel, talkgroup or band-plan query
    int slow_tick = 50; // before a site, site-frequency or quick-key query
    int system_tick = 250; // before each ticked system (`readtimer`)
    int watchdog = 5000; // the longest wait for an answer
    int site_watchdog = 25000; // the same for site and site-frequency queries
    int retries = query_retries; // re-sends of a query that got no usable answer
};

// The clock the read's ticks run on: one tick pending at a time. Tests give a fake one.
class ReadClock
{
public:
    virtual ~ReadClock() = default;
    virtual void start(int ms, std::function<void()> fire) = 0;
    virtual void stop() = 0;
};

class ScannerReader : public QObject
{
    Q_OBJECT
public:
    // `ws` takes the read systems; `clock` may be null (a timer of the reader's own).
    explicit ScannerReader(model::Workspace &ws, ReadTiming timing = {}, ReadClock *clock = nullptr,
        QObject *parent = nullptr);
    ~ScannerReader() override;

    void set_timing(const ReadTiming &timing) { timing_ = timing; }

    // Lists the systems from the head on (SIN, TRN, QGL of each, then QSL) into the scanner list.
    void list_systems(TransferWindow &window, int head);
    // Reads the ticked systems (all with "Read All Systems") and copies them into the data tree.
    void read_systems(TransferWindow &window);
    // The group quick-key pass of the listing once more from its first row, ending as the
    // listing does; nothing when no system was listed.
    void read_quick_keys_again(TransferWindow &window);
    // Copies what the read tree holds of the systems ticked in the scanner list into the data
    // tree, after the unsaved-changes question.
    void copy_read_tree(TransferWindow &window);
    void stop();

    // Runs after the copy, for the views to show the first read system.
    std::function<void()> after_copy;

    // `tv1`: what the listing and the read gathered.
    const model::DataTree &read_tree() const { return read_tree_; }
    bool busy() const { return active_; }

private:
    enum class Step {
        Idle,
        Systems,
        Trunks,
        QuickKeys,
        SystemKeys,
        Sites,
        Frequencies,
        Groups,
        Channels,
        Talkgroups,
        BandPlans,
    };
    // A listed system: a row of `system_read_table`.
    struct Row
    {
        int index = 0;
        QString type_code; // "CNV", "MOT", "P25S", ...: the sites' answers do not name it
        bool conventional = true;
        int head = -1; // groups (conventional) or sites (trunked)
        int tail = -1;
        int group_head = -1; // a trunked system's groups, from its trunk settings
        int group_tail = -1;
        QString key; // "SYS-" + index in five digits
    };
    struct Site
    {
        int index = 0;
        int frequency_head = -1;
    };
    struct BandPlan
    {
        BandPlanRequest request = BandPlanRequest::None;
        int site = 0;
    };
    using Take = std::function<bool(const Reply &)>;

    // One query: sent now, its answer handed to `take`, which moves the read on and is true, or
    // is false for an answer it cannot use. A refusal goes to `take` too when it takes refusals.
    void ask(Step step, const QString &command, Take take, bool takes_refusal = false);
    void send_current();
    void on_reply(const Reply &reply);
    // The next step, one tick from now.
    void after(int ms, std::function<void()> next);
    void fail(const Reply &reply);
    void stop_with(const QString &reason);
    // Stops the read when a list returns to an entry it gave before; true then.
    bool stop_on_loop(bool fresh);
    int tick_of(Step step) const;
    void trace(const QString &text);
    // Whether a trace line is written: each answer's lines are made only then.
    bool tracing() const;
    // False when the key is in the read tree already.
    bool add_node(const QString &parent, const QString &key, const QString &text);

    // The listing.
    void ask_system(int index);
    bool take_system(const Reply &reply, int index);
    // Whether a system's key is new to the listing, within the 500 systems a scanner holds.
    bool systems_listed_fresh(const QString &key) const;
    // The system at `forward`, or the settings of the listed ones after the last.
    void ask_next_system(int forward);
    void end_listing();
    void ask_trunk();
    bool take_trunk(const Reply &reply);
    void ask_quick_keys();
    bool take_quick_keys(const Reply &reply);

    // The read.
    void next_system();
    void read_sites();
    void ask_site(int index);
    bool take_site(const Reply &reply, int index);
    void next_site_frequencies();
    void ask_frequency(int index);
    bool take_frequency(const Reply &reply, int index);
    void read_groups();
    void ask_group_entry();
    bool take_group(const Reply &reply, int index);
    bool take_channel(const Reply &reply, int index);
    bool take_talkgroup(const Reply &reply, int index);
    bool take_entry(const Reply &reply, int index, bool talkgroup);
    void after_group_answer();
    void write_group_trace(const QByteArray &line);
    void next_band_plan();
    bool take_band_plan(const Reply &reply, const BandPlan &plan);
    void copy();
    // Names what the copy could not keep, if anything.
    static void tell_left_out(const ReadCopy &copied);
    // Asks before unsaved data is replaced; true to go on.
    bool may_replace_data() const;

    model::Workspace &ws_;
    ReadTiming timing_;
    QTimer timer_;
    std::unique_ptr<ReadClock> own_clock_;
    ReadClock *clock_;
    TransferWindow *window_ = nullptr;
    bool active_ = false;
    bool listing_ = false;
    model::DataTree read_tree_;
    ReadNotes notes_; // of the read tree's systems and channels
    AnswerTraits traits_;

    Step step_ = Step::Idle;
    QString command_;
    Take take_;
    bool takes_refusal_ = false;
    int failures_ = 0;

    std::vector<Row> rows_;
    QSet<QString> passed_over_; // the keys of the systems of a type no record takes
    size_t row_ = 0; // the pass's current row
    QStringList ticked_;
    std::vector<size_t> to_read_; // rows of the ticked systems, in list order
    size_t read_pointer_ = 0;
    int target_number_ = 0;

    std::vector<Site> sites_;
    size_t site_walk_ = 0;
    int site_counter_ = 0;
    int frequency_counter_ = 0;

    int next_group_ = -1;
    int next_entry_ = -1;
    int group_counter_ = 0;
    int entry_counter_ = 0;
    Step group_step_ = Step::Groups;
    QString group_key_;
    QSet<int> entries_seen_; // of the current group

    std::vector<BandPlan> band_plans_;
    size_t band_plan_pos_ = 0;
};

} // namespace scanner
