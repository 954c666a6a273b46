/*
 * Drives the search window through its own widgets against the loopback service of the fixture. A
 * test logs in, picks states in up to three boxes and starts a search, which posts one
 * searchStateFreq per distinct state and a getCountyInfo for a row whose county has no known name
 * yet. The outcome is then read from three places: the result list, the recorded message boxes and
 * the operations the server received. Requests finish only while the event loop runs, so each
 * check of a finished search comes after a wait.
 */
#include "search_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace searchtest;

namespace {

// The expected rows stand in the column order of result_row, with the county name filled in; the
// last cell is the county id.
const QStringList ca_fire = {"154.79125", "County Fire Dispatch", "CO FIRE", "KMA123", "100.0 PL",
    "FM", "BM", "Fire Dispatch", "Los Angeles", "CA / California", "901", "0", "0", "201"};
const QStringList ca_water = {"154.79125", "City Water", "WATER", "", "", "D-STAR", "FB", "",
    "Los Angeles", "CA / California", "0", "517", "0", "201"};
// Has county id 0, so its county cell stays empty and it causes no lookup, even between rows that
// do.
const QStringList ca_ranch = {"154.79125", "Ranch, east gate", "", "", "123.0 PL", "", "", "", "",
    "CA / California", "0", "0", "77", "0"};
const QStringList ca_tac = {"154.79125", "County Fire Tac", "", "", "100.0 PL", "", "", "Fire-Tac",
    "Los Angeles", "CA / California", "0", "0", "0", "201"};
const QStringList nv_fire = {"154.79125", "Nevada Fire", "NV FIRE", "", "100.0 PL", "", "M", "",
    "Clark", "NV / Nevada", "0", "0", "12", "3201"};

// An answer that ends a request without data; status 0 is silence.
struct FailedAnswer
{
    const char *what;
    QByteArray body;
    int status;
};

} // namespace

