// The upload run against the fake scanner: the order of writes for a profile of three systems,
// what each failure answer skips and reports, the pacing, and a stop in the middle.
#include "scanner/transfer/scanner_upload.h"
#include "scanner/transfer/upload_fixture.h"

#include "grid/grid_check.h"
#include "model/records.h"
#include "model/workspace.h"

#include "support/fake_scanner.h"
#include "support/qt_print.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using test::Scripted;

// The documented order for the fixture when the scanner, empty at the start, hands out 1, 2, 3 ...
const QStringList fixture_lines = {
    QStringLiteral("PRG"),
    QStringLiteral("MEM"),
    QStringLiteral("CSY,CNV,0"),
    QStringLiteral("SIN,1,Fire,1,0,0,2,0,rsv,rsv,rsv,rsv,.,0,rsv,rsv,rsv,rsv,rsv,,1,0,0"),
    QStringLiteral("AGC,1"),
    QStringLiteral("GIN,2,Dispatch,.,0,00000000N,000000000W,2,0"),
    QStringLiteral("ACC,2"),
    QStringLiteral("CIN,3,Fire Disp,01544300,FM,64,0,0,0,0,0,0,0,0,,NONE,OFF,0,0"),
    QStringLiteral("ACC,2"),
    QStringLiteral("CIN,4,Fire Tac,04532500,AUTO,,0,0,1,0,3,0,1,1,,NONE,RED,1,2"),
    QStringLiteral("AGC,1"),
    QStringLiteral("GIN,5,Spare,2,1,00000000N,000000000W,2,0"),
    QStringLiteral("QGL,1,1111111111"),
    QStringLiteral("PRG"),
    QStringLiteral("MEM"),
    QStringLiteral("CSY,MOT,0"),
    QStringLiteral("SIN,6,Metro,2,0,0,2,0,rsv,rsv,rsv,rsv,.,2,rsv,rsv,rsv,rsv,rsv,,1,0,0"),
    QStringLiteral("TRN,6,0,0,0,,RSV1,RSV2,0,0,0,00000000,1,2,3,4,5,6,7,8,9,10,0,OFF,0,,0"),
    QStringLiteral("AST,6,"),
    QStringLiteral("SIF,7,North,.,0,0,AUTO,0,1,rsv,rsv,.,04512345N,007312345W,5,1,rsv,CUSTOM,"
                   ",0,"),
    QStringLiteral("ACC,7"),
    QStringLiteral("TFQ,8,08510125,,0,,,,"),
    QStringLiteral("ACC,7"),
    QStringLiteral("TFQ,9,08525375,,1,,,,"),
    QStringLiteral("MCP,7,08510000,08560000,1250,380,,,2500,0,,,2500,0,,,2500,0,,,2500,0,,,2500,0"),
    QStringLiteral("AST,6,"),
    QStringLiteral("SIF,10,South,.,0,0,AUTO,0,1,rsv,rsv,.,00000000N,000000000W,2,0,rsv,STD,,0,"),
    QStringLiteral("ACC,10"),
    QStringLiteral("TFQ,11,08660375,,0,,,,"),
    QStringLiteral("AGT,6"),
    QStringLiteral("GIN,12,Police,.,0,00000000N,000000000W,2,0"),
    QStringLiteral("ACT,12"),
    QStringLiteral("TIN,13,Ops,2345,0,0,0,0,0,0,NONE,OFF,0,0"),
    QStringLiteral("ACT,12"),
    QStringLiteral("TIN,14,Tac,2347,1,1,2,5,1,1,17,BLUE,2,1"),
    QStringLiteral("QGL,6,1211111111"),
    QStringLiteral("PRG"),
    QStringLiteral("MEM"),
    QStringLiteral("CSY,P25S,0"),
    QStringLiteral("SIN,15,County,.,5,0,2,0,rsv,rsv,rsv,rsv,3,1,rsv,rsv,rsv,rsv,rsv,4,0,1,400"),
    QStringLiteral("TRN,15,1,,,,RSV1,RSV2,3,5,,,1,2,3,4,5,6,7,8,9,10,1,RED,1,293,1"),
    QStringLiteral("AST,15,"),
    QStringLiteral("SIF,16,Hill,7,0,0,AUTO,0,1,rsv,rsv,.,00000000N,000000000W,,0,rsv,,,400,"),
    QStringLiteral("ACC,16"),
    QStringLiteral("TFQ,17,07694062,,0,,,,"),
    QStringLiteral("AGT,15"),
    QStringLiteral("GIN,18,Roads,4,0,00000000N,000000000W,2,0"),
    QStringLiteral("ACT,18"),
    QStringLiteral("TIN,19,Plows,10101,0,1,0,0,0,2,9,OFF,0,0"),
    QStringLiteral("QGL,15,0000000001"),
};

// The talkgroup record in the fixture's conventional group: never sent, always told.
const QString stray_talkgroup = QStringLiteral(
    "system \"Fire\", group \"Dispatch\": talkgroup 100: a conventional system holds no "
    "talkgroups");
// The profile's channel record without a frequency: never sent, always told.
const QString nameless_frequency = QStringLiteral(
    "system \"Fire\", group \"Dispatch\": the channel \"Nothing\" has no frequency: not sent");

// Each test gets its own tree, fake scanner, open link and upload. The tree is filled in SetUp and
// a plan is built from it on request, so a test that adds records does so before it calls plan().
// Nothing is sent until run() or start() is called.
class UploadRun : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test goes on with a fake that
    // did not start or a link that did not open.
    void SetUp() override
    {
        // Comes first because the next steps take the device name from the fake and open it.
        ASSERT_TRUE(fake.ok());
        test::fill_upload_profile(tree);
        ASSERT_TRUE(link.open_device(fake.device(), 57600).ok());
        // The long wait is the default for the tests. A test that scripts silence or an unreadable
        // answer calls set_answer_time again before it starts the run.
        set_answer_time(test::patience_ms);
    }

    // The longest wait for each answer: ample where the scanner answers; a test in which it
    // stays silent shortens it.
    void set_answer_time(int ms, int tick = 0) { upload.set_timing({tick, ms, ms, ms, ms}); }

    // Builds a fresh plan from the tree as it is now, without touching the link. System quick keys
    // are left out unless asked for, so plan() gives the fixture's lines alone and plan(true) adds
    // one QSL line at the end, which several tests use as the sign that a run got through to its
    // end.
    scanner::UploadPlan plan(bool system_keys = false) const
    {
        scanner::UploadOptions options;
        options.send_system_keys = system_keys;
        // One flag for each of 100 system quick keys. They go out in the QSL line as ten fields of
        // ten digits.
        options.quick_key_flags = QString(100, QLatin1Char('1'));
        return scanner::build_upload_plan(tree,
            {QStringLiteral("SYS-001"), QStringLiteral("SYS-002"), QStringLiteral("SYS-003")},
            {QStringLiteral("BCD396XT"), false, true}, options);
    }

    // Drives one upload to its end and returns its report. It can be called again on the same
    // upload once the earlier run has finished, as the table of failed creations does. The checks
    // inside are not fatal, so after a timeout the caller still gets a summary, of a run that is
    // not over.
    scanner::UploadSummary run(const scanner::UploadPlan &p)
    {
        // The spy is in place before the start. Its wait() counts signals emitted after wait() is
        // called, so finished has to come out of the event loop later, not from within start().
        QSignalSpy done(&upload, &scanner::ScannerUpload::finished);
        EXPECT_TRUE(upload.start(p));
        EXPECT_TRUE(done.wait(test::patience_ms));
        return upload.summary();
    }

    model::DataTree tree;
    test::FakeScanner fake;
    scanner::SerialLink link;
    // Bound to the link above, so it has to stay declared after it: members are built in this
    // order and destroyed in reverse, and the upload is gone before the link it refers to.
    scanner::ScannerUpload upload {link};
};

