/*
 * Looks up a place with a web geocoding service and turns the XML answer into coordinates and a
 * postal code. geocode_request_url builds the request from a query, GeocodeFetch runs it under a
 * time limit and a size limit, and parse_geocode_answer reads the body; lookup_failure_text puts
 * the outcome of both steps into words. A GeocodeFetch runs one request at a time, held in reply_,
 * and a request that is cancelled or replaced sends no finished signal.
 */
#include "gps/geocode.h"

#include "core/answer_size.h"
#include "core/settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QXmlStreamReader>

namespace gps {

namespace {

const QString gps_section = QStringLiteral("gps");

QString encoded(const QString &text, const QByteArray &keep = {})
{
    // Encoding turns an "&" inside a field into "%26", so it cannot begin a new parameter; "St.
    // Louis" becomes "St.%20Louis".
    return QString::fromLatin1(QUrl::toPercentEncoding(text.trimmed(), keep));
}

// The text of the element the reader stands on; the reader ends on its end element.
QString element_text(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
}

// Six decimals of a coordinate within the limit; "" for anything else.
QString coordinate(const QString &text, double limit)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value >= -limit && value <= limit))
        return {};
    return QString::number(value, 'f', 6);
}

// No answer nests its elements more than a few levels deep: a viewport corner's <lat> is sixth.
constexpr int answer_depth_limit = 32;

// True when no element lies deeper than the limit. The reader keeps every element that is open,
// so nesting alone would cost time and memory in proportion: one pass that stops at the limit
// comes first.
bool nesting_within_limit(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Depth 32 still passes and 33 ends the check. A syntax error also ends the loop but
        // yields true; parse_geocode_answer meets the same error in its own pass.
        if (token == QXmlStreamReader::StartElement && ++depth > answer_depth_limit)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return true;
}

// Reads one <result>: its position (only the <location> of its <geometry>) and the postal code
// of its components, when the caller has none yet.
void read_result(QXmlStreamReader &xml, GeocodeAnswer &answer, bool first)
{
    QString latitude;
    QString longitude;
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("address_component")) {
            QString short_name;
            bool postal = false;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("short_name"))
                    short_name = element_text(xml);
                else if (xml.name() == QLatin1String("type"))
                    postal = postal || element_text(xml) == QLatin1String("postal_code");
                else
                    xml.skipCurrentElement();
            }
            // The first postal code found is kept, and a later result can still supply one when
            // the earlier ones had none.
            if (postal && answer.postal_code.isEmpty())
                answer.postal_code = short_name;
        } else if (name == QLatin1String("geometry")) {
            while (xml.readNextStartElement()) {
                // The corners of a viewport hold a lat and lng of their own, which would overwrite
                // the position.
                if (xml.name() != QLatin1String("location")) {
                    xml.skipCurrentElement();
                    continue;
                }
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("lat"))
                        latitude = coordinate(element_text(xml), 90);
                    else if (xml.name() == QLatin1String("lng"))
                        longitude = coordinate(element_text(xml), 180);
                    else
                        xml.skipCurrentElement();
                }
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // Only the first result gives the position, and both halves are set together or not at all;
    // parse_geocode_answer relies on this when it tests the latitude alone.
    if (first && !latitude.isEmpty() && !longitude.isEmpty()) {
        answer.latitude = latitude;
        answer.longitude = longitude;
    }
}

} // namespace

QString geocode_service_url()
{
    return core::get_setting(
        QStringLiteral("geocode_url"), QStringLiteral("https://maps.googleapis.comx"), gps_section);
}

QString geocode_key()
{
    return core::get_setting(QStringLiteral("geocode_key"), QStringLiteral("x"), gps_section);
}

QString geocode_address(const GeocodeQuery &query)
{
    // Each part is encoded by itself, so the joining ",+" stays as written: "1 Main St", "Troy"
    // and "NY" give "1%20Main%20St,+Troy,+NY". A county query gives an empty text.
    switch (query.kind) {
    case LookupKind::Street:
        return encoded(query.street) + QStringLiteral(",+") + encoded(query.city)
            + QStringLiteral(",+") + encoded(query.region);
    case LookupKind::Zip:
        return QStringLiteral("zipcode:%20") + encoded(query.zip);
    case LookupKind::Place:
        return encoded(query.place);
    case LookupKind::Airport:
        return encoded(query.airport) + QStringLiteral("+airport");
    case LookupKind::County:
        break;
    }
    return {};
}

QUrl geocode_request_url(const QString &service_url, const GeocodeQuery &query, const QString &key)
{
    // Trailing slashes are dropped because the path appended below brings its own. Strict mode
    // then takes the percent codes as they are instead of repairing them.
    QString base = service_url.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QStringLiteral("/maps/api/geocode/xml?address=") + geocode_address(query)
            + QStringLiteral("&key=") + encoded(key),
        QUrl::StrictMode);
}

