/*
 * Feeds SOAP answers built in memory to the rr::parse_ functions and checks the records they
 * return. The texts come from answer, nil_answer and fault, so neither a server nor a client is
 * involved. A parse yields either a value or a failure with a kind and a message, and ok() tells
 * which. Beyond plain fields, the tests pin down what absent, empty, nil and unreadable elements
 * turn into, and which names have their commas replaced, since that differs from one operation to
 * the next. The last test covers answers that must fail.
 */
#include "rr/client/name_tables.h"
#include "rr/client/parsers.h"
#include "rr_fixture.h"

#include <QLocale>

using namespace rrtest;
using rr::Failure;

namespace {

// Runs a test body under a locale that writes decimals with a comma.
struct CommaLocale
{
    CommaLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // Runs also when a failed ASSERT leaves the test early, so the comma locale cannot leak into
    // later tests.
    ~CommaLocale() { QLocale::setDefault(previous); }
    // Members are built before the constructor body runs, and a default QLocale takes the current
    // default, so this holds the old locale by the time the body replaces it.
    QLocale previous;
};

} // namespace

TEST(Parsers, TrsDetailsReadEveryPartAndItsEdgeCases)
{
    // Filled, nil and absent elements are mixed on purpose: sState is nil, the band plan has no
    // offset, and the fleet map holds only b0 and b7.
    const auto full = rr::parse_trs_details(answer("getTrsDetails",
        "<sName>Metro, Radio</sName><sType>1</sType><sFlavor>2</sFlavor><sVoice>3</sVoice>"
        "<sCity>Springfield</sCity><sCounty><item><ctid>201</ctid></item><item><ctid>202</ctid>"
        "</item></sCounty><sState xsi:nil=\"true\"/><sCountry>USA</sCountry><lat>40.5</lat>"
        "<lon>-89.25</lon><range>30</range><lastUpdated>2012-03-05 10:11:12</lastUpdated>"
        "<sysid><item><sysid>1A2</sysid><wacn>BEE00</wacn><ct>7</ct></item></sysid>"
        "<bandplan><item><base>851.0125</base><spacing>25</spacing></item></bandplan>"
        "<fleetmap><b0>1</b0><b7>14</b7></fleetmap>"));
    ASSERT_TRUE(full.ok());
    const rr::TrsDetails &d = full.value();
    EXPECT_EQ(d.sName, "Metro, Radio");
    EXPECT_EQ(d.sType, 1);
    EXPECT_EQ(d.sVoice, 3);
    // The list keeps just the ctid of each item, in the order of the answer.
    EXPECT_EQ(d.sCounty, (QList<qint32> {201, 202}));
    EXPECT_TRUE(d.sState.isEmpty());
    EXPECT_DOUBLE_EQ(d.lon, -89.25);
    ASSERT_EQ(d.sysid.size(), 1);
    EXPECT_EQ(d.sysid[0].wacn, "BEE00");
    ASSERT_EQ(d.bandplan.size(), 1);
    // The item has no offset element and the field still reads 0 as text. An empty offset element
    // in a site's band plan gives the same.
    EXPECT_EQ(d.bandplan[0].offset, "0");
    EXPECT_TRUE(d.fleetmap_present);
    // The digit in the element name is the index, so b7 lands at 7, and the absent b3 leaves an
    // empty text instead of moving b7 forward.
    EXPECT_EQ(d.fleetmap[7], "14");
    EXPECT_EQ(d.fleetmap[3], "");
    // Only the date part is shown: 2012-03-05 10:11:12 becomes Mar/05/2012. Text that is not such
    // a date is passed on unchanged.
    EXPECT_EQ(rr::last_update_caption(d.lastUpdated), "Last Update: Mar/05/2012");
    EXPECT_EQ(rr::last_update_caption("soon"), "Last Update: soon");

    // No system ids, no fleet map, a nil answer: empty parts, never the previous system's.
    const auto bare = rr::parse_trs_details(answer("getTrsDetails", "<sName>Small</sName>"));
    ASSERT_TRUE(bare.ok());
    EXPECT_TRUE(bare.value().sysid.isEmpty());
    EXPECT_FALSE(bare.value().fleetmap_present);
    // A nil return is a success with default fields, as long as the response element belongs to
    // the operation asked for.
    const auto nil = rr::parse_trs_details(nil_answer("getTrsDetails"));
    ASSERT_TRUE(nil.ok());
    EXPECT_EQ(nil.value().sName, "");
}