// Compares the plan with the run. The plan's text numbers objects as an empty scanner would, and
// the fake, starting empty, hands out the same numbers, so one list serves for both.
TEST_F(UploadRun, SendsEveryObjectInTheDocumentedOrder)
{
    // Checked before anything is sent: the lines come from the plan alone, with the index numbers
    // filled in by counting up from 1.
    EXPECT_EQ(scanner::plan_lines(plan()), fixture_lines);
    const scanner::UploadSummary summary = run(plan(true));
    // The log is compared whole, so an extra, missing or swapped command fails as well as a wrong
    // field.
    EXPECT_EQ(fake.lines(),
        fixture_lines
            + QStringList {QStringLiteral("QSL,1111111111,1111111111,1111111111,"
                                          "1111111111,1111111111,1111111111,1111111111,"
                                          "1111111111,1111111111,1111111111")});
    // The counts can be checked against the indexes in the fixture: 3 + 3 + 4 + 4 + 2 + 3 = 19
    // objects, and the last one created, the talkgroup "Plows", has index 19.
    EXPECT_EQ(summary.counts_text(),
        QStringLiteral("Sent to the scanner: 3 systems, 3 sites, 4 site frequencies, 4 groups, "
                       "2 channels, 3 talkgroups."));
    EXPECT_EQ(summary.refused, QStringList {});
    // These two come from the profile's records, not from an answer of the scanner, so they stand
    // here although nothing was refused. The order is that of the report.
    EXPECT_EQ(summary.not_sent, (QStringList {nameless_frequency, stray_talkgroup}));
    EXPECT_TRUE(summary.ended_early.isEmpty());

    // The scanner keeps what it was sent.
    ASSERT_EQ(fake.systems.size(), size_t(3));
    // The first 18 characters reach to the third field after the name. The answer carries the
    // system type where the written line carried the index.
    EXPECT_EQ(fake.sin_answer(1).left(18), QStringLiteral("SIN,CNV,Fire,1,0,0"));
    // The second system created, index 6 in the fixture. The checks below look at what the fake
    // stored from several commands: CSY gave the type, SIN the quick key, SIF and MCP the site's
    // data.
    const test::FakeSystem &metro = fake.systems[1];
    EXPECT_EQ(metro.type, QStringLiteral("MOT"));
    EXPECT_EQ(metro.quick_key, QStringLiteral("2"));
    ASSERT_EQ(metro.sites.size(), size_t(2));
    EXPECT_EQ(metro.sites[0].band_type, QStringLiteral("CUSTOM"));
    EXPECT_EQ(metro.sites[0].range, QStringLiteral("5"));
    EXPECT_EQ(metro.sites[0].frequencies.size(), size_t(2));
    // Asked with site index 7, which the answer does not repeat. The 31 characters cover the
    // heading and the first range: lower and upper end, step and offset.
    EXPECT_EQ(fake.band_plan_answer(QStringLiteral("MCP"), 7).left(31),
        QStringLiteral("MCP,08510000,08560000,1250,380,"));
    // Position 1 is the second talkgroup, "Tac", whose TIN line ends in BLUE,2,1. The next check
    // does the same for the second channel, "Fire Tac", with RED.
    EXPECT_EQ(metro.groups.at(0).talkgroups.at(1).alert_color, QStringLiteral("BLUE"));
    EXPECT_EQ(fake.systems[0].groups.at(0).channels.at(1).alert_color, QStringLiteral("RED"));
    EXPECT_EQ(fake.systems[2].trunk.p25_nac, QStringLiteral("293"));
    // The one QSL line was split again into ten fields of ten flags.
    EXPECT_EQ(fake.system_quick_keys, QStringList(10, QStringLiteral("1111111111")));
}

