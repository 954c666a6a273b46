/*
 * Runs a frequency search as a chain of client requests, with step_ naming the one answer now
 * awaited. A search goes from next_state() to state_answered() and next_record(), which pauses for
 * a county name where one is needed, and returns to next_state() until the states run out.
 * Handlers drop a signal that does not fit step_, and setting it to Idle is what ends the chain.
 * The county and tag searches use the same steps but make one request and finish.
 */
#include "rr/search/search_job.h"

namespace rr::search {

SearchJob::SearchJob(Client &client, NameTables names, QObject *parent)
    : QObject(parent)
    , client_(client)
    , names_(std::move(names))
{
    connect(&client_, &Client::state_freq_search_arrived, this, &SearchJob::state_answered);
    connect(&client_, &Client::county_info_brief_arrived, this, &SearchJob::county_answered);
    connect(&client_, &Client::county_freq_search_arrived, this, [this] {
        if (step_ == Step::CountyFreq)
            finish();
    });
    connect(
        &client_, &Client::county_freqs_by_tag_arrived, this, [this](const QList<FreqItem> &freqs) {
            if (step_ != Step::Tag)
                return;
            QList<QStringList> rows;
            for (const FreqItem &f : freqs)
                rows << QStringList {frequency_cell(f.out), f.descr, f.alpha};
            Q_EMIT tag_rows(rows);
            finish();
        });
    connect(&client_, &Client::failed, this, [this] { request_failed(); });
}

template<class Call>
bool SearchJob::send(Step step, Call call)
{
    // step_ is set before the call so that anything the client emits during it meets the right
    // step. sending_ marks a failure reported inside the call: request_failed() ignores it, and
    // the caller acts on the false return instead.
    step_ = step;
    sending_ = true;
    const bool sent = call();
    sending_ = false;
    return sent;
}

bool SearchJob::start(const Request &request)
{
    if (running() || client_.busy())
        return false;
    request_ = request;
    state_index_ = 0;
    rows_ = 0;
    counties_.clear();
    // With no states, or none whose request goes out, finished() is emitted before start() returns
    // true.
    next_state();
    return true;
}

bool SearchJob::start_county(qint32 ctid, qint32 frequency)
{
    if (running() || client_.busy())
        return false;
    rows_ = 0;
    if (!send(Step::CountyFreq,
            [&] { return client_.rr_search_county_freq(ctid, frequency, QString()); }))
        finish();
    return true;
}

bool SearchJob::start_tag(qint32 ctid, qint32 tag)
{
    if (running() || client_.busy())
        return false;
    rows_ = 0;
    if (!send(Step::Tag, [&] { return client_.rr_get_county_freqs_by_tag(ctid, tag); }))
        finish();
    return true;
}

void SearchJob::cancel()
{
    if (!running())
        return;
    // Idle comes first: a failure the client reports while cancelling then finds nothing to do in
    // request_failed().
    step_ = Step::Idle;
    client_.cancel();
}

void SearchJob::next_state()
{
    while (state_index_ < request_.states.size()) {
        const StateChoice &state = request_.states[state_index_];
        Q_EMIT progress(
            QStringLiteral("Searching %1 in %2 ...").arg(request_.frequency, state.text));
        if (send(Step::State, [&] {
                return client_.rr_search_state_freq(state.stid, request_.frequency, QString());
            }))
            return;
        // Nothing went out; the client has said why. The next state is asked all the same.
        ++state_index_;
    }
    finish();
}

void SearchJob::state_answered(const QList<FreqSearchItem> &hits)
{
    if (step_ != Step::State)
        return;
    records_ = hits;
    record_index_ = 0;
    next_record();
}

void SearchJob::next_record()
{
    while (record_index_ < records_.size()) {
        const FreqSearchItem &hit = records_[record_index_];
        if (!tone_matches(hit, request_.tone_filter)) {
            ++record_index_;
            continue;
        }
        if (counties_.needs_lookup(hit.ctid)) {
            Q_EMIT progress(QStringLiteral("Reading county %1 ...").arg(hit.ctid));
            if (send(Step::County, [&] { return client_.rr_get_county_info_brief(hit.ctid); }))
                return;
        }
        // The name is empty for a ctid of 0 or less and for a lookup that could not be sent.
        hand_on(counties_.name(hit.ctid));
        if (step_ == Step::Idle) // cancelled while the row was shown
            return;
    }
    records_.clear();
    ++state_index_;
    next_state();
}

void SearchJob::county_answered(const CountyRecord &county)
{
    if (step_ != Step::County)
        return;
    // The index does not move while an answer is awaited, so it still points at the row that
    // asked.
    const qint32 ctid = records_[record_index_].ctid;
    counties_.remember(ctid, county.countyName);
    hand_on(county.countyName);
    if (step_ != Step::Idle)
        next_record();
}

// Without the sending_ test, a state refused at once would advance state_index_ here and again in
// next_state(), and a state would be skipped.
void SearchJob::request_failed()
{
    // A call that sent nothing is handled where it was made.
    if (sending_)
        return;
    switch (step_) {
    case Step::Idle:
        return;
    case Step::State:
        // No rows from this state; the next one is asked.
        ++state_index_;
        next_state();
        return;
    case Step::County:
        // The row keeps an empty county; a later row of the county asks again.
        hand_on(QString());
        if (step_ != Step::Idle)
            next_record();
        return;
    case Step::CountyFreq:
    case Step::Tag:
        finish();
        return;
    }
}

void SearchJob::hand_on(const QString &county)
{
    const FreqSearchItem &hit = records_[record_index_];
    QStringList row = result_row(hit, request_.states[state_index_].text, names_);
    row[col_county] = county;
    ++record_index_;
    ++rows_;
    Q_EMIT row_ready(row);
}

void SearchJob::finish()
{
    // Idle is set before the signal, so a listener already sees running() false and may start
    // another search if the client is free.
    step_ = Step::Idle;
    Q_EMIT finished(rows_);
}

} // namespace rr::search
