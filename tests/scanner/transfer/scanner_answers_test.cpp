// The scanner's answers turned into record lines: the value maps of each answer, the chain indexes
// read beside the line, and the answers that are refused.
#include "scanner/transfer/scanner_answers.h"

#include "core/band_plan_target.h"
#include "scanner/transfer/upload_fields.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

namespace {

using scanner::AnswerTraits;

const AnswerTraits xt = scanner::answer_traits(QStringLiteral("BCD396XT"), false);
const AnswerTraits p2 = scanner::answer_traits(QStringLiteral("BCD325P2"), true);
const AnswerTraits from_one = scanner::answer_traits(QStringLiteral("BC346XT"), false);

// A CIN answer with the given fields set (field number, text); the others as a plain channel.
using Fields = std::vector<std::pair<int, const char *>>;

QString channel(const Fields &set)
{
    QStringList f = QStringLiteral("CIN,Name,01540100,AUTO,0,0,0,0,0,0,0,-1,-1,1,2,,0,SRCH,NONE,"
                                   "OFF,0,0")
                        .split(QLatin1Char(','));
    for (const auto &[i, text] : set)
        f[i] = QString::fromLatin1(text);
    return f.join(QLatin1Char(','));
}

int fields(const QString &line)
{
    return int(line.count(QLatin1Char(',')) + 1);
}

TEST(ScannerAnswers, TheSystemAnswerGivesTheTypeTextAndItsChains)
{
    const struct
    {
        const char *code;
        const char *type;
    } cases[] = {{"CNV", "Conventional"}, {"MOT", "Motorola"}, {"DMR", "DMR One Freq Trunk"},
        {"NOFT", "NXDN One Freq Trunk"}, {"NXDN", "NXDN"}, {"LTR", "LTR"},
        {"P25S", "P25 Standard"}};
    for (const auto &c : cases) {
        const auto a = scanner::read_system_answer(
            QStringLiteral("SIN,%1,Fire,5,2,0,2,0,,,,,-1,20,11,14,1,3,1,,,,,7,1,0,400\r")
                .arg(QLatin1String(c.code)));
        ASSERT_TRUE(a) << c.code;
        EXPECT_EQ(a->line,
            QStringLiteral("SIN,%1,Fire,5,2,0,2,rsv,rsv,rsv,rsv,rsv,3,1,rsv,rsv,rsv,rsv,rsv,7,1,0,"
                           "400")
                .arg(QLatin1String(c.type)));
        EXPECT_EQ(a->conventional, QLatin1String(c.code) == QLatin1String("CNV"));
        EXPECT_EQ(a->forward, 20);
        EXPECT_EQ(a->head, 11);
        EXPECT_EQ(a->tail, 14);
    }
}

TEST(ScannerAnswers, AnswersThatAreNoRecordOfTheirQueryAreRefused)
{
    const char *const refused[] = {"SIN,CNV,Fire,5,2,0,2,0,,,,,-1,0,11,14", // forward 0
        "SIN,CNV,Fire,5,2,0,2,0,,,,,-1,x,11,14", "SIN,CNV,Fire",
        "SINX,CNV,Fire,5,2,0,2,0,,,,,-1,2,1,1", "SIN,XYZ,Fire,5,2,0,2,0,,,,,-1,2,1,1", // no type
        "SIN,,Fire,5,2,0,2,0,,,,,-1,2,1,1", "TRN,0,0",
        "SIF,MOT,North,.,0,0,AUTO,0,0,,,-1,-1,20,22,23,1,.,N,W,x", // range no number
        "TFQ,08511250,1", "GIN,C,Dispatch,.,0,-1,14,10,12,13,1,N,W,2x", // range no number
        "GIN,C,Dispatch,.,0,-1,1 4,10,12,13,1,N,W,2", "CIN,Main", "TIN,Ops,100,0,0,0,0,-1,-1,30",
        "QSL,1"};
    for (const char *answer : refused) {
        const QString a = QString::fromLatin1(answer);
        EXPECT_FALSE(scanner::read_system_answer(a) || scanner::read_trunk_answer(a)
            || scanner::read_site_answer(a, {}) || scanner::read_site_frequency_answer(a, xt)
            || scanner::read_group_answer(a) || scanner::read_channel_answer(a, xt)
            || scanner::read_talkgroup_answer(a, xt) || scanner::read_band_plan_answer(a)
            || scanner::read_quick_group_answer(a))
            << answer;
    }
}

// A protected system answers every field blank but its links (and its type and name, a group's
// name): each blank is a blank of the record, and the chains go on.
TEST(ScannerAnswers, AProtectedSystemsBlankFieldsAreBlanksOfItsRecords)
{
    const QString rsv5 = QStringLiteral("rsv,rsv,rsv,rsv,rsv");
    const struct
    {
        QString answer, line;
    } cases[] = {
        {QStringLiteral("SIN,MOT,Kept,,,,,,,,,,-1,20,11,14,1,,,,,,,,,,,,"),
            QStringLiteral("SIN,Motorola,Kept,,,,,") + rsv5 + QStringLiteral(",,,") + rsv5
                + QStringLiteral(",,,,")},
        {QStringLiteral("TRN,,,,,,,,,,,,,,,,,,,,,26,28,-1,-1,,,,,"),
            QStringLiteral("TRN,type,,,,,rsv,rsv,,,,,1,2,3,4,5,6,7,8,9,10,,,,,")},
        {QStringLiteral("SIF,,,,,,,,,,,-1,24,20,22,23,1,,,,,,,,,,"),
            QStringLiteral("SIF,type,,,,,,,,rsv,rsv,,,,,,rsv,,,,rsv")},
        {QStringLiteral("TFQ,,,,-1,23,20,21,,,,,"), QStringLiteral("TFQ,type,,,,,,,Search,Search")},
        {QStringLiteral("GIN,,Dispatch,,,-1,14,10,12,13,1,,,,"),
            QStringLiteral("GIN,type,Dispatch,,,,,,")},
        {QStringLiteral("CIN,,,,,,,,,,,-1,13,1,2,,,,,,,"),
            QStringLiteral("FRQ,,,,,,,,,,,,,All,,,")},
        {QStringLiteral("TIN,,,,,,,-1,35,30,33,,,,,,,"), QStringLiteral("TID,,,,,,,,,,,,")},
    };
    for (const auto &c : cases) {
        const QString &a = c.answer;
        std::optional<QString> line;
        if (const auto system = scanner::read_system_answer(a)) {
            EXPECT_TRUE(system->protected_system);
            line = system->line;
        } else if (const auto trunk = scanner::read_trunk_answer(a)) {
            line = trunk->line;
        } else if (const auto site = scanner::read_site_answer(a, QStringLiteral("MOT"))) {
            EXPECT_TRUE(site->band_plans.empty());
            line = site->line;
        } else if (const auto frequency = scanner::read_site_frequency_answer(a, xt)) {
            line = frequency->line;
        } else if (const auto group = scanner::read_group_answer(a)) {
            line = group->line;
        } else if (const auto entry = scanner::read_channel_answer(a, xt)) {
            line = entry->line;
        } else if (const auto entry = scanner::read_talkgroup_answer(a, xt)) {
            line = entry->line;
        }
        ASSERT_TRUE(line) << qPrintable(a);
        EXPECT_EQ(*line, c.line);
    }
    // A system that answers its settings is not protected, and one that says so is.
    const QString answer =
        QStringLiteral("SIN,CNV,Fire,5,2,0,2,,,,,,-1,20,11,14,1,3,,,,,,7,1,0,400,%1,");
    EXPECT_FALSE(scanner::read_system_answer(answer.arg(QLatin1Char('0')))->protected_system);
    EXPECT_TRUE(scanner::read_system_answer(answer.arg(QLatin1Char('1')))->protected_system);
}

TEST(ScannerAnswers, TrunkSettingsWriteTheFleetMapPresetAndKeepTheGroupChain)
{
    const QString answer = QStringLiteral("TRN,1,1,2,0,,,3,4,%1,00123400,,,,,,,,,,,26,28,-1,-1,"
                                          "1,RED,2,293,1");
    for (const auto &[map, text] : {std::pair {"0", "E1P1"}, {"15", "E1P16"}, {"16", "16"}}) {
        const auto a = scanner::read_trunk_answer(answer.arg(QLatin1String(map)));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->line,
            QStringLiteral(
                "TRN,type,1,1,2,0,rsv,rsv,3,4,%1,00123400,1,2,3,4,5,6,7,8,9,10,1,RED,Fast,"
                "293,1")
                .arg(QLatin1String(text)));
        EXPECT_EQ(a->group_head, 26);
        EXPECT_EQ(a->group_tail, 28);
    }
}