// A table of answers to creation commands. The rows differ in how far the damage reaches: one
// channel, one site or group with what hangs below it, a whole system, or the rest of the run.
// Each row expects one refusal line, so objects skipped because their parent failed are not
// reported one by one.
TEST_F(UploadRun, AFailedCreationSkipsTheObjectAndItsChildren)
{
    struct Case
    {
        QString command; // the creation that fails, the first of its kind
        Scripted answer;
        QStringList not_sent; // texts no line sent may hold
        QString refused; // the summary's line
        // Empty when the run is expected to go on to the last system; otherwise the reason given
        // in the summary.
        QString ended_early;
    };
    // The number after the command decides the reach. For ACC, -2 loses that one channel and the
    // run goes on, while -1 means memory is full and ends it. For ACT, -1 stops the talkgroups of
    // that group, and the systems after it still go in.
    const Case cases[] = {
        {QStringLiteral("CSY"), Scripted::reply(QStringLiteral("ERR")),
            {QStringLiteral("Dispatch"), QStringLiteral("QGL,1,1111111111")},
            QStringLiteral("system \"Fire\": Error Creating New System:ERR"), {}},
        {QStringLiteral("CSY"), Scripted::reply(QStringLiteral("CSY,NG")), {},
            QStringLiteral(
                "system \"Fire\": Error Creating New System, Scanner Not in Program Mode"),
            {}},
        {QStringLiteral("AST"), Scripted::reply(QStringLiteral("AST,0")),
            {QStringLiteral("08510125"), QStringLiteral("MCP")},
            QStringLiteral("system \"Metro\", site \"North\": Error Creating New Site: AST,0"), {}},
        {QStringLiteral("AGT"), Scripted::silence(), {QStringLiteral("Ops,2345")},
            QStringLiteral(
                "system \"Metro\", group \"Police\": Error Creating New Group: no answer"),
            {}},
        {QStringLiteral("ACC"), Scripted::reply(QStringLiteral("ACC,-2")), {},
            QStringLiteral("system \"Fire\", group \"Dispatch\", channel 154.4300 MHz: Error "
                           "Creating New Channel: ACC,-2"),
            {}},
        // Memory full: a system or group ends the run; a channel slot the group, then the run.
        {QStringLiteral("CSY"), Scripted::reply(QStringLiteral("CSY,-1")),
            {QStringLiteral("CSY,MOT")},
            QStringLiteral("system \"Fire\": Error Creating New System, No Resources Available or "
                           "system type not supported by this model."),
            QStringLiteral("the scanner has no free memory")},
        {QStringLiteral("AGC"), Scripted::reply(QStringLiteral("AGC,-1")), {QStringLiteral("QGL")},
            QStringLiteral("system \"Fire\", group \"Dispatch\": AGC,-1 Error Creating New "
                           "Group, No Resources Available"),
            QStringLiteral("the scanner has no free memory")},
        {QStringLiteral("ACC"), Scripted::reply(QStringLiteral("ACC,-1")),
            {QStringLiteral("Fire Tac"), QStringLiteral("CSY,MOT")},
            QStringLiteral("system \"Fire\", group \"Dispatch\", channel 154.4300 MHz: Error "
                           "Creating New Channel, No Resources Available"),
            QStringLiteral("the scanner has no free memory")},
        // A talkgroup list that is full ends that group's talkgroups only.
        {QStringLiteral("ACT"), Scripted::reply(QStringLiteral("ACT,-1")),
            {QStringLiteral("Tac,2347")},
            QStringLiteral("system \"Metro\", group \"Police\", talkgroup 2345: Error Creating New "
                           "Trunk Channel, No Resources Available, A trunk system can only store "
                           "500 id's"),
            {}},
    };
    // The rows share one fake and one upload, so what the row before left behind is cleared first:
    // the log, the scripts and the stored systems.
    for (const Case &c : cases) {
        fake.clear_log();
        fake.clear_scripts();
        fake.systems.clear();
        // The script answers the first command of that name; later ones get the fake's normal
        // answer. That is why a failed CSY loses "Fire" while the systems after it are still
        // created.
        fake.script(c.command, c.answer);
        // The silent row has to run out its wait, so it gets the short one. The others keep the
        // long wait, so that an answer that is merely slow is not taken for silence.
        set_answer_time(c.answer.kind == Scripted::Kind::Silence ? test::judged_time_out_ms
                                                                 : test::patience_ms);
        // Planned with system quick keys, so that the last line sent tells whether the run reached
        // its end.
        const scanner::UploadSummary summary = run(plan(true));
        const QStringList sent = fake.lines();
        const QString name = c.command + QLatin1Char(' ') + c.answer.text;
        // A list of exactly one line: the failure itself, with the path of the object and the
        // answer.
        EXPECT_EQ(summary.refused, QStringList {c.refused}) << qPrintable(name);
        // What the plan had already kept back is reported in full in every row, even where "Fire"
        // itself was not created or the run ended early.
        EXPECT_EQ(summary.not_sent, (QStringList {nameless_frequency, stray_talkgroup}))
            << qPrintable(name);
        EXPECT_EQ(summary.ended_early, c.ended_early) << qPrintable(name);
        // Looks for each text anywhere in any line. For the site answered with AST,0, neither its
        // frequency 08510125 nor its band plan may appear, and the fixture has no other MCP line.
        for (const QString &text : c.not_sent)
            EXPECT_TRUE(sent.filter(text).isEmpty())
                << qPrintable(name + QLatin1String(": ") + text);
        // A run that ended early sends no system quick keys.
        EXPECT_EQ(sent.last().startsWith(QLatin1String("QSL")), c.ended_early.isEmpty())
            << qPrintable(name);
    }
}

// Unlike a failed creation, a refused write leaves the object in place. Three writes fail in three
// ways, with NG, with ERR and with silence, and the run still reaches the last system.
TEST_F(UploadRun, RefusedWritesAreCountedAndTheRunGoesOn)
{
    // Meets the first SIN, that of "Fire". The other two systems' SIN lines are answered normally.
    fake.script(QStringLiteral("SIN"), Scripted::reply(QStringLiteral("SIN,NG")));
    fake.script(QStringLiteral("MCP"), Scripted::reply(QStringLiteral("ERR")));
    // A channel write left unanswered: the rest of that group is not sent.
    fake.script(QStringLiteral("CIN"), Scripted::silence());
    // Needed for the unanswered CIN. One silence alone does not end the run, because the next
    // command is answered again.
    set_answer_time(test::judged_time_out_ms);
    const scanner::UploadSummary summary = run(plan());
    // One for each of the three scripts; the silence counts as a refused write too.
    EXPECT_EQ(summary.refused_writes, 3);
    // The refusals stand in the order of sending, each with the line as it went out. The site
    // "North" is 6 here and 7 in the fixture: "Fire Tac" was never created, so every later object
    // moves down by one.
    EXPECT_EQ(summary.refused,
        (QStringList {QStringLiteral("system \"Fire\": \"SIN,1,Fire,1,0,0,2,0,rsv,rsv,rsv,rsv,.,0,"
                                     "rsv,rsv,rsv,rsv,rsv,,1,0,0\" got SIN,NG"),
            QStringLiteral("system \"Fire\", group \"Dispatch\", channel 154.4300 MHz: \"CIN,3,"
                           "Fire Disp,01544300,FM,64,0,0,0,0,0,0,0,0,,NONE,OFF,0,0\" got no "
                           "answer"),
            QStringLiteral("system \"Metro\", site \"North\": \"MCP,6,08510000,08560000,1250,380,"
                           ",,2500,0,,,2500,0,,,2500,0,,,2500,0,,,2500,0\" got ERR")}));
    EXPECT_FALSE(fake.lines().contains(QStringLiteral("CIN,4,Fire Tac,04532500,AUTO,,0,0,1,0,3,0,"
                                                      "1,1,,NONE,RED,1,2")));
    // The last system's group quick keys went out, so the run got to its end. Its index is 14
    // instead of 15 for the same missing channel.
    EXPECT_TRUE(fake.lines().contains(QStringLiteral("QGL,14,0000000001")));
    // "Fire" counts as sent although its SIN was refused, since its creation succeeded.
    EXPECT_EQ(summary.systems, 3);
}

// A frequency the scanner does not take never reaches a line: the report names it and its limits.
TEST_F(UploadRun, FrequenciesTheScannerDoesNotTakeAreToldAndNotSent)
{
    // Above the upper limit of 1300 MHz. The new records are added behind the fixture's own in the
    // group "Dispatch", so their messages follow the two known ones.
    tree.add_child(QStringLiteral("GRP-001-00"), QStringLiteral("FRQ-001-00-0005"),
        QStringLiteral("FRQ,12345.678,Far"));
    tree.add_child(QStringLiteral("GRP-001-00"), QStringLiteral("FRQ-001-00-0006"),
        QStringLiteral("FRQ,-155.0,Minus"));
    // Read as a floating-point number this would be 1000 MHz and inside the limits, so it tests
    // the notation and not the range. The message differs accordingly: "is not a number from"
    // instead of "is outside".
    tree.add_child(QStringLiteral("GRP-001-00"), QStringLiteral("FRQ-001-00-0007"),
        QStringLiteral("FRQ,1e3,Exponent"));
    // The same notation on a site, to show that site frequencies pass through a check of their own
    // with its own wording.
    tree.add_child(QStringLiteral("SIT-002-002"), QStringLiteral("TFQ-002-002-002"),
        QStringLiteral("TFQ,type,1e3,3,Off,Off,,,,"));
    const scanner::UploadSummary summary = run(plan());
    // The names give away the three channels. The site frequency has no name, so its index is
    // used: "South" is 10 and its good frequency 11, so a slot made for the bad one would be 12.
    // Without it 12 goes to the group "Police", and no TFQ line starts with that number.
    for (const QString &line : fake.lines())
        EXPECT_FALSE(line.contains(QLatin1String("Far")) || line.contains(QLatin1String("Minus"))
            || line.contains(QLatin1String("Exponent")) || line.startsWith(QLatin1String("TFQ,12")))
            << qPrintable(line);
    // Unchanged from the plain fixture, as is the count of site frequencies: the bad records are
    // neither sent nor counted.
    EXPECT_EQ(summary.channels, 2);
    EXPECT_EQ(summary.site_frequencies, 4);
    EXPECT_TRUE(summary.refused.isEmpty());
    // The order is that of the tree: the notes for "Fire" first, in record order, then the one for
    // "Metro".
    EXPECT_EQ(summary.not_sent,
        (QStringList {nameless_frequency, stray_talkgroup,
            QStringLiteral("system \"Fire\", group \"Dispatch\": The channel frequency "
                           "\"12345.678\" is outside 25 to 1300 MHz."),
            QStringLiteral("system \"Fire\", group \"Dispatch\": The channel frequency "
                           "\"-155.0\" is outside 25 to 1300 MHz."),
            QStringLiteral("system \"Fire\", group \"Dispatch\": The channel frequency "
                           "\"1e3\" is not a number from 25 to 1300 MHz."),
            QStringLiteral("system \"Metro\", site \"South\": The site frequency \"1e3\" is not "
                           "a number from 25 to 1300 MHz.")}));
}

