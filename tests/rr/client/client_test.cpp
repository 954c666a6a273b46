/*
 * Runs the RadioReference client against a loopback server and checks what it sends, what it
 * stores and how its calls end. A test first calls init(), which loads the service description
 * that the calls depend on. A call then returns at once, saying only whether it was started; its
 * outcome comes later, while wait() lets events run. Data arrives through the client's signals,
 * whereas a failure adds one entry to failures and one message to dialogs. Server settings such as
 * silence or truncation stay in force until a test changes them.
 */
#include "rr/client/parsers.h"
#include "rr_fixture.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTcpServer>

using namespace rrtest;
using rr::Failure;

namespace {

QByteArray read_file(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Ties an operation's name in the service to the client method that calls it. The name also
// selects the canned answer and the request file to compare with, so it must match both exactly.
struct Wrapper
{
    const char *operation;
    std::function<bool(rr::Client &)> call;
};

// The arguments are part of the stored request files: changing one that is sent means changing its
// file too. The leading 3 of rr_get_trs_talkgroups is a position that the client hands back with
// the result.
const std::vector<Wrapper> wrappers = {
    {"getTrsDetails", [](rr::Client &c) { return c.rr_get_trs_details(1234); }},
    {"getTrsSites", [](rr::Client &c) { return c.rr_get_trs_sites(1234); }},
    {"getTrsTalkgroupCats", [](rr::Client &c) { return c.rr_get_trs_talkgroup_cats(1234); }},
    {"getTrsTalkgroups", [](rr::Client &c) { return c.rr_get_trs_talkgroups(3, 1234, 56, 0, 0); }},
    {"getTag", [](rr::Client &c) { return c.rr_get_tags(0); }},
    {"getMode", [](rr::Client &c) { return c.rr_get_modes(0); }},
    {"getTrsType", [](rr::Client &c) { return c.rr_get_trs_types(0); }},
    {"getTrsFlavor", [](rr::Client &c) { return c.rr_get_trs_flavors(0); }},
    {"getTrsVoice", [](rr::Client &c) { return c.rr_get_trs_voices(0); }},
    {"getCountryInfo", [](rr::Client &c) { return c.rr_get_country_info(1); }},
    {"getStateInfo", [](rr::Client &c) { return c.rr_get_state_info(6); }},
    {"getCountyInfo", [](rr::Client &c) { return c.rr_get_county_info(201); }},
    {"getAgencyInfo", [](rr::Client &c) { return c.rr_get_agency_info(77); }},
    {"getSubcatFreqs", [](rr::Client &c) { return c.rr_get_subcat_freqs(901); }},
    {"searchCountyFreq", [](rr::Client &c) { return c.rr_search_county_freq(201, 154, "CSQ"); }},
    {"searchStateFreq", [](rr::Client &c) { return c.rr_search_state_freq(6, "154.2800", ""); }},
    {"getCountyFreqsByTag", [](rr::Client &c) { return c.rr_get_county_freqs_by_tag(201, 3); }},
    {"getMetroArea", [](rr::Client &c) { return c.rr_get_metro_area(0); }},
    {"getZipcodeInfo", [](rr::Client &c) { return c.rr_get_zipcode_info(90210); }},
    {"getUserData", [](rr::Client &c) { return c.rr_get_user_data(); }},
};

} // namespace

TEST_F(ClientTest, EveryRequestIsItsFixture)
{
    ASSERT_TRUE(init());
    EXPECT_EQ(server.requests(), QStringList {"/soap2/?wsdl&v=15"});
    for (const Wrapper &w : wrappers) {
        SCOPED_TRACE(w.operation);
        const QString op = QString::fromLatin1(w.operation);
        // The answer must be in place before the call. An empty but well-formed one ends the
        // exchange without a failure, and wait() must finish it because the client refuses a
        // second call while one is running.
        server.set_soap_answer(op, nil_answer(w.operation));
        ASSERT_TRUE(w.call(client));
        wait();
        ASSERT_FALSE(server.posts().isEmpty());
        const auto &post = server.posts().last();
        EXPECT_EQ(post.path, "/soap2/index.php");
        EXPECT_EQ(post.soap_action, "\"http://api.radioreference.com/soap2#" + op.toLatin1() + '"');
        EXPECT_EQ(post.body.toStdString(),
            read_file(test::fixture("rr/request_" + op + ".xml")).toStdString());
    }
    // getCountyInfo's brief form sends the same request.
    server.set_soap_answer("getCountyInfo", nil_answer("getCountyInfo"));
    ASSERT_TRUE(client.rr_get_county_info_brief(201));
    wait();
    EXPECT_EQ(server.posts().last().body, read_file(test::fixture("rr/request_getCountyInfo.xml")));
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ClientTest, DescriptionIsCachedAndParsed)
{
    ASSERT_TRUE(init());
    ASSERT_NE(client.description(), nullptr);
    EXPECT_EQ(client.description()->port_operations.size(), 29);
    EXPECT_EQ(
        read_file(data_file("RR_Soap.wsdl")), read_file(test::fixture("rr/service.wsdl")) + "\r\n");

    // The chosen source decides the name of the cached copy, Local.wsdl instead of RR_Soap.wsdl.
    // The path asked of the server stays the same.
    client.set_description_source(rr::DescriptionSource::LocalTest);
    ASSERT_TRUE(init());
    EXPECT_TRUE(QFile::exists(data_file("Local.wsdl")));
    EXPECT_EQ(server.requests().last(), "/soap2/?wsdl&v=15");
}

TEST_F(ClientTest, DescriptionFailuresGiveOneMessage)
{
    // Listening on port 0 makes the system pick a free port. Closing the listener again leaves a
    // port number where nothing answers, which the refused case needs.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 closed_port = closed.serverPort();
    closed.close();

    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        QString message;
    };
    // The order matters, because each arrangement stays in force for the cases after it. Once the
    // server is silent it answers nothing more, so silence comes after the cases that need a page.
    // The refused case can still follow, as it points the client at another port.
    const std::vector<Case> cases = {
        {"error page", [&] { server.set_page("/soap2/?wsdl&v=15", "<wsdl/>", 500); },
            "Error, can't load WSDL site, check firewall settings"},
        {"html page", [&] { server.set_page("/soap2/?wsdl&v=15", "<html><body>Down"); },
            "ParseWSDL: 1 - "},
        {"no operations",
            [&] {
                server.set_page("/soap2/?wsdl&v=15",
                    "<definitions targetNamespace=\"urn:x\"><types/></definitions>");
            },
            "ParseWSDL: 4 - "},
        {"larger than any description",
            [&] {
                // One byte over the limit is enough to be turned away, and the blanks would not
                // parse either, so the message shows that the size was the reason given.
                server.set_page(
                    "/soap2/?wsdl&v=15", QByteArray(rr::description_size_limit + 1, ' '));
            },
            "The RadioReference service description is larger than 4 MB"},
        {"silence",
            [&] {
                client.set_timeouts(300, 300);
                server.set_silent(true);
            },
            "Unexpected HTTP TimeOut"},
        {"refused",
            [&] {
                client.set_endpoint(
                    QUrl(QStringLiteral("http://127.0.0.1:%1/soap2/").arg(closed_port)));
            },
            "Error, Can not connect to server."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        dialogs.clear();
        EXPECT_FALSE(init());
        EXPECT_FALSE(client.ready());
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.last_message().startsWith(c.message))
            << dialogs.last_message().toStdString();
    }
}

