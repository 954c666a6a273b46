// The settings records as tables: answers applied to the editor's controls, set lines built from
// them, and the tidying of the boxes before a send.
#include "scanner/config/config_controls.h"
#include "scanner/config/config_values.h"
#include "scanner/config/sent_boxes.h"
#include "scanner/config/send_tidy.h"
#include "scanner/config/settings_codecs.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace scanner::config;

namespace {

using Settings = std::vector<std::pair<const char *, const char *>>;

// A list takes the entry's text, a check box "1" or "0", a text box the text.
void set(ConfigValues &v, const QString &name, const QString &value)
{
    // The control is looked up first because its kind decides which setter the value goes through,
    // so a table row needs only a name and a text.
    const ConfigValue *c = v.find(name);
    // A fatal assertion returns only from the function it stands in, and compiles only where that
    // returns void. On an unknown name this helper stops before it reads through the null pointer,
    // while the calling test runs on with the failure recorded.
    ASSERT_NE(c, nullptr) << qPrintable(name);
    if (c->kind == ValueKind::List)
        ASSERT_TRUE(value == QLatin1String("<none>") ? v.set_position(name, -1)
                                                     : v.set_list_text(name, value))
            << qPrintable(name) << " " << qPrintable(value);
    else if (c->kind == ValueKind::Check)
        v.set_check_state(name, value.toInt());
    else
        v.set_text(name, value);
}

// The reverse of set: it turns a control of whatever kind back into the text the tables use, so
// one string comparison serves lists, check boxes and text boxes alike.
QString shown(const ConfigValues &v, const QString &name)
{
    const ConfigValue *c = v.find(name);
    // A missing control gives a text that no table expects, so the comparison fails with a
    // readable message and the null pointer is not followed.
    if (!c)
        return QStringLiteral("<no control>");
    // The position is tested before entries.at, which must not be given -1. The marker matches the
    // one set accepts, so an unchosen list reads the same in both directions.
    if (c->kind == ValueKind::List)
        return c->position < 0 ? QStringLiteral("<none>") : c->entries.at(c->position);
    if (c->kind == ValueKind::Check)
        return QString::number(c->state);
    return c->text;
}

// A full set of controls at their starting values. The tests make a new one for each table row, so
// a box that one row changed cannot alter the line or the answer of the next.
struct Editor
{
    // The values member is already constructed when the constructor body runs, although it is
    // declared below, so the controls can be added to it here.
    Editor() { add_config_controls(values); }
    ConfigValues values;
};

// Builds one row's line straight from the controls, without check_before_send. A test that wants
// tidied boxes has to call that first. Row 0 is the default for records that have a single line.
QString line_of(const ConfigValues &v, const char *record, int row = 0)
{
    // The record is found by name and used at once, so the name must be one that settings_record
    // knows and the record must have a line builder.
    return settings_record(QLatin1String(record))->line(v, row);
}

// Feeds one whole answer, record name included, to the record's reader. The row comes from the
// caller: the BBS answer in the table below carries no index, and the row argument alone says
// which boxes it fills.
void apply(ConfigValues &v, const char *record, int row, const char *answer)
{
    settings_record(QLatin1String(record))->apply(v, row, QLatin1String(answer));
}

// Lines are compared whole, empty trailing fields included, so an added, lost or moved field fails
// the case. Boxes a case does not name stay at their starting values, and these show in the line
// too: a BSP line with no step set carries 625 and 2M.
TEST(SettingsCodecs, LinesBuiltFromTheControls)
{
    struct Case
    {
        const char *record;
        // The row as the record counts it, which is not always the index on the wire. BBS and TON
        // count from 0 and send row + 1, with the tenth as 0: row 2 goes out as 3, row 9 as 0. CSP
        // sends row 1 as 1 and row 10 as 0. SSP sends row 14 as 15, and SGP sends row 3 unchanged.
        int row;
        // The boxes changed from their starting values, applied in the order written.
        Settings settings;
        const char *line; // "" = not sent
    };
    // Box indexes do not always follow field order. In SCN, chk_uid(2) comes before chk_uid(1) and
    // chk_uid(0). In CLC, Check3(1) is the third of the seven digits and Check3(4) the last. The
    // builders also cope with untidied text: a hold of "abc" goes out as 0, and "12ab" in Text4 as
    // 12. Frequencies are cut, not rounded: 154.43759 gives 01544375.
    const Case cases[] = {
        {"BSP", 0, {{"Text16", "144.12345"}, {"Combo19(0)", "12.5"}, {"Combo19(1)", "2M"}},
            "BSP,01441234,1250,2M,0"},
        {"BSP", 0, {{"Text16", "144"}, {"Combo19(0)", "<none>"}, {"chk_bs", "1"}},
            "BSP,01440000,,2M,1"},
        // A decimal comma is a point here as in every other frequency box.
        {"BSP", 0, {{"Text16", "162,55"}}, "BSP,01625500,625,2M,0"},
        {"BBS", 2, {{"bs_low(2)", "88"}, {"bs_high(2)", "108"}}, "BBS,3,00880000,01080000"},
        {"BBS", 9, {{"bs_low(9)", "118"}, {"bs_high(9)", "137.5"}}, "BBS,0,01180000,01375000"},
        {"BBS", 0, {{"bs_low(0)", "24.5"}, {"bs_high(0)", "108"}}, ""},
        {"BBS", 1, {{"bs_low(1)", "88"}}, ""},
        {"SCN", 0,
            {{"blcombo(4)", "Mode 2 (Freq/TGid)"}, {"blcombo(5)", "On"}, {"chk_uid(2)", "1"},
                {"chk_uid(0)", "1"}},
            "SCN,2,,1,1,,0,1,,,,,,,,,,,,,,"},
        {"GDO", 0,
            {{"Combo17", "Location"}, {"Combo22", "Kilometers"}, {"Combo20", "24 H"},
                {"Combo21", "-05.0"}, {"Combo18", "DEG"}},
            "GDO,4,1,1,-05.0,DEG"},
        {"SGP", 3, {{"samel3(0)", "COUNTY"}, {"samel3(1)", "006001"}},
            "SGP,3,COUNTY,006001,,,,,,,"},
        {"WXS", 0, {{"wxdelay", "-5"}, {"wxatt", "1"}, {"wxana", "1"}}, "WXS,-5,1,0,0,1,"},
        {"CSP", 10, {{"Text1(10)", "25"}, {"Text2(10)", "26"}, {"Combo2(10)", "8.33"}},
            "CSP,0,,00250000,00260000,833,,0,2,0,2,0,0,,,.,.,0,0,0,0,400"},
        {"CSP", 1,
            {{"Text3(1)", "AIR"}, {"Text1(1)", "118"}, {"Text2(1)", "137"}, {"Combo2(1)", "<none>"},
                {"Combo1(1)", "FMB"}, {"holt(1)", "abc"}, {"csqkey(1)", "0"}, {"csstart(1)", "9"},
                {"cstag(1)", "5"}, {"cswait(1)", "1000"}},
            "CSP,1,AIR,01180000,01370000,,FMB,0,2,0,0,0,0,,,0,9,0,5,0,0,1000"},
        {"CSP", 2, {{"Text1(2)", "118"}}, ""},
        {"SSP", 0, {{"ssholt(0)", "7"}, {"ssstart(0)", "9"}}, "SSP,1,2,0,7,0,.,9,0,0,0,0,"},
        // A long number goes out as its own digits.
        {"SSP", 1, {{"sstag(1)", "9999999999999999999999999"}},
            "SSP,2,2,0,2,0,.,.,0,9999999999999999999999999,0,0,"},
        {"SSP", 14, {{"ssholt(14)", "x"}, {"ssqkey(14)", "0"}, {"sswait(14)", "300"}},
            "SSP,15,2,0,0,0,0,.,0,0,0,0,300"},
        {"CLC", 0,
            {{"ccmode", "CC Do Not Disturb"}, {"Combo15", "Inf."}, {"Check3(1)", "1"},
                {"Combo12(2)", "Off"}, {"Combo12(3)", "Fast"}, {"cchold", "x"}},
            "CLC,2,0,,0,1,INF,0010000,0,0,.,0,OFF,2"},
        {"CLC", 0, {{"Check3(4)", "1"}, {"ccqkey", "0"}, {"Text15", "12"}, {"Combo12(3)", ""}},
            "CLC,0,0,,0,1,10,0000001,0,0,0,12,BLUE,"},
        {"SHK", 0,
            {{"Combo24(0)", "PublicSafety"}, {"Combo24(2)", "Custom 10"},
                {"Combo24(4)", "Bandscope"}},
            "SHK,PublicSafety,.,CUSTOM_10,,,"},
        {"SCO", 0,
            {{"Combo5", "NFM"}, {"Check6", "1"}, {"Combo4", "2"}, {"Check7", "1"}, {"Check10", "1"},
                {"Check9", "1"}, {"Text4", "100"}, {"checksrec", "1"}, {"chk_agca", "1"}},
            "SCO,,NFM,1,2,1,1,0000000000000000,1,,,100,1,,,"},
        {"SCO", 0,
            {{"Combo5", "WFM"}, {"Check13(0)", "1"}, {"Check13(15)", "1"}, {"Text4", "12ab"}},
            "SCO,,WFM,0,2,0,0,1000000000000001,0,,,12,0,,,"},
        {"CNT", 0, {{"blcombo(3)", "7"}}, "CNT,7"},
        {"BKL", 0, {{"blcombo(2)", "Middle"}, {"blcombo(1)", "Magenta"}}, "BKL,MIDL,MAGENTA"},
        {"BLT", 0, {{"blcombo(0)", "Keypress"}, {"blcombo(2)", "High"}}, "BLT,KY,RED,3"},
        {"BLT", 0, {{"blcombo(2)", "Off /(996xt)"}}, "BLT,IF,RED,"},
        {"OMS", 0, {{"opentext(0)", "A"}, {"opentext(1)", "  "}, {"opentext(3)", "D"}},
            "OMS,A,  ,     ZOR XT ,D"},
        {"KBP", 0, {{"Combo7", "Off"}, {"chk_klock", "1"}}, "KBP,99,1,0"},
        {"KBP", 0, {{"Combo7", "Auto"}, {"cmb_ksafe", "1"}}, "KBP,0,0,1"},
        {"BSV", 0, {{"chk_bsv", "1"}, {"cmb_bsv", "<none>"}}, "BSV,1,0"},
        {"PRI", 0, {{"pricombo(0)", "Plus"}, {"Text6", "x"}, {"pricombo(1)", "7"}}, "PRI,2,0,7"},
        {"AGV", 0,
            {{"combo25(1)", "0"}, {"combo25(2)", "0"}, {"combo25(3)", "6"}, {"combo25(4)", "0"},
                {"combo25(5)", "0"}, {"combo25(6)", "3"}},
            "AGV,,,0,0,6,0,0"},
        {"TON", 0,
            {{"Text8(0)", "FIRE"}, {"Text9(0)", "154.43"}, {"Combo9(0)", "2"}, {"Combo10(0)", "1"},
                {"Text10(0)", "600.9"}, {"Text11(0)", "1500"}, {"Combo13(0)", "Red"},
                {"Combo23(0)", "On"}},
            "TON,1,FIRE,01544300,AUTO,0,2,1,0,6009,,15000,rsv,rsv,0,RED,0,0,,"},
        {"TON", 9,
            {{"Text9(9)", "154.43759"}, {"Combo8(9)", "Nfm"}, {"Combo9(9)", "Infinite"},
                {"Check1(9)", "1"}},
            "TON,0,,01544375,NFM,0,INF,0,0,0,,0,rsv,rsv,0,OFF,1,1,,"},
        {"TON", 4, {{"Text8(4)", "NO FREQUENCY"}}, ""},
    };
    for (const Case &c : cases) {
        // A new Editor for each case keeps the starting values known.
        Editor e;
        for (const auto &[name, value] : c.settings)
            set(e.values, QLatin1String(name), QLatin1String(value));
        // A row that is not sent gives an empty string, which equals the "" in the table. The
        // check is not fatal, so the remaining cases still run, and the record and row tell which
        // one failed.
        EXPECT_EQ(line_of(e.values, c.record, c.row), QLatin1String(c.line))
            << c.record << " row " << c.row;
    }
}

// The opposite direction to the table above: an answer goes in and the boxes are read back. The
// cases include values the lists do not have, short answers and quoted fields, since the reader
// must leave a defined choice for each of these.
TEST(SettingsCodecs, AnswersFillTheControls)
{
    struct Case
    {
        const char *record;
        int row;
        const char *answer;
        // Only the boxes listed here are read back; others that the answer may have filled are not
        // looked at.
        Settings expected;
    };
    // Wire values regain their point: 01440000 reads 0144.0000 with its leading zero kept, and a
    // tone of 6009 reads 600.9. Quotes around a name or a number are dropped, and a FIPS code of
    // seven digits is cut to six. Short answers differ by record: WXS,7,1 still sets wxatt to 1,
    // while an SGP answer with only two fields puts "0" in the first two boxes and does not take
    // the name.
    const Case cases[] = {
        {"BSP", 0, "BSP,01440000,1250,2M,1",
            {{"Text16", "0144.0000"}, {"Combo19(0)", "12.5"}, {"Combo19(1)", "2M"},
                {"chk_bs", "1"}}},
        {"BSP", 0, "BSP,01440000,300,7M,0", {{"Combo19(0)", "6.25"}, {"Combo19(1)", "2M"}}},
        {"BBS", 9, "BBS,01625500,01700000",
            {{"bs_low(9)", "0162.5500"}, {"bs_high(9)", "0170.0000"}}},
        {"SCN", 0, "SCN,3,,2,1,,0,1",
            {{"blcombo(4)", "Mode 3"}, {"blcombo(5)", "Extend"}, {"chk_uid(2)", "1"},
                {"chk_uid(1)", "0"}, {"chk_uid(0)", "1"}}},
        {"GDO", 0, "GDO,4,1,1,-5.0,DEG",
            {{"Combo17", "Location"}, {"Combo22", "Kilometers"}, {"Combo20", "24 H"},
                {"Combo21", "-05.0"}, {"Combo18", "DEG"}}},
        {"GDO", 0, "GDO,9,,,5.5,XYZ",
            {{"Combo17", "ETA"}, {"Combo22", "Miles"}, {"Combo21", "05.5"}, {"Combo18", "DMS"}}},
        {"MDL", 0, "MDL,BCD996XT", {{"Label4", "BCD996XT"}}},
        {"MDL", 0, "MDL,BCD996XT,X", {{"Label4", "0"}}},
        {"VER", 0, "VER,Version 1.02.03", {{"Label5", "Version 1.02.03"}}},
        {"SGP", 2, "SGP,NAME,1234567,------,------,------,------,------,------,------",
            {{"samel2(0)", "NAME"}, {"samel2(1)", "123456"}, {"samel2(8)", "------"}}},
        {"SGP", 3, "SGP,NAME,006001", {{"samel3(0)", "0"}, {"samel3(1)", "0"}, {"samel3(2)", ""}}},
        // The delay is an entry's text both ways.
        {"WXS", 0, "WXS,10,0,1,1,0",
            {{"wxdelay", "10"}, {"wxatt", "0"}, {"wpcheck", "1"}, {"wrcheck", "1"},
                {"wxana", "0"}}},
        {"WXS", 0, "WXS,7,1", {{"wxdelay", "2"}, {"wxatt", "1"}, {"wpcheck", "0"}}},
        {"CSP", 10, "CSP,\"TAG\",01625500,01700000,0,NFM,1,-5,1,9,1,1,,,.,3,1,12,1,1,800",
            {{"Text3(10)", "TAG"}, {"Text1(10)", "0162.5500"}, {"Text2(10)", "0170.0000"},
                {"Combo2(10)", "Auto"}, {"Combo1(10)", "NFM"}, {"attcheck(10)", "1"},
                {"dlcombo(10)", "-5"}, {"dscheck(10)", "1"}, {"holt(10)", "9"},
                {"locheck(10)", "1"}, {"cccheck(10)", "1"}, {"csqkey(10)", "None"},
                {"csstart(10)", "3"}, {"csrec(10)", "1"}, {"cstag(10)", "12"}, {"csana(10)", "1"},
                {"csdig(10)", "1"}, {"cswait(10)", "800"}}},
        {"CSP", 1, "CSP,,00250000,00260000,9999,XX,0,,0,2,0,0,,,100,,0,,0,0,",
            {{"Combo2(1)", "Auto"}, {"Combo1(1)", "<none>"}, {"csqkey(1)", "None"},
                {"csstart(1)", "None"}, {"dlcombo(1)", "2"}, {"cswait(1)", "400"}}},
        {"SSP", 14, "SSP,15,30,1,300,1,99,9,1,7,0,1,500",
            {{"ssdelay(14)", "30"}, {"ssatt(14)", "1"}, {"ssholt(14)", "300"}, {"sslock(14)", "1"},
                {"ssqkey(14)", "99"}, {"ssstart(14)", "9"}, {"ssrec(14)", "1"}, {"sstag(14)", "7"},
                {"ssana(14)", "0"}, {"ssdig(14)", "1"}, {"sswait(14)", "500"}}},
        {"CLC", 0, "CLC,2,1,,3,15,INF,1111111,1,\"7\",99,5,WHITE,2",
            {{"ccmode", "CC Do Not Disturb"}, {"Check2", "1"}, {"Combo12(0)", "3"},
                {"Combo12(1)", "15"}, {"Combo15", "Inf."}, {"Check3(0)", "1"}, {"Check3(6)", "1"},
                {"cclout", "1"}, {"cchold", "7"}, {"ccqkey", "99"}, {"Text15", "5"},
                {"Combo12(2)", "White"}, {"Combo12(3)", "Fast"}}},
        {"CLC", 0, "CLC,0,0,,,,20,0010000,0,,.,,Red,5",
            {{"ccmode", "Off"}, {"Combo12(0)", "Off"}, {"Combo12(1)", "Auto"}, {"Combo15", "10"},
                {"Check3(1)", "1"}, {"Check3(0)", "0"}, {"cchold", "0"}, {"ccqkey", "None"},
                {"Combo12(2)", "Blue"}, {"Combo12(3)", "Slow"}}},
        {"SHK", 0, "SHK,TONE_OUT,Tone Out,custom_1,B_SCOPE",
            {{"Combo24(0)", "Tone Out"}, {"Combo24(1)", "None"}, {"Combo24(2)", "None"},
                {"Combo24(3)", "Bandscope"}, {"Combo24(4)", "None"}, {"Combo24(5)", "None"}}},
        {"SCO", 0, "SCO,,WFM,1,-2,0,1,11111111111111111,1,,,0250,1,1,0,300",
            {{"Combo5", "WFM"}, {"Check6", "1"}, {"Combo4", "-2"}, {"Check7", "0"},
                {"Check10", "1"}, {"Check13(15)", "1"}, {"Check9", "1"}, {"Text4", "250"},
                {"checksrec", "1"}, {"chk_agca", "1"}, {"chk_dig", "0"}, {"Combo16", "300"}}},
        {"SCO", 0, "SCO,,,,7,,,111111111111111",
            {{"Combo4", "2"}, {"Check13(0)", "0"}, {"Text4", "0"}}},
        {"CNT", 0, "CNT,16", {{"blcombo(3)", "2"}}},
        {"BKL", 0, "BKL,+POL,Blue", {{"blcombo(2)", "Auto Pol+ /(996xt)"}, {"blcombo(1)", "Red"}}},
        {"BLT", 0, "BLT,SQ,YELLOW,3",
            {{"blcombo(0)", "Squelch"}, {"blcombo(1)", "Yellow"}, {"blcombo(2)", "High"}}},
        {"OMS", 0, "OMS,  A,B ,,D",
            {{"opentext(0)", "  A"}, {"opentext(1)", "B "}, {"opentext(2)", ""}}},
        {"KBP", 0, "KBP,99,1", {{"Combo7", "Off"}, {"chk_klock", "1"}, {"cmb_ksafe", "0"}}},
        {"KBP", 0, "KBP,17,0,1", {{"Combo7", "Auto"}, {"cmb_ksafe", "1"}}},
        // A negative number is no position: the lists keep their choice.
        {"KBP", 0, "KBP,-1,1", {{"Combo7", "Auto"}}},
        {"TON", 3, "TON,4,,,,,,-1,-1,,,,,,,,-1", {{"Combo10(3)", "Off"}, {"Combo23(3)", "Slow"}}},
        {"BSV", 0, "BSV,1,17", {{"chk_bsv", "1"}, {"cmb_bsv", "<none>"}}},
        {"PRI", 0, "PRI,3,abc,4", {{"pricombo(0)", "Off"}, {"Text6", "abc"}, {"pricombo(1)", "4"}}},
        {"AGV", 0, "AGV,,,-4,5,15,-8,-5",
            {{"combo25(1)", "-4"}, {"combo25(5)", "-5"}, {"combo25(6)", "0"}}},
        {"TON", 9, "TON,0,FIRE,01544300,NFM,1,30,9,15,6009,,15000,rsv,rsv,1,RED,2,1,,",
            {{"Text8(9)", "FIRE"}, {"Text9(9)", "0154.4300"}, {"Combo8(9)", "Nfm"},
                {"Check14(9)", "1"}, {"Combo9(9)", "30"}, {"Combo10(9)", "9"}, {"Combo11(9)", "15"},
                {"Text10(9)", "600.9"}, {"Text11(9)", "1500"}, {"toutrec(9)", "1"},
                {"Combo13(9)", "Red"}, {"Combo23(9)", "Fast"}, {"Check1(9)", "1"}}},
        {"TON", 0, "TON,1,,,XX,2,INF,,,x,,,rsv,rsv,2,Red",
            {{"Text9(0)", "."}, {"Combo8(0)", "Auto"}, {"Check14(0)", "0"},
                {"Combo9(0)", "Infinite"}, {"Text10(0)", ""}, {"toutrec(0)", "0"},
                {"Combo13(0)", "Off"}}},
        {"TON", 1, "TON,2,,,,,10", {{"Combo9(1)", "10"}}},
    };
    for (const Case &c : cases) {
        Editor e;
        // No tidying follows, so the boxes are seen just as the reader left them.
        apply(e.values, c.record, c.row, c.answer);
        for (const auto &[name, value] : c.expected)
            EXPECT_EQ(shown(e.values, QLatin1String(name)), QLatin1String(value))
                << c.answer << " -> " << name;
    }
}

// Two related rules: entry_offered says whether a list has an entry on a given model, and
// fit_lists_to_model moves a list off an entry that the model lacks.
TEST(SettingsCodecs, ListsOfferWhatTheModelHas)
{
    struct Case
    {
        const char *list;
        const char *entry;
        // The expected result when entry_offered is told the model is a P2, its third argument
        // being true; the next field is for false.
        bool offered_p2;
        bool offered_other;
    };
    // The answer depends on list and entry together. "Off" in Combo12(2) is offered on both kinds
    // of model, while "Blue" in the same list is missing on a P2.
    const Case cases[] = {
        {"Combo24(5)", "Military", true, false},
        {"Combo24(0)", "Air", true, true},
        {"Combo12(2)", "Off", true, true},
        {"Combo12(2)", "Blue", false, true},
        {"Combo13(9)", "Red", true, true},
        {"blcombo(1)", "White", false, true},
        {"Combo8(0)", "Nfm", true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(entry_offered(QLatin1String(c.list), QLatin1String(c.entry), true), c.offered_p2)
            << c.list << " " << c.entry;
        EXPECT_EQ(
            entry_offered(QLatin1String(c.list), QLatin1String(c.entry), false), c.offered_other)
            << c.list << " " << c.entry;
    }
    // "Military" and "Red" are chosen before the fit, to show that a choice the P2 model has
    // survives it. Combo12(2) is left at its starting "Blue", which a P2 lacks, so that list has
    // to move.
    Editor e;
    set(e.values, QStringLiteral("Combo24(1)"), QStringLiteral("Military"));
    set(e.values, QStringLiteral("Combo13(2)"), QStringLiteral("Red"));
    fit_lists_to_model(e.values, true);
    // On a P2 model the close-call colour starts at "Off"; what the model has stays.
    EXPECT_EQ(shown(e.values, QStringLiteral("Combo12(2)")), QStringLiteral("Off"));
    EXPECT_EQ(shown(e.values, QStringLiteral("blcombo(1)")), QStringLiteral("Red"));
    EXPECT_EQ(shown(e.values, QStringLiteral("Combo13(2)")), QStringLiteral("Red"));
    EXPECT_EQ(shown(e.values, QStringLiteral("Combo24(1)")), QStringLiteral("Military"));
    // The same editor is fitted again for the other model. "Military" is offered only on a P2, so
    // the list that kept it a moment ago now falls back to "None".
    fit_lists_to_model(e.values, false);
    EXPECT_EQ(shown(e.values, QStringLiteral("Combo24(1)")), QStringLiteral("None"));
}

// Two conversions that must not be confused: wire_frequency gives the eight digits without a point
// that go into a line, and settings_frequency gives the text with four decimals that goes back
// into a box.
TEST(SettingsCodecs, FrequenciesOnTheWire)
{
    // Four digits of MHz, then four decimals, with no point: 1.5 becomes 0001 and 5000. A fifth
    // decimal is cut, and an empty box gives eight zeros, so the field keeps its width.
    const std::pair<const char *, const char *> wire[] = {{"144", "01440000"},
        {"144.12345", "01441234"}, {"1.5", "00015000"}, {"", "00000000"}, {"1240.125", "12401250"},
        {"0154.4300", "01544300"}};
    for (const auto &[mhz, digits] : wire)
        EXPECT_EQ(wire_frequency(QLatin1String(mhz)), QLatin1String(digits)) << mhz;
    // An empty result means no usable frequency: zero, a negative, a word, 10000 and above, or a
    // value such as 0.00001 that is zero once cut to four decimals. The text 9999.99999999999999
    // has to be cut by its digits, because a double would hold it as 10000 and it would then be
    // out of range.
    const std::pair<const char *, const char *> tidy[] = {{"88", "88.0000"}, {"162.55", "162.5500"},
        {"0162.5500", "162.5500"}, {"152.3456789", "152.3456"}, {"12,5", "12.5000"}, {"0", ""},
        {"abc", ""}, {"-3", ""}, {"9999.99999999999999", "9999.9999"}, {"10000", ""},
        {"1.5e2", "150.0000"}, {"0.00001", ""}};
    for (const auto &[typed, checked] : tidy)
        EXPECT_EQ(settings_frequency(QLatin1String(typed)), QLatin1String(checked)) << typed;
}

// The fields a box's text gives, each written from the text's own digits.
TEST(SettingsCodecs, NumbersGoOutAsTheirOwnDigits)
{
    // Each form has its own rule. Tones go out in tenths of a Hz, held to 0..3500 and cut: 12.34
    // gives 123 and 4000 gives 35000. Hold times lose their fraction and stop at 255, even for
    // 1e400, which is beyond a double's range. Tags and counts may be longer than a 64-bit integer
    // holds and must still keep every digit. In "2.5d1" the letter d marks an exponent, so the
    // field is 25.
    const struct
    {
        SentForm form;
        const char *text;
        const char *field;
    } cases[] = {
        {SentForm::NumberTag, "9999999999999999999999999", "9999999999999999999999999"},
        {SentForm::NumberTag, " none ", "NONE"},
        {SentForm::NumberTag, "007", "7"},
        {SentForm::NumberTag, "", "0"},
        {SentForm::HoldTime, "300", "255"},
        {SentForm::HoldTime, "1e400", "255"},
        {SentForm::HoldTime, "12.9", "12"},
        {SentForm::HoldTime, "abc", "0"},
        {SentForm::Tone, "600.9", "6009"},
        {SentForm::Tone, "12.34", "123"},
        {SentForm::Tone, "4000", "35000"},
        {SentForm::Tone, "-5", "0"},
        {SentForm::Frequency, "1240.125", "12401250"},
        {SentForm::Frequency, "0", "00000000"},
        {SentForm::Count, "12.50", "12.5"},
        {SentForm::Count, "2.5d1", "25"},
        {SentForm::Count, "-0", "0"},
        {SentForm::Count, "123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sent_field(c.form, QLatin1String(c.text)), QLatin1String(c.field)) << c.text;
}

TEST(SettingsCodecs, NamesAndTextsCarryNothingThatSplitsALine)
{
    // The comma, the double quote and the carriage return each become an underscore, while the
    // braces, the tilde and the accented letter are dropped. The escape takes exactly four hex
    // digits, so the E after it is a letter of its own and stays in the result.
    EXPECT_EQ(
        scanner_safe_name(QStringLiteral("A,B\"C{D}~\u00e9E\rF")), QStringLiteral("A_B_CDE_F"));
    Editor e;
    set(e.values, QStringLiteral("opentext(1)"), QStringLiteral("X,Y"));
    set(e.values, QStringLiteral("samel1(1)"), QStringLiteral("12,4"));
    // Counts calls of the function handed to check_before_send, which stands in for the audible
    // signal.
    int beeps = 0;
    // This must run before the line is built: it rewrites the boxes themselves, and line_of then
    // reads the changed text.
    check_before_send(e.values, [&beeps] { ++beeps; });
    // The fourth line was empty from the start: sent empty, the scanner keeps its own.
    EXPECT_EQ(line_of(e.values, "OMS"), QStringLiteral("OMS,    Dizizu XT,X_Y,     ZOR XT ,"));
    // With its comma replaced the code is still no number, so it is not padded to six digits as
    // "6001" would be.
    EXPECT_EQ(shown(e.values, QStringLiteral("samel1(1)")), QStringLiteral("12_4"));
    // Replacing characters is done silently.
    EXPECT_EQ(beeps, 0);
}

// An empty field leaves the scanner's line as it is: a line read empty and still empty goes out
// empty; only a line the user emptied goes out as "_", and then holds it.
TEST(SettingsCodecs, OnlyAnOpeningLineTheUserEmptiedGoesOutAsUnderscore)
{
    Editor e;
    // The answer leaves the third and fourth lines empty, which gives the test two lines that were
    // never filled beside two that were.
    apply(e.values, "OMS", 0, "OMS,DIZIZU,SCANNER,,");
    // Records the texts as they stand now as the ones to compare with. It has to come after the
    // answer is applied and before any edit, or a line the scanner sent empty could not be told
    // from one the user cleared.
    e.values.keep_texts_as_filled();
    check_before_send(e.values, {});
    EXPECT_EQ(line_of(e.values, "OMS"), QStringLiteral("OMS,DIZIZU,SCANNER,,"));
    set(e.values, QStringLiteral("opentext(0)"), QString());
    set(e.values, QStringLiteral("opentext(2)"), QStringLiteral("X"));
    set(e.values, QStringLiteral("opentext(2)"), QString());
    EXPECT_TRUE(opening_line_emptied(e.values, 0));
    EXPECT_FALSE(opening_line_emptied(e.values, 2));
    check_before_send(e.values, {});
    EXPECT_EQ(line_of(e.values, "OMS"), QStringLiteral("OMS,_,SCANNER,,"));
}

TEST(SettingsCodecs, TheCheckBeforeSendingTidiesTheBoxes)
{
    Editor e;
    // Several boxes are filled wrongly at once, because a single call tidies them all. Limits are
    // given in pairs, some reversed and some with one side zero or empty, since the two boxes of a
    // range are judged together.
    const Settings typed = {{"opentext(0)", "12345678901234567890"}, {"opentext(2)", ""},
        {"samel2(1)", "6001"}, {"samel2(2)", "------"}, {"samel2(3)", "AB12"},
        {"samel5(0)", "A NAME, \"LONG\" {x} ~ MORE TEXT"}, {"Text1(3)", "160"},
        {"Text2(3)", "150.5"}, {"Text1(4)", "0"}, {"Text2(4)", "162"}, {"Text1(5)", "108"},
        {"Text2(5)", "88"}, {"holt(2)", "300"}, {"holt(3)", ""}, {"ssholt(0)", "300"},
        {"ssholt(14)", "999"}, {"athres(1)", "7x"}, {"Text9(0)", "154.43"}, {"Text10(0)", "350"},
        {"Text11(0)", "4000"}, {"Text10(1)", "12.34"}, {"Text11(1)", ""}, {"Text12(0)", "20ms"},
        {"bs_low(0)", "108"}, {"bs_high(0)", "88"}, {"bs_low(1)", "0"}, {"bs_high(1)", ""},
        {"Text6", "29D9"}, {"Text4", "0"}};
    for (const auto &[name, value] : typed)
        set(e.values, QLatin1String(name), QLatin1String(value));
    int beeps = 0;
    check_before_send(e.values, [&beeps] { ++beeps; });
    const Settings expected = {{"opentext(0)", "1234567890123456"}, {"opentext(2)", "_"},
        {"samel2(1)", "006001"}, {"samel2(2)", "------"}, {"samel2(3)", "AB12"},
        {"samel2(4)", "------"}, {"samel5(0)", "A NAME_ _LONG_ "}, {"Text1(3)", "150.5000"},
        {"Text2(3)", "160.0000"}, {"Text1(4)", ""}, {"Text2(4)", "162.0000"},
        {"Text1(5)", "88.0000"}, {"Text2(5)", "108.0000"}, {"holt(2)", "255"}, {"holt(3)", "0"},
        {"ssholt(0)", "255"}, {"ssholt(14)", "255"}, {"athres(1)", "7"}, {"Text9(0)", "154.4300"},
        {"Text10(0)", "0350.0"}, {"Text11(0)", "3500.0"}, {"Text10(1)", "0012.3"},
        {"Text11(1)", "0000.0"}, {"Text12(0)", "20"}, {"bs_low(0)", "88.0000"},
        {"bs_high(0)", "108.0000"}, {"bs_low(1)", "0"}, {"bs_high(1)", ""}, {"Text6", "100"},
        {"Text4", "1"}};
    for (const auto &[name, value] : expected)
        EXPECT_EQ(shown(e.values, QLatin1String(name)), QLatin1String(value)) << name;
    EXPECT_EQ(beeps, 1); // the zero lower limit of custom search 4
    // A row with only one limit left is not sent; a second check changes nothing.
    EXPECT_EQ(line_of(e.values, "CSP", 4), QString());
    // Keeps the tidied texts for comparison with a second pass. Tidying must settle after one
    // pass, or boxes would drift with repeated sends: "0350.0" must not be padded again, and
    // swapped limits must not swap back.
    QStringList before;
    for (const auto &[name, value] : expected)
        before << shown(e.values, QLatin1String(name));
    check_before_send(e.values, {});
    QStringList after;
    for (const auto &[name, value] : expected)
        after << shown(e.values, QLatin1String(name));
    EXPECT_EQ(after, before);
}

} // namespace