TEST(Parsers, SitesTalkgroupsAndCategories)
{
    // With a decimal comma as default, 851.0125 comes out right only if the parser does not read
    // numbers by the default locale.
    CommaLocale comma;
    // Four sites: a full one whose siteCtid is the word Null, one with a nil siteCtid and a
    // latitude of x, one with nothing but a siteCtid, and one whose numbers cannot be held.
    const auto sites = rr::parse_trs_sites(answer("getTrsSites",
        "<item><siteId>5</siteId><siteNumber>12</siteNumber><siteCtid>Null</siteCtid>"
        "<siteFreqs><item><lcn>1</lcn><freq>851.0125</freq><use>c</use></item></siteFreqs>"
        "<siteLicenses><item><license>WQAB123</license></item></siteLicenses>"
        "<bandplan><item><base>851</base><offset/><spacing>12.5</spacing></item></bandplan>"
        "<splinter>1</splinter><nac>293</nac></item>"
        "<item><siteCtid "
        "xsi:nil=\"true\"/><lat>x</lat></item><item><siteCtid>44</siteCtid></item>"
        // "nan", "inf" and a value beyond a double are no numbers: the fields keep 0.
        "<item><lat>nan</lat><lon>-inf</lon><range>1e400</range></item>"));
    ASSERT_TRUE(sites.ok());
    ASSERT_EQ(sites.value().size(), 4);
    EXPECT_EQ(sites.value()[3].lat, 0);
    EXPECT_EQ(sites.value()[3].lon, 0);
    EXPECT_EQ(sites.value()[3].range, 0);
    const rr::Site &s = sites.value()[0];
    EXPECT_EQ(s.siteId, 5);
    // The word Null as content and the xsi:nil attribute both end as an empty text, as the second
    // site shows.
    EXPECT_EQ(s.siteCtid, "");
    ASSERT_EQ(s.siteFreqs.size(), 1);
    EXPECT_DOUBLE_EQ(s.siteFreqs[0].freq, 851.0125);
    EXPECT_EQ(s.siteLicenses, QStringList {"WQAB123"});
    EXPECT_EQ(s.bandplan[0].offset, "0");
    EXPECT_EQ(s.splinter, 1);
    EXPECT_EQ(s.nac, "293");
    EXPECT_EQ(sites.value()[1].siteCtid, "");
    EXPECT_DOUBLE_EQ(sites.value()[1].lat, 0);
    EXPECT_EQ(sites.value()[2].siteCtid, "44");

    const auto cats = rr::parse_trs_talkgroup_cats(answer("getTrsTalkgroupCats",
        "<item><tgCid>56</tgCid><tgCname></tgCname></item>"
        "<item><tgCid>57</tgCid><tgCname>Fire</tgCname><tgSort>70000</tgSort></item>"));
    ASSERT_TRUE(cats.ok());
    // The element is present but empty, and the parser fills in the name All.
    EXPECT_EQ(cats.value()[0].tgCname, "All");
    EXPECT_EQ(cats.value()[1].tgCname, "Fire");
    EXPECT_EQ(cats.value()[1].tgSort, 0); // beyond 16 bits: not converted

    const auto tgs = rr::parse_trs_talkgroups(answer("getTrsTalkgroups",
        "<item><tgId>9</tgId><tgDec>100</tgDec><tgLtr>true</tgLtr><tgDescr>North, East</tgDescr>"
        "<tgAlpha>N,E</tgAlpha><enc>2</enc><tags><item><tagId>3</tagId><tagDescr>Fire</tagDescr>"
        "</item><item><tagId>8</tagId></item><item><tagId>21</tagId></item></tags>"
        "<tgCid>56</tgCid><tgDate>2020-01-01</tgDate></item>"));
    ASSERT_TRUE(tgs.ok());
    const rr::Talkgroup &t = tgs.value()[0];
    // Commas in talkgroup descriptions and alpha tags become semicolons, while the system name in
    // getTrsDetails keeps its comma.
    EXPECT_EQ(t.tgDescr, "North; East");
    EXPECT_EQ(t.tgAlpha, "N;E");
    EXPECT_TRUE(t.tgLtr);
    ASSERT_EQ(t.tags.size(), 3);
    EXPECT_EQ(t.tags[2].tagId, 21);
    EXPECT_EQ(t.tags[0].tagDescr, ""); // only the ids are read here
    EXPECT_EQ(t.tgDate, "2020-01-01");

    // A return without items is an empty list and a success, not a failure.
    const auto empty = rr::parse_trs_talkgroups(answer("getTrsTalkgroups", ""));
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().isEmpty());
}