TEST(ScannerAnswers, SitesHalveTheRangeNameTheirBandPlanAndAskForIt)
{
    // Field 1 is reserved: the site's answer leaves it empty, its system's answer gave the type.
    const QString answer = QStringLiteral("SIF,,%1,.,0,0,AUTO,0,0,,,-1,24,20,22,23,1,.,N,W,%2,1,,"
                                          "%3,NARROW,300");
    const struct
    {
        const char *name, *range, *band;
        const char *line_range, *line_band;
        std::vector<scanner::BandPlanRequest> requests;
        const char *system = "MOT";
    } cases[] = {{"North", "10", "CUSTOM", "5", "Custom", {scanner::BandPlanRequest::Custom}},
        {"North", "5", "M82C", "2.5", "M82C", {scanner::BandPlanRequest::Custom}},
        {"STD", "0", "STD", "0", "800/900 Standard", {}},
        {"CUSTOM", "2", "SPL", "1", "800 Splinter", {}},
        // No document gives the command of a VHF/UHF plan: it is not asked.
        {"North", "2", "MV2", "1", "MV2", {}}, {"North", "2", "MU2", "1", "MU2", {}},
        {"North", "2", "MP25", "1", "MP25", {scanner::BandPlanRequest::P25}},
        // The scanner keeps a P25 band plan for every site of a P25 system.
        {"North", "2", "STD", "1", "800/900 Standard", {scanner::BandPlanRequest::P25}, "P25S"},
        {"North", "2", "CUSTOM", "1", "Custom",
            {scanner::BandPlanRequest::Custom, scanner::BandPlanRequest::P25}, "P25F"},
        {"North", "2", "STD", "1", "800/900 Standard", {}, "EDC"}};
    for (const auto &c : cases) {
        const auto a = scanner::read_site_answer(
            answer.arg(QLatin1String(c.name), QLatin1String(c.range), QLatin1String(c.band)),
            QLatin1String(c.system));
        ASSERT_TRUE(a) << c.band;
        // A name is never translated, only the band-plan and EDACS type fields.
        EXPECT_EQ(a->line,
            QStringLiteral("SIF,type,%1,.,0,0,AUTO,0,0,rsv,rsv,.,N,W,%2,1,rsv,%3,Narrow,300,rsv")
                .arg(QLatin1String(c.name), QLatin1String(c.line_range),
                    QLatin1String(c.line_band)));
        EXPECT_EQ(a->band_plans, c.requests) << c.band << c.system;
        EXPECT_EQ(a->forward, 24);
        EXPECT_EQ(a->system, 20);
        EXPECT_EQ(a->frequency_head, 22);
    }
}

