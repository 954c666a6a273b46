/*
 * Checks the steps of a geocoding lookup: building the address and request URL from a query,
 * reading position and postal code from the XML answer, and fetching that answer over HTTP. The
 * first three tests call plain functions on fixed inputs and need no network. The last one runs
 * the fetch against a loopback server and turns its results into the texts for a failed lookup. An
 * outcome has two layers: how the fetch ended and, if it was answered, what the body says.
 */
#include "core/settings.h"
#include "gps/geocode.h"
#include "support/loopback_http_server.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using gps::GeocodeAnswer;
using gps::LookupKind;

namespace {

// Gives an empty array, without a failure of its own, when the file cannot be opened.
QByteArray fixture_bytes(const QString &name)
{
    QFile file(test::fixture(QStringLiteral("gps/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Geocode, EachKindSendsItsAddress)
{
    struct Case
    {
        gps::GeocodeQuery query;
        const char *address;
    };
    // Reserved characters within a part are percent-encoded, while the ",+" between parts stays
    // literal. So "a,b+c#d" becomes "a%2Cb%2Bc%23d", and its comma cannot be taken for a
    // separator. An empty city or state keeps its place, which leaves ",+,+" at the end of that
    // row. Blanks around a part are trimmed.
    const Case cases[] = {
        {{LookupKind::Street, "12 Main St", "Springfield", "TX"},
            "12%20Main%20St,+Springfield,+TX"},
        {{LookupKind::Street, "12 Main St", "", "TX"}, "12%20Main%20St,+,+TX"},
        {{LookupKind::Street, "  1 A&B St ", "Den Haag", "The Netherlands"},
            "1%20A%26B%20St,+Den%20Haag,+The%20Netherlands"},
        {{LookupKind::Street, "a,b+c#d", "", ""}, "a%2Cb%2Bc%23d,+,+"},
        {{LookupKind::Zip, {}, {}, {}, "90210"}, "zipcode:%2090210"},
        {{LookupKind::Place, {}, {}, {}, {}, "Grand Canyon"}, "Grand%20Canyon"},
        {{LookupKind::Airport, {}, {}, {}, {}, {}, "AMS"}, "AMS+airport"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(gps::geocode_address(c.query), QLatin1String(c.address)) << c.address;
        // In the key "k&y=1" the "&" would start a new parameter if sent as it is, so it must
        // arrive as %26.
        const QUrl url =
            gps::geocode_request_url(QStringLiteral("https://geo.example/"), c.query, "k&y=1");
        // The default format of toString would show %20 as a blank; FullyEncoded keeps the escapes
        // for the comparison.
        EXPECT_EQ(url.toString(QUrl::FullyEncoded),
            QStringLiteral("https://geo.example/maps/api/geocode/xml?address=")
                + QLatin1String(c.address) + QStringLiteral("&key=k%26y%3D1"));
    }
}

TEST(Geocode, AnswersGiveTheFirstPositionAndPostalCode)
{
    struct Case
    {
        const char *fixture;
        GeocodeAnswer::Status status;
        const char *latitude;
        const char *longitude;
        const char *postal_code;
        const char *service_status;
    };
    // A denied request is still a readable answer, so the service's own status is kept for the
    // message. An HTML page is no answer and leaves each field empty.
    const Case cases[] = {
        // The position of the first result, the postal code of the first one anywhere.
        {"geocode_two_results.xml", GeocodeAnswer::Found, "39.799017", "-89.643957", "62701", "OK"},
        {"geocode_no_postal_code.xml", GeocodeAnswer::Found, "36.099763", "-112.112485", "", "OK"},
        {"geocode_uk_postcode.xml", GeocodeAnswer::Found, "51.501009", "-0.141588", "SW1A 1AA",
            "OK"},
        {"geocode_zero_results.xml", GeocodeAnswer::NoResult, "", "", "", "ZERO_RESULTS"},
        {"geocode_denied.xml", GeocodeAnswer::NoResult, "", "", "", "REQUEST_DENIED"},
        {"geocode_error_page.html", GeocodeAnswer::Unreadable, "", "", "", ""},
    };
    for (const Case &c : cases) {
        const GeocodeAnswer answer =
            gps::parse_geocode_answer(fixture_bytes(QLatin1String(c.fixture)));
        EXPECT_EQ(answer.status, c.status) << c.fixture;
        EXPECT_EQ(answer.latitude, QLatin1String(c.latitude)) << c.fixture;
        EXPECT_EQ(answer.longitude, QLatin1String(c.longitude)) << c.fixture;
        EXPECT_EQ(answer.postal_code, QLatin1String(c.postal_code)) << c.fixture;
        EXPECT_EQ(answer.service_status, QLatin1String(c.service_status)) << c.fixture;
    }
}

TEST(Geocode, BrokenOrOutOfRangeAnswersGiveNoPosition)
{
    const char *answers[] = {
        "",
        "<GeocodeResponse><status>OK</status><result><geometry><location><lat>39.7",
        "<GeocodeResponse><result><geometry><location><lat>95</lat><lng>1</lng></location>"
        "</geometry></result></GeocodeResponse>",
        "<GeocodeResponse><result><geometry><location><lat>1</lat><lng>abc</lng></location>"
        "</geometry></result></GeocodeResponse>",
        // A position outside <location> (a viewport corner) is none.
        "<GeocodeResponse><result><geometry><viewport><lat>1</lat><lng>2</lng></viewport>"
        "</geometry></result></GeocodeResponse>",
    };
    for (const char *xml : answers) {
        const GeocodeAnswer answer = gps::parse_geocode_answer(QByteArray(xml));
        // Only "not Found" is required, whichever of the other states an input ends in. The answer
        // cut off after "39.7" must not leave that half-read latitude behind.
        EXPECT_NE(answer.status, GeocodeAnswer::Found) << xml;
        EXPECT_TRUE(answer.latitude.isEmpty()) << xml;
    }
    // Nesting deeper than any answer's is refused, even beside a good result: the reader keeps
    // each open element, and an answer of nothing but nesting would take it seconds.
    const QByteArray result = "<result><geometry><location><lat>1</lat><lng>2</lng></location>"
                              "</geometry></result>";
    // The good result comes before the nested elements, so the reader has met a position already
    // and must still refuse the answer. The explicit return type builds the array before the
    // temporaries end, which matters where Qt's + yields a lazy string builder.
    const auto nested = [&result](int depth) -> QByteArray {
        return "<GeocodeResponse>" + result + QByteArray("<a>").repeated(depth)
            + QByteArray("</a>").repeated(depth) + "</GeocodeResponse>";
    };
    // The repeated elements stand inside the root, so the deepest levels tried are 41 and 21, and
    // the limit lies between them.
    EXPECT_EQ(gps::parse_geocode_answer(nested(40)).status, GeocodeAnswer::Unreadable);
    EXPECT_EQ(gps::parse_geocode_answer(nested(20)).status, GeocodeAnswer::Found);
}

TEST(Geocode, TheFetchReportsAnswersErrorsAndSilence)
{
    test::LoopbackHttpServer server;
    server.set_page(
        QStringLiteral("/ok"), fixture_bytes(QStringLiteral("geocode_zero_results.xml")));
    server.set_page(QStringLiteral("/fail"), "<html>denied</html>", 403);
    // One byte above the limit, the smallest body that must be stopped.
    server.set_page(
        QStringLiteral("/large"), QByteArray(gps::GeocodeFetch::answer_size_limit + 1, ' '));
    gps::GeocodeFetch fetch;
    fetch.set_timeout_ms(test::patience_ms);
    QSignalSpy spy(&fetch, &gps::GeocodeFetch::finished);

    // Runs one request to its end and returns the result carried by the finished signal; the same
    // fetch object serves them all in turn. If no signal comes, value() falls back to an empty
    // list and a default Result, so nothing is read out of range.
    const auto run = [&](const QString &path) {
        spy.clear();
        fetch.start(server.url(path));
        // The signal must not have been sent yet: wait() sees only signals emitted after it is
        // called.
        EXPECT_TRUE(fetch.busy());
        EXPECT_TRUE(spy.wait(test::patience_ms)) << path.toStdString();
        return spy.value(0).value(0).value<gps::GeocodeFetch::Result>();
    };
    gps::GeocodeFetch::Result result = run(QStringLiteral("/ok?address=x&key=y"));
    EXPECT_EQ(result.status, gps::GeocodeFetch::Result::Answered);
    // An answered request may still have found nothing, so its body is parsed too. For the other
    // outcomes below the fetch result alone decides the text.
    EXPECT_EQ(gps::lookup_failure_text(result, gps::parse_geocode_answer(result.body)),
        "No result found (ZERO_RESULTS).");
    result = run(QStringLiteral("/fail"));
    EXPECT_EQ(result.status, gps::GeocodeFetch::Result::HttpError);
    EXPECT_EQ(gps::lookup_failure_text(result, {}),
        "The geocoding service answered with HTTP error 403.");
    // Larger than any answer: stopped at the limit, and said so.
    result = run(QStringLiteral("/large"));
    EXPECT_EQ(result.status, gps::GeocodeFetch::Result::TooLarge);
    EXPECT_TRUE(result.body.isEmpty());
    EXPECT_EQ(gps::lookup_failure_text(result, {}),
        "The geocoding service's answer is larger than 1 MB, more than any answer of the service "
        "holds; it was not read.");
    server.set_silent(true);
    // The fetch has to give up before run() stops waiting for the signal, hence a short timeout of
    // its own.
    fetch.set_timeout_ms(300); // nothing comes, however long it waits
    result = run(QStringLiteral("/ok"));
    EXPECT_EQ(result.status, gps::GeocodeFetch::Result::NoAnswer);
    EXPECT_EQ(gps::lookup_failure_text(result, {}), "No answer from the geocoding service.");
    EXPECT_FALSE(fetch.busy());
}