TEST(Parsers, ReferenceLists)
{
    const auto types_nil = rr::parse_trs_types(nil_answer("getTrsType"));
    ASSERT_TRUE(types_nil.ok());
    // The count tells two kinds of nothing apart: a nil return gives -1, a return without items
    // gives 0.
    EXPECT_EQ(types_nil.value().rr_type_count(), -1);
    const auto types_empty = rr::parse_trs_types(answer("getTrsType", ""));
    EXPECT_EQ(types_empty.value().rr_type_count(), 0);

    const auto modes =
        rr::parse_modes(answer("getMode", "<item><mode>x</mode><modeName>FM</modeName></item>"));
    ASSERT_TRUE(modes.ok());
    // The mode x is no number, so the field is 0, but the record is kept along with its name.
    EXPECT_EQ(modes.value()[0].mode, 0);
    EXPECT_EQ(modes.value()[0].modeName, "FM");

    // The parser keeps these four records as they are; sorting them out is left to
    // set_flavor_names. They cover a number that gets no place in the table (120), an absent
    // number, and the number 2 given twice.
    const auto flavors = rr::parse_trs_flavors(answer("getTrsFlavor",
        "<item><sType>1</sType><sFlavor>120</sFlavor><sFlavorDescr>Far</sFlavorDescr></item>"
        "<item><sFlavorDescr>Zero</sFlavorDescr></item>"
        "<item><sFlavor>2</sFlavor><sFlavorDescr>Type II</sFlavorDescr></item>"
        "<item><sFlavor>2</sFlavor><sFlavorDescr>Type IIi</sFlavorDescr></item>"));
    ASSERT_TRUE(flavors.ok());
    EXPECT_EQ(flavors.value().size(), 4);
    rr::SystemTypeNames names;
    rr::init_rr_system_types(names);
    rr::set_flavor_names(names, flavors.value());
    // The record had no sFlavor element, which reads as 0, so its name goes to index 0.
    EXPECT_EQ(names.rr_system_flavor_names[0], "Zero");
    // Both records carry the number 2, and the later one replaces the earlier.
    EXPECT_EQ(names.rr_system_flavor_names[2], "Type IIi");
    EXPECT_TRUE(std::none_of(names.rr_system_flavor_names.begin(),
        names.rr_system_flavor_names.end(), [](const QString &n) { return n == "Far"; }));
    // Loading the window again empties the flavors and keeps the types.
    rr::init_rr_system_types(names);
    EXPECT_EQ(names.rr_system_flavor_names[2], "");
    EXPECT_EQ(names.rr_system_type_names[1], "Motorola");

    const auto tags = rr::parse_tags(
        answer("getTag", "<item><tagId>3</tagId><tagDescr>Fire Dispatch</tagDescr></item>"));
    EXPECT_EQ(tags.value()[0].tagDescr, "Fire Dispatch");
    const auto voices =
        rr::parse_trs_voices(answer("getTrsVoice", "<item><sVoice>4</sVoice></item>"));
    EXPECT_EQ(voices.value()[0].sVoice, 4);
}