TEST_F(ClientTest, NothingIsSentWithoutKeyOrSafeAddress)
{
    client.set_app_key(QString());
    EXPECT_FALSE(client.rr_init_soap());
    EXPECT_TRUE(dialogs.last_message().contains("no RadioReference application key"));

    client.set_app_key(app_key);
    client.set_endpoint(QUrl("http://radio.example/soap2/"));
    EXPECT_FALSE(client.rr_init_soap());
    EXPECT_TRUE(dialogs.last_message().contains("does not use https"));
    // Not even the description was fetched: both refusals come before the first request leaves.
    EXPECT_TRUE(server.requests().isEmpty());
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].kind, Failure::Kind::NoKey);
    EXPECT_EQ(failures[1].kind, Failure::Kind::InsecureAddress);
    EXPECT_TRUE(rr::account_may_travel_to(QUrl("https://api.radioreference.com/soap2/")));
    EXPECT_TRUE(rr::account_may_travel_to(QUrl("http://localhost:8080/")));
    EXPECT_FALSE(rr::account_may_travel_to(QUrl("http://10.0.0.1/")));
}

TEST_F(ClientTest, AnOperationMissingFromTheDescriptionSendsNothing)
{
    QByteArray wsdl = read_file(test::fixture("rr/service.wsdl"));
    // Renaming one operation leaves a description that still loads, so init() succeeds and only
    // the call to getTag fails. That call returns false at once, without waiting for events.
    wsdl.replace("<operation name=\"getTag\">", "<operation name=\"getTagRenamed\">");
    server.set_page("/soap2/?wsdl&v=15", wsdl);
    ASSERT_TRUE(init());
    EXPECT_FALSE(client.rr_get_tags(0));
    EXPECT_TRUE(server.posts().isEmpty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].kind, Failure::Kind::NoOperation);
    EXPECT_EQ(dialogs.last_message(),
        "getTag: the RadioReference service description does not offer this operation; "
        "nothing was sent.");
}

