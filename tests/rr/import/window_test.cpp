// The import window against a loopback service: the login and its timers, the choice chain, the
// fetch jobs' failures and Cancel, the tick rules and the finders.
#include "core/settings.h"
#include "rr/client/rr_fixture.h"
#include "rr/import/import_window.h"
#include "rr/import/tree_widgets.h"
#include "support/fake_keychain.h"
#include "support/loopback_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <vector>

using namespace rr::import;
using rrtest::answer;
using rrtest::fault;

namespace {

// The date the window is told it is, through the function open() passes in, so the results don't
// depend on the day the tests run. Some answers below are dated on this day or within the
// fortnight before it, others years earlier.
const QDate today(2024, 6, 15);

// California comes before Alabama here on purpose of order: the window is expected to list "AL /
// Alabama" first, right after the prompt. The id 6 is the one the ZIP code answer refers to.
QByteArray states()
{
    return answer("getCountryInfo",
        "<stateList><item><stid>6</stid><stateName>California</stateName><stateCode>CA</stateCode>"
        "</item><item><stid>1</stid><stateName>Alabama</stateName><stateCode>AL</stateCode></item>"
        "</stateList><agencyList><item><aid>900</aid><aName>FEMA</aName></item></agencyList>");
}

// Three counties, so CboCounty holds four entries with its prompt. "Statewide" has to be among
// them, as the StateWide choice looks for that county. The agency CHP belongs to the state, unlike
// the county's Sheriff, which lets a test tell the two lists apart.
QByteArray state_info()
{
    return answer("getStateInfo",
        "<stid>6</stid><stateName>California</stateName>"
        "<trsList><item><sid>1234</sid><sName>Metro</sName><sType>1</sType>"
        "<lastUpdated>2013-02-05</lastUpdated></item></trsList>"
        "<agencyList><item><aid>77</aid><aName>CHP</aName></item></agencyList>"
        "<countyList><item><ctid>201</ctid><countyName>Alpine</countyName></item>"
        "<item><ctid>202</ctid><countyName>Butte</countyName></item>"
        "<item><ctid>203</ctid><countyName>Statewide</countyName></item></countyList>");
}

// The server gives this same answer whichever county is asked for. Its three subcategories (901,
// 902, 903) mean three getSubcatFreqs requests for one county. The system has no lastUpdated, so
// its entry in CboSystem ends in "Updated: " with nothing behind it, and the range of 0 is shown
// as 25.
QByteArray county_info()
{
    return answer("getCountyInfo",
        "<ctid>202</ctid><countyName>Butte</countyName><stid>6</stid><lat>39.5</lat>"
        "<lon>-121.5</lon><range>0</range><lastUpdated>2020-01-01</lastUpdated>"
        "<cats><item><cid>1</cid><cName>Fire</cName><subcats><item><scid>901</scid>"
        "<scName>Dispatch</scName></item><item><scid>902</scid><scName>Tac</scName></item>"
        "</subcats></item><item><cid>2</cid><cName>Police</cName><subcats><item><scid>903</scid>"
        "<scName>City</scName></item></subcats></item></cats>"
        "<trsList><item><sid>1234</sid><sName>Metro</sName><sType>1</sType><sFlavor>2</sFlavor>"
        "</item></trsList><agencyList><item><aid>55</aid><aName>Sheriff</aName></item>"
        "</agencyList>");
}

// A Motorola Type I system with a fleet map, two sites and three categories.
QByteArray trs_details()
{
    // The empty b2 keeps its place in the fleet map shown: "B-2- -M-A-L-Q-C" has a blank as its
    // third part.
    return answer("getTrsDetails",
        "<sName>Metro</sName><sType>1</sType><sFlavor>1</sFlavor><sVoice>1</sVoice>"
        "<lat>39.5</lat><lon>-121.5</lon><lastUpdated>2020-01-01</lastUpdated>"
        "<sysid><item><sysid>1A2</sysid><wacn></wacn><ct>7</ct></item></sysid>"
        "<bandplan><item><base>851.0125</base><offset>0</offset><spacing>25</spacing></item>"
        "</bandplan><fleetmap><b0>B</b0><b1>2</b1><b2></b2><b3>M</b3><b4>A</b4><b5>L</b5>"
        "<b6>Q</b6><b7>C</b7></fleetmap>");
}

// Two sites with three frequencies between them. South leaves out the position, and its frequency
// has no use, so the optional elements are covered as well.
QByteArray trs_sites()
{
    return answer("getTrsSites",
        "<item><siteDescr>North</siteDescr><lat>39.5</lat><lon>-121.5</lon><siteFreqs>"
        "<item><lcn>1</lcn><freq>851.0125</freq><use>d</use></item>"
        "<item><lcn>2</lcn><freq>852.0125</freq><use>a</use></item></siteFreqs></item>"
        "<item><siteDescr>South</siteDescr><siteFreqs><item><lcn>1</lcn><freq>853.5</freq>"
        "</item></siteFreqs></item>");
}

// Three categories make the window ask for talkgroups three times. The third gets none from
// talkgroups(), which covers a category with nothing in it.
QByteArray trs_cats()
{
    return answer("getTrsTalkgroupCats",
        "<item><tgCid>1</tgCid><sid>1234</sid><tgCname>Fire</tgCname></item>"
        "<item><tgCid>2</tgCid><sid>1234</sid><tgCname>Police</tgCname></item>"
        "<item><tgCid>3</tgCid><sid>1234</sid><tgCname>Public Works</tgCname></item>");
}

// Talkgroups 100 and 101 belong to category 1, 200 to category 2 and none to category 3. The last
// two items leave out the name and the tags.
QByteArray talkgroups()
{
    // The same answer for every category: each keeps only its own.
    return answer("getTrsTalkgroups",
        "<item><tgDec>100</tgDec><tgAlpha>FD</tgAlpha><tgMode>A</tgMode><enc>0</enc>"
        "<tags><item><tagId>3</tagId></item></tags><tgCid>1</tgCid><tgDate>2024-06-14</tgDate>"
        "</item><item><tgDec>101</tgDec><tgMode>D</tgMode><enc>0</enc><tgCid>1</tgCid>"
        "<tgDate>2020-01-01</tgDate></item><item><tgDec>200</tgDec><tgMode>D</tgMode>"
        "<enc>0</enc><tgCid>2</tgCid><tgDate>2024-06-01</tgDate></item>");
}

// Two frequencies, given for whichever subcategory is asked for: a county with three subcategories
// ends up with 3 x 2 = 6 rows, an agency with one subcategory with 2. The first has texts and an
// alpha tag; the second has a colour code instead.
QByteArray subcat_freqs()
{
    return answer("getSubcatFreqs",
        "<item><out>154.28</out><mode>1</mode><descr>Fire Dispatch</descr><alpha>FD</alpha>"
        "<tags><item><tagId>3</tagId></item></tags><lastUpdated>2024-06-15 10:00:00</lastUpdated>"
        "<enc>0</enc></item><item><out>453.125</out><mode>6</mode><colorCode>1</colorCode>"
        "<tags><item><tagId>3</tagId></item></tags><lastUpdated>2019-01-01</lastUpdated></item>");
}

// The interval of each firing of a timer, read as it fires: the time the program asked for,
// however long a loaded machine took to get there.
class TimerFirings : public QObject
{
public:
    // Starts afresh for a new window's timer. A null timer is allowed and simply records nothing.
    void watch(QTimer *timer)
    {
        // Firings of a former window's timer must not be counted as this one's.
        intervals.clear();
        timer_ = timer;
        if (timer)
            timer->installEventFilter(this);
    }
    std::vector<int> intervals;

protected:
    // An event filter runs before the timer handles its own event and emits timeout. The interval
    // is therefore still the one that has just run out, even if the window's slot then sets
    // another.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == timer_ && event->type() == QEvent::Timer)
            intervals.push_back(timer_->interval());
        // Returning true would swallow the event and the timer would never fire for the window.
        return false;
    }

private:
    QTimer *timer_ = nullptr;
};