TEST(ScannerAnswers, SiteFrequenciesTakeTagAndOffsetFromTheirOwnFieldsAndTheCodeByModel)
{
    const QString answer = QStringLiteral("TFQ,08510125,7,1,-1,23,20,21,,12,-2,,%1");
    const struct
    {
        const char *code;
        const AnswerTraits &traits;
        const char *text;
    } cases[] = {{"5", p2, "5"}, {"SRCH", p2, "Search"}, {"4101", p2, "5"}, {"8193", p2, "RAN=1"},
        {"4101", xt, "5"}, {"8193", xt, "RAN=1"}, {"12289", xt, "Area=1"}, {"5", xt, "Search"},
        {"", xt, "Search"}};
    for (const auto &c : cases) {
        const auto a =
            scanner::read_site_frequency_answer(answer.arg(QLatin1String(c.code)), c.traits);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->line,
            QStringLiteral("TFQ,type,0851.0125,7,1,,12,-2,%1,%1").arg(QLatin1String(c.text)))
            << c.code;
        EXPECT_EQ(a->forward, 23);
        EXPECT_EQ(a->site, 21);
    }
}

TEST(ScannerAnswers, BandPlanRowsTakeTheirLimitsAndStepTexts)
{
    const auto line = scanner::read_band_plan_answer(QStringLiteral(
        "MCP,08510125,08689875,2500,0,00000000,00000000,3750,0,08690000,08700000,1250,-5,"
        "08700000,08710000,1200,1,,,625,0,08510000,08520000,10000,3"));
    ASSERT_TRUE(line);
    EXPECT_EQ(*line,
        QStringLiteral("MCP,type,0851.0125,0868.9875,25.0,0,,,37.50,0,0869.0000,0870.0000,12.5,-5,"
                       "0870.0000,0871.0000,1200,1,,,6.25,0,0851.0000,0852.0000,100.0,3"));
    EXPECT_EQ(fields(*line), 26);

    // "MBP" answers the same rows; "ABP" sixteen pairs, kept as they came, or none at all.
    EXPECT_EQ(scanner::read_band_plan_answer(QStringLiteral("MBP,01360000,01740000,2500,380")
                      + QString(",00000000,00000000,2500,0").repeated(5),
                  QStringLiteral("MBP")),
        QStringLiteral("MCP,type,0136.0000,0174.0000,25.0,380") + QString(",,,25.0,0").repeated(5));
    const QString pairs = QStringLiteral("A2510A2,32") + QString(",0,0").repeated(15);
    EXPECT_EQ(scanner::read_p25_plan_answer(QStringLiteral("ABP,") + pairs + QStringLiteral("\r")),
        pairs.split(QLatin1Char(',')));
    for (const QString &refused : QStringList {QStringLiteral("ABP,1,2"),
             QStringLiteral("ABP,") + pairs + QStringLiteral(",0"), QStringLiteral("MCP,") + pairs,
             QStringLiteral("ERR")})
        EXPECT_FALSE(scanner::read_p25_plan_answer(refused)) << qPrintable(refused);
}