TEST(Parsers, GeographicRecordsAndNames)
{
    // The second state item is empty and the agency list is nil: the empty item still makes a
    // record, the nil list makes none.
    const auto country = rr::parse_country_info(answer("getCountryInfo",
        "<stateList><item><stid>6</stid><stateName>California</stateName>"
        "<stateCode>CA</stateCode></item><item/></stateList>"
        "<agencyList xsi:nil=\"true\"/>"));
    ASSERT_TRUE(country.ok());
    const auto &states = country.value().stateList;
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[1].stid, 0);
    EXPECT_TRUE(country.value().agencyList.isEmpty());
    EXPECT_EQ(rr::rr_state_name(states, 6), "California");
    EXPECT_EQ(rr::rr_state_name(states, 99), "Unknown");

    // The response element names getStateInfo, so the country parser refuses it although a nil
    // return alone would be fine. The failure is marked quiet.
    const auto other = rr::parse_country_info(nil_answer("getStateInfo"));
    ASSERT_FALSE(other.ok());
    EXPECT_TRUE(other.failure().quiet);

    const auto state = rr::parse_state_info(answer("getStateInfo",
        "<stid>6</stid><stateName>California</stateName>"
        "<trsList><item><sid>1234</sid><sName>Metro</sName><sType>8</sType></item></trsList>"
        "<agencyList><item><aid>77</aid><aName>CHP</aName><aType>Null</aType></item></agencyList>"
        "<countyList><item><ctid>201</ctid><countyName>Alpine</countyName></item></countyList>"));
    ASSERT_TRUE(state.ok());
    EXPECT_EQ(state.value().trsList[0].sType, 8);
    // Null as the content of a number field reads as 0.
    EXPECT_EQ(state.value().agencyList[0].aType, 0);
    EXPECT_EQ(rr::rr_county_name(state.value(), 201), "Alpine");
    EXPECT_EQ(rr::rr_county_name(state.value(), 5), "Unknown");

    const QByteArray county_answer = answer("getCountyInfo",
        "<ctid>201</ctid><countyName>Alpine</countyName><stid>6</stid>"
        "<cats xsi:nil=\"true\"/><trsList><item><sid>9</sid></item></trsList>"
        "<agencyList><item><aid>77</aid></item></agencyList>");
    const auto county = rr::parse_county_info(county_answer);
    ASSERT_TRUE(county.ok());
    EXPECT_TRUE(county.value().cats.isEmpty());
    EXPECT_EQ(county.value().trsList.size(), 1);
    EXPECT_EQ(county.value().agencyList.size(), 1);
    // The same bytes as above, which do hold a system; the brief parser reads the county's name
    // and leaves the system list empty.
    const auto brief = rr::parse_county_info_brief(county_answer);
    EXPECT_EQ(brief.value().countyName, "Alpine");
    EXPECT_TRUE(brief.value().trsList.isEmpty());

    const auto agency = rr::parse_agency_info(answer("getAgencyInfo",
        "<aid>77</aid><agencyName>Police, Fire</agencyName>"
        "<cats><item><cid>1</cid><cName>A, B</cName><subcats><item><scid>901</scid>"
        "<scName>North, South</scName></item></subcats></item></cats>"));
    ASSERT_TRUE(agency.ok());
    // In an agency answer the agency name and the subcategory names get semicolons, but the
    // category name between them keeps its comma.
    EXPECT_EQ(agency.value().agencyName, "Police; Fire");
    EXPECT_EQ(agency.value().cats[0].cName, "A, B");
    EXPECT_EQ(agency.value().cats[0].subcats[0].scName, "North; South");
    // The same kind of subcategory inside a county answer keeps its comma, so the replacement
    // depends on the operation and not on the record type.
    const auto county_cats = rr::parse_county_info(answer("getCountyInfo",
        "<cats><item><subcats><item><scName>North, South</scName></item></subcats>"
        "</item></cats>"));
    EXPECT_EQ(county_cats.value().cats[0].subcats[0].scName, "North, South");
}

