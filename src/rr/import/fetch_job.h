// A fetch job: a row of web-service calls on the window's client, one at a time, each with the
// status text shown while it runs. The answers are kept in the job; only a job that ran to its
// end hands them on, so a failed or cancelled one leaves nothing half-read behind.
#pragma once

#include "rr/client/client.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <optional>

namespace rr::import {

struct FetchResults
{
    bool described = false; // the service description was read
    std::optional<UserData> user;
    std::optional<QList<TrsFlavorItem>> flavors;
    std::optional<TrsTypes> types;
    std::optional<QList<TrsVoiceItem>> voices;
    std::optional<QList<ModeItem>> modes;
    std::optional<QList<TagItem>> tags;
    std::optional<QList<MetroItem>> metros;
    std::optional<CountryInfo> country;
    std::optional<StateRecord> state;
    std::optional<CountyRecord> county;
    std::optional<AgencyRecord> agency;
    std::optional<QList<Site>> sites;
    std::optional<TrsDetails> details;
    std::optional<QList<TalkgroupCat>> cats;
    QHash<int, QList<Talkgroup>> talkgroups; // by category position
    QHash<QString, QList<FreqItem>> subcat_freqs; // by the step's key
    std::optional<ZipcodeRecord> zipcode;
};

class FetchJob : public QObject
{
    Q_OBJECT
public:
    struct Step
    {
        QString status; // shown while the call runs
        std::function<bool(Client &)> start; // false: nothing was sent (failed() told why)
        QString key; // names the answer where one kind of call runs several times
        bool optional = false; // a failure is passed over
        QString failure_status; // the status a failure ends the job with; "" keeps the client's
        std::function<void(FetchJob &)> after; // runs when the answer is in (may add steps)
    };

    explicit FetchJob(Client &client, QObject *parent = nullptr);

    // Adds a call; the step returned may be given more (key, optional, ...).
    Step &add_step(const QString &status, std::function<bool(Client &)> start);
    void start();
    // Stops the running call; finished(false, "Cancelled.") follows.
    void cancel();
    bool running() const { return running_; }
    int step_count() const { return int(steps_.size()); }

    FetchResults results;

Q_SIGNALS:
    void progress(int percent, const QString &status);
    // The status text of the end: "" after success; the failure's status otherwise.
    void finished(bool ok, const QString &status);

private:
    void next();
    void step_done();
    void step_failed(const Failure &failure);
    void finish(bool ok, const QString &status);

    Client &client_;
    QList<Step> steps_;
    int current_ = -1;
    bool running_ = false;
    bool waiting_ = false; // a call of the current step is out
};

} // namespace rr::import