// A scanner that falls silent in the middle of the upload: two commands in a row without an
// answer end the run, which says so and what went in; nothing more is sent.
TEST_F(UploadRun, AScannerThatFallsSilentEndsTheRunAfterTwoCommands)
{
    set_answer_time(test::judged_time_out_ms); // what comes is no answer
    // Position in the log of the first line left unanswered; -1 while the fake still answers. The
    // guard in the lambda uses it to act on the first GIN and on no later one.
    qsizetype silent_from = -1;
    // Runs when the fake has received a line and before it answers, so the GIN that sets off the
    // silence is itself left without an answer.
    QObject::connect(&fake, &test::FakeScanner::line_received, &fake, [&](const QString &line) {
        if (silent_from >= 0 || !line.startsWith(QLatin1String("GIN,")))
            return;
        silent_from = fake.lines().size() - 1; // from this line on
        // These are the 18 commands an upload of the fixture with system quick keys uses. One left
        // out would still be answered, and two silences in a row might not come about.
        // script_always holds for the rest of the run, where script answers once.
        for (const char *name : {"PRG", "MEM", "CSY", "SIN", "TRN", "AST", "SIF", "ACC", "TFQ",
                 "MCP", "AGC", "AGT", "GIN", "CIN", "ACT", "TIN", "QGL", "QSL"})
            fake.script_always(QLatin1String(name), Scripted::silence());
    });
    const scanner::UploadSummary summary = run(plan(true));
    // Fatal, because the difference below means nothing if no GIN ever came.
    ASSERT_GE(silent_from, 0);
    // The GIN for "Dispatch" is the first unanswered line and the command after it the second. A
    // third would mean that the run kept sending.
    EXPECT_EQ(fake.lines().size() - silent_from, 2);
    EXPECT_TRUE(summary.ended_early.startsWith(QLatin1String("the scanner stopped answering")))
        << qPrintable(summary.ended_early);
    // The group counts although its GIN went unanswered, because the AGC that created it had been
    // answered. The text also shows the singular for one and the plural for zero.
    EXPECT_EQ(summary.counts_text(),
        QStringLiteral("Sent to the scanner: 1 system, 0 sites, 0 site frequencies, 1 group, 0 "
                       "channels, 0 talkgroups."));
    EXPECT_FALSE(fake.lines().constLast().startsWith(QLatin1String("QSL")));
}

// A creation whose answer cannot be read may still have made the object: the summary names it.
TEST_F(UploadRun, UnreadableCreationAnswersNameWhatMayStandEmptyInTheScanner)
{
    set_answer_time(test::judged_time_out_ms); // what comes is no answer
    // Two kinds of unreadable answer: noise for the first system, and for the first talkgroup an
    // answer with the right command word but "x7" where the index belongs.
    fake.script(QStringLiteral("CSY"), Scripted::garbage());
    fake.script(QStringLiteral("ACT"), Scripted::reply(QStringLiteral("ACT,x7")));
    const QString text = run(plan()).text();
    // The list closes the report. It has just these two objects, named by their path and in the
    // order they were tried; for the talkgroup the ID stands in place of an index, as none was
    // learned.
    EXPECT_TRUE(text.endsWith(
        QStringLiteral("The scanner may now hold these empty, as it did not say it created them:\n"
                       "system \"Fire\"\n"
                       "system \"Metro\", group \"Police\", talkgroup 2345")))
        << qPrintable(text);
}

// Replaces the upload's clock so that the pacing can be checked by the waits it asks for and not
// by measuring time.
TEST_F(UploadRun, OneTickBeforeEachCommandAndNoWaitOfItsOwn)
{
    std::vector<int> ticks;
    // A tick of 15 ms, which the other tests leave at 0. Any number that stands out would do,
    // since the last check looks for it in every wait asked for.
    set_answer_time(test::patience_ms, 15);
    // Notes the wait asked for and then runs the work from the event loop with no delay, not from
    // within the call, so the upload is not entered again while it is still scheduling. The lambda
    // refers to the local list, so it is valid for this test body alone.
    upload.set_scheduler([&ticks](int ms, std::function<void()> work) {
        ticks.push_back(ms);
        QTimer::singleShot(0, work); // the fake clock: no time passes
    });
    run(plan(true));
    // As many waits as lines received: a command sent without a tick, or a wait with no command
    // after it, would break the match.
    EXPECT_EQ(int(ticks.size()), int(fake.lines().size()));
    // No wait of any other length was asked for.
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 15), int(ticks.size()));
}

// Stops the run from inside the fake's signal, while the answer to AGT is still due. This is the
// hard moment for a stop, as that answer must not set off the next command.
TEST_F(UploadRun, AStopEndsTheRunAndNothingFollows)
{
    // Here the spy is there to stay empty: a stopped run does not announce that it finished.
    QSignalSpy done(&upload, &scanner::ScannerUpload::finished);
    QObject::connect(
        &fake, &test::FakeScanner::line_received, &upload, [this](const QString &line) {
            // The first AGT in the fixture is for "Metro", so about half of the profile has gone
            // out by then.
            if (line.startsWith(QLatin1String("AGT")))
                upload.stop();
        });
    // Started directly and not through run(), which would wait for a finished signal that does not
    // come after a stop.
    upload.start(plan());
    // The wait keeps the event loop turning, which both the link and the fake need, until the line
    // that triggers the stop is in the log.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !fake.lines().filter(QStringLiteral("AGT")).isEmpty(); }, test::patience_ms));
    // Comes before the look at the last line. Checked at once, the test could pass merely because
    // a further command had not reached the log yet.
    ASSERT_TRUE(fake.catch_up());
    EXPECT_EQ(fake.lines().last(), QStringLiteral("AGT,6"));
    EXPECT_TRUE(done.isEmpty());
    EXPECT_FALSE(upload.running());
}