TEST(Parsers, FrequenciesAndLookups)
{
    CommaLocale comma;
    // One set of items goes through two parsers below, so a difference in the records comes from
    // the parser and not from the input. The empty second item must still count as a record.
    const QByteArray items =
        "<item><fid>11</fid><out>851.0125</out><in>806.0125</in><descr>Fire, Main</descr>"
        "<alpha>F,M</alpha><colorCode>1</colorCode><slot>2</slot><enc>40000</enc>"
        "<tags xsi:nil=\"true\"/><sort>5</sort><lastUpdated>2021</lastUpdated></item>"
        "<item/>"
        "<item><tags><item><tagId>3</tagId><tagDescr>Fire</tagDescr></item></tags></item>";
    const auto sub = rr::parse_subcat_freqs(answer("getSubcatFreqs", items));
    ASSERT_TRUE(sub.ok());
    ASSERT_EQ(sub.value().size(), 3);
    const rr::FreqItem &f = sub.value()[0];
    EXPECT_DOUBLE_EQ(f.out, 851.0125);
    EXPECT_EQ(f.descr, "Fire; Main");
    EXPECT_EQ(f.alpha, "F;M");
    EXPECT_EQ(f.slot, "2");
    // 40000 is above 32767, the largest signed 16-bit value; the field falls back to 0 and does
    // not wrap to -25536.
    EXPECT_EQ(f.enc, 0);
    EXPECT_TRUE(f.tags.isEmpty());
    EXPECT_EQ(f.sort, 5);
    EXPECT_EQ(f.lastUpdated, "2021");
    EXPECT_EQ(sub.value()[1].fid, 0);
    EXPECT_EQ(sub.value()[2].tags[0].tagDescr, "Fire");

    const auto by_tag = rr::parse_county_freqs_by_tag(answer("getCountyFreqsByTag", items));
    ASSERT_TRUE(by_tag.ok());
    // The by-tag parser keeps the comma that getSubcatFreqs replaces. It also leaves slot empty
    // although the item says 2, and reads tag numbers without their descriptions.
    EXPECT_EQ(by_tag.value()[0].descr, "Fire, Main");
    EXPECT_EQ(by_tag.value()[0].slot, "");
    EXPECT_EQ(by_tag.value()[2].tags[0].tagDescr, "");

    const auto search = rr::parse_search_county_freq(answer("searchCountyFreq",
        "<item><out>154.28</out><scid>901</scid><sid>0</sid><ctid>201</ctid></item>"));
    ASSERT_TRUE(search.ok());
    ASSERT_EQ(search.value().size(), 1);
    EXPECT_DOUBLE_EQ(search.value()[0].out, 154.28);
    EXPECT_EQ(search.value()[0].ctid, 201);
    EXPECT_TRUE(rr::parse_search_state_freq(answer("searchStateFreq", "")).value().isEmpty());

    const auto metro = rr::parse_metro_area(
        answer("getMetroArea", "<item><mid>4</mid><metroName>Bay</metroName></item>"));
    EXPECT_EQ(metro.value()[0].metroName, "Bay");

    const auto zip = rr::parse_zipcode_info(answer("getZipcodeInfo",
        "<zipCode>90210</zipCode><lat>34.09</lat><city>Beverly Hills</city><ctid>x</ctid>"));
    ASSERT_TRUE(zip.ok());
    EXPECT_TRUE(zip.value().found);
    // The latitude stays text, as written in the answer, while ctid is a number and turns x into
    // 0.
    EXPECT_EQ(zip.value().lat, "34.09");
    EXPECT_EQ(zip.value().ctid, 0);
    // An empty return still parses; found is what tells a caller that no place matched.
    EXPECT_FALSE(rr::parse_zipcode_info(answer("getZipcodeInfo", "")).value().found);

    const auto user = rr::parse_user_data(nil_answer("getUserData"));
    ASSERT_TRUE(user.ok());
    EXPECT_EQ(user.value().subExpireDate, "");
}

TEST(Parsers, AnswersThatAreNoRecord)
{
    // One input with the failure it must cause. The message is compared as a prefix, and name only
    // labels the trace.
    struct Case
    {
        const char *name;
        QByteArray xml;
        Failure::Kind kind;
        QString message;
    };
    // LoginRefused hangs on the exact fault text: the same words in lower case stay a plain Fault.
    // The cut at 150 bytes falls inside the Envelope start tag. Column 510 in the last row is 327
    // characters up to the end of the return start tag plus 61 times the three of <a>; with the
    // four elements around them, the 61st is level 65, the first beyond the limit.
    const std::vector<Case> cases = {
        {"fault", fault("soap:Server", "Down"), Failure::Kind::Fault,
            "FaultCode:   soap:Server\nFaultString: Down"},
        {"refused", fault("soap:Client", "Invalid Username or Password"),
            Failure::Kind::LoginRefused,
            "FaultCode:   soap:Client\nFaultString: Invalid Username or Password"},
        {"refused in other case", fault("soap:Client", "invalid username or password"),
            Failure::Kind::Fault,
            "FaultCode:   soap:Client\nFaultString: invalid username or password"},
        {"other operation", nil_answer("getTrsSites"), Failure::Kind::UnexpectedAnswer,
            "Unexpected Return:getTrsSitesResponse - getTrsDetails"},
        {"truncated", answer("getTrsDetails", "<sName>Metro</sName>").left(150),
            Failure::Kind::BadAnswer, "getTrsDetails: the answer cannot be read"},
        {"no envelope", "<html/>", Failure::Kind::BadAnswer,
            "getTrsDetails: the answer holds no SOAP body."},
        {"empty", "", Failure::Kind::BadAnswer, "getTrsDetails: the answer cannot be read"},
        // Nesting no answer has is refused where it passes the limit, closed or not.
        {"nested deeper than any answer",
            answer("getTrsDetails",
                QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000)),
            Failure::Kind::BadAnswer,
            "getTrsDetails: the answer cannot be read (line 1, column 510: the elements nest "
            "deeper than 64 levels)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows go through the getTrsDetails parser, so the getTrsSites answer, fine in itself,
        // is the wrong operation here.
        const auto result = rr::parse_trs_details(c.xml);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.failure().kind, c.kind);
        // Only the start is compared, which leaves the XML reader's own wording and position open,
        // except where a row spells them out.
        EXPECT_TRUE(result.failure().message.startsWith(c.message))
            << result.failure().message.toStdString();
    }
}