// Every step the site editor offers is sent as its code and read back as the text it was sent
// from; the editors offer the scanner's steps alone (no 2.5 kHz).
TEST(ScannerAnswers, EveryBandPlanStepReadsBackAsItsText)
{
    for (const QString &step : core::band_plan_steps()) {
        const QString code = scanner::band_plan_step_code(step);
        ASSERT_FALSE(code.isEmpty()) << qPrintable(step);
        EXPECT_EQ(scanner::band_plan_step_text(code), step) << qPrintable(code);
    }
    EXPECT_FALSE(core::band_plan_steps().contains(QStringLiteral("2.5")));
}

TEST(ScannerAnswers, GroupsHalveTheirRangeAndKeepTheirChains)
{
    for (const auto &[range, half] : {std::pair {"5", "2.5"}, {"10", "5"}, {"0", "0"}}) {
        const auto a = scanner::read_group_answer(
            QStringLiteral("GIN,C,Dispatch,3,1,-1,14,10,12,13,1,4012345N,08412345W,%1,1")
                .arg(QLatin1String(range)));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->line,
            QStringLiteral("GIN,type,Dispatch,3,1,4012345N,08412345W,%1,1")
                .arg(QLatin1String(half)));
        EXPECT_EQ(a->forward, 14);
        EXPECT_EQ(a->system, 10);
        EXPECT_EQ(a->head, 12);
        EXPECT_EQ(a->tail, 13);
    }
}

