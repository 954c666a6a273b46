// Import end to end: the window fetches a system or a county from a loopback service, nodes are
// ticked, Import runs, and the data tree holds exactly the lines of a hand-written expected file.
#include "core/settings.h"
#include "import_rows.h"
#include "model/workspace.h"
#include "rr/client/rr_fixture.h"
#include "rr/import/import_command.h"
#include "rr/import/import_window.h"
#include "rr/import/tree_widgets.h"
#include "support/fake_keychain.h"
#include "support/loopback_http_server.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <gtest/gtest.h>

using namespace rr::import;
using rrtest::answer;

namespace {

// One item of a getTrsTalkgroups answer. Texts are pasted in without XML escaping, so they must
// not hold & or <. An empty text still gives its element, only with nothing in it.
QByteArray talkgroup(const char *dec, const char *alpha, const char *descr, const char *mode,
    int cid, const char *subfleet = "")
{
    return QByteArray("<item><tgDec>") + dec + "</tgDec><tgAlpha>" + alpha + "</tgAlpha><tgDescr>"
        + descr + "</tgDescr><tgMode>" + mode + "</tgMode><tgSubfleet>" + subfleet
        + "</tgSubfleet><enc>0</enc><tgCid>" + QByteArray::number(cid)
        + "</tgCid><tgDate>2020-01-01</tgDate></item>";
}

// One item of a site's siteFreqs list. Colour and channel id are sent as empty elements when a
// case does not give them.
QByteArray site_freq(const char *lcn, const char *freq, const char *use, const char *colour = "",
    const char *channel_id = "")
{
    return QByteArray("<item><lcn>") + lcn + "</lcn><freq>" + freq + "</freq><use>" + use
        + "</use><colorCode>" + colour + "</colorCode><ch_id>" + channel_id + "</ch_id></item>";
}

// A plan of one entry with offset 0, to be placed inside a site's item. A plan for the whole
// system goes into TrsAnswers::details instead.
QByteArray band_plan(const char *base, const char *spacing)
{
    return QByteArray("<bandplan><item><base>") + base + "</base><offset>0</offset><spacing>"
        + spacing + "</spacing></item></bandplan>";
}

// A trunked system as the service gives it.
struct TrsAnswers
{
    // Type and flavor are sent twice by show_trs, in the county's system list and in
    // getTrsDetails, so both answers agree.
    int type = 1;
    int flavor = 2;
    QByteArray details; // inside getTrsDetails, after the type and flavor
    QByteArray sites; // items of getTrsSites
    // Names joined by commas, split by show_trs: "Fire,Police" makes category 1 Fire and category
    // 2 Police. A name can therefore hold no comma itself.
    QByteArray cats; // tgCname by tgCid 1, 2, ...
    // The place in the list decides the category: entry 0 answers the request for tgCid 1. The cid
    // given to talkgroup() for its items has to match that.
    QList<QByteArray> talkgroups; // items of getTrsTalkgroups by tgCid 1, 2, ...
};

// The mode is a number from the getMode answer in the fixture's constructor: 1 is FM, 2 is P25, 6
// is DMR. Whatever is passed as dmr is added inside the item, after the common elements.
QByteArray conv_freq(const char *out, const char *mode, const char *descr, const char *alpha,
    const char *tone, const QByteArray &dmr = {})
{
    return QByteArray("<item><out>") + out + "</out><mode>" + mode + "</mode><descr>" + descr
        + "</descr><alpha>" + alpha + "</alpha><tone>" + tone
        + "</tone><enc>0</enc><lastUpdated>2019-01-01</lastUpdated>" + dmr + "</item>";
}

// Elements for the last argument of conv_freq; on their own they are no complete item.
QByteArray dmr_fields(const char *colour, const char *slot, const char *tg, const char *callsign)
{
    return QByteArray("<colorCode>") + colour + "</colorCode><slot>" + slot + "</slot><tg>" + tg
        + "</tg><callsign>" + callsign + "</callsign>";
}

// The element as it stands in a getSubcatFreqs request. The server picks an answer by finding this
// text, so it must match the request's spelling exactly, type attribute included.
QByteArray subcat_marker(int scid)
{
    return "<scid xsi:type=\"xsd:int\">" + QByteArray::number(scid) + "</scid>";
}

// Reads an expected file as the list that lines() is compared with. A file that does not open is
// reported by EXPECT, since gtest's ASSERT cannot be used in a function that returns a value; the
// list is then empty.
QStringList expected_lines(const QString &name)
{
    QFile file(test::fixture(QStringLiteral("rr/import/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    // The newline at the end of the file would otherwise leave an empty last entry, which the dump
    // never has. Blank lines elsewhere in the file are dropped too.
    lines.removeAll(QString());
    return lines;
}

// Runs a real ImportWindow against a loopback service. The constructor stores the settings and the
// answers common to the tests; show_trs or show_county then adds the answers of one case and opens
// the window. After that a test ticks nodes, imports, and compares lines() with an expected file.
// Answers must be in place before the window asks for them, so a new case sets its answers first
// and opens the window last.
class ImportEndToEnd : public ::testing::Test
{
public:
    ImportEndToEnd()
    {
        server.set_fixture_page(
            QStringLiteral("/soap2/?wsdl&v=15"), QStringLiteral("rr/service.wsdl"));
        // The window reads its endpoint from the settings, so this must be stored before a window
        // is made; it is what leads the requests to the loopback server.
        core::save_rr_setting(QStringLiteral("endpoint"), server.url("/soap2/").toString());
        core::save_rr_setting(QStringLiteral("app_key"), QString::fromLatin1(rrtest::app_key));
        core::save_rr_setting(QStringLiteral("country"), QStringLiteral("1"));
        core::save_rr_setting(QStringLiteral("user"), QString::fromLatin1(rrtest::user));
        // The password is kept in the keychain and not in the settings, so the login needs this
        // entry besides the user name stored above.
        keychain.entries.insert(
            QStringLiteral("RadioReference/tester"), QString::fromLatin1(rrtest::password));
        server.set_soap_answer("getUserData",
            answer("getUserData",
                "<username>tester</username><subExpireDate>12-31-2027</subExpireDate>"));
        // Holds the flavors the tests below use: 1, 3, 4, 5, 6 and 10. A new case with another
        // flavor needs an item here as well.
        server.set_soap_answer("getTrsFlavor",
            answer("getTrsFlavor",
                "<item><sFlavor>1</sFlavor><sFlavorDescr>Type I</sFlavorDescr></item>"
                "<item><sFlavor>3</sFlavor><sFlavorDescr>Tier 3 Standard</sFlavorDescr></item>"
                "<item><sFlavor>4</sFlavor><sFlavorDescr>Conventional Networked</sFlavorDescr>"
                "</item><item><sFlavor>5</sFlavor><sFlavorDescr>Standard</sFlavorDescr></item>"
                "<item><sFlavor>6</sFlavor><sFlavorDescr>Phase II</sFlavorDescr></item>"
                "<item><sFlavor>10</sFlavor><sFlavorDescr>Narrowband</sFlavorDescr></item>"));
        // These lists are answered without items, so that the requests succeed though no test here
        // depends on their content.
        server.set_soap_answer("getTrsType", answer("getTrsType", ""));
        server.set_soap_answer("getTrsVoice", answer("getTrsVoice", ""));
        server.set_soap_answer("getMode",
            answer("getMode",
                "<item><mode>1</mode><modeName>FM</modeName></item>"
                "<item><mode>2</mode><modeName>P25</modeName></item>"
                "<item><mode>6</mode><modeName>DMR</modeName></item>"));
        server.set_soap_answer("getTag", answer("getTag", ""));
        server.set_soap_answer("getMetroArea", answer("getMetroArea", ""));
        // One state with one county is enough: open_window picks entry 1 in both boxes. The county
        // id 202 is the one set_county answers for.
        server.set_soap_answer("getCountryInfo",
            answer("getCountryInfo",
                "<stateList><item><stid>6</stid><stateName>California</stateName>"
                "<stateCode>CA</stateCode></item></stateList>"));
        server.set_soap_answer("getStateInfo",
            answer("getStateInfo",
                "<stid>6</stid><stateName>California</stateName><countyList><item><ctid>202"
                "</ctid><countyName>Butte</countyName></item></countyList>"));
        ws.gps_settings_text = QStringLiteral("00000000N,000000000W,1,0");
    }
    // The body runs before the members are destroyed, so the window goes while the keychain, the
    // server and the workspace it points to still exist.
    ~ImportEndToEnd() override { delete window; }

    // The county has two categories: Fire with subcategories 901 Dispatch and 902 Tac, and Police
    // with 903 City. Only Tac carries a location and range of its own. An empty trs_item gives a
    // county without trunked systems.
    void set_county(const QByteArray &trs_item)
    {
        server.set_soap_answer("getCountyInfo",
            answer("getCountyInfo",
                "<ctid>202</ctid><countyName>Butte</countyName><stid>6</stid><lat>39.5</lat>"
                "<lon>-121.5</lon><range>0</range><cats><item><cid>1</cid><cName>Fire</cName>"
                "<subcats><item><scid>901</scid><scName>Dispatch</scName></item><item>"
                "<scid>902</scid><scName>Tac</scName><lat>39.7</lat><lon>-121.8</lon>"
                "<range>5</range></item></subcats></item><item><cid>2</cid><cName>Police"
                "</cName><subcats><item><scid>903</scid><scName>City</scName></item></subcats>"
                "</item></cats><trsList>"
                    + trs_item + "</trsList>"));
    }

    // Opens the window, waits for its login and the state list, then chooses the state and the
    // county. It returns void because ASSERT needs that.
    void open_window()
    {
        // Short intervals keep the tests quick. settle() relies on them: its quiet time of 20 has
        // to stay longer than both.
        ImportIntervals intervals;
        intervals.connect = 10;
        intervals.recount = 10;
        // A fixed day instead of today's, earlier than the expiry in the getUserData answer, so
        // the outcome does not change with the calendar.
        window = new ImportWindow(&keychain, nullptr, intervals, [] { return QDate(2024, 6, 15); });
        // The fixture owns the window and deletes it. Were the window to delete itself on closing,
        // the destructor would delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->client().set_timeouts(test::patience_ms, test::patience_ms);
        window->set_workspace(&ws);
        // qWaitFor keeps the event loop running, which the window's timers and network replies
        // need. A plain sleep would stop them.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                // No running job is not enough, as the list may not have been asked for yet. More
                // than one entry means a state stands below the first line of the box.
                return window->logged_in() && !window->job_running()
                    && box("CboState")->count() > 1;
            },
            test::patience_ms));
        // The state comes first, because the counties are filled from the getStateInfo answer to
        // that choice. Each choose() waits until its fetches are done.
        choose("CboState", 1);
        choose("CboCounty", 1);
    }

    // A trunked system shown in the window.
    void show_trs(const TrsAnswers &a)
    {
        // The single system of the county, which the choice of entry 1 in CboSystem picks at the
        // end.
        set_county("<item><sid>1234</sid><sName>Metro</sName><sType>" + QByteArray::number(a.type)
            + "</sType><sFlavor>" + QByteArray::number(a.flavor) + "</sFlavor></item>");
        server.set_soap_answer("getTrsDetails",
            answer("getTrsDetails",
                "<sName>Metro</sName><sType>" + QByteArray::number(a.type) + "</sType><sFlavor>"
                    + QByteArray::number(a.flavor) + "</sFlavor>" + a.details));
        server.set_soap_answer("getTrsSites", answer("getTrsSites", a.sites));
        QByteArray cats;
        const QList<QByteArray> names = a.cats.split(',');
        // Ids start at 1 while the list starts at 0, so names[0] gets tgCid 1. The loop over the
        // talkgroups counts the same way.
        for (int i = 0; i < names.size(); ++i)
            cats += "<item><tgCid>" + QByteArray::number(i + 1) + "</tgCid><tgCname>" + names[i]
                + "</tgCname></item>";
        server.set_soap_answer("getTrsTalkgroupCats", answer("getTrsTalkgroupCats", cats));
        for (int i = 0; i < a.talkgroups.size(); ++i)
            server.set_soap_answer_when("getTrsTalkgroups",
                "<tgCid xsi:type=\"xsd:int\">" + QByteArray::number(i + 1) + "</tgCid>",
                answer("getTrsTalkgroups", a.talkgroups[i]));
        // Only now, with the answers set: opening the window already fetches the county, and
        // choosing the system fetches its details, sites and talkgroups.
        open_window();
        // The button is clicked, not just checked, so that the handlers of a user's click run too.
        // The systems must be listed before one can be chosen, hence the settle() between.
        window->findChild<QRadioButton *>(QStringLiteral("TypeOpt(0)"))->click();
        settle();
        choose("CboSystem", 1);
    }

    // The county's conventional frequencies shown in the window.
    void show_county(const QByteArray &dispatch, const QByteArray &tac, const QByteArray &city)
    {
        // No trunked system: this case is about the categories alone.
        set_county(QByteArray());
        // Each subcategory gets its own answer, chosen by the id in the request. With a single
        // answer for all three, the same rows would turn up under Dispatch, Tac and City.
        server.set_soap_answer_when(
            "getSubcatFreqs", subcat_marker(901), answer("getSubcatFreqs", dispatch));
        server.set_soap_answer_when(
            "getSubcatFreqs", subcat_marker(902), answer("getSubcatFreqs", tac));
        server.set_soap_answer_when(
            "getSubcatFreqs", subcat_marker(903), answer("getSubcatFreqs", city));
        open_window();
        window->findChild<QRadioButton *>(QStringLiteral("TypeOpt(1)"))->click();
        settle();
    }

    // Waits until no job runs, nor starts again on the window's 10 ms timers.
    void settle()
    {
        // One idle moment proves nothing, since a timer may be about to start the next job. The
        // wait therefore asks for quiet of 20, twice the interval of 10 set in open_window.
        ASSERT_TRUE(test::settle([this] { return window->job_running(); }, 20));
    }
    QComboBox *box(const char *name) const
    {
        return window->findChild<QComboBox *>(QLatin1String(name));
    }
    // Picks an entry as a user would and waits for what the choice fetches. The index is checked
    // first, so a list that was not filled fails here under the name of its box.
    void choose(const char *name, int at)
    {
        QComboBox *b = box(name);
        ASSERT_GT(b->count(), at) << name;
        b->setCurrentIndex(at);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by
        // hand; otherwise the handlers connected to it would not run.
        Q_EMIT b->activated(at);
        settle();
    }
    // Ticks the node with the key as a user does: its children follow.
    void tick(QTreeWidget *tree, const QString &key)
    {
        // The iterator goes through nested nodes as well, so a key at any depth is found. The
        // search ends at the first match.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if (node_key(*it) == key) {
                (*it)->setCheckState(0, Qt::Checked);
                return;
            }
        }
        // Marks the test as failed but lets it run on, so a wrong key is named next to the
        // difference in lines that it causes.
        ADD_FAILURE() << "no node " << key.toStdString();
    }
    // Imports the window's snapshot with options the window has no boxes for here.
    void import_with(const std::function<void(ImportOptions &)> &options)
    {
        // Lists, ticks and box texts come from the window; only the options are replaced. The
        // snapshot is a copy, so the window's own options stay as they are for the next import.
        ImportSelection s = window->import_selection();
        // The expected files take the options' plain values, whatever the window's stored
        // options start at; each case sets what it needs.
        s.options = ImportOptions {};
        options(s.options);
        window->import_snapshot(s);
    }
    // Dumps the whole workspace, not just the newest system: after two imports in one test the
    // expected file must hold both.
    QStringList lines() const { return rrimport_test::dump(ws.tv_data); }

    // Members are built in the order they are declared and destroyed in reverse, so the
    // environment is there before the others and outlives them.
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::LoopbackHttpServer server;
    test::FakeKeychain keychain;
    model::Workspace ws;
    ImportWindow *window = nullptr;
};

} // namespace