// Three of the four Californian rows name county 201, yet it is looked up once, since the first
// answer is remembered. The order of the operations also shows that the counties of one state are
// settled before the next state is asked.
TEST_F(SearchWindowTest, TwoStatesGiveTheirRowsWithOneLookupPerCounty)
{
    auto w = connected();
    choose(*w, "CboState", "CA / California");
    choose(*w, "cbostate1", "NV / Nevada");
    search(*w, "154.7912");

    EXPECT_EQ(w->findChild<QLineEdit *>("Text2")->text(), "0154.79125");
    EXPECT_EQ(rows(*w), QList<QStringList>({ca_fire, ca_water, ca_ranch, ca_tac, nv_fire}));
    ASSERT_EQ(operations(),
        QStringList({"searchStateFreq", "getCountyInfo", "searchStateFreq", "getCountyInfo"}));
    const auto &posts = server.posts();
    // The bodies are compared byte for byte, so even a change of spacing or element order in a
    // request needs new fixture files.
    EXPECT_EQ(posts[first_post].body, fixture_bytes("rr/search/request_searchStateFreq_ca.xml"));
    EXPECT_EQ(posts[first_post + 1].body, fixture_bytes("rr/request_getCountyInfo.xml"));
    EXPECT_EQ(
        posts[first_post + 2].body, fixture_bytes("rr/search/request_searchStateFreq_nv.xml"));
    EXPECT_EQ(
        posts[first_post + 3].body, fixture_bytes("rr/search/request_getCountyInfo_3201.xml"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(w->findChild<QPushButton *>("Command2")->isEnabled());
    EXPECT_EQ(w->findChild<QLabel *>("lbl_status")->text(), "Search ended: 5 entries found.");
}

// The subtone is no help to the server: both states are searched in full and their five matches
// cut to three afterwards. The second state sits in the third box here, with the second left
// empty.
TEST_F(SearchWindowTest, SubtoneKeepsOnlyMatchesWithExactlyThatTone)
{
    auto w = connected();
    choose(*w, "CboState", "CA / California");
    choose(*w, "cbostate2", "NV / Nevada");
    list(*w, "Combo2")->setCurrentIndex(list(*w, "Combo2")->findText("100.0 PL"));
    search(*w, "154.7912");
    EXPECT_EQ(rows(*w), QList<QStringList>({ca_fire, ca_tac, nv_fire}));

    // "None" filters nothing.
    list(*w, "Combo2")->setCurrentIndex(0);
    search(*w, "154.7912");
    // Five and not eight rows: a new search replaces the rows of the last one.
    EXPECT_EQ(rows(*w).size(), 5);
}

// Texas gets the empty answer, so three searches still give five rows: four from California and
// one from Nevada.
TEST_F(SearchWindowTest, AStateChosenTwiceIsSearchedOnce)
{
    const struct
    {
        const char *first, *second, *third;
        int searches;
    } cases[] = {
        {"CA / California", "CA / California", ">> Select State <<", 1},
        {"CA / California", "NV / Nevada", "NV / Nevada", 2},
        {"CA / California", "NV / Nevada", "CA / California", 2},
        {"CA / California", "TX / Texas", "NV / Nevada", 3},
    };
    for (const auto &c : cases) {
        // Each case logs in again, which also moves first_post on, so the operations counted
        // belong to this case alone although the server is shared.
        auto w = connected();
        choose(*w, "CboState", c.first);
        choose(*w, "cbostate1", c.second);
        choose(*w, "cbostate2", c.third);
        search(*w, "154.7912");
        EXPECT_EQ(operations().count("searchStateFreq"), c.searches) << c.second << c.third;
        EXPECT_EQ(rows(*w).size(), c.searches == 1 ? 4 : 5) << c.second << c.third;
    }
}

// A refused frequency leaves the rows of the last search in place, while a missing first state
// clears them. The search counts below add up over the whole test: 1, 2, 3 and still 3.
TEST_F(SearchWindowTest, RefusedInputsSendNothing)
{
    auto w = connected();
    choose(*w, "CboState", "NV / Nevada");
    search(*w, "154.7912");
    // This one row is what the refusals below must leave untouched, so the test stops here if it
    // is missing.
    ASSERT_EQ(rows(*w).size(), 1);

    // A frequency that reads as 0 keeps the previous rows.
    for (const char *typed : {"", "abc", "0.000"}) {
        search(*w, typed);
        EXPECT_EQ(dialogs.last_message(), "Please enter a frequency") << typed;
        EXPECT_EQ(rows(*w), QList<QStringList>({nv_fire})) << typed;
    }
    // A text that is no frequency is told with the limits of the text sent; nothing is sent.
    for (const char *typed : {"1e3", "-154.7912"}) {
        search(*w, typed);
        // A minus sign gives a readable number below the range, while the exponent form is not
        // accepted as a number at all; hence the two wordings.
        EXPECT_EQ(dialogs.last_message(),
            QStringLiteral("The frequency \"%1\" %2 0 to 99999999 MHz.")
                .arg(QLatin1String(typed),
                    *typed == '-' ? QStringLiteral("is outside")
                                  : QStringLiteral("is not a number from")))
            << typed;
        EXPECT_EQ(rows(*w), QList<QStringList>({nv_fire})) << typed;
    }
    EXPECT_EQ(operations().count("searchStateFreq"), 1);
    // A comma stands for the point.
    search(*w, "154,7912");
    EXPECT_EQ(w->findChild<QLineEdit *>("Text2")->text(), "0154.79125");
    EXPECT_EQ(operations().count("searchStateFreq"), 2);
    // The database is asked for any frequency it may hold, beyond the scanner's too.
    search(*w, "12345.6");
    EXPECT_EQ(w->findChild<QLineEdit *>("Text2")->text(), "12345.600");
    EXPECT_EQ(operations().count("searchStateFreq"), 3);
    // Looked for from the end, because the last request need not be a search: a county lookup can
    // follow it.
    const auto sent =
        std::find_if(server.posts().rbegin(), server.posts().rend(), [](const auto &post) {
            return test::LoopbackHttpServer::soap_operation(post.body) == "searchStateFreq";
        });
    ASSERT_NE(sent, server.posts().rend());
    EXPECT_TRUE(sent->body.contains(">12345.600<")) << sent->body.toStdString();

    // No first state: the list is emptied.
    choose(*w, "CboState", ">> Select State <<");
    // A state in the second box does not make up for an empty first one.
    choose(*w, "cbostate1", "CA / California");
    search(*w, "154.7912");
    EXPECT_EQ(dialogs.last_message(), "Please select a State");
    EXPECT_TRUE(rows(*w).isEmpty());
    EXPECT_EQ(operations().count("searchStateFreq"), 3);
}

// The failing state is searched first on purpose: only then do California's rows prove that the
// search went on after it.
TEST_F(SearchWindowTest, AFailedStateAddsNoRowsAndTheSearchGoesOn)
{
    // The fault is cut into the empty answer by replacing its response element. If that fixture
    // changes, the replacement finds nothing, and the check for "Database down" at the end of the
    // loop fails.
    const FailedAnswer failures[] = {
        {"fault",
            fixture_bytes("rr/search/answer_searchStateFreq_none.xml")
                .replace(
                    "<ns1:searchStateFreqResponse><return></return></ns1:searchStateFreqResponse>",
                    "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Database "
                    "down</faultstring></SOAP-ENV:Fault>"),
            500},
        {"http error", "busy", 503},
        {"silence", "", 0},
        {"truncated", fixture_bytes("rr/search/answer_searchStateFreq_nv.xml").left(300), 200},
    };
    for (const auto &f : failures) {
        // Takes the place of the good Nevada answer that the fixture set for the same marker.
        server.set_soap_answer_when("searchStateFreq", state_marker(32), f.body, f.status);
        auto w = connected();
        // Shortened only after the login, which keeps the long limit; the silent case then ends
        // soon instead of using up the whole patience.
        w->client().set_timeouts(test::patience_ms, test::judged_time_out_ms);
        choose(*w, "CboState", "NV / Nevada");
        choose(*w, "cbostate1", "CA / California");
        search(*w, "154.7912");
        // Nevada's failure leaves nothing behind; California's rows follow it.
        EXPECT_EQ(rows(*w), QList<QStringList>({ca_fire, ca_water, ca_ranch, ca_tac})) << f.what;
        EXPECT_EQ(
            operations(), QStringList({"searchStateFreq", "searchStateFreq", "getCountyInfo"}))
            << f.what;
        EXPECT_FALSE(w->searching());
        EXPECT_TRUE(w->findChild<QPushButton *>("Command2")->isEnabled()) << f.what;
        // Wrapped in a QByteArray because == on two plain char pointers would compare addresses
        // and not text.
        if (QByteArray(f.what) == "fault") {
            EXPECT_TRUE(dialogs.last_message().contains("Database down"));
        }
    }
}

// The failed name is never remembered, so rows 0, 1 and 3 each ask for county 201. With one lookup
// for Nevada's county that makes four.
TEST_F(SearchWindowTest, AFailedCountyLookupLeavesTheCellEmptyAndIsTriedAgain)
{
    const FailedAnswer failures[] = {
        {"http error", "gone", 500},
        {"silence", "", 0},
        {"truncated", fixture_bytes("rr/search/answer_getCountyInfo_201.xml").left(250), 200},
    };
    for (const auto &f : failures) {
        server.set_soap_answer_when("getCountyInfo", county_marker(201), f.body, f.status);
        auto w = connected();
        w->client().set_timeouts(test::patience_ms, test::judged_time_out_ms);
        choose(*w, "CboState", "CA / California");
        choose(*w, "cbostate1", "NV / Nevada");
        search(*w, "154.7912");
        const QList<QStringList> found = rows(*w);
        // The rows are indexed up to 4 below, so a shorter list has to stop the test.
        ASSERT_EQ(found.size(), 5) << f.what;
        for (int r : {0, 1, 3})
            EXPECT_EQ(found[r][rr::search::col_county], "") << f.what;
        EXPECT_EQ(found[4][rr::search::col_county], "Clark") << f.what;
        // Each of the three rows of the county asks again.
        EXPECT_EQ(operations().count("getCountyInfo"), 4) << f.what;
    }
}

TEST_F(SearchWindowTest, CancelStopsTheSearchAndTheWindowStaysUsable)
{
    auto w = connected();
    choose(*w, "CboState", "CA / California");
    // Silenced after the login, so that the login is answered and only the search is left hanging.
    server.set_silent(true);
    w->findChild<QLineEdit *>("Text1")->setText("154.7912");
    // Started directly, since the fixture's search() would wait for an end that a silent server
    // never brings.
    w->search();
    ASSERT_TRUE(w->searching());
    EXPECT_FALSE(w->findChild<QPushButton *>("Command2")->isEnabled());
    auto *cancel = w->findChild<QPushButton *>("cmd_cancel");
    ASSERT_TRUE(cancel->isEnabled());
    cancel->click();
    // Checked without running the event loop: the click itself must end the search.
    EXPECT_FALSE(w->searching());
    EXPECT_TRUE(w->findChild<QPushButton *>("Command2")->isEnabled());
    EXPECT_EQ(w->findChild<QLabel *>("lbl_status")->text(), "Search cancelled.");
    // Gives anything still pending from the cancelled request time to arrive; it must not add
    // rows.
    test::pass_time(50);
    EXPECT_TRUE(rows(*w).isEmpty());

    server.set_silent(false);
    search(*w, "154.7912");
    EXPECT_EQ(rows(*w).size(), 4);
}

TEST_F(SearchWindowTest, AHandedFrequencyWaitsForTheLoginAndForARunningSearch)
{
    // Not connected(): the login has to come from the window's own timer, later than the frequency
    // handed in.
    auto w = make();
    choose(*w, "CboState", "NV / Nevada");
    // With no interval the timer fires again and again before the login, so a missing check for it
    // would show as an early request.
    w->search_timer()->setInterval(0);
    w->hand_frequency("154.7912");
    test::pass_time(50); // the handed frequency's timer has looked
    // Not logged in: nothing is sent yet.
    EXPECT_TRUE(server.posts().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(*w).size() == 1; }, test::patience_ms));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->searching(); }, test::patience_ms));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.posts().size() >= 3; }, test::patience_ms));
    QStringList sent;
    for (const auto &post : server.posts())
        sent << test::LoopbackHttpServer::soap_operation(post.body);
    // One of each: the handed frequency is searched once, not at every tick of the timer.
    EXPECT_EQ(sent, QStringList({"getUserData", "searchStateFreq", "getCountyInfo"}));

    // One handed in while a search runs is searched after it.
    first_post = server.posts().size();
    // Keeps the first search open long enough for the second frequency to arrive while it runs.
    server.set_delay(150);
    w->findChild<QLineEdit *>("Text1")->setText("154.7912");
    w->search();
    w->hand_frequency("851.0125");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return operations().count("searchStateFreq") == 2; }, test::patience_ms));
    // The wait above ends when the second search is posted, not when it is answered, so its end
    // needs a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->searching(); }, test::patience_ms));
    EXPECT_EQ(w->findChild<QLineEdit *>("Text2")->text(), "0851.0125");
}

TEST_F(SearchWindowTest, EnterSearchesAndTheFrequencyBoxTakesOnlyNumberKeys)
{
    auto w = connected();
    choose(*w, "CboState", "NV / Nevada");
    auto *frequency_box = w->findChild<QLineEdit *>("Text1");
    // Spaces, letters and the slash are dropped, and of the comma and point typed in a row a
    // single point remains. The filter judges keys and not the number as a whole, so a minus in
    // the middle gets through.
    QTest::keyClicks(frequency_box, "1 4a6,./5-2x0");
    EXPECT_EQ(frequency_box->text(), "146.5-20");
    frequency_box->setText("154.7912");
    QTest::keyClick(frequency_box, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return rows(*w).size() == 1 && !w->searching(); }, test::patience_ms));
}