// Holds a loopback service that answers each SOAP operation, stored settings that point the window
// at it, and the window itself. A test changes answers or intervals first where it needs to,
// creates the window with open() or log_in_now(), then acts through choose() and choose_kind(),
// which return when the window is idle again. What it then checks is the window's controls, its
// session, the boxes shown and the requests the server received.
class ImportWindowTest : public ::testing::Test
{
public:
    ImportWindowTest()
    {
        // The window fetches the service description before its first SOAP request, so this page
        // has to be there for any login to succeed.
        server.set_fixture_page(
            QStringLiteral("/soap2/?wsdl&v=15"), QStringLiteral("rr/service.wsdl"));
        // The settings have to be stored before open() creates a window, since they are what leads
        // it to the loopback server.
        core::save_rr_setting(QStringLiteral("endpoint"), server.url("/soap2/").toString());
        core::save_rr_setting(QStringLiteral("app_key"), QString::fromLatin1(rrtest::app_key));
        core::save_rr_setting(QStringLiteral("country"), QStringLiteral("1"));
        restore_answers();
    }

    // Every operation answers well.
    void restore_answers()
    {
        // Silence and truncation are switches of the server, not answers of one operation, so
        // replacing the answers below would not undo them.
        server.set_silent(false);
        server.set_truncated(false);
        // The end date is shown just as it stands here. A login whose answer lacks it counts as
        // failed.
        server.set_soap_answer("getUserData",
            answer("getUserData",
                "<username>tester</username><subExpireDate>12-31-2027"
                "</subExpireDate>"));
        server.set_soap_answer("getTrsFlavor",
            answer("getTrsFlavor",
                "<item><sFlavor>2</sFlavor><sFlavorDescr>Type II</sFlavorDescr></item>"));
        // An answer with no items is still a good answer: the login goes through, and the system's
        // type is shown as "Motorola" without this table.
        server.set_soap_answer("getTrsType", answer("getTrsType", ""));
        server.set_soap_answer("getTrsVoice",
            answer("getTrsVoice",
                "<item><sVoice>0</sVoice><sVoiceDescr>None</sVoiceDescr></item>"
                "<item><sVoice>1</sVoice><sVoiceDescr>Analog</sVoiceDescr></item>"));
        server.set_soap_answer("getMode",
            answer("getMode",
                "<item><mode>1</mode><modeName>FM</modeName></item>"
                "<item><mode>6</mode><modeName>DMR</modeName></item>"));
        server.set_soap_answer("getTag", answer("getTag", ""));
        server.set_soap_answer("getMetroArea", answer("getMetroArea", ""));
        server.set_soap_answer("getCountryInfo", states());
        server.set_soap_answer("getStateInfo", state_info());
        server.set_soap_answer("getCountyInfo", county_info());
        server.set_soap_answer("getTrsDetails", trs_details());
        server.set_soap_answer("getTrsSites", trs_sites());
        server.set_soap_answer("getTrsTalkgroupCats", trs_cats());
        server.set_soap_answer("getTrsTalkgroups", talkgroups());
        server.set_soap_answer("getSubcatFreqs", subcat_freqs());
        // Sent for whatever agency is asked for, so the session holds aid 77 even after Sheriff,
        // aid 55, was chosen. Its single subcategory leads to one getSubcatFreqs request.
        server.set_soap_answer("getAgencyInfo",
            answer("getAgencyInfo",
                "<aid>77</aid><agencyName>CHP</agencyName><cats><item><cName>Dispatch</cName>"
                "<subcats><item><scid>905</scid><scName>North</scName></item></subcats></item></"
                "cats>"));
        // The state and county ids match California and Butte in the lists above; that is how a
        // ZIP code leads to entries in both boxes.
        server.set_soap_answer("getZipcodeInfo",
            answer("getZipcodeInfo",
                "<zipCode>95926</zipCode><lat>39.7</lat><lon>-121.8</lon><city>Chico</city>"
                "<stid>6</stid><ctid>202</ctid>"));
    }