// Imports the same ticked nodes twice into one workspace, first with the primary and alternate
// control channel options, then without them. The two results become systems 1 and 2 and are
// compared together.
TEST_F(ImportEndToEnd, MotorolaTypeISomeSitesBothControlChannelModes)
{
    TrsAnswers a;
    a.type = 1;
    a.flavor = 1;
    // The system's own band plan and a fleet map of eight blocks, b0 to b7, with b2 left empty so
    // that a block without a value is covered.
    a.details = "<bandplan><item><base>851.0125</base><offset>0</offset><spacing>25</spacing>"
                "</item></bandplan><fleetmap><b0>B</b0><b1>2</b1><b2></b2><b3>M</b3><b4>A</b4>"
                "<b5>L</b5><b6>Q</b6><b7>C</b7></fleetmap>";
    // The sites differ on purpose: North has a location and three frequencies with the uses "d",
    // "a" and none, Middle is never ticked and must stay out, and South is marked as rebanded.
    a.sites = "<item><siteDescr>North</siteDescr><lat>45.5</lat><lon>-122.25</lon><range>0"
              "</range><siteFreqs>"
        + site_freq("1", "851.0125", "d") + site_freq("2", "852.0125", "a")
        + site_freq("3", "853.0125", "")
        + "</siteFreqs></item><item><siteDescr>Middle</siteDescr><siteFreqs>"
        + site_freq("1", "854.0125", "d")
        + "</siteFreqs></item><item><siteDescr>South</siteDescr><rebanded>1</rebanded>"
          "<siteFreqs>"
        + site_freq("1", "855.0125", "d") + site_freq("2", "856.0125", "") + "</siteFreqs></item>";
    a.cats = "Fire,Police";
    // Talkgroup 101 has no alpha text and a comma in its description. Records separate their
    // fields by commas, so such a name must not add a field.
    a.talkgroups = {talkgroup("100", "FD Disp", "Fire Dispatch", "A", 1)
            + talkgroup("101", "", "Fire Tac, 2", "D", 1),
        talkgroup("200", "PD", "Police Main", "T", 2)};
    show_trs(a);
    // Sites 1 and 3 are ticked, leaving a gap at Middle. For the talkgroups the first category is
    // ticked whole, but in the second a single node; its key ends in 0, its place in the category,
    // not in its number 200.
    tick(window->frequency_tree(), "cc1s1");
    tick(window->frequency_tree(), "cc1s3");
    tick(window->talkgroup_tree(), "c2s1");
    tick(window->talkgroup_tree(), "tgr-c2s2d0");

    import_with([](ImportOptions &o) {
        o.name_option = SystemNameOption::Custom;
        o.custom_name = "Metro Type I";
        o.primary_cc = true;
        o.alternate_cc = true;
        o.import_gps = true;
        o.quick_key = "5";
    });
    // The ticks are still those set above. Only the name is given here, so the other options have
    // their plain values.
    import_with([](ImportOptions &o) {
        o.name_option = SystemNameOption::Custom;
        o.custom_name = "Metro All";
    });
    EXPECT_EQ(lines(), expected_lines("motorola_type1.txt"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.last_message().toStdString();
    EXPECT_EQ(window->findChild<QLabel *>("Label24(2)")->text(), "0");
    // System 2 is the second import, which must get the same type code as any Motorola system.
    EXPECT_EQ(ws.system_table.at(2, model::SystemTable::type_col), "1");
}

// Runs one small system of each type through a fresh window and checks its lines and type code. A
// new type needs an entry in the table, an expected file and, if its flavor is new, an item in the
// getTrsFlavor answer.
TEST_F(ImportEndToEnd, TrunkTypesFromTheService)
{
    struct Case
    {
        const char *file;
        TrsAnswers answers;
        // Node keys to tick. Three of the cases tick no site: each has just one, and a lone site
        // is imported whole even when nothing in it is ticked.
        QStringList ticks;
        std::function<void(ImportOptions &)> options;
        // What the system table's type column must hold after the import.
        const char *type_code;
    };
    const auto no_options = [](ImportOptions &) {};
    const Case cases[] = {
        {"edacs_afs.txt",
            {2, 10, "",
                "<item><siteDescr>Hill</siteDescr><siteFreqs>" + site_freq("1", "866.0375", "d")
                    + site_freq("2", "867.0375", "") + "</siteFreqs></item>",
                "Ops",
                {talkgroup("1234", "OPS 1", "Operations", "D", 1)
                    + talkgroup("100", "", "Patrol", "A", 1)}},
            {"c2s1"},
            [](ImportOptions &o) {
                o.edacs_afs = true;
                o.name_option = SystemNameOption::Custom;
                o.custom_name = "Edacs Net";
            },
            "2"},
        {"p25_site_plan.txt",
            {8, 6, "",
                "<item><siteDescr>Alpha</siteDescr>" + band_plan("851.00625", "6.25")
                    + "<siteFreqs>" + site_freq("1", "851.00625", "d") + site_freq("2", "851.5", "")
                    + "</siteFreqs></item><item><siteDescr>Beta</siteDescr><siteFreqs>"
                    + site_freq("1", "852", "d") + "</siteFreqs></item>",
                "Law", {talkgroup("5001", "LAW DSP", "Law Dispatch", "D", 1)}},
            {"cc1s1", "c2s1"},
            [](ImportOptions &o) {
                // In this case only Alpha has a band plan and only Alpha is ticked, so Beta and
                // its frequency 852 must not appear in the result.
                o.short_alpha = true;
                o.primary_cc = true;
                o.name_option = SystemNameOption::Custom;
                o.custom_name = "County P25";
            },
            "5"},
        {"dmr_tier3.txt",
            {12, 3, "",
                "<item><siteDescr>Peak</siteDescr><ran>1</ran><siteFreqs>"
                    + site_freq("1", "453.5", "d", "2", "7")
                    + site_freq("2", "453.75", "", "2", "8") + "</siteFreqs></item>",
                "Ops", {talkgroup("3101", "", "Ops Main", "D", 1)}},
            {"c2s1"}, no_options, "7"},
        {"nxdn_networked.txt",
            {11, 4, "",
                "<item><siteDescr>Ridge</siteDescr><ran>99</ran><siteFreqs>"
                    + site_freq("1", "451.1", "", "", "12") + "</siteFreqs></item>",
                "Net", {talkgroup("10", "", "Net Call", "D", 1)}},
            {"c2s1"}, no_options, "10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Each case needs a new window, since the old one still shows the previous system. In the
        // first round the pointer is null and delete does nothing.
        delete window;
        window = nullptr;
        // With the tree empty the next import takes number 1 again, which both the expected files
        // and the type check below count on.
        ws.tv_data.clear();
        show_trs(c.answers);
        // Keys starting with "cc1" belong to sites and are found in the frequency tree; the
        // remaining keys of the table are talkgroup categories.
        for (const QString &key : c.ticks)
            tick(key.startsWith("cc1") ? window->frequency_tree() : window->talkgroup_tree(), key);
        import_with(c.options);
        EXPECT_EQ(lines(), expected_lines(c.file));
        EXPECT_EQ(ws.system_table.at(1, model::SystemTable::type_col), c.type_code);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.last_message().toStdString();
    }
}

// Goes through the button instead of import_with, so the options are the window's own, as a user
// would get them.
TEST_F(ImportEndToEnd, LtrByTheImportButton)
{
    TrsAnswers a;
    a.type = 3;
    a.flavor = 5;
    a.sites = "<item><siteDescr>Tower</siteDescr><siteFreqs>" + site_freq("1", "460.125", "")
        + site_freq("2", "460.375", "") + "</siteFreqs></item>";
    a.cats = "Dispatch";
    // One number of four digits and one of five, so both lengths pass through the import.
    a.talkgroups = {talkgroup("1023", "", "Dispatch One", "A", 1)
        + talkgroup("10023", "", "Dispatch Two", "A", 1)};
    show_trs(a);
    // The node above the categories: ticking it takes in the talkgroups below it.
    tick(window->talkgroup_tree(), "c2");
    window->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(lines(), expected_lines("ltr.txt"));
    EXPECT_TRUE(ws.system_changed(1));
}

// Imports the whole county twice, with a group per subcategory and then with plain options, and
// compares both systems in one expected file.
TEST_F(ImportEndToEnd, ConventionalCountyWithAndWithoutGroups)
{
    // The four rows cover different tone texts: PL, CSQ, DPL and NAC. The NAC row is also the only
    // one in mode 2, P25. Two rows have no alpha text.
    show_county(conv_freq("154.28", "1", "Fire Dispatch", "FD", "131.8 PL")
            + conv_freq("154.43", "1", "Fire Command", "", "CSQ"),
        conv_freq("153.83", "1", "Fire Tac 1", "", "023 DPL"),
        conv_freq("155.55", "2", "Police Dispatch", "PD", "293 NAC"));
    tick(window->frequency_tree(), "c1");
    tick(window->frequency_tree(), "c2");
    import_with([](ImportOptions &o) {
        o.conv_groups = true;
        o.name_option = SystemNameOption::AgencyOrCounty;
        o.quick_key = "3";
    });
    // A second snapshot with the same ticks but no groups, custom name source or quick key; it is
    // added beside the first system.
    import_with([](ImportOptions &) {});
    EXPECT_EQ(lines(), expected_lines("conv_county.txt"));
    EXPECT_EQ(ws.system_table.at(1, model::SystemTable::used_col), "1");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.last_message().toStdString();
}

// Mixes an FM row with DMR rows, some sharing a frequency, and imports them through the window's
// own boxes and button.
TEST_F(ImportEndToEnd, DmrRowsAloneAndInAGroup)
{
    // Transit A and B share 453.125 and differ in slot and talkgroup, while Solo is alone on 460.5
    // with neither talkgroup nor callsign.
    show_county(conv_freq("154.28", "1", "Fire Dispatch", "FD", "131.8 PL"),
        conv_freq("153.83", "1", "Fire Tac 1", "", "023 DPL"),
        conv_freq("453.125", "6", "Transit A", "Transit A", "", dmr_fields("1", "1", "100", "WXY1"))
            + conv_freq(
                "453.125", "6", "Transit B", "Transit B", "", dmr_fields("1", "2", "200", "WXY1"))
            + conv_freq("460.5", "6", "Solo", "Solo Chan", "", dmr_fields("3", "1", "", "")));
    // Takes Tac but not Dispatch, so 154.28 must not be imported. The tick on "c2" brings in the
    // DMR rows of City.
    tick(window->frequency_tree(), "c1s2");
    tick(window->frequency_tree(), "c2");
    // The boxes must be set before the button is clicked, as this import takes its options from
    // the window.
    window->findChild<QCheckBox *>(QStringLiteral("Check22"))->setChecked(true);
    // One group for the county: "Create Conv Groups" starts ticked in a fresh store.
    window->findChild<QCheckBox *>(QStringLiteral("Check4(1)"))->setChecked(false);
    window->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(lines(), expected_lines("dmr_rows.txt"));
    // The three DMR rows lie on two frequencies, and two systems, 2 and 3, are expected with the
    // DMR code.
    for (const int n : {2, 3})
        EXPECT_EQ(ws.system_table.at(n, model::SystemTable::type_col), "8");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.last_message().toStdString();
}