TEST(ScannerAnswers, ChannelsMapEveryFieldAndTheirTone)
{
    const auto a = scanner::read_channel_answer(
        channel({{4, "64"}, {5, "1"}, {6, "1"}, {7, "1"}, {8, "1"}, {9, "3"}, {10, "5"}, {12, "13"},
            {16, "1"}, {18, "12"}, {19, "BLUE"}, {20, "1"}, {21, "-2"}}),
        xt);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->line,
        QStringLiteral("FRQ,0154.0100,Name,On,67.0,On,On,AUTO,On,BLUE,Slow,3,5,Analog,,12,-2"));
    EXPECT_EQ(a->forward, 13);
    EXPECT_EQ(a->group, 2);

    // Tone, P25NAC: on a P2 model a digital channel reads its code back in either NAC form, and
    // keeps a tone beside it.
    const struct
    {
        Fields set;
        const AnswerTraits &traits;
        const char *tone, *audio, *nac;
    } cases[] = {
        {{{4, "127"}, {16, "1"}}, xt, "Search", "Analog", ""},
        {{{4, "128"}}, xt, "023", "All", ""},
        {{{4, "64"}, {16, "7"}}, xt, "67.0", "All", ""},
        {{{4, "235"}}, xt, "", "All", ""},
        // The scanner keeps a tone on a digital channel too; the P2 models' codes past the
        // named ones read as their numbers.
        {{{4, "128"}, {16, "2"}, {17, "293"}}, xt, "023", "Digital", "293"},
        {{{4, "64"}, {16, "2"}, {17, "SRCH"}}, p2, "67.0", "Digital", "SRCH"},
        {{{4, "235"}}, p2, "235", "All", ""},
        {{{4, "239"}, {16, "2"}, {17, "SRCH"}}, p2, "239", "Digital", "SRCH"},
        {{{16, "2"}, {17, "1005"}}, p2, "CC 5", "Digital", ""},
        {{{16, "2"}, {17, "1001005"}}, p2, "CC 5", "Digital", ""},
        // A digital code beside a tone: the tone keeps PL/DPL, the code goes beside it.
        {{{4, "128"}, {16, "2"}, {17, "1005"}}, p2, "023", "Digital", "CC 5"},
        {{{16, "2"}, {17, "100200A"}}, p2, "RAN 10", "Digital", ""},
        {{{16, "2"}, {17, "3001"}}, p2, "IDAS 1", "Digital", ""},
        {{{16, "2"}, {17, "1005"}}, xt, "", "Digital", ""},
        {{{16, "2"}, {17, "293"}}, p2, "", "Digital", "293"},
        {{{16, "2"}, {17, "SRCH"}}, xt, "", "Digital", "SRCH"},
        {{{16, "0"}, {17, "293"}}, xt, "", "All", ""},
        // A NAC beside a tone is kept whatever the audio type; the search word and a digital
        // code are none.
        {{{4, "70"}, {16, "0"}, {17, "293"}}, p2, "82.5", "All", "293"},
        {{{4, "128"}, {16, "1"}, {17, "293"}}, xt, "023", "Analog", "293"},
        {{{4, "127"}, {16, "0"}, {17, "F7E"}}, xt, "Search", "All", "F7E"},
        {{{4, "70"}, {16, "0"}, {17, "SRCH"}}, xt, "82.5", "All", ""},
        {{{4, "70"}, {16, "0"}, {17, "1005"}}, p2, "82.5", "All", ""},
    };
    for (const auto &c : cases) {
        const QStringList f =
            scanner::channel_line_from_answer(channel(c.set), c.traits).split(QLatin1Char(','));
        ASSERT_EQ(f.size(), 17);
        EXPECT_EQ(f[4], QLatin1String(c.tone)) << qPrintable(channel(c.set));
        EXPECT_EQ(f[13], QLatin1String(c.audio)) << qPrintable(channel(c.set));
        EXPECT_EQ(f[14], QLatin1String(c.nac)) << qPrintable(channel(c.set));
    }
}

// Without a tone a NAC in the record sends the channel as digital, so beside audio type All or
// Analog the record cannot keep it: the answer says which NAC it left out. The search word and an
// empty field are no NAC.
TEST(ScannerAnswers, AChannelsNacThatItsRecordCannotKeepIsToldApart)
{
    const struct
    {
        Fields set;
        const AnswerTraits &traits;
        const char *audio, *nac, *left_out;
    } cases[] = {
        {{{16, "0"}, {17, "293"}}, p2, "All", "", "293"},
        {{{16, "1"}, {17, "293"}}, p2, "Analog", "", "293"},
        {{{16, "2"}, {17, "293"}}, p2, "Digital", "293", ""},
        {{{16, "0"}, {17, "293"}}, xt, "All", "", "293"},
        {{{4, "70"}, {16, "0"}, {17, "293"}}, p2, "All", "293", ""},
        {{{16, "0"}, {17, "SRCH"}}, p2, "All", "", ""},
        {{{16, "1"}, {17, ""}}, p2, "Analog", "", ""},
        // A colour code beside audio type All would turn it digital too; on a model without
        // colour codes the field is no NAC the record can hold.
        {{{4, "70"}, {16, "0"}, {17, "1005"}}, p2, "All", "", "1005"},
        {{{16, "2"}, {17, "1005"}}, xt, "Digital", "", "1005"},
        {{{16, "2"}, {17, "1005"}}, p2, "Digital", "", ""},
    };
    for (const auto &c : cases) {
        const auto a = scanner::read_channel_answer(channel(c.set), c.traits);
        ASSERT_TRUE(a) << qPrintable(channel(c.set));
        const QStringList f = a->line.split(QLatin1Char(','));
        EXPECT_EQ(f[13], QLatin1String(c.audio)) << qPrintable(channel(c.set));
        EXPECT_EQ(f[14], QLatin1String(c.nac)) << qPrintable(channel(c.set));
        EXPECT_EQ(a->nac_left_out, QLatin1String(c.left_out)) << qPrintable(channel(c.set));
    }
}