    // Creates the window with a stored user name and, unless told otherwise, a stored password.
    // With both, the window logs in by itself once its connect timer has run and events are
    // processed; without the password it waits for log_in(). The pointer is overwritten, so a test
    // that opens a second window has to delete the first.
    void open(bool with_password = true)
    {
        core::save_rr_setting(QStringLiteral("user"), QString::fromLatin1(rrtest::user));
        if (with_password)
            keychain.entries.insert(
                QStringLiteral("RadioReference/tester"), QString::fromLatin1(rrtest::password));
        // Short intervals keep the tests quick. The keep-alive ones are copied from the fixture's
        // members here, so a test that changes them must do so before this call.
        ImportIntervals intervals;
        intervals.connect = 10;
        intervals.watchdog = 5000;
        intervals.keep_alive_first = keep_alive_first_ms;
        intervals.keep_alive = keep_alive_ms;
        intervals.recount = 10;
        intervals.statewide = 10;
        window = new ImportWindow(&keychain, nullptr, intervals, [] { return today; });
        // The fixture owns the window. Were it deleted on closing, the destructor would delete it
        // a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // Done before any event is processed, so the timer's first firing cannot be missed.
        keep_alive_intervals.watch(window->findChild<QTimer *>(QStringLiteral("Timer6")));
        // Silence is told when the time runs out.
        window->client().set_timeouts(test::judged_time_out_ms, test::judged_time_out_ms);
    }

    // The body runs before the members are destroyed, so the keychain and the server outlive the
    // window that uses them. Deleting null is harmless when a test opened no window.
    ~ImportWindowTest() override { delete window; }

    // The SOAP operations received so far, in order of arrival. The service description is not
    // among them, because it is not fetched by a POST.
    QStringList operations() const
    {
        QStringList ops;
        for (const auto &post : server.posts())
            ops << test::LoopbackHttpServer::soap_operation(post.body);
        return ops;
    }

    // Waits until no job runs, nor starts again on the window's 10 ms timers.
    void settle()
    {
        // The 20 is longer than the 10 given to the connect, recount and statewide timers, so a
        // job that one of them is about to start is waited for too.
        EXPECT_TRUE(test::settle([this] { return window->job_running(); }, 20));
    }

    // Opens the window and returns when its own login is over.
    void log_in_now()
    {
        open();
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                // No job runs before the connect timer fires either, so job_running() alone would
                // be satisfied too early. The states come with the last of the login's requests,
                // so a filled CboState shows that it got to the end.
                return window->logged_in() && !window->job_running()
                    && box("CboState")->count() > 0;
            },
            test::patience_ms));
        settle();
    }

    // Looks a control up by its object name; the brackets in names such as "TypeOpt(3)" are part
    // of the name. An unknown name or a wrong type gives null, which callers do not check.
    template<class T = QWidget>
    T *find(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    QComboBox *box(const char *name) const { return find<QComboBox>(name); }
    QString text(const char *name) const { return find<QLabel>(name)->text(); }

    // Chooses a box's entry by its text as a user would.
    void choose(const char *name, const QString &entry)
    {
        // findText() wants the whole text with the same case, so the entry must be given with its
        // spaces and an "Updated: " at its end. If it is absent, the assertion leaves this helper
        // but not the test that called it.
        QComboBox *b = box(name);
        const int at = b->findText(entry);
        ASSERT_GE(at, 0) << name << " has no " << entry.toStdString();
        b->setCurrentIndex(at);
        // Setting the index does not emit activated(), which Qt keeps for a user's choice, so it
        // is emitted here. This also makes choosing the entry that is already current count as a
        // new choice, which some tests use to fetch again.
        Q_EMIT b->activated(at);
        settle();
    }
    void choose_kind(Kind kind)
    {
        // The number of the kind is the index in the button's name.
        auto *option =
            window->findChild<QRadioButton *>(QStringLiteral("TypeOpt(%1)").arg(int(kind)));
        // A click on a disabled button does nothing, and the test would go on with the old kind
        // chosen.
        ASSERT_TRUE(option->isEnabled());
        option->click();
        settle();
    }
    // Goes the whole way from login to a trunked system on show. The order matters: each choice
    // fills or enables what the next one needs.
    void show_system()
    {
        log_in_now();
        choose("CboState", "CA / California");
        choose("CboCounty", "Butte");
        choose_kind(Kind::TrunkSystems);
        choose("CboSystem", "Metro / Motorola / Type II /Updated: ");
    }

    // Declared first, so it is in place before the constructor stores any setting and is the last
    // member to go.
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::LoopbackHttpServer server;
    test::FakeKeychain keychain;
    // Null until open(); deleted by the destructor.
    ImportWindow *window = nullptr;
    // The keep-alive asks on its own timer, between whatever else runs; only its own test lets
    // it come.
    int keep_alive_first_ms = test::patience_ms;
    int keep_alive_ms = test::patience_ms;
    TimerFirings keep_alive_intervals;
};

} // namespace

