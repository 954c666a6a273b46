// The web-service client of one window: it fetches the service description and then runs one
// operation at a time, each an asynchronous exchange that ends in a signal with the operation's
// record, or in failed() with the one message the user was shown.
#pragma once

#include "rr/client/failure.h"
#include "rr/client/operations.h"
#include "rr/client/records.h"
#include "rr/client/wsdl.h"

#include <QObject>
#include <QSslConfiguration>
#include <QSslError>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace rr {

// The largest description and answer taken, far above what the service sends (a description of
// some 30 kB, a few MB for the talkgroups of the largest systems): a larger one is refused.
inline constexpr qint64 description_size_limit = 4 * 1024 * 1024;
inline constexpr qint64 answer_size_limit = 32 * 1024 * 1024;

// Which description is fetched into which cache file (DBaseIndex).
enum class DescriptionSource { Service, LocalTest };

class Client : public QObject
{
    Q_OBJECT
public:
    explicit Client(QObject *parent = nullptr);
    ~Client() override;

    // rr_endpoint, ending in "/"; the setting "endpoint" by default.
    void set_endpoint(const QUrl &endpoint) { endpoint_ = endpoint; }
    QUrl endpoint() const { return endpoint_; }
    // rr_app_key; the setting "app_key" (the build's key) by default.
    void set_app_key(const QString &key) { app_key_ = key; }
    // rr_user_name, rr_password.
    void set_account(const QString &user, const QString &password);
    // rr_data_folder: where "RR_Soap.wsdl" and "faultlog.txt" go; data_folder() by default.
    void set_data_folder(const QString &folder) { data_folder_ = folder; }
    void set_description_source(DescriptionSource source) { source_ = source; }
    // Time-outs of the description fetch (30 s) and of each call (60 s).
    void set_timeouts(int description_ms, int call_ms);
    // Replaces the TLS set-up (trusted certificates) of the exchanges.
    void set_ssl_configuration(const QSslConfiguration &configuration);

    // While set, failures are reported by failed() only, not shown (a background request).
    void set_quiet(bool quiet) { quiet_ = quiet; }
    bool busy() const { return reply_ != nullptr; }
    bool ready() const { return description_.has_value(); }
    const ServiceDescription *description() const;
    // Aborts the running exchange; no signal follows it.
    void cancel();

    // Each returns false when nothing was sent; failed() has then been emitted.
    // rr_init_soap: the description by GET (http_get_text) of the endpoint + "?wsdl&v=15", with
    // the account as HTTP credentials, cached and parsed; init_finished() tells the outcome.
    bool rr_init_soap();

    bool rr_get_trs_details(qint32 sid);
    bool rr_get_trs_sites(qint32 sid);
    bool rr_get_trs_talkgroup_cats(qint32 sid);
    // `position` is not sent: it names the category the answer belongs to.
    bool rr_get_trs_talkgroups(int position, qint32 sid, qint32 tgCid, qint32 tgTag, qint32 tgDec);

    bool rr_get_tags(qint32 id);
    bool rr_get_modes(qint32 mode);
    bool rr_get_trs_types(qint32 id);
    bool rr_get_trs_flavors(qint32 id);
    bool rr_get_trs_voices(qint32 id);

    bool rr_get_country_info(qint32 coid);
    bool rr_get_state_info(qint32 stid);
    bool rr_get_county_info(qint32 ctid);
    bool rr_get_county_info_brief(qint32 ctid);
    bool rr_get_agency_info(qint32 aid);

    bool rr_get_subcat_freqs(qint32 scid);
    bool rr_search_county_freq(qint32 ctid, qint32 freq, const QString &tone);
    bool rr_search_state_freq(qint32 stid, const QString &freq, const QString &tone);
    bool rr_get_county_freqs_by_tag(qint32 ctid, qint32 tag);

    bool rr_get_metro_area(qint32 mid);
    bool rr_get_zipcode_info(qint32 zipcode);
    bool rr_get_user_data();

Q_SIGNALS:
    void init_finished(bool ok);
    // The failure's message is about to be shown in a box (a window's status line can say the
    // same while the box is up).
    void failure_shown(const rr::Failure &failure);
    void failed(const rr::Failure &failure);
    // The service refused the account ("Invalid Username or Password").
    void login_refused();

