// The search as an exchange on the window's web-service client: one searchStateFreq per state,
// then one getCountyInfo per county not yet named, each row handed on as soon as it is complete.
// One request at a time; cancel() stops it and nothing follows. The hidden county and tag
// searches run here too.
#pragma once

#include "rr/client/client.h"
#include "rr/search/search_rules.h"

#include <QObject>
#include <QStringList>

namespace rr::search {

class SearchJob : public QObject
{
    Q_OBJECT
public:
    SearchJob(Client &client, NameTables names, QObject *parent = nullptr);

    struct Request
    {
        QString frequency; // normalised
        QList<StateChoice> states;
        QString tone_filter; // "" for none
    };
    // Starts the search; false (and nothing sent) while one runs.
    bool start(const Request &request);
    // searchCountyFreq for the county (the hidden county mode): its answer is not shown.
    bool start_county(qint32 ctid, qint32 frequency);
    // getCountyFreqsByTag (the hidden tag search): tag_rows() follows an answer.
    bool start_tag(qint32 ctid, qint32 tag);
    bool running() const { return step_ != Step::Idle; }
    // Stops the running request; no signal follows.
    void cancel();

Q_SIGNALS:
    // What the search is doing, for the status line.
    void progress(const QString &text);
    void row_ready(const QStringList &cells);
    // The tag search's rows: frequency, description, display.
    void tag_rows(const QList<QStringList> &rows);
    // The search has ended (not after cancel()); `rows` counts what it handed on.
    void finished(int rows);

private:
    enum class Step { Idle, State, County, CountyFreq, Tag };

    void next_state();
    void next_record();
    void state_answered(const QList<FreqSearchItem> &hits);
    void county_answered(const CountyRecord &county);
    void request_failed();
    void hand_on(const QString &county);
    void finish();
    // Runs a client call; false when nothing went out (the failure has then been reported).
    template<class Call>
    bool send(Step step, Call call);

    Client &client_;
    NameTables names_;
    Request request_;
    Step step_ = Step::Idle;
    bool sending_ = false;
    int state_index_ = 0;
    QList<FreqSearchItem> records_;
    int record_index_ = 0;
    CountyNames counties_;
    int rows_ = 0;
};

} // namespace rr::search