// Needs no scanner: the faults are found while the plan is built. A system whose type has no code
// is refused whole, while a bad band plan holds back the site and leaves its system in.
TEST(UploadPlanTest, TypesWithoutCodeAndOddBandPlansAreRefusedBeforeSending)
{
    model::DataTree tree;
    tree.add_top(QStringLiteral("SYS-001"), QStringLiteral("SIN,Trunk,Odd"));
    tree.add_top(QStringLiteral("SYS-002"), QStringLiteral("SIN,Motorola,Metro"));
    tree.add_child(QStringLiteral("SYS-002"), QStringLiteral("SIT-002-001"),
        QStringLiteral("SIF,type,North,,,,,,,,,,,,,,,Custom,,,"));
    // The first range has a step of 7.5 and the rest of the record is empty, so the step is the
    // one thing to complain about.
    tree.add_child(QStringLiteral("SYS-002"), QStringLiteral("MCP-002-001"),
        QStringLiteral("MCP,type,851.0000,856.0000,7.5,0,,,,,,,,,,,,,,,,,,,,,"));
    // Default model and options, so the result does not depend on what a particular model
    // supports.
    const scanner::UploadPlan plan = scanner::build_upload_plan(
        tree, {QStringLiteral("SYS-001"), QStringLiteral("SYS-002")}, {}, {});
    // Fatal, as the checks below index into both systems. The refused one stays in the plan, where
    // its reason is kept.
    ASSERT_EQ(plan.systems.size(), size_t(2));
    EXPECT_EQ(plan.systems[0].refused, QStringLiteral("error $FFA creating system"));
    // "Odd" leaves no line and takes no index, so "Metro" is number 1. The lines stop after its
    // SIN, since its one site is held back: no AST, SIF or MCP. The short record also shows what
    // missing fields become: empty, or "." in the quick key and one later place.
    EXPECT_EQ(scanner::plan_lines(plan),
        (QStringList {QStringLiteral("PRG"), QStringLiteral("MEM"), QStringLiteral("CSY,MOT,0"),
            QStringLiteral("SIN,1,Metro,.,,,,,,,,,.,,,,,,,,,,")}));
    // The reason sits on the site, the system's first child, not on the system.
    EXPECT_EQ(plan.systems[1].children[0].refused,
        QStringLiteral("not sent, as the scanner would refuse it: the band plan: range 1 has a "
                       "step of 7.5 kHz, which the scanner does not take"));
}

// A custom plan goes out as the custom plan it is, by its word in any case and as "M82C" too; the
// VHF/UHF plans no document gives a command for are named and nothing is sent for them.
TEST(UploadPlanTest, CustomPlansGoOutAsCustomAndNoUndocumentedCommandIsSent)
{
    // Covers full and partly empty ranges. The first two have all four values, the next two an
    // offset alone (760 and 759), the last two nothing. The offsets -1023 and 1023 test a negative
    // and a positive value.
    const QString rows = QStringLiteral(
        "MCP,type,851.0000,856.0000,12.5,-1023,856.0000,860.0000,25.0,1023,,,,760,,,,"
        "759,,,,,,,,");
    // The first four words mean a custom plan, three of them the same word in different case. The
    // last two name plans without a documented command.
    for (const char *plan : {"Custom", "custom", "CUSTOM", "M82C", "MV2", "mu2"}) {
        model::DataTree tree;
        tree.add_top(QStringLiteral("SYS-001"), QStringLiteral("SIN,Motorola,Metro"));
        tree.add_child(QStringLiteral("SYS-001"), QStringLiteral("SIT-001-001"),
            QStringLiteral("SIF,type,North,,,,,,,,,,,,,,,%1,,,").arg(QLatin1String(plan)));
        tree.add_child(QStringLiteral("SYS-001"), QStringLiteral("MCP-001-001"), rows);
        const scanner::UploadPlan built = scanner::build_upload_plan(
            tree, {QStringLiteral("SYS-001")}, {QStringLiteral("BCD396XT"), false, true}, {});
        const QStringList lines = scanner::plan_lines(built);
        // Works out the expected side from the word itself, so one loop body serves both kinds.
        const bool custom = QByteArray(plan).toUpper() == "CUSTOM" || QByteArray(plan) == "M82C";
        // Holds for all six words: whatever the plan, this command is not used.
        EXPECT_TRUE(lines.filter(QStringLiteral("MBP")).isEmpty()) << plan;
        if (custom) {
            // The site is object 2, after the system. 851.0000 MHz becomes 08510000, in steps of
            // 100 Hz with eight digits, and 12.5 kHz becomes 1250, in steps of 10 Hz. A range
            // without limits still goes out with a step of 2500 and its offset, or 0 if it has
            // none, so the line has all six ranges.
            EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^(SIF|MCP),"))),
                (QStringList {QStringLiteral("SIF,2,North,.,,,,,,,,.,00000000N,000000000W,,0,,"
                                             "CUSTOM,,,"),
                    QStringLiteral("MCP,2,08510000,08560000,1250,-1023,08560000,08600000,2500,"
                                   "1023,,,2500,760,,,2500,759,,,2500,0,,,2500,0")}))
                << plan;
        } else {
            EXPECT_TRUE(lines.filter(QStringLiteral("MCP")).isEmpty()) << plan;
            // Recorded as sent in another form, not as refused: the site still goes in, without
            // its plan. The message quotes the word as it was written, so "mu2" stays in lower
            // case.
            EXPECT_EQ(built.systems.at(0).children.at(0).sent_otherwise,
                QStringList {QStringLiteral("the band plan \"%1\" is left out (no command the "
                                            "scanner documents sends it: the site keeps the "
                                            "scanner's own plan)")
                                 .arg(QLatin1String(plan))});
        }
    }
}