TEST_F(ImportWindowTest, StoredLoginConnectsByItselfAndKeepsAlive)
{
    // Set before log_in_now(), since open() copies both into the window's intervals. They differ
    // so that the record tells the first wait from the later ones.
    keep_alive_first_ms = 400;
    keep_alive_ms = 150;
    log_in_now();
    // The order the login asks in: the user first, so a refused login ends before the tables are
    // fetched, and the country's states last.
    const QStringList login {"getUserData", "getTrsFlavor", "getTrsType", "getTrsVoice", "getMode",
        "getTag", "getMetroArea", "getCountryInfo"};
    EXPECT_EQ(operations().mid(0, login.size()), login); // keep-alives may follow already
    EXPECT_EQ(server.requests().value(0), "/soap2/?wsdl&v=15");
    EXPECT_EQ(text("Label2(12)"), "12-31-2027");
    EXPECT_EQ(find<QLineEdit>("UPassTxt")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box("CboState")->itemText(0), ">>>  Select State <<<");
    // Alabama comes second in the answer but first here, so the entries are in order of their text
    // and not of arrival.
    EXPECT_EQ(box("CboState")->itemText(1), "AL / Alabama");
    EXPECT_TRUE(find<QRadioButton>("TypeOpt(3)")->isEnabled());
    EXPECT_TRUE(find("ZipCodeTxt")->isVisibleTo(window));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.last_message().toStdString();

    // The keep-alive asks for the country first after its long interval, then at the short one.
    const auto keep_alives = [this] { return operations().count("getCountryInfo") - 1; };
    // The login itself asked for the country once, hence the 1 taken off above. Two keep-alives
    // mean the timer has run out at both its intervals.
    ASSERT_TRUE(QTest::qWaitFor([&] { return keep_alives() >= 2; }, test::patience_ms));
    // Stops the test before the two elements are read if fewer firings were noted.
    ASSERT_GE(keep_alive_intervals.intervals.size(), 2u);
    EXPECT_EQ(keep_alive_intervals.intervals[0], 400);
    EXPECT_EQ(keep_alive_intervals.intervals[1], 150);

    // A failing keep-alive shows in the status line, with no box.
    server.set_soap_answer("getCountryInfo", fault("SOAP-ENV:Server", "Down"), 500);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->status_text().startsWith("Keep-alive failed: "); },
            test::patience_ms));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ImportWindowTest, NothingStartsWithoutAStoredPassword)
{
    // The user name is stored all the same, so it is the missing password that holds the login
    // back. Not even the service description is fetched.
    open(false);
    test::pass_time(200); // past the connect timer
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(window->logged_in());
}

