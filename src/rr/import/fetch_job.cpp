/*
 * Runs a list of client calls in turn and gathers their answers. next() starts a step, the
 * client's signals lead to step_done() or step_failed(), and these queue next() again until the
 * list ends or finish() closes the run. waiting_ is the gate for those signals: they count only
 * from the start of a step to its first answer or failure, so a late or stray signal cannot move
 * the job on.
 */
#include "rr/import/fetch_job.h"

#include <QTimer>

namespace rr::import {

FetchJob::FetchJob(Client &client, QObject *parent)
    : QObject(parent)
    , client_(client)
{
    // Each answer is kept only while this job waits for one.
    const auto keep = [this](auto store) {
        // The answer is stored before step_done() runs, so the step's after hook already finds it
        // in results.
        return [this, store](const auto &...value) {
            if (!waiting_)
                return;
            store(value...);
            step_done();
        };
    };
    connect(
        &client, &Client::init_finished, this, keep([this](bool ok) { results.described = ok; }));
    connect(&client, &Client::failed, this, [this](const Failure &f) {
        if (waiting_)
            step_failed(f);
    });
    connect(&client, &Client::user_data_arrived, this,
        keep([this](const UserData &v) { results.user = v; }));
    connect(&client, &Client::trs_flavors_arrived, this,
        keep([this](const QList<TrsFlavorItem> &v) { results.flavors = v; }));
    connect(&client, &Client::trs_types_arrived, this,
        keep([this](const TrsTypes &v) { results.types = v; }));
    connect(&client, &Client::trs_voices_arrived, this,
        keep([this](const QList<TrsVoiceItem> &v) { results.voices = v; }));
    connect(&client, &Client::modes_arrived, this,
        keep([this](const QList<ModeItem> &v) { results.modes = v; }));
    connect(&client, &Client::tags_arrived, this,
        keep([this](const QList<TagItem> &v) { results.tags = v; }));
    connect(&client, &Client::metro_area_arrived, this,
        keep([this](const QList<MetroItem> &v) { results.metros = v; }));
    connect(&client, &Client::country_info_arrived, this,
        keep([this](const CountryInfo &v) { results.country = v; }));
    connect(&client, &Client::state_info_arrived, this,
        keep([this](const StateRecord &v) { results.state = v; }));
    connect(&client, &Client::county_info_arrived, this,
        keep([this](const CountyRecord &v) { results.county = v; }));
    connect(&client, &Client::agency_info_arrived, this,
        keep([this](const AgencyRecord &v) { results.agency = v; }));
    connect(&client, &Client::trs_sites_arrived, this,
        keep([this](const QList<Site> &v) { results.sites = v; }));
    connect(&client, &Client::trs_details_arrived, this,
        keep([this](const TrsDetails &v) { results.details = v; }));
    connect(&client, &Client::trs_talkgroup_cats_arrived, this,
        keep([this](const QList<TalkgroupCat> &v) { results.cats = v; }));
    connect(&client, &Client::trs_talkgroups_arrived, this,
        keep([this](int position, const QList<Talkgroup> &v) {
            results.talkgroups.insert(position, v);
        }));
    // This answer does not say which subcategory it belongs to, so it is filed under the key of
    // the current step. That works because current_ moves on only in the queued next(). Two steps
    // with the same key would leave only the later answer.
    connect(&client, &Client::subcat_freqs_arrived, this, keep([this](const QList<FreqItem> &v) {
        results.subcat_freqs.insert(steps_.value(current_).key, v);
    }));
    connect(&client, &Client::zipcode_info_arrived, this,
        keep([this](const ZipcodeRecord &v) { results.zipcode = v; }));
}

// The reference points into steps_, and adding another step may move the list's storage: fill in
// key, optional and the rest before the next add_step().
FetchJob::Step &FetchJob::add_step(const QString &status, std::function<bool(Client &)> start)
{
    Step step;
    step.status = status;
    step.start = std::move(start);
    steps_ << std::move(step);
    return steps_.last();
}

// next() counts up first, so -1 makes step 0 the first to run. With no steps the job finishes
// successfully within this call.
void FetchJob::start()
{
    running_ = true;
    current_ = -1;
    next();
}

void FetchJob::cancel()
{
    if (!running_)
        return;
    // Closed before the client is told, so that a failure signalled from within its cancel() is
    // not taken for the step's own.
    waiting_ = false;
    client_.cancel();
    finish(false, QStringLiteral("Cancelled."));
}

void FetchJob::next()
{
    // A next() queued by a timer can still arrive after the job was cancelled.
    if (!running_)
        return;
    ++current_;
    if (current_ >= steps_.size())
        return finish(true, QString());
    const Step &step = steps_[current_];
    // Counts the steps already behind: the second of four reports 25, and 100 is never reached
    // here.
    Q_EMIT progress(int(100 * qint64(current_) / steps_.size()), step.status);
    // A slot on progress may have cancelled the job.
    if (!running_)
        return;
    waiting_ = true;
    // A call that sends nothing has already reported its failure (and so moved on).
    step.start(client_);
}

void FetchJob::step_done()
{
    waiting_ = false;
    // A copy, because the after hook may add steps, and a reallocation of steps_ would destroy the
    // function while it runs.
    const Step step = steps_[current_];
    if (step.after)
        step.after(*this);
    // The next call goes out once the client has finished with this answer.
    QTimer::singleShot(0, this, &FetchJob::next);
}

void FetchJob::step_failed(const Failure &failure)
{
    waiting_ = false;
    const Step &step = steps_[current_];
    // The result of a step passed over stays unset, and its after hook does not run.
    if (step.optional) {
        QTimer::singleShot(0, this, &FetchJob::next);
        return;
    }
    // The step's own status speaks of an exchange that failed; a call that could not go out at
    // all says why, as its message does.
    const bool not_sent = failure.kind == Failure::Kind::NoKey
        || failure.kind == Failure::Kind::InsecureAddress
        || failure.kind == Failure::Kind::NotReady || failure.kind == Failure::Kind::NoOperation;
    finish(false,
        step.failure_status.isEmpty() || not_sent ? failure.message : step.failure_status);
}

void FetchJob::finish(bool ok, const QString &status)
{
    if (!running_)
        return;
    // Both flags fall before the signal, so a slot sees the job as stopped, and finished goes out
    // once per run.
    running_ = false;
    waiting_ = false;
    Q_EMIT finished(ok, status);
}

} // namespace rr::import