// A system of a type the model has no system of is kept back before anything of it is sent, and
// named; the fake scanner, as the maker's forms give, would refuse its creation.
TEST(UploadPlanTest, SystemsOfTypesTheModelLacksAreKeptBackAndNamed)
{
    // Pairs of a model and a type it lacks. The models differ in what they lack, so the rule has
    // to depend on the model and not on the type alone.
    const struct
    {
        const char *model;
        const char *type;
    } cases[] = {{"BCD396XT", "Mototrbo"}, {"BCD996XT", "DMR One Freq Trunk"},
        {"BC346XT", "P25 Standard"}, {"BCT15X", "P25 One Freq Trunk"}, {"BCT15X", "Mototrbo"}};
    for (const auto &c : cases) {
        test::TempEnvironment env;
        test::FakeScanner fake;
        ASSERT_TRUE(fake.ok());
        // Set before the upload, and the same name is passed to the plan, so both sides judge by
        // the same model.
        fake.model = QLatin1String(c.model);
        model::DataTree tree;
        tree.add_top(QStringLiteral("SYS-001"),
            QStringLiteral("SIN,%1,Net,.,0,0,2,0,rsv,rsv,rsv,rsv,.,0,rsv,rsv,rsv,rsv,rsv,,1,0,0")
                .arg(QLatin1String(c.type)));
        // A group below the system that is kept back. It gets no line of its own in the report, as
        // the exact match on not_sent shows.
        tree.add_child(QStringLiteral("SYS-001"), QStringLiteral("GRP-001-00"),
            QStringLiteral("GIN,type,Ops,None,0,00000000N,000000000W,1,0"));
        // A system that every model in the table takes. It shows that the run goes on past the one
        // kept back.
        tree.add_top(QStringLiteral("SYS-002"),
            QStringLiteral("SIN,Conventional,Fire,.,0,0,2,0,rsv,rsv,rsv,rsv,.,0,rsv,rsv,rsv,rsv,"
                           "rsv,,1,0,0"));
        scanner::UploadSummary summary;
        ASSERT_TRUE(
            test::upload_to_fake(fake, tree, {QStringLiteral("SYS-001"), QStringLiteral("SYS-002")},
                {QLatin1String(c.model), false, true}, summary));
        // One entry, made from the model and the type as given, before the scanner is asked.
        EXPECT_EQ(summary.not_sent,
            QStringList {QStringLiteral("system \"Net\": the %1 takes no %2 system")
                             .arg(QLatin1String(c.model), QLatin1String(c.type))})
            << c.model << " " << c.type;
        // Empty, since the creation was never tried. A refusal here would mean that the question
        // had been left to the scanner.
        EXPECT_TRUE(summary.refused.isEmpty()) << qPrintable(summary.text());
        EXPECT_EQ(summary.systems, 1);
        // Looks at the log, not the summary: one creation in all, that of the conventional system.
        EXPECT_EQ(
            fake.lines().filter(QStringLiteral("CSY")), QStringList {QStringLiteral("CSY,CNV,0")})
            << c.model << " " << c.type;
        // An upload without any refusal still does not count as complete when a system was held
        // back.
        EXPECT_FALSE(summary.complete());
    }
}

// Into the fake scanner, which answers as the maker's forms give: a channel whose code the model
// cannot take goes without it, named with the record's text, and the summary does not say the
// scanner took everything; the project's own site position goes in as its position, GPS on.
TEST(UploadPlanTest, WhatGoesOtherwiseIntoTheScannerIsNamed)
{
    test::TempEnvironment env;
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    model::DataTree tree;
    tree.add_top(QStringLiteral("SYS-001"),
        QStringLiteral("SIN,Conventional,Fire,.,0,0,2,0,rsv,rsv,rsv,rsv,.,0,rsv,rsv,rsv,rsv,rsv,,"
                       "1,0,0"));
    // The position is in degrees, minutes and seconds with a decimal point: 401234.50N is 40
    // degrees, 12 minutes, 34.50 seconds. The last field switches GPS on.
    tree.add_child(QStringLiteral("SYS-001"), QStringLiteral("GRP-001-00"),
        QStringLiteral("GIN,type,Ops,None,0,401234.50N,0735959.00W,1,1"));
    // Two fields matter here: "CC 20", which this model cannot take, and "fff", a value in lower
    // case that it can take.
    tree.add_child(QStringLiteral("GRP-001-00"), QStringLiteral("FRQ-001-00-0001"),
        QStringLiteral("FRQ,154.4300,Disp,Off,CC 20,Off,Off,FM,Off,Off,On,,,All,fff,,,Off"));
    scanner::UploadSummary summary;
    ASSERT_TRUE(test::upload_to_fake(fake, tree, {QStringLiteral("SYS-001")},
        {QStringLiteral("BCD396XT"), false, true}, summary));
    EXPECT_TRUE(summary.refused.isEmpty()) << qPrintable(summary.text());
    // A channel sent without its code still counts as sent.
    EXPECT_EQ(summary.channels, 1);
    // The channel is named by its frequency, and the text left out is quoted from the record, so
    // the user can find it.
    EXPECT_EQ(summary.sent_otherwise,
        QStringList {QStringLiteral("system \"Fire\", group \"Ops\": channel 154.4300 MHz: the "
                                    "PL/DPL \"CC 20\" is left out (the scanner takes no digital "
                                    "code on this model)")});
    // Nothing was refused and nothing held back, yet this sentence has to be missing, because what
    // the scanner holds differs from the profile.
    EXPECT_FALSE(summary.text().contains(QLatin1String("The scanner took everything.")));
    ASSERT_EQ(fake.systems.size(), size_t(1));
    const test::FakeGroup &group = fake.systems[0].groups.at(0);
    // The decimal point is gone and the digits stay: 401234.50N becomes 40123450N, and likewise
    // 0735959.00W becomes 073595900W, with three digits for the degrees.
    EXPECT_EQ(group.latitude, QStringLiteral("40123450N"));
    EXPECT_EQ(group.longitude, QStringLiteral("073595900W"));
    EXPECT_EQ(group.gps_enable, QStringLiteral("1"));
    // Stored in upper case although the record has "fff".
    EXPECT_EQ(group.channels.at(0).p25nac, QStringLiteral("FFF"));
    EXPECT_EQ(group.channels.at(0).audio_type, QStringLiteral("2"));
}