TEST_F(ClientTest, FailedCallsEndWithTheirMessageAndNoData)
{
    ASSERT_TRUE(init());
    int arrivals = 0;
    QObject::connect(
        &client, &rr::Client::trs_details_arrived, [&](const rr::TrsDetails &) { ++arrivals; });
    // A complete, valid answer, so that in the truncated case the missing bytes are the only thing
    // wrong with it.
    const QByteArray good = answer("getTrsDetails", "<sName>Metro</sName>");
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        Failure::Kind kind;
        QString message;
    };
    const std::vector<Case> cases = {
        {"fault",
            [&] {
                // Status 500 alone does not decide the kind. The body is a readable fault, so its
                // code and text are reported; the next case sends the same status with a body that
                // is no fault and gets the HTTP message.
                server.set_soap_answer("getTrsDetails", fault("SOAP-ENV:Server", "Bad sid"), 500);
            },
            Failure::Kind::Fault, "FaultCode:   SOAP-ENV:Server\nFaultString: Bad sid"},
        {"http 500", [&] { server.set_soap_answer("getTrsDetails", "oops", 500); },
            Failure::Kind::Http,
            "getTrsDetails: the RadioReference service answered HTTP 500 Error."},
        {"bad xml", [&] { server.set_soap_answer("getTrsDetails", "<SOAP-ENV:Envelope><oops"); },
            Failure::Kind::BadAnswer, "getTrsDetails: the answer cannot be read"},
        {"other answer",
            [&] { server.set_soap_answer("getTrsDetails", nil_answer("getTrsSites")); },
            Failure::Kind::UnexpectedAnswer,
            "Unexpected Return:getTrsSitesResponse - getTrsDetails"},
        {"larger than any answer",
            [&] {
                server.set_soap_answer("getTrsDetails", QByteArray(rr::answer_size_limit + 1, ' '));
            },
            Failure::Kind::BadAnswer,
            "getTrsDetails: the RadioReference service's answer is larger than 32 MB"},
        {"truncated",
            [&] {
                server.set_soap_answer("getTrsDetails", good);
                server.set_truncated(true);
            },
            Failure::Kind::Network, "getTrsDetails: "},
        {"silence",
            [&] {
                // Truncation is still on from the case before and has to be switched off, so that
                // silence is the only cause left. The 300 ms limit reappears in the message as 0.3
                // seconds.
                server.set_truncated(false);
                server.set_silent(true);
                client.set_timeouts(300, 300);
            },
            Failure::Kind::Timeout,
            "getTrsDetails: the RadioReference service did not answer within 0.3 seconds."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        failures.clear();
        dialogs.clear();
        // True even for calls that will fail, since the request does go out; the failure is known
        // only after the wait.
        ASSERT_TRUE(client.rr_get_trs_details(1234));
        // The answer larger than the cap is tens of megabytes through the loopback: on a loaded
        // machine it takes longer than the usual bound to arrive.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !client.busy(); }, 120000));
        // Delivers whatever is still queued when the client stops being busy, so that a second
        // failure or message would be counted below.
        QCoreApplication::processEvents();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].kind, c.kind);
        EXPECT_EQ(failures[0].operation, "getTrsDetails");
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.last_message().startsWith(c.message))
            << dialogs.last_message().toStdString();
    }
    EXPECT_EQ(arrivals, 0);

    // A late answer within the time-out still arrives.
    server.set_silent(false);
    server.set_delay(100);
    server.set_soap_answer("getTrsDetails", good);
    // The 300 ms limits of the last case would still apply and leave little room beyond the 100 ms
    // delay.
    client.set_timeouts(test::patience_ms, test::patience_ms);
    failures.clear();
    ASSERT_TRUE(client.rr_get_trs_details(1234));
    wait();
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(failures.empty());
}