TEST_F(ImportWindowTest, LoginFailuresShowTheirTexts)
{
    // An empty status means that the status line is not checked for that case. The message need
    // only be a part of the box's text, while a status given has to match in full.
    struct Case
    {
        const char *name;
        std::function<void(ImportWindowTest &)> set_up;
        const char *status;
        const char *message;
    };
    const Case cases[] = {
        {"no name", [](ImportWindowTest &t) { t.find<QLineEdit>("UNameTxt")->clear(); }, "",
            "Please enter your RadioReference.com username."},
        {"no password", [](ImportWindowTest &t) { t.find<QLineEdit>("UPassTxt")->clear(); }, "",
            "Please enter your RadioReference.com password."},
        {"fault",
            [](ImportWindowTest &t) {
                // A SOAP fault comes with HTTP status 500. The box is expected to show the fault's
                // own text and not the HTTP error.
                t.server.set_soap_answer(
                    "getUserData", fault("SOAP-ENV:Client", "Invalid Username or Password"), 500);
            },
            "INIT not ok, can't read user data.", "Invalid Username or Password"},
        {"no end date",
            [](ImportWindowTest &t) {
                // A well-formed answer that lacks the end date. The status line shows its label
                // with nothing behind it, and the login still fails.
                t.server.set_soap_answer("getUserData", answer("getUserData", "<username/>"));
            },
            "Subscription expires on: ", "No Response From Web Service."},
        {"silence", [](ImportWindowTest &t) { t.server.set_silent(true); },
            "INIT not ok, check firewall settings.", "Unexpected HTTP TimeOut"},
        // Nothing was sent: the status line says why, as the message does, and gives no advice
        // about a firewall.
        {"no application key", [](ImportWindowTest &t) { t.window->client().set_app_key({}); },
            "This build of the program carries no RadioReference application key, so the "
            "RadioReference web service cannot be used. Nothing was sent.",
            "carries no RadioReference application key"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A case may have changed the server's answers or silenced it, so each one starts from
        // good answers, a new window and no boxes noted.
        restore_answers();
        delete window;
        // Keeps the destructor from deleting the old window again should the test end before
        // open() has made a new one.
        window = nullptr;
        dialogs.clear();
        // open(false) adds no password but does not remove one either, so the keychain is emptied
        // to keep the window from logging in by itself.
        keychain.entries.clear();
        open(false);
        find<QLineEdit>("UNameTxt")->setText("tester");
        find<QLineEdit>("UPassTxt")->setText("secret");
        // Comes after open() and the typing, because some cases clear a field or reach into the
        // window's client, and before log_in(), which has to meet the fault.
        c.set_up(*this);
        window->log_in();
        settle();
        EXPECT_FALSE(window->logged_in());
        if (*c.status) {
            EXPECT_EQ(window->status_text(), c.status);
        }
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(dialogs.last_message().contains(c.message))
            << dialogs.last_message().toStdString();
        // The user has to be able to try again after any of these failures.
        EXPECT_TRUE(find("LogInBtn")->isEnabled());
    }
}

TEST_F(ImportWindowTest, TheChainFillsTheBoxesAndEnablesTheKinds)
{
    log_in_now();
    choose("CboState", "CA / California");
    EXPECT_EQ(box("CboCounty")->itemText(0), ">>>  Select  <<<");
    // The prompt and three counties.
    EXPECT_EQ(box("CboCounty")->count(), 4);
    // A state with agencies ends with Agencies chosen; NationWide goes off.
    EXPECT_TRUE(find<QRadioButton>("TypeOpt(2)")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("TypeOpt(3)")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>("TypeOpt(4)")->isEnabled());
    EXPECT_EQ(box("CboSystem")->itemText(0), "   >>> Select <<<");
    EXPECT_EQ(box("CboSystem")->itemText(1), "CHP");
    EXPECT_EQ(text("Label1(6)"), "Agency:");

    choose("CboCounty", "Butte");
    EXPECT_EQ(window->status_text(), "Done");
    EXPECT_EQ(text("Label10(0)"), "39.5");
    // The answer's range is 0, which the window replaces by 25.
    EXPECT_EQ(text("Label10(2)"), "25");
    EXPECT_TRUE(find<QRadioButton>("TypeOpt(0)")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>("TypeOpt(1)")->isEnabled());
    // Choosing a county enables this kind but does not choose it, so no frequencies are fetched
    // until the user asks for them.
    EXPECT_FALSE(find<QRadioButton>("TypeOpt(0)")->isChecked());
    choose_kind(Kind::TrunkSystems);
    EXPECT_EQ(box("CboSystem")->itemText(1), "Metro / Motorola / Type II /Updated: ");
    EXPECT_EQ(text("Label1(6)"), "Trunk Systems:");

    // The agency chosen from the county's list.
    choose_kind(Kind::Agencies);
    choose("CboSystem", "Sheriff");
    EXPECT_EQ(window->status_text(), "Done....");
    // The id comes from the getAgencyInfo answer, which is CHP's whatever was asked for; Sheriff's
    // own id in the county's list is 55.
    EXPECT_EQ(window->session().agency->aid, 77);
    // The keep-alive (getCountryInfo) runs beside the choices on its own timer.
    QStringList fetched = operations();
    fetched.removeAll(QStringLiteral("getCountryInfo"));
    // The agency's one subcategory follows at once, giving one category in the tree and two rows
    // in the list.
    EXPECT_EQ(fetched.mid(fetched.size() - 2), (QStringList {"getAgencyInfo", "getSubcatFreqs"}));
    EXPECT_EQ(window->frequency_tree()->topLevelItemCount(), 1);
    EXPECT_EQ(window->session().lists.list_view[3].size(), 2);
}

TEST_F(ImportWindowTest, StateWideChoosesTheStatewideCountyThenAgencies)
{
    log_in_now();
    choose("CboState", "CA / California");
    choose_kind(Kind::StateWide);
    // The window makes the further choices on its statewide timer, so Agencies may become checked
    // some time after the click.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return find<QRadioButton>("TypeOpt(2)")->isChecked(); }, test::patience_ms));
    settle();
    // The county answer is Butte's even for this county, but the box keeps the entry that was
    // chosen.
    EXPECT_EQ(box("CboCounty")->currentText(), "Statewide");
    EXPECT_FALSE(find<QRadioButton>("TypeOpt(4)")->isChecked());
    // The county's agencies and the state's, each fetched from its own list.
    QStringList entries;
    for (int i = 0; i < box("CboSystem")->count(); ++i)
        entries << box("CboSystem")->itemText(i);
    EXPECT_EQ(entries, (QStringList {"   >>> Select <<<", "CHP", "Sheriff"}));
    choose("CboSystem", "CHP");
    EXPECT_EQ(window->status_text(), "Done....");
}

TEST_F(ImportWindowTest, ATrunkedSystemFillsBothTreesAndTheLists)
{
    show_system();
    // Cuts off the login and the choices before the system. Of the system's own requests the
    // categories must come before the talkgroups, which are asked for once per category.
    EXPECT_EQ(operations().mid(operations().indexOf("getTrsSites")),
        (QStringList {"getTrsSites", "getTrsDetails", "getTrsTalkgroupCats", "getTrsTalkgroups",
            "getTrsTalkgroups", "getTrsTalkgroups"}));
    EXPECT_EQ(window->status_text(), "Done...");
    EXPECT_EQ(text("Label2(0)"), "Motorola");
    EXPECT_EQ(text("Label2(3)"), "B-2- -M-A-L-Q-C");
    EXPECT_EQ(text("Label2(6)"), "2");
    // Nine is three answers of three talkgroups each, before each category drops those of the
    // others. Three are kept, as the tree and the "2 / 3" below show.
    EXPECT_EQ(text("Label2(7)"), "9");
    EXPECT_EQ(text("Label20"), "UHF");
    EXPECT_EQ(window->frequency_tree()->topLevelItem(0)->text(0), "Sites: 2");
    const QTreeWidgetItem *root = window->talkgroup_tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "TalkGroups: 9");
    ASSERT_EQ(root->childCount(), 3);
    // Two talkgroups, one and none give three forms of the text: plural, singular and the bare
    // name.
    EXPECT_EQ(root->child(0)->text(0), "Fire /2 Tgid's");
    EXPECT_EQ(root->child(1)->text(0), "Police /1 Tgid");
    EXPECT_EQ(root->child(2)->text(0), "Public Works");
    const auto &lists = window->session().lists.list_view;
    EXPECT_EQ(lists[1].size(), 3);
    EXPECT_EQ(lists[2].size(), 3);
    EXPECT_EQ(lists[4].size(), 2);
    EXPECT_EQ(lists[5].size(), 3);
    EXPECT_EQ(lists[6].size(), 2);
    EXPECT_EQ(find<QTreeWidget>("ListView6")->topLevelItemCount(), 2);

    // Ticks: a category ticks its talkgroups; the counter follows.
    window->talkgroup_tree()->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    // The second talkgroup stands for all of the category; the neighbouring category must stay as
    // it was.
    EXPECT_EQ(
        window->talkgroup_tree()->topLevelItem(0)->child(0)->child(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(window->talkgroup_tree()->topLevelItem(0)->child(1)->checkState(0), Qt::Unchecked);
    // The counter is brought up to date on the recount timer and not by the tick itself, so it has
    // to be waited for. Two of the three talkgroups kept are ticked.
    ASSERT_TRUE(QTest::qWaitFor([this] { return text("Label3") == "2 / 3"; }, test::patience_ms));
    // A site root ticks every site and frequency; a leaf only itself.
    QTreeWidgetItem *sites = window->frequency_tree()->topLevelItem(0);
    sites->setCheckState(0, Qt::Checked);
    // One root, two sites and three frequencies make six.
    EXPECT_EQ(count_ticked(*window->frequency_tree(), "cc1").ticked, 6);
    sites->child(0)->child(0)->setCheckState(0, Qt::Unchecked);
    // Unticking a frequency does not reach up to its site, though ticking a site reaches down.
    EXPECT_EQ(sites->child(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(find("Command2")->isEnabled());
}

TEST_F(ImportWindowTest, ConventionalFrequenciesAreFetchedOncePerCounty)
{
    log_in_now();
    choose("CboState", "CA / California");
    choose("CboCounty", "Butte");
    choose_kind(Kind::Conventional);
    // One request for each of the county's three subcategories. With two frequencies in each
    // answer, that makes the six rows checked below.
    EXPECT_EQ(operations().count("getSubcatFreqs"), 3);
    EXPECT_EQ(window->status_text(), "Done.");
    EXPECT_EQ(window->frequency_tree()->topLevelItemCount(), 2);
    EXPECT_EQ(window->session().lists.list_view[3].size(), 6);
    EXPECT_EQ(window->session().lists.list_view[7].size(), 3);
    EXPECT_FALSE(find("Check22")->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([this] { return text("Label3") == "0 / 6"; }, test::patience_ms));
    // A refused tick goes again a moment later: the node of that place in the order of adding.
    find<QPushButton>("Command1(0)")->click();
    // Place 0 is the first category. The tick goes on a timer, so the check has to wait for it.
    window->delayed_uncheck(0);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return window->frequency_tree()->topLevelItem(0)->checkState(0) == Qt::Unchecked;
        },
        test::patience_ms));
    // Taking the tick back concerns that one node; what lies below it keeps its tick.
    EXPECT_EQ(window->frequency_tree()->topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
    // Going to another kind and back shows the frequencies already held, so the count stays at 3.
    choose_kind(Kind::TrunkSystems);
    choose_kind(Kind::Conventional);
    EXPECT_EQ(operations().count("getSubcatFreqs"), 3);
    // Choosing a county, even the same one, lets go of what was held, so the next display fetches
    // again: 3 + 3 = 6.
    choose("CboCounty", "Butte");
    choose_kind(Kind::Conventional);
    EXPECT_EQ(operations().count("getSubcatFreqs"), 6);
}

TEST_F(ImportWindowTest, AFailedFetchLeavesAnEmptyDisplayAndAUsableWindow)
{
    struct Case
    {
        const char *operation;
        const char *how;
    };
    // The system's four operations come first, then those behind the other choices. The four ways
    // of failing are used in turn, so each is met twice.
    const Case cases[] = {{"getTrsSites", "fault"}, {"getTrsDetails", "http"},
        {"getTrsTalkgroupCats", "truncated"}, {"getTrsTalkgroups", "silence"},
        {"getSubcatFreqs", "fault"}, {"getCountyInfo", "http"}, {"getStateInfo", "truncated"},
        {"getAgencyInfo", "silence"}};
    log_in_now();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.how);
        // Something of a previous choice is on show first.
        restore_answers();
        // Chosen again in each round, because the failure before has emptied the display, and
        // choosing the county also makes the conventional frequencies due for a new fetch.
        choose("CboState", "CA / California");
        choose("CboCounty", "Butte");
        choose_kind(Kind::TrunkSystems);
        choose("CboSystem", "Metro / Motorola / Type II /Updated: ");
        // Without something on show, the empty trees checked below would prove nothing.
        ASSERT_GT(window->talkgroup_tree()->topLevelItemCount(), 0);
        dialogs.clear();

        // The first two ways spoil the named operation alone. The other two take no operation, so
        // they hold for whatever the window asks next.
        const QString how = QLatin1String(c.how);
        if (how == "fault")
            server.set_soap_answer(c.operation, fault("SOAP-ENV:Server", "Broken"), 500);
        else if (how == "http")
            server.set_soap_answer(c.operation, "oops", 503);
        else if (how == "truncated")
            server.set_truncated(true);
        else
            server.set_silent(true);
        // Makes the choice that leads to the operation. The last branch serves the four operations
        // of a trunked system, which all belong to one choice.
        const QString op = QLatin1String(c.operation);
        if (op == "getSubcatFreqs")
            choose_kind(Kind::Conventional);
        else if (op == "getCountyInfo")
            choose("CboCounty", "Butte");
        else if (op == "getStateInfo")
            choose("CboState", "CA / California");
        else if (op == "getAgencyInfo") {
            // The agencies came with the county, so changing the kind needs no answer from the
            // server; the choice after it does.
            choose_kind(Kind::Agencies);
            choose("CboSystem", "Sheriff");
        } else
            choose("CboSystem", "Metro / Motorola / Type II /Updated: ");
        // The choice above has already waited for the job to end, so good answers can no longer
        // rescue it. They are ready for the next round.
        restore_answers();
        EXPECT_EQ(window->frequency_tree()->topLevelItemCount(), 0);
        EXPECT_EQ(window->talkgroup_tree()->topLevelItemCount(), 0);
        for (const Rows &rows : window->session().lists.list_view)
            EXPECT_TRUE(rows.isEmpty());
        EXPECT_FALSE(window->status_text().isEmpty());
        // A text that asks the user to wait must not stay once nothing is running.
        EXPECT_FALSE(window->status_text().contains("Wait"));
        EXPECT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(find("CboState")->isEnabled());
        // Cancel is for a running job, and none is left.
        EXPECT_FALSE(find("cmd_cancel")->isEnabled());
    }
    // The window goes on working.
    choose("CboState", "CA / California");
    choose("CboCounty", "Butte");
    choose_kind(Kind::TrunkSystems);
    choose("CboSystem", "Metro / Motorola / Type II /Updated: ");
    EXPECT_EQ(window->status_text(), "Done...");
}

