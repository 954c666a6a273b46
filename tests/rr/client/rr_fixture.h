// Shared pieces of the web-service client tests: SOAP answers built around an inner text, and a
// client talking to a loopback server that serves the service description.
#pragma once

#include "rr/client/client.h"
#include "support/loopback_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QByteArray>
#include <QTest>
#include <gtest/gtest.h>

namespace rrtest {

// The body goes in as it is, so it must already be well-formed XML. The ns1 and xsi prefixes
// declared here are the ones the helpers below and the nil attributes in the tests use; without
// them those answers would not parse as namespaced XML.
inline QByteArray envelope(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:ns1=\"http://api.radioreference.com/soap2\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
           "<SOAP-ENV:Body>"
        + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The answer of `operation` whose return element holds `inner`.
inline QByteArray answer(const QByteArray &operation, const QByteArray &inner)
{
    return envelope("<ns1:" + operation + "Response><return>" + inner
        + "</return></ns1:" + operation + "Response>");
}

// Differs from answer() with an empty inner text, where the return element is present without the
// nil mark; rr::parse_trs_types tells the two apart.
inline QByteArray nil_answer(const QByteArray &operation)
{
    return envelope("<ns1:" + operation + "Response><return xsi:nil=\"true\"/></ns1:" + operation
        + "Response>");
}

// Code and text are not escaped, so a caller must not pass a bare & or < in them.
inline QByteArray fault(const QByteArray &code, const QByteArray &text)
{
    return envelope("<SOAP-ENV:Fault><faultcode>" + code + "</faultcode><faultstring>" + text
        + "</faultstring></SOAP-ENV:Fault>");
}

inline const char *user = "tester";
// Holds characters that XML reserves, so a request that wrote the password unescaped would carry a
// different text or be malformed.
inline const char *password = "pw&<1>";
inline const char *app_key = "12345678";

class ClientTest : public ::testing::Test
{
protected:
    explicit ClientTest(test::LoopbackHttpServer::Tls tls = test::LoopbackHttpServer::Tls::Off)
        : server(tls)
    {
        // The page is registered under its path and query, and the endpoint set next has the same
        // path on the loopback server, so the description is served locally.
        server.set_fixture_page(
            QStringLiteral("/soap2/?wsdl&v=15"), QStringLiteral("rr/service.wsdl"));
        client.set_endpoint(server.url(QStringLiteral("/soap2/")));
        client.set_app_key(QString::fromLatin1(app_key));
        client.set_account(QString::fromLatin1(user), QString::fromLatin1(password));
        client.set_timeouts(test::patience_ms, test::patience_ms);
        QObject::connect(
            &client, &rr::Client::failed, [this](const rr::Failure &f) { failures.push_back(f); });
        QObject::connect(&client, &rr::Client::init_finished, [this](bool ok) {
            init_done = true;
            init_ok = ok;
        });
    }

    // rr_init_soap, run to its end.
    bool init()
    {
        // Reset so that a repeated init waits for its own init_finished. If rr_init_soap returns
        // false, the wait is skipped.
        init_done = false;
        if (!client.rr_init_soap())
            return false;
        EXPECT_TRUE(QTest::qWaitFor([this] { return init_done; }, test::patience_ms));
        return init_ok;
    }

    // Waits until the running exchange has ended.
    void wait()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !client.busy(); }, test::patience_ms));
        // One more round of the event loop lets signals already queued reach their handlers before
        // a test reads what they stored.
        QCoreApplication::processEvents();
    }

    QString data_file(const QString &name) const
    {
        return rr::data_folder() + QLatin1Char('/') + name;
    }

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::LoopbackHttpServer server;
    // Declared after env and server, so it is destroyed before them and never outlives the server
    // it talks to.
    rr::Client client;
    std::vector<rr::Failure> failures;
    bool init_done = false;
    bool init_ok = false;
};

} // namespace rrtest