    void trs_details_arrived(const rr::TrsDetails &details);
    void trs_sites_arrived(const QList<rr::Site> &sites);
    void trs_talkgroup_cats_arrived(const QList<rr::TalkgroupCat> &cats);
    void trs_talkgroups_arrived(int position, const QList<rr::Talkgroup> &talkgroups);
    void tags_arrived(const QList<rr::TagItem> &tags);
    void modes_arrived(const QList<rr::ModeItem> &modes);
    void trs_types_arrived(const rr::TrsTypes &types);
    void trs_flavors_arrived(const QList<rr::TrsFlavorItem> &flavors);
    void trs_voices_arrived(const QList<rr::TrsVoiceItem> &voices);
    void country_info_arrived(const rr::CountryInfo &info);
    void state_info_arrived(const rr::StateRecord &state);
    void county_info_arrived(const rr::CountyRecord &county);
    void county_info_brief_arrived(const rr::CountyRecord &county);
    void agency_info_arrived(const rr::AgencyRecord &agency);
    void subcat_freqs_arrived(const QList<rr::FreqItem> &freqs);
    void county_freq_search_arrived(const QList<rr::FreqSearchItem> &hits);
    void state_freq_search_arrived(const QList<rr::FreqSearchItem> &hits);
    void county_freqs_by_tag_arrived(const QList<rr::FreqItem> &freqs);
    void metro_area_arrived(const QList<rr::MetroItem> &metros);
    void zipcode_info_arrived(const rr::ZipcodeRecord &zipcode);
    void user_data_arrived(const rr::UserData &user);

private:
    // Reads a 2xx answer's body; the expected answer element comes from the description.
    using AnswerHandler = std::function<void(const QByteArray &body, const QString &response)>;

    // Runs a wrapper whose record goes out through `arrived`.
    template<class T>
    bool run(Operation op, const QList<Parameter> &parameters,
        Result<T> (*parse)(const QByteArray &, const QString &), void (Client::*arrived)(const T &),
        bool namespace_slash = false);
    // The common call steps (soap_send): select, build with authInfo, post, check the answer.
    bool start_call(Operation op, const QList<Parameter> &parameters, AnswerHandler handler,
        bool namespace_slash);
    // Checks that hold before anything goes out; false after failed() when one does not.
    bool may_send(const QString &operation);
    // Makes the reply the running exchange.
    void watch(QNetworkReply *reply);
    void finished(QNetworkReply *reply);
    void finish_description(QNetworkReply *reply);
    void finish_call(QNetworkReply *reply);
    // Shows the failure's message (unless quiet), logs a fault and emits failed().
    void fail(const Failure &failure, const QByteArray &answer = {});
    void write_fault_log(const QByteArray &answer) const;

    QNetworkAccessManager *manager_ = nullptr;
    QNetworkReply *reply_ = nullptr; // the running exchange
    bool reply_is_description_ = false;
    QString reply_operation_;
    AnswerHandler handler_;
    QString response_element_;
    QList<QSslError> ssl_errors_;
    bool credentials_offered_ = false;

    QUrl endpoint_;
    QString app_key_;
    QString user_;
    QString password_;
    QString data_folder_;
    DescriptionSource source_ = DescriptionSource::Service;
    int description_timeout_ms_ = 30000;
    int call_timeout_ms_ = 60000;
    bool answer_too_large_ = false; // the running exchange was stopped at its cap
    std::optional<QSslConfiguration> ssl_;
    std::optional<ServiceDescription> description_;
    bool quiet_ = false;
};

// The client's folder: application data + "/vivurevad/" + the product name, created when missing.
QString data_folder();
// The settings "endpoint" and "app_key" of the web-service store, with their defaults.
QUrl endpoint_setting();
QString app_key_setting();
// True for https, and for http to this machine only (tests).
bool account_may_travel_to(const QUrl &url);

// soap_log: trace texts are discarded; with `delete_log` the trace file "soaplog.txt" in the
// documents folder is deleted and "Log file deleted." is shown.
void soap_log(const QString &text, bool delete_log);

} // namespace rr