TEST_F(ImportWindowTest, CancelStopsTheJob)
{
    show_system();
    server.set_silent(true);
    auto *system = box("CboSystem");
    // Done by hand because choose() would wait until the job had run into its time-out, and the
    // test needs it still running. Entry 1 is the first behind the prompt, the Metro system.
    system->setCurrentIndex(1);
    Q_EMIT system->activated(1);
    // No events have been processed since the choice, so the job and the locked controls are there
    // at once.
    EXPECT_TRUE(window->job_running());
    EXPECT_FALSE(find("CboSystem")->isEnabled());
    EXPECT_FALSE(find("command10")->isEnabled());
    EXPECT_TRUE(find("cmd_cancel")->isEnabled());
    find<QPushButton>("cmd_cancel")->click();
    // Cancelling takes effect within the click; nothing has to be waited for.
    EXPECT_FALSE(window->job_running());
    EXPECT_EQ(window->status_text(), "Cancelled.");
    EXPECT_EQ(window->frequency_tree()->topLevelItemCount(), 0);
    server.set_silent(false);
    choose("CboSystem", "Metro / Motorola / Type II /Updated: ");
    EXPECT_EQ(window->status_text(), "Done...");
}

// The system shown goes while the next one's answers are awaited: its many items are taken down
// then, not in the wait for the next one's display once its answers are in.
TEST_F(ImportWindowTest, TheShownSystemGoesWhileTheNextIsFetched)
{
    show_system();
    ASSERT_GT(window->frequency_tree()->topLevelItemCount(), 0);
    ASSERT_GT(window->talkgroup_tree()->topLevelItemCount(), 0);
    ASSERT_GT(find<QTreeWidget>("ListView6")->topLevelItemCount(), 0);
    server.set_silent(true);
    auto *system = box("CboSystem");
    system->setCurrentIndex(1);
    Q_EMIT system->activated(1);
    ASSERT_TRUE(window->job_running());
    // Checked with no events processed since the choice and no answer received: the old display
    // went as the job started.
    EXPECT_EQ(window->frequency_tree()->topLevelItemCount(), 0);
    EXPECT_EQ(window->talkgroup_tree()->topLevelItemCount(), 0);
    EXPECT_EQ(find<QTreeWidget>("ListView6")->topLevelItemCount(), 0);
    // Ends the job that is still waiting, so that the choice below starts on an idle window.
    find<QPushButton>("cmd_cancel")->click();
    server.set_silent(false);
    choose("CboSystem", "Metro / Motorola / Type II /Updated: ");
    EXPECT_EQ(window->status_text(), "Done...");
    EXPECT_EQ(window->talkgroup_tree()->topLevelItem(0)->text(0), "TalkGroups: 9");
    EXPECT_EQ(find<QTreeWidget>("ListView6")->topLevelItemCount(), 2);
}