TEST_F(ClientTest, AFaultIsLoggedWithoutTheAccountOrKey)
{
    ASSERT_TRUE(init());
    bool refused = false;
    QObject::connect(&client, &rr::Client::login_refused, [&] { refused = true; });
    const QByteArray answer_text = fault("SOAP-ENV:Client", "Invalid Username or Password");
    server.set_soap_answer("getUserData", answer_text, 500);
    ASSERT_TRUE(client.rr_get_user_data());
    wait();
    EXPECT_TRUE(refused);
    ASSERT_EQ(failures.size(), 1u);
    // This fault gets a kind of its own and the login_refused signal, while the Bad sid fault in
    // the test above is reported as a plain Fault. The message has the same form for both.
    EXPECT_EQ(failures[0].kind, Failure::Kind::LoginRefused);
    EXPECT_EQ(dialogs.last_message(),
        "FaultCode:   SOAP-ENV:Client\nFaultString: Invalid Username or Password");

    const QStringList lines =
        QString::fromLatin1(read_file(data_file("faultlog.txt"))).split("\r\n");
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(QRegularExpression("^\\d\\d-\\d\\d-\\d{4}/\\d\\d:\\d\\d:\\d\\d$")
                    .match(lines[0])
                    .hasMatch());
    EXPECT_EQ(
        lines.mid(1, 5), (QStringList {"Application: 396", "Key:", "USer:", "PW:", "Version:15"}));
    EXPECT_EQ(lines[6].toLatin1(), answer_text);

    // A second fault appends its entry.
    ASSERT_TRUE(client.rr_get_user_data());
    wait();
    EXPECT_EQ(
        QString::fromLatin1(read_file(data_file("faultlog.txt"))).count("Application: 396"), 2);

    // Neither the settings, the logs nor the cache hold the password or the key.
    QDirIterator files(env.root(), QDir::Files, QDirIterator::Subdirectories);
    // Walks every folder below the test's root, so a file added by later code is searched too. The
    // password is looked for both as typed and with its XML escapes, the form it takes inside a
    // request.
    while (files.hasNext()) {
        const QByteArray content = read_file(files.next());
        EXPECT_FALSE(content.contains(password)) << files.filePath().toStdString();
        EXPECT_FALSE(content.contains("pw&amp;&lt;1&gt;")) << files.filePath().toStdString();
        EXPECT_FALSE(content.contains(app_key)) << files.filePath().toStdString();
    }
    for (const QString &m : dialogs.messages())
        EXPECT_FALSE(m.contains(password) || m.contains(app_key));
}