// The P25 band plan behind a site's Motorola rows goes out in the scanner's form; what the scanner
// cannot take is told before anything is sent, never cut or sent as it stands, and a message
// quotes a long value short.
TEST(UploadPlanTest, P25BandPlansTheScannerCannotTakeAreToldAndNotSent)
{
    // Leaves the 25 fields before the P25 values empty. With the comma added in the loop, the
    // first P25 value is the 26th field after "type".
    const QString rows = QStringLiteral("MCP,type") + QString(",").repeated(25);
    // Makes a plan of 32 values, which is 16 pairs of base and spacing. Pair 1 is fixed and good,
    // so the values passed in begin at pair 2, which is why the messages speak of pair 2; zeros
    // fill the rest. It takes at most 30 values.
    const auto plan_of = [](const QStringList &values) {
        return QStringList {QStringLiteral("A2510A2"), QStringLiteral("32")} + values
            + QStringList(30 - values.size(), QStringLiteral("0"));
    };
    // Over a million digits. The message must quote the first 40 and "..." instead of the whole
    // value.
    const QString huge(1 << 20, QLatin1Char('7'));
    // The common end of the messages about a base out of range. Both limits fit a unit of 5 Hz:
    // F7F4900 in hexadecimal is 260,000,000, times 5 Hz is 1300 MHz, and 4C4B40 is 5,000,000, or
    // 25 MHz. So "100", read as hexadecimal, is 256 units and far too low.
    const QString limits = QStringLiteral(
        " is not one the scanner takes (4C4B40 to F7F4900 in hexadecimal, 25 to 1300 MHz; 0 for a "
        "pair without data).");
    const struct
    {
        QStringList values;
        QString refused; // "" when it goes out
        QStringList sent = {}; // as it goes out when not as written
    } cases[] = {
        {plan_of({QStringLiteral("F7F4900"), QStringLiteral("400")}), {}},
        {plan_of({QStringLiteral("00f7f4900"), QStringLiteral("0000000000000000000400")}), {},
            plan_of({QStringLiteral("F7F4900"), QStringLiteral("400")})},
        // Blanks around a value are no part of it.
        {plan_of({QStringLiteral(" F7F4900 "), QStringLiteral("400 ")}), {},
            plan_of({QStringLiteral("F7F4900"), QStringLiteral("400")})},
        {plan_of({QStringLiteral("0"), QStringLiteral("32")}),
            QStringLiteral("Pair 2 \"0,32\" has a spacing but no base frequency: "
                           "give both, or 0 for both in a pair without data.")},
        {plan_of({}) + QStringList {QStringLiteral("64")},
            QStringLiteral("The plan holds 33 values; the scanner takes 32.")},
        {plan_of({QStringLiteral("4294967295")}),
            QStringLiteral("The base frequency of pair 2 \"4294967295\"") + limits},
        {plan_of({QStringLiteral("100")}),
            QStringLiteral("The base frequency of pair 2 \"100\"") + limits},
        {plan_of({huge}),
            QStringLiteral("The base frequency of pair 2 \"") + QString(40, QLatin1Char('7'))
                + QStringLiteral("...\"") + limits},
        // Every bad pair is named, not only the first.
        {plan_of({QStringLiteral("100"), QStringLiteral("32"), QStringLiteral("0"),
             QStringLiteral("64")}),
            QStringLiteral("The base frequency of pair 2 \"100\"") + limits
                + QStringLiteral(" Pair 3 \"0,64\" has a spacing but no base frequency: give "
                                 "both, or 0 for both in a pair without data.")},
    };
    // Each row is put into a small P25 system with one site, and its plan is built without a
    // scanner.
    for (const auto &c : cases) {
        model::DataTree tree;
        tree.add_top(QStringLiteral("SYS-001"), QStringLiteral("SIN,P25 Standard,County"));
        tree.add_child(QStringLiteral("SYS-001"), QStringLiteral("SIT-001-001"),
            QStringLiteral("SIF,type,Hill,,,,,,,,,,,,,,,800/900 Standard,,,"));
        tree.add_child(QStringLiteral("SYS-001"), QStringLiteral("MCP-001-001"),
            rows + QLatin1Char(',') + c.values.join(QLatin1Char(',')));
        const scanner::UploadPlan plan =
            scanner::build_upload_plan(tree, {QStringLiteral("SYS-001")}, {}, {});
        const QStringList lines = scanner::plan_lines(plan);
        // The verdict is kept on the site, though the band plan is a record of its own beside it
        // in the tree.
        const QString &refused = plan.systems.at(0).children.at(0).refused;
        if (c.refused.isEmpty()) {
            EXPECT_TRUE(refused.isEmpty()) << qPrintable(refused);
            // The site is object 2, after the system. Where a row gives no form of its own for
            // sending, the values must go out exactly as written; otherwise without leading zeros
            // and blanks and in upper case.
            EXPECT_EQ(lines.filter(QStringLiteral("ABP,")),
                QStringList {QStringLiteral("ABP,2,")
                    + (c.sent.isEmpty() ? c.values : c.sent).join(QLatin1Char(','))});
        } else {
            // The site is kept back whole, before anything of it is sent.
            EXPECT_EQ(refused,
                QStringLiteral("not sent, as the scanner would refuse it: the P25 band plan: ")
                    + c.refused);
            EXPECT_TRUE(
                lines.filter(QRegularExpression(QStringLiteral("^(AST|SIF|ABP),"))).isEmpty())
                << qPrintable(lines.join(QLatin1Char('|')));
        }
    }
}