TEST_F(ImportWindowTest, ZipCodeSelectsStateAndCounty)
{
    log_in_now();
    auto *zip = find<QLineEdit>("ZipCodeTxt");
    zip->setFocus();
    // Typed key by key so that the field can refuse the letters; what stays is 95926.
    QTest::keyClicks(zip, "9a59x26");
    EXPECT_EQ(zip->text(), "95926");
    QTest::keyClick(zip, Qt::Key_Return);
    // The code leads to the state and then to the county in several fetches, so both the county's
    // name and an idle window are waited for.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return box("CboCounty")->currentText() == "Butte" && !window->job_running(); },
        test::patience_ms));
    settle();
    EXPECT_EQ(box("CboState")->currentText(), "CA / California");
    EXPECT_EQ(text("Label2(15)"), "Chico");
    EXPECT_EQ(text("Label2(18)"), "6");
    EXPECT_EQ(window->session().county->ctid, 202);

    // An unknown code selects nothing and empties the box.
    server.set_soap_answer("getZipcodeInfo", answer("getZipcodeInfo", ""));
    // One more request afterwards means that the lookup was the only one: no state or county was
    // fetched for an unknown code.
    const int posts = int(server.posts().size());
    zip->setText("00001");
    QTest::keyClick(zip, Qt::Key_Return);
    settle();
    EXPECT_EQ(zip->text(), "");
    EXPECT_EQ(server.posts().size(), posts + 1);
    // The choice made before is left alone.
    EXPECT_EQ(box("CboCounty")->currentText(), "Butte");
}