TEST(ScannerAnswers, LineEndsInAFieldAndFieldsPastTheRecordChangeNothing)
{
    const Fields set {{1, "Fire Main"}, {4, "64"}, {12, "13"}, {16, "1"}};
    const auto plain = scanner::read_channel_answer(channel(set), xt);
    ASSERT_TRUE(plain);
    const QString noisy[] = {
        // A line end inside the name, the chain index and the last field.
        QString(channel(set))
                .replace(QStringLiteral("Fire Main"), QStringLiteral("Fire\r\n Main"))
                .replace(QStringLiteral(",13,"), QStringLiteral(",1\r3,"))
            + QStringLiteral("\r\n"),
        // Far more fields than a record has, one with a line end past those kept.
        channel(set) + QString(200, QLatin1Char(',')) + QStringLiteral("x\r,y"),
    };
    for (const QString &answer : noisy) {
        const auto read = scanner::read_channel_answer(answer, xt);
        ASSERT_TRUE(read) << qPrintable(answer);
        EXPECT_EQ(read->line, plain->line);
        EXPECT_EQ(read->forward, 13);
        EXPECT_EQ(read->group, plain->group);
    }
}

TEST(ScannerAnswers, AlertPatternsReadByModel)
{
    const struct
    {
        const char *code;
        const char *usual, *counted_from_one;
    } cases[] = {
        {"0", "On", "Off"}, {"1", "Slow", "On"}, {"2", "Fast", "Slow"}, {"3", "3", "Fast"}};
    for (const auto &c : cases) {
        const QString answer = channel({{20, c.code}});
        EXPECT_EQ(scanner::channel_line_from_answer(answer, xt).section(QLatin1Char(','), 10, 10),
            QLatin1String(c.usual));
        EXPECT_EQ(
            scanner::channel_line_from_answer(answer, from_one).section(QLatin1Char(','), 10, 10),
            QLatin1String(c.counted_from_one));
    }
}

TEST(ScannerAnswers, TalkgroupsReadHexadecimalIdsAndTheTimeSlotOnP2Models)
{
    const QString answer = QStringLiteral("TIN,Ops,%1,1,0,0,0,-1,35,30,33,1,2,4,OFF,2,-1,2");
    const auto a = scanner::read_talkgroup_answer(answer.arg(QStringLiteral("1A2h")), xt);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->line, QStringLiteral("TID,418,Ops,On,Off,Off,Fast,Off,Auto,Digital,4,-1,1"));
    EXPECT_EQ(a->forward, 35);
    EXPECT_EQ(a->group, 33);
    const auto on_p2 = scanner::read_talkgroup_answer(answer.arg(QStringLiteral("1234")), p2);
    ASSERT_TRUE(on_p2);
    EXPECT_EQ(
        on_p2->line, QStringLiteral("TID,1234,Ops,On,Off,Off,Fast,Off,Auto,Digital,4,-1,1,2"));
}

// Every converted line has the number of fields of its record type.
TEST(ScannerAnswers, LinesHaveTheirRecordsNumberOfFields)
{
    EXPECT_EQ(
        fields(scanner::read_system_answer(QStringLiteral("SIN,CNV,A,,,,,,,,,,,-1,-1,-1"))->line),
        23);
    EXPECT_EQ(
        fields(scanner::read_trunk_answer(QStringLiteral("TRN,,,,,,,,,,,,,,,,,,,,,1,1"))->line),
        27);
    EXPECT_EQ(
        fields(scanner::read_site_answer(QStringLiteral("SIF,,,,,,,,,,,,-1,1,1,,,,,,2"), {})->line),
        21);
    EXPECT_EQ(fields(scanner::channel_line_from_answer(QStringLiteral("CIN"), xt)), 17);
    EXPECT_EQ(fields(scanner::talkgroup_line_from_answer(QStringLiteral("TIN"), xt)), 13);
    EXPECT_EQ(fields(scanner::talkgroup_line_from_answer(QStringLiteral("TIN"), p2)), 14);
}

} // namespace