TEST_F(ClientTest, RecordsArriveThroughTheirSignals)
{
    ASSERT_TRUE(init());
    server.set_soap_answer("getTrsTalkgroups",
        answer(
            "getTrsTalkgroups", "<item><tgDec>100</tgDec></item><item><tgDec>200</tgDec></item>"));
    // Starts at a value the call does not use, so the 4 seen later must have come back through the
    // signal.
    int position = -1;
    QList<rr::Talkgroup> talkgroups;
    QObject::connect(
        &client, &rr::Client::trs_talkgroups_arrived, [&](int p, const QList<rr::Talkgroup> &list) {
            position = p;
            talkgroups = list;
        });
    // No events run between this call and the next one, so the first is certain to be still open.
    // The refusal is reported as a failure of its own and does not disturb the running call, whose
    // two records arrive in the order sent.
    ASSERT_TRUE(client.rr_get_trs_talkgroups(4, 1234, 56, 0, 0));
    // One call at a time: a second one is refused while the first runs.
    EXPECT_FALSE(client.rr_get_trs_details(1));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].kind, Failure::Kind::Busy);
    wait();
    EXPECT_EQ(position, 4);
    ASSERT_EQ(talkgroups.size(), 2);
    EXPECT_EQ(talkgroups[1].tgDec, 200);
}

TEST_F(ClientTest, CancelEndsTheExchangeWithoutASignal)
{
    ASSERT_TRUE(init());
    // The delay keeps the answer from arriving before the cancel. The test then waits 400 ms,
    // twice the delay, so that an answer still being handled would show up as an arrival.
    // Cancelling is not reported as a failure.
    server.set_delay(200);
    server.set_soap_answer("getUserData", answer("getUserData", "<username>tester</username>"));
    int arrivals = 0;
    QObject::connect(
        &client, &rr::Client::user_data_arrived, [&](const rr::UserData &) { ++arrivals; });
    ASSERT_TRUE(client.rr_get_user_data());
    client.cancel();
    EXPECT_FALSE(client.busy());
    test::pass_time(400); // past the server's late answer
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(failures.empty());
}

class TlsClientTest : public ClientTest
{
protected:
    TlsClientTest()
        : ClientTest(test::LoopbackHttpServer::Tls::On)
    { }
};

// The server's certificate is unknown to the default configuration, so the handshake fails. That
// happens before any HTTP is exchanged, which is why the server has seen no request at all.
TEST_F(TlsClientTest, AnUntrustedCertificateStopsTheExchange)
{
    EXPECT_FALSE(init());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].kind, Failure::Kind::Tls);
    EXPECT_TRUE(dialogs.last_message().startsWith("HTTP connect error: 6 - "));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(TlsClientTest, ATrustedCertificateCarriesTheCalls)
{
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // This replaces the list of authorities instead of adding to it, leaving the test certificate
    // as the only one trusted. The configuration has to be set before init(), because fetching the
    // description is already a TLS exchange.
    ssl.setCaCertificates({test::LoopbackHttpServer::certificate()});
    client.set_ssl_configuration(ssl);
    ASSERT_TRUE(init()) << dialogs.last_message().toStdString();
    server.set_soap_answer("getUserData",
        answer(
            "getUserData", "<username>tester</username><subExpireDate>12-31-2027</subExpireDate>"));
    rr::UserData user;
    QObject::connect(
        &client, &rr::Client::user_data_arrived, [&](const rr::UserData &u) { user = u; });
    ASSERT_TRUE(client.rr_get_user_data());
    wait();
    EXPECT_EQ(user.subExpireDate, "12-31-2027");
    EXPECT_EQ(server.posts().size(), 1);
}

TEST(SoapLog, TracesAreDiscardedAndTheOldFileDeleted)
{
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    const QString trace = env.documents() + "/soaplog.txt";
    rr::soap_log("getTag", false);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(QFile::exists(trace));

    // The file is made by hand because soap_log does not create it. With true as second argument
    // it deletes the file and says so, and the message is the same when there was nothing to
    // delete.
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    rr::soap_log(QString(), true);
    EXPECT_FALSE(QFile::exists(trace));
    rr::soap_log(QString(), true); // no file: still said
    EXPECT_EQ(dialogs.messages(), (QStringList {"Log file deleted.", "Log file deleted."}));
}