TEST_F(ImportWindowTest, AddressLookupFindsTheZipCode)
{
    // A server of its own, so its requests are counted apart from those of the radio service.
    test::LoopbackHttpServer geocoder;
    geocoder.set_page("/maps/api/geocode/xml",
        "<GeocodeResponse><status>OK</status><result><address_component><long_name>95926"
        "</long_name><short_name>95926</short_name><type>postal_code</type></address_component>"
        "<formatted_address>Main St &amp; 1st, Chico</formatted_address></result>"
        "</GeocodeResponse>");
    // Stored before log_in_now() creates the window, in the settings group "gps".
    core::save_setting("geocode_url", geocoder.url("/").toString(), "gps");
    core::save_setting("geocode_key", "k1", "gps");
    log_in_now();
    auto *address = find<QLineEdit>("Text2");
    address->setText("1 Main St & 1st");
    QTest::keyClick(address, Qt::Key_Return);
    // The lookup does not stop at the ZIP code: it goes on to the state and county just as a typed
    // code does.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return box("CboCounty")->currentText() == "Butte" && !window->job_running(); },
        test::patience_ms));
    // The "&" in the address has to be sent as %26, or it would end the address parameter there;
    // blanks go as %20.
    EXPECT_EQ(geocoder.requests().value(0),
        "/maps/api/geocode/xml?address=1%20Main%20St%20%26%201st&key=k1");
    EXPECT_EQ(find<QLineEdit>("ZipCodeTxt")->text(), "95926");
}

TEST_F(ImportWindowTest, NameSearchSelectsTheFirstNodeAdded)
{
    log_in_now();
    choose("CboState", "CA / California");
    choose("CboCounty", "Butte");
    choose_kind(Kind::Conventional);
    auto *search = find<QLineEdit>("txtSearch");
    search->setText("Fire");
    // Leaves only the boxes of the search itself to be compared.
    dialogs.clear();
    window->search_name();
    EXPECT_EQ(dialogs.messages(), QStringList {"Fire"});
    ASSERT_NE(window->frequency_tree()->currentItem(), nullptr);
    // The category matches; its first subcategory is selected.
    EXPECT_EQ(window->frequency_tree()->currentItem()->text(0), "Dispatch / 2 Frequencies");
    // Apart from case this is the description of a frequency in the answer, yet the search reports
    // nothing found. The selection stays where the last hit put it.
    search->setText("fire dispatch");
    dialogs.clear();
    window->search_name();
    EXPECT_EQ(dialogs.last_message(), "String not found");
    EXPECT_EQ(window->frequency_tree()->currentItem()->text(0), "Dispatch / 2 Frequencies");
}

// Pictures of a trunked and a conventional display, for a person to look at: run with
// ZOR_SCREENSHOT_DIR set (under Xvfb or offscreen).
TEST_F(ImportWindowTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("ZOR_SCREENSHOT_DIR");
    // Checked before the login, so an ordinary run skips this test without opening a window.
    if (folder.isEmpty())
        GTEST_SKIP() << "ZOR_SCREENSHOT_DIR not set";
    show_system();
    window->resize(1150, 800);
    window->show();
    window->frequency_tree()->expandAll();
    window->talkgroup_tree()->expandAll();
    // Gives the window time to lay out and paint the opened trees before the picture is taken.
    QTest::qWait(100);
    EXPECT_TRUE(window->grab().save(folder + "/rr_import_trunked.png"));
    choose_kind(Kind::Conventional);
    window->frequency_tree()->expandAll();
    QTest::qWait(100);
    EXPECT_TRUE(window->grab().save(folder + "/rr_import_conventional.png"));
}