// Each trunked type has one rule for its talkgroup IDs, and Check and the upload both ask it: an
// ID the upload refuses (told, and no slot made for it) Check names in the same words and leaves
// marked; an ID the upload sends Check passes without a word.
TEST(UploadPlanTest, TalkgroupsTheSystemTypeCannotHoldAreToldByCheckAndNotSent)
{
    // Used for an ID of the right form with a number out of range. It quotes the ID without
    // surrounding blanks: the row " 999999999" expects "999999999".
    const auto outside = [](const char *text, const char *span) {
        return QStringLiteral("The talkgroup \"%1\" is outside %2.")
            .arg(QLatin1String(text), QLatin1String(span));
    };
    // Used for an ID whose form is wrong for the type, so it lists the forms that are accepted.
    // "65536" in a Motorola-like range is outside, while "05-123" in a Motorola system is not
    // taken at all.
    const auto not_taken = [](const char *text, const char *type, const char *forms) {
        return QStringLiteral("The talkgroup \"%1\" is not one the scanner takes in a system of "
                              "the type \"%2\" (%3; or an I-call i0 to i16777215).")
            .arg(QLatin1String(text), QLatin1String(type), QLatin1String(forms));
    };
    const char *edacs = "0 to 2047, or AA-FFS from 00-000 to 15-157";
    // For example, 120254 is area 1, home repeater 20, user 254, the highest values allowed.
    // 121001 fails on repeater 21 and 100255 on repeater 00 and user 255.
    const char *ltr = "AHHUUU or A-HH-UUU: area 0 or 1, home repeater 01 to 20, user 000 to 254";
    // More than a signed 64-bit integer holds. It must be refused, not wrapped round to a number
    // that happens to be in range.
    const char *twenty_digits = "12345678901234567890";
    // Most rows stand in pairs on either side of a limit, such as 65535 and 65536, 2047 and 2048,
    // or 16776415 and 16776416. Others test long runs of leading zeros, the I-call form and the
    // written forms of Edacs and LTR.
    const struct
    {
        const char *type;
        const char *id;
        QString refused; // "" when it goes out
    } cases[] = {
        {"P25 Standard", "65535", {}},
        {"P25 Standard", "1", {}},
        {"P25 Standard", "65536", outside("65536", "1 to 65535")},
        {"P25 One Freq Trunk", " 999999999", outside("999999999", "1 to 65535")},
        {"P25 Standard", "i16777215", {}},
        {"P25 Standard", "i16777216", outside("i16777216", "i0 to i16777215")},
        {"P25 Standard", "i000000001", not_taken("i000000001", "P25 Standard", "1 to 65535")},
        {"Motorola", "0", outside("0", "1 to 65535")},
        {"Motorola", "i65536", {}},
        {"Motorola", "700000", {}}, // sent as the I-call "i0"
        {"Motorola", "00000000000000001234",
            not_taken("00000000000000001234", "Motorola", "1 to 65535")},
        {"Motorola", "05-123", not_taken("05-123", "Motorola", "1 to 65535")},
        {"NXDN", "65536", outside("65536", "1 to 65535")},
        {"DMR One Freq Trunk", "999999", {}},
        {"Mototrbo", "16776415", {}},
        {"Mototrbo", "16776416", outside("16776416", "1 to 16776415")},
        {"Mototrbo", twenty_digits, outside(twenty_digits, "1 to 16776415")},
        {"Edacs Narrow/Wide", "05-123", {}},
        {"Edacs Narrow/Wide", "15-157", {}},
        {"Edacs Narrow/Wide", "2047", {}},
        {"Edacs Scat", "0001", {}},
        {"Edacs Narrow/Wide", "2048", outside("2048", "0 to 2047")},
        {"Edacs Narrow/Wide", "16-000", not_taken("16-000", "Edacs Narrow/Wide", edacs)},
        {"Edacs Narrow/Wide", "05-128", not_taken("05-128", "Edacs Narrow/Wide", edacs)},
        {"Edacs Scat", twenty_digits, outside(twenty_digits, "0 to 2047")},
        {"Edacs Scat", "000000000000000000001",
            not_taken("000000000000000000001", "Edacs Scat", edacs)},
        {"Edacs Scat", "i0", {}},
        {"LTR", "120254", {}},
        {"LTR", "10123", {}}, // 0-10-123, as the scanner gives it
        {"LTR", "1-20-254", {}},
        {"LTR", "i0", {}},
        {"LTR", twenty_digits, not_taken(twenty_digits, "LTR", ltr)},
        {"LTR", "200001", not_taken("200001", "LTR", ltr)},
        {"LTR", "121001", not_taken("121001", "LTR", ltr)},
        {"LTR", "100255", not_taken("100255", "LTR", ltr)},
        {"LTR", "100001*", not_taken("100001*", "LTR", ltr)},
    };
    for (const auto &c : cases) {
        // Names the type and ID in every failure of the row, for the upload half and the Check
        // half alike.
        SCOPED_TRACE(std::string(c.type) + " " + c.id);
        // The upload.
        model::DataTree tree;
        tree.add_top(QStringLiteral("SYS-001"), QStringLiteral("SIN,%1,Metro").arg(c.type));
        tree.add_child(QStringLiteral("SYS-001"), QStringLiteral("GRP-001-00"),
            QStringLiteral("GIN,type,Ops"));
        tree.add_child(QStringLiteral("GRP-001-00"), QStringLiteral("TID-001-00-0001"),
            QStringLiteral("TID:1,%1,Tag").arg(QLatin1String(c.id)));
        const scanner::UploadPlan plan =
            scanner::build_upload_plan(tree, {QStringLiteral("SYS-001")}, {}, {});
        // Filters for the talkgroup writes. With one talkgroup in the tree, the count is 1 or 0.
        const QStringList tin = scanner::plan_lines(plan).filter(QStringLiteral("TIN,"));
        const scanner::UploadObject &group = plan.systems.at(0).children.at(0);
        if (c.refused.isEmpty()) {
            EXPECT_TRUE(group.refused_writes.isEmpty());
            EXPECT_EQ(tin.size(), 1);
        } else {
            // The reason is kept with the group, which itself still goes out.
            EXPECT_EQ(group.refused_writes, QStringList {c.refused});
            EXPECT_TRUE(tin.isEmpty());
            // No child at all, so no ACT is planned either and no empty slot is left in the
            // scanner.
            EXPECT_TRUE(group.children.empty());
        }

        // Check, on the talkgroup grid of a system of the type.
        model::Workspace ws;
        // The grid itself does not say what kind of system it belongs to. Check gets that from the
        // workspace, where the type is stored as the text of its code.
        ws.system_table.set(1, model::SystemTable::type_col,
            QString::number(model::system_type_code(QLatin1String(c.type))));
        // Row 0 holds the titles and row 1 the one talkgroup; column 1 is the ID and column 2 the
        // tag.
        core::TextGrid talkgroups(2, 3);
        talkgroups.set_title(1, QStringLiteral("Talkgroup"));
        talkgroups.set_title(2, QStringLiteral("Alpha Tag"));
        // Trimmed as the upload's message has it, so both halves are held to the same expected
        // text.
        talkgroups.set_text(1, 1, QLatin1String(c.id).trimmed());
        talkgroups.set_text(1, 2, QStringLiteral("Tag"));
        grid::GridContext ctx;
        const grid::GridCheck check = grid::validate_grid(ctx, &talkgroups, 0, ws, 1);
        QStringList named;
        for (const grid::RefusedValue &value : check.refused)
            named << value.refusal;
        // The same string as the upload's refusal, word for word, and an empty list where the
        // upload sends the ID.
        EXPECT_EQ(named, c.refused.isEmpty() ? QStringList() : QStringList {c.refused});
        // The cell keeps its text in either case: Check reports a bad ID and does not clear or
        // correct it.
        EXPECT_EQ(talkgroups.text(1, 1), QLatin1String(c.id).trimmed());
    }
}

// The summary says the scanner took everything only when nothing was left unsent or lost, and
// that it took everything it was sent only when true, after naming what was not sent.
TEST(UploadSummaryTest, TookEverythingOnlyWhenTrue)
{
    const auto lines = [](const scanner::UploadSummary &summary) {
        return summary.text().split(QLatin1Char('\n'));
    };
    // A summary with nothing in it counts as a full success. The variants below are copies with
    // one thing changed, so each shows the effect of that one field.
    scanner::UploadSummary all;
    EXPECT_EQ(lines(all).at(1), QStringLiteral("The scanner took everything."));
    scanner::UploadSummary lost = all;
    lost.lost_lockouts = QStringList {QStringLiteral("Metro")};
    scanner::UploadSummary not_sent = all;
    not_sent.left_in_scanner = QStringList {QStringLiteral("\"Fire\": the group(s) \"G21\"")};
    scanner::UploadSummary out_of_form = all;
    out_of_form.not_sent = QStringList {QStringLiteral("system \"Fire\": not sent")};
    for (const scanner::UploadSummary &summary : {lost, not_sent, out_of_form}) {
        EXPECT_FALSE(summary.complete());
        // The full stop is part of the search: it tells "took everything." from "took everything
        // it was sent.", which these three do contain.
        EXPECT_FALSE(summary.text().contains(QLatin1String("took everything.")));
        // The weaker sentence comes last, after the list of what was left out.
        EXPECT_EQ(
            lines(summary).constLast(), QStringLiteral("The scanner took everything it was sent."));
        // Exactly one verdict, so the two sentences do not appear together.
        EXPECT_EQ(summary.text().count(QLatin1String("took everything")), 1);
    }
    EXPECT_EQ(
        lines(out_of_form).at(1), QStringLiteral("Not sent, as the scanner would refuse it (1):"));
    // The text searched for starts and ends with a line break, so the heading and the entry must
    // each fill whole lines.
    EXPECT_TRUE(not_sent.text().contains(
        QLatin1String("\nNot sent, as the read from the scanner left it there and the program "
                      "does not hold it:\n\"Fire\": the group(s) \"G21\"\n")))
        << qPrintable(not_sent.text());
    // Refused by the scanner, or ended before all was sent: no word of everything.
    scanner::UploadSummary ended = all;
    ended.ended_early = QStringLiteral("the serial port is not open");
    // Built on the summary that already has something not sent, so it carries both kinds of
    // trouble.
    scanner::UploadSummary refused = out_of_form;
    refused.refused = QStringList {QStringLiteral("\"SIN,1,Fire\" got ERR")};
    for (const scanner::UploadSummary &summary : {ended, refused})
        EXPECT_FALSE(summary.text().contains(QLatin1String("took everything")))
            << qPrintable(summary.text());
    // With both lists filled, the refusals are told before what was not sent.
    EXPECT_EQ(lines(refused).at(1), QStringLiteral("Refused (1):"));
}

} // namespace