GeocodeAnswer parse_geocode_answer(const QByteArray &bytes)
{
    GeocodeAnswer answer;
    if (!nesting_within_limit(bytes))
        return answer; // unreadable
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("GeocodeResponse"))
        return answer;
    bool first = true;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("status")) {
            answer.service_status = element_text(xml);
        } else if (xml.name() == QLatin1String("result")) {
            read_result(xml, answer, first);
            first = false;
        } else {
            xml.skipCurrentElement();
        }
    }
    // An error may show only after a cut-off answer has already filled in a position, so the
    // answer is built anew with just the service's status carried over.
    if (xml.hasError()) {
        // A broken answer gives nothing of what it held.
        return GeocodeAnswer {GeocodeAnswer::Unreadable, {}, {}, {}, answer.service_status};
    }
    answer.status = answer.latitude.isEmpty() ? GeocodeAnswer::NoResult : GeocodeAnswer::Found;
    return answer;
}

GeocodeFetch::GeocodeFetch(QObject *parent)
    : QObject(parent)
    , manager_(new QNetworkAccessManager(this))
{
    timer_.setSingleShot(true);
    timer_.setInterval(default_timeout_ms);
    connect(&timer_, &QTimer::timeout, this, &GeocodeFetch::timed_out);
}

GeocodeFetch::~GeocodeFetch()
{
    // Silences a running reply before the members it would report to are gone.
    cancel();
}

void GeocodeFetch::start(const QUrl &url)
{
    cancel();
    QNetworkRequest request(url);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = manager_->get(request);
    too_large_ = false;
    QNetworkReply *reply = reply_.data();
    core::cap_answer_size(reply, answer_size_limit, [this, reply] {
        // A call for a reply that has since been cancelled or replaced is ignored. Otherwise the
        // flag is set before abort(), because abort() emits finished and reply_finished reads the
        // flag.
        if (reply != reply_.data())
            return;
        too_large_ = true;
        reply->abort();
    });
    connect(reply_, &QNetworkReply::finished, this, &GeocodeFetch::reply_finished);
    timer_.start();
}

void GeocodeFetch::cancel()
{
    timer_.stop();
    if (QNetworkReply *reply = reply_.data()) {
        // Clearing reply_ and disconnecting come before abort(), whose finished signal would
        // otherwise run reply_finished.
        reply_.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void GeocodeFetch::timed_out()
{
    // The reply is silenced first, so the receiver hears of this request once, with a Result in
    // its initial state.
    cancel();
    Q_EMIT finished(Result {});
}

void GeocodeFetch::reply_finished()
{
    QNetworkReply *reply = reply_.data();
    if (!reply)
        return;
    timer_.stop();
    // reply_ is cleared before finished is emitted, so the receiver may start the next request
    // from its slot.
    reply_.clear();
    reply->deleteLater();
    Result result;
    result.http_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The order counts, since an aborted answer may carry a good HTTP status and an HTTP error
    // also sets error(). Without an HTTP status the number is 0, so a failed connection leaves the
    // initial status in place.
    if (too_large_)
        result.status = Result::TooLarge;
    else if (result.http_status >= 400)
        result.status = Result::HttpError;
    else if (reply->error() == QNetworkReply::NoError)
        result.status = Result::Answered;
    if (result.status != Result::TooLarge)
        result.body = reply->read(answer_size_limit);
    Q_EMIT finished(result);
}

QString lookup_failure_text(const GeocodeFetch::Result &result, const GeocodeAnswer &answer)
{
    // The answer is looked at only when the fetch itself succeeded. An empty text means that a
    // position was found.
    switch (result.status) {
    case GeocodeFetch::Result::NoAnswer:
        return QStringLiteral("No answer from the geocoding service.");
    case GeocodeFetch::Result::HttpError:
        return QStringLiteral("The geocoding service answered with HTTP error %1.")
            .arg(result.http_status);
    case GeocodeFetch::Result::TooLarge:
        return QStringLiteral("The geocoding service's answer is %1; it was not read.")
            .arg(core::answer_too_large_text(GeocodeFetch::answer_size_limit));
    case GeocodeFetch::Result::Answered:
        break;
    }
    switch (answer.status) {
    case GeocodeAnswer::Found:
        return {};
    case GeocodeAnswer::NoResult:
        // A status such as ZERO_RESULTS is added in brackets; "OK" would explain nothing and is
        // left out.
        return answer.service_status.isEmpty() || answer.service_status == QLatin1String("OK")
            ? QStringLiteral("No result found.")
            : QStringLiteral("No result found (%1).").arg(answer.service_status);
    case GeocodeAnswer::Unreadable:
        break;
    }
    return QStringLiteral("The geocoding service's answer could not be read.");
}

} // namespace gps
