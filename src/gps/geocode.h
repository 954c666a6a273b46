// The web geocoder: the request address of each kind of lookup, the reading of its XML answer,
// and one asynchronous request at a time with a time-out.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace gps {

// The kinds of lookup, as the lookup window numbers its options.
enum class LookupKind { Street = 0, Zip = 1, County = 2, Place = 3, Airport = 4 };

struct GeocodeQuery
{
    LookupKind kind = LookupKind::Street;
    QString street;
    QString city;
    QString region; // the state code, or the country's name
    QString zip;
    QString place;
    QString airport;
};

// The settings (section "gps") of the service: its address and key. The key is empty until the
// user sets one.
QString geocode_service_url();
QString geocode_key();

// The "address=" value: each typed text trimmed and percent-encoded, the parts joined by ",+"
// (street, city, region), or "zipcode:%20" + ZIP, the place, the code + "+airport".
QString geocode_address(const GeocodeQuery &query);
// service + "/maps/api/geocode/xml?address=" + address + "&key=" + key.
QUrl geocode_request_url(const QString &service_url, const GeocodeQuery &query, const QString &key);

struct GeocodeAnswer
{
    enum Status {
        Found, // latitude and longitude hold the first result's position
        NoResult, // a well-formed answer without a position
        Unreadable // not an answer of the service
    };
    Status status = Unreadable;
    QString latitude; // six decimals, "." as point
    QString longitude;
    QString postal_code; // of the first postal-code component anywhere; "" when none
    QString service_status; // the answer's <status>, "OK", "ZERO_RESULTS", ...
};
GeocodeAnswer parse_geocode_answer(const QByteArray &xml);

// One GET at a time. Starting another, cancelling or destroying the object aborts the one
// running; nothing is reported for an aborted request.
class GeocodeFetch : public QObject
{
    Q_OBJECT
public:
    static constexpr int default_timeout_ms = 30000;
    // An answer is at most a few kilobytes: a larger one is not taken.
    static constexpr qint64 answer_size_limit = 1024 * 1024;

    explicit GeocodeFetch(QObject *parent = nullptr);
    ~GeocodeFetch() override;

    void set_timeout_ms(int ms) { timer_.setInterval(ms); }
    void start(const QUrl &url);
    void cancel();
    bool busy() const { return !reply_.isNull(); }

    struct Result
    {
        enum Status { Answered, HttpError, NoAnswer, TooLarge };
        Status status = NoAnswer;
        int http_status = 0;
        QByteArray body;
    };

Q_SIGNALS:
    void finished(const gps::GeocodeFetch::Result &result);

private:
    void reply_finished();
    void timed_out();

    QNetworkAccessManager *manager_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QTimer timer_;
    bool too_large_ = false; // the running request was stopped at the size limit
};

// The line the lookup window shows for a finished request; "" when a position was found.
QString lookup_failure_text(const GeocodeFetch::Result &result, const GeocodeAnswer &answer);

} // namespace gps
